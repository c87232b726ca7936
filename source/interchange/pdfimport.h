// The screenplay PDF import. Poppler (through the PDF text module,
// pdftextmodule.h) reads the file and gives each page's words with their
// boxes; the import puts them in the order they stand on the page
// (pdfpagelayout.h), gathers them into the pieces a page shows, builds
// lines and paragraphs from their positions, removes what a page adds
// around the script (MORE and CONTINUED marks, page numbers and headers,
// revision asterisks), joins a speech or paragraph that a page break cut,
// and hands the pages' text, in page order, to the formatted-text import,
// which recognises the elements. A title page becomes the title page's fields,
// and speeches set side by side become dual dialogue.
#pragma once

#include "interchange/importer.h"
#include "interchange/pdfpagelayout.h"
#include "interchange/pdftextmodule.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxProgressDialog;

// The lines of the pages, built from the pieces of text each shows, each
// with its position: x of its left edge and y of its baseline, in points,
// y growing down the page; its width; and its font size on the page.
class PdfLineBuilder {
public:
    void AddPiece(wxString text, double x, double y, double width, double font_size);
    // Ends the page and adds its lines to the text, each preceded by the
    // line breaks that separated it from the line before (one within a
    // paragraph, two between blocks), followed by two line breaks; a page
    // that showed no text adds nothing. A speech that the page before
    // ended with (MORE) goes on: its cue, repeated at the top of this
    // page, goes, and the lines join; so do the lines of an action
    // paragraph that the page break cut. The next page's positions start
    // afresh.
    void FinishPage();
    // The text of the pages finished so far.
    const wxString& GetText() const { return m_text; }

private:
    // Moves the line being built into the lines, dropping page furniture.
    void RemovePageFurniture();
    // Where the last block of the page's lines starts (from first on), and
    // in end where its last line with text ends; both end when none.
    size_t LastBlockStart(size_t first, size_t& end) const;
    // Notes what the page leaves open at its foot: the cue of a speech
    // that a (MORE) continues, or the last line of a paragraph of action.
    // first is where the page went on with what the page before left
    // open (kNoContinuation when it did not).
    void NoteOpenBlock(size_t first);
    // Where the page's lines go on with what the page before left open:
    // the line after a repeated cue, or the line that goes on with an
    // action paragraph cut in the middle of a sentence (or after one,
    // where its next word would not have fitted on the line);
    // kNoContinuation when they do not.
    size_t FindContinuation() const;
    // Widens the widest line of action seen so far to the page's.
    void NoteProseWidth();
    static constexpr size_t kNoContinuation = static_cast<size_t>(-1);

    wxString m_text;
    wxArrayString m_lines;
    wxString m_current;
    // The index in m_lines of the line started by the last upward move:
    // a header drawn after the page's text, followed by its page number.
    int m_upward_shift_line = 0;
    double m_last_x = 0;
    double m_last_y = 0;
    double m_last_width = 0;
    // The page dropped a (MORE): its last speech goes on over the page.
    bool m_more = false;
    // The cue of the speech the last page left open, or the last line of
    // its paragraph of action.
    wxString m_open_cue;
    wxString m_open_line;
    // The longest line of action so far, in characters.
    size_t m_prose_width = 0;
};

// Gathers a page's words, in the order they stand on the page, into the
// pieces of text that were shown together: words on one baseline, of one
// size, no more than a space or so apart, joined as Poppler spaced them;
// words two spaces apart (after a sentence) joined by two spaces. A wider
// gap (a tab stop, a page or scene number set off to the side) starts a
// piece of its own.
class PdfPieceGatherer {
public:
    explicit PdfPieceGatherer(PdfLineBuilder& lines) : m_lines(lines) {}
    void AddWord(const PdfWord& word);
    // Hands on the piece being gathered (at the end of a page).
    void Flush();

private:
    PdfLineBuilder& m_lines;
    wxString m_text;
    double m_left = 0;
    double m_right = 0;
    double m_baseline = 0;
    double m_font_size = 0;
    double m_character_width = 0;
    bool m_space_after = false;
};

// What a PDF holds of a script.
struct PdfScript {
    // The pages' text, as the formatted-text import reads it.
    wxString text;
    // Whether the first page was a title page, and its fields.
    bool has_title_page = false;
    PdfTitleFields title_fields;
    // The speeches set side by side, in page order.
    std::vector<PdfDualDialogue> dual_dialogue;
    // The lines whose place on the page tells their element, in page order.
    std::vector<PdfLineMark> line_marks;
};

class PDFImporter : public Importer {
public:
    // text_module is the PDF text module's file name (pdftextmodule.h).
    PDFImporter(Screenplay& screenplay, const wxString& file_name,
                const wxString& text_module = wxString::FromUTF8(kPdfTextModule));
    ~PDFImporter() override;

    // Reads the file and imports its text. On failure it tells the user
    // itself (a PDF without recoverable text, or a text module that did not
    // load) and marks the failure as reported; a file that cannot be opened
    // is left to the caller.
    bool Import() override;

    // The script text of a PDF held in memory, page after page; empty when
    // it holds no text or cannot be read.
    static wxString ExtractText(const std::string& bytes);
    // The same with the title page and the speeches set side by side.
    static PdfScript ReadScript(const std::string& bytes, wxProgressDialog* progress = nullptr);

private:
    static PdfScript ReadScript(ReadPdfTextFunction* read, const std::string& bytes, wxProgressDialog* progress);
    // Marks the first cue of each pair of speeches set side by side, found
    // in the imported paragraphs in order, as dual dialogue.
    void MarkDualDialogue(const std::vector<PdfDualDialogue>& pairs);
    // Gives the paragraphs of action that the marked lines became, found in
    // order, the element their place shows: a scene heading, a transition,
    // or, in a script with centred act headings ("ACT ONE"), the act's
    // heading or end.
    void ApplyLineMarks(const std::vector<PdfLineMark>& marks);

    wxString m_text_module;
    wxProgressDialog* m_progress = nullptr;
};
