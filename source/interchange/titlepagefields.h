// The fields of a title page (title, credit, author, source, copyright,
// draft, contact) told from its layout and wording, for title pages that
// come from files which do not name them.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

class Paragraph;
class Screenplay;

// Lines set together on the page: centred, or at one side.
struct TitlePageBlock {
    wxString text;
    bool centred;
};

// The field of a block's first line and the field of its other lines: they
// differ only for a credit whose author follows on the next line.
struct TitlePageBlockFields {
    const char* first;
    const char* rest;
};

// The centred blocks are title, credit, author and source in that order
// (a credit ends in "by"); the others copyright, draft or contact by what
// they say.
std::vector<TitlePageBlockFields> NameTitlePageBlocks(const std::vector<TitlePageBlock>& blocks);

// Field name and text; the lines of blocks of one field joined by "\n".
using TitlePageFields = std::vector<std::pair<wxString, wxString>>;
TitlePageFields TitlePageFieldsOfBlocks(const std::vector<TitlePageBlock>& blocks);

// Gives the title page's paragraphs their field bookmarks, each field to the
// first paragraph that holds it, when none of them has a bookmark yet.
void NameTitlePageParagraphs(const Screenplay& screenplay, Paragraph* first);
