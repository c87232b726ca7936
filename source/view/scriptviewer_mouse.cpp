// The window side of the mouse in a script view: the toolkit's mouse events
// handed to the input controller, client points mapped to line cells and
// script positions, and the drag of the selection out of the view.
#include "commands/scripteditor.h"
#include "foundation/textutil.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/marginicons.h"
#include "view/scriptinputcontroller.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

void MouseViewerDragTimer::Notify()
{
    m_view->Input().DragTimerTick(NextTick() == 0);
}

wxPoint ScriptViewer::Unzoomed(const wxPoint& point) const
{
    return wxPoint(static_cast<int>(point.x / m_zoom), static_cast<int>(point.y / m_zoom));
}

// ---- hit test

ScriptIcon* ScriptViewer::FindPageIcon(const ScriptPosition& position, int kind)
{
    if (!InScreenplay(position))
        return nullptr;
    const uint32_t n = GetPageOfPosition(position, GetCurrentPage(false), false);
    if (n == 0 || n > Geometry().ComputedPages())
        return nullptr;
    PageInfo* page = m_screenplay->paginator->GetPage(n);
    for (size_t i = 0; i < page->icons.GetCount(); ++i) {
        ScriptIcon& icon = page->icons.Item(i);
        if (icon.paragraph == position.paragraph && IconKindMatches(icon.kind, kind))
            return &icon;
    }
    return nullptr;
}

// Nearest line first, then the nearest cell along it: a row of dual
// dialogue holds cells of both columns at one height. Page units.
int ScriptViewer::NearestTextCell(const PageInfo& page, double px, double py, bool exact) const
{
    int best = -1;
    double best_dy = std::numeric_limits<double>::max();
    double best_dx = best_dy;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& c = page.layout[i];
        if (c.text_cell == 0 || !InScreenplay(c.range_start))
            continue;
        const double top = c.y * m_yscale_adjust;
        const double bottom = (c.y + c.height) * m_yscale_adjust;
        const double dy = py < top ? top - py : py >= bottom ? py - bottom : 0;
        const double dx = px < c.x ? c.x - px : px >= c.x + c.width ? px - (c.x + c.width) : 0;
        if (exact && (dx != 0 || dy != 0))
            continue;
        if (dy < best_dy - 0.5 || (std::abs(dy - best_dy) <= 0.5 && dx < best_dx)) {
            best = static_cast<int>(i);
            best_dy = dy;
            best_dx = dx;
        }
    }
    return best;
}

ViewHit ScriptViewer::HitTest(int x, int y, bool exact)
{
    ViewHit hit;
    if (!m_screenplay || !m_screenplay->paginator)
        return hit;
    const ViewGeometry g = Geometry();
    const uint32_t n = g.GetPageAtPoint(wxPoint(x, y));
    if (n == 0 || n > g.PageCount())
        return hit;
    const PageInfo* page = m_screenplay->paginator->GetPage(n);
    if (page->pagenumber == 0)
        return hit;
    const wxPoint origin = g.PageOrigin(n);
    const double px = x / m_zoom - origin.x;
    const int best = NearestTextCell(*page, px, y / m_zoom - origin.y, exact);
    if (best < 0)
        return hit;
    const LayoutArray& cells = page->layout;
    const LayoutCell& c = cells[static_cast<size_t>(best)];
    hit.cell = best;
    hit.page = n;
    hit.page_info = page;
    hit.offset = OffsetInCell(c, static_cast<int>(px - c.x + 0.5));
    const CellChars text = GetCellChars(c);
    const auto length = static_cast<int>(text.length);
    if (hit.offset == length && length > 0) {
        const int next = best + ScriptLayout::CountCellsForward(cells, best);
        const bool has_next = next < static_cast<int>(cells.GetCount());
        const bool image = (c.format->set_mask & kStyleImage) != 0;
        // The caret stays on the clicked line: before the character at which
        // the line wrapped (an image run keeps its end), before a line feed,
        // and before the last character of a page whose paragraph goes on.
        const bool wraps = has_next && cells[static_cast<size_t>(next)].line_number != c.line_number &&
                           cells[static_cast<size_t>(next)].range_start.paragraph == c.range_start.paragraph &&
                           !image;
        const bool continues = !has_next && c.last_line == 0;
        if (wraps || continues || text.Last() == '\n')
            --hit.offset;
    }
    return hit;
}

ScriptPosition ScriptViewer::MousePosition(int x, int y)
{
    return CellHitToPosition(HitTest(x, y, false));
}

int ScriptViewer::RunDrag(wxDataObject& data)
{
    wxDropSource source(data, this);
    return source.DoDragDrop(wxDrag_DefaultMove);
}

// ---- hover

bool ScriptViewer::IsExpanded(const ScriptIcon& icon)
{
    return IsAltIconExpanded(icon);
}
