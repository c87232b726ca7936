// Small pieces the program's dialogs share: pixel sizes at the display's
// scale and the row of OK and Cancel buttons.
#pragma once

#include <wx/string.h>

class wxButton;
class wxFlexGridSizer;
class wxStdDialogButtonSizer;
class wxWindow;

// A one-column grid whose first row and column take the spare room.
wxFlexGridSizer* NewGrowingColumn();

// Pixels at 96 DPI on the window's display.
int ScaledPixels(wxWindow* window, int pixels);

// The platform's OK and Cancel row, named "OK button" and cancel_name.
struct OKCancelRow {
    wxStdDialogButtonSizer* sizer;
    wxButton* ok;
    wxButton* cancel;
};
OKCancelRow MakeOKCancelRow(wxWindow* parent, const wxString& cancel_name = "Cancel button");
