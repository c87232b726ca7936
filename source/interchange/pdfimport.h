// The screenplay PDF import. Poppler (through the PDF text module,
// pdftextmodule.h) reads the file and gives each page's words with their
// boxes; the import gathers the words into the pieces a page shows, builds
// lines and paragraphs from their positions, removes what a page adds
// around the script (MORE and CONTINUED marks, page numbers and headers,
// revision asterisks), and hands the pages' text, in page order, to the
// formatted-text import, which recognises the elements.
#pragma once

#include "interchange/importer.h"
#include "interchange/pdftextmodule.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

class wxProgressDialog;

// The lines of one page, built from the pieces of text it shows, each with
// its position: x of its left edge and y of its baseline, in points, y
// growing down the page; its width; and its font size on the page.
class PdfLineBuilder {
public:
    void AddPiece(wxString text, double x, double y, double width, double font_size);
    // Ends the page: its lines, each preceded by the line breaks that
    // separated it from the line before (one within a paragraph, two
    // between blocks), followed by two line breaks; empty when the page
    // showed no text. The next page starts afresh.
    wxString FinishPage();

private:
    // Moves the line being built into the lines, dropping page furniture.
    void RemovePageFurniture();

    wxArrayString m_lines;
    wxString m_current;
    // The index in m_lines of the line started by the last upward move:
    // a header drawn after the page's text, followed by its page number.
    int m_upward_shift_line = 0;
    double m_last_x = 0;
    double m_last_y = 0;
    double m_last_width = 0;
};

// One word of a page as Poppler reports it (pdftextmodule.h).
struct PdfWord {
    wxString text;
    double left;
    double right;
    double bottom;  // the box's foot: words of one line and font share it
    double font_size;
    bool space_after;
};

// Gathers a page's words into the pieces of text that were shown together:
// words on one baseline, of one size, no more than a space or so apart,
// joined as Poppler spaced them. A wider gap (a tab stop, a page or scene
// number set off to the side) starts a piece of its own.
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

private:
    static wxString ReadText(ReadPdfTextFunction* read, const std::string& bytes, wxProgressDialog* progress);

    wxString m_text_module;
    wxProgressDialog* m_progress = nullptr;
};
