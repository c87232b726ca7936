// Fountain, the plain-text screenplay markup, to and from paragraphs: the
// conversion that copying, pasting and editing as Fountain use, and that
// the Fountain file reader and writer build on. Reading takes the element
// of each line from its shape, its neighbours and a few marker characters;
// writing chooses markers so that reading gives back the same elements
// wherever the syntax allows.
//
// The reader hides sequences that later steps must not see behind tokens
// of three braces, a three-letter code and three braces, and puts them back
// at the end; no token reaches the script.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;

// New detached paragraphs of the screenplay for Fountain text, in script
// order. The vector is emptied first (its paragraphs are not deleted: they
// belong to the caller). May set the numbering of the Scene Heading style
// when headings carry their own numbers.
void FountainToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs, Screenplay& screenplay);
// The same for text already cut into its lines, none holding a line end;
// the lines are taken.
void FountainLinesToParagraphs(std::vector<wxString>& lines, std::vector<Paragraph*>& paragraphs,
                               Screenplay& screenplay);
// Whether the line holds a line end or a note's opening, so that lines
// must be joined and cut again before they are read.
bool MaySpanLines(const wxString& line);

// The text with every line break between an opening and the first closing
// after it replaced by a token, so that a note written across lines reads
// as part of one line.
wxString ProtectNoteLineBreaks(const wxString& text, const wxString& opening,
                               const wxString& closing);
// Empties a line that is a note and nothing else: it starts with "[[" and
// its first "]]" ends it.
void ClearNoteLine(wxString& line);

// Appends the Fountain lines of the paragraphs from first (null: the
// screenplay's first) through last (null: the end of the chain). An entry
// may hold line breaks of its own. Lines already there are left alone.
void ParagraphsToFountain(const Screenplay& screenplay, wxArrayString& lines, const Paragraph* first,
                          const Paragraph* last);

// The paragraph's runs as Fountain text: "*" and "_" escaped, emphasis
// markers where bold, italic and underline change, "  " before each line
// break.
wxString ParagraphFountainText(const Paragraph& paragraph);
