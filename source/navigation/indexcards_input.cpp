// The index cards: keys, mouse, context menus and focus.
#include "navigation/indexcards.h"

#include "app/mainframe.h"
#include "documents/documentnotebook.h"
#include "foundation/messagebox.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/synopsiscolours.h"
#include "view/marginicons.h"
#include "view/scriptviewer.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>

wxPoint IndexCards::ToView(const wxPoint& pixel) const
{
    const double zoom = GetZoom();
    return wxPoint(static_cast<int>(pixel.x / zoom), static_cast<int>(pixel.y / zoom));
}

void IndexCards::LeaveForCard(int slot)
{
    Paragraph* p = m_grid.ParagraphAt(slot);
    if (p != nullptr) {
        m_viewer->GoToPosition(ScriptPosition(p, 0));
        m_viewer->ShowIndexCards(false);
    }
    SetCurrentCard(-1, -1);
}

// ---- keys

void IndexCards::HandleKey(int key, int modifiers)
{
    const int count = m_grid.SlotCount();
    if (count == 0)
        return;
    if (modifiers == wxMOD_SHIFT) {
        if (m_anchor < 0)
            m_anchor = m_current;
    } else {
        m_anchor = -1;
    }
    const int before = m_current;
    bool immediately = false;
    if (m_current < 0) {
        // The first key only picks the card of the caret's scene.
        Paragraph* p = m_viewer->GetCaretPosition().paragraph;
        if (p == nullptr || !p->IsInDocument())
            p = m_viewer->GetSelectionRange().start.paragraph;
        if (p != nullptr && p->IsInDocument())
            p = m_screenplay->GetSceneStart(p);
        m_current = FindCardForParagraph(p);
    } else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if ((modifiers & wxMOD_CONTROL) && (modifiers & wxMOD_ALT))
            InsertCard();
        else if (modifiers & wxMOD_CONTROL)
            AppendCard();
        else if (modifiers & wxMOD_SHIFT)
            EditSceneHeading();
        else
            LeaveForCard(GetSelection().first);
        return;
    } else {
        // Keys other than the navigation keys leave the card where it is.
        m_current = m_grid.MoveForKey(key, m_current, ViewClientSize().y);
        immediately = key == WXK_HOME || key == WXK_END;
    }
    if (m_current > 0 && m_current < count)
        m_current = m_grid.BackToCard(m_current);
    if (m_current != before) {
        ShowCurrentCard(immediately);
        UpdateScrollbar();
        Refresh(false);
        if (Paragraph* p = m_grid.ParagraphAt(m_current))
            m_viewer->SetCaretPosition(ScriptPosition(p, 0));
    }
    PublishCards();
}

void IndexCards::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    HandleKey(key, event.GetModifiers());
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
        return;
    event.Skip();
}

void IndexCards::OnEnterAccelerator(wxCommandEvent&)
{
    if (!wxGetKeyState(WXK_CONTROL))
        return;
    HandleKey(WXK_RETURN, wxMOD_CONTROL | (wxGetKeyState(WXK_ALT) ? wxMOD_ALT : 0));
}

void IndexCards::OnControlKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_CONTROL)
        UpdateCursor(wxPoint(-1, -1));
    event.Skip();
}

void IndexCards::UpdateCursor(const wxPoint& pixel)
{
    const wxPoint at = pixel == wxPoint(-1, -1) ? ScreenToClient(wxGetMousePosition()) : pixel;
    const bool hand = CardAtPoint(ToView(at)) >= 0 && wxGetKeyState(WXK_CONTROL);
    SetCursor(hand ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

// ---- mouse

void IndexCards::PressAt(const wxPoint& pixel, int modifiers)
{
    const wxPoint at = ToView(pixel);
    const int hit = CardAtPoint(at);
    if (hit < 0) {
        SetCurrentCard(-1, -1);
    } else {
        const CardSpan selection = GetSelection();
        if (selection.first < 0 || hit < selection.first || hit > selection.last) {
            int anchor = -1;
            if (modifiers & wxMOD_SHIFT)
                anchor = m_anchor >= 0 ? m_anchor : m_current;
            SetCurrentCard(hit, anchor);
        }
        m_press = at;
        m_drag_pending = true;
        m_dragging = false;
        if (!HasCapture())
            CaptureMouse();
    }
    Refresh(false);
}

void IndexCards::DragTo(const wxPoint& pixel)
{
    const wxPoint at = ToView(pixel);
    if (!m_drag_pending) {
        UpdateCursor(pixel);
        return;
    }
    if (!m_dragging) {
        if (std::abs(at.x - m_press.x) >= 2 || std::abs(at.y - m_press.y) >= 2)
            StartDrag();
        return;
    }
    m_drag_point = at;
    TrackDrag(at);
}

void IndexCards::ReleaseAt(const wxPoint& pixel, int modifiers)
{
    if (HasCapture())
        ReleaseMouse();
    const wxPoint at = ToView(pixel);
    if (m_dragging) {
        DropAt(at, (modifiers & wxMOD_CONTROL) != 0);
        return;
    }
    if (m_drag_pending) {
        const int hit = CardAtPoint(at);
        if (hit >= 0 && hit == CardAtPoint(m_press)) {
            if (modifiers & wxMOD_CONTROL) {
                m_drag_pending = false;
                LeaveForCard(hit);
                return;
            }
            SetCurrentCard(hit, (modifiers & wxMOD_SHIFT) ? m_anchor : -1);
            Paragraph* p = m_grid.ParagraphAt(hit);
            m_viewer->SetCaretPosition(ScriptPosition(p, 0));
            m_frame.GetNavigator().RefreshParagraph(ScriptPosition(p, 0));
            Refresh(false);
        }
    }
    if (m_current >= 0) {
        ShowCurrentCard(false);
        UpdateScrollbar();
    }
    m_drag_pending = false;
    m_dragging = false;
}

void IndexCards::DoubleClickAt(const wxPoint& pixel, int modifiers)
{
    const wxPoint at = ToView(pixel);
    const int hit = CardAtPoint(at);
    if (hit < 0)
        return;
    if (modifiers & wxMOD_CONTROL) {
        LeaveForCard(hit);
        return;
    }
    Paragraph* p = m_grid.ParagraphAt(hit);
    const wxPoint corner = m_grid.CardPosition(hit);
    const int top = corner.y - m_scroll;
    const int g = m_grid.Gap();
    const wxSize icon = GetScriptIconSize();
    const wxRect label(corner.x + m_grid.CardWidth() - g / 10 - icon.x, top + m_heading_height + g / 10 - icon.y,
                       icon.x, icon.y);
    if (p->has_synopsis && label.Contains(at))
        EditSynopsis();
    else if (at.y < top + m_heading_height + m_detail_height + g / 5)
        EditSceneHeading();
    else if (m_show_mode == kShowSynopsis)
        EditSynopsis();
}

void IndexCards::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    PressAt(event.GetPosition(), event.GetModifiers());
    event.Skip();
}

void IndexCards::OnLeftUp(wxMouseEvent& event)
{
    ReleaseAt(event.GetPosition(), event.GetModifiers());
    event.Skip();
}

void IndexCards::OnLeftDClick(wxMouseEvent& event)
{
    DoubleClickAt(event.GetPosition(), event.GetModifiers());
}

void IndexCards::OnMotion(wxMouseEvent& event)
{
    if (m_drag_pending && !event.LeftIsDown() && !m_dragging) {
        m_drag_pending = false;
        return;
    }
    DragTo(event.GetPosition());
}

// ---- context menu

void IndexCards::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point;
    if (event.GetPosition() == wxDefaultPosition) {
        const CardSpan selection = GetSelection();
        if (!m_grid.IsSlot(selection.first))
            return;
        const wxPoint corner = m_grid.CardPosition(selection.first);
        point = wxPoint(corner.x + m_grid.CardWidth() / 2, corner.y + m_grid.CardHeight() / 2 - m_scroll);
    } else {
        point = ToView(ScreenToClient(event.GetPosition()));
    }
    ShowContextMenu(point);
}

void IndexCards::AppendViewMenuItems(wxMenu& menu)
{
    menu.AppendSeparator();
    menu.AppendCheckItem(ID_SHOW_SYNOPSIS, _("S&ynopsis"))->Check(m_show_mode == kShowSynopsis);
    menu.AppendCheckItem(ID_SHOW_SCENE_TEXT, _("Sce&ne Text"))->Check(m_show_mode == kShowSceneText);
    auto* sizes = new wxMenu;
    sizes->AppendCheckItem(ID_TEXT_SMALL, _("&Small"))->Check(m_text_size == 0);
    sizes->AppendCheckItem(ID_TEXT_NORMAL, _("&Normal"))->Check(m_text_size == 1);
    sizes->AppendCheckItem(ID_TEXT_LARGE, _("&Large"))->Check(m_text_size == 2);
    menu.AppendSubMenu(sizes, _("Te&xt Size"));
    menu.Append(ID_VIEW_OPTIONS, _("&View Options..."));
}

std::unique_ptr<wxMenu> IndexCards::BuildContextMenu(const wxPoint& point)
{
    auto menu = std::make_unique<wxMenu>();
    const int n = FindCardNearPoint(point);
    if (n < 0) {
        menu->Append(ID_APPEND_CARD, _("&Append Index Card"));
        AppendViewMenuItems(*menu);
        m_frame.ShortcutLabel(menu.get());
        return menu;
    }
    CardSpan selection = GetSelection();
    if (selection.first < 0 || n < selection.first || n > selection.last) {
        SetCurrentCard(n, -1);
        Refresh(false);
        selection = GetSelection();
    }
    if (!m_grid.IsSlot(selection.first))
        return nullptr;
    m_viewer->SetCaretPosition(ScriptPosition(m_grid.ParagraphAt(n), 0));
    const bool single = selection.first == selection.last;
    menu->Append(ID_GO_TO, wxString::Format(_("&Go To %s"), single ? _("Scene") : _("Scenes")));
    if (single)
        menu->Append(ID_SCENE_HEADING, _("&Scene Heading..."));
    menu->AppendSeparator();
    menu->Append(ID_INSERT_CARD, _("&Insert Index Card"));
    if (n == m_grid.SlotCount() - 1)
        menu->Append(ID_APPEND_CARD, _("&Append Index Card"));
    menu->AppendSeparator();
    menu->Append(ID_CUT, _("Cu&t"));
    menu->Append(ID_COPY, _("&Copy"));
    menu->Append(ID_PASTE, _("&Paste"))->Enable(CanPaste());
    AppendViewMenuItems(*menu);
    if (single) {
        menu->AppendSeparator();
        Paragraph* p = m_grid.ParagraphAt(m_current);
        if (p != nullptr && p->has_synopsis) {
            menu->Append(ID_EDIT_SYNOPSIS, _("&Edit Synopsis"));
            auto* colours = new wxMenu;
            AppendSynopsisColorMenu(colours, p->GetSynopsisColour(), ID_SYNOPSIS_COLOUR);
            menu->AppendSubMenu(colours, _("S&ynopsis Color"));
            menu->Append(ID_DELETE_SYNOPSIS, _("De&lete Synopsis"));
        } else {
            menu->Append(ID_EDIT_SYNOPSIS, _("&Add Synopsis"));
        }
    }
    m_frame.ShortcutLabel(menu.get());
    return menu;
}

void IndexCards::ShowContextMenu(const wxPoint& point)
{
    std::unique_ptr<wxMenu> menu = BuildContextMenu(point);
    if (!menu)
        return;
    const double zoom = GetZoom();
    PopupMenu(menu.get(), static_cast<int>(point.x * zoom), static_cast<int>(point.y * zoom));
}

void IndexCards::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    switch (id) {
    case ID_GO_TO:
        GoTo();
        break;
    case ID_SCENE_HEADING:
        EditSceneHeading();
        break;
    case ID_INSERT_CARD:
        InsertCard();
        break;
    case ID_APPEND_CARD:
        AppendCard();
        break;
    case ID_CUT:
        Cut();
        break;
    case ID_COPY:
        Copy();
        break;
    case ID_PASTE:
        Paste();
        break;
    case ID_EDIT_SYNOPSIS:
        EditSynopsis();
        break;
    case ID_DELETE_SYNOPSIS:
        DeleteSynopsis();
        break;
    case ID_SHOW_SCENE_TEXT:
    case ID_SHOW_SYNOPSIS:
        SetShowMode(id);
        break;
    case ID_TEXT_NORMAL:
    case ID_TEXT_SMALL:
    case ID_TEXT_LARGE:
        SetTextSize(id);
        break;
    case ID_VIEW_OPTIONS:
        ShowOptions();
        break;
    case ID_ENTER:
        OnEnterAccelerator(event);
        break;
    default:
        if (id >= ID_SYNOPSIS_COLOUR && id <= ID_SYNOPSIS_COLOUR + 8)
            SetSynopsisColour(id - ID_SYNOPSIS_COLOUR);
        break;
    }
}

// ---- focus

void IndexCards::OnSetFocus(wxFocusEvent& event)
{
    if (m_frame.GetScriptViewer() != m_viewer)
        m_frame.SelectViewPage(m_viewer);
    Refresh(false);
    event.Skip();
}

void IndexCards::OnKillFocus(wxFocusEvent& event)
{
    if (!m_dragging) {
        m_drop_slot = -1;
        m_drag_pending = false;
    }
    Refresh(false);
    event.Skip();
}
