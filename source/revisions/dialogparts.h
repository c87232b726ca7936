// Small pieces the revision and version dialogs share.
#pragma once

#include <wx/string.h>

class wxButton;
class wxStdDialogButtonSizer;
class wxWindow;

// Pixels at 96 DPI on the window's display.
int ScaledPixels(wxWindow* window, int pixels);

// The platform's OK and Cancel row, named "OK button" and cancel_name.
struct OKCancelRow {
    wxStdDialogButtonSizer* sizer;
    wxButton* ok;
    wxButton* cancel;
};
OKCancelRow MakeOKCancelRow(wxWindow* parent, const wxString& cancel_name = "Cancel button");
