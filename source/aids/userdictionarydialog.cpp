#include "aids/userdictionarydialog.h"

#include "app/mainwindowservices.h"
#include "foundation/displayscale.h"
#include "foundation/modaldialog.h"
#include "model/screenplay.h"
#include "model/spelling.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

enum {
    ID_WORD_LIST = 6100,
    ID_ADD,
    ID_EDIT,
    ID_DELETE,
};

}  // namespace

wxBEGIN_EVENT_TABLE(UserDictionaryDialog, VLDialog)
    EVT_LISTBOX(ID_WORD_LIST, UserDictionaryDialog::OnSelect)
    EVT_LISTBOX_DCLICK(ID_WORD_LIST, UserDictionaryDialog::OnEdit)
    EVT_BUTTON(ID_ADD, UserDictionaryDialog::OnAdd)
    EVT_BUTTON(ID_EDIT, UserDictionaryDialog::OnEdit)
    EVT_BUTTON(ID_DELETE, UserDictionaryDialog::OnDelete)
    EVT_BUTTON(wxID_CANCEL, UserDictionaryDialog::OnClose)
wxEND_EVENT_TABLE()

UserDictionaryDialog::UserDictionaryDialog(wxWindow* parent, Screenplay& screenplay, const wxString& title,
                                           wxArrayString& list)
    : m_screenplay(screenplay), m_list(list)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
           "Dictionary dialog");
    const int border = static_cast<int>(5 * GetDisplayScaleFactor(this));
    m_list_box = new wxListBox(this, ID_WORD_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(120, 60)), list,
                               wxLB_SORT | wxLB_SINGLE | wxLB_ALWAYS_SB, wxDefaultValidator, "Dictionary list");
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* add = new wxButton(this, ID_ADD, _("&Add..."), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "Add button");
    m_edit = new wxButton(this, ID_EDIT, _("&Edit..."), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "Edit button");
    m_delete = new wxButton(this, ID_DELETE, _("&Delete"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Delete button");
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Close button");
    for (wxButton* button : {add, m_edit, m_delete})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, border);
    buttons->AddSpacer(2 * border);
    buttons->AddStretchSpacer();
    buttons->Add(close, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_list_box, 1, wxEXPAND | wxALL, border);
    top->Add(buttons, 0, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, border);
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_list_box), static_cast<wxWindow*>(add),
                              static_cast<wxWindow*>(m_edit), static_cast<wxWindow*>(m_delete),
                              static_cast<wxWindow*>(close)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    UpdateButtons();
    CentreOnParent();
}

void UserDictionaryDialog::UpdateButtons()
{
    const bool selected = m_list_box->GetSelection() != wxNOT_FOUND;
    m_edit->Enable(selected);
    m_delete->Enable(selected);
}

void UserDictionaryDialog::OnSelect(wxCommandEvent& /*event*/)
{
    UpdateButtons();
}

bool UserDictionaryDialog::AskWord(const wxString& caption, const wxString& value, wxString& word)
{
    VLTextEntryDialog prompt(this, _("Enter the new word:"), caption, value, wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(GetMainWindow(), &prompt) != wxID_OK)
        return false;
    word = prompt.GetValue();
    return !word.empty();
}

void UserDictionaryDialog::OnAdd(wxCommandEvent& /*event*/)
{
    wxString word;
    if (AskWord(_("Add Word"), wxString(), word)) {
        m_list_box->Append(word);
        m_modified = true;
    }
    UpdateButtons();
}

void UserDictionaryDialog::OnEdit(wxCommandEvent& /*event*/)
{
    const int selected = m_list_box->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    wxString word;
    if (!AskWord(_("Edit Word"), m_list_box->GetString(static_cast<unsigned>(selected)), word))
        return;
    m_list_box->Delete(static_cast<unsigned>(selected));
    m_list_box->Append(word);
    m_modified = true;
    UpdateButtons();
}

void UserDictionaryDialog::OnDelete(wxCommandEvent& /*event*/)
{
    const int selected = m_list_box->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    m_list_box->Delete(static_cast<unsigned>(selected));
    m_modified = true;
    UpdateButtons();
}

// The words deleted from the box leave the dictionary of this run, so that
// they are misspelled again at once. Only those: the dictionary marks a
// removed word forbidden for the rest of the run, which adding it again
// does not undo.
void UserDictionaryDialog::ApplyToList()
{
    SpellingInterface* spelling = m_screenplay.spelling_interface.get();
    const wxArrayString kept = m_list_box->GetStrings();
    if (spelling != nullptr) {
        if (!spelling->IsDictionaryLoaded())
            spelling->ChangeDictionary(spelling->GetLanguage());
        for (const wxString& word : m_list) {
            if (kept.Index(word, true) == wxNOT_FOUND)
                spelling->RemoveWordForRun(word);
        }
    }
    m_list.Clear();
    for (const wxString& word : kept) {
        if (spelling != nullptr)
            spelling->AddWord(word, m_list);
        else if (m_list.Index(word, true) == wxNOT_FOUND)
            m_list.Add(word);
    }
    std::sort(m_list.begin(), m_list.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    if (!m_modified)
        return;
    if (&m_list == &GetGlobalDictionary())
        WriteGlobalDictionary();
    else
        m_screenplay.SetModified(true);
    m_screenplay.RecheckSpelling(false);
}

void UserDictionaryDialog::OnClose(wxCommandEvent& /*event*/)
{
    ApplyToList();
    // A test may stand in for the modal loop.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        SetReturnCode(wxID_CANCEL);
}
