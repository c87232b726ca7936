// What the toolkit underneath (GTK) knows of a window that the library
// does not say: kept here so that the rest of the code needs no GTK.
#pragma once

#include <wx/gdicmn.h>

class wxListBox;
class wxTopLevelWindow;
class wxWindow;

// Whether the server reports the top-level window mapped, which under a
// window manager is after the manager has placed it: only then can a
// dialog be centred on it.
bool IsPlacedOnScreen(wxWindow& window);

// The size the list's rows want to be shown whole, without its frame;
// wxDefaultSize when the toolkit cannot tell.
wxSize ListRowsSize(wxListBox& list);

// Readies a top-level window that was never shown so that its native window
// is made at the window's own size. Under a window manager the library makes
// the native window with a placeholder width of 2 pixels while it waits for
// the frame's extents; a manager that answers with a synthetic configure
// notice of that size had the toolkit lay the menu bar out in 2 pixels.
// Call before the first Show; does nothing once the window exists on the
// server.
void PrepareFirstShow(wxTopLevelWindow& window);
