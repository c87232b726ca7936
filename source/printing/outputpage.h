// OutputPageDrawer: draws one laid-out page for a printer, a print preview
// or a PDF file with the script view's own page renderer, so that paper
// shows every page as the editor shows it: the same cells, breaks, MORE and
// CONT'D, CONTINUED, numbers, headers and revision marks. Neighbouring
// cells that look alike on paper are joined first so that whole lines are
// drawn as single glyph runs; the print options then decide colours,
// highlighting and tags, and the watermark goes over the text.
#pragma once

#include "model/pageinfo.h"
#include "records/printoptions.h"

#include <wx/font.h>
#include <wx/string.h>

#include <cstdint>

class GlyphRunPainter;
class Screenplay;
class wxDC;
struct ViewGeometry;

class OutputPageDrawer {
public:
    // Shaped lines are kept from one job to the next by one painter shared
    // by every drawer.
    OutputPageDrawer(Screenplay& screenplay, const PrintOptions& options);
    ~OutputPageDrawer();
    OutputPageDrawer(const OutputPageDrawer&) = delete;
    OutputPageDrawer& operator=(const OutputPageDrawer&) = delete;

    // The page's size in view units (the layout grid of the screenplay's
    // view); the drawing scale for a target is its size over this one.
    int PageWidth() const;
    int PageHeight() const;

    // Draws the page with its top-left corner at the context's current
    // device origin, one view unit becoming scale user units of the context
    // as it is handed over (its user scale is kept and multiplied). The
    // context keeps its scale and origin afterwards.
    void DrawPage(wxDC& dc, const PageInfo& page, double scale, const wxString& watermark);

private:
    // The cells of the page as paper shows them: joined, and coloured by
    // the options.
    void PreparePage(PageInfo& page) const;
    ViewGeometry Geometry(const PageInfo& page, double zoom) const;
    void DrawWatermark(wxDC& dc, const wxString& text);

    Screenplay& m_screenplay;
    PrintOptions m_options;
    int m_ppi_x = 0;
    int m_ppi_y = 0;
    double m_yscale = 1.0;
    wxFont m_watermark_font;  // made with the first watermark
    PageInfo m_page;  // the page being drawn; its cells' storage is reused
};
