// ExpandTextCtrl: a multi-line text control that grows with its text, one
// line at a time (wrapped lines count), up to ten lines, and asks its
// sizer for the room; beyond ten lines the text scrolls inside it. It has
// no key handling of its own.
#pragma once

#include <wx/textctrl.h>

class ExpandTextCtrl : public wxTextCtrl {
public:
    ExpandTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                   const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    // Fits the height to the current text.
    void UpdateSize();
    int GetMaximumHeight() const { return m_max_height; }

    bool SetFont(const wxFont& font) override;
    void WriteText(const wxString& text) override;
    void AppendText(const wxString& text) override;

private:
    void OnText(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    int m_max_height = -1;
    bool m_busy = false;
    int m_border_x = 0;
    int m_border_y = 0;

    wxDECLARE_EVENT_TABLE();
};
