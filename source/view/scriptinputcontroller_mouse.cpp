// Mouse input of a script view: presses counted into single, double and
// triple clicks, drag selection with its edge scrolling, the wheel, the
// middle-button hold, the hover's cursor and tooltip, and the context click.
#include "view/scriptinputcontroller.h"

#include "commands/scripteditor.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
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

#include <wx/cursor.h>
#include <wx/dnd.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kDragTimerMs = 50;

// The hand over links is the program's own picture, so that it looks the
// same on every desktop; made once and shared by every view. Without the
// picture the desktop's own hand stands in.
const wxCursor& LinkHandCursor()
{
    static const wxCursor* cursor = [] {
        const wxBitmap picture = LoadResourceBitmap("16x16_hand.png", "icons", true);
        if (!picture.IsOk())
            return new wxCursor(wxCURSOR_HAND);
        wxImage image = picture.ConvertToImage();
        // The tip of the pointing finger.
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 6);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 1);
        return new wxCursor(image);
    }();
    return *cursor;
}
constexpr int kModAlt = wxMOD_ALT;
constexpr int kModShift = wxMOD_SHIFT;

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
        return !p.Extras().bookmark.empty();
    case kIconAlternates:
        return !p.Nested().alts.empty();
    default:
        return p.Nested().omitted != nullptr || !p.Nested().scene_versions.empty();
    }
}

}  // namespace

void ScriptInputController::CaptureOnce()
{
    if (!m_mousecaptured && !m_view.HasCapture()) {
        m_view.CaptureMouse();
        m_mousecaptured = true;
    }
}

void ScriptInputController::ReleaseOnce()
{
    if (m_mousecaptured && m_view.HasCapture())
        m_view.ReleaseMouse();
    m_mousecaptured = false;
}

void ScriptInputController::EndMouseState()
{
    m_view.m_dragtimer->Stop();
    m_view.m_edit->drag_pending = false;
    m_view.m_edit->note_drag = nullptr;
    m_mouseselecting = false;
    m_wordselect = false;
    m_mousehold = false;
}

// ---- presses

void ScriptInputController::OnLeftDown(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    const int64_t t = static_cast<int64_t>(static_cast<int32_t>(event.GetTimestamp()));
    const bool near = std::abs(point.x - m_view.m_lastclickpos.x) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_X) &&
                      std::abs(point.y - m_view.m_lastclickpos.y) <= wxSystemSettings::GetMetric(wxSYS_DCLICK_Y);
    if (t - m_lastclicktime <= wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) && near) {
        if (++m_clickcount == 4)
            m_clickcount = 1;
    } else {
        m_clickcount = 1;
    }
    m_lastclicktime = t;
    m_view.m_lastclickpos = point;
    if (m_view.m_edit->locked || m_view.m_printing)
        return;
    const uint32_t n = m_view.GetPageAtPoint(point);
    if (n == 0 || !m_view.GetPageRect(n).Contains(m_view.Unzoomed(point)))
        return;
    m_view.m_editor->EndTyping(false, false);
    m_view.UnsetToolTip();
    if (m_clickcount == 1)
        SingleClick(event, point);
    else if (m_clickcount == 2)
        DoubleClick(point);
    else
        TripleClick(point);
}

void ScriptInputController::SingleClick(wxMouseEvent& event, const wxPoint& point)
{
    m_view.m_editor->EndTyping(false, false);
    m_mouseselecting = false;
    m_view.m_edit->drag_pending = false;
    m_view.m_edit->note_drag = nullptr;
    m_mousemoved = false;
    const int modifiers = event.GetModifiers();
    bool alt_hit = false;
    if (modifiers == kModAlt) {
        if (m_view.HitTest(point.x, point.y, false).cell < 0) {
            m_mousehold = true;
            event.Skip();
            return;
        }
        alt_hit = true;
    }
    const ScriptPosition p = m_view.MousePosition(point.x, point.y);
    if (PressOnAltButton(p))
        return;
    if (!InScreenplay(p)) {
        event.Skip();
        return;
    }
    if (PressOnMarginIcon(p, m_view.Unzoomed(point), event))
        return;
    if (alt_hit) {
        m_view.m_edit->caret = p;
        m_view.m_edit->selection = ScriptRange();
        m_view.UpdateCaret(false);
        m_view.FollowLink();
        return;
    }
    if (modifiers == kModShift)
        ShiftClick(p);
    else
        PlainClick(p);
    CaptureOnce();
    event.Skip();
}

bool ScriptInputController::PressOnAltButton(const ScriptPosition& position)
{
    const uint32_t n = m_view.GetPageOfPosition(position, m_view.GetCurrentPage(false), false);
    if (n == 0 || n > m_view.Geometry().ComputedPages())
        return false;
    const PageInfo* page = m_view.m_screenplay->paginator->GetPage(n);
    for (size_t i = 0; i < page->icons.GetCount(); ++i) {
        const ScriptIcon& icon = page->icons.Item(i);
        if (icon.kind != kIconAlternates || !ScriptViewer::IsExpanded(icon))
            continue;
        Paragraph* paragraph = icon.paragraph;
        const int part = icon.data;
        m_view.m_edit->selection = ScriptRange();
        m_view.m_edit->caret = ScriptPosition(paragraph, 0);
        m_clickcount = 0;
        m_lastclicktime = 0;
        if (part == 1 || part == 2)
            m_view.m_editor->DoNextPrevAlt(paragraph, part == 2);
        else if (part == 3)
            m_view.m_editor->DoAddAlt(paragraph);
        else if (part == 4)
            m_view.m_editor->DoDeleteAlt(paragraph);
        return true;
    }
    return false;
}

bool ScriptInputController::PressOnMarginIcon(const ScriptPosition& position, const wxPoint& q, wxMouseEvent& event)
{
    if (IconAt(position, kIconSynopsis, q) != nullptr || IconAt(position, kIconBookmark, q) != nullptr) {
        CaptureOnce();
        event.Skip();
        return true;
    }
    if (IconAt(position, kIconNote, q) != nullptr) {
        CaptureOnce();
        m_view.m_edit->note_drag = position.paragraph;
        m_view.m_edit->selection = ScriptRange();
        m_view.Repaint();
        return true;
    }
    return false;
}

ScriptIcon* ScriptInputController::IconAt(const ScriptPosition& position, int kind, const wxPoint& q)
{
    if (!InScreenplay(position) || !HasIconItem(*position.paragraph, kind))
        return nullptr;
    ScriptIcon* icon = m_view.FindPageIcon(position, kind);
    return icon != nullptr && IconContains(*icon, q) ? icon : nullptr;
}

void ScriptInputController::ShiftClick(const ScriptPosition& p)
{
    if (!m_view.m_edit->anchor.IsValid()) {
        m_view.m_edit->anchor = ScriptRange(p);
        if (m_view.m_edit->selection.IsValid()) {
            if (PositionBefore(m_view.m_edit->selection.end, p))
                m_view.m_edit->anchor = ScriptRange(m_view.m_edit->selection.start);
            else if (PositionBefore(p, m_view.m_edit->selection.start))
                m_view.m_edit->anchor = ScriptRange(m_view.m_edit->selection.end);
        }
    }
    ExtendSelectionByRange(ScriptRange(p));
    m_view.Repaint();
    m_view.m_edit->caret = p;
    m_view.UpdateCaret(false);
}

void ScriptInputController::PlainClick(const ScriptPosition& p)
{
    m_view.m_edit->anchor = ScriptRange(p);
    m_view.m_pendingclick = p;
    if (NonEmptySelection(m_view.m_edit->selection) && Contains(m_view.m_edit->selection, p)) {
        m_view.m_edit->drag_pending = true;
    } else {
        m_mouseselecting = true;
        m_view.m_dragtimer->Start(kDragTimerMs);
    }
    if (!NonEmptySelection(m_view.m_edit->selection)) {
        m_view.m_edit->caret = p;
        m_view.UpdateCaret(false);
    }
}

void ScriptInputController::DoubleClick(const wxPoint& point)
{
    ScriptPosition p = m_view.MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    if (!DoubleClickOnIcon(p, m_view.Unzoomed(point))) {
        if (p.offset >= p.paragraph->GetLength() && p.offset > 0)
            --p.offset;
        ScriptRange w = m_view.GetWordRange(p);
        if (w.IsEmpty())
            w.end.offset = w.start.offset + 1;
        if (m_view.m_edit->selection.IsValid()) {
            if (PositionBefore(w.start, m_view.m_edit->selection.start))
                m_view.m_edit->caret = w.start;
            else if (PositionBefore(m_view.m_edit->selection.end, w.end))
                m_view.m_edit->caret = w.end;
            ExtendSelectionByRange(w);
        } else {
            m_view.m_edit->caret = w.end;
            m_view.m_edit->selection = w;
            m_view.m_edit->anchor = w;
        }
        if (InScreenplay(m_view.m_edit->caret)) {
            if (PositionBefore(m_view.m_edit->caret, w.start))
                m_view.m_edit->caret = w.start;
            else if (PositionBefore(w.end, m_view.m_edit->caret))
                m_view.m_edit->caret = w.end;
            else if (PositionBefore(m_view.m_edit->selection.start, m_view.m_edit->caret) &&
                     PositionBefore(m_view.m_edit->caret, m_view.m_edit->selection.end))
                m_view.m_edit->caret = m_view.m_edit->selection.end;
        }
        m_mouseselecting = true;
        m_wordselect = true;
        m_view.m_dragtimer->Start(kDragTimerMs);
        m_view.Repaint();
    }
    m_view.UpdateCaret(false);
}

// A double press on a margin icon opens that icon's editor at its
// paragraph; on an omitted scene's icon it restores the scene at once.
bool ScriptInputController::DoubleClickOnIcon(const ScriptPosition& p, const wxPoint& q)
{
    const int kinds[] = {kIconSceneVersions, kIconSynopsis, kIconNote, kIconBookmark};
    for (const int kind : kinds) {
        if (IconAt(p, kind, q) == nullptr)
            continue;
        m_view.m_edit->caret = p;
        m_view.UnsetToolTip();
        if (kind == kIconSceneVersions && p.paragraph->Nested().omitted != nullptr)
            m_view.m_editor->DoUnomitScene(p.paragraph);
        else if (kind == kIconSceneVersions)
            m_view.SceneVersions();
        else if (kind == kIconSynopsis)
            m_view.EditSynopsis(wxDefaultCoord, wxDefaultCoord, wxString());
        else if (kind == kIconNote)
            m_view.EditNote();
        else
            m_view.EditBookmark();
        return true;
    }
    return false;
}

void ScriptInputController::TripleClick(const wxPoint& point)
{
    const ScriptPosition p = m_view.MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    const ScriptRange r(ScriptPosition(p.paragraph, 0), ScriptPosition(p.paragraph, p.paragraph->GetLength()));
    m_view.m_edit->caret = r.end;
    if (!m_view.m_edit->selection.IsValid()) {
        m_view.m_edit->selection = r;
        m_view.m_edit->anchor = r;
    } else {
        ExtendSelectionByRange(r);
        if (!PositionBefore(m_view.m_edit->anchor.start, r.start) && !PositionBefore(r.end, m_view.m_edit->anchor.end))
            m_view.m_edit->anchor = m_view.m_edit->selection;
    }
    m_mouseselecting = true;
    m_wordselect = true;
    m_view.m_dragtimer->Start(kDragTimerMs);
    m_view.Repaint();
    m_view.UpdateCaret(false);
}

void ScriptInputController::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    m_view.m_editor->EndTyping(false, false);
    ReleaseOnce();
    const ScriptPosition p = m_view.MousePosition(point.x, point.y);
    const wxPoint q = m_view.Unzoomed(point);
    const bool on_icon = IconAt(p, kIconSynopsis, q) != nullptr || IconAt(p, kIconNote, q) != nullptr ||
                         IconAt(p, kIconBookmark, q) != nullptr;
    if (!on_icon && InScreenplay(m_view.m_pendingclick) && m_clickcount == 1) {
        m_view.m_edit->caret = m_view.m_pendingclick;
        m_view.m_pendingclick = ScriptPosition();
        if (m_view.m_edit->selection.IsValid()) {
            m_view.m_edit->selection = ScriptRange();
            m_view.Repaint();
        }
        if (!GetPrefs().GetBool("Center typing"))
            m_view.ScrollToCaret(0);
        m_view.UpdateCaret(false);
    }
    EndMouseState();
    UpdateCursor(point.x, point.y);
}

void ScriptInputController::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (point == m_lastmotionpos)
        return;
    m_lastmotionpos = point;
    m_mousemoved = true;
    if (IsModalDialogShown()) {
        ReleaseOnce();
        m_mouseselecting = false;
        m_mousehold = false;
        m_view.m_edit->drag_pending = false;
        m_view.m_edit->note_drag = nullptr;
        UpdateCursor(point.x, point.y);
        return;
    }
    if (!m_view.m_edit->drag_pending && m_view.m_edit->note_drag == nullptr) {
        if (m_mouseselecting)
            ExtendSelectionToPoint(point);
        else
            UpdateCursor(point.x, point.y);
        return;
    }
    if (std::abs(point.x - m_view.m_lastclickpos.x) >= 2 || std::abs(point.y - m_view.m_lastclickpos.y) >= 2) {
        m_view.m_pendingclick = ScriptPosition();
        ReleaseOnce();
        if (m_view.m_edit->note_drag != nullptr)
            m_view.m_editor->DoNoteDrag();
        else
            m_view.m_editor->DoDragSelection();
    }
}

// ---- selection growth

void ScriptInputController::ExtendSelectionByRange(const ScriptRange& range)
{
    if ((!m_view.m_edit->anchor.IsValid() && !m_view.m_edit->selection.IsValid()) || !range.IsValid())
        return;
    if (!m_view.m_edit->anchor.IsValid())
        m_view.m_edit->anchor = m_view.m_edit->selection;
    if (range.start == m_view.m_edit->anchor.start && range.end == m_view.m_edit->anchor.end && range.start == range.end) {
        m_view.m_edit->selection = ScriptRange();
    } else if (!PositionBefore(m_view.m_edit->anchor.start, range.start) && !PositionBefore(range.end, m_view.m_edit->anchor.end)) {
        m_view.m_edit->selection = range;
    } else if (PositionBefore(range.start, m_view.m_edit->anchor.end)) {
        m_view.m_edit->selection = ScriptRange(range.start, m_view.m_edit->anchor.end);
    } else {
        m_view.m_edit->selection = ScriptRange(m_view.m_edit->anchor.start, range.end);
    }
    m_view.m_pendingclick = ScriptPosition();
}

void ScriptInputController::ExtendSelectionToPoint(const wxPoint& point)
{
    ScriptPosition p = m_view.MousePosition(point.x, point.y);
    if (!InScreenplay(p))
        return;
    const ScriptRange old_selection = m_view.m_edit->selection;
    const ScriptPosition old_caret = m_view.m_edit->caret;
    if (!m_wordselect || !m_view.m_edit->selection.IsValid()) {
        m_view.m_edit->caret = p;
        ExtendSelectionByRange(ScriptRange(p));
    } else {
        const ScriptPosition& a = m_view.m_edit->anchor.start;
        const bool later = InScreenplay(a) && (a.paragraph == p.paragraph ? p.offset > a.offset + 1
                                                                           : PositionBefore(a, p));
        if (later)
            p.offset = std::max(0, p.offset - 1);
        const ScriptRange w = m_view.GetWordRange(p);
        if (PositionBefore(w.start, m_view.m_edit->selection.start))
            m_view.m_edit->caret = w.start;
        else if (PositionBefore(m_view.m_edit->selection.end, w.end))
            m_view.m_edit->caret = w.end;
        ExtendSelectionByRange(w);
        if (m_view.m_edit->selection.IsValid() && InScreenplay(m_view.m_edit->caret)) {
            if (!PositionBefore(m_view.m_edit->selection.start, m_view.m_edit->caret))
                m_view.m_edit->caret = m_view.m_edit->selection.start;
            else if (!PositionBefore(m_view.m_edit->caret, m_view.m_edit->selection.end))
                m_view.m_edit->caret = m_view.m_edit->selection.end;
        }
    }
    if (old_selection.start != m_view.m_edit->selection.start || old_selection.end != m_view.m_edit->selection.end)
        m_view.RedrawSelectionChange();
    if (old_caret != m_view.m_edit->caret)
        m_view.UpdateCaret(false);
}

void ScriptInputController::DragTimerTick(bool first)
{
    DragScrollAt(m_view.ScreenToClient(wxGetMousePosition()), first);
}

void ScriptInputController::DragScrollAt(const wxPoint& mouse, bool first)
{
    if (!m_mouseselecting || !m_mousemoved)
        return;
    if (first)
        m_dragspeed = 20;
    const int l = m_view.LineHeight() / 2;
    const int c = m_view.NormalCharWidth() / 2;
    const int old_x = m_view.m_scrollx;
    const int old_y = m_view.m_scrolly;
    // The top edge takes its half line in: y <= l.
    const int margins[4] = {l + 1, l, c, c};
    ScrollAtEdge(mouse, m_view.GetClientSize(), margins, m_dragspeed, m_view.m_scrollx, m_view.m_scrolly);
    m_view.ConstrainScrollPosition();
    if (m_view.m_scrollx != old_x || m_view.m_scrolly != old_y) {
        m_view.Repaint();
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

void ScriptInputController::OnMouseWheel(wxMouseEvent& event)
{
    if (m_mousehold)
        return;
    ViewHost* main = m_view.m_host;
    if (m_view.m_autocomplete->IsShown())
        m_view.m_autocomplete->Dismiss();
    m_view.UnsetToolTip();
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
    const int old_x = m_view.m_scrollx;
    const int old_y = m_view.m_scrolly;
    const bool bars = GetPrefs().GetBool("Show scroll bars");
    if (vertical) {
        if (m_view.GetScrollRange(wxVERTICAL) >= 2 || !bars)
            m_view.m_scrolly -= static_cast<int>(m_view.LineHeight() * static_cast<double>(r) / d * l);
    } else if (m_view.GetScrollRange(wxHORIZONTAL) >= 2 || !bars) {
        m_view.m_scrollx -= static_cast<int>(m_view.NormalCharWidth() * static_cast<double>(r) / d * l);
    }
    m_view.ConstrainScrollPosition();
    if (m_view.m_scrollx != old_x || m_view.m_scrolly != old_y) {
        m_view.Refresh(false);
        m_view.UpdateScrollbars();
    }
}

void ScriptInputController::OnMiddleDown(wxMouseEvent& event)
{
    if (m_view.m_edit->locked || m_view.m_printing)
        return;
    CaptureOnce();
    m_mousehold = true;
    event.Skip();
}

void ScriptInputController::OnMiddleUp(wxMouseEvent& event)
{
    if (!m_mousehold)
        return;
    ReleaseOnce();
    m_mousehold = false;
    UpdateCursor(event.GetPosition().x, event.GetPosition().y);
}

void ScriptInputController::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pendingaccent = 0;
    m_mousecaptured = false;
    m_mouseselecting = false;
    m_mousehold = false;
    m_view.m_pendingclick = ScriptPosition();
}

void ScriptInputController::OnLeaveWindow(wxMouseEvent&)
{
    m_view.SetCursor(wxNullCursor);
}

void ScriptInputController::UpdateIconHover(ScriptIcon& icon, const wxPoint& point)
{
    if (!IconContains(icon, point)) {
        if (ScriptViewer::IsExpanded(icon)) {
            const wxSize size = GetAltIconSize();
            icon.width = size.x;
            icon.height = size.y;
            icon.data = 0;
            m_view.SetHoverAlt(nullptr, 0);
            m_view.Refresh(false);
        }
        return;
    }
    // The side of one of the four parts of the expanded marker.
    const int b = GetAltIconSize().x;
    const int part = 1 + (point.x >= icon.x + b ? 1 : 0) + (point.y >= icon.y + b ? 2 : 0);
    if (icon.width == 2 * b && icon.height == 2 * b && icon.data == part && m_view.m_hoveralt == icon.paragraph)
        return;
    icon.width = 2 * b;
    icon.height = 2 * b;
    icon.data = part;
    m_view.SetHoverAlt(icon.paragraph, part);
    m_view.Refresh(false);
}

void ScriptInputController::HoverAltIcons(uint32_t n, const wxPoint& q)
{
    PageInfoArray& pages = m_view.m_screenplay->paginator->GetPages();
    if (m_view.m_hoveralt != nullptr) {
        const uint32_t home = m_view.GetPageOfPosition(ScriptPosition(m_view.m_hoveralt, 0), 1, false);
        if (home != n && home >= 1 && home <= pages.GetCount()) {
            ScriptIconArray& icons = pages.Item(home - 1).icons;
            for (size_t i = 0; i < icons.GetCount(); ++i) {
                if (icons.Item(i).paragraph == m_view.m_hoveralt) {
                    UpdateIconHover(icons.Item(i), q);
                    break;
                }
            }
        }
    }
    ScriptIconArray& icons = pages.Item(n - 1).icons;
    for (size_t i = 0; i < icons.GetCount(); ++i) {
        ScriptIcon& icon = icons.Item(i);
        if (icon.kind == kIconAlternates && (ScriptViewer::IsExpanded(icon) || IconContains(icon, q)))
            UpdateIconHover(icon, q);
    }
}

// The tooltip text of the point; cursor: 0 none, 1 text, 2 hand.
wxString ScriptInputController::HoverText(uint32_t n, const wxPoint& q, const ViewHit& hit, int& cursor, bool& over_icon)
{
    const ScriptIconArray* icons = m_view.GetPageIcons(n);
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
                for (size_t k = p.Nested().scene_version_labels.size(); k-- > 0;)
                    text += wxString::Format("\n%s", p.Nested().scene_version_labels[k]);
            }
        } else if (icon.kind == kIconSynopsis && !m_view.m_screenplay->hide_synopsis) {
            text = HtmlBreaksToNewlines(p.Extras().synopsis);
        } else if (icon.kind == kIconNote && !m_view.m_screenplay->hide_notes) {
            text = HtmlBreaksToNewlines(p.Extras().note);
        } else if (icon.kind == kIconBookmark && !m_view.m_screenplay->hide_bookmarks) {
            text = p.Extras().bookmark;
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
        const int32_t k = m_view.m_screenplay->FindTagCategory(f.tag_category);
        if (k >= 0) {
            cursor = 1;
            over_icon = true;
            return m_view.m_screenplay->tag_categories[static_cast<size_t>(k)].name;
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

void ScriptInputController::UpdateCursor(int x, int y)
{
    if (IsModalDialogShown() || m_mousehold || !m_view.m_screenplay || !m_view.m_screenplay->paginator)
        return;
    wxPoint point(x, y);
    if (x == -1 && y == -1)
        point = m_view.ScreenToClient(wxGetMousePosition());
    const uint32_t n = m_view.GetPageAtPoint(point);
    const ViewHit hit = m_view.HitTest(point.x, point.y, true);
    const wxPoint q = m_view.Unzoomed(point);
    int cursor = 0;
    bool over_icon = false;
    wxString text;
    if (n != 0 && n <= m_view.Geometry().ComputedPages()) {
        HoverAltIcons(n, q);
        text = HoverText(n, q, hit, cursor, over_icon);
    }
    if (m_view.m_edit->note_drag != nullptr) {
        m_view.UnsetToolTip();
    } else if (text != m_view.GetToolTipText()) {
        if (text.empty() || IsModalDialogShown())
            m_view.UnsetToolTip();
        else
            m_view.SetToolTip(text);
    }
    if (m_view.m_edit->locked) {
        over_icon = true;
        cursor = 0;
    }
    if (cursor == 2)
        m_view.SetCursor(LinkHandCursor());
    else if (cursor == 1 || (n != 0 && m_view.GetPageRect(n).Contains(q) && !over_icon))
        m_view.SetCursor(wxCursor(wxCURSOR_IBEAM));
    else
        m_view.SetCursor(wxNullCursor);
}

// ---- context click

void ScriptInputController::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    point = point == wxDefaultPosition ? m_view.ScreenToClient(wxGetMousePosition()) : m_view.ScreenToClient(point);
    HandleContextClick(point.x, point.y);
}

void ScriptInputController::HandleContextClick(int x, int y)
{
    if (m_view.m_edit->locked || m_view.m_printing)
        return;
    ViewHost* main = m_view.m_host;
    const uint32_t n = m_view.GetPageAtPoint(wxPoint(x, y));
    m_view.m_editor->EndTyping(false, false);
    const ScriptPosition p = m_view.MousePosition(x, y);
    if (InScreenplay(p)) {
        const wxPoint q = m_view.Unzoomed(wxPoint(x, y));
        if (n != 0 && m_view.GetPageRect(n).Contains(q)) {
            m_view.m_edit->caret = p;
            m_view.UpdateCaret(false);
            m_view.m_pendingclick = ScriptPosition();
            EndMouseState();
            UpdateCursor(x, y);
            if (m_view.m_edit->selection.IsValid() && !Contains(m_view.m_edit->selection, m_view.m_edit->caret)) {
                m_view.m_edit->selection = ScriptRange();
                m_view.Repaint();
            }
        }
        const auto open = [&](int kind) {
            if (IconAt(p, kind, q) == nullptr)
                return false;
            m_view.UnsetToolTip();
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
