#include "printing/outputpage.h"

#include "foundation/theme.h"
#include "model/pageinfo.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "printing/outputnotes.h"
#include "view/glyphrun.h"
#include "view/pagerenderer.h"
#include "view/viewgeometry.h"
#include "view/viewpositions.h"

#include <wx/dc.h>
#include <wx/dcprint.h>

#include <algorithm>
#include <cmath>

namespace {

// Paper takes no revision colours, highlighting or tags unless asked.
void ApplyOptions(LayoutArray& cells, const PrintOptions& options)
{
    // Cells share their formats: each format is changed once, and the
    // cells that shared it share the result.
    SharedStyle from;
    SharedStyle to;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        SharedStyle& shared = cells[i].format;
        if (i == 0 || !shared.IsSameRecord(from)) {
            from = shared;
            ScriptStyle format = shared;
            if (options.black_and_white)
                format.color = *wxBLACK;
            if (options.black_and_white || !options.include_highlighting)
                format.bgcolor = *wxWHITE;
            if (!options.include_tags) {
                format.tag_label.clear();
                format.tag_category.clear();
            }
            to = format == shared.get() ? shared : SharedStyle::Make(format);
        }
        shared = to;
    }
}

// The painter of every output drawer: its memo of shaped lines serves the
// next job over the same script (the copies of a batch above all).
GlyphRunPainter& OutputGlyphs()
{
    static GlyphRunPainter glyphs;
    static const bool fitted = [] {
        glyphs.SetFitGlyphsToAdvances(true);
        return true;
    }();
    (void)fitted;
    return glyphs;
}

}  // namespace

OutputPageDrawer::OutputPageDrawer(Screenplay& screenplay, const PrintOptions& options)
    : m_screenplay(screenplay), m_options(options)
{
    if (screenplay.viewer != nullptr) {
        m_ppi_x = screenplay.viewer->GetHorizontalPixelsPerInch();
        m_ppi_y = screenplay.viewer->GetVerticalPixelsPerInch();
    }
    if (m_ppi_x > 0 && m_ppi_y > 0)
        m_yscale = static_cast<double>(m_ppi_x) / m_ppi_y;
}

OutputPageDrawer::~OutputPageDrawer() = default;

ViewGeometry OutputPageDrawer::Geometry(const PageInfo& page, double zoom) const
{
    ViewGeometry geometry;
    geometry.screenplay = &m_screenplay;
    geometry.mode = kViewNormal;
    geometry.ppi_x = m_ppi_x;
    geometry.ppi_y = m_ppi_y;
    geometry.yscale = m_yscale;
    geometry.zoom = zoom;
    // Scrolled so that the page lies at the origin, in a window as large
    // as the page: every cell of it is drawn.
    geometry.scroll_y = geometry.TotalPagesHeight(page.pagenumber > 0 ? page.pagenumber - 1 : 0);
    geometry.client_width = static_cast<int>(std::ceil(geometry.PageWidth() * zoom)) + 1;
    geometry.client_height = static_cast<int>(std::ceil(geometry.PageHeight() * zoom)) + 1;
    return geometry;
}

int OutputPageDrawer::PageWidth() const
{
    ViewGeometry geometry = Geometry(PageInfo(), 1.0);
    return geometry.PageWidth();
}

int OutputPageDrawer::PageHeight() const
{
    ViewGeometry geometry = Geometry(PageInfo(), 1.0);
    return geometry.PageHeight();
}

void OutputPageDrawer::PreparePage(PageInfo& page) const
{
    m_screenplay.layout.JoinAdjacentCells(page.layout, m_options);
    ApplyOptions(page.layout, m_options);
    if (m_options.black_and_white || m_options.revisions_mode == 0)
        page.revision = 0;  // white paper
}

void OutputPageDrawer::DrawPage(wxDC& dc, const PageInfo& page, double scale,
                                const wxString& watermark)
{
    double user_x = 1.0;
    double user_y = 1.0;
    dc.GetUserScale(&user_x, &user_y);
    m_page = page;
    PreparePage(m_page);
    PaintRequest request;
    request.printing = true;
    request.printer = dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
    // Element highlighting tints in colour; black and white paper has none.
    request.element_highlighting = m_options.element_highlighting && !m_options.black_and_white;
    PageRenderer renderer(m_screenplay, Geometry(m_page, scale), request, OutputGlyphs(), dc);
    dc.SetUserScale(user_x * scale, user_y * scale);
    renderer.RenderPage(m_page);
    if (!watermark.empty())
        DrawWatermark(dc, watermark);
    renderer.RenderText(m_page, false);
    if (m_options.include_notes)
        DrawPageNotes(dc, FindPageNotes(m_screenplay, m_page, m_ppi_x, m_yscale), m_ppi_x,
                      PageHeight() - m_ppi_x / 4);
    dc.SetUserScale(user_x, user_y);
}

void OutputPageDrawer::DrawWatermark(wxDC& dc, const wxString& text)
{
    const double w = PageWidth();
    const double h = PageHeight();
    const double angle = std::atan2(h, w) * 180.0 / M_PI;
    const double diagonal = std::hypot(w, h);
    // Made on first use: the system font it derives from costs the first
    // job of a process dearly, and most jobs have no watermark.
    if (!m_watermark_font.IsOk())
        m_watermark_font = GetWatermarkFont();
    wxFont font = m_watermark_font;
    dc.SetFont(font);
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    // A long text shrinks to fit along the diagonal.
    if (tw > diagonal * 0.85 && tw > 0) {
        font.SetFractionalPointSize(font.GetFractionalPointSize() * diagonal * 0.85 / tw);
        dc.SetFont(font);
        dc.GetTextExtent(text, &tw, &th);
    }
    const double radians = angle * M_PI / 180.0;
    // The text's centre on the page's centre: start half the text back
    // along the diagonal and half its height across it.
    const double x = w / 2 - std::cos(radians) * tw / 2 - std::sin(radians) * th / 2;
    const double y = h / 2 + std::sin(radians) * tw / 2 - std::cos(radians) * th / 2;
    dc.SetTextForeground(wxColour(200, 200, 200));
    dc.DrawRotatedText(text, static_cast<int>(x), static_cast<int>(y), angle);
}
