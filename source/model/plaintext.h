// Plain text to paragraphs: the element-guessing reading of text without
// layout (pasted text, and the text that the readers of other formats
// extract), and the reading of formatted text, the usual typed script
// layout with elements told apart by blank lines, capitals and
// parentheses.
#pragma once

#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;

// New detached paragraphs of the screenplay for plain text, each line's
// element guessed from its capitals, opening words, closing characters and
// neighbours. join merges consecutive lines of one speech or action block;
// markup reads each line as marked text. The vector is emptied first.
void PlainTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                           Screenplay& screenplay, bool join, bool markup);

// New detached paragraphs of the screenplay, in order, for the text read as
// a typed script. The vector is emptied first (its paragraphs are not
// deleted: they belong to the caller).
void FormattedTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                               Screenplay& screenplay);

// True when the text has a character outside parentheses and no letter
// outside parentheses is lower case.
bool IsCapitalsOutsideParentheses(const wxString& text);
