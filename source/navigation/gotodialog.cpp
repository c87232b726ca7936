#include "navigation/gotodialog.h"

#include "app/mainframe.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(GoToDialog, VLDialog)
    EVT_BUTTON(wxID_OK, GoToDialog::OnOK)
    EVT_CHOICE(GoToDialog::ID_KIND_CHOICE, GoToDialog::OnSelectChoice)
    EVT_CHOICE(GoToDialog::ID_BOOKMARK_CHOICE, GoToDialog::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The most pages laid out before a move; a longer script is searched as
// far as it is laid out.
constexpr int kMostPageSteps = 1000;

// A decimal number as the C library reads it: blanks, a sign, then digits
// up to the first other character; 0 without digits.
long LeadingNumber(const wxString& text)
{
    return std::strtol(text.utf8_str().data(), nullptr, 10);
}

}  // namespace

GoToDialog::GoToDialog(MainFrame* frame) : m_frame(frame)
{
    Create(frame, wxID_ANY, _("Go To"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, _("Go To dialog"));
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("OK button"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize,
                                0, wxDefaultValidator, _("Cancel button"));
    ok->SetDefault();
    auto* select = new wxStaticText(this, ID_SELECT_LABEL, _("&Select:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT_SELECT");
    const wxString kinds[] = {_("Page"), _("Scene"), _("Bookmark")};
    m_kind = new wxChoice(this, ID_KIND_CHOICE, wxDefaultPosition, wxDefaultSize, 3, kinds, 0,
                          wxDefaultValidator, _("Go to choice"));
    m_kind->SetSelection(kPage);
    m_number_label = new wxStaticText(this, ID_NUMBER_LABEL, _("&Number:"), wxDefaultPosition,
                                      wxDefaultSize, 0, "ID_STATICTEXT_NUMBER");
    const wxSize field(ConvertDialogToPixels(wxSize(100, -1)).x, -1);
    m_number = new VLTextCtrl(this, ID_NUMBER_TEXT, _("Text"), wxDefaultPosition, field, 0,
                              wxDefaultValidator, _("Go to text"));
    m_bookmarks = new wxChoice(this, ID_BOOKMARK_CHOICE, wxDefaultPosition, field, 0, nullptr, 0,
                               wxDefaultValidator, _("Bookmark choice"));
    m_bookmarks->Hide();
    for (wxWindow* control : {static_cast<wxWindow*>(ok), static_cast<wxWindow*>(cancel),
                              static_cast<wxWindow*>(m_kind), static_cast<wxWindow*>(m_number),
                              static_cast<wxWindow*>(m_bookmarks)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);

    m_grid = new wxFlexGridSizer(2);
    m_grid->AddGrowableCol(1);
    m_grid->Add(select, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_grid->Add(m_number_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_grid->Add(m_kind, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_grid->Add(m_number, 1, wxALL | wxALIGN_CENTER_VERTICAL | wxEXPAND, 5);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    auto* top = new wxFlexGridSizer(1);
    top->AddGrowableCol(0);
    top->Add(m_grid, 1, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_RIGHT, 10);
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    CentreOnParent();
}

int GoToDialog::ShowModal()
{
    m_viewer = m_frame->GetScriptViewer();
    m_screenplay = m_viewer != nullptr ? &m_viewer->GetScreenplay() : nullptr;
    m_number->Clear();
    m_number->SetFocus();
    m_bookmarks_listed = false;
    wxCommandEvent none;
    OnSelectChoice(none);
    return VLDialog::ShowModal();
}

void GoToDialog::OnSelectChoice(wxCommandEvent& /*event*/)
{
    const bool bookmark = m_kind->GetSelection() == kBookmark;
    wxWindow* shown = bookmark ? static_cast<wxWindow*>(m_bookmarks) : m_number;
    wxWindow* hidden = bookmark ? static_cast<wxWindow*>(m_number) : m_bookmarks;
    if (hidden->IsShown()) {
        m_grid->Detach(hidden);
        hidden->Hide();
        m_grid->Add(shown, 1, wxALL | wxALIGN_CENTER_VERTICAL | wxEXPAND, 5);
        shown->Show();
        m_grid->Layout();
    }
    m_number_label->SetLabel(bookmark ? _("&Bookmark:") : _("&Number:"));
    if (bookmark && !m_bookmarks_listed)
        FillBookmarks();
}

void GoToDialog::FillBookmarks()
{
    m_bookmarks->Clear();
    if (m_screenplay != nullptr) {
        for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
            if (!p->Extras().bookmark.empty())
                m_bookmarks->Append(p->Extras().bookmark);
        }
    }
    m_bookmarks_listed = true;
    if (m_bookmarks->IsEmpty()) {
        m_bookmarks->Append(_("(No bookmarks)"));
        m_bookmarks->Disable();
    } else {
        m_bookmarks->Enable();
    }
}

void GoToDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_viewer == nullptr || m_screenplay == nullptr)
        return;
    Paginator* paginator = m_screenplay->paginator.get();
    for (int step = 0; paginator != nullptr && paginator->IsRunning() && step < kMostPageSteps;
         ++step) {
        if (IsEnabled())
            Disable();
        paginator->DoPage();
        YieldIfNeeded();
    }
    bool moved = false;
    switch (m_kind->GetSelection()) {
    case kPage:
        moved = GoToPage(TrimText(m_number->GetValue(), true), true);
        break;
    case kScene:
        moved = GoToScene(TrimText(m_number->GetValue(), true));
        break;
    case kBookmark:
        if (m_bookmarks->IsEnabled() && m_bookmarks->GetSelection() != wxNOT_FOUND)
            moved = m_viewer->GoToBookmark(m_bookmarks->GetStringSelection());
        break;
    }
    Enable();
    if (moved)
        EndModal(wxID_OK);
}

void GoToDialog::MoveTo(const ScriptPosition& position)
{
    m_viewer->SetCaretPosition(position);
    m_viewer->ScrollToCaret(0);
    m_frame->ClearNavigatorStatusText();
}

bool GoToDialog::GoToPage(const wxString& text, bool quiet)
{
    const PageInfoArray& pages = m_screenplay->paginator->GetPages();
    const PageInfo* found = nullptr;
    if (!m_screenplay->pages_locked) {
        const long number = LeadingNumber(text);
        if (number >= 1 && static_cast<size_t>(number) <= pages.GetCount())
            found = &pages.Item(static_cast<size_t>(number - 1));
    } else {
        // The first page carries no printed number to match.
        for (size_t n = 1; n < pages.GetCount() && found == nullptr; ++n) {
            if (CompareText(pages.Item(n).label, text, false) == 0)
                found = &pages.Item(n);
        }
    }
    if (found == nullptr || !found->start.IsValid()) {
        if (!quiet)
            ShowMessageBox(_("Page number not found."), _("Page Number"), wxOK);
        return false;
    }
    MoveTo(found->start);
    return true;
}

bool GoToDialog::GoToScene(const wxString& text)
{
    if (m_screenplay->styles.size() < 2 || !m_screenplay->styles[1]->numbering) {
        ShowMessageBox(_("Scene numbering is currently off."), _("Scene Number"), wxOK);
        return false;
    }
    // Scene rows are the paragraphs of Scene Heading or a style built on it.
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(1) && !p->Extras().number_label.empty() &&
            CompareText(p->Extras().number_label, text, false) == 0) {
            MoveTo(ScriptPosition(p, 0));
            return true;
        }
    }
    ShowMessageBox(_("Scene number not found."), _("Scene Number"), wxOK);
    return false;
}
