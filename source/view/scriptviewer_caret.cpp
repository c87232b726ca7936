// Caret movement and selection of ScriptViewer: the navigation keys, the
// movements over the laid-out pages, word boundaries, the keyboard
// selection from its anchor, and placing and reporting the caret.
#include "commands/scripteditor.h"
#include "model/spellthread.h"
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/formatpanelservices.h"
#include "view/keyrules.h"
#include "view/navigatorservices.h"
#include "view/scriptviewer.h"
#include "view/cardservices.h"
#include "view/viewaccessible.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"
#include "view/wordbounds.h"

#include <wx/aui/auibook.h>
#include <wx/caret.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNowhere = -10000;

int Length(const ScriptPosition& position)
{
    return position.paragraph->GetLength();
}

// The notebook page that holds the window, or null outside the notebook.
wxWindow* PageOf(wxWindow* window, const wxAuiNotebook& notebook)
{
    while (window != nullptr && window->GetParent() != &notebook)
        window = window->GetParent();
    return window;
}

// Whether another view is the main window's current one and the view
// shares its group of tabs, so that it lies hidden behind it. A view in
// another group of a split notebook is in sight and still reports.
bool HiddenBehindCurrentView(ViewHost* main, wxWindow& view)
{
    if (main == nullptr)
        return false;
    wxWindow* current = main->GetScriptViewerWindow();
    wxAuiNotebook* notebook = main->GetDocumentNotebook();
    if (current == nullptr || current == &view || notebook == nullptr)
        return false;
    wxAuiTabCtrl* mine = nullptr;
    wxAuiTabCtrl* theirs = nullptr;
    int index = 0;
    return notebook->FindTab(PageOf(&view, *notebook), &mine, &index) &&
           notebook->FindTab(PageOf(current, *notebook), &theirs, &index) && mine == theirs;
}

ScriptPosition Clamped(const ScriptPosition& position)
{
    ScriptPosition p = position;
    p.offset = std::clamp(p.offset, 0, Length(p));
    return p;
}

// Hides the window's caret for the life of a movement and shows it again
// when it was shown before.
class HiddenCaret {
public:
    explicit HiddenCaret(ScriptViewer& view) : m_view(view), m_shown(view.IsCaretVisible())
    {
        if (m_shown)
            m_view.ShowCaret(false);
    }
    ~HiddenCaret()
    {
        if (m_shown)
            m_view.ShowCaret(true);
    }
    HiddenCaret(const HiddenCaret&) = delete;
    HiddenCaret& operator=(const HiddenCaret&) = delete;

private:
    ScriptViewer& m_view;
    bool m_shown;
};

// A cell of the caret's line for vertical movement: in dual dialogue only
// cells outside it or of the caret's own column count.
bool InCaretColumn(const LayoutCell& cell, const LayoutCell& caret_cell)
{
    const Paragraph* mine = caret_cell.range_start.paragraph;
    const int mark = mine != nullptr ? mine->dual_column : 0;
    if (mark == 0 && caret_cell.format->column == 0)
        return true;
    const Paragraph* p = cell.range_start.paragraph;
    const int other = p != nullptr ? p->dual_column : 0;
    return (other == 0 && cell.format->column == 0) || other == mark || cell.format->column == caret_cell.format->column;
}

}  // namespace

// ---- navigation keys

void ScriptViewer::NavigationKey(int key, int modifiers)
{
    const bool shift = (modifiers & kKeyShift) != 0;
    if (shift && !InScreenplay(m_edit->caret))
        m_edit->caret = m_edit->active_end;
    if (!InScreenplay(m_edit->caret))
        TakeCaretFromSelection(key);
    if (!InScreenplay(m_edit->caret))
        return;
    if (!shift) {
        if (ValidForwardRange(m_edit->selection)) {
            const bool shown = PositionBefore(m_edit->selection.start, m_edit->selection.end);
            m_edit->selection = ScriptRange();
            if (shown) {
                Invalidate(Invalidation::View());
            }
        }
    } else {
        m_keyselecting = true;
    }
    m_editor->EndTyping(false, false);
    MoveByModifiers(key, modifiers);
    if (!shift) {
        m_edit->anchor = ScriptRange(m_edit->caret, m_edit->caret);
    } else {
        ExtendSelection();
        m_pendingclick = ScriptPosition();
        RedrawSelectionChange();
    }
    m_keyselecting = false;
}

void ScriptViewer::TakeCaretFromSelection(int key)
{
    if (!ValidForwardRange(m_edit->selection))
        return;
    HiddenCaret hidden(*this);
    ScriptPosition p;
    switch (key) {
    case WXK_END:
    case WXK_PAGEDOWN:
        p = m_edit->selection.end;
        break;
    case WXK_LEFT:
        p = m_edit->selection.start;
        p.Next();
        break;
    case WXK_RIGHT:
        p = m_edit->selection.end;
        p.Previous();
        break;
    default:
        p = m_edit->selection.start;
        break;
    }
    m_edit->caret = Clamped(p);
    ScrollToCaret(0);
    m_edit->goal_x = GoalFromClientX(ScriptPositionToPoint(m_edit->caret, false).x);
}

void ScriptViewer::MoveByModifiers(int key, int modifiers)
{
    const int d = key == WXK_LEFT || key == WXK_UP || key == WXK_PAGEUP ? -1 : 1;
    if ((modifiers & kKeyCtrl) != 0) {
        if (key == WXK_END)
            MoveToEnd();
        else if (key == WXK_HOME)
            MoveToStart();
        else if (key == WXK_LEFT || key == WXK_RIGHT)
            MoveWord(d);
        else if (key == WXK_UP || key == WXK_DOWN)
            ScrollLine(d);
        return;
    }
    if ((modifiers & kKeyAlt) != 0) {
        if (key == WXK_UP || key == WXK_DOWN)
            MoveParagraph(d);
        else if (key == WXK_PAGEUP || key == WXK_PAGEDOWN)
            MoveToPage(d);
        return;
    }
    if (modifiers != 0 && modifiers != kKeyShift)
        return;
    switch (key) {
    case WXK_END:
        MoveLineEnd();
        break;
    case WXK_HOME:
        MoveLineStart();
        break;
    case WXK_LEFT:
    case WXK_RIGHT:
        MoveCharacter(d);
        break;
    case WXK_UP:
    case WXK_DOWN:
        MoveLine(d);
        break;
    default:
        MovePage(d);
        break;
    }
}

void ScriptViewer::ExtendSelection()
{
    if (!ValidForwardRange(m_edit->anchor)) {
        if (!ValidForwardRange(m_edit->selection))
            return;
        m_edit->anchor = m_edit->selection;
    }
    if (!InScreenplay(m_edit->caret))
        return;
    if (m_edit->anchor.start == m_edit->caret && m_edit->anchor.end == m_edit->caret)
        m_edit->selection = ScriptRange();
    else if (PositionBefore(m_edit->caret, m_edit->anchor.end))
        m_edit->selection = ScriptRange(m_edit->caret, m_edit->anchor.end);
    else
        m_edit->selection = ScriptRange(m_edit->anchor.start, m_edit->caret);
}

// ---- the frame of every movement

void ScriptViewer::MakeCaretVisible()
{
    if (IsPositionVisible(m_edit->caret))
        return;
    Freeze();
    ScrollToPosition(m_edit->caret, 0);
    Thaw();
}

void ScriptViewer::FinishMove(int scroll_mode)
{
    UpdateCaret(false);
    ScrollToPosition(InScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.end, scroll_mode);
}

void ScriptViewer::MoveCharacter(int direction)
{
    HiddenCaret hidden(*this);
    if (!InScreenplay(m_edit->caret))
        return;
    MakeCaretVisible();
    ScriptPosition p = Clamped(m_edit->caret);
    if (direction < 0)
        p.Previous();
    else
        p.Next();
    m_edit->caret = p;
    FinishMove(direction < 0 ? -1 : 1);
}

namespace {

// One position back, landing on the previous paragraph's last character
// when it crosses into it; false at the start of the script.
bool StepBack(ScriptPosition& p)
{
    const ScriptPosition old = p;
    if (!p.Previous())
        return false;
    if (p.paragraph != old.paragraph)
        p.Previous();
    return p != old;
}

// One position on, passing over a paragraph's end; false at the end of the
// script.
bool StepOn(ScriptPosition& p)
{
    const ScriptPosition old = p;
    if (!p.Next())
        return false;
    if (p.offset == Length(p))
        p.Next();
    return p != old;
}

bool SeparatorAt(const ScriptPosition& p)
{
    return IsSeparatorAt(p.paragraph->GetText(), p.offset);
}

}  // namespace

void ScriptViewer::MoveWord(int direction)
{
    HiddenCaret hidden(*this);
    if (!InScreenplay(m_edit->caret))
        return;
    MakeCaretVisible();
    ScriptPosition p = Clamped(m_edit->caret);
    if (direction < 0) {
        for (;;) {
            if (!StepBack(p))
                return;
            while (SeparatorAt(p) && StepBack(p)) {
            }
            p = GetWordStart(p);
            if (Length(p) != 0)
                break;
        }
        m_edit->caret = p;
        FinishMove(0);
        return;
    }
    ScriptPosition from = p;
    for (;;) {
        const ScriptPosition word_end = GetWordEnd(from);
        ScriptPosition q = word_end;
        if (!StepOn(q)) {
            m_edit->caret = q;
            FinishMove(0);
            return;
        }
        while (SeparatorAt(q) && StepOn(q)) {
        }
        const wxString text = word_end.paragraph->GetText();
        ScriptPosition next;
        if (m_keyselecting && word_end != from && word_end.offset < static_cast<int>(text.length()) &&
            IsSeparatorAt(text, word_end.offset) && text[static_cast<size_t>(word_end.offset)] != ' ') {
            next = word_end;
        } else if (q.paragraph != from.paragraph &&
                   (word_end.offset < Length(word_end) || from.offset < Length(from))) {
            next = ScriptPosition(from.paragraph, Length(from));
        } else {
            next = GetWordStart(q);
        }
        if (Length(next) != 0 || next == from) {
            m_edit->caret = next;
            break;
        }
        from = next;
    }
    FinishMove(0);
}

// The caret's cell, once the caret is made visible; none when it is not
// laid out.
ViewHit ScriptViewer::CaretCell()
{
    if (!InScreenplay(m_edit->caret))
        return {};
    MakeCaretVisible();
    return ScriptPositionToCell(Clamped(m_edit->caret), false);
}

namespace {

// A cell of the same visual line and column as the caret's, in which the
// caret can stand.
bool OnCaretLine(const LayoutCell& cell, const LayoutCell& caret_cell)
{
    return cell.line_number == caret_cell.line_number && cell.text_cell != 0 &&
           cell.format->column == caret_cell.format->column;
}

}  // namespace

void ScriptViewer::MoveLineStart()
{
    HiddenCaret hidden(*this);
    const ViewHit hit = CaretCell();
    if (hit.page_info == nullptr || hit.cell < 0)
        return;
    const LayoutArray& cells = hit.page_info->layout;
    int i = hit.cell;
    while (i > 0 && OnCaretLine(cells[static_cast<size_t>(i) - 1], cells[static_cast<size_t>(hit.cell)]))
        --i;
    m_edit->caret = cells[static_cast<size_t>(i)].range_start;
    FinishMove(0);
}

void ScriptViewer::MoveLineEnd()
{
    HiddenCaret hidden(*this);
    const ViewHit hit = CaretCell();
    if (hit.page_info == nullptr || hit.cell < 0)
        return;
    const LayoutArray& cells = hit.page_info->layout;
    const LayoutCell& mine = cells[static_cast<size_t>(hit.cell)];
    const auto count = static_cast<int>(cells.GetCount());
    for (int i = hit.cell; i < count; ++i) {
        const LayoutCell& c = cells[static_cast<size_t>(i)];
        if (!OnCaretLine(c, mine))
            break;
        m_edit->caret = ScriptPosition(c.range_start.paragraph, c.end_offset + 1);
        const int n = ScriptLayout::CountCellsForward(cells, i);
        if (i + n < count) {
            const LayoutCell& next = cells[static_cast<size_t>(i + n)];
            if (next.line_number != c.line_number && next.range_start.paragraph == c.range_start.paragraph)
                --m_edit->caret.offset;
        } else if (c.last_line == 0) {
            --m_edit->caret.offset;
            break;
        }
    }
    m_edit->caret = Clamped(m_edit->caret);
    FinishMove(0);
}

ScriptRange ScriptViewer::GetLineRange(const ScriptPosition& position)
{
    if (!InScreenplay(position))
        return ScriptRange();
    const ScriptPosition at = Clamped(position);
    const ViewHit hit = ScriptPositionToCell(at, false);
    if (hit.page_info == nullptr || hit.cell < 0)
        return ScriptRange();
    const LayoutArray& cells = hit.page_info->layout;
    const LayoutCell& mine = cells[static_cast<size_t>(hit.cell)];
    int first = hit.cell;
    while (first > 0 && OnCaretLine(cells[static_cast<size_t>(first) - 1], mine) &&
           cells[static_cast<size_t>(first) - 1].range_start.paragraph == at.paragraph)
        --first;
    const auto count = static_cast<int>(cells.GetCount());
    int last = hit.cell;
    while (last + 1 < count && OnCaretLine(cells[static_cast<size_t>(last) + 1], mine) &&
           cells[static_cast<size_t>(last) + 1].range_start.paragraph == at.paragraph)
        ++last;
    ScriptPosition start = cells[static_cast<size_t>(first)].range_start;
    start.offset = std::clamp(start.offset, 0, Length(at));
    // A line's cells end at its last character, the space it breaks at
    // included: the next line starts after it.
    const int end = std::clamp(cells[static_cast<size_t>(last)].end_offset + 1, start.offset, Length(at));
    return ScriptRange(start, ScriptPosition(at.paragraph, end));
}

wxRect ScriptViewer::GetCharacterRect(const ScriptPosition& position)
{
    if (!InScreenplay(position))
        return wxRect();
    const ScriptPosition at = Clamped(position);
    const ViewHit hit = ScriptPositionToCell(at, false);
    const wxPoint point = HitToPoint(hit);
    if (hit.page_info == nullptr || hit.cell < 0 || point.x == kNowhere)
        return wxRect();
    const LayoutCell& cell = hit.page_info->layout[static_cast<size_t>(hit.cell)];
    const int chars = static_cast<int>(GetCellChars(cell).length);
    int width = 0;
    if (hit.offset < chars)
        width = static_cast<int>((CellTextWidth(cell, hit.offset + 1) - CellTextWidth(cell, hit.offset)) * m_zoom);
    if (width <= 0)
        width = std::max(1, static_cast<int>(NormalCharWidth() * m_zoom));
    int text_height = cell.height;
    if (cell.fixed_pitch == 0)
        text_height = std::max(cell.height, cell.line_height);
    const int height = std::max(1, static_cast<int>(text_height * m_yscale_adjust * m_zoom));
    return wxRect(point, wxSize(width, height));
}

// ---- vertical movement

int ScriptViewer::ClientXFromGoal() const
{
    return static_cast<int>((m_pixelsperinchx * m_edit->goal_x - 0.5 - m_scrollx) * m_zoom);
}

double ScriptViewer::GoalFromClientX(int x) const
{
    return (x / m_zoom + m_scrollx + 0.5) / std::max(1, m_pixelsperinchx);
}

int ScriptViewer::OffsetInCell(const LayoutCell& cell, int x)
{
    const auto length = static_cast<int>(GetCellChars(cell).length);
    if (x <= 0 || length == 0)
        return 0;
    if (cell.fixed_pitch != 0 && cell.char_width > 0)
        return std::clamp((x + cell.char_width / 2) / cell.char_width, 0, length);
    int before = 0;
    for (int k = 1; k <= length; ++k) {
        const int w = CellTextWidth(cell, k);
        if (w >= x)
            return x - before < w - x ? k - 1 : k;
        before = w;
    }
    return length;
}

ScriptPosition ScriptViewer::PositionOnLine(uint32_t page_number, int cell_index, int client_x)
{
    const PageInfo* page = m_screenplay->paginator->GetPage(page_number);
    const LayoutArray& cells = page->layout;
    const LayoutCell& target = cells[static_cast<size_t>(cell_index)];
    const wxPoint origin = Geometry().PageOrigin(page_number);
    const double x = client_x / m_zoom - origin.x;
    // The cell of the line (and of the target's column) that holds x, or
    // the nearest one.
    int best = cell_index;
    double distance = 1e18;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        const LayoutCell& c = cells[i];
        if (c.text_cell == 0 || c.line_number != target.line_number || !InCaretColumn(c, target) ||
            !InScreenplay(c.range_start))
            continue;
        const double d = x < c.x ? c.x - x : x >= c.x + c.width ? x - (c.x + c.width) : 0;
        if (d < distance) {
            distance = d;
            best = static_cast<int>(i);
        }
    }
    const LayoutCell& c = cells[static_cast<size_t>(best)];
    ViewHit hit;
    hit.cell = best;
    hit.page = page_number;
    hit.page_info = page;
    hit.offset = OffsetInCell(c, static_cast<int>(x - c.x + 0.5));
    // The caret stays on the line: before a line break that ends it, and
    // before the character at which a wrapped paragraph goes on below.
    const CellChars text = GetCellChars(c);
    const auto length = static_cast<int>(text.length);
    if (hit.offset == length && length > 0) {
        const int next = best + ScriptLayout::CountCellsForward(cells, best);
        const bool wraps = next < static_cast<int>(cells.GetCount()) &&
                           cells[static_cast<size_t>(next)].line_number != c.line_number &&
                           cells[static_cast<size_t>(next)].range_start.paragraph == c.range_start.paragraph;
        if (wraps || text.Last() == '\n')
            --hit.offset;
    }
    return CellHitToPosition(hit);
}

ScriptPosition ScriptViewer::PositionFromPoint(int x, int y)
{
    if (!m_screenplay || !m_screenplay->paginator)
        return {};
    const ViewGeometry g = Geometry();
    const uint32_t n = std::min(g.GetPageAtPoint(wxPoint(x, y)), g.PageCount());
    const PageInfo* page = m_screenplay->paginator->GetPage(n);
    if (page->pagenumber == 0)
        return {};
    const wxPoint origin = g.PageOrigin(n);
    const int best = NearestTextCell(*page, x / m_zoom - origin.x, y / m_zoom - origin.y, false);
    if (best < 0)
        return {};
    return PositionOnLine(n, best, x);
}

// The first text line of the next page or the last of the previous one.
bool ScriptViewer::MoveLineAcrossPage(int direction, const ViewHit& hit, int target_x)
{
    if (m_viewmode == kViewSideBySide)
        return false;
    const uint32_t n = direction > 0 ? hit.page + 1 : hit.page - 1;
    if (n == 0 || (direction > 0 && n > Geometry().PageCount()))
        return false;
    const PageInfo* page = m_screenplay->paginator->GetPage(n);
    const auto count = static_cast<int>(page->layout.GetCount());
    for (int k = 0; k < count; ++k) {
        const int i = direction > 0 ? k : count - 1 - k;
        const LayoutCell& c = page->layout[static_cast<size_t>(i)];
        if (c.text_cell != 0 && InScreenplay(c.range_start)) {
            const ScriptPosition p = PositionOnLine(n, i, target_x);
            if (!InScreenplay(p))
                return false;
            m_edit->caret = p;
            return true;
        }
    }
    return false;
}

namespace {

// The position at the client x on the line that holds the caret, or the
// fallback when that line is no text line, is dual dialogue or gives no
// position.
ScriptPosition AtTargetXOnLineOf(ScriptViewer& view, const ScriptPosition& caret, int x,
                                 const ScriptPosition& fallback)
{
    const ScriptPosition at = Clamped(caret);
    const ViewHit hit = view.ScriptPositionToCell(at, false);
    if (hit.page_info == nullptr || hit.cell < 0)
        return fallback;
    const LayoutCell& cell = hit.page_info->layout[static_cast<size_t>(hit.cell)];
    if (cell.text_cell == 0 || at.paragraph->dual_column != 0 || cell.format->column != 0)
        return fallback;
    const wxPoint point = view.ScriptPositionToPoint(at, false);
    const ScriptPosition there = view.PositionFromPoint(x, point.y + view.LineHeight() / 2);
    return InScreenplay(there) ? there : fallback;
}

}  // namespace

void ScriptViewer::MoveLine(int direction)
{
    HiddenCaret hidden(*this);
    const ViewHit hit = CaretCell();
    if (hit.page_info == nullptr || hit.cell < 0)
        return;
    const ScriptPosition start = Clamped(m_edit->caret);
    const int target_x = ClientXFromGoal();
    const LayoutArray& cells = hit.page_info->layout;
    const LayoutCell& mine = cells[static_cast<size_t>(hit.cell)];
    const auto count = static_cast<int>(cells.GetCount());
    int target = -1;
    for (int i = hit.cell + direction; i >= 0 && i < count; i += direction) {
        const LayoutCell& c = cells[static_cast<size_t>(i)];
        if (c.text_cell == 0 || c.line_number == mine.line_number || !InScreenplay(c.range_start) ||
            !InCaretColumn(c, mine))
            continue;
        const bool beyond = direction > 0 ? c.line_number > mine.line_number || c.y >= mine.y + mine.height - 1
                                          : c.line_number < mine.line_number || c.y + c.height - 1 <= mine.y;
        if (beyond) {
            target = i;
            break;
        }
    }
    bool keep_goal = true;
    if (target >= 0) {
        m_edit->caret = PositionOnLine(hit.page, target, target_x);
    } else if (!MoveLineAcrossPage(direction, hit, target_x)) {
        if (direction > 0)
            MoveLineEnd();
        else
            MoveLineStart();
        return;
    }
    if (!InScreenplay(m_edit->caret) || m_edit->caret == start) {
        // The line above or below gave back the caret itself: step over
        // the end of the line (Down) or its start (Up), and in another
        // paragraph go on to the target x of the line reached.
        m_edit->caret = start;
        keep_goal = false;
        if (direction > 0) {
            MoveLineEnd();
            MoveCharacter(1);
        } else {
            MoveLineStart();
            MoveCharacter(-1);
        }
        if (m_edit->caret.paragraph == start.paragraph) {
            if (m_edit->caret.offset == start.offset && direction > 0)
                m_edit->caret = ScriptPosition(start.paragraph, Length(start));
            else if (m_edit->caret.offset == start.offset)
                MoveLineStart();
        } else if (m_viewmode != kViewSideBySide) {
            m_edit->caret = AtTargetXOnLineOf(*this, m_edit->caret, target_x, start);
        }
    }
    ScrollToPosition(m_edit->caret, direction);
    UpdateCaret(keep_goal);
}

void ScriptViewer::MovePage(int direction)
{
    HiddenCaret hidden(*this);
    if (!InScreenplay(m_edit->caret))
        return;
    MakeCaretVisible();
    const ScriptPosition start = m_edit->caret;
    const wxPoint point = ScriptPositionToPoint(m_edit->caret, false);
    const int old_scroll = m_scrolly;
    const int line = static_cast<int>(LineHeight() * m_zoom);
    ScrollPage(direction);
    int y = point.y;
    if (GetPrefs().GetBool("Center typing"))
        y = 5 * GetClientSize().y / 12;
    ScriptPosition p = PositionFromPoint(point.x, y);
    if (m_scrolly == old_scroll)
        p = PositionFromPoint(point.x, direction < 0 ? line : GetClientSize().y - line);
    else if (direction > 0 && InScreenplay(p) && ScriptPositionToPoint(p, false).y + 2 * line <= y)
        p = PastShortPage(p, point.x);
    if (InScreenplay(p))
        m_edit->caret = p;
    const ScriptPosition at_goal =
        PositionFromPoint(ClientXFromGoal(), ScriptPositionToPoint(m_edit->caret, false).y + line / 2);
    if (InScreenplay(at_goal))
        m_edit->caret = at_goal;
    if (m_edit->caret == start) {
        if (direction < 0)
            MoveLineStart();
        else
            MoveLineEnd();
    }
    ScrollToPosition(m_edit->caret, 0);
    UpdateCaret(true);
    Repaint();
}

// A page that ends early (at a forced break) leaves blank paper below its
// text, where a point finds the page's last line: Page Down would stay on
// that page for ever. From the last line of a page, the next page's first
// line at the same x; p itself when it is not on its page's last line.
ScriptPosition ScriptViewer::PastShortPage(const ScriptPosition& p, int target_x)
{
    const ViewHit hit = ScriptPositionToCell(p, false);
    if (hit.page_info == nullptr || hit.cell < 0)
        return p;
    const LayoutArray& cells = hit.page_info->layout;
    const int line = cells[static_cast<size_t>(hit.cell)].line_number;
    for (size_t i = static_cast<size_t>(hit.cell) + 1; i < cells.GetCount(); ++i) {
        if (cells[i].text_cell != 0 && cells[i].line_number > line)
            return p;
    }
    const ScriptPosition caret = m_edit->caret;
    ScriptPosition next = p;
    if (MoveLineAcrossPage(1, hit, target_x))
        next = m_edit->caret;
    m_edit->caret = caret;
    return next;
}

void ScriptViewer::MoveToPage(int direction)
{
    HiddenCaret hidden(*this);
    uint32_t b = GetCurrentPage(false);
    if (b == 0)
        return;
    if (InScreenplay(m_edit->caret))
        MakeCaretVisible();
    const uint32_t c = m_viewmode == kViewSideBySide ? std::max(1u, m_pagesacross) : 1;
    if (direction > 0) {
        b += c;
        if (b > Geometry().PageCount())
            return;
    } else {
        b = b <= c ? 1 : b - c;
    }
    const uint32_t before = m_viewmode == kViewSideBySide ? (b > c ? b - c : 0) : b - 1;
    m_scrolly = std::max(0, TotalPagesHeight(before));
    ConstrainScrollPosition();
    const ScriptPosition p = PositionFromPoint(0, static_cast<int>(LineHeight() * m_zoom));
    if (InScreenplay(p))
        m_edit->caret = p;
    UpdateCaret(false);
    Invalidate(Invalidation::View());
}

void ScriptViewer::MoveParagraph(int direction)
{
    HiddenCaret hidden(*this);
    if (!InScreenplay(m_edit->caret))
        return;
    MakeCaretVisible();
    Paragraph* p = m_edit->caret.paragraph;
    if (direction < 0) {
        if (p->GetPrevious() == nullptr) {
            MoveLineStart();
            return;
        }
        m_edit->caret = ScriptPosition(p->GetPrevious(), 0);
    } else {
        m_edit->caret = p->GetNext() != nullptr ? ScriptPosition(p->GetNext(), 0) : ScriptPosition(p, p->GetLength());
    }
    FinishMove(0);
}

void ScriptViewer::MoveToEnd()
{
    HiddenCaret hidden(*this);
    if (!InScreenplay(m_edit->caret))
        return;
    MakeCaretVisible();
    Paginator& paginator = *m_screenplay->paginator;
    paginator.Finish();
    const PageInfo* page = paginator.GetPage(m_screenplay->pagecount);
    if (page->pagenumber == 0 || page->layout.IsEmpty())
        return;
    const LayoutArray& cells = page->layout;
    auto i = static_cast<int32_t>(cells.GetCount()) - 1;
    if (cells[static_cast<size_t>(i)].text_cell == 0)
        i -= ScriptLayout::CountCellsBackward(cells, i);
    if (i < 0 || !InScreenplay(cells[static_cast<size_t>(i)].RangeEnd()))
        return;
    const LayoutCell& last = cells[static_cast<size_t>(i)];
    m_edit->caret = Clamped(ScriptPosition(last.range_start.paragraph, last.end_offset + 1));
    FinishMove(0);
}

void ScriptViewer::MoveToStart()
{
    HiddenCaret hidden(*this);
    if (InScreenplay(m_edit->caret) && !IsPositionVisible(m_edit->caret)) {
        Freeze();
        ScrollToPosition(m_edit->caret, 0);
        Thaw();
    }
    m_edit->caret = ScriptPosition(m_screenplay->root, 0);
    UpdateCaret(false);
    ScrollToCaret(0);
}

// ---- words and selections

ScriptPosition ScriptViewer::GetWordStart(const ScriptPosition& position) const
{
    if (!InScreenplay(position))
        return position;
    return ScriptPosition(position.paragraph, WordStartIn(position.paragraph->GetText(), position.offset));
}

ScriptPosition ScriptViewer::GetWordEnd(const ScriptPosition& position) const
{
    if (!InScreenplay(position))
        return position;
    return ScriptPosition(position.paragraph, WordEndIn(position.paragraph->GetText(), position.offset));
}

ScriptRange ScriptViewer::GetWordRange(const ScriptPosition& position) const
{
    if (!InScreenplay(position))
        return ScriptRange(position);
    const wxString text = position.paragraph->GetText();
    const auto length = static_cast<int>(text.length());
    const auto range_at = [&](int offset) {
        const int end = std::min(WordEndIn(text, offset), length);
        const int start = std::min(WordStartIn(text, offset), end);
        return std::make_pair(start, end);
    };
    const int at = std::clamp(position.offset, 0, length);
    auto [start, end] = range_at(at);
    const bool empty_here = start == at && end == at;
    const bool one_mark = end == start + 1 && (text[static_cast<size_t>(start)] == ' ' ||
                                               IsSeparatorAt(text, start));
    if (start > 0 && (empty_here || one_mark))
        std::tie(start, end) = range_at(at - 1);
    return ScriptRange(ScriptPosition(position.paragraph, start), ScriptPosition(position.paragraph, end));
}

ScriptPosition ScriptViewer::CellHitToPosition(const ViewHit& hit) const
{
    if (hit.page_info == nullptr || hit.cell < 0)
        return {};
    const LayoutCell& cell = hit.page_info->layout[static_cast<size_t>(hit.cell)];
    if (!InScreenplay(cell.range_start) || !InScreenplay(cell.RangeEnd()) ||
        PositionBefore(cell.RangeEnd(), cell.range_start))
        return {};
    ScriptPosition p(cell.range_start.paragraph, cell.range_start.offset + hit.offset);
    const int length = Length(p);
    if (cell.text_cell == 0 && hit.cell > 0 && length > 0 && cell.range_start.offset >= length - 1)
        ++p.offset;
    return Clamped(p);
}

void ScriptViewer::SelectAll()
{
    m_editor->EndTyping(false, false);
    Paragraph* last = m_screenplay->GetLastParagraph();
    SetSelectionRange(ScriptRange(ScriptPosition(m_screenplay->root, 0), ScriptPosition(last, last->GetLength())));
    SetCaretPosition(ScriptPosition());
    Invalidate(Invalidation::View());
}

void ScriptViewer::GoToPosition(const ScriptPosition& position)
{
    if (!InScreenplay(position))
        return;
    m_edit->caret = Clamped(position);
    m_edit->selection = ScriptRange();
    if (IndexCardsShown() && m_cards != nullptr) {
        m_cards->ShowCardOf(m_edit->caret);
        return;
    }
    UpdateCaret(false);
    ScrollToCaret(0);
    Invalidate(Invalidation::View());
}

void ScriptViewer::ShowIndexCards(bool show)
{
    if (m_cards == nullptr || show == IndexCardsShown())
        return;
    m_edit->cards.shown = show;
    m_cards->ShowCards(show);
    if (!show) {
        UpdateCaret(false);
        ScrollToCaret(0);
        Invalidate(Invalidation::View());
        SetFocus();
    }
    // The page line says nothing while the cards show, and the page of the
    // caret again when the pages come back, whether or not they scrolled.
    if (m_host != nullptr)
        m_host->UpdateNavigatorPageStatus();
}

// ---- the caret mark

bool ScriptViewer::IsCaretVisible() const
{
    return m_caretshown;
}

void ScriptViewer::ShowCaret(bool show)
{
    const bool shown = show && !m_edit->locked;
    if (shown == m_caretshown)
        return;
    m_caretshown = shown;
    if (m_caretrect.x != kNowhere)
        RefreshRect(m_caretrect, false);
}

void ScriptViewer::MoveCaretMark(const wxRect& rect)
{
    if (wxCaret* mark = GetCaret()) {
        mark->SetSize(rect.width, rect.height);
        mark->Move(rect.GetPosition());
    }
    if (rect == m_caretrect)
        return;
    if (m_caretshown && m_caretrect.x != kNowhere)
        RefreshRect(m_caretrect, false);
    m_caretrect = rect;
    if (m_caretshown && m_caretrect.x != kNowhere)
        RefreshRect(m_caretrect, false);
}

void ScriptViewer::UpdateCaret(bool keep_goal)
{
    m_edit->caret_pending = false;
    if (GetCaret() == nullptr || !m_ready || HiddenBehindCurrentView(m_host, *this))
        return;
    if (InScreenplay(m_edit->caret))
        m_edit->active_end = ScriptPosition();
    const bool moved = m_edit->caret != m_edit->last_caret;
    const ScriptRange& selection = m_edit->selection;
    if (moved || selection.start != m_edit->last_selection.start || selection.end != m_edit->last_selection.end) {
        ReportCaret();
        if (m_accessible)
            m_accessible->Announce();
        UpdateTaggingWindow();
    }
    m_edit->last_caret = m_edit->caret;
    m_edit->last_selection = m_edit->selection;
    PlaceCaretMark(keep_goal);
}

void ScriptViewer::ReportCaret()
{
    const bool moved = m_edit->caret != m_edit->last_caret;
    if (moved && m_initialcaret.paragraph != nullptr && m_edit->caret != m_initialcaret)
        m_initialcaret = ScriptPosition();
    ViewHost* main = m_host;
    if (main == nullptr || !main->IsConstructed())
        return;
    const bool left = moved && m_edit->caret.paragraph != m_edit->last_caret.paragraph;
    // A search leaves its match selected without a caret: the navigator
    // follows the selection's start then, and a match in another paragraph
    // is a move even when there was no caret before it either.
    const Paragraph* reported_before = m_edit->last_caret.paragraph != nullptr ? m_edit->last_caret.paragraph
                                                                                : m_edit->last_selection.start.paragraph;
    const ScriptPosition reported = GetStartingPoint();
    if (left) {
        // The paragraph left is looked up in the chain: an edit may have
        // taken it out since.
        Paragraph* previous = nullptr;
        for (Paragraph* p = m_screenplay->root; p != nullptr && previous == nullptr; p = p->GetNext()) {
            if (p == m_edit->last_caret.paragraph)
                previous = p;
        }
        const bool selecting =
            ValidForwardRange(m_edit->selection) && PositionBefore(m_edit->selection.start, m_edit->selection.end);
        if (previous != nullptr && previous->style->IsBuiltinType(kCharacter) && !selecting)
            m_screenplay->layout.UpdateContinuedDialogue(ScriptPosition(previous, 0));
        if (previous != nullptr && m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->CaretLeft(previous);
        if (!m_renderer->GetWholePageDrawn())
            Invalidate(Invalidation::Shown());
        else if (m_focusmode)
            Repaint();
    }
    if ((left || reported.paragraph != reported_before) && main->GetScriptViewerWindow() == this)
        main->GetNavigator().ShowCaretPosition(reported);
    main->GetFormatPanel().ShowCurrentStyle();
    if (left && !(RulerHasSelectionIndents() && IsRulerShown()))
        UpdateRulerPanelVisibility();
    UpdateRuler(false);
}

void ScriptViewer::PlaceCaretMark(bool keep_goal)
{
    const double zoom = m_zoom;
    int width = zoom > 1.5 ? static_cast<int>(zoom * 2 / 1.5 + 0.5) : 2;
    const int line = static_cast<int>((m_pixelsperinchy + 0.5) / m_screenplay->normal_linesperinch);
    if (!InScreenplay(m_edit->caret)) {
        MoveCaretMark(wxRect(kNowhere, kNowhere, width, std::max(1, line)));
        return;
    }
    const ScriptPosition at = Clamped(m_edit->caret);
    const ViewHit hit = ScriptPositionToCell(at, false);
    if (hit.page_info == nullptr || hit.cell < 0) {
        MoveCaretMark(wxRect(kNowhere, kNowhere, width, std::max(1, line)));
        return;
    }
    const LayoutCell& cell = hit.page_info->layout[static_cast<size_t>(hit.cell)];
    wxPoint point = HitToPoint(hit);
    const bool selecting =
        ValidForwardRange(m_edit->selection) && PositionBefore(m_edit->selection.start, m_edit->selection.end);
    if (GetPrefs().GetBool("Smart selection") && selecting && at.offset > 0 && hit.offset == 0 && hit.cell > 0 &&
        PositionBefore(m_edit->selection.end, cell.range_start)) {
        const ViewHit before = ScriptPositionToCell(ScriptPosition(at.paragraph, at.offset - 1), false);
        if (before.page_info != nullptr && before.cell >= 0) {
            const LayoutCell& c = before.page_info->layout[static_cast<size_t>(before.cell)];
            point.x = static_cast<int>((c.x + c.width + static_cast<int>(m_pagegap) - m_scrollx - 1) * zoom);
            point.y = static_cast<int>((static_cast<int>(m_pagegap / 2) - m_scrolly +
                                        Geometry().PagesHeightBefore(before.page) + c.y * m_yscale_adjust) *
                                       zoom);
        }
    }
    if (GetPrefs().GetBool("Block cursor")) {
        const int cell_width = static_cast<int>((m_pixelsperinchx + 0.5) / m_screenplay->characters_per_inch);
        width = static_cast<int>(cell_width * zoom + 0.5);
        if (cell.fixed_pitch == 0 && at.offset < Length(at)) {
            wxDC& dc = MeasuringContext();
            dc.SetFont(m_screenplay->layout.font_table.GetFont(cell.format));
            const int w = dc.GetTextExtent("0").x;
            if (w > 0)
                width = static_cast<int>(w * zoom + 0.5);
        }
    }
    int text_height = cell.height;
    if (cell.fixed_pitch == 0)
        text_height = std::max(cell.height, cell.line_height);
    const int height = std::max(1, static_cast<int>(text_height * m_yscale_adjust * zoom));
    MoveCaretMark(wxRect(point, wxSize(std::max(1, width), height)));
    if (!keep_goal || m_edit->goal_x == 0)
        m_edit->goal_x = GoalFromClientX(point.x);
}
