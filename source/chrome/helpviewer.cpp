#include "chrome/helpviewer.h"

#include "chrome/vlhtmlwindow.h"
#include "foundation/charclass.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/locale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "foundation/webaddress.h"
#include "prefs/prefs.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kBackId = 6000;
constexpr int kForwardId = 6001;
constexpr int kHomeId = 6002;
constexpr int kPrintId = 6003;
constexpr int kSearchBoxId = 6004;
constexpr int kSearchId = 6006;
constexpr int kIndexViewId = 6007;
constexpr int kDocumentViewId = 6008;
constexpr int kLineAcrossId = 6009;
constexpr int kLineDownId = 6010;

constexpr char kHomePage[] = "welcome.html";
constexpr char kIndexPage[] = "index.html";
constexpr char kSearchHistory[] = "Search history/";
constexpr size_t kSearchHistorySize = 10;


// Every colour channel of the picture times factor, cut to an integer and
// to 255; with floor, channels of floor or less stay as they are.
wxBitmap ScaleChannels(const wxBitmap& picture, double factor, int floor = -1)
{
    wxImage image = picture.ConvertToImage();
    unsigned char* data = image.GetData();
    const size_t size = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] <= floor)
            continue;
        data[i] = static_cast<unsigned char>(std::min(255, static_cast<int>(data[i] * factor)));
    }
    return BitmapAtScaleOf(image, picture);
}

wxString HelpPath(const wxString& name)
{
    return HelpViewer::HelpFolder() + wxFILE_SEP_PATH + name;
}

// The text between the first opening and the first closing title tag
// (lower case looked for first, then upper case); empty without one.
wxString PageTitle(const wxString& text)
{
    size_t open = text.find("<title>");
    if (open == wxString::npos)
        open = text.find("<TITLE>");
    size_t close = text.find("</title>");
    if (close == wxString::npos)
        close = text.find("</TITLE>");
    if (open == wxString::npos || close == wxString::npos || open >= close)
        return wxString();
    return text.substr(open + 7, close - open - 7);
}

void RemoveTags(wxString& text)
{
    for (;;) {
        const size_t open = text.find('<');
        const size_t close = text.find('>');
        if (close == wxString::npos || open == wxString::npos || close <= open)
            return;
        text.erase(open, close - open + 1);
    }
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(HelpViewer, VLFrame)
    EVT_MENU(wxID_CLOSE, HelpViewer::OnCloseCommand)
    EVT_MENU(wxID_COPY, HelpViewer::OnCopy)
    EVT_MENU(wxID_ABOUT, VLFrame::OnAbout)
    EVT_CLOSE(HelpViewer::OnClose)
    EVT_SET_FOCUS(HelpViewer::OnSetFocus)
    EVT_KILL_FOCUS(HelpViewer::OnKillFocus)
    EVT_MENU_OPEN(HelpViewer::OnMenuOpen)
    EVT_HTML_LINK_CLICKED(wxID_ANY, HelpViewer::OnLinkClicked)
    EVT_HTML_CELL_HOVER(wxID_ANY, HelpViewer::OnCellHover)
    EVT_BUTTON(kBackId, HelpViewer::OnBack)
    EVT_BUTTON(kForwardId, HelpViewer::OnForward)
    EVT_BUTTON(kHomeId, HelpViewer::OnHome)
    EVT_BUTTON(kPrintId, HelpViewer::OnPrint)
    EVT_TEXT_ENTER(kSearchBoxId, HelpViewer::OnSearch)
    EVT_BUTTON(kSearchId, HelpViewer::OnSearch)
wxEND_EVENT_TABLE()
// clang-format on

HelpViewer::HelpViewer(wxWindow* parent, wxWindowID /*id*/, const wxPoint& position,
                       const wxSize& size)
{
    const long style = wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN;
    Create(parent, wxWindow::NewControlId(), wxString::Format(_("%s - Help"), "Orvane"), position,
           size, style, "Help viewer");
    m_panel = new VLPanel(this);
    SetBackgroundColour(*wxWHITE);
    const wxIcon icon = LoadResourceIcon("help.ico", "icons");
    if (icon.IsOk())
        SetIcon(icon);

    m_back = MakeButton(kBackId, "32x32_arrowleft.png", _("Back button"), _("Back"));
    m_forward = MakeButton(kForwardId, "32x32_arrowright.png", _("Forward button"), _("Forward"));
    m_home = MakeButton(kHomeId, "32x32_home.png", _("Home button"), _("Home"));
    m_print = MakeButton(kPrintId, "32x32_print.png", _("Print button"), _("Print"));
    m_search_box = new wxComboBox(m_panel, kSearchBoxId, wxString(), wxDefaultPosition,
                                  wxSize(m_panel->ConvertDialogToPixels(wxSize(90, 0)).x, -1), 0,
                                  nullptr, wxTE_PROCESS_ENTER, wxDefaultValidator,
                                  _("Search box"));
    m_search_box->SetToolTip(_("Enter text to search for"));
    m_search = MakeButton(kSearchId, "32x32_search.png", _("Search button"), _("Search"));
    AddToTabOrder(m_search_box, VLFrame::OnControlKeyDown);

    m_index = new VLHtmlWindow(m_panel, kIndexViewId, wxDefaultPosition,
                               m_panel->ConvertDialogToPixels(wxSize(95, 150)),
                               wxHW_SCROLLBAR_AUTO | wxHW_NO_SELECTION | wxTAB_TRAVERSAL,
                               _("Index"));
    m_document = new VLHtmlWindow(m_panel, kDocumentViewId, wxDefaultPosition,
                                  m_panel->ConvertDialogToPixels(wxSize(175, 150)),
                                  wxHW_SCROLLBAR_AUTO | wxTAB_TRAVERSAL, _("Help document"));
    for (VLHtmlWindow* view : {m_index, m_document}) {
        view->SetForegroundColour(*wxBLACK);
        view->SetBackgroundColour(*wxWHITE);
        AddToTabOrder(view, VLFrame::OnControlKeyDown);
    }
    m_line_across = new wxStaticLine(m_panel, kLineAcrossId, wxDefaultPosition, wxDefaultSize,
                                     wxLI_HORIZONTAL, "ID_STATICLINE1");
    m_line_down = new wxStaticLine(m_panel, kLineDownId, wxDefaultPosition, wxDefaultSize,
                                   wxLI_VERTICAL, "ID_STATICLINE2");
    LayOut();
    BuildMenuBar();

    LoadPage(m_index, kIndexPage, true);
    LoadPage(m_document, kHomePage, true);
    ApplyColours();
    UpdateNavigationButtons();
    FillSearchHistory();

    GetSizer()->Fit(this);
    SetMinSize(GetSize());
    wxSize wanted = ConvertDialogToPixels(wxSize(480, 360));
    const wxRect screen = wxDisplay(0u).GetClientArea();
    wanted.x = std::min(wanted.x, screen.width);
    wanted.y = std::min(wanted.y, screen.height);
    SetSize(wanted);
    if (parent != nullptr) {
        CentreOnParent(wxBOTH);
    } else if (wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
               main != nullptr && main != this) {
        SetPosition(main->GetPosition() + main->GetSize() / 2 - GetSize() / 2);
    }
}

wxBitmapButton* HelpViewer::MakeButton(wxWindowID id, const wxString& icon, const wxString& name,
                                       const wxString& tooltip)
{
    const wxBitmap picture = LoadResourceBitmap(icon, "icons");
    if (!picture.IsOk())
        return nullptr;
    auto* button = new wxBitmapButton(m_panel, id, picture, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE, wxDefaultValidator, name);
    button->SetToolTip(tooltip);
    button->SetBitmapDisabled(
        BitmapAtScaleOf(picture.ConvertToImage().ConvertToGreyscale(0.299, 0.587, 0.114), picture));
    const wxBitmap lighter = ScaleChannels(picture, 1.25);
    button->SetBitmapCurrent(lighter);
    button->SetBitmapFocus(lighter);
    button->SetBitmapPressed(ScaleChannels(picture, 0.75, 3));
    AddToTabOrder(button, VLFrame::OnControlKeyDown);
    return button;
}

void HelpViewer::LayOut()
{
    const int scale = static_cast<int>(GetDisplayScaleFactor(this));
    const int small = 5 * scale;
    const int large = 10 * scale;
    auto* grid = new wxFlexGridSizer(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(2);

    // A missing button leaves its cell empty.
    auto* row = new wxFlexGridSizer(15);
    const wxWindow* cells[] = {m_back, nullptr, m_forward, nullptr, m_home, nullptr, m_print,
                               nullptr, m_search_box, nullptr, m_search};
    for (const wxWindow* cell : cells) {
        if (cell != nullptr)
            row->Add(const_cast<wxWindow*>(cell), 0, wxALL | wxALIGN_CENTER, small);
        else
            row->Add(0, 0, 0, wxALL | wxALIGN_CENTER, small);
    }
    grid->Add(row, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, large);

    auto* across = new wxBoxSizer(wxHORIZONTAL);
    across->Add(m_line_across, 1, wxEXPAND | wxLEFT | wxRIGHT, small);
    grid->Add(across, 1, wxEXPAND | wxLEFT | wxRIGHT, large);

    auto* views = new wxFlexGridSizer(3);
    views->AddGrowableCol(2);
    views->AddGrowableRow(0);
    views->Add(m_index, 1, wxEXPAND | wxLEFT | wxRIGHT, small);
    views->Add(m_line_down, 1, wxEXPAND);
    views->Add(m_document, 1, wxEXPAND | wxLEFT | wxRIGHT, small);
    grid->Add(views, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, large);

    m_panel->SetSizer(grid);
    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(m_panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
}

void HelpViewer::BuildMenuBar()
{
    SetMenuBar(MakeHtmlViewerMenuBar());
}

wxString HelpViewer::HelpFolder()
{
    return GetDataPath("help") + wxFILE_SEP_PATH + GetDefaultLocaleName();
}

bool HelpViewer::ReadPageFile(const wxString& path, wxString& text)
{
    wxFFile file;
    if (!file.Open(path, "rb"))
        return false;
    wxString raw;
    // Byte-order mark or UTF-8, else every byte one Latin-1 character.
    if (!file.ReadAll(&raw, wxConvAuto(wxFONTENCODING_ISO8859_1)))
        return false;
    raw.Replace("\r\n", "\n");
    raw.Replace("\r", "\n");
    if (!raw.empty() && !raw.EndsWith("\n"))
        raw += "\n";
    text = raw;
    return true;
}

wxString HelpViewer::ScalePageImages(const wxString& text, double scale)
{
    if (scale < 2.0)
        return text;
    wxString result = text;
    wxRegEx scaled_name(R"((images\/[A-Za-z0-9_]*)\.png)", wxRE_EXTENDED);
    scaled_name.ReplaceAll(&result, R"(\1@2x.png)");
    wxRegEx icon_tag(R"(\.png">)", wxRE_EXTENDED);
    icon_tag.ReplaceAll(&result, R"(.png" width="16" height="16">)");
    return result;
}

bool HelpViewer::LoadPage(VLHtmlWindow* view, const wxString& page, bool add_to_history)
{
    if (view == nullptr)
        view = m_document;
    if (page == m_current_page)
        return false;
    m_current_page = page;
    // Only plain names of the help folder are pages; anything else is
    // treated as a page that is not there.
    const wxString path = HelpPath(page);
    if (IsPlainFileName(page) && wxFileName::FileExists(path)) {
        wxLogNull quiet;
        wxString text;
        if (ReadPageFile(path, text)) {
            view->GetFileSystem()->ChangePathTo(path);
            text = ScalePageImages(text, GetDisplayScaleFactor(this));
            view->SetPage(text);
            if (view == m_document) {
                m_document_text = text;
                if (add_to_history) {
                    while (static_cast<int>(m_history.size()) > m_history_position + 1)
                        m_history.RemoveAt(m_history.size() - 1);
                    m_history.Add(wxFileName(path).GetFullName());
                    m_history_position = static_cast<int>(m_history.size()) - 1;
                }
            }
        }
    }
    UpdateNavigationButtons();
    m_document->Scroll(0, 0);
    return true;
}

void HelpViewer::UpdateNavigationButtons()
{
    if (m_back != nullptr)
        m_back->Enable(m_history_position != 0);
    if (m_forward != nullptr)
        m_forward->Enable(m_history_position + 1 < static_cast<int>(m_history.size()));
    m_document->SetFocus();
}

wxBitmapButton* HelpViewer::GetButton(int id) const
{
    switch (id) {
    case kBackId:
        return m_back;
    case kForwardId:
        return m_forward;
    case kHomeId:
        return m_home;
    case kPrintId:
        return m_print;
    case kSearchId:
        return m_search;
    default:
        return nullptr;
    }
}

void HelpViewer::OnBack(wxCommandEvent& /*event*/)
{
    if (m_history_position > 0) {
        --m_history_position;
        LoadPage(m_document, m_history[m_history_position], false);
    }
    UpdateNavigationButtons();
}

void HelpViewer::OnForward(wxCommandEvent& /*event*/)
{
    if (m_history_position + 1 < static_cast<int>(m_history.size())) {
        ++m_history_position;
        LoadPage(m_document, m_history[m_history_position], false);
    }
    UpdateNavigationButtons();
}

void HelpViewer::OnHome(wxCommandEvent& /*event*/)
{
    LoadPage(m_document, kHomePage, true);
}

void HelpViewer::OnLinkClicked(wxHtmlLinkEvent& event)
{
    const wxString target = event.GetLinkInfo().GetHref();
    if (target.Contains("://") || target.Contains("mailto:")) {
        wxBusyCursor busy;
        OpenInBrowser(target);
        return;
    }
    // Any folder part is dropped: pages are looked up in the help folder.
    const size_t slash = target.find_last_of("/\\");
    LoadPage(m_document, slash == wxString::npos ? target : target.substr(slash + 1), true);
}

void HelpViewer::OnCellHover(wxHtmlCellEvent& /*event*/)
{
}

void HelpViewer::OnSearch(wxCommandEvent& /*event*/)
{
    wxString text;
    if (m_search_box->IsShown()) {
        text = m_search_box->GetValue();
    } else {
        VLTextEntryDialog dialog(this, m_search_box->GetToolTipText() + ":", _("Search Help"));
        if (ShowModalDialog(GetDialogHost(), &dialog) != wxID_OK)
            return;
        text = dialog.GetValue();
    }
    Search(text);
}

void HelpViewer::Search(const wxString& query)
{
    wxString text = query;
    text.Replace("<", wxString());
    text.Replace(">", wxString());
    text = TrimText(text, true);
    if (text.empty())
        return;

    GetPrefs().AddToStringList(kSearchHistory, text, kSearchHistorySize);
    FillSearchHistory();
    m_search_box->ChangeValue(text);
    m_document->SetFocus();

    m_document_text = wxString::Format(_("<p>Searching for <b>\"%s\"</b>:</p>"), text);
    m_listed_titles.clear();
    bool found = SearchPages(text);
    if (!found) {
        const wxArrayString words = wxStringTokenize(text, " ,;/&", wxTOKEN_STRTOK);
        if (words.size() >= 2) {
            for (const wxString& word : words) {
                if (word.length() >= 4 && SearchPages(word))
                    found = true;
            }
            if (found)
                m_document_text += "<p><i>" + _("(Partial matches only)") + "</i></p>";
        }
    }
    if (!found)
        m_document_text += _("<p><i>No results found.</i></p>");
    m_current_page.clear();
    m_document->SetPage(m_document_text);
}

bool HelpViewer::SearchPages(const wxString& term)
{
    const wxString folder = HelpFolder();
    wxArrayString files;
    if (!wxDir::Exists(folder))
        return false;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, "*.html", wxDIR_FILES); more;
             more = dir.GetNext(&name))
            files.Add(folder + wxFILE_SEP_PATH + name);
    }
    if (files.empty())
        return false;

    const wxString wanted = LowerCase(term);
    // A plural also finds its singular.
    const wxString stem = term.length() >= 4 && term.EndsWith("s")
                              ? LowerCase(term.substr(0, term.length() - 1))
                              : wxString();
    bool matched = false;
    for (const wxString& path : files) {
        if (path.Contains(kIndexPage))
            continue;
        wxString text;
        {
            wxLogNull quiet;
            if (!ReadPageFile(path, text))
                continue;
        }
        const wxString title = PageTitle(text);
        RemoveTags(text);
        const wxString lower = LowerCase(text);
        if (!lower.Contains(wanted) && (stem.empty() || !lower.Contains(stem)))
            continue;
        matched = true;
        wxString link_text = title;
        if (link_text.empty()) {
            link_text = wxFileName(path).GetName();
            link_text = UpperCase(link_text.Left(1)) + link_text.Mid(1);
        }
        if (m_listed_titles.Index(link_text, true) != wxNOT_FOUND)
            continue;
        m_document_text += wxString::Format("<p><a href=\"%s\">%s</a></p>", path, link_text);
        m_listed_titles.Add(link_text);
    }
    return matched;
}

void HelpViewer::FillSearchHistory()
{
    m_search_box->Clear();
    for (const wxString& entry : GetPrefs().GetStringList(kSearchHistory))
        m_search_box->Append(entry);
}

void HelpViewer::OnPrint(wxCommandEvent& /*event*/)
{
    wxHtmlEasyPrinting& printer = GetHtmlPrinter();
    const wxString opened = m_document->GetOpenedPage();
    if (!opened.empty())
        printer.PrintFile(opened);
    else
        printer.PrintText(m_document_text, m_document->GetFileSystem()->GetPath());
}

void HelpViewer::OnMenuOpen(wxMenuEvent& event)
{
    if (wxMenuItem* copy = GetMenuBar()->FindItem(wxID_COPY))
        copy->Enable(!m_document->SelectionToText().empty());
    event.Skip();
}

void HelpViewer::OnCopy(wxCommandEvent& /*event*/)
{
    if (m_document->SelectionToText().empty())
        return;
    // The view's own Copy puts the selection on the clipboard; the command
    // stops there rather than come back up to this window.
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    copy.SetEventObject(m_document);
    copy.StopPropagation();
    m_document->GetEventHandler()->ProcessEvent(copy);
}

void HelpViewer::ApplyColours()
{
    const bool dark = IsSystemDarkMode();
    const wxColour text = dark ? *wxWHITE : *wxBLACK;
    const wxColour background = dark ? *wxBLACK : *wxWHITE;
    SetBackgroundColour(background);
    m_panel->SetBackgroundColour(background);
    for (wxWindow* button : {static_cast<wxWindow*>(m_back), static_cast<wxWindow*>(m_forward),
                             static_cast<wxWindow*>(m_home), static_cast<wxWindow*>(m_print),
                             static_cast<wxWindow*>(m_search)}) {
        if (button != nullptr)
            button->SetBackgroundColour(background);
    }
    m_search_box->SetBackgroundColour(background);
    m_search_box->SetForegroundColour(text);
    // A size change makes the window lay itself out and repaint.
    const wxSize size = GetSize();
    SetSize(size.x, size.y + 1);
    SetSize(size);
}

bool HelpViewer::Show(bool show)
{
    ApplyColours();
    return VLFrame::Show(show);
}

void HelpViewer::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}

void HelpViewer::OnCloseCommand(wxCommandEvent& /*event*/)
{
    Show(false);
}

void HelpViewer::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive()) {
        DialogHost* host = GetDialogHost();
        if (wxDialog* dialog = host != nullptr ? FindModalDialog(host->GetWindow()) : nullptr) {
            dialog->Raise();
            dialog->SetFocus();
            return;
        }
    }
    event.Skip();
}

void HelpViewer::OnSetFocus(wxFocusEvent& /*event*/)
{
    DialogHost* host = GetDialogHost();
    if (wxDialog* dialog = host != nullptr ? FindModalDialog(host->GetWindow()) : nullptr) {
        dialog->Raise();
        dialog->SetFocus();
        return;
    }
    m_document->SetFocus();
}

void HelpViewer::OnKillFocus(wxFocusEvent& /*event*/)
{
}
