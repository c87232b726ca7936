// The element style dialog. In its modify form ("Modify Element Style")
// the writer picks one of the screenplay's elements and edits its name,
// font, capitals, indents, alignment, column, spacing, breaks, base element
// and the elements that follow it on Enter and Tab; every save is one
// undoable "Modify Element Style" step. In its create form ("Create
// Element") it edits the new element its opener hands in and submits
// nothing: the opener adds the record to the screenplay's styles.
#pragma once

#include "foundation/vlwindows.h"
#include "model/scriptstyle.h"

#include <cstdint>

class Screenplay;
class ScriptEditor;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticLine;
class wxStaticText;

class ModifyStyleDialog : public VLDialog {
public:
    // Create form when index is not below the number of styles. With a
    // record, the working style starts as a copy of it and OK in the create
    // form writes the result into it.
    ModifyStyleDialog(wxWindow* parent, ScriptEditor& editor, int32_t index, ScriptStyle* record);
    ~ModifyStyleDialog() override;

    // Runs the dialog; true when it ended with OK.
    bool Run();

    wxChoice* GetElementChoice() const { return m_element; }
    wxTextCtrl* GetNameField() const { return m_name; }
    wxButton* GetFontButton() const { return m_font; }
    wxCheckBox* GetUppercaseBox() const { return m_uppercase; }
    wxWindow* GetPreview() const { return m_preview; }
    wxTextCtrl* GetLeftIndentField() const { return m_left; }
    wxTextCtrl* GetRightIndentField() const { return m_right; }
    wxTextCtrl* GetFirstIndentField() const { return m_first; }
    wxChoice* GetAlignmentChoice() const { return m_align; }
    wxChoice* GetColumnChoice() const { return m_column; }
    wxChoice* GetSpaceBeforeChoice() const { return m_space_before; }
    wxChoice* GetLineSpacingChoice() const { return m_line_spacing; }
    wxCheckBox* GetKeepWithNextBox() const { return m_keep; }
    wxCheckBox* GetPageBreakBox() const { return m_page_break; }
    wxCheckBox* GetActBreakBox() const { return m_act_break; }
    wxChoice* GetBaseChoice() const { return m_base; }
    wxChoice* GetEnterChoice() const { return m_enter; }
    wxChoice* GetTabBeforeChoice() const { return m_tab_before; }
    wxChoice* GetTabAfterChoice() const { return m_tab_after; }
    const ScriptStyle& GetWorkingStyle() const { return m_working; }
    // The text the preview shows.
    wxString GetPreviewText() const;

private:
    void BuildControls();
    void FillControls();
    // The controls' values into style, each only where it differs.
    void ReadControls(ScriptStyle& style);
    bool HasChanged();
    // Shows its own refusal and moves the focus; false when refused. It is
    // also the window's validation, so the toolkit's own checks use it.
    bool Validate() override;
    bool Apply();
    void UpdatePreview();

    void OnOK(wxCommandEvent& event);
    void OnElementChoice(wxCommandEvent& event);
    void OnBaseElementChoice(wxCommandEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnUppercase(wxCommandEvent& event);

    wxStaticText* m_element_label = nullptr;
    wxChoice* m_element = nullptr;
    wxStaticText* m_name_label = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxStaticLine* m_line1 = nullptr;
    wxButton* m_font = nullptr;
    wxWindow* m_preview = nullptr;
    wxCheckBox* m_uppercase = nullptr;
    wxStaticLine* m_line2 = nullptr;
    wxStaticText* m_left_label = nullptr;
    wxTextCtrl* m_left = nullptr;
    wxStaticText* m_right_label = nullptr;
    wxTextCtrl* m_right = nullptr;
    wxStaticText* m_first_label = nullptr;
    wxTextCtrl* m_first = nullptr;
    wxStaticText* m_align_label = nullptr;
    wxChoice* m_align = nullptr;
    wxStaticText* m_column_label = nullptr;
    wxChoice* m_column = nullptr;
    wxCheckBox* m_keep = nullptr;
    wxCheckBox* m_page_break = nullptr;
    wxCheckBox* m_act_break = nullptr;
    wxStaticText* m_space_before_label = nullptr;
    wxChoice* m_space_before = nullptr;
    wxStaticText* m_line_spacing_label = nullptr;
    wxChoice* m_line_spacing = nullptr;
    wxStaticLine* m_line3 = nullptr;
    wxStaticText* m_base_label = nullptr;
    wxChoice* m_base = nullptr;
    wxStaticText* m_enter_label = nullptr;
    wxChoice* m_enter = nullptr;
    wxStaticText* m_tab_before_label = nullptr;
    wxChoice* m_tab_before = nullptr;
    wxStaticText* m_tab_after_label = nullptr;
    wxChoice* m_tab_after = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxWindow* m_opener;
    ScriptEditor& m_editor;
    Screenplay& m_screenplay;
    ScriptStyle m_working;
    ScriptStyle* m_current = nullptr;  // not owned
    int32_t m_index;
    bool m_create;

    wxDECLARE_EVENT_TABLE();
};
