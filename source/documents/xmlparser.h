// Parsing XML text into the toolkit's XML tree in time linear in its
// length. The toolkit's own loader feeds the parser 1 KB at a time, and the
// parser of this system (Expat 2.5) scans a token that spans many pieces
// (a long comment, tag or attribute) again from its start with each piece,
// while the loader appends a long text piece by piece: both are quadratic.
// Here the parser gets the whole text in one call and each text node its
// content once. The tree is the one the toolkit builds with white-space
// text nodes kept.
#pragma once

#include <cstddef>
#include <memory>

class wxXmlDocument;

// Elements nested deeper than this are refused: freeing the tree recurses
// once per level.
constexpr int kMaxXmlDepth = 1000;

// What becomes of character data that is nothing but blanks (space, tab,
// line break). Kept, it is a text node as in the toolkit's tree. Dropped
// between elements, a blank text that follows an element or is followed by
// one leaves no node: that is the indentation a writer lays elements out
// with, which readers of element content step over anyway; a blank text
// that is an element's only content (a run of spaces) stays.
enum class XmlBlanks { kKeep, kDropBetweenElements };

// The parsed document, or null (with a log line) when the text is not
// well-formed XML, nests too deeply or has no root element.
std::unique_ptr<wxXmlDocument> ParseXmlText(const char* text, size_t length,
                                            XmlBlanks blanks = XmlBlanks::kKeep);
