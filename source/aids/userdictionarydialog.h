// The editor of one spelling word list: the global dictionary, a document's
// ignored words or its document dictionary. The words are edited in a
// sorted list box; the list itself is rebuilt from the box when the editor
// closes, however it closes, so its changes cannot be cancelled.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>

class Screenplay;
class wxButton;
class wxListBox;

class UserDictionaryDialog : public VLDialog {
public:
    // list: the word list edited (not owned); it belongs to the screenplay
    // or is the global dictionary.
    UserDictionaryDialog(wxWindow* parent, Screenplay& screenplay, const wxString& title, wxArrayString& list);

    bool IsModified() const { return m_modified; }
    wxListBox* GetListBox() const { return m_list_box; }

    void OnSelect(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    // Puts the box's words into the list (and the loaded dictionary) and
    // ends the dialog with the cancel code.
    void OnClose(wxCommandEvent& event);
    // Edit and Delete are enabled exactly while a word is selected.
    void UpdateButtons();

private:
    // The text entered in the word prompt; false for Cancel or an empty text.
    bool AskWord(const wxString& caption, const wxString& value, wxString& word);
    void ApplyToList();

    Screenplay& m_screenplay;
    wxArrayString& m_list;
    bool m_modified = false;
    wxListBox* m_list_box = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};
