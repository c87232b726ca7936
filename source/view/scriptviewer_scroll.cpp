// Page geometry and scrolling of ScriptViewer.
#include "view/animationmanager.h"
#include "model/fontcache.h"
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/rulerpanel.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

constexpr int kNowhere = -10000;

int Trunc(double value)
{
    return static_cast<int>(value);
}

// Sets a scroll bar only when it would change. Setting one makes GTK lay
// the view out again and so paint it again; as every paint sets the bars,
// setting unchanged values would repaint the view without end.
void SetScrollbarIfChanged(wxWindow& window, int orient, int position, int thumb, int range)
{
    // The toolkit keeps a bar of no range as a range and thumb of 1, and
    // the position within what the thumb can reach.
    const int kept_thumb = range <= 0 ? 1 : std::max(thumb, 1);
    const int kept_range = range <= 0 ? 1 : range;
    const int kept_position = std::clamp(position, 0, std::max(kept_range - kept_thumb, 0));
    if (window.GetScrollPos(orient) == kept_position && window.GetScrollThumb(orient) == kept_thumb &&
        window.GetScrollRange(orient) == kept_range)
        return;
    window.SetScrollbar(orient, position, thumb, range, true);
}

}  // namespace

ViewGeometry ScriptViewer::Geometry() const
{
    ViewGeometry g;
    g.screenplay = m_screenplay.get();
    g.mode = m_viewmode;
    g.gap = m_pagegap;
    g.across = std::max(1u, m_pagesacross);
    g.ppi_x = m_pixelsperinchx;
    g.ppi_y = m_pixelsperinchy;
    g.yscale = m_yscale_adjust;
    g.zoom = m_zoom;
    g.scroll_x = m_scrollx;
    g.scroll_y = m_scrolly;
    const wxSize size = GetClientSize();
    g.client_width = size.x;
    g.client_height = size.y;
    return g;
}

uint32_t ScriptViewer::GetCurrentPage(bool middle) const
{
    return Geometry().GetCurrentPage(middle);
}

uint32_t ScriptViewer::GetPageOfPosition(const ScriptPosition& position, uint32_t start, bool visible_only)
{
    if (!InScreenplay(position) || start == 0)
        return 0;
    Paginator& paginator = *m_screenplay->paginator;
    for (uint32_t p = start;; ++p) {
        const PageInfo* page = paginator.GetPage(p);
        if (page->pagenumber == 0)
            return p;
        if (InScreenplay(page->start) && InScreenplay(page->end)) {
            ScriptPosition end = page->end;
            if (!page->layout.IsEmpty() && page->layout.Last().last_line != 0)
                end.offset += 1;
            if (!PositionBefore(position, page->start) && !PositionBefore(end, position))
                return p;
            const PageInfo* next = paginator.GetPage(p + 1);
            if (next->pagenumber == 0)
                return p;
            if (InScreenplay(next->start) && InScreenplay(next->end) && PositionBefore(position, next->start))
                return p;
        }
        if (visible_only && !IsPageVisible(p + 1))
            return 0;
    }
}

ViewHit ScriptViewer::ScriptPositionToCell(const ScriptPosition& position, bool from_current_page)
{
    ViewHit hit;
    if (!InScreenplay(position))
        return hit;
    const uint32_t page_number = GetPageOfPosition(position, from_current_page ? GetCurrentPage(false) : 1, false);
    if (page_number == 0)
        return hit;
    const PageInfo* page = m_screenplay->paginator->GetPage(page_number);
    const LayoutArray& cells = page->layout;
    ScriptPosition at = position;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        const LayoutCell& cell = cells[i];
        if (cell.text_cell == 0 || !InScreenplay(cell.range_start) || !InScreenplay(cell.RangeEnd()))
            continue;
        const int32_t k = ScriptLayout::CountCellsForward(cells, static_cast<int32_t>(i));
        const size_t next = i + static_cast<size_t>(std::max(1, k));
        const bool has_next = k > 0 && next < cells.GetCount();
        ScriptPosition e = cell.RangeEnd();
        if (!has_next || cells[next].range_start.paragraph != e.paragraph)
            e.offset += 1;
        bool answer = !PositionBefore(at, cell.range_start) && !PositionBefore(e, at);
        if (!answer && at.paragraph == e.paragraph && PositionBefore(at, cell.range_start)) {
            at = cell.range_start;
            answer = true;
        }
        if (!answer && at.paragraph == e.paragraph && PositionBefore(e, at)) {
            answer = !has_next || cells[next].range_start.paragraph != at.paragraph;
        }
        if (answer) {
            hit.cell = static_cast<int>(i);
            hit.page = page_number;
            hit.page_info = page;
            hit.offset = std::min(at.offset - cell.range_start.offset, static_cast<int>(GetCellChars(cell).length));
            hit.offset = std::max(hit.offset, 0);
            return hit;
        }
    }
    return hit;
}

wxPoint ScriptViewer::ScriptPositionToPoint(const ScriptPosition& position, bool from_current_page)
{
    if (!InScreenplay(position))
        return wxPoint(kNowhere, kNowhere);
    return HitToPoint(ScriptPositionToCell(position, from_current_page));
}

wxPoint ScriptViewer::HitToPoint(const ViewHit& hit)
{
    const wxPoint nowhere(kNowhere, kNowhere);
    if (hit.page_info == nullptr || hit.cell < 0)
        return nowhere;
    const LayoutCell& cell = hit.page_info->layout[static_cast<size_t>(hit.cell)];
    // An empty line's cell ends one before it starts, and still has its
    // place: the caret and the suggestion lists stand there.
    if (!InScreenplay(cell.range_start) || cell.end_offset < cell.range_start.offset - 1)
        return nowhere;
    const ViewGeometry g = Geometry();
    double x = cell.x - m_scrollx + static_cast<int>(m_pagegap);
    if (m_viewmode == kViewSideBySide)
        x += ((hit.page - 1) % g.across) * (static_cast<int>(m_pagegap) + g.PageWidth());
    int X = Trunc(x * m_zoom);
    const int Y = Trunc((g.PagesHeightBefore(hit.page) + static_cast<int>(m_pagegap / 2) - m_scrolly +
                         Trunc(cell.y * m_yscale_adjust)) * m_zoom);
    if (hit.offset > 0)
        X = Trunc(CellTextWidth(cell, hit.offset) * m_zoom + X);
    return wxPoint(X, Y);
}

int ScriptViewer::CellTextWidth(const LayoutCell& cell, int length)
{
    if (length <= 0)
        return 0;
    const wxFont font = m_screenplay->layout.font_table.GetFont(cell.format);
    int width = 0;
    const CellChars text = GetCellChars(cell);
    m_screenplay->layout.GetTextExtent(MeasuringContext(), text.ToString(static_cast<size_t>(length)),
                                       &width, nullptr, nullptr, nullptr, &font, &cell);
    return width;
}

bool ScriptViewer::IsPositionVisible(const ScriptPosition& position)
{
    const wxPoint pt = ScriptPositionToPoint(position, false);
    const wxSize size = GetClientSize();
    const int cwd = NormalCharWidth();
    const int lh = LineHeight();
    return cwd <= pt.x && pt.x < size.x - cwd && lh < pt.y && pt.y < size.y - 2 * lh;
}

void ScriptViewer::CenterPages(int flags)
{
    const ViewGeometry g = Geometry();
    const int pw = g.PageWidth();
    const int gap = static_cast<int>(m_pagegap);
    int content = pw;
    if (m_viewmode == kViewSideBySide)
        content = pw + static_cast<int>(std::min(g.across, g.PageCount()) - 1) * (gap + pw);
    if ((flags & 1) != 0)
        m_scrollx = Trunc(content / 2 + gap - g.ViewWidth() * 0.5);
    if ((flags & 2) != 0 && m_viewmode != kViewContinuous && g.ViewHeight() > g.TotalPagesHeight(g.PageCount())) {
        const int page_h = Trunc(m_screenplay->page_height / 254.0 * m_pixelsperinchy);
        m_scrolly = Trunc(gap - g.ViewHeight() * 0.5 + page_h * m_yscale_adjust * 0.5);
    }
}

void ScriptViewer::ConstrainScrollPosition()
{
    const int old_x = m_scrollx;
    const int old_y = m_scrolly;
    const ViewGeometry g = Geometry();
    const int pw = g.PageWidth();
    const int gap = static_cast<int>(m_pagegap);
    int content = pw;
    int left_limit = gap;
    if (m_viewmode == kViewSideBySide) {
        content = (pw + gap) * static_cast<int>(std::min(g.across, g.PageCount()));
        left_limit = 0;
    }
    if (content > g.ViewWidth()) {
        if (m_scrollx < left_limit)
            m_scrollx = left_limit;
        else if (m_scrollx > Trunc(content - g.ViewWidth() + gap))
            m_scrollx = Trunc(content - g.ViewWidth() + gap);
    } else {
        CenterPages(1);
    }
    int total = g.TotalPagesHeight(g.PageCount());
    if (m_viewmode == kViewContinuous) {
        const double margins = (m_screenplay->margin_top + 2.0 * m_screenplay->margin_bottom) / 254.0;
        total = Trunc(total + Trunc(margins * m_pixelsperinchy) * m_yscale_adjust);
        if (m_scrolly > Trunc(total - g.ViewHeight()))
            m_scrolly = Trunc(total - g.ViewHeight());
        m_scrolly = std::max(m_scrolly, 0);
    } else if (g.ViewHeight() > total) {
        CenterPages(2);
        if (m_scrolly != m_renderer->GetPaintedScrollY())
            Repaint();
    } else if (m_scrolly < 0) {
        m_scrolly = 0;
    } else if (m_scrolly > Trunc(total - g.ViewHeight())) {
        m_scrolly = Trunc(total - g.ViewHeight());
    }
    if (m_scrollx != old_x || m_scrolly != old_y)
        m_lastclickpos = wxPoint(0, 0);
}

void ScriptViewer::UpdateScrollbars()
{
    // A bar of no range is hidden by the toolkit.
    if (m_printing || !m_screenplay)
        return;
    const ViewGeometry g = Geometry();
    const bool bars = GetPrefs().GetBool("Show scroll bars");
    const int pw = g.PageWidth();
    const int gap = static_cast<int>(m_pagegap);
    int content = pw;
    if (m_viewmode == kViewSideBySide)
        content = pw + static_cast<int>(std::min(g.across, g.PageCount()) - 1) * (gap + pw) + gap;
    int position = 0;
    int thumb = 0;
    int range = -1;
    if (g.ViewWidth() < content && bars) {
        position = m_scrollx - gap;
        thumb = Trunc(g.ViewWidth());
        range = content - 1;
    }
    SetScrollbarIfChanged(*this, wxHORIZONTAL, std::max(position, 0), thumb, std::max(range, 0));
    const int total = g.TotalPagesHeight(g.PageCount());
    position = 0;
    thumb = 0;
    range = -1;
    if (g.ViewHeight() < total && bars) {
        position = m_scrolly;
        thumb = Trunc(g.ViewHeight());
        range = total;
        if (m_viewmode == kViewContinuous && position + thumb > total)
            thumb = total - position;
    }
    SetScrollbarIfChanged(*this, wxVERTICAL, std::max(position, 0), thumb, std::max(range, 0));
}

void ScriptViewer::SetScrollPosition(int x, int y)
{
    m_scrollx = x;
    m_scrolly = y;
}

void ScriptViewer::ScrollToPosition(const ScriptPosition& position, int mode)
{
    if (!InScreenplay(position) || !m_screenplay)
        return;
    const wxPoint point = ScriptPositionToPoint(position, false);
    if (point.x == kNowhere || point.y == kNowhere)
        return;
    const int old_x = m_scrollx;
    const int old_y = m_scrolly;
    const wxSize size = GetClientSize();
    const int cwd = NormalCharWidth();
    const int lh = LineHeight();
    // A view not laid out yet (a document opened while the main window is
    // still coming up) shows no line: scrolling by its size would hide the
    // caret above the top once the view has its real size.
    if (size.y < 3 * lh)
        return;
    if (point.x < cwd || point.x >= size.x - cwd)
        m_scrollx = Trunc((point.x - size.x / 2) / m_zoom + m_scrollx);
    const int q = (5 * size.y) / 12;
    const int ruler = GetRulerCover();
    bool move = true;
    int d = 0;
    if (GetPrefs().GetBool("Center typing")) {
        if (Geometry().TotalPagesHeight(Geometry().PageCount()) <= q)
            move = false;
        d = lh - q + point.y;
    } else if (ruler <= point.y && point.y <= size.y - 2 * lh) {
        move = false;
    } else if (mode == -1) {
        d = point.y - lh;
    } else if (mode == 1) {
        d = 2 * lh - size.y + point.y;
    } else {
        d = lh - q + point.y;
    }
    if (move)
        m_scrolly = Trunc(d / m_zoom + m_scrolly);
    ConstrainScrollPosition();
    if (m_scrollx != old_x || m_scrolly != old_y)
        Repaint();
}

void ScriptViewer::ScrollToCaret(int mode)
{
    ScrollToPosition(InScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.end, mode);
}

void ScriptViewer::ScrollLine(int direction)
{
    const int old = m_scrolly;
    m_scrolly += direction == -1 ? -LineHeight() : LineHeight();
    ConstrainScrollPosition();
    if (m_scrolly != old)
        Repaint();
}

void ScriptViewer::ScrollPage(int direction)
{
    const int old = m_scrolly;
    const double step = GetClientSize().y / m_zoom - LineHeight();
    m_scrolly = Trunc(direction == -1 ? m_scrolly - step : m_scrolly + step);
    ConstrainScrollPosition();
    if (m_scrolly != old)
        Repaint();
}

void ScriptViewer::OnScroll(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    const bool line_up = type == wxEVT_SCROLLWIN_LINEUP;
    const bool line_down = type == wxEVT_SCROLLWIN_LINEDOWN;
    const bool page_up = type == wxEVT_SCROLLWIN_PAGEUP;
    const bool page_down = type == wxEVT_SCROLLWIN_PAGEDOWN;
    const bool track = type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE;
    if (event.GetOrientation() == wxHORIZONTAL) {
        const int old = m_scrollx;
        if (track)
            m_scrollx = static_cast<int>(m_pagegap) + event.GetPosition();
        else if (line_up || line_down)
            m_scrollx += line_up ? -NormalCharWidth() : NormalCharWidth();
        else if (page_up || page_down)
            m_scrollx += page_up ? -m_pixelsperinchx : m_pixelsperinchx;
        ConstrainScrollPosition();
        if (m_scrollx != old)
            Repaint();
        return;
    }
    if (line_up || line_down) {
        ScrollLine(line_up ? -1 : 1);
        return;
    }
    if (page_up || page_down) {
        ScrollPage(page_up ? -1 : 1);
        return;
    }
    const int old = m_scrolly;
    if (track)
        m_scrolly = event.GetPosition();
    ConstrainScrollPosition();
    if (m_scrolly != old)
        Repaint();
}

void ScriptViewer::OnSize(wxSizeEvent& /*event*/)
{
    if (m_animations != nullptr)
        m_animations->PositionWindows();
    if (!m_screenplay)
        return;
    CenterPages(3);
    SetPagesAcross();
    if (m_ruler != nullptr)
        m_ruler->Fit();
    // Until the writer moves the caret, the document's starting place stays
    // in sight whatever size the view comes to.
    if (m_initialcaret.paragraph != nullptr && m_edit->caret == m_initialcaret && m_ready &&
        !IsPositionVisible(m_edit->caret))
        ScrollToCaret(0);
    UpdateScrollbars();
    Repaint();
}
