// The "Page Layout" dialog: the page size (from a short list of papers or
// typed), the four margins in the writer's unit, the normal line spacing,
// the spacing between elements and breaking pages on sentences. It edits
// the record its caller fills from the screenplay; the record is written
// only when every value passes, just before the dialog ends with OK.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticBitmap;
class wxStaticText;
struct PageLayoutSettings;

class PageLayoutDialog : public VLDialog {
public:
    PageLayoutDialog(wxWindow* parent, Screenplay& screenplay, PageLayoutSettings& settings);

    // Runs the dialog; true when it ended with OK and the record holds the
    // new values.
    bool Run();

    wxChoice* GetPaperChoice() const { return m_paper; }
    wxTextCtrl* GetWidthField() const { return m_width; }
    wxTextCtrl* GetHeightField() const { return m_height; }
    wxTextCtrl* GetTopField() const { return m_top; }
    wxTextCtrl* GetLeftField() const { return m_left; }
    wxTextCtrl* GetRightField() const { return m_right; }
    wxTextCtrl* GetBottomField() const { return m_bottom; }
    wxChoice* GetLineSpacingChoice() const { return m_line_spacing; }
    wxCheckBox* GetBreakBox() const { return m_break; }
    wxChoice* GetElementSpacingChoice() const { return m_element_spacing; }

private:
    void BuildControls();
    void FillControls();
    void OnPaperChoice(wxCommandEvent& event);
    void OnSizeText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxStaticBitmap* m_picture = nullptr;
    wxChoice* m_paper = nullptr;
    wxStaticText* m_width_label = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxStaticText* m_height_label = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxStaticText* m_top_label = nullptr;
    wxTextCtrl* m_top = nullptr;
    wxStaticText* m_left_label = nullptr;
    wxTextCtrl* m_left = nullptr;
    wxStaticText* m_right_label = nullptr;
    wxTextCtrl* m_right = nullptr;
    wxStaticText* m_bottom_label = nullptr;
    wxTextCtrl* m_bottom = nullptr;
    wxChoice* m_line_spacing = nullptr;
    wxCheckBox* m_break = nullptr;
    wxChoice* m_element_spacing = nullptr;
    wxWindow* m_parent;
    Screenplay& m_screenplay;
    PageLayoutSettings& m_settings;

    wxDECLARE_EVENT_TABLE();
};
