// The "Page Numbering" dialog: the scheme that letters pages inserted
// between two numbered ones, and the number the page count starts from.
// It submits its change itself as one undo step, and can lead on to the
// header and footer settings.
#pragma once

#include "foundation/vlwindows.h"

class Screenplay;
class ScriptEditor;
class wxButton;
class wxChoice;
class wxStaticText;

class PageNumberDialog : public VLDialog {
public:
    PageNumberDialog(wxWindow* parent, ScriptEditor& editor);

    // Validates the start and submits the change; false when the start is
    // refused (the writer is told and the focus goes to the start field).
    bool Apply();
    // Apply, then end with wxID_OK.
    void OnOK(wxCommandEvent& event);
    // Apply, then end with wxID_SETUP so that the caller opens the header
    // and footer settings.
    void OnHeaderFooter(wxCommandEvent& event);

    wxChoice* GetModeChoice() const { return m_mode_choice; }
    wxTextCtrl* GetStartField() const { return m_start_field; }
    wxButton* GetHeaderFooterButton() const { return m_header_footer_button; }

private:
    wxButton* m_ok_button = nullptr;
    wxButton* m_cancel_button = nullptr;
    wxStaticText* m_mode_label = nullptr;
    wxChoice* m_mode_choice = nullptr;
    wxStaticText* m_start_label = nullptr;
    wxTextCtrl* m_start_field = nullptr;
    wxButton* m_header_footer_button = nullptr;
    ScriptEditor& m_editor;
    Screenplay& m_screenplay;

    wxDECLARE_EVENT_TABLE();
};
