// Whether a font can show a text: asked of the font that Pango actually
// loads for it (the face fontconfig matches, without falling back to other
// fonts for characters it lacks), which is the font the script's pages are
// drawn and written to PDF with.
#pragma once

#include <wx/string.h>

class wxFont;

// True when the font has a glyph for every character of text that is drawn
// as a glyph (controls such as tabs, and format marks, need none).
bool FontShowsText(const wxFont& font, const wxString& text);
