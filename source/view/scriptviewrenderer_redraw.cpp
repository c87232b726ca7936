// Redraw after edits: an edit of one paragraph lays that paragraph out
// again inside its page and repaints a band of the page when the page kept
// its shape; a change of the selection inside one paragraph repaints the
// band without laying anything out. Anything larger repaints the view.
#include "foundation/applog.h"
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"
#include "view/scriptviewrenderer.h"
#include "view/viewaccessible.h"
#include "view/viewpositions.h"

#include <algorithm>
#include <climits>

namespace {

bool ValidRange(const ScriptRange& range)
{
    return InScreenplay(range.start) && InScreenplay(range.end) && !PositionBefore(range.end, range.start);
}

bool NonEmptyRange(const ScriptRange& range)
{
    return ValidRange(range) && PositionBefore(range.start, range.end);
}

int CellCount(const PageInfo& page)
{
    return static_cast<int>(page.layout.GetCount());
}

const LayoutCell& CellAt(const PageInfo& page, int index)
{
    return page.layout[static_cast<size_t>(index)];
}

bool StartsIn(const LayoutCell& cell, const Paragraph* paragraph)
{
    return cell.text_cell != 0 && cell.range_start.paragraph == paragraph;
}

// Moves first back over the text cells before it that start in its
// paragraph, and last on over those after it.
void BackOverParagraph(const PageInfo& page, int& first)
{
    while (first > 0 && StartsIn(CellAt(page, first - 1), CellAt(page, first).range_start.paragraph))
        --first;
}

void OnOverParagraph(const PageInfo& page, int& last)
{
    while (last < CellCount(page) - 1 && StartsIn(CellAt(page, last + 1), CellAt(page, last).range_start.paragraph))
        ++last;
}

// The text cells of the page that show the paragraph: false when it has
// none there.
bool ParagraphCells(const PageInfo& page, const Paragraph* paragraph, int& first, int& last)
{
    const int count = CellCount(page);
    first = -1;
    last = -1;
    for (int i = 0; i < count; ++i) {
        const LayoutCell& cell = CellAt(page, i);
        if (cell.text_cell == 0)
            continue;
        if (first < 0 && cell.range_start.paragraph == paragraph)
            first = i;
        if (first < 0)
            continue;
        if (cell.range_start.paragraph == paragraph)
            last = i;
        else if (last >= 0)
            break;
    }
    if (first < 0) {
        if (count != 1)
            return false;
        first = last = 0;
    }
    if (last < 0)
        return false;
    const int32_t line = CellAt(page, last).line_number;
    while (last + 1 < count && CellAt(page, last + 1).text_cell == 0 && CellAt(page, last + 1).line_number == line)
        ++last;
    return true;
}

bool IsDual(const Paragraph* paragraph)
{
    return paragraph != nullptr && paragraph->dual_column != 0;
}

}  // namespace

void ScriptViewRenderer::Invalidate(const Invalidation& what)
{
    switch (what.kind) {
    case Invalidation::Kind::Drawing:
        Repaint();
        break;
    case Invalidation::Kind::View:
        InvalidateView();
        break;
    case Invalidation::Kind::ViewWithNextEdit:
        m_partialpage = 0;
        m_fullrepaint = true;
        break;
    case Invalidation::Kind::PagesFrom:
        m_view.GetScreenplay().InvalidatePages(what.page, nullptr);
        InvalidateView();
        break;
    case Invalidation::Kind::Paragraphs:
        if (what.first == nullptr || what.last == nullptr) {
            Invalidate(Invalidation::PagesFrom(PageAboveWindow()));
            break;
        }
        m_view.GetScreenplay().InvalidatePagesForRange(ScriptRange(ScriptPosition(what.first, 0), ScriptPosition(what.last, 0)));
        InvalidateView();
        break;
    case Invalidation::Kind::Lines:
        RedrawParagraph(what.position, false);
        break;
    case Invalidation::Kind::Selection:
        RedrawSelectionChange();
        break;
    }
}

void ScriptViewRenderer::InvalidateView()
{
    m_partialpage = 0;
    m_fullrepaint = true;
    Repaint();
}

void ScriptViewRenderer::InvalidateBand(uint32_t page, const wxRect& band)
{
    m_partialpage = page;
    m_partialrect = band;
    Repaint();
}

uint32_t ScriptViewRenderer::PageAboveWindow() const
{
    const uint32_t page = m_view.GetCurrentPage(false);
    return page > 1 ? page - 1 : 1;
}

void ScriptViewRenderer::RedrawParagraph(const ScriptPosition& position, bool selection)
{
    if (!m_view.GetScreenplay().paginator)
        return;
    Paginator& paginator = *m_view.GetScreenplay().paginator;
    const uint32_t n = m_view.GetPageOfPosition(position, 1, false);
    if (AppLogWants(kLogPainting))
        AppLog(wxS("RedrawParagraph()"));
    // A position on no page: lay out again from the nearest page known to
    // hold its paragraph (or the top of the window) and repaint everything.
    if (n == 0 || n > paginator.GetPages().GetCount() || paginator.GetPage(n)->pagenumber == 0) {
        const int32_t index = position.paragraph != nullptr ? m_view.GetScreenplay().FindPageIndex(position.paragraph) : -1;
        Invalidate(Invalidation::PagesFrom(index >= 0 ? static_cast<uint32_t>(index) + 1 : m_view.GetCurrentPage(false)));
        return;
    }
    PageInfo* page = paginator.GetPage(n);
    if (page->dirty || IsDual(position.paragraph)) {
        RedrawWholePage(n, *page);
        return;
    }
    int first = 0;
    int last = 0;
    if (!ParagraphCells(*page, position.paragraph, first, last))
        return;
    const int32_t height = page->content_bottom;
    const uint32_t pagecount = m_view.GetScreenplay().pagecount;
    if (selection) {
        if (!SelectionBand(*page, first, last)) {
            RedrawWholePage(n, *page);
            return;
        }
    } else {
        ScriptPosition at = position;
        int32_t from = first;
        int32_t to = last;
        m_view.GetScreenplay().layout.RelayoutParagraph(m_view.MeasuringContext(), *page, at, from, to);
        if (n > paginator.GetPages().GetCount()) {
            InvalidateView();
            return;
        }
        page = &paginator.GetPages().Item(n - 1);
    }
    if (KeptShape(n, *page, height, pagecount))
        InvalidateBandOf(n, *page, selection);
}

// Whether page n kept the page count and its height through the edit and
// still has a valid repaint record, so that a band of it can be drawn;
// otherwise the view is scrolled or drawn whole here.
bool ScriptViewRenderer::KeptShape(uint32_t n, PageInfo& page, int32_t height, uint32_t pagecount)
{
    if (m_view.GetScreenplay().pagecount < pagecount) {
        // The scroll repaints when it moves; when it does not, the pages
        // that went must not stay on the screen.
        const int x = m_view.GetScrollX();
        const int y = m_view.GetScrollY();
        m_view.UpdateCaret(false);
        m_view.ScrollToCaret(0);
        if (x == m_view.GetScrollX() && y == m_view.GetScrollY())
            InvalidateView();
        return false;
    }
    if (page.content_bottom != height) {
        page.repaint_valid = false;
        m_view.GetScreenplay().paginator->RedoPage(n, false);
        InvalidateView();
        return false;
    }
    if (!page.repaint_valid) {
        InvalidateView();
        return false;
    }
    return true;
}

// Draws the band of page n its repaint record names, widened over what
// touches it; a selection change that reaches a paragraph of another page
// in Continuous mode draws the whole page after laying out the visible
// pages again.
void ScriptViewRenderer::InvalidateBandOf(uint32_t n, PageInfo& page, bool selection)
{
    int first = page.first_cell;
    int last = std::min(page.last_cell, CellCount(page) - 1);
    bool fallback = false;
    WidenBand(page, first, last, selection, fallback);
    if (fallback) {
        page.repaint_valid = false;
        Paginator& paginator = *m_view.GetScreenplay().paginator;
        uint32_t t = m_view.GetCurrentPage(false);
        const auto computed = static_cast<uint32_t>(paginator.GetPages().GetCount());
        if (t >= computed)
            t = computed > 0 ? computed - 1 : 0;
        RelayoutVisibleFrom(std::max<uint32_t>(t, 1));
        InvalidateBand(n, m_view.GetPageRect(n));
        return;
    }
    page.first_cell = first;
    page.last_cell = last;
    InvalidateBand(n, BandRect(n, page, first, last));
}

// The cells a change of the selection touches, from the end that moved to
// the caret; false when columns make the whole page the answer.
bool ScriptViewRenderer::SelectionBand(PageInfo& page, int& first, int& last)
{
    const bool start_moved = m_paintedselection.start != m_view.Edit().selection.start;
    const ScriptPosition moved = start_moved ? m_paintedselection.start : m_paintedselection.end;
    const ScriptPosition now = start_moved ? m_view.Edit().selection.start : m_view.Edit().selection.end;
    for (const ScriptPosition* p : {&moved, &now}) {
        if (!InScreenplay(*p) || IsDual(p->paragraph) ||
            m_view.GetScreenplay().ResolveStyle(p->paragraph->style).column != 0)
            return false;
    }
    const ScriptPosition caret = InScreenplay(m_view.Edit().caret) ? m_view.Edit().caret : now;
    for (int i = 0; i < first; ++i) {
        const LayoutCell& cell = CellAt(page, i);
        if (cell.text_cell == 0 || !InScreenplay(cell.RangeEnd()))
            continue;
        const ScriptPosition after(cell.range_start.paragraph, cell.end_offset + 1);
        if (!PositionBefore(after, caret) || !PositionBefore(after, moved)) {
            first = i;
            BackOverParagraph(page, first);
            break;
        }
    }
    for (int i = CellCount(page) - 1; i > last; --i) {
        const LayoutCell& cell = CellAt(page, i);
        if (cell.text_cell == 0 || !InScreenplay(cell.range_start))
            continue;
        if (!PositionBefore(caret, cell.range_start) || !PositionBefore(moved, cell.range_start)) {
            last = i;
            OnOverParagraph(page, last);
            break;
        }
    }
    page.first_cell = first;
    page.last_cell = last;
    page.repaint_valid = true;
    return true;
}

// Widens the band over the paragraphs that touch it (no space between),
// over columns and over the marks at its ends. fallback: a selection
// change in Continuous mode reaches into a paragraph of another page.
void ScriptViewRenderer::WidenBand(PageInfo& page, int& first, int& last, bool selection, bool& fallback)
{
    const int count = CellCount(page);
    const LayoutArray& cells = page.layout;
    while (first > 0) {
        const LayoutCell& cell = CellAt(page, first);
        const bool right_column = cell.text_cell != 0 && cell.range_start.paragraph != nullptr &&
                                  cell.range_start.paragraph->dual_column == 2;
        if (cell.format->spacebefore != 0 && !right_column)
            break;
        const int d = ScriptLayout::CountCellsBackward(cells, first);
        if (d == 0 || d > first)
            break;
        const Paragraph* above = CellAt(page, first - d).range_start.paragraph;
        if (above == nullptr || above->GetOwner() == nullptr || above->GetLength() == 0)
            break;
        first -= d;
        BackOverParagraph(page, first);
    }
    const bool continuous = m_view.GetViewMode() == kViewContinuous;
    if (selection && continuous && CellAt(page, first).first_line == 0) {
        fallback = true;
        return;
    }
    while (last < count - 1) {
        const int d = ScriptLayout::CountCellsForward(cells, last);
        if (d == 0 || last + d >= count)
            break;
        const LayoutCell& below = CellAt(page, last + d);
        const LayoutCell& at = CellAt(page, last);
        const bool left_column = at.text_cell != 0 && at.range_start.paragraph != nullptr &&
                                 at.range_start.paragraph->dual_column == 1;
        if (below.format->spacebefore != 0 && !left_column)
            break;
        if (below.range_start.paragraph == nullptr || below.range_start.paragraph->GetLength() == 0)
            break;
        last += d;
        OnOverParagraph(page, last);
    }
    if (selection && continuous && CellAt(page, last).last_line == 0) {
        fallback = true;
        return;
    }
    if (CellAt(page, first).format->column != 0) {
        int32_t c = CellAt(page, first).format->column;
        while (first > 0) {
            const int d = ScriptLayout::CountCellsBackward(cells, first);
            if (d == 0 || d > first)
                break;
            const LayoutCell& up = CellAt(page, first - d);
            if (up.range_start.paragraph == nullptr || up.range_start.paragraph->GetOwner() == nullptr ||
                up.format->column == 0 || up.format->column > c)
                break;
            first -= d;
            c = up.format->column;
        }
        c = CellAt(page, first).format->column;
        while (last < count - 1) {
            const int d = ScriptLayout::CountCellsForward(cells, last);
            if (d == 0 || last + d >= count)
                break;
            const int32_t column = CellAt(page, last + d).format->column;
            if (column == 0 || column < c)
                break;
            last += d;
            c = column;
        }
    }
    const int32_t top_line = CellAt(page, first).line_number;
    while (first > 0 && CellAt(page, first - 1).text_cell == 0 && CellAt(page, first - 1).line_number == top_line)
        --first;
    const int32_t bottom_line = CellAt(page, last).line_number;
    while (last < count - 1 && CellAt(page, last + 1).text_cell == 0 &&
           (CellAt(page, last + 1).line_number == bottom_line ||
            CellAt(page, last + 1).line_number == bottom_line - 1))
        ++last;
}

// The band of page n that shows cells first to last, in scrolled view
// units, across the whole page.
wxRect ScriptViewRenderer::BandRect(uint32_t n, const PageInfo& page, int first, int last) const
{
    const double ys = m_view.GetYScaleAdjust();
    int top = INT_MAX;
    int bottom = -1;
    int32_t line = 0;
    for (int i = first; i <= last; ++i) {
        const LayoutCell& cell = CellAt(page, i);
        if (top > cell.y * ys) {
            top = static_cast<int>(cell.y * ys);
            if (bottom < 0)
                bottom = top;
        }
        const int cell_bottom = cell.y + cell.height - 1;
        if (cell.line_number > line || cell_bottom * ys > bottom) {
            bottom = cell_bottom > 0 ? static_cast<int>(cell_bottom * ys) + 1 : bottom + cell.height + 1;
            line = cell.line_number;
        }
    }
    const ViewGeometry g = m_view.Geometry();
    const int y = g.PagesHeightBefore(n) + static_cast<int>(m_view.GetPageGap() / 2) - m_view.GetScrollY() - 1 + top;
    if (last == CellCount(page) - 1 && (m_view.GetViewMode() != kViewContinuous || n == g.PageCount())) {
        const int page_height = static_cast<int>(static_cast<int>(m_view.GetScreenplay().page_height / 254.0 * m_view.GetVerticalPixelsPerInch()) * ys);
        bottom = std::min(bottom + 100, page_height);
    }
    const wxRect r = g.GetPageRect(n);
    int height = static_cast<int>(bottom - top + 4 * m_view.GetZoom());
    if (m_view.GetViewMode() != kViewContinuous && y + height > r.y + r.height - 1)
        height = r.y + r.height - 1 - y;
    return wxRect(r.x, y, r.width, height);
}

// Lays page n out afresh; when the next page now starts elsewhere, the
// visible pages after it are laid out again at once and background
// pagination goes on behind them.
void ScriptViewRenderer::RedrawWholePage(uint32_t n, PageInfo& page)
{
    Paginator& paginator = *m_view.GetScreenplay().paginator;
    page.repaint_valid = false;
    const bool has_next = n < paginator.GetPages().GetCount();
    const ScriptPosition old_start = has_next ? paginator.GetPages().Item(n).start : ScriptPosition();
    paginator.RedoPage(n, false);
    if (has_next && n <= paginator.GetPages().GetCount() &&
        paginator.GetPages().Item(n - 1).next != old_start)
        RelayoutVisibleFrom(n + 1);
    InvalidateView();
}

void ScriptViewRenderer::RelayoutVisibleFrom(uint32_t first)
{
    Paginator& paginator = *m_view.GetScreenplay().paginator;
    uint32_t t = first;
    while (t <= paginator.GetPages().GetCount() && m_view.IsPageVisible(t))
        paginator.RedoPage(t++, false);
    paginator.Start(t);
}

void ScriptViewRenderer::RedrawSelectionChange()
{
    // A screen reader hears the selection as it now stands.
    if (ScriptViewerAccessible* accessible = m_view.FindAccessible())
        accessible->Announce();
    const bool partial = ValidRange(m_paintedselection) && NonEmptyRange(m_view.Edit().selection) &&
                         m_view.GetScrollX() == m_paintedscrollx && m_view.GetScrollY() == m_paintedscrolly &&
                         m_view.IsPositionVisible(m_view.Edit().caret) &&
                         (m_view.Edit().selection.start == m_paintedselection.start ||
                          m_view.Edit().selection.end == m_paintedselection.end);
    if (!partial) {
        InvalidateView();
        return;
    }
    const bool start_moved = m_view.Edit().selection.start != m_paintedselection.start;
    const ScriptPosition moved = start_moved ? m_paintedselection.start : m_paintedselection.end;
    const ScriptPosition now = start_moved ? m_view.Edit().selection.start : m_view.Edit().selection.end;
    const uint32_t top = m_view.GetCurrentPage(false);
    const uint32_t old_page = m_view.GetPageOfPosition(moved, top, true);
    const uint32_t new_page = m_view.GetPageOfPosition(now, top, true);
    if (InScreenplay(now) && new_page != 0 && new_page == old_page && moved.paragraph == now.paragraph) {
        RedrawParagraph(now, true);
        return;
    }
    InvalidateView();
}
