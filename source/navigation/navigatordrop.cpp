#include "navigation/navigatordrop.h"

#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "foundation/clipboardformats.h"
#include "foundation/messagebox.h"
#include "foundation/vlxmldataobject.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kDragTick = 50;

wxString NavigatorFormatName()
{
    return ClipboardFormatName(kNavigatorFormat);
}

wxString InvalidDragFormatName()
{
    return ClipboardFormatName(kNavigatorInvalidFormat);
}

}  // namespace

void NavigatorDragTimer::StartTicking(int milliseconds)
{
    m_ticks = 0;
    Start(milliseconds);
}

void NavigatorDragTimer::StopTicking()
{
    m_target->GetList()->Refresh(false);
    Stop();
}

void NavigatorDragTimer::Notify()
{
    ++m_ticks;
    m_target->UpdateDropPosition(m_ticks == 1);
}

NavigatorDropTarget::NavigatorDropTarget(NavigatorControl* list)
    : m_list(list), m_timer(std::make_unique<NavigatorDragTimer>(this))
{
    m_composite = new wxDataObjectComposite;
    m_xml = new VLXmlDataObject(wxString(), NavigatorFormatName());
    m_text = new wxTextDataObject(wxString());
    m_text->SetFormat(wxDataFormat(InvalidDragFormatName()));
    m_composite->Add(m_xml, true);
    m_composite->Add(m_text);
    SetDataObject(m_composite);
}

NavigatorDropTarget::~NavigatorDropTarget()
{
    m_timer->Stop();
}

wxDragResult NavigatorDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult suggested)
{
    if (m_list->IsPressed() && !m_timer->IsRunning())
        m_timer->StartTicking(kDragTick);
    return suggested;
}

bool NavigatorDropTarget::OnDrop(wxCoord, wxCoord)
{
    m_timer->Stop();
    return true;
}

void NavigatorDropTarget::UpdateDropPosition(bool first)
{
    const wxPoint at = m_list->ScreenToClient(wxGetMousePosition());
    UpdateDropPositionAt(at.x, at.y, first);
}

void NavigatorDropTarget::UpdateDropPositionAt(int x, int y, bool first)
{
    const Navigator* navigator = m_list->GetNavigator();
    const Screenplay* screenplay = navigator->GetScreenplay();
    if (screenplay == nullptr)
        return;
    const int R = m_list->GetRowHeight();
    const int V = m_list->GetClientHeight();
    if (first)
        m_speed = 1;
    int s = m_list->GetScrollOffset();
    if (y < 0) {
        ++m_speed;
        s -= m_speed;
    } else if (y >= V) {
        ++m_speed;
        s += m_speed;
    } else {
        m_speed = 1;
    }
    const DropFeedback feedback =
        FindDropPlace(*screenplay, navigator->GetRows(), x, y, s, V, R, m_list->GetIndent(), m_list->GetPressX(),
                      m_list->GetSelectedRows(), m_list->GetCurrentRow(), m_list->GetDropFeedback());
    m_list->SetDropFeedback(feedback);
    m_list->SetScrollOffset(s);
    m_list->ClampScroll();
    m_speed = std::min(m_speed, R / 2);
    m_list->Refresh(false);
    m_list->UpdateScrollbar();
}

wxDragResult NavigatorDropTarget::OnData(wxCoord, wxCoord, wxDragResult suggested)
{
    if (!GetData())
        return wxDragNone;
    const wxDataFormat received = m_composite->GetReceivedFormat();
    Navigator* navigator = m_list->GetNavigator();
    if (received == wxDataFormat(InvalidDragFormatName())) {
        ShowMessageBox(_("Only scenes and acts can be reordered in the navigator."), _("Navigator"), wxOK,
                       &navigator->GetFrame());
        return suggested;
    }
    if (received != wxDataFormat(NavigatorFormatName()))
        return wxDragNone;
    const DropFeedback feedback = m_list->GetDropFeedback();
    DropFeedback cleared = feedback;
    cleared.folder_first = cleared.folder_last = -1;
    m_list->SetDropFeedback(cleared);
    const DropTarget target = ResolveDrop(navigator->GetRows(), feedback, m_list->GetSelectedRows());
    ScriptViewer* view = navigator->GetViewer();
    if (!target.accepted || view == nullptr)
        return wxDragNone;
    // Only a drag that began with a press in this list moves its rows.
    if (!m_list->IsPressed())
        return wxDragNone;
    m_list->SetPressed(false);
    const ScriptRange selected = m_list->GetSelectedRange();
    view->GetEditor().DoNavigatorDragDrop(*m_composite, suggested, target.position, m_xml, target.level, &selected);
    return suggested;
}

// ---- The drag source side of the list

void NavigatorControl::StartDrag()
{
    const RowSpan rows = GetSelectedRows();
    Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr || rows.top < 0 || rows.top >= static_cast<int>(m_navigator->GetRows().size()))
        return;
    wxDropSource source(this);
    wxDataObjectComposite composite;
    const NavigatorItem& top = m_navigator->GetRows()[rows.top];
    if (!top.scene_row && !top.act) {
        auto* invalid = new wxTextDataObject(wxString());
        invalid->SetFormat(wxDataFormat(InvalidDragFormatName()));
        composite.Add(invalid);
        screenplay->drag_xml = wxString();
    } else {
        ExpandSelectionInPlace(true);
        Refresh(false);
        const ScriptRange range = GetSelectedRange();
        Selection copy(screenplay);
        copy.CopyFrom(range);
        screenplay->drag_xml = copy.ToXMLString(true);
        composite.Add(new VLXmlDataObject(screenplay->drag_xml, NavigatorFormatName()));
    }
    source.SetData(composite);
    source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
    m_drop_target->StopDragTimer();
    m_drop = DropFeedback();
    m_pressed = false;
    m_dragging = false;
}
