// The program names its pictures as files ("page.png"); on the desktop they
// come from the icon theme under their freedesktop names. This is the one
// table that maps the first onto the second.
#pragma once

#include <wx/string.h>

// The freedesktop icon name of the picture file, or an empty text when the
// theme has no standard icon that fits.
wxString ThemeIconName(const wxString& file);
