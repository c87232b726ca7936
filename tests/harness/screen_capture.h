#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// What the X server shows, read from its root window on a connection of
// its own: the pixels a person sees, whichever program drew them, taken
// without running the toolkit's event loop.
//
// The screen is read in one piece on purpose. Once a GTK program has set up
// OpenGL on a display (a test program does), it leaves its choice of
// visuals on the root window (GDK_VISUALS), and every GTK program started
// after it creates its windows with that visual and a colormap of its own.
// xwd then builds its picture window by window and reads parts from the
// wrong window: notices and dialogs came out black and one program's script
// area held the other program's text, while the server showed them right.

// The area of the screen (the whole screen when the area is empty), cut
// to the screen's bounds; not IsOk() without a display.
wxImage CaptureScreen(const wxRect& area = wxRect());

// The whole screen as a PNG file; false when it could not be taken or
// written.
bool SaveScreenCapture(const wxString& path);
