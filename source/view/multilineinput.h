// A prompt for several lines of text: a wrapped explanation over a
// multi-line field, an OK button whose label the caller may choose, an
// optional second action button and Cancel. The caller reads the field
// after ShowModal and tells the buttons apart by the end code: wxID_OK,
// wxID_APPLY for the second button, or wxID_CANCEL.
#pragma once

#include "foundation/vlwindows.h"

class wxButton;
class wxStaticText;

class MultilineInput : public VLDialog {
public:
    enum { ID_TEXT = 6001 };

    // With require_text the action buttons are enabled only while the
    // field holds text. An empty ok_label reads "OK"; an empty
    // second_label means no second button.
    MultilineInput(wxWindow* parent, const wxString& prompt, const wxString& caption, bool require_text,
                   const wxString& ok_label = wxString(), const wxString& second_label = wxString());
    ~MultilineInput() override;

    VLTextCtrl* GetField() const { return m_text; }
    wxButton* GetOKButton() const { return m_ok; }
    // Null without a second label.
    wxButton* GetSecondButton() const { return m_second; }
    wxStaticText* GetPrompt() const { return m_prompt; }

private:
    void OnText(wxCommandEvent& event);
    void OnSecondButton(wxCommandEvent& event);

    wxButton* m_ok = nullptr;
    wxButton* m_second = nullptr;
    wxButton* m_cancel = nullptr;
    wxStaticText* m_prompt = nullptr;
    VLTextCtrl* m_text = nullptr;
    bool m_require_text = false;

    wxDECLARE_EVENT_TABLE();
};
