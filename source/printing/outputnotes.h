// The notes of a script on paper, when the print options include them: each
// paragraph that carries a note and starts on a page gets the note icon in
// the page's left margin, level with its first line, and the note's text in
// small type in the margin beside the icon. A PDF file also carries each
// note as a text annotation at its icon, which readers open as a sticky
// note (see pdfprotect.h).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class Screenplay;
class wxDC;
struct PageInfo;

struct OutputNote {
    wxRect icon;    // view units from the page's top-left corner
    wxString text;  // line breaks as newlines
};

// The notes of a laid-out page in their order down the page. ppi_x is the
// layout grid's horizontal density and yscale its vertical adjustment.
std::vector<OutputNote> FindPageNotes(const Screenplay& screenplay, const PageInfo& page, int ppi_x,
                                      double yscale);

// Draws the notes' icons and texts in view units (the context's user scale
// is the drawing scale). Texts run down from their icon and stop above the
// next note and above bottom.
void DrawPageNotes(wxDC& dc, const std::vector<OutputNote>& notes, int ppi_x, int bottom);
