// The question of the batch watermark command: one watermark per line, and
// whether the copies become PDF files or printouts.
#pragma once

#include "foundation/vlwindows.h"

class wxTextCtrl;

class WatermarkPrompt : public VLDialog {
public:
    enum { ID_PRINT = 6200, ID_TEXT };

    explicit WatermarkPrompt(wxWindow* parent);

    wxString GetText() const;
    void SetText(const wxString& text);

    void OnPrint(wxCommandEvent& event);

private:
    wxTextCtrl* m_text = nullptr;

    wxDECLARE_EVENT_TABLE();
};
