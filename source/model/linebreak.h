// Line-break opportunities of script text. The cell-making operations that
// use them are members of Screenplay (LayoutSingleCell, LayoutImageCell).
#pragma once

#include <wx/string.h>
#include <wx/unichar.h>

// The character that LayoutSingleCell passes as the one before the first
// character it tests.
constexpr wxUniChar::value_type kLineStartMarker = 0x0002;

// Whether a line may end after ch, the character at index of text; prev and
// next are its neighbours (0 when there is none). Spaces break except
// around dashes ("word -- word" and a lone "-" stay together); "/" and
// hyphens break except right after a space or the line's start, and never
// inside "--"; "..." breaks only before a letter or at the end; line feeds
// always; CJK and Thai by their own rules.
bool CanBreakLine(wxUniChar ch, wxUniChar prev, wxUniChar next, const wxString& text, int index);

// Whether a character ends a word for words that run across cells: space,
// "/", "-", U+2010, U+00AD, line feed, CJK from U+2E80, and Thai except the
// marks that cannot end a syllable.
bool IsBreakCharacter(wxUniChar ch);
