// The words of one page of a screenplay PDF put in the order a reader
// takes them, whatever order the file drew them in: lines from the top of
// the page down, each from left to right, and two speeches set side by
// side one after the other. A first page that is a title page is read
// into the title page's fields instead.
#pragma once

#include "interchange/titlepagefields.h"

#include <wx/string.h>

#include <utility>
#include <vector>

// One word of a page as Poppler reports it (pdftextmodule.h).
struct PdfWord {
    wxString text;
    double left;
    double right;
    double bottom;  // the box's foot: words of one line and font share it
    double font_size;
    bool space_after;
};

// Words that share a baseline, from left to right.
struct PdfPageLine {
    std::vector<PdfWord> words;
    double baseline = 0;
    double font_size = 0;

    double Left() const { return words.front().left; }
    double Right() const { return words.back().right; }
    // The width of one character of the line's first word.
    double CharacterWidth() const;
    // The words, each followed by a space where Poppler saw one.
    wxString Text() const;
};

// Two speeches that a page set side by side: the cue of each.
struct PdfDualDialogue {
    wxString first_cue;
    wxString second_cue;
};

// A line that stands alone between blank lines, in capitals, whose place
// on the page tells its element where its words do not: centred (an act's
// heading or end), at the left edge of the page's text with prose below it
// (a scene heading that names no place of the usual kind), or set against
// the right (a transition).
struct PdfLineMark {
    enum Kind { kCentred, kAtTextEdge, kRightAligned };
    Kind kind;
    wxString text;
};

// A title page's fields: bookmark name and text, as
// Screenplay::SetTitlePageFields takes them.
using PdfTitleFields = TitlePageFields;

class PdfPageLayout {
public:
    void AddWord(const PdfWord& word) { m_words.push_back(word); }

    // The page's lines from the top down. Two speeches set side by side
    // come one after the other, the right-hand one a blank line below the
    // left-hand one, and every line below them moved down as far; each
    // pair goes to dual.
    std::vector<PdfPageLine> Lines(std::vector<PdfDualDialogue>& dual) const;

    // The marks of the lines (as Lines gives them) that stand alone, from
    // the top down.
    static std::vector<PdfLineMark> MarkLines(const std::vector<PdfPageLine>& lines);

    // True when the page is a title page: no scene heading and no speech,
    // and lines centred on the page. Its fields go to fields: the centred
    // block read as title, credit ("Written by"), author and source, the
    // others as copyright, draft and contact.
    bool ReadTitlePage(PdfTitleFields& fields) const;

private:
    std::vector<PdfPageLine> SortedLines() const;

    std::vector<PdfWord> m_words;
};
