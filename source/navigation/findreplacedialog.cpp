#include "navigation/findreplacedialog.h"

#include "app/mainframe.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "records/findspec.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(FindReplaceDialog, VLFloatingFrame)
    EVT_BUTTON(FindReplaceDialog::ID_FIND, FindReplaceDialog::OnFind)
    EVT_TEXT_ENTER(FindReplaceDialog::ID_FIND_BOX, FindReplaceDialog::OnFind)
    EVT_TEXT(FindReplaceDialog::ID_FIND_BOX, FindReplaceDialog::OnFindText)
    EVT_COMBOBOX(FindReplaceDialog::ID_FIND_BOX, FindReplaceDialog::OnFindText)
    EVT_BUTTON(FindReplaceDialog::ID_REPLACE, FindReplaceDialog::OnReplace)
    EVT_BUTTON(FindReplaceDialog::ID_REPLACE_ALL, FindReplaceDialog::OnReplaceAll)
    EVT_BUTTON(FindReplaceDialog::ID_CLOSE, FindReplaceDialog::OnCloseButton)
    EVT_CLOSE(FindReplaceDialog::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

const char kFindHistory[] = "Find history/";

}  // namespace

FindReplaceDialog::FindReplaceDialog(MainFrame* frame, wxWindowID /*id*/,
                                     const wxPoint& position, const wxSize& size)
    : m_frame(frame)
{
    Create(frame, ID_DIALOG, _("Find and Replace"), position, size,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT |
               wxFRAME_NO_TASKBAR,
           _("Find and Replace dialog"));
    auto* panel = new VLPanel(this);
    m_find = new wxComboBox(panel, ID_FIND_BOX, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator,
                            _("Find box"));
    // Created next to it: the toolkit's own Tab follows the order in which
    // a panel's controls were made, before the program's key handler.
    m_replace = new VLTextCtrl(panel, ID_REPLACE_BOX, wxString(), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, _("Replace box"));
    auto* find = new wxButton(panel, ID_FIND, _("&Find"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, _("Find button"));
    auto* replace = new wxButton(panel, ID_REPLACE, _("&Replace"), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, _("Replace button"));
    auto* replace_all = new wxButton(panel, ID_REPLACE_ALL, _("Replace &All"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator,
                                     _("Replace All button"));
    m_look_in = new wxChoice(panel, ID_LOOK_IN, wxDefaultPosition, wxSize(FromDIP(90), -1), 0,
                             nullptr, 0, wxDefaultValidator, _("Look in choice"));
    m_match_case = new wxCheckBox(panel, ID_MATCH_CASE, _("&Match case"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, _("Match case checkbox"));
    m_whole_words = new wxCheckBox(panel, ID_WHOLE_WORDS, _("&Whole words only"),
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                   _("Whole words checkbox"));
    m_backward = new wxCheckBox(panel, ID_BACKWARD, _("Search &backward"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator,
                                _("Search backward checkbox"));
    auto* close = new wxButton(panel, ID_CLOSE, _("Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, _("Close button"));
    find->SetDefault();
    // The replacement follows the text to find, so that what is typed
    // after a Tab reaches its box.
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_find), static_cast<wxWindow*>(m_replace),
          static_cast<wxWindow*>(find), static_cast<wxWindow*>(replace),
          static_cast<wxWindow*>(replace_all), static_cast<wxWindow*>(m_look_in),
          static_cast<wxWindow*>(m_match_case), static_cast<wxWindow*>(m_whole_words),
          static_cast<wxWindow*>(m_backward), static_cast<wxWindow*>(close)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    ArrangeControls(panel, find, replace, replace_all, close);
    m_find_button = find;
    m_replace_button = replace;
    m_replace_all_button = replace_all;
    m_find->SetFocus();
    AddToFindHistory(wxString());
}

void FindReplaceDialog::OnFindText(wxCommandEvent& event)
{
    UpdateButtons();
    event.Skip();
}

void FindReplaceDialog::UpdateButtons()
{
    const bool any = !m_find->GetValue().empty();
    for (wxButton* button : {m_find_button, m_replace_button, m_replace_all_button})
        button->Enable(any);
}

void FindReplaceDialog::ArrangeControls(wxWindow* panel, wxButton* find, wxButton* replace,
                               wxButton* replace_all, wxButton* close)
{
    const int border = FromDIP(5);
    auto* fields = new wxFlexGridSizer(2);
    fields->AddGrowableCol(1);
    const struct {
        int id;
        const char* label;
        const char* name;
        wxWindow* field;
    } rows[] = {{ID_FIND_LABEL, "&Text to find:", "ID_STATICTEXT_FIND", m_find},
                {ID_REPLACE_LABEL, "Re&place with:", "ID_STATICTEXT_REPLACE", m_replace},
                {ID_LOOK_IN_LABEL, "&Look in:", "ID_STATICTEXT_LOOK_IN", m_look_in}};
    for (const auto& row : rows) {
        fields->Add(new wxStaticText(panel, row.id, wxGetTranslation(row.label), wxDefaultPosition,
                                     wxDefaultSize, 0, wxGetTranslation(row.name)),
                    0, wxALL | wxALIGN_CENTER_VERTICAL, border);
        fields->Add(row.field, 1, wxALL | wxEXPAND, border);
    }
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {find, replace, replace_all})
        buttons->Add(button, 0, wxALL | wxEXPAND, border);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* check : {m_match_case, m_whole_words, m_backward})
        checks->Add(check, 0, wxALL, border);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(0);
    grid->Add(fields, 1, wxALL | wxEXPAND, 2 * border);
    grid->Add(buttons, 0, wxALL, 2 * border);
    grid->Add(checks, 0, wxALL, 2 * border);
    grid->Add(close, 0, wxALL | wxALIGN_BOTTOM | wxEXPAND, 3 * border);
    panel->SetSizer(grid);
    grid->SetSizeHints(this);
    Fit();
    CentreOnParent();
}

void FindReplaceDialog::SetFindTextFromSelection()
{
    if (ScriptViewer* view = m_frame->GetScriptViewer()) {
        const ScriptRange range = view->GetSelectionRange();
        if (range.IsValid() && range.start.paragraph == range.end.paragraph) {
            m_find->SetValue(range.start.paragraph->GetText().Mid(
                range.start.offset, range.end.offset - range.start.offset));
        }
        m_look_in->Clear();
        m_look_in->Append(_("All elements"));
        for (const ScriptStyle* style : view->GetScreenplay().styles)
            m_look_in->Append(style->name.str());
        m_look_in->SetSelection(0);
    }
    UpdateButtons();
    m_find->SetFocus();
}

void FindReplaceDialog::AddToFindHistory(const wxString& text)
{
    if (!text.empty())
        GetPrefs().AddToStringList(kFindHistory, text, kHistorySize);
    m_find->Clear();
    for (const wxString& entry : GetPrefs().GetStringList(kFindHistory)) {
        if (!entry.empty())
            m_find->Append(entry);
    }
    if (!text.empty())
        m_find->SetValue(text);
    UpdateButtons();
}

wxString FindReplaceDialog::LookInElement() const
{
    const int choice = m_look_in->GetSelection();
    const Screenplay* screenplay = m_frame->GetScreenplay();
    if (choice <= 0 || screenplay == nullptr ||
        static_cast<size_t>(choice) > screenplay->styles.size())
        return wxString();
    return screenplay->styles[static_cast<size_t>(choice - 1)]->name.str();
}

FindSpec FindReplaceDialog::MakeSpec(const wxString& text) const
{
    return FindSpec(text, !m_backward->GetValue(), m_match_case->GetValue(),
                    m_whole_words->GetValue(), LookInElement(), false, false);
}

bool FindReplaceDialog::SelectionMatches(const FindSpec& spec) const
{
    const ScriptViewer* view = m_frame->GetScriptViewer();
    const ScriptRange range = view->GetSelectionRange();
    if (!range.IsValid())
        return false;
    const Paragraph* p = range.start.paragraph;
    const int32_t end = range.end.paragraph == p ? range.end.offset : p->GetLength();
    const wxString selected = StraightenQuotes(p->GetText().Mid(range.start.offset,
                                                                end - range.start.offset));
    if (CompareText(selected, spec.text, spec.match_case) != 0)
        return false;
    return spec.element.empty() || p->style->name.str() == spec.element;
}

void FindReplaceDialog::OnFind(wxCommandEvent& /*event*/)
{
    const wxString typed = m_find->GetValue();
    if (m_busy || typed.empty())
        return;
    m_busy = true;
    AddToFindHistory(typed);
    m_find->SelectAll();
    if (m_frame->GetScriptViewer() != nullptr)
        m_frame->Find(MakeSpec(StraightenQuotes(typed)));
    m_busy = false;
}

void FindReplaceDialog::OnReplace(wxCommandEvent& /*event*/)
{
    const wxString typed = m_find->GetValue();
    if (m_busy || typed.empty())
        return;
    AddToFindHistory(typed);
    ScriptViewer* view = m_frame->GetScriptViewer();
    if (view == nullptr)
        return;
    const FindSpec spec = MakeSpec(StraightenQuotes(typed));
    if (!SelectionMatches(spec)) {
        // The first press only finds the match that a second one replaces.
        m_find->SelectAll();
        m_frame->Find(spec);
        return;
    }
    m_busy = true;
    m_frame->Replace(spec, m_replace->GetValue(), false);
    if (m_frame->GetScriptViewer() == view)
        view->FindNext(spec);
    m_busy = false;
}

void FindReplaceDialog::OnReplaceAll(wxCommandEvent& /*event*/)
{
    const wxString typed = m_find->GetValue();
    if (m_busy || typed.empty() || m_frame->GetScriptViewer() == nullptr)
        return;
    m_busy = true;
    AddToFindHistory(typed);
    // Replacing with nothing deletes every occurrence: the writer says so
    // first.
    if (!m_replace->GetValue().empty() ||
        ShowMessageBox(wxString::Format(_("\"Replace with\" is empty. Delete every occurrence of "
                                          "\"%s\"?"),
                                        typed),
                       _("Replace All"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES)
        m_frame->Replace(MakeSpec(StraightenQuotes(typed)), m_replace->GetValue(), true);
    m_busy = false;
}

void FindReplaceDialog::OnCloseButton(wxCommandEvent& /*event*/)
{
    Close(false);
}

void FindReplaceDialog::OnClose(wxCloseEvent& /*event*/)
{
    Show(false);
}
