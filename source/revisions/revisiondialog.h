// The revision settings dialog: revision mode, the current level, the
// document revision and which revised text the view shows. Every change of
// a control is written into the screenplay at once so the view behind the
// dialog previews it; Cancel puts the recorded values back, OK hands the
// level and the mode to one undoable command.
#pragma once

#include "foundation/vlwindows.h"

#include <cstdint>
#include <vector>

class Screenplay;
class ScriptEditor;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxItemContainer;
class wxListBox;

class RevisionDialog : public VLDialog {
public:
    RevisionDialog(wxWindow* parent, ScriptEditor& editor);

    wxCheckBox* GetModeCheckBox() const { return m_mode; }
    wxListBox* GetLevelList() const { return m_levels; }
    wxChoice* GetDocumentRevisionChoice() const { return m_document; }
    wxCheckBox* GetSameAsCurrentCheckBox() const { return m_same; }
    wxChoice* GetShowChoice() const { return m_show; }
    wxButton* GetSelectButton() const { return m_select; }
    wxButton* GetEditSetButton() const { return m_edit_set; }
    const std::vector<int32_t>& GetSelectedRevisions() const { return m_selected; }
    void SetSelectedRevisions(std::vector<int32_t> levels);

    // Writes the controls into the screenplay and has the view laid out.
    void ApplySettings();

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnLevelSelected(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnSelect(wxCommandEvent& event);
    void OnEditSet(wxCommandEvent& event);

private:
    void RefillLevels(wxItemContainer& control, int selected);
    void BuildControls();
    void LevelSelected();
    void Restore();
    int LevelCount() const;

    wxCheckBox* m_mode = nullptr;
    wxListBox* m_levels = nullptr;
    wxChoice* m_document = nullptr;
    wxCheckBox* m_same = nullptr;
    wxChoice* m_show = nullptr;
    wxButton* m_select = nullptr;
    wxButton* m_edit_set = nullptr;
    ScriptEditor& m_editor;
    Screenplay* m_screenplay;
    int32_t m_saved_document_revision = -1;
    uint32_t m_saved_revision = 0;
    bool m_saved_mode = false;
    int32_t m_saved_show = 0;
    std::vector<int32_t> m_saved_selected;
    std::vector<int32_t> m_selected;  // the levels the Select button edits

    wxDECLARE_EVENT_TABLE();
};

// Which levels show in the page and selected modes. Level 0 and the current
// level stay checked whatever the writer does.
class RevisionShowDialog : public VLDialog {
public:
    explicit RevisionShowDialog(RevisionDialog& owner);

    wxCheckListBox* GetList() const { return m_list; }
    // The checked levels, ascending.
    std::vector<int32_t> GetChecked() const;

    void OnToggle(wxCommandEvent& event);
    void OnSelectButton(wxCommandEvent& event);

private:
    wxCheckListBox* m_list = nullptr;
    int m_current = -1;

    wxDECLARE_EVENT_TABLE();
};
