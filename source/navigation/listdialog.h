// The lists dialog: one list panel (characters, locations or the other
// lists) with the platform's ordinary buttons in place of the panel's
// small ones, OK, Cancel and an Import button that merges lists from
// another document. The panel edits the screenplay's lists in place; the
// dialog keeps copies taken when it opened, and Cancel puts them back.
#pragma once

#include "foundation/vlwindows.h"
#include "records/characterdata.h"

#include <wx/arrstr.h>

#include <vector>

class ListPanel;
class Screenplay;
class ScriptViewer;
class wxButton;
class wxSizeEvent;

class ListDialog : public VLDialog {
public:
    enum { ID_IMPORT = 6007 };

    // command is one of the main window's list commands (characters,
    // locations, other); any other shows the other lists.
    ListDialog(wxWindow* parent, int command);
    ~ListDialog() override;

    Screenplay* GetScreenplay() const { return m_screenplay; }
    ListPanel* GetPanel() const { return m_panel; }
    // The script view that was current when the dialog opened.
    ScriptViewer* GetScriptViewer() const { return m_viewer; }
    bool IsConstructed() const { return m_constructed; }
    // The dialog button standing in for the panel's button n (Edit first).
    wxButton* GetDialogButton(int n) const { return m_buttons[n]; }

    // Each dialog button is enabled as its panel button is.
    void FollowPanelButtons();
    // The dialog buttons cover the panel's hidden buttons and Import stands
    // right of Delete; run again after the panel has laid itself out.
    void AlignButtons();
    // Shows and enables the fifth button (the other lists' Separator).
    void ShowSortButton(bool show);

    // Appends the source entries that the target lacks (compared with
    // case); into the character names, each with a copy of the source's
    // record at the same index, so names and records stay parallel.
    void MergeList(wxArrayString& target, const wxArrayString& source, const Screenplay& source_screenplay);
    // Merges the chosen lists (0 characters, 1 locations, 2 other) of the
    // source, after emptying them first when replace is set.
    void ImportLists(const Screenplay& source, const std::vector<int>& lists, bool replace);

private:
    void CopyButton(int n);
    void AlignButton(int n);
    void OnSize(wxSizeEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    // The list panels and the navigator follow the lists as they now are.
    void AnnounceListsChanged();
    void OnImport(wxCommandEvent& event);

    wxButton* m_buttons[5] = {};
    wxButton* m_import = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    Screenplay* m_screenplay = nullptr;
    ScriptViewer* m_viewer = nullptr;
    ListPanel* m_panel = nullptr;
    bool m_constructed = false;

    // The lists as they were when the dialog opened.
    wxArrayString m_characters;
    std::vector<CharacterData> m_character_data;
    wxArrayString m_locations;
    wxArrayString m_scene_intros;
    wxArrayString m_scene_times;
    wxArrayString m_extensions;
    wxArrayString m_transitions;

    wxDECLARE_EVENT_TABLE();
};

// Runs the lists dialog for the command over parent, widened to the
// minimum dialog width, and destroys it afterwards.
void RunListDialog(wxWindow* parent, int command);
