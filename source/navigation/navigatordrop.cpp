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

#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int kDragTick = 50;
// The most rows a drag's picture shows.
constexpr int kDragPictureRows = 4;

wxString NavigatorFormatName()
{
    return ClipboardFormatName(kNavigatorFormat);
}

wxString InvalidDragFormatName()
{
    return ClipboardFormatName(kNavigatorInvalidFormat);
}

// The drop source of the list's rows, whose drag shows a picture of the
// rows at the pointer. The toolkit's own drag icon window stays blank under
// GTK 3, so once the drag has begun (the first turn of its loop) the
// picture goes to GTK as the drag's icon surface, which GTK draws itself.
class RowsDropSource : public wxDropSource {
public:
    RowsDropSource(wxWindow* window, const wxBitmap& picture, int below_pointer)
        : wxDropSource(window), m_picture(picture), m_below_pointer(below_pointer)
    {
        m_begun.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_dragContext != nullptr && m_picture.IsOk())
                ShowPicture();
        });
    }
    RowsDropSource(const RowsDropSource&) = delete;
    RowsDropSource& operator=(const RowsDropSource&) = delete;

    wxDragResult DoDragDrop(int flags) override
    {
        m_begun.StartOnce(1);
        const wxDragResult result = wxDropSource::DoDragDrop(flags);
        m_begun.Stop();
        return result;
    }

private:
    void ShowPicture()
    {
        const wxImage image = m_picture.ConvertToImage();
        const int width = image.GetWidth();
        const int height = image.GetHeight();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return;
        }
        cairo_surface_flush(surface);
        unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x)
                line[x] = (uint32_t{image.GetRed(x, y)} << 16) | (uint32_t{image.GetGreen(x, y)} << 8) |
                          image.GetBlue(x, y);
        }
        cairo_surface_mark_dirty(surface);
        // GTK takes the hot spot from the device offset: the pointer's tip
        // lies that far above the picture's top left corner.
        cairo_surface_set_device_offset(surface, 0, m_below_pointer);
        gtk_drag_set_icon_surface(m_dragContext, surface);
        cairo_surface_destroy(surface);
    }

    wxBitmap m_picture;
    int m_below_pointer;
    wxTimer m_begun;
};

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

wxBitmap NavigatorControl::DragPicture(const RowSpan& rows)
{
    const int R = m_row_height;
    const int W = GetClientSize().x;
    if (R <= 0 || W <= 0 || rows.top < 0 || rows.bottom >= RowCount())
        return wxBitmap();
    const int count = std::min(rows.bottom - rows.top + 1, kDragPictureRows);
    const double scale = GetContentScaleFactor();
    wxBitmap picture;
    picture.CreateWithDIPSize(wxSize(W, count * R) / scale, scale);
    wxMemoryDC dc(picture);
    for (int i = 0; i < count; ++i) {
        const int row = rows.top + i;
        int flags = kRowSelected;
        if (row == rows.top)
            flags |= kRowSelectionTop;
        if (row == rows.bottom || i == count - 1)
            flags |= kRowSelectionBottom;
        PaintRow(dc, Rows()[row], i * R, flags);
    }
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void NavigatorControl::StartDrag()
{
    const RowSpan rows = GetSelectedRows();
    Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr || rows.top < 0 || rows.top >= static_cast<int>(m_navigator->GetRows().size()))
        return;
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
    // The picture hangs below the pointer's tip, clear of the drop line,
    // which lies within half a row of the pointer.
    RowsDropSource source(this, DragPicture(GetSelectedRows()), m_row_height / 2 + 4);
    source.SetData(composite);
    source.DoDragDrop(wxDrag_AllowMove | wxDrag_DefaultMove);
    m_drop_target->StopDragTimer();
    m_drop = DropFeedback();
    m_pressed = false;
    m_dragging = false;
}
