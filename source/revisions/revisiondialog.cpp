#include "revisions/revisiondialog.h"

#include "commands/scripteditor.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "revisions/revisionsetdialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

enum {
    ID_LABEL = 6000,
    ID_MODE = 6001,
    ID_LEVELS = 6002,
    ID_EDIT_SET = 6003,
    ID_DOCUMENT = 6004,
    ID_SAME = 6005,
    ID_SHOW_LABEL = 6006,
    ID_SHOW = 6007,
    ID_SELECT = 6008,
};

enum {
    ID_SHOW_LIST = 6000,
    ID_SELECT_CURRENT = 6001,
    ID_SELECT_ALL = 6002,
};

void RelayoutView(Screenplay& screenplay)
{
    if (screenplay.viewer != nullptr)
        screenplay.changes.Publish(ScriptChange::TextOf(nullptr));
}

}  // namespace

wxBEGIN_EVENT_TABLE(RevisionDialog, VLDialog)
    EVT_BUTTON(wxID_OK, RevisionDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, RevisionDialog::OnCancel)
    EVT_LISTBOX(ID_LEVELS, RevisionDialog::OnLevelSelected)
    EVT_LISTBOX_DCLICK(ID_LEVELS, RevisionDialog::OnOK)
    EVT_BUTTON(ID_EDIT_SET, RevisionDialog::OnEditSet)
    EVT_CHECKBOX(wxID_ANY, RevisionDialog::OnCheckBox)
    EVT_CHOICE(wxID_ANY, RevisionDialog::OnChoice)
    EVT_BUTTON(ID_SELECT, RevisionDialog::OnSelect)
wxEND_EVENT_TABLE()

RevisionDialog::RevisionDialog(wxWindow* parent, ScriptEditor& editor)
    : m_editor(editor), m_screenplay(&editor.Script()), m_selected(editor.Script().selected_revisions)
{
    const Screenplay& screenplay = editor.Script();
    Create(parent, wxID_ANY, _("Revisions"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    BuildControls();
    m_mode->SetValue(screenplay.revision_mode);
    const wxArrayString& names = screenplay.revision_names;
    for (size_t i = 0; i < names.size(); ++i)
        m_levels->Append(i == 0 ? names[i] + " " + _("(None)") : names[i]);
    if (screenplay.revision < m_levels->GetCount())
        m_levels->SetSelection(static_cast<int>(screenplay.revision));
    m_document->Append(names);
    m_same->SetValue(screenplay.document_revision < 0);
    m_document->Enable(!m_same->GetValue());
    if (m_same->GetValue())
        m_document->SetSelection(m_levels->GetSelection());
    else if (screenplay.document_revision < static_cast<int32_t>(m_document->GetCount()))
        m_document->SetSelection(screenplay.document_revision);
    m_show->SetSelection(screenplay.show_revisions);
    if (screenplay.show_revisions == kShowRevisionsAll) {
        m_selected.clear();
        for (int level = 0; level < LevelCount(); ++level)
            m_selected.push_back(level);
    }
    LevelSelected();
    m_select->Enable(m_show->GetSelection() > kShowRevisionsAll);
    m_saved_document_revision = screenplay.document_revision;
    m_saved_revision = screenplay.revision;
    m_saved_mode = screenplay.revision_mode;
    m_saved_show = screenplay.show_revisions;
    m_saved_selected = m_selected;
}

void RevisionDialog::BuildControls()
{
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* mode_box = new wxStaticBoxSizer(wxVERTICAL, this);
    m_mode = new wxCheckBox(mode_box->GetStaticBox(), ID_MODE, _("&Revision mode on"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "Revision mode checkbox");
    mode_box->Add(m_mode, 0, wxALL, inner);
    top->Add(mode_box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, outer);

    top->Add(new wxStaticText(this, ID_LABEL, _("&Current revisions:"), wxDefaultPosition, wxDefaultSize, 0,
                              "ID_STATICTEXT"),
             0, wxLEFT | wxRIGHT | wxTOP, outer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_levels = new wxListBox(this, ID_LEVELS, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, 90)), 0, nullptr,
                             wxLB_SINGLE, wxDefaultValidator, "Revisions list");
    row->Add(m_levels, 1, wxEXPAND | wxALL, inner);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* document_box = new wxStaticBoxSizer(wxVERTICAL, this, _("&Document revision"));
    m_document = new wxChoice(document_box->GetStaticBox(), ID_DOCUMENT, wxDefaultPosition,
                              wxSize(ConvertDialogToPixels(wxSize(90, 0)).x, -1), 0, nullptr, 0,
                              wxDefaultValidator, "Document revision choice");
    document_box->Add(m_document, 0, wxEXPAND | wxALL, inner);
    m_same = new wxCheckBox(document_box->GetStaticBox(), ID_SAME, _("&Same as current"), wxDefaultPosition,
                            wxDefaultSize, 0, wxDefaultValidator, "Same as current checkbox");
    document_box->Add(m_same, 0, wxALL, inner);
    right->Add(document_box, 0, wxEXPAND | wxALL, inner);
    right->AddStretchSpacer();
    m_edit_set = new wxButton(this, ID_EDIT_SET, _("&Edit Revisions Set..."), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Edit set button");
    right->Add(m_edit_set, 0, wxEXPAND | wxALL, inner);
    row->Add(right, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, outer);

    top->Add(new wxStaticText(this, ID_SHOW_LABEL, _("&Show revisions:"), wxDefaultPosition, wxDefaultSize, 0,
                              "ID_STATICTEXT_SHOW"),
             0, wxLEFT | wxRIGHT, outer);
    auto* show_row = new wxBoxSizer(wxHORIZONTAL);
    const wxString shows[] = {_("Hide revisions"), _("Current only"), _("All revisions"), _("Page revisions"),
                              _("Selected revisions")};
    m_show = new wxChoice(this, ID_SHOW, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(90, 0)).x, -1),
                          WXSIZEOF(shows), shows, 0, wxDefaultValidator, "Show revisions choice");
    show_row->Add(m_show, 1, wxALL, inner);
    m_select = new wxButton(this, ID_SELECT, _("Se&lect..."), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Select button");
    show_row->Add(m_select, 0, wxALL, inner);
    top->Add(show_row, 0, wxEXPAND | wxLEFT | wxRIGHT, outer);

    const OKCancelRow buttons = MakeOKCancelRow(this);
    wxButton* ok = buttons.ok;
    wxButton* cancel = buttons.cancel;
    top->Add(buttons.sizer, 0, wxEXPAND | wxALL, outer);
    ok->SetDefault();
    ok->SetFocus();
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_mode), static_cast<wxWindow*>(m_levels),
                              static_cast<wxWindow*>(m_document), static_cast<wxWindow*>(m_same),
                              static_cast<wxWindow*>(m_edit_set), static_cast<wxWindow*>(m_show), static_cast<wxWindow*>(m_select),
                              static_cast<wxWindow*>(ok), static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

int RevisionDialog::LevelCount() const
{
    return static_cast<int>(m_screenplay->revision_color_indices.size());
}

void RevisionDialog::SetSelectedRevisions(std::vector<int32_t> levels)
{
    m_selected = std::move(levels);
    ApplySettings();
}

void RevisionDialog::ApplySettings()
{
    Screenplay& s = *m_screenplay;
    s.revision_mode = m_mode->GetValue();
    const int level = m_levels->GetSelection();
    s.revision = level < 1 ? 0 : static_cast<uint32_t>(level);
    const int show = m_show->GetSelection();
    s.show_revisions = show >= kShowRevisionsCurrent && show <= kShowRevisionsSelected ? show : kShowRevisionsNone;
    if (m_same->GetValue())
        s.document_revision = -1;
    else
        s.document_revision = std::min(m_document->GetSelection(), LevelCount() - 1);
    if (s.show_revisions == kShowRevisionsPage || s.show_revisions == kShowRevisionsSelected)
        s.selected_revisions = m_selected;
    else
        s.selected_revisions.clear();
    RelayoutView(s);
}

// Picking a real level after "(None)" turns revision mode on; at level 0
// the mode keeps its value but cannot be changed.
void RevisionDialog::LevelSelected()
{
    const int level = m_levels->GetSelection();
    if (m_same->GetValue())
        m_document->SetSelection(level);
    if (level > 0 && !m_mode->IsEnabled() && !m_mode->GetValue())
        m_mode->SetValue(true);
    m_mode->Enable(level > 0);
    ApplySettings();
}

void RevisionDialog::OnLevelSelected(wxCommandEvent&)
{
    LevelSelected();
}

void RevisionDialog::OnCheckBox(wxCommandEvent&)
{
    m_document->Enable(!m_same->GetValue());
    if (m_same->GetValue())
        m_document->SetSelection(m_levels->GetSelection());
    ApplySettings();
}

void RevisionDialog::OnChoice(wxCommandEvent& event)
{
    if (event.GetEventObject() == m_show)
        m_select->Enable(m_show->GetSelection() > kShowRevisionsAll);
    ApplySettings();
}

void RevisionDialog::OnOK(wxCommandEvent&)
{
    Screenplay& s = *m_screenplay;
    const int level = m_levels->GetSelection();
    if (s.pages_locked && level != static_cast<int>(m_saved_revision)) {
        const int answer = ShowMessageBox(
            _("Would you like to relock pages before changing the revision level?\n\n(This is generally "
              "recommended.)"),
            _("Relock Pages"), wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
            m_editor.DoLockPages(true);
    }
    if (m_saved_revision == s.revision) {
        if (m_saved_mode != s.revision_mode) {
            s.revision_mode = m_saved_mode;
            m_editor.DoRevisionMode(m_mode->GetValue());
        }
    } else {
        const uint32_t chosen = s.revision;
        s.revision = m_saved_revision;
        s.revision_mode = m_saved_mode;
        m_editor.DoRevisionLevel(static_cast<int>(chosen), m_mode->GetValue());
    }
    EndDialog(wxID_OK);
}

void RevisionDialog::Restore()
{
    Screenplay& s = *m_screenplay;
    s.document_revision = m_saved_document_revision;
    s.revision = m_saved_revision;
    s.revision_mode = m_saved_mode;
    s.show_revisions = m_saved_show;
    s.selected_revisions = m_saved_selected;
    RelayoutView(s);
}

void RevisionDialog::OnCancel(wxCommandEvent&)
{
    Restore();
    EndDialog(wxID_CANCEL);
}

// Puts the level names back after the set editor changed them: the index
// that was selected when it still exists, else level 0; without a
// selection, the first item without text.
void RevisionDialog::RefillLevels(wxItemContainer& control, int selected)
{
    control.Clear();
    const wxArrayString& names = m_screenplay->revision_names;
    control.Append(names);
    if (names.empty())
        return;
    int select = 0;
    if (selected >= 0)
        select = selected < static_cast<int>(names.size()) ? selected : 0;
    else if (const int blank = names.Index(wxString()); blank != wxNOT_FOUND)
        select = blank;
    control.SetSelection(select);
}

void RevisionDialog::OnEditSet(wxCommandEvent&)
{
    const int level = m_levels->GetSelection();
    const int document = m_document->GetSelection();
    RevisionSetDialog set(this, *m_screenplay);
    if (set.ShowModal() != wxID_OK)
        return;
    RefillLevels(*m_levels, level);
    RefillLevels(*m_document, document);
    if (set.Reordered())
        ShowMessageBox(_("Existing revision colors may have been reordered. You can use Document > Modify Revisions "
                         "to change existing revisions."),
                       _("Reordered Revisions"), wxOK | wxICON_WARNING, this);
    // The new list is not part of the undo history; the document is
    // modified all the same.
    LevelSelected();
    CollaborationServices& session = m_screenplay->Session();
    if (session.IsConnected())
        session.SendLists(false);
    m_screenplay->SetModified(true);
}

void RevisionDialog::OnSelect(wxCommandEvent&)
{
    RevisionShowDialog show(*this);
    if (show.ShowModal() == wxID_OK)
        SetSelectedRevisions(show.GetChecked());
}

wxBEGIN_EVENT_TABLE(RevisionShowDialog, VLDialog)
    EVT_CHECKLISTBOX(ID_SHOW_LIST, RevisionShowDialog::OnToggle)
    EVT_BUTTON(ID_SELECT_CURRENT, RevisionShowDialog::OnSelectButton)
    EVT_BUTTON(ID_SELECT_ALL, RevisionShowDialog::OnSelectButton)
wxEND_EVENT_TABLE()

RevisionShowDialog::RevisionShowDialog(RevisionDialog& owner)
    : m_current(owner.GetLevelList()->GetSelection())
{
    Create(&owner, wxID_ANY, _("Show Revisions"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "dialog");
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxCheckListBox(this, ID_SHOW_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(110, 90)), 0,
                                nullptr, wxLB_SINGLE, wxDefaultValidator, "Revisions list");
    row->Add(m_list, 1, wxEXPAND | wxALL, inner);
    auto* side = new wxBoxSizer(wxVERTICAL);
    auto* current = new wxButton(this, ID_SELECT_CURRENT, _("Select &Current"), wxDefaultPosition, wxDefaultSize,
                                 0, wxDefaultValidator, "Select current button");
    auto* all = new wxButton(this, ID_SELECT_ALL, _("Select &All"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "Select all button");
    side->Add(current, 0, wxEXPAND | wxALL, inner);
    side->Add(all, 0, wxEXPAND | wxALL, inner);
    row->Add(side, 0);
    top->Add(row, 1, wxEXPAND | wxALL, outer);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    wxButton* ok = buttons.ok;
    wxButton* cancel = buttons.cancel;
    top->Add(buttons.sizer, 0, wxEXPAND | wxALL, outer);
    ok->SetDefault();
    ok->SetFocus();

    const wxListBox* levels = owner.GetLevelList();
    const std::vector<int32_t>& chosen = owner.GetSelectedRevisions();
    for (unsigned int i = 0; i < levels->GetCount(); ++i) {
        const int level = static_cast<int>(i);
        wxString text = levels->GetString(i);
        if (level == m_current)
            text += _(" (current)");
        m_list->Append(text);
        const bool listed = std::find(chosen.begin(), chosen.end(), level) != chosen.end();
        m_list->Check(i, level == 0 || level == m_current || listed);
    }
    if (m_current >= 0)
        m_list->SetSelection(m_current);
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_list), static_cast<wxWindow*>(current),
                              static_cast<wxWindow*>(all), static_cast<wxWindow*>(ok),
                              static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

std::vector<int32_t> RevisionShowDialog::GetChecked() const
{
    std::vector<int32_t> checked;
    for (unsigned int i = 0; i < m_list->GetCount(); ++i) {
        if (m_list->IsChecked(i))
            checked.push_back(static_cast<int32_t>(i));
    }
    return checked;
}

void RevisionShowDialog::OnToggle(wxCommandEvent&)
{
    if (m_list->GetCount() > 0)
        m_list->Check(0, true);
    if (m_current >= 0 && static_cast<unsigned int>(m_current) < m_list->GetCount())
        m_list->Check(static_cast<unsigned int>(m_current), true);
}

void RevisionShowDialog::OnSelectButton(wxCommandEvent& event)
{
    const bool all = event.GetId() == ID_SELECT_ALL;
    for (unsigned int i = 0; i < m_list->GetCount(); ++i)
        m_list->Check(i, i == 0 || all || static_cast<int>(i) == m_current);
}
