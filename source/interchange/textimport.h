// The readers of plain text: an unformatted import (one Normal Text
// paragraph per line), a formatted import (the usual typed script layout,
// elements read from blank lines, capitals and parentheses), and the
// element-guessing converter of plain text without layout that the readers
// of other formats feed their extracted text through.
#pragma once

#include "interchange/importer.h"

#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;

class UnformattedTextImporter : public TextImporter {
public:
    using TextImporter::TextImporter;
    // Every line of the file becomes one Normal Text paragraph. False only
    // when the file cannot be read.
    bool Import() override;
};

class FormattedTextImporter : public TextImporter {
public:
    using TextImporter::TextImporter;
    // The file's text through FormattedTextToParagraphs into the script.
    // False only when the file cannot be read.
    bool Import() override;

    // New detached paragraphs of the screenplay, in order, for the text
    // read as a typed script. The vector is emptied first (its paragraphs
    // are not deleted: they belong to the caller).
    static void FormattedTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                                          Screenplay& screenplay);
};

// New detached paragraphs of the screenplay for plain text, each line's
// element guessed from its capitals, opening words, closing characters and
// neighbours. join merges consecutive lines of one speech or action block;
// markup reads each line as marked text. The vector is emptied first.
void PlainTextToParagraphs(wxString text, std::vector<Paragraph*>& paragraphs,
                           Screenplay& screenplay, bool join, bool markup);

// True when the text has a character outside parentheses and no letter
// outside parentheses is lower case.
bool IsCapitalsOutsideParentheses(const wxString& text);
