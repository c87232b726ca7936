// The navigator list's selection, keys, mouse and row menu: selecting rows,
// jumping to a scene, selecting it in the script, cutting, copying and
// pasting whole scenes, flattening a folder and working on synopses. Every
// change to the script goes through the screenplay's editor or the view, so
// each is one undoable command.
#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "foundation/clipboardformats.h"
#include "foundation/displayscale.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "navigation/navigatordrop.h"
#include "view/synopsiscolours.h"
#include "view/marginicons.h"
#include "view/scriptviewer.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <cstdlib>

// ---- Selection and ranges

RowSpan NavigatorControl::GetExpandedSelection(bool even_single) const
{
    return ExpandSelection(Rows(), GetSelectedRows(), even_single);
}

ScriptRange NavigatorControl::GetItemRange(Paragraph* p, bool folder) const
{
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr)
        return {};
    return NavigatorItemRange(*screenplay, p, folder);
}

ScriptRange NavigatorControl::GetSelectedRange() const
{
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr)
        return {};
    return NavigatorSelectedRange(*screenplay, Rows(), GetSelectedRows());
}

void NavigatorControl::ExpandSelectionInPlace(bool even_single)
{
    const RowSpan grown = GetExpandedSelection(even_single);
    if (grown.top < 0)
        return;
    if (m_current < m_anchor && m_anchor == grown.bottom) {
        m_current = grown.top;
    } else {
        m_anchor = grown.top;
        m_current = grown.bottom;
    }
}

void NavigatorControl::SelectCaretScene()
{
    wxKeyEvent empty(wxEVT_KEY_DOWN);
    OnKeyDown(empty);
}

void NavigatorControl::GoToRow(int row)
{
    ScriptViewer* view = m_navigator->GetViewer();
    if (view == nullptr || row < 0 || row >= RowCount())
        return;
    view->SetFocus();
    view->GoToPosition(ScriptPosition(Rows()[row].paragraph, 0));
}

// ---- Keys

namespace {

bool IsRowMovingKey(int code)
{
    switch (code) {
    case WXK_HOME:
    case WXK_END:
    case WXK_UP:
    case WXK_DOWN:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

void NavigatorControl::OnKeyDown(wxKeyEvent& event)
{
    const int n = RowCount();
    if (n == 0) {
        event.Skip();
        return;
    }
    if (event.GetModifiers() == wxMOD_SHIFT) {
        if (m_anchor == -1)
            m_anchor = m_current;
    } else {
        m_anchor = -1;
    }
    const int R = std::max(1, m_row_height);
    const int before = m_current;
    if (m_current < 0) {
        m_anchor = -1;
        const Paragraph* caret = CaretParagraph();
        const int first_visible = std::min(n - 1, m_offset / R);
        m_current = first_visible;
        if (caret != nullptr) {
            const int row = RowOf(m_navigator->GetScreenplay()->GetSceneStart(const_cast<Paragraph*>(caret)));
            if (row >= 0)
                m_current = row;
        }
    } else {
        switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (m_current < n) {
                GoToRow(m_current);
                return;
            }
            break;
        case WXK_HOME:
            m_current = 0;
            break;
        case WXK_END:
            m_current = n - 1;
            break;
        case WXK_UP:
            m_current = std::max(0, m_current - 1);
            break;
        case WXK_DOWN:
            m_current = std::min(n - 1, m_current + 1);
            break;
        case WXK_PAGEUP:
            m_current -= GetClientHeight() / R;
            break;
        case WXK_PAGEDOWN:
            m_current += GetClientHeight() / R;
            break;
        default:
            break;
        }
    }
    if (m_current != before) {
        EnsureCurrentVisible();
        UpdateScrollbar();
        Refresh(false);
    }
    // The moving keys stay with the list: passed on, they would move the
    // keyboard focus on to a neighbouring window.
    if (!IsRowMovingKey(event.GetKeyCode()))
        event.Skip();
}

// ---- Mouse

void NavigatorControl::OnLeftDown(wxMouseEvent& event)
{
    const int row = RowAt(event.GetY());
    if (row < 0 || row >= RowCount()) {
        m_current = -1;
        m_anchor = -1;
    } else {
        const RowSpan selected = GetSelectedRows();
        if (row < selected.top || row > selected.bottom || selected.top < 0) {
            if (!event.ShiftDown())
                m_anchor = -1;
            else if (m_anchor == -1)
                m_anchor = m_current;
            m_current = row;
        }
        m_pressed = true;
        m_press_x = event.GetX();
        m_press_y = event.GetY();
        if (!HasCapture())
            CaptureMouse();
    }
    Refresh(false);
    event.Skip();
}

void NavigatorControl::OnMotion(wxMouseEvent& event)
{
    if (!m_pressed || m_dragging) {
        event.Skip();
        return;
    }
    const int slop = static_cast<int>(2 * GetDisplayScaleFactor());
    if (std::abs(event.GetX() - m_press_x) >= slop || std::abs(event.GetY() - m_press_y) >= slop) {
        if (HasCapture())
            ReleaseMouse();
        m_dragging = true;
        StartDrag();
    }
}

void NavigatorControl::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    if (m_pressed && !m_dragging) {
        const int row = RowAt(event.GetY());
        if (row == RowAt(m_press_y) && row >= 0 && row < RowCount()) {
            m_current = row;
            if (!event.ShiftDown())
                m_anchor = -1;
            Refresh(false);
        }
    }
    if (m_current >= 0) {
        EnsureCurrentVisible();
        UpdateScrollbar();
    }
    m_drop_target->StopDragTimer();
    ClearDropFeedback();
    event.Skip();
}

void NavigatorControl::ClearDropFeedback()
{
    m_drop = DropFeedback();
    m_pressed = false;
    m_dragging = false;
}

void NavigatorControl::OnLeftDoubleClick(wxMouseEvent& event)
{
    const int row = RowAt(event.GetY());
    if (row < 0 || row >= RowCount())
        return;
    GoToRow(row);
    const Paragraph* p = Rows()[row].paragraph;
    ScriptViewer* view = m_navigator->GetViewer();
    if (!p->has_synopsis || view == nullptr)
        return;
    const wxSize icon = GetScriptIconSize();
    const wxRect label(GetClientSize().x - m_margin / 2 - icon.x, row * m_row_height + m_margin, icon.x, icon.y);
    if (label.Contains(event.GetX(), event.GetY() + m_offset))
        view->EditSynopsis(-1, -1, wxString());
}

// ---- Focus

void NavigatorControl::OnSetFocus(wxFocusEvent& event)
{
    Refresh(false);
    m_last_announced = -1;
    // Read the current row again to a screen reader that follows the focus.
    m_accessible->Announce(true);
    event.Skip();
}

void NavigatorControl::OnKillFocus(wxFocusEvent& event)
{
    Refresh(false);
    event.Skip();
}

// ---- The row menu

void NavigatorControl::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint at = event.GetPosition();
    if (at != wxDefaultPosition) {
        const wxPoint client = ScreenToClient(at);
        ShowContextMenu(client.x, client.y);
        return;
    }
    // From the keyboard (Menu key, Shift+F10) the menu acts on the selected
    // rows: it opens over the current row, which the menu keeps selected,
    // and not over whatever row happens to lie at the top of the list.
    SetFocus();
    if (m_current < 0 || m_current >= RowCount())
        return;
    EnsureCurrentVisible();
    UpdateScrollbar();
    ShowContextMenu(2 * m_margin, m_current * m_row_height - m_offset + m_row_height / 2);
}

void NavigatorControl::ShowContextMenu(int x, int y)
{
    SetFocus();
    const int n = RowCount();
    const int under = RowAt(y);
    const RowSpan selected = GetSelectedRows();
    if (under >= 0 && under < n && (under < selected.top || under > selected.bottom || selected.top < 0)) {
        m_current = under;
        m_anchor = -1;
        Refresh(false);
    }
    const RowSpan rows = GetSelectedRows();
    if (rows.top < 0 || rows.top >= n)
        return;
    const NavigatorItem& top = Rows()[rows.top];
    const bool single = m_anchor == -1 || m_anchor == m_current;
    const wxString word = !single ? _("Selection") : top.scene_row ? _("Scene") : _("Paragraph");

    wxMenu menu;
    menu.Append(ID_GOTO, wxString::Format(_("&Go To %s"), word));
    menu.AppendSeparator();
    if (!top.folder || !single) {
        menu.Append(ID_CUT, wxString::Format(_("Cu&t %s"), word));
        menu.Append(ID_COPY, wxString::Format(_("&Copy %s"), word));
    }
    menu.Append(ID_PASTE, _("&Paste"));
    bool can_paste = false;
    if (!wxTheClipboard->IsOpened() && wxTheClipboard->Open()) {
        can_paste = wxTheClipboard->IsSupported(wxDataFormat(ClipboardFormatName(kNavigatorFormat)));
        wxTheClipboard->Close();
    }
    menu.Enable(ID_PASTE, can_paste);
    if (single && top.scene_row) {
        menu.AppendSeparator();
        menu.Append(ID_SELECT_IN_DOCUMENT, _("&Select In Document"));
    }
    if (top.folder) {
        menu.AppendSeparator();
        menu.Append(ID_FLATTEN_FOLDER, _("&Flatten This Folder"));
    }
    if (single && m_current >= 0 && m_current < n) {
        EnsureCurrentVisible();
        const Paragraph* p = Rows()[m_current].paragraph;
        menu.AppendSeparator();
        if (p->has_synopsis) {
            menu.Append(ID_EDIT_SYNOPSIS, _("&Edit Synopsis..."));
            auto* colours = new wxMenu;
            AppendSynopsisColorMenu(colours, p->GetSynopsisColour(), ID_SYNOPSIS_COLOUR);
            menu.AppendSubMenu(colours, _("S&ynopsis Color"));
            menu.Append(ID_DELETE_SYNOPSIS, _("De&lete Synopsis"));
        } else {
            menu.Append(ID_EDIT_SYNOPSIS, _("&Add Synopsis..."));
        }
    }
    m_navigator->GetFrame().ShortcutLabel(&menu);
    m_menu_showing = true;
    PopupMenu(&menu, x, y);
    m_menu_showing = false;
    Refresh(false);
}

void NavigatorControl::OnGoTo(wxCommandEvent&)
{
    const RowSpan rows = GetSelectedRows();
    if (rows.top < 0 || rows.top >= RowCount())
        return;
    GoToRow(rows.top);
    m_current = -1;
    m_anchor = -1;
}

ScriptRange NavigatorControl::PrepareScenesToCopy()
{
    const RowSpan rows = GetSelectedRows();
    if (m_navigator->GetViewer() == nullptr || rows.top < 0 || rows.top >= RowCount())
        return {};
    ExpandSelectionInPlace(false);
    const ScriptRange range = GetSelectedRange();
    if (!IsForwardRange(range) || range.IsEmpty())
        return {};
    return range;
}

void NavigatorControl::OnCut(wxCommandEvent&)
{
    const ScriptRange range = PrepareScenesToCopy();
    if (range.start.paragraph == nullptr)
        return;
    ScriptViewer* view = m_navigator->GetViewer();
    view->SetFocus();
    view->ClearSelection();
    view->GetEditor().DoNavigatorCut(range);
    SetFocus();
}

void NavigatorControl::OnCopy(wxCommandEvent&)
{
    const ScriptRange range = PrepareScenesToCopy();
    if (range.start.paragraph == nullptr)
        return;
    ScriptViewer* view = m_navigator->GetViewer();
    view->ClearSelection();
    view->Repaint();
    view->GetEditor().DoNavigatorCopy(range);
}

void NavigatorControl::OnPaste(wxCommandEvent&)
{
    ScriptViewer* view = m_navigator->GetViewer();
    const RowSpan rows = GetSelectedRows();
    if (view == nullptr || rows.top < 0 || rows.top >= RowCount())
        return;
    view->SetFocus();
    view->ClearSelection();
    view->GetEditor().DoNavigatorPaste(ScriptPosition(Rows()[rows.top].paragraph, 0));
    SetFocus();
}

void NavigatorControl::OnSelectInDocument(wxCommandEvent&)
{
    ScriptViewer* view = m_navigator->GetViewer();
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    const RowSpan rows = GetSelectedRows();
    if (view == nullptr || screenplay == nullptr || rows.top < 0 || rows.bottom >= RowCount())
        return;
    const NavigatorItem& top = Rows()[rows.top];
    ScriptRange range;
    if (rows.top == rows.bottom) {
        range = top.scene_row ? screenplay->GetSceneRange(top.paragraph)
                              : ScriptRange(ScriptPosition(top.paragraph, 0),
                                            ScriptPosition(top.paragraph, top.paragraph->GetLength()));
    } else {
        range = ScriptRange(ScriptPosition(top.paragraph, 0),
                            screenplay->GetSceneRange(Rows()[rows.bottom].paragraph).end);
    }
    if (!IsForwardRange(range))
        return;
    view->SetFocus();
    view->SetCaretPosition(range.start);
    view->SetSelectionRange(range);
    view->ScrollToPosition(range.start, 0);
    view->Refresh();
}

void NavigatorControl::OnFlattenFolder(wxCommandEvent&)
{
    ScriptViewer* view = m_navigator->GetViewer();
    if (view == nullptr || m_current < 0 || m_current >= RowCount())
        return;
    const ScriptRange range = GetItemRange(Rows()[m_current].paragraph, true);
    if (IsForwardRange(range))
        view->GetEditor().DoFlattenFolder(range);
}

void NavigatorControl::OnEditSynopsis(wxCommandEvent&)
{
    ScriptViewer* view = m_navigator->GetViewer();
    if (view == nullptr || m_current < 0 || m_current >= RowCount())
        return;
    view->SetCaretPosition(ScriptPosition(Rows()[m_current].paragraph, 0));
    view->EditSynopsis(-1, -1, wxString());
}

void NavigatorControl::OnDeleteSynopsis(wxCommandEvent&)
{
    ScriptViewer* view = m_navigator->GetViewer();
    if (view == nullptr || m_current < 0 || m_current >= RowCount())
        return;
    view->SetCaretPosition(ScriptPosition(Rows()[m_current].paragraph, 0));
    view->DeleteSynopsis();
}

void NavigatorControl::OnSynopsisColour(wxCommandEvent& event)
{
    ScriptViewer* view = m_navigator->GetViewer();
    if (view == nullptr || m_current < 0 || m_current >= RowCount())
        return;
    view->SetCaretPosition(ScriptPosition(Rows()[m_current].paragraph, 0));
    view->SynopsisColor(event.GetId() - ID_SYNOPSIS_COLOUR);
}
