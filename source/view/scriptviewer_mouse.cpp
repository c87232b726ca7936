// Mouse input of ScriptViewer: presses counted into single, double and
// triple clicks, drag selection with its edge scrolling, the wheel, the
// middle-button hold, the hover's cursor and tooltip, and the context click.
#include "foundation/displayscale.h"
#include "commands/scripteditor.h"
#include "foundation/textutil.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/marginicons.h"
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

namespace {

constexpr int kDragTimerMs = 50;
constexpr int kModAlt = wxMOD_ALT;
constexpr int kModShift = wxMOD_SHIFT;

bool ModalShown()
{
    const DialogHost* main = GetDialogHost();
    return main != nullptr && main->GetCurrentModalDialog() != nullptr;
}

bool NonEmptySelection(const ScriptRange& range)
{
    return range.IsValid() && PositionBefore(range.start, range.end);
}

bool Contains(const ScriptRange& range, const ScriptPosition& p)
{
    return range.IsValid() && InScreenplay(p) && !PositionBefore(p, range.start) && !PositionBefore(range.end, p);
}

bool IconContains(const ScriptIcon& icon, const wxPoint& q)
{
    return wxRect(icon.x, icon.y, icon.width, icon.height).Contains(q);
}

bool HasIconItem(const Paragraph& p, int kind)
{
    switch (kind) {
    case kIconSynopsis:
        return p.has_synopsis;
    case kIconNote:
        return p.has_note;
    case kIconBookmark:
        return !p.bookmark.empty();
    case kIconAlternates:
        return !p.alts.empty();
    default:
        return p.omitted != nullptr || !p.scene_versions.empty();
    }
}

int ButtonSize()
{
    return static_cast<int>(17 * GetDisplayScaleFactor());
}

}  // namespace

void MouseViewerDragTimer::Notify()
{
    m_view->DragTimerTick(NextTick() == 0);
}

wxPoint ScriptViewer::Unzoomed(const wxPoint& point) const
{
    return wxPoint(static_cast<int>(point.x / m_zoom), static_cast<int>(point.y / m_zoom));
}

void ScriptViewer::CaptureOnce()
{
    if (!m_mousecaptured && !HasCapture()) {
        CaptureMouse();
        m_mousecaptured = true;
    }
}

void ScriptViewer::ReleaseOnce()
{
    if (m_mousecaptured && HasCapture())
        ReleaseMouse();
    m_mousecaptured = false;
}

void ScriptViewer::EndMouseState()
{
    m_dragtimer->Stop();
    m_edit->drag_pending = false;
    m_edit->note_drag = nullptr;
    m_mouseselecting = false;
    m_wordselect = false;
    m_mousehold = false;
}

// ---- hit test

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
    const auto length = static_cast<int>(c.text.length());
    if (hit.offset == length && length > 0) {
        const int next = best + Screenplay::CountCellsForward(cells, best);
        const bool has_next = next < static_cast<int>(cells.GetCount());
        const bool image = (c.format.set_mask & kStyleImage) != 0;
        // The caret stays on the clicked line: before the character at which
        // the line wrapped (an image run keeps its end), before a line feed,
        // and before the last character of a page whose paragraph goes on.
        const bool wraps = has_next && cells[static_cast<size_t>(next)].line_number != c.line_number &&
                           cells[static_cast<size_t>(next)].range_start.paragraph == c.range_end.paragraph &&
                           !image;
        const bool continues = !has_next && c.last_line == 0;
        if (wraps || continues || c.text.Last() == '\n')
            --hit.offset;
    }
    return hit;
}

ScriptPosition ScriptViewer::MousePosition(int x, int y)
{
    return CellHitToPosition(HitTest(x, y, false));
}

// ---- presses

void ScriptViewer::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    const int64_t t = static_cast<int64_t>(static_cast<int32_t>(event.GetTimestamp()));
    const bool near = std::abs(point.x - m_lastclickpos.x) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_X) &&
                      std::abs(point.y - m_lastclickpos.y) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_Y);
    if (t - m_lastclicktime <= wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) && near) {
        if (++m_clickcount == 4)
            m_clickcount = 1;
    } else {
        m_clickcount = 1;
    }
    m_lastclicktime = t;
    m_lastclickpos = point;
    if (m_locked || m_printing)
        return;
    const uint32_t n = GetPageAtPoint(point);
    if (n == 0 || !GetPageRect(n).Contains(Unzoomed(point)))
        return;
    m_screenplay->editor->EndTyping(false, false);
    UnsetToolTip();
    if (m_clickcount == 1)
        SingleClick(event, point);
    else if (m_clickcount == 2)
        DoubleClick(point);
    else
        TripleClick(point);
}

void ScriptViewer::SingleClick(wxMouseEvent& event, const wxPoint& point)
{
    m_screenplay->editor->EndTyping(false, false);
    m_mouseselecting = false;
    m_edit->drag_pending = false;
    m_edit->note_drag = nullptr;
    m_mousemoved = false;
    const int modifiers = event.GetModifiers();
    bool alt_hit = false;
    if (modifiers == kModAlt) {
        if (HitTest(point.x, point.y, false).cell < 0) {
            m_mousehold = true;
            event.Skip();
            return;
        }
        alt_hit = true;
    }
    const ScriptPosition p = MousePosition(point.x, point.y);
    if (PressOnAltButton(p))
        return;
    if (!InScreenplay(p)) {
        event.Skip();
        return;
    }
    if (PressOnMarginIcon(p, Unzoomed(point), event))
        return;
    if (alt_hit) {
        m_edit->caret = p;
        m_edit->selection = ScriptRange();
        UpdateCaret(false);
        FollowLink();
        return;
    }
    if (modifiers == kModShift)
        ShiftClick(p);
    else
        PlainClick(p);
    CaptureOnce();
    event.Skip();
}

bool ScriptViewer::PressOnAltButton(const ScriptPosition& position)
{
    const uint32_t n = GetPageOfPosition(position, GetCurrentPage(false), false);
    if (n == 0 || n > Geometry().ComputedPages())
        return false;
    const PageInfo* page = m_screenplay->paginator->GetPage(n);
    for (size_t i = 0; i < page->icons.GetCount(); ++i) {
        const ScriptIcon& icon = page->icons.Item(i);
        if (icon.kind != kIconAlternates || !IsExpanded(icon))
            continue;
        Paragraph* paragraph = icon.paragraph;
        const int part = icon.data;
        m_edit->selection = ScriptRange();
        m_edit->caret = ScriptPosition(paragraph, 0);
        m_clickcount = 0;
        m_lastclicktime = 0;
        if (part == 1 || part == 2)
            m_screenplay->editor->DoNextPrevAlt(paragraph, part == 2);
        else if (part == 3)
            m_screenplay->editor->DoAddAlt(paragraph);
        else if (part == 4)
            m_screenplay->editor->DoDeleteAlt(paragraph);
        return true;
    }
    return false;
}

bool ScriptViewer::PressOnMarginIcon(const ScriptPosition& position, const wxPoint& q, wxMouseEvent& event)
{
    if (IconAt(position, kIconSynopsis, q) != nullptr || IconAt(position, kIconBookmark, q) != nullptr) {
        CaptureOnce();
        event.Skip();
        return true;
    }
    if (IconAt(position, kIconNote, q) != nullptr) {
        CaptureOnce();
        m_edit->note_drag = position.paragraph;
        m_edit->selection = ScriptRange();
        Repaint();
        return true;
    }
    return false;
}

ScriptIcon* ScriptViewer::IconAt(const ScriptPosition& position, int kind, const wxPoint& q)
{
    if (!InScreenplay(position) || !HasIconItem(*position.paragraph, kind))
        return nullptr;
    const uint32_t n = GetPageOfPosition(position, GetCurrentPage(false), false);
    if (n == 0 || n > Geometry().ComputedPages())
        return nullptr;
    PageInfo* page = m_screenplay->paginator->GetPage(n);
    for (size_t i = 0; i < page->icons.GetCount(); ++i) {
        ScriptIcon& icon = page->icons.Item(i);
        if (icon.paragraph == position.paragraph && IconKindMatches(icon.kind, kind))
            return IconContains(icon, q) ? &icon : nullptr;
    }
    return nullptr;
}

void ScriptViewer::ShiftClick(const ScriptPosition& p)
{
    if (!m_edit->anchor.IsValid()) {
        m_edit->anchor = ScriptRange(p);
        if (m_edit->selection.IsValid()) {
            if (PositionBefore(m_edit->selection.end, p))
                m_edit->anchor = ScriptRange(m_edit->selection.start);
            else if (PositionBefore(p, m_edit->selection.start))
                m_edit->anchor = ScriptRange(m_edit->selection.end);
        }
    }
    ExtendSelectionByRange(ScriptRange(p));
    Repaint();
    m_edit->caret = p;
    UpdateCaret(false);
}

void ScriptViewer::PlainClick(const ScriptPosition& p)
{
    m_edit->anchor = ScriptRange(p);
    m_pendingclick = p;
    if (NonEmptySelection(m_edit->selection) && Contains(m_edit->selection, p)) {
        m_edit->drag_pending = true;
    } else {
        m_mouseselecting = true;
        m_dragtimer->Start(kDragTimerMs);
    }
    if (!NonEmptySelection(m_edit->selection)) {
        m_edit->caret = p;
        UpdateCaret(false);
    }
}

void ScriptViewer::DoubleClick(const wxPoint& point)
{
    ScriptPosition p = MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    if (!DoubleClickOnIcon(p, Unzoomed(point))) {
        if (p.offset >= p.paragraph->GetLength() && p.offset > 0)
            --p.offset;
        ScriptRange w = GetWordRange(p);
        if (w.IsEmpty())
            w.end.offset = w.start.offset + 1;
        if (m_edit->selection.IsValid()) {
            if (PositionBefore(w.start, m_edit->selection.start))
                m_edit->caret = w.start;
            else if (PositionBefore(m_edit->selection.end, w.end))
                m_edit->caret = w.end;
            ExtendSelectionByRange(w);
        } else {
            m_edit->caret = w.end;
            m_edit->selection = w;
            m_edit->anchor = w;
        }
        if (InScreenplay(m_edit->caret)) {
            if (PositionBefore(m_edit->caret, w.start))
                m_edit->caret = w.start;
            else if (PositionBefore(w.end, m_edit->caret))
                m_edit->caret = w.end;
            else if (PositionBefore(m_edit->selection.start, m_edit->caret) &&
                     PositionBefore(m_edit->caret, m_edit->selection.end))
                m_edit->caret = m_edit->selection.end;
        }
        m_mouseselecting = true;
        m_wordselect = true;
        m_dragtimer->Start(kDragTimerMs);
        Repaint();
    }
    UpdateCaret(false);
}

// A double press on a margin icon opens that icon's editor at its
// paragraph; on an omitted scene's icon it restores the scene at once.
bool ScriptViewer::DoubleClickOnIcon(const ScriptPosition& p, const wxPoint& q)
{
    const int kinds[] = {kIconSceneVersions, kIconSynopsis, kIconNote, kIconBookmark};
    for (const int kind : kinds) {
        if (IconAt(p, kind, q) == nullptr)
            continue;
        m_edit->caret = p;
        UnsetToolTip();
        if (kind == kIconSceneVersions && p.paragraph->omitted != nullptr)
            m_screenplay->editor->DoUnomitScene(p.paragraph);
        else if (kind == kIconSceneVersions)
            SceneVersions();
        else if (kind == kIconSynopsis)
            EditSynopsis(wxDefaultCoord, wxDefaultCoord, wxString());
        else if (kind == kIconNote)
            EditNote();
        else
            EditBookmark();
        return true;
    }
    return false;
}

void ScriptViewer::TripleClick(const wxPoint& point)
{
    const ScriptPosition p = MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    const ScriptRange r(ScriptPosition(p.paragraph, 0), ScriptPosition(p.paragraph, p.paragraph->GetLength()));
    m_edit->caret = r.end;
    if (!m_edit->selection.IsValid()) {
        m_edit->selection = r;
        m_edit->anchor = r;
    } else {
        ExtendSelectionByRange(r);
        if (!PositionBefore(m_edit->anchor.start, r.start) && !PositionBefore(r.end, m_edit->anchor.end))
            m_edit->anchor = m_edit->selection;
    }
    m_mouseselecting = true;
    m_wordselect = true;
    m_dragtimer->Start(kDragTimerMs);
    Repaint();
    UpdateCaret(false);
}

void ScriptViewer::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    m_screenplay->editor->EndTyping(false, false);
    ReleaseOnce();
    const ScriptPosition p = MousePosition(point.x, point.y);
    const wxPoint q = Unzoomed(point);
    const bool on_icon = IconAt(p, kIconSynopsis, q) != nullptr || IconAt(p, kIconNote, q) != nullptr ||
                         IconAt(p, kIconBookmark, q) != nullptr;
    if (!on_icon && InScreenplay(m_pendingclick) && m_clickcount == 1) {
        m_edit->caret = m_pendingclick;
        m_pendingclick = ScriptPosition();
        if (m_edit->selection.IsValid()) {
            m_edit->selection = ScriptRange();
            Repaint();
        }
        if (!GetPrefs().GetBool("Center typing"))
            ScrollToCaret(0);
        UpdateCaret(false);
    }
    EndMouseState();
    UpdateCursor(point.x, point.y);
}

void ScriptViewer::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (point == m_lastmotionpos)
        return;
    m_lastmotionpos = point;
    m_mousemoved = true;
    if (ModalShown()) {
        ReleaseOnce();
        m_mouseselecting = false;
        m_mousehold = false;
        m_edit->drag_pending = false;
        m_edit->note_drag = nullptr;
        UpdateCursor(point.x, point.y);
        return;
    }
    if (!m_edit->drag_pending && m_edit->note_drag == nullptr) {
        if (m_mouseselecting)
            ExtendSelectionToPoint(point);
        else
            UpdateCursor(point.x, point.y);
        return;
    }
    if (std::abs(point.x - m_lastclickpos.x) >= 2 || std::abs(point.y - m_lastclickpos.y) >= 2) {
        m_pendingclick = ScriptPosition();
        ReleaseOnce();
        if (m_edit->note_drag != nullptr)
            m_screenplay->editor->DoNoteDrag();
        else
            m_screenplay->editor->DoDragSelection();
    }
}

int ScriptViewer::RunDrag(wxDataObject& data)
{
    wxDropSource source(data, this);
    return source.DoDragDrop(wxDrag_DefaultMove);
}

// ---- selection growth

void ScriptViewer::ExtendSelectionByRange(const ScriptRange& range)
{
    if ((!m_edit->anchor.IsValid() && !m_edit->selection.IsValid()) || !range.IsValid())
        return;
    if (!m_edit->anchor.IsValid())
        m_edit->anchor = m_edit->selection;
    if (range.start == m_edit->anchor.start && range.end == m_edit->anchor.end && range.start == range.end) {
        m_edit->selection = ScriptRange();
    } else if (!PositionBefore(m_edit->anchor.start, range.start) && !PositionBefore(range.end, m_edit->anchor.end)) {
        m_edit->selection = range;
    } else if (PositionBefore(range.start, m_edit->anchor.end)) {
        m_edit->selection = ScriptRange(range.start, m_edit->anchor.end);
    } else {
        m_edit->selection = ScriptRange(m_edit->anchor.start, range.end);
    }
    m_pendingclick = ScriptPosition();
}

void ScriptViewer::ExtendSelectionToPoint(const wxPoint& point)
{
    ScriptPosition p = MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    const ScriptRange old_selection = m_edit->selection;
    const ScriptPosition old_caret = m_edit->caret;
    if (!m_wordselect || !m_edit->selection.IsValid()) {
        m_edit->caret = p;
        ExtendSelectionByRange(ScriptRange(p));
    } else {
        const ScriptPosition& a = m_edit->anchor.start;
        const bool later = InScreenplay(a) && (a.paragraph == p.paragraph ? p.offset > a.offset + 1
                                                                           : PositionBefore(a, p));
        if (later)
            p.offset = std::max(0, p.offset - 1);
        const ScriptRange w = GetWordRange(p);
        if (PositionBefore(w.start, m_edit->selection.start))
            m_edit->caret = w.start;
        else if (PositionBefore(m_edit->selection.end, w.end))
            m_edit->caret = w.end;
        ExtendSelectionByRange(w);
        if (m_edit->selection.IsValid() && InScreenplay(m_edit->caret)) {
            if (!PositionBefore(m_edit->selection.start, m_edit->caret))
                m_edit->caret = m_edit->selection.start;
            else if (!PositionBefore(m_edit->caret, m_edit->selection.end))
                m_edit->caret = m_edit->selection.end;
        }
    }
    if (old_selection.start != m_edit->selection.start || old_selection.end != m_edit->selection.end)
        RedrawSelectionChange();
    if (old_caret != m_edit->caret)
        UpdateCaret(false);
}

void ScriptViewer::DragTimerTick(bool first)
{
    DragScrollAt(ScreenToClient(wxGetMousePosition()), first);
}

void ScriptViewer::DragScrollAt(const wxPoint& mouse, bool first)
{
    if (!m_mouseselecting || !m_mousemoved)
        return;
    if (first)
        m_dragspeed = 20;
    const int l = LineHeight() / 2;
    const int c = NormalCharWidth() / 2;
    const int old_x = m_scrollx;
    const int old_y = m_scrolly;
    // The top edge takes its half line in: y <= l.
    const int margins[4] = {l + 1, l, c, c};
    ScrollAtEdge(mouse, GetClientSize(), margins, m_dragspeed, m_scrollx, m_scrolly);
    ConstrainScrollPosition();
    if (m_scrollx != old_x || m_scrolly != old_y) {
        Repaint();
        ExtendSelectionToPoint(mouse);
    }
}

bool ScrollAtEdge(const wxPoint& mouse, const wxSize& client, const int margins[4], int& step, int& scroll_x,
                  int& scroll_y)
{
    int* axis = nullptr;
    int direction = 0;
    if (mouse.y < margins[0]) {
        axis = &scroll_y;
        direction = -1;
    } else if (mouse.y >= client.y - margins[1]) {
        axis = &scroll_y;
        direction = 1;
    } else if (mouse.x < margins[2]) {
        axis = &scroll_x;
        direction = -1;
    } else if (mouse.x >= client.x - margins[3]) {
        axis = &scroll_x;
        direction = 1;
    }
    if (axis == nullptr) {
        step = 20;
        return false;
    }
    step += 2;
    *axis += direction * step;
    step = std::min(step, 200);
    return true;
}

// ---- wheel, middle button, focus

void ScriptViewer::OnMouseWheel(wxMouseEvent& event)
{
    if (m_mousehold)
        return;
    ViewHost* main = m_host;
    if (m_autocomplete->IsShown())
        m_autocomplete->Dismiss();
    UnsetToolTip();
    const int r = event.GetWheelRotation();
    const int d = std::max(1, event.GetWheelDelta());
    const int l = event.GetLinesPerAction();
    if (r == 0)
        return;
    const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    if (event.GetModifiers() == wxMOD_CONTROL && vertical) {
        if (main != nullptr) {
            if (r > 0)
                main->SendZoomIn();
            else
                main->SendZoomOut();
        }
        return;
    }
    const int old_x = m_scrollx;
    const int old_y = m_scrolly;
    const bool bars = GetPrefs().GetBool("Show scroll bars");
    if (vertical) {
        if (GetScrollRange(wxVERTICAL) >= 2 || !bars)
            m_scrolly -= static_cast<int>(LineHeight() * static_cast<double>(r) / d * l);
    } else if (GetScrollRange(wxHORIZONTAL) >= 2 || !bars) {
        m_scrollx -= static_cast<int>(NormalCharWidth() * static_cast<double>(r) / d * l);
    }
    ConstrainScrollPosition();
    if (m_scrollx != old_x || m_scrolly != old_y) {
        Refresh(false);
        UpdateScrollbars();
    }
}

void ScriptViewer::OnMiddleDown(wxMouseEvent& event)
{
    if (m_locked || m_printing)
        return;
    CaptureOnce();
    m_mousehold = true;
    event.Skip();
}

void ScriptViewer::OnMiddleUp(wxMouseEvent& event)
{
    if (!m_mousehold)
        return;
    ReleaseOnce();
    m_mousehold = false;
    UpdateCursor(event.GetPosition().x, event.GetPosition().y);
}

void ScriptViewer::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pendingaccent = 0;
    m_mousecaptured = false;
    m_mouseselecting = false;
    m_mousehold = false;
    m_pendingclick = ScriptPosition();
}

void ScriptViewer::OnLeaveWindow(wxMouseEvent&)
{
    SetCursor(wxNullCursor);
}

// ---- hover

bool ScriptViewer::IsExpanded(const ScriptIcon& icon)
{
    return icon.width > ButtonSize();
}

void ScriptViewer::UpdateIconHover(ScriptIcon& icon, const wxPoint& point)
{
    if (!IconContains(icon, point)) {
        if (IsExpanded(icon)) {
            const wxSize size = GetAltIconSize();
            icon.width = size.x;
            icon.height = size.y;
            icon.data = 0;
            SetHoverAlt(nullptr, 0);
            Refresh(false);
        }
        return;
    }
    const int b = ButtonSize();
    const int part = 1 + (point.x >= icon.x + b ? 1 : 0) + (point.y >= icon.y + b ? 2 : 0);
    if (icon.width == 2 * b && icon.height == 2 * b && icon.data == part && m_hoveralt == icon.paragraph)
        return;
    icon.width = 2 * b;
    icon.height = 2 * b;
    icon.data = part;
    SetHoverAlt(icon.paragraph, part);
    Refresh(false);
}

void ScriptViewer::HoverAltIcons(uint32_t n, const wxPoint& q)
{
    PageInfoArray& pages = m_screenplay->paginator->GetPages();
    if (m_hoveralt != nullptr) {
        const uint32_t home = GetPageOfPosition(ScriptPosition(m_hoveralt, 0), 1, false);
        if (home != n && home >= 1 && home <= pages.GetCount()) {
            ScriptIconArray& icons = pages.Item(home - 1).icons;
            for (size_t i = 0; i < icons.GetCount(); ++i) {
                if (icons.Item(i).paragraph == m_hoveralt) {
                    UpdateIconHover(icons.Item(i), q);
                    break;
                }
            }
        }
    }
    ScriptIconArray& icons = pages.Item(n - 1).icons;
    for (size_t i = 0; i < icons.GetCount(); ++i) {
        ScriptIcon& icon = icons.Item(i);
        if (icon.kind == kIconAlternates && (IsExpanded(icon) || IconContains(icon, q)))
            UpdateIconHover(icon, q);
    }
}

// The tooltip text of the point; cursor: 0 none, 1 text, 2 hand.
wxString ScriptViewer::HoverText(uint32_t n, const wxPoint& q, const ViewHit& hit, int& cursor, bool& over_icon)
{
    const ScriptIconArray* icons = GetPageIcons(n);
    for (size_t i = 0; icons != nullptr && i < icons->GetCount(); ++i) {
        const ScriptIcon& icon = icons->Item(i);
        if (!IconContains(icon, q) || icon.paragraph == nullptr)
            continue;
        const Paragraph& p = *icon.paragraph;
        wxString text;
        if (icon.kind == kIconAlternates) {
            static const char* const kParts[] = {"", "Previous alt", "Next alt", "Add alt", "Delete alt"};
            if (icon.data >= 1 && icon.data <= 4)
                text = wxGetTranslation(kParts[icon.data]);
        } else if ((icon.kind & kIconSceneVersions) != 0) {
            if (icon.kind == kIconOmittedScene) {
                text = _("Omitted scene");
            } else {
                text = _("Scene versions:");
                for (size_t k = p.scene_version_labels.size(); k-- > 0;)
                    text += wxString::Format("\n%s", p.scene_version_labels[k]);
            }
        } else if (icon.kind == kIconSynopsis && !m_screenplay->hide_synopsis) {
            text = HtmlBreaksToNewlines(p.synopsis);
        } else if (icon.kind == kIconNote && !m_screenplay->hide_notes) {
            text = HtmlBreaksToNewlines(p.note);
        } else if (icon.kind == kIconBookmark && !m_screenplay->hide_bookmarks) {
            text = p.bookmark;
        } else {
            continue;
        }
        over_icon = true;
        return text;
    }
    if (hit.cell < 0)
        return wxString();
    const ScriptStyle& f = hit.page_info->layout[static_cast<size_t>(hit.cell)].format;
    if (wxGetKeyState(WXK_CONTROL) && !f.link.empty()) {
        cursor = 2;
        return f.link;
    }
    if (!f.tag_category.empty() && !f.tag_label.empty()) {
        const int32_t k = m_screenplay->FindTagCategory(f.tag_category);
        if (k >= 0) {
            cursor = 1;
            over_icon = true;
            return m_screenplay->tag_categories[static_cast<size_t>(k)].name;
        }
    }
    if (f.revision != 0 && !f.revision_by.empty()) {
        cursor = 1;
        over_icon = true;
        if (f.revision_by != GetPrefs().GetString("Name"))
            return _("Revision by ") + f.revision_by;
    }
    return wxString();
}

void ScriptViewer::UpdateCursor(int x, int y)
{
    if (ModalShown() || m_mousehold || !m_screenplay || !m_screenplay->paginator)
        return;
    wxPoint point(x, y);
    if (x == -1 && y == -1)
        point = ScreenToClient(wxGetMousePosition());
    const uint32_t n = GetPageAtPoint(point);
    const ViewHit hit = HitTest(point.x, point.y, true);
    const wxPoint q = Unzoomed(point);
    int cursor = 0;
    bool over_icon = false;
    wxString text;
    if (n != 0 && n <= Geometry().ComputedPages()) {
        HoverAltIcons(n, q);
        text = HoverText(n, q, hit, cursor, over_icon);
    }
    if (m_edit->note_drag != nullptr) {
        UnsetToolTip();
    } else if (text != GetToolTipText()) {
        if (text.empty() || ModalShown())
            UnsetToolTip();
        else
            SetToolTip(text);
    }
    if (m_locked) {
        over_icon = true;
        cursor = 0;
    }
    if (cursor == 2)
        SetCursor(wxCursor(wxCURSOR_HAND));
    else if (cursor == 1 || (n != 0 && GetPageRect(n).Contains(q) && !over_icon))
        SetCursor(wxCursor(wxCURSOR_IBEAM));
    else
        SetCursor(wxNullCursor);
}

// ---- context click

void ScriptViewer::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    point = point == wxDefaultPosition ? ScreenToClient(wxGetMousePosition()) : ScreenToClient(point);
    HandleContextClick(point.x, point.y);
}

void ScriptViewer::HandleContextClick(int x, int y)
{
    if (m_locked || m_printing)
        return;
    ViewHost* main = m_host;
    const uint32_t n = GetPageAtPoint(wxPoint(x, y));
    m_screenplay->editor->EndTyping(false, false);
    const ScriptPosition p = MousePosition(x, y);
    if (InScreenplay(p)) {
        const wxPoint q = Unzoomed(wxPoint(x, y));
        if (n != 0 && GetPageRect(n).Contains(q)) {
            m_edit->caret = p;
            UpdateCaret(false);
            m_pendingclick = ScriptPosition();
            EndMouseState();
            UpdateCursor(x, y);
            if (m_edit->selection.IsValid() && !Contains(m_edit->selection, m_edit->caret)) {
                m_edit->selection = ScriptRange();
                Repaint();
            }
        }
        const auto open = [&](int kind) {
            if (IconAt(p, kind, q) == nullptr)
                return false;
            UnsetToolTip();
            return true;
        };
        if (main == nullptr)
            return;
        if (open(kIconAlternates))
            main->BuildAltsMenu();
        else if (open(kIconSynopsis))
            main->BuildSynopsisMenu(p.paragraph);
        else if (open(kIconSceneVersions))
            main->BuildSceneMenu(p.paragraph);
        else if (open(kIconNote))
            main->BuildNoteMenu();
        else if (open(kIconBookmark))
            main->BuildBookmarkMenu();
        else
            main->BuildEditorContextMenu();
        return;
    }
    if (main != nullptr)
        main->BuildEditorContextMenu();
}
