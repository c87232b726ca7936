// The Revisions Set dialog: the script's revision list (each level's name,
// colour and mark) edited as a working copy, with levels added, deleted,
// moved, reset to the default list, or loaded from and saved to a
// revision-set file. Only OK writes the copy into the screenplay; the
// caller then learns whether levels the script uses were moved or deleted.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

class Screenplay;
class wxButton;
class wxChoice;
class wxListBox;
class wxStaticText;
struct RevisionList;

class RevisionSetDialog : public VLDialog {
public:
    enum {
        ID_SET_LABEL = 6000,
        ID_LEVELS = 6001,
        ID_LEVEL_LABEL = 6002,
        ID_NAME_LABEL = 6003,
        ID_NAME = 6004,
        ID_COLOR_LABEL = 6005,
        ID_COLOR = 6006,
        ID_MARK_LABEL = 6007,
        ID_MARK = 6008,
        ID_MOVE_UP = 6009,
        ID_MOVE_DOWN = 6010,
        ID_ADD = 6011,
        ID_DELETE = 6012,
        ID_LOAD = 6013,
        ID_SAVE = 6014,
        ID_RESET = 6015,
    };

    RevisionSetDialog(wxWindow* parent, Screenplay& screenplay);
    ~RevisionSetDialog() override;

    wxListBox* GetLevelList() const { return m_levels; }
    wxStaticText* GetLevelLabel() const { return m_level_label; }
    VLTextCtrl* GetNameField() const { return m_name; }
    wxChoice* GetColourChoice() const { return m_colour; }
    VLTextCtrl* GetMarkField() const { return m_mark; }
    const std::vector<int32_t>& GetColourIndexes() const { return m_colour_indexes; }
    const wxArrayString& GetMarks() const { return m_marks; }
    const std::vector<int32_t>& GetUsedLevels() const { return m_used_levels; }
    int32_t GetMaxUsedLevel() const { return m_max_used_level; }
    // Whether a level at or below the highest level the script uses was
    // deleted or moved; read after the dialog has closed.
    bool Reordered() const { return m_reordered; }

    void OnOK(wxCommandEvent& event);
    void OnLevelSelected(wxCommandEvent& event);
    void OnNameText(wxCommandEvent& event);
    void OnColorChoice(wxCommandEvent& event);
    void OnMarkText(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

private:
    void BuildControls();
    void UpdateControls();
    void CollectUsedRevisions();
    // Exchanges the selected level with its neighbour (-1 above, 1 below).
    void MoveSelected(int step);
    // The working copy as a list, and a list put in its place with no level
    // selected.
    RevisionList WorkingCopy() const;
    void SetWorkingCopy(const RevisionList& levels);

    wxListBox* m_levels = nullptr;  // its items are the working copy's names
    wxStaticText* m_level_label = nullptr;
    VLTextCtrl* m_name = nullptr;
    wxChoice* m_colour = nullptr;
    VLTextCtrl* m_mark = nullptr;
    wxButton* m_move_up = nullptr;
    wxButton* m_move_down = nullptr;
    wxButton* m_delete = nullptr;
    Screenplay* m_screenplay;
    std::vector<int32_t> m_colour_indexes;
    wxArrayString m_marks;
    std::vector<int32_t> m_used_levels;  // the levels the script uses, in the order first met
    int32_t m_max_used_level = 0;
    bool m_reordered = false;

    wxDECLARE_EVENT_TABLE();
};
