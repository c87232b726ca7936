#include "foundation/applog.h"
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "model/viewerservices.h"
#include "model/viewmode.h"

#include <wx/dc.h>

#include <algorithm>

void ScriptLayout::RemoveCount(LayoutArray& cells, int32_t n, ScriptPosition& position)
{
    const int32_t count = static_cast<int32_t>(cells.GetCount());
    if (n <= 0 || count == 0)
        return;
    if (n >= count - 1) {
        AppLog(wxS("ScriptLayout::RemoveCount(): remove_count underflow"));
        n = count - 1;
        if (n == 0)
            return;
    }
    const LayoutCell& first = cells[static_cast<size_t>(count - n)];
    LayoutCell& kept = cells[static_cast<size_t>(count - n - 1)];
    position = first.range_start;
    const GridMetrics grid = GetGridMetrics(m_script);
    const int text_height = grid.Y(m_script.page_height - m_script.margin_bottom - m_script.margin_top);
    Paragraph* p = first.range_start.paragraph;
    double amount = 0;
    if (first.first_line != 0 && first.format->spacebefore > 0) {
        amount = first.line_height * first.format->spacebefore * m_script.element_spacing;
        kept.pen_y_after = static_cast<int>(kept.pen_y_after - amount + 0.5);
    } else if (first.format->linespacing > 1 && kept.line_number != first.line_number) {
        amount = (first.format->linespacing - 1) * first.line_height;
        kept.pen_y_after = static_cast<int>(kept.pen_y_after - amount);
    }
    if (amount > 0 && p != nullptr && text_height > 0)
        p->SubtractPageFraction(amount / text_height);
    if (AppLogWants(kLogLayout))
        AppLog(wxString::Format("RemoveCount(%d)", n));
    cells.RemoveAt(static_cast<size_t>(count - n), static_cast<size_t>(n));
    const int32_t left = static_cast<int32_t>(cells.GetCount());
    if (m_script.paginator->dual_cursor.first >= left)
        m_script.paginator->dual_cursor = LayoutCursor();
    if (m_script.paginator->column_cursor.first >= left)
        m_script.paginator->column_cursor = LayoutCursor();
}

int32_t ScriptLayout::CountCellsForward(const LayoutArray& cells, int32_t index)
{
    int32_t n = 1;
    for (size_t i = static_cast<size_t>(index) + 1; i < cells.GetCount() && cells[i].text_cell == 0; ++i)
        ++n;
    return n;
}

int32_t ScriptLayout::CountCellsBackward(const LayoutArray& cells, int32_t index)
{
    if (index <= 0)
        return 1;
    for (int32_t i = index - 1; i >= 0; --i) {
        if (cells[static_cast<size_t>(i)].text_cell != 0)
            return index - i;
    }
    return index;
}

namespace {

constexpr uint32_t kMaxRelayoutPage = 100000;

int CellBottom(const LayoutCell& cell)
{
    return cell.y + cell.height - 1;
}

// Whether the edit position lies more than one character past the cell.
bool IsWellPast(const ScriptPosition& position, const LayoutCell& cell)
{
    const Paragraph* p = position.paragraph;
    const Paragraph* end = cell.range_start.paragraph;
    if (p == nullptr || end == nullptr)
        return false;
    if (p == end)
        return position.offset > cell.end_offset + 1;
    return p->index > end->index;
}


// The caret lies beyond the last position of the last page of the table.
bool CaretBeyondTable(const Screenplay& s)
{
    const PageInfoArray& pages = s.paginator->GetPages();
    if (s.viewer == nullptr || pages.IsEmpty())
        return false;
    const ScriptPosition caret = s.edit.caret;
    const ScriptPosition& end = pages.Item(pages.GetCount() - 1).end;
    if (caret.paragraph == nullptr || end.paragraph == nullptr)
        return false;
    if (caret.paragraph == end.paragraph)
        return caret.offset > end.offset;
    return caret.paragraph->index > end.paragraph->index;
}

// Lays pages out again at once from the page (or the one before it) while
// they are visible or near it, then restarts background pagination behind
// them in a second.
void RelayoutPagesFrom(Screenplay& s, uint32_t pagenumber, bool from_previous)
{
    Paginator& paginator = *s.paginator;
    uint32_t p = from_previous && pagenumber > 1 ? pagenumber - 1 : pagenumber;
    for (; p <= paginator.GetPages().GetCount(); ++p) {
        if (p > kMaxRelayoutPage) {
            AppLog(wxS("RelayoutParagraph(): pageinfo.pagenumber overflow"));
            break;
        }
        if (p > pagenumber + 1 && (s.viewer == nullptr || !s.viewer->IsPageVisible(p)))
            break;
        paginator.RedoPage(p, false);
    }
    if (from_previous && p > paginator.GetPages().GetCount() && CaretBeyondTable(s))
        paginator.GetPage(static_cast<uint32_t>(paginator.GetPages().GetCount()) + 1);
    paginator.RestartLater(p);
}

// The paragraph fitted where it was: the page takes its new extent, its
// extra cells and the range of cells the view repaints.
void FinishInPlace(Screenplay& s, wxDC& dc, PageInfo& page, int32_t from, int32_t to)
{
    const LayoutArray& cells = page.layout;
    for (size_t j = 0; j < cells.GetCount(); ++j) {
        if (cells[j].text_cell != 0 && cells[j].range_start.paragraph != nullptr) {
            page.start = cells[j].range_start;
            break;
        }
    }
    for (size_t j = cells.GetCount(); j-- > 0;) {
        if (cells[j].text_cell != 0 && cells[j].range_start.paragraph != nullptr) {
            page.end = cells[j].RangeEnd();
            break;
        }
    }
    page.first_cell = from;
    page.last_cell = cells.IsEmpty() ? 0 : to;
    s.layout.AdditionalLayout(dc, &page);
    s.layout.FinishCommonLayout(&page);
    page.repaint_valid = true;
}

}  // namespace

// The state of one in-place relayout: what the steps share.
struct RelayoutState {
    int32_t passed_from = 0;
    ScriptPosition passed;
    int vertical_start = 0;
    int text_height = 0;
    int old_bottom = 0;
    int32_t old_last_line = 0;
    LayoutArray following;
};

namespace {

// Skips the lines before the edit that cannot change.
void SkipUnaffectedLines(const LayoutArray& cells, const ScriptPosition& position, int32_t& from,
                         int32_t to)
{
    int32_t edit_row = 1;
    for (int32_t j = from; j <= to && j < static_cast<int32_t>(cells.GetCount()); ++j) {
        const LayoutCell& cell = cells[static_cast<size_t>(j)];
        if (cell.text_cell != 0 && position >= cell.range_start && cell.RangeEnd() >= position) {
            edit_row = cell.line_number;
            break;
        }
    }
    const int32_t count = static_cast<int32_t>(cells.GetCount());
    while (from + 1 < count) {
        const LayoutCell& cell = cells[static_cast<size_t>(from)];
        const LayoutCell& next = cells[static_cast<size_t>(from) + 1];
        const bool left = cell.format->align == kAlignLeft || cell.format->align == 0;
        if (!(cell.line_number < edit_row - 1 && IsWellPast(position, cell) &&
              next.range_start.paragraph != cell.range_start.paragraph && next.text_cell != 0 && left))
            return;
        ++from;
        while (from <= to && from < count && cells[static_cast<size_t>(from)].text_cell == 0)
            ++from;
        if (from > to)
            return;
    }
}

// How far above the first relaid line the pen starts: the space before
// the paragraph, when its first line is the one laid out again and the
// space is not swallowed at the top of the page or a column.
int SpaceBeforeEdit(Screenplay& s, const LayoutArray& cells, int32_t from, const LayoutCell& first,
                    Paragraph* para, const GridMetrics& grid)
{
    ScriptStyle style(nullptr, 0);
    if (para != nullptr)
        para->style->Merge(style, *para->style->GetBaseStyle());
    LayoutCursor& column_cursor = s.paginator->column_cursor;
    if (style.column == 2 && column_cursor.first < 0) {
        for (int32_t j = from - 1; j >= 0 && cells[static_cast<size_t>(j)].format->column == 1; --j)
            column_cursor.first = j;
    }
    const bool continuous = ShowsPagesContinuously(s.viewer);
    const bool previous_in_second = para == nullptr || para->GetPrevious() == nullptr ||
                                    para->GetPrevious()->style->GetBaseStyle()->column == 2;
    if (!((from > 0 || continuous) && first.range_start.offset == 0 && style.spacebefore > 0 &&
          (column_cursor.flag != 2 || previous_in_second) &&
          (column_cursor.first < 0 || column_cursor.first != static_cast<int32_t>(cells.GetCount())) &&
          !style.pagebreakbefore))
        return 0;
    const ScriptStyle* normal = s.styles.empty() ? nullptr : s.styles[kNormalText];
    int line = 0;
    if (normal != nullptr && normal->fixed_pitch && style.font == normal->font && style.size == normal->size)
        line = grid.LineHeight(s.normal_linesperinch);
    else
        line = static_cast<int>(6.0 / s.normal_linesperinch * (grid.ppi_y * style.size / 72));
    return static_cast<int>(line * style.spacebefore * s.element_spacing + 0.5);
}

// Takes cells from `from` on off the page: the paragraph's own cells up to
// `to` that reach the edit go to `earlier` (the layout reuses their breaks),
// those after `to` to the state's `following`.
void DetachCells(LayoutArray& cells, int32_t from, int32_t to, RelayoutState& state, LayoutArray& earlier)
{
    for (int32_t j = from + 1; j <= to; ++j) {
        const LayoutCell& cell = cells[static_cast<size_t>(j)];
        if (cell.text_cell == 0)
            break;
        if (cell.RangeEnd() >= state.passed)
            earlier.Add(cell);
    }
    for (size_t j = static_cast<size_t>(to) + 1; j < cells.GetCount(); ++j)
        state.following.Add(cells[j]);
    cells.RemoveAt(static_cast<size_t>(from), cells.GetCount() - static_cast<size_t>(from));
}

// The relaid paragraph grew: the cells after it move down by as much, and
// must all still fit on the page. False when the page must be laid out
// again instead.
bool ShiftFollowingCells(Screenplay& s, LayoutArray& cells, const RelayoutState& state, int new_bottom,
                         const GridMetrics& grid)
{
    const Paragraph* last = cells.Last().range_start.paragraph;
    if (last != nullptr && last->GetNext() != nullptr)
        return false;
    const int shift = new_bottom - state.old_bottom;
    const int32_t line_shift = cells.Last().line_number - state.old_last_line;
    const int bottom = grid.Y(s.page_height - s.margin_bottom);
    for (size_t j = 0; j < state.following.GetCount(); ++j) {
        LayoutCell cell = state.following[j];
        cell.y += shift;
        if (cell.line_number != 0)
            cell.line_number += line_shift;
        if (CellBottom(cell) > bottom)
            return false;
        cells.Add(cell);
    }
    return true;
}

}  // namespace

void ScriptLayout::RelayoutParagraph(wxDC& dc, PageInfo& page, ScriptPosition& position, int32_t& from,
                                     int32_t& to)
{
    LayoutArray& cells = page.layout;
    if (from < 0 || to < from || static_cast<size_t>(to) >= cells.GetCount()) {
        // The paragraph has no cells on the page: it is laid out afresh.
        page.repaint_valid = false;
        page.dirty = true;
        return;
    }
    RelayoutState state;
    state.passed_from = from;
    state.passed = position;
    SkipUnaffectedLines(cells, position, from, to);
    if (AppLogWants(kLogLayout))
        AppLog(wxString::Format("RelayoutParagraph(): from = %u, to = %u", static_cast<unsigned>(from),
                                static_cast<unsigned>(to)));
    if (to < from || from < 0 || static_cast<size_t>(to) >= cells.GetCount()) {
        page.repaint_valid = false;
        page.dirty = true;
        return;
    }
    const GridMetrics grid = GetGridMetrics(m_script);
    const LayoutCell first = cells[static_cast<size_t>(from)];
    if (position >= first.range_start && position != first.range_start)
        position = first.range_start;
    const int origin_x = first.x - grid.X(first.format->leftindent + m_script.margin_left);
    state.vertical_start = first.slot_top - grid.Y(m_script.margin_top);
    for (int32_t j = 0; j < from; ++j)
        state.vertical_start = std::max(state.vertical_start, cells[static_cast<size_t>(j)].pen_y_after);
    state.text_height = grid.Y(m_script.page_height - m_script.margin_bottom - m_script.margin_top);
    state.old_bottom = CellBottom(cells[static_cast<size_t>(to)]);
    state.old_last_line = cells[static_cast<size_t>(to)].line_number;
    state.vertical_start -= SpaceBeforeEdit(m_script, cells, from, first, position.paragraph, grid);

    LayoutArray earlier;
    DetachCells(cells, from, to, state, earlier);
    const bool valid_paragraph = position.IsValid();
    const double fraction = valid_paragraph ? position.paragraph->page_fraction : 0.0;

    page.relaid = true;
    wxPoint pen(origin_x, state.vertical_start);
    LayoutParagraph(dc, pen, page, position, first.line_number, &earlier);

    const uint32_t pagenumber = page.pagenumber;
    bool in_place = false;
    if (cells.GetCount() > static_cast<size_t>(from)) {
        const LayoutCell& made = cells[static_cast<size_t>(from)];
        if (made.range_start.IsValid() && valid_paragraph)
            made.range_start.paragraph->page_fraction = fraction;
        to = static_cast<int32_t>(cells.GetCount()) - 1;
        const int new_bottom = cells.IsEmpty() ? 0 : CellBottom(cells.Last());
        if (new_bottom == state.old_bottom) {
            for (size_t j = 0; j < state.following.GetCount(); ++j)
                cells.Add(state.following[j]);
            in_place = true;
        } else if (new_bottom > state.old_bottom && state.vertical_start < state.text_height &&
                   made.format->column == 0) {
            if (!ShiftFollowingCells(m_script, cells, state, new_bottom, grid) ||
                (position.paragraph == nullptr && pagenumber < m_script.pagecount)) {
                RelayoutPagesFrom(m_script, pagenumber, false);
                return;
            }
            in_place = true;
        }
    }
    if (!in_place) {
        RelayoutPagesFrom(m_script, pagenumber, true);
        return;
    }
    FinishInPlace(m_script, dc, page, state.passed_from, to);
}
