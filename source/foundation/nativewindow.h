// What the toolkit underneath (GTK) knows of a window that the library
// does not say: kept here so that the rest of the code needs no GTK.
#pragma once

#include <wx/gdicmn.h>

class wxListBox;
class wxWindow;

// Whether the server reports the top-level window mapped, which under a
// window manager is after the manager has placed it: only then can a
// dialog be centred on it.
bool IsPlacedOnScreen(wxWindow& window);

// The size the list's rows want to be shown whole, without its frame;
// wxDefaultSize when the toolkit cannot tell.
wxSize ListRowsSize(wxListBox& list);
