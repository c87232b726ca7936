// The font dialog on a character format or an element style, in its
// least form: the toolkit's font chooser. The chosen face, size, weight,
// slant and underline are written into the format with their set bits.
#pragma once

#include <wx/string.h>

#include <cstdint>

class ScriptStyle;
class wxWindow;

// True on OK. The preview text, zoom and mixed attributes are what the
// full dialog shows; the base style fills what the format does not set.
bool ShowFontDialog(wxWindow* parent, ScriptStyle& format, const wxString& preview, double zoom, uint32_t mixed,
                    const ScriptStyle& base);
