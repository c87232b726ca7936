// PDFOutput: writes the pages and options of one PDF job to a file through
// cairo's PDF surface, drawing every page with the screen's own page
// renderer (so fonts are embedded and subset by cairo, and whole lines are
// single glyph runs). The file carries the document information, the
// script's bookmarks as its outline, its links (web addresses and links to
// bookmarks), the notes when they were chosen (drawn in the margin and as
// text annotations) and, when a password was chosen, AES-256 protection.
#pragma once

#include "printing/outputchoices.h"

#include <wx/string.h>

#include <vector>

struct PdfTextNote;
class PrintDialog;
class Screenplay;

class PDFOutput {
public:
    // The pages and options chosen in the PDF dialog.
    PDFOutput(Screenplay& screenplay, const PrintDialog& dialog, const wxString& path);
    PDFOutput(Screenplay& screenplay, const OutputChoices& choices, const wxString& path);

    // The document information title; the document's name by default.
    void SetTitle(const wxString& title) { m_title = title; }

    // Writes the whole file; a non-empty watermark is drawn on every page.
    // Returns false, with the reason in the application log, when the file
    // could not be written; what was written may remain.
    bool Export(const wxString& watermark);

    // Fonts reach cairo through fontconfig, which knows every system font:
    // nothing to register. Logs once per run that the fonts are ready.
    static void RegisterFonts();

private:
    bool WriteFile(const wxString& path, const wxString& watermark, bool& links,
                   std::vector<PdfTextNote>& notes);

    Screenplay& m_screenplay;
    OutputChoices m_choices;
    wxString m_path;
    wxString m_title;
};
