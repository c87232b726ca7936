#include "chrome/recentfiles.h"

#include "app/mainframe.h"
#include "chrome/startpage.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

const wxString kRecentList = "Recent documents/";

int Scaled(wxWindow* window, int pixels)
{
    return static_cast<int>(pixels * GetDisplayScaleFactor(window));
}

}  // namespace

// ---- A card

RecentFileButton::RecentFileButton(RecentFilesPanel* panel, wxWindowID id, const wxString& path)
    : m_panel(panel), m_path(path), m_shown_path(path)
{
    Create(panel, id, wxString(), wxDefaultPosition, wxDefaultSize,
           wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW | wxBORDER_NONE, wxDefaultValidator, "wxCustomButton");
    {
        // A file whose times cannot be read is told to the log, not to the
        // writer: the card then shows no date.
        LogTargetGuard quiet;
        const wxFileName file(path);
        m_name = file.GetName();
        wxDateTime changed;
        if (file.GetTimes(nullptr, &changed, nullptr) && changed.IsValid())
            m_date = changed.Format("%c");
    }
    m_icon = LoadResourceBitmap("64x64_orvane_doc.png", "icons");
    SetMinSize(wxSize(-1, Scaled(this, 64) + 2 * Scaled(this, 10)));
    AddToTabOrder(this, &VLDialog::OnControlKeyDown);
    Bind(wxEVT_MOUSEWHEEL, &RecentFileButton::OnMouseWheel, this);
}

void RecentFileButton::OnMouseWheel(wxMouseEvent& event)
{
    // The list scrolls under the wheel wherever the pointer is.
    m_panel->GetEventHandler()->ProcessEvent(event);
}

void RecentFileButton::Paint(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int s10 = Scaled(this, 10);
    const int s4 = Scaled(this, 4);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetStateBackgroundColour()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (m_icon.IsOk())
        dc.DrawBitmap(m_icon, s10, s10, false);
    const int x = Scaled(this, 64) + 2 * s10;
    int y = 2 * s10 - s4;
    dc.SetFont(GetFont());
    const wxColour base = GetForegroundColour();
    dc.SetTextForeground(base);
    dc.DrawText(m_name, x, y);
    y += dc.GetTextExtent(m_name).y + s4;
    if (m_text_font.IsOk())
        dc.SetFont(m_text_font);
    if (!m_date.empty()) {
        dc.SetTextForeground(BlendColours(base, GetThemeControlBackgroundColour(), 0.5));
        dc.DrawText(m_date, x, y);
        y += dc.GetTextExtent(m_date).y + s4;
    }
    const wxString path = EllipsizeToWidth(dc, m_shown_path, size.x - x - s10);
    dc.SetTextForeground(BlendColours(base, GetThemeControlBackgroundColour(), 0.7));
    dc.DrawText(path, x, y);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

// ---- The list

RecentFilesPanel::RecentFilesPanel(wxWindow* parent, wxWindowID id) : m_parent(parent)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxHSCROLL, "panel");
    SetScrollRate(0, Scaled(this, 5));
    SetBackgroundColour(parent->GetBackgroundColour());
    SetForegroundColour(parent->GetForegroundColour());
    wxClientDC dc(this);
    m_text_font = MakeFontFitHeight(dc, Scaled(this, 14), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                    wxFONTWEIGHT_NORMAL, false, wxString());
    m_list = new wxFlexGridSizer(1, 0, 0);
    m_list->AddGrowableCol(0);
    SetSizer(m_list);
    Fill();
}

void RecentFilesPanel::Fill()
{
    m_list->Clear(true);
    const wxArrayString recent = GetPrefs().GetStringList(kRecentList);
    for (size_t i = 0; i < recent.size(); ++i) {
        // A damaged entry of the settings file is no path at all: it is
        // told to the log and shown as nothing.
        if (!wxFileName(recent[i]).IsAbsolute() || recent[i].find_first_of(wxString("\n\r\t")) != wxString::npos) {
            AppLog(wxString::Format("RecentFilesPanel: recent document entry %zu is not a file path; ignored", i));
            continue;
        }
        // A missing file gets no card and keeps its place in the list.
        if (!wxFileName::FileExists(recent[i]))
            continue;
        auto* card = new RecentFileButton(this, ID_FIRST_DOCUMENT + static_cast<int>(i), recent[i]);
        AddToTabOrder(card, &VLDialog::OnControlKeyDown);
        card->SetTextFont(m_text_font);
        const wxString path = recent[i];
        card->Bind(wxEVT_BUTTON, [this, path](wxCommandEvent&) { OpenRecent(path); });
        card->Bind(wxEVT_RIGHT_DOWN, &RecentFilesPanel::OnCardRightDown, this);
        card->SetCursor(wxCursor(wxCURSOR_HAND));
        m_list->Add(card, 0, wxEXPAND, 0);
    }
    m_list->Layout();
    FitInside();
}

void RecentFilesPanel::OnCardRightDown(wxMouseEvent& event)
{
    auto* card = dynamic_cast<RecentFileButton*>(event.GetEventObject());
    if (card == nullptr)
        return;
    const wxString path = card->GetPath();
    wxMenu menu;
    menu.Append(ID_OPEN, _("&Open"));
    menu.AppendSeparator();
    menu.Append(ID_REMOVE, _("&Remove From Recent"));
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == ID_OPEN)
        OpenRecent(path);
    else if (chosen == ID_REMOVE)
        RemoveRecent(path);
}

void RecentFilesPanel::OpenRecent(const wxString& path)
{
    auto* page = dynamic_cast<VLStartPage*>(m_parent);
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    if (page == nullptr || frame == nullptr || frame->Panes().GetNotebook() == nullptr)
        return;
    GetPrefs().SetString("Document directory", wxFileName(path).GetPath());
    if (frame->Panes().GetNotebook()->OpenDocument(path)) {
        page->EndModal(wxID_OK);
        return;
    }
    // Already open: the notebook brought its tab forward.
    const Screenplay* screenplay = frame->GetScreenplay();
    const Document* document = screenplay != nullptr ? screenplay->GetDocument() : nullptr;
    if (document != nullptr && document->GetFilePath() == path)
        page->EndModal(wxID_OK);
}

void RecentFilesPanel::RemoveRecent(const wxString& path)
{
    wxArrayString recent = GetPrefs().GetStringList(kRecentList);
    for (size_t i = recent.size(); i-- > 0;) {
        if (recent[i] == path)
            recent.RemoveAt(i);
    }
    GetPrefs().SetStringList(kRecentList, recent);
    GetPrefs().Save();
    Fill();
}
