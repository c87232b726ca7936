// Word boundaries as the caret keys and word selection see them, on the
// text of one paragraph: a word is a run of word characters (anything
// IsWordSeparator does not call a separator, apostrophes aside). Walking
// back to a word's start crosses an apostrophe that follows a letter or
// digit ("don't" is one word, and "dogs'" at the end of its text); walking
// on to its end crosses one that a letter or digit follows ("'tis" starts
// at the t).
#pragma once

#include <wx/string.h>
#include <wx/unichar.h>

bool IsApostrophe(wxUniChar c);
bool IsWordCharacter(wxUniChar c);
// The character at the offset separates words; the end of the text does not.
bool IsSeparatorAt(const wxString& text, int offset);
// The start of the word at the offset (the offset itself at a separator).
int WordStartIn(const wxString& text, int offset);
// The end of the word at the offset: the first separator after it or the
// end of the text; one past the offset at a separator.
int WordEndIn(const wxString& text, int offset);
