#include "view/pagerenderer.h"

#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"
#include "view/glyphrun.h"
#include "view/viewpositions.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

wxRect BandDeviceRect(const wxRect& band, double zoom)
{
    const int left = static_cast<int>(std::floor(band.x * zoom)) - 1;
    const int top = static_cast<int>(std::floor(band.y * zoom)) - 1;
    const int right = static_cast<int>(std::ceil((band.x + band.width) * zoom)) + 1;
    const int bottom = static_cast<int>(std::ceil((band.y + band.height) * zoom)) + 1;
    return wxRect(left, top, right - left, bottom - top);
}

PaintColours PaintColours::FromPrefs()
{
    PaintColours colours;
    const Prefs& prefs = GetPrefs();
    colours.show_invisibles = prefs.GetBool("Show invisibles");
    colours.custom_colours = prefs.GetBool("Colors/Custom colors");
    colours.custom_text = prefs.GetColour("Colors/Custom text");
    colours.custom_background = prefs.GetColour("Colors/Custom background");
    colours.revision_colours = static_cast<int>(prefs.GetInt("Revision colors"));
    colours.selection = GetSelectionHighlightColour();
    colours.display_scale = GetDisplayScaleFactor();
    return colours;
}

wxColour PaintColours::PlainText(const wxColour& paper) const
{
    return ReadableTextColour(paper, custom_colours ? custom_text : *wxBLACK);
}

PageRenderer::PageRenderer(Screenplay& screenplay, const ViewGeometry& geometry,
                           const PaintRequest& request, GlyphRunPainter& glyphs, wxDC& dc)
    : m_screenplay(screenplay),
      m_geometry(geometry),
      m_request(request),
      m_glyphs(glyphs),
      m_dc(dc),
      m_colours(PaintColours::FromPrefs())
{
    // Paper is white with black text whatever colours the screen uses, and
    // shows no invisible marks.
    if (request.printing) {
        m_colours.show_invisibles = false;
        m_colours.custom_colours = false;
        m_colours.display_scale = 1.0;
    }
}

wxColour PageRenderer::PaperColour(const PageInfo& page) const
{
    wxColour paper = *wxWHITE;
    if (m_geometry.mode != kViewContinuous && (m_colours.revision_colours & 1) != 0 &&
        page.revision != 0 && m_screenplay.layout.IsRevisionVisible(page.revision, 0))
        paper = m_screenplay.GetRevisionPageColour(page.revision);
    if (IsWhiteColour(paper) && m_colours.custom_colours)
        paper = m_colours.custom_background;
    return paper;
}

PaintResult PageRenderer::Render()
{
    PaintResult result;
    if (AppLogWants(kLogPainting))
        AppLog("Render()");
    m_dc.SetUserScale(m_geometry.zoom, m_geometry.zoom);
    ChoosePens();

    Paginator& paginator = *m_screenplay.paginator;
    const uint32_t count = m_geometry.PageCount();
    uint32_t n = m_geometry.GetCurrentPage(false);
    result.first_page = n;
    const bool partial = m_request.partial_page != 0;
    m_limit = partial ? BandRows() : wxRect();
    int last_y = 0;
    wxRect rect;
    bool first_drawn = true;
    PageInfo* page = paginator.GetPage(n);
    while (page != nullptr && page->pagenumber != 0) {
        // A band repaint draws the ground of every page its rows cross, as
        // a whole repaint would, and the text of its own page only.
        rect = m_geometry.GetPageRect(n);
        DrawBackdrop(rect, n, last_y);
        DrawPaper(*page, first_drawn);
        first_drawn = false;
        if (!partial || m_request.partial_page == page->pagenumber)
            RenderText(*page, true);
        if (m_geometry.mode == kViewNormal)
            DrawPageEdges(rect, last_y);
        result.whole_page_drawn = !page->repaint_valid;
        page->first_cell = 0;
        page->repaint_valid = false;
        page->last_cell = page->layout.IsEmpty() ? 0 : static_cast<int32_t>(page->layout.GetCount()) - 1;
        result.last_page = n;

        const bool row_end = m_geometry.mode != kViewSideBySide || n % m_geometry.across == 0;
        if (row_end && m_geometry.TotalPagesHeight(n) - m_geometry.scroll_y > m_geometry.ViewHeight())
            break;
        if (++n > count)
            break;
        page = paginator.GetPage(n);
    }

    const PageInfoArray& pages = paginator.GetPages();
    for (uint32_t p = result.first_page; p <= result.last_page && p <= pages.GetCount(); ++p)
        DrawIcons(paginator.GetPages().Item(p - 1));
    FillBelowPages(rect, last_y);
    m_limit = wxRect();
    m_dc.SetUserScale(1, 1);
    return result;
}

void PageRenderer::ChoosePens()
{
    const bool custom = m_colours.custom_colours;
    const wxColour& background = m_colours.custom_background;
    const bool dark = custom && background.Red() < 128 && background.Green() < 128 &&
                      background.Blue() < 128;
    m_outline = wxPen(dark ? wxColour(128, 128, 128) : wxColour(192, 192, 192), 1);
    if (m_geometry.gap > 0)
        m_backdrop = wxBrush(GetThemeBackdropColour());
    else
        m_backdrop = wxBrush(custom ? background : *wxWHITE);
}

void PageRenderer::DrawPaper(PageInfo& page, bool first_drawn)
{
    if (m_geometry.mode != kViewContinuous) {
        RenderPage(page);
        return;
    }
    // Continuous pages are one sheet: its ground covers the window once.
    const wxColour paper = m_colours.custom_colours ? m_colours.custom_background : *wxWHITE;
    if (first_drawn) {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.SetBrush(wxBrush(paper));
        m_dc.SetUserScale(1, 1);
        Fill(wxRect(0, 0, m_geometry.client_width, m_geometry.client_height), 1.0);
        m_dc.SetUserScale(m_geometry.zoom, m_geometry.zoom);
    }
    m_page_colour = paper;
}

void PageRenderer::DrawPageEdges(const wxRect& rect, int last_y)
{
    m_dc.SetPen(m_outline);
    if (rect.y > 0)
        Line(rect.x, rect.y - 1, rect.x + rect.width - 1, rect.y - 1);
    Line(rect.x, rect.y, rect.x, last_y);
    Line(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1, last_y);
    m_dc.SetPen(*wxTRANSPARENT_PEN);
}

// The backdrop below the last page drawn, closed by the last page's bottom
// edge in the Normal mode.
void PageRenderer::FillBelowPages(const wxRect& last_rect, int last_y)
{
    if (m_geometry.ViewHeight() <= last_y)
        return;
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(m_backdrop);
    Fill(wxRect(0, last_y, static_cast<int>(m_geometry.ViewWidth() + 1),
                static_cast<int>(m_geometry.ViewHeight() - last_y + 1)), m_geometry.zoom);
    if (m_geometry.mode == kViewNormal && last_rect.width > 0) {
        m_dc.SetPen(m_outline);
        Line(last_rect.x, last_y, last_rect.x + last_rect.width - 1, last_y);
    }
    m_dc.SetPen(*wxTRANSPARENT_PEN);
}

wxRect PageRenderer::BandRows() const
{
    // Whole view units that cover the band's device rows, across the view.
    const double zoom = m_geometry.zoom;
    const wxRect device = BandDeviceRect(m_request.partial_rect, zoom);
    const int top = static_cast<int>(std::floor(device.y / zoom));
    const int bottom = static_cast<int>(std::ceil((device.y + device.height) / zoom));
    const int width = static_cast<int>(m_geometry.ViewWidth()) + 4;
    return wxRect(-2, top, width, bottom - top);
}

void PageRenderer::Fill(const wxRect& rect, double scale)
{
    wxRect r = rect;
    if (m_limit.width > 0) {
        // The limit is in view units; rect is in units of scale.
        const double k = m_geometry.zoom / scale;
        const wxRect limit(static_cast<int>(std::floor(m_limit.x * k)), static_cast<int>(std::floor(m_limit.y * k)),
                           static_cast<int>(std::ceil(m_limit.width * k)) + 1,
                           static_cast<int>(std::ceil(m_limit.height * k)) + 1);
        r.Intersect(limit);
    }
    if (r.width > 0 && r.height > 0)
        m_dc.DrawRectangle(r);
}

void PageRenderer::Line(int x1, int y1, int x2, int y2)
{
    if (m_limit.width > 0) {
        const int top = m_limit.y;
        const int bottom = m_limit.y + m_limit.height;
        if (std::max(y1, y2) < top || std::min(y1, y2) >= bottom)
            return;
        y1 = std::clamp(y1, top, bottom - 1);
        y2 = std::clamp(y2, top, bottom - 1);
    }
    m_dc.DrawLine(x1, y1, x2, y2);
}

void PageRenderer::DrawBackdrop(const wxRect& rect, uint32_t n, int& last_y)
{
    const unsigned across = std::max(1u, m_geometry.across);
    const unsigned col = (n - 1) % across;
    const double view_w = m_geometry.ViewWidth();
    const double zoom = m_geometry.zoom;
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(m_backdrop);
    if (rect.y - last_y > 1)
        Fill(wxRect(0, last_y - 1, static_cast<int>(view_w + 1), rect.y - last_y + 2), zoom);
    if (rect.x > 0 && col == 0)
        Fill(wxRect(0, rect.y - 1, rect.x + 1, rect.height + 2), zoom);
    if (view_w > rect.x + rect.width) {
        if (col + 1 == across || n == m_geometry.PageCount())
            Fill(wxRect(rect.x + rect.width - 1, rect.y - 1, static_cast<int>(view_w - rect.x - rect.width + 2),
                        rect.height + 2), zoom);
        else
            Fill(wxRect(rect.x + rect.width - 1, rect.y - 1, static_cast<int>(m_geometry.gap) + 2, rect.height + 2),
                 zoom);
    }
    last_y = rect.y + rect.height;
}

void PageRenderer::RenderPage(PageInfo& page)
{
    const bool partial = m_limit.width > 0;
    if (AppLogWants(kLogPainting))
        AppLog(wxString::Format("RenderPage(): %u (%s)", page.pagenumber, partial ? "partial" : "full"));
    const wxRect rect = m_geometry.GetPageRect(page.pagenumber);
    m_page_colour = PaperColour(page);
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(m_page_colour));
    Fill(rect, m_geometry.zoom);
    if (!m_request.printing && m_screenplay.title_page && m_screenplay.title_page->IsOpen())
        DrawTitleLabel(page, rect);
}

void PageRenderer::DrawTitleLabel(const PageInfo& page, const wxRect& rect)
{
    const wxString label = _("Title Page");
    const wxFont font(24, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    const uint32_t back = m_geometry.mode == kViewSideBySide ? m_geometry.across : 1;
    const uint32_t before = page.pagenumber > back ? page.pagenumber - back : 0;
    const int top = static_cast<int>(m_geometry.gap / 2) + m_geometry.TotalPagesHeight(before) -
                    m_geometry.scroll_y;
    m_dc.SetFont(font);
    wxCoord w = 0;
    wxCoord h = 0;
    m_dc.GetTextExtent(label, &w, &h);
    if (top + 1.25 * h < 0)
        return;
    m_dc.SetTextForeground(GetThemeTextColour());
    m_dc.DrawText(label, rect.x + rect.width / 2 - w / 2, static_cast<int>(top + 0.25 * h));
    m_font_cell = nullptr;
}

wxPoint PageRenderer::PageOrigin(const PageInfo& page) const
{
    return m_geometry.PageOrigin(page.pagenumber);
}
