#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// What the X server shows, read from its root window on a connection of
// its own: the pixels a person sees, whichever program drew them, taken
// without running the toolkit's event loop.
//
// The screen is read in one piece on purpose. xwd builds its picture window
// by window when some windows use another visual than the root (every
// window of the program does) and then reads parts from the wrong window:
// another program's notices came out black and its script area held the
// other program's text.

// The area of the screen (the whole screen when the area is empty), cut
// to the screen's bounds; not IsOk() without a display.
wxImage CaptureScreen(const wxRect& area = wxRect());

// The whole screen as a PNG file; false when it could not be taken or
// written.
bool SaveScreenCapture(const wxString& path);
