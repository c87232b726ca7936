// The script view's drop targets and the drop caret.
#include "foundation/clipboardformats.h"
#include "commands/scripteditor.h"
#include "foundation/dialoghost.h"
#include "foundation/vlxmldataobject.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/screenplay.h"
#include "view/scripttextdroptarget.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/dc.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

constexpr int kDropTimerMs = 50;
constexpr int kEdge = 5;

bool IsPlainTextFormat(const wxDataFormat& format)
{
    const wxDataFormatId type = format.GetType();
    return type == wxDF_TEXT || type == wxDF_OEMTEXT || type == wxDF_UNICODETEXT;
}

}  // namespace

void MouseDragTimer::Notify()
{
    m_owner->AutoScrollTick(NextTick() == 0);
}

void MouseDragTimer::Stop()
{
    m_owner->DrawDropCaret(false);
    wxTimer::Stop();
}

ScriptTextDropTarget::ScriptTextDropTarget(ScriptViewer* view)
    : m_view(view),
      m_composite(new wxDataObjectComposite),
      m_xml(new VLXmlDataObject(wxString(), ClipboardFormatName(kDropFormat))),
      m_text(new ClipboardTextDataObject),
      m_files(new wxFileDataObject),
      m_note(new ClipboardTextDataObject),
      m_timer(this)
{
    m_note->SetFormat(wxDataFormat(ClipboardFormatName(kNoteFormat)));
    m_composite->Add(m_xml, true);
    m_composite->Add(m_text);
    m_composite->Add(m_files);
    m_composite->Add(m_note);
    SetDataObject(m_composite);
}

ScriptTextDropTarget::~ScriptTextDropTarget()
{
    m_timer.wxTimer::Stop();
}

wxDragResult ScriptTextDropTarget::OnEnter(wxCoord, wxCoord, wxDragResult suggested)
{
    m_view->ShowCaret(false);
    m_timer.Start(kDropTimerMs);
    m_droppos = ScriptPosition();
    m_drawnpos = ScriptPosition();
    m_caretshown = false;
    return suggested;
}

void ScriptTextDropTarget::OnLeave()
{
    DrawDropCaret(false);
    m_view->ShowCaret(true);
    m_timer.Stop();
}

bool ScriptTextDropTarget::OnDrop(wxCoord, wxCoord)
{
    DrawDropCaret(false);
    m_view->ShowCaret(true);
    m_timer.Stop();
    return true;
}

wxDragResult ScriptTextDropTarget::OnData(wxCoord, wxCoord, wxDragResult suggested)
{
    if (m_view->IsLockedForEditing() || !GetData())
        return wxDragNone;
    return ActOnData(m_composite->GetReceivedFormat(), suggested);
}

wxDragResult ScriptTextDropTarget::ActOnData(const wxDataFormat& received, wxDragResult suggested)
{
    const wxDataFormat note(ClipboardFormatName(kNoteFormat));
    const wxDataFormat format = m_view->GetNoteDragParagraph() != nullptr ? note : received;
    if (format == wxDataFormat(ClipboardFormatName(kDropFormat))) {
        m_view->GetEditor().DoDragDrop(*m_composite, suggested, m_droppos, m_xml, nullptr);
    } else if (IsPlainTextFormat(format)) {
        m_view->GetEditor().DoDragDrop(*m_composite, suggested, m_droppos, nullptr, m_text);
    } else if (format.GetType() == wxDF_FILENAME) {
        QueueDroppedFiles(m_view->GetHost(), m_files->GetFilenames());
    } else if (format == note) {
        m_view->GetEditor().DoNoteDragDrop(m_view->GetNoteDragParagraph(), m_droppos.paragraph, suggested);
    }
    return suggested;
}

void ScriptTextDropTarget::AutoScrollTick(bool first)
{
    if (first)
        m_scrollstep = 20;
    int x = m_view->GetScrollX();
    int y = m_view->GetScrollY();
    const wxPoint mouse = m_view->ScreenToClient(wxGetMousePosition());
    const int margins[4] = {kEdge, kEdge, kEdge, kEdge};
    ScrollAtEdge(mouse, m_view->GetClientSize(), margins, m_scrollstep, x, y);
    const int old_x = m_view->GetScrollX();
    const int old_y = m_view->GetScrollY();
    m_view->SetScrollPosition(x, y);
    m_view->ConstrainScrollPosition();
    if (m_view->GetScrollX() != old_x || m_view->GetScrollY() != old_y) {
        DrawDropCaret(false);
        m_view->Repaint();
    }
    m_droppos = m_view->MousePosition(mouse.x, mouse.y);
    DrawDropCaret(true);
}

void ScriptTextDropTarget::DrawDropCaret(bool show)
{
    if (!show) {
        if (!m_caretshown || !InScreenplay(m_drawnpos))
            return;
        m_caretshown = false;
        m_view->Refresh(false, &m_caretrect);
        return;
    }
    if (m_view->IsCaretVisible())
        m_view->ShowCaret(false);
    if (m_droppos == m_drawnpos && m_caretshown)
        return;
    DrawDropCaret(false);
    ScriptPosition place = m_droppos;
    if (!InScreenplay(place))
        return;
    // A note always lands at the start of a paragraph.
    if (m_view->GetNoteDragParagraph() != nullptr)
        place.offset = 0;
    const wxPoint point = m_view->ScriptPositionToPoint(place, true);
    const ViewHit hit = m_view->ScriptPositionToCell(place, true);
    int height = m_view->LineHeight();
    if (hit.page_info != nullptr && hit.cell >= 0)
        height = static_cast<int>(hit.page_info->layout[static_cast<size_t>(hit.cell)].height * m_view->GetZoom());
    if (height < 0)
        height = m_view->LineHeight();
    m_caretrect = wxRect(point.x, point.y, 2, std::max(1, height));
    m_caretshown = true;
    m_drawnpos = m_droppos;
    m_view->Refresh(false, &m_caretrect);
}

void ScriptTextDropTarget::PaintDropCaret(wxDC& dc) const
{
    if (!m_caretshown)
        return;
    // The whole view is drawn again at each paint, so the caret is drawn
    // solid rather than inverted: cairo has no inverting raster operation.
    dc.SetUserScale(1, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(m_caretrect);
}

bool ScriptFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names)
{
    QueueDroppedFiles(&m_host, names);
    m_host.CloseStartPage();
    return true;
}

void QueueDroppedFiles(ViewHost* main, const wxArrayString& names)
{
    if (main != nullptr && !IsModalDialogShown())
        main->QueueFilesToOpen(names);
}

void ScriptViewer::ClearDropCaret()
{
    m_droptarget->DrawDropCaret(false);
}
