// Plain text into paragraphs. This is the least form that the model's
// Selection needs: every non-empty line becomes an Action paragraph, blank
// lines only separate paragraphs. Recognising scene headings, character
// cues, dialogue and transitions from the text's shape belongs here too
// and is not done yet.
#pragma once

#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;

// Appends to out one new detached paragraph of the screenplay per
// paragraph of the text (lines ended by LF, CR LF or CR). join_lines makes
// consecutive non-empty lines one paragraph, joined by a blank; with_markup
// reads each paragraph's text as marked text (inline format tags).
void PlainTextToParagraphs(const wxString& text, std::vector<Paragraph*>& out, Screenplay* screenplay,
                           bool join_lines, bool with_markup);
