// The numbering settings of element styles: the "Scene Numbering" form for
// the scene heading alone, the "Element Numbering" form with a list of the
// other elements (several edited in one run), or a form fixed to one
// element. The dialog edits copies of the styles and submits the elements
// that changed as one undo step on OK.
#pragma once

#include "foundation/vlwindows.h"
#include "model/scriptstyle.h"

#include <vector>

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxSizer;
class wxStaticLine;
class wxStaticText;

class NumberingDialog : public VLDialog {
public:
    // element 1 gives the scene heading form, -1 the form with the element
    // list, another style index a form fixed to that element.
    NumberingDialog(wxWindow* parent, ScriptEditor& editor, int element);

    // Loads the element chosen in the list into the controls, first storing
    // the loaded one; a refused value keeps the loaded element chosen.
    void OnElementChoice(wxCommandEvent& event);
    void UpdateControls(wxCommandEvent& event);
    // Keeps at least one number side chosen.
    void OnNumberSide(wxCommandEvent& event);
    // Validates the controls and writes them into the loaded element's
    // copy; false when a value is refused (the writer is told).
    bool StoreControls();
    void OnOK(wxCommandEvent& event);

    wxChoice* GetElementChoice() const { return m_element_choice; }
    wxCheckBox* GetShowBox() const { return m_show_box; }
    wxChoice* GetModeChoice() const { return m_mode_choice; }
    wxTextCtrl* GetStartField() const { return m_start_field; }
    wxTextCtrl* GetFormatField() const { return m_format_field; }
    wxChoice* GetResetChoice() const { return m_reset_choice; }
    wxCheckBox* GetLeftBox() const { return m_left_box; }
    wxCheckBox* GetRightBox() const { return m_right_box; }
    wxCheckBox* GetSkipBox() const { return m_skip_box; }
    wxCheckBox* GetFollowBox() const { return m_follow_box; }
    wxTextCtrl* GetOmittedField() const { return m_omitted_field; }
    wxCheckBox* GetPlaceholdersBox() const { return m_placeholders_box; }
    int GetElementIndex() const { return m_element; }

private:
    void CreateControls(bool with_list);
    wxSizer* CreateOmittedGroup(int border);
    void FillElementChoice();
    void LoadElement();
    void FillResetChoice(const ScriptStyle& style);
    // Validates the start and format of a shown numbering; false when one
    // is refused.
    bool ValidateNumbering(uint32_t mode);
    void Refuse(const wxString& message, const wxString& caption, wxTextCtrl* field);
    void EnableControls();

    wxButton* m_ok_button = nullptr;
    wxButton* m_cancel_button = nullptr;
    wxStaticText* m_element_label = nullptr;
    wxChoice* m_element_choice = nullptr;
    wxStaticLine* m_line = nullptr;
    wxCheckBox* m_show_box = nullptr;
    wxStaticText* m_mode_label = nullptr;
    wxChoice* m_mode_choice = nullptr;
    wxStaticText* m_start_label = nullptr;
    wxTextCtrl* m_start_field = nullptr;
    wxStaticText* m_format_label = nullptr;
    wxTextCtrl* m_format_field = nullptr;
    wxStaticText* m_reset_label = nullptr;
    wxChoice* m_reset_choice = nullptr;
    wxCheckBox* m_left_box = nullptr;
    wxCheckBox* m_right_box = nullptr;
    wxCheckBox* m_skip_box = nullptr;
    wxCheckBox* m_follow_box = nullptr;
    wxStaticText* m_omitted_label = nullptr;
    wxTextCtrl* m_omitted_field = nullptr;
    wxCheckBox* m_placeholders_box = nullptr;
    wxWindow* m_parent;
    ScriptEditor& m_editor;
    Screenplay& m_screenplay;
    // One copy of every style of the screenplay, in its order.
    std::vector<ScriptStyle> m_styles;
    // The style index the controls show; -1 until one is loaded.
    int m_element = -1;

    wxDECLARE_EVENT_TABLE();
};
