// The single-choice chooser of the view's commands: the toolkit's chooser
// over the main window, widened to the program's minimum dialog width and
// run as the main window's modal dialog.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

// The index of the chosen entry, or -1 for anything but OK and for an
// empty list. selected preselects an entry (-1 leaves the first).
int RunViewChooser(wxWindow* parent, const wxString& message, const wxString& caption,
                   const wxArrayString& names, int selected = -1);
