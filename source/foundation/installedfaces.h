// The names of the font families installed on the machine, read once per
// process and asked from any thread.
//
// The toolkit's own question (wxFontEnumerator::IsValidFacename) lists
// every family on the main thread the first time it is asked, which the
// first document used to pay for while measuring its grid. Here the list
// is read by whichever thread asks first; the start-up font warm-up asks
// first, off the main thread, while the main window is being made.
#pragma once

#include <wx/string.h>

// Whether a family of that name is installed, case ignored: the same
// families the toolkit's font enumeration lists, compared as it compares
// them.
bool IsFaceInstalled(const wxString& face);

// Reads the list now, unless it has been read; a thread asking meanwhile
// waits for it.
void LoadInstalledFaces();
