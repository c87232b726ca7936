// UserResourceDialog: lists the resources of one kind that the writer
// installed into the user data folder (templates, or spelling dictionaries
// with their companion files), installs a chosen file by copying it there
// and removes an installed one. Resources that ship in the program's data
// folder are neither shown nor removable, and a resource of their name
// cannot be installed.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>

class DocumentHost;
class wxButton;
class wxListBox;

class UserResourceDialog : public VLDialog {
public:
    // folder: the subfolder name ("templates", "dict"); extension and
    // companion with their leading dots (companion empty: single files).
    // main: the main window, over which the dialog's questions and file
    // chooser show (may be null).
    UserResourceDialog(wxWindow* parent, DocumentHost* main, const wxString& title,
                       const wxString& folder, const wxString& filter, const wxString& extension,
                       const wxString& companion);
    ~UserResourceDialog() override;

    void OnInstall(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    // Rebuilds the names and the list from the folder; Remove is enabled
    // only when the list has rows.
    void RefreshList();

    // Installs the chosen file (what Install does after its file dialog);
    // false when refused, cancelled or failed (and said so).
    bool InstallFile(const wxString& chosen);
    // Removes the resource of that row after asking; false otherwise.
    bool RemoveRow(int row);

    const wxArrayString& GetNames() const { return m_names; }
    wxListBox* GetList() const { return m_list; }
    wxButton* GetRemoveButton() const { return m_remove; }

    static constexpr int kListId = 6000;
    static constexpr int kInstallId = 6001;
    static constexpr int kRemoveId = 6002;

private:
    wxString UserFolder() const;

    DocumentHost* m_main;
    wxString m_folder;
    wxString m_filter;
    wxString m_extension;
    wxString m_companion;
    wxArrayString m_names;
    wxListBox* m_list = nullptr;
    wxButton* m_install = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_done = nullptr;

    wxDECLARE_EVENT_TABLE();
};
