#include "navigation/indexcarddrop.h"

#include "app/mainframe.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/clipboardformats.h"
#include "foundation/vlxmldataobject.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "navigation/indexcards.h"
#include "view/scripttextdroptarget.h"
#include "view/scriptviewer.h"

#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kDragTickMs = 50;

}  // namespace

// ---- the drag inside the view

void IndexCards::StartDrag()
{
    const CardSpan selection = GetSelection();
    if (!m_grid.IsCard(selection.first)) {
        m_screenplay->drag_xml = wxString();
        m_drag_pending = false;
        return;
    }
    Selection copy(m_screenplay);
    copy.CopyFrom(GetSelectedRange());
    m_screenplay->drag_xml = copy.ToXMLString(true);
    m_screenplay->edit.cards_dragging = true;
    PublishCards();
    m_dragging = true;
    m_drop_slot = -1;
    m_drag_step = 20;
    m_drag_timer->Start(kDragTickMs);
}

void IndexCards::TrackDrag(const wxPoint& point)
{
    const int half = m_grid.CardHeight() / 2;
    int offset = m_scroll;
    if (point.y < half) {
        ++m_drag_step;
        offset -= m_drag_step;
    } else if (point.y >= ViewClientSize().y - half) {
        ++m_drag_step;
        offset += m_drag_step;
    } else {
        m_drag_step = 1;
    }
    const int near = FindCardNearPoint(point);
    if (near >= 0) {
        m_drop_slot = near;
        m_drop_before = point.x < m_grid.CardPosition(near).x + m_grid.CardWidth() / 2;
    }
    m_scroll = offset;
    ClampScroll();
    m_drag_step = std::min(m_drag_step, half);
    Refresh(false);
    UpdateScrollbar();
}

void IndexCards::DragTick()
{
    TrackDrag(ToView(ScreenToClient(wxGetMousePosition())));
}

bool IndexCardsDragTimer::Start(int milliseconds, bool one_shot)
{
    m_ticks = 0;
    return wxTimer::Start(milliseconds, one_shot);
}

void IndexCardsDragTimer::Notify()
{
    // The first tick of a drag starts the edge scrolling afresh.
    if (m_ticks++ == 0)
        m_view->m_drag_step = 1;
    m_view->DragTick();
}

void IndexCards::CancelDrag()
{
    m_drag_timer->Stop();
    m_drag_pending = false;
    m_dragging = false;
    m_drop_slot = -1;
    m_screenplay->edit.cards_dragging = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}

bool IndexCards::DropAt(const wxPoint& point, bool copy)
{
    m_drag_timer->Stop();
    if (m_dragging) {
        const int near = FindCardNearPoint(point);
        if (near >= 0) {
            m_drop_slot = near;
            m_drop_before = point.x < m_grid.CardPosition(near).x + m_grid.CardWidth() / 2;
        }
    }
    const int target = m_dragging ? m_grid.DropTargetSlot(m_drop_slot, m_drop_before, GetSelection()) : -1;
    ScriptPosition position;
    if (m_grid.IsCard(target)) {
        position = ScriptPosition(m_grid.ParagraphAt(target), 0);
    } else if (target == m_grid.SlotCount() && target > 0) {
        // Past the last card: the end of the script.
        Paragraph* last = m_grid.ParagraphAt(m_grid.BackToCard(target - 1));
        while (last != nullptr && last->GetNext() != nullptr)
            last = last->GetNext();
        if (last != nullptr)
            position = ScriptPosition(last, last->GetLength() + 1);
    }
    bool changed = false;
    if (position.IsValid() && !m_screenplay->drag_xml.empty()) {
        const int before = m_viewer->GetEditor().Processor().GetChangeCount();
        const wxString format = ClipboardFormatName(kCardsFormat);
        VLXmlDataObject sent(m_screenplay->drag_xml, format);
        wxDataObjectComposite composite;
        auto* received = new VLXmlDataObject(wxString(), format);
        composite.Add(received, true);
        std::vector<char> bytes(sent.GetDataSize());
        sent.GetDataHere(bytes.data());
        composite.SetData(wxDataFormat(format), bytes.size(), bytes.data());
        m_viewer->GetEditor().DoIndexCardsDragDrop(composite, copy ? wxDragCopy : wxDragMove, position, received);
        changed = m_viewer->GetEditor().Processor().GetChangeCount() != before;
    }
    CancelDrag();
    return changed;
}

// ---- drops from outside the view

IndexCardsDropTarget::IndexCardsDropTarget(IndexCards* view)
    : m_view(view), m_composite(new wxDataObjectComposite), m_files(new wxFileDataObject)
{
    m_composite->Add(new VLXmlDataObject(wxString(), ClipboardFormatName(kCardsFormat)), true);
    m_composite->Add(m_files);
    SetDataObject(m_composite);
}

wxDragResult IndexCardsDropTarget::OnData(wxCoord, wxCoord, wxDragResult suggested)
{
    if (!GetData())
        return wxDragNone;
    // Cards move only by a drag inside their own view; cards dragged from
    // anywhere else are refused.
    if (m_composite->GetReceivedFormat() != wxDataFormat(wxDF_FILENAME))
        return wxDragNone;
    QueueDroppedFiles(&m_view->GetFrame(), m_files->GetFilenames());
    return suggested;
}
