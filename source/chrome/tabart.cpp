#include "chrome/tabart.h"

#include "app/mainwindowservices.h"
#include "documents/documentnotebook.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "model/collaborationservices.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/renderer.h>

namespace {

constexpr int kFirstListItem = 1000;

// Records the command chosen in the tab list and keeps it from going on.
class ChoiceRecorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU) {
            m_chosen = event.GetId();
            return true;
        }
        return GetNextHandler() != nullptr && GetNextHandler()->ProcessEvent(event);
    }
    int GetChosen() const { return m_chosen; }

private:
    int m_chosen = -1;
};

}  // namespace

VLTabArt::VLTabArt()
{
    m_baseColour = GetThemeBackgroundColour();
    const std::pair<wxBitmapBundle*, const char*> bitmaps[] = {
        {&m_activeCloseBmp, "aui_close_active.png"},   {&m_disabledCloseBmp, "aui_close_inactive.png"},
        {&m_activeLeftBmp, "aui_left_active.png"},     {&m_disabledLeftBmp, "aui_left_inactive.png"},
        {&m_activeRightBmp, "aui_right_active.png"},   {&m_disabledRightBmp, "aui_right_inactive.png"},
        {&m_activeWindowListBmp, "aui_list_active.png"}, {&m_disabledWindowListBmp, "aui_list_inactive.png"},
    };
    for (const auto& [slot, name] : bitmaps) {
        const wxBitmapBundle bundle = LoadResourceBundle(name, "icons");
        if (bundle.IsOk())
            *slot = bundle;
    }
}

void VLTabArt::SetColours(double border_percentage)
{
    m_baseColour = GetThemeBackgroundColour();
    m_borderPen = wxPen(ScaleColourBrightness(m_baseColour, border_percentage), 1, wxPENSTYLE_SOLID);
    m_baseColourPen = wxPen(m_baseColour, 1);
    m_baseColourBrush = wxBrush(m_baseColour);
}

wxColour VLTabArt::TabColour(const wxAuiNotebookPage& page) const
{
    auto* view = dynamic_cast<ScriptViewer*>(page.window);
    if (view == nullptr)
        return m_baseColour;
    const CollaborationServices* collaboration = view->GetCollaboration();
    MainWindowServices* main = GetMainWindow();
    auto* notebook = main != nullptr ? dynamic_cast<DocumentNotebook*>(main->GetDocumentNotebook()) : nullptr;
    if (collaboration != nullptr && collaboration->IsConnected() && notebook != nullptr &&
        !notebook->IsEmptyPageShown())
        return BlendColours(m_baseColour, wxColour(128, 0, 0), 0.5);
    return m_baseColour;
}

void VLTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    wxRect fill = rect;
    fill.Inflate(2);
    if (!bottom)
        fill.height -= 3;
    const wxColour band = ScaleColourBrightness(m_baseColour, 115);
    dc.GradientFillLinear(fill, band, band, wxSOUTH);
    if (!bottom) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ScaleColourBrightness(m_baseColour, 125)));
        dc.DrawRectangle(-1, rect.height - 4, rect.width + 2, 4);
    } else {
        dc.SetPen(m_borderPen);
        dc.SetBrush(wxBrush(ScaleColourBrightness(m_baseColour, 115)));
        dc.DrawRectangle(-1, 0, rect.width + 2, 4);
    }
}

wxSize VLTabArt::GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption, const wxBitmapBundle& bitmap,
                            bool active, int close_button_state, int* x_extent)
{
    // The library measures in its measuring font on the context; the
    // window's own font plays no part here, and setting a font on a GTK
    // window would ask it to be painted again, which measures again.
    // The library writes the extent without asking whether it is wanted.
    int extent = 0;
    if (x_extent == nullptr)
        x_extent = &extent;
    wxSize size =
        wxAuiGenericTabArt::GetTabSize(dc, window, caption, bitmap, active, close_button_state, x_extent);
    if (close_button_state != wxAUI_BUTTON_STATE_HIDDEN) {
        const int narrower = static_cast<int>(4 * GetDisplayScaleFactor());
        size.x -= narrower;
        *x_extent -= narrower;
    }
    return size;
}

wxColour VLTabArt::TabFill(const wxAuiNotebookPage& page) const
{
    const wxColour tab_colour = TabColour(page);
    return page.active ? ScaleColourBrightness(tab_colour, 125)
                       : ScaleColourBrightness(tab_colour, m_scheme == 1 ? 95 : 105);
}

wxColour VLTabArt::LabelColour(const wxColour& fill)
{
    return ReadableTextColour(fill, GetThemeTextColour());
}

void VLTabArt::DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& in_rect,
                       int close_button_state, wxRect* out_tab_rect, wxRect* out_button_rect, int* x_extent)
{
    const wxString caption = page.caption.empty() ? wxString("Empty") : page.caption;
    dc.SetFont(m_selectedFont);
    wxCoord selected_w = 0, selected_h = 0;
    dc.GetTextExtent(caption, &selected_w, &selected_h);
    dc.SetFont(m_normalFont);
    wxCoord normal_w = 0, normal_h = 0;
    dc.GetTextExtent(caption, &normal_w, &normal_h);
    const wxSize tab_size =
        GetTabSize(dc, window, page.caption, page.bitmap, page.active, close_button_state, x_extent);

    const int h = m_tabCtrlHeight - 3;
    const int w = tab_size.x;
    const int x = in_rect.x;
    const int y = in_rect.y + in_rect.height - h;
    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    const int text_height = page.active ? selected_h : normal_h;
    int clip_width = w;
    if (x + clip_width > in_rect.x + in_rect.width)
        clip_width = in_rect.x + in_rect.width - x;
    dc.SetClippingRegion(x, y, clip_width + 1, h - 3);

    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    wxPoint points[6];
    if (!bottom) {
        points[0] = wxPoint(x, y + h - 4);
        points[1] = wxPoint(x, y + 2);
        points[2] = wxPoint(x + 2, y);
        points[3] = wxPoint(x + w - 2, y);
        points[4] = wxPoint(x + w, y + 2);
        points[5] = wxPoint(x + w, y + h - 4);
    } else {
        points[0] = wxPoint(x, y);
        points[1] = wxPoint(x, y + h - 6);
        points[2] = wxPoint(x + 2, y + h - 4);
        points[3] = wxPoint(x + w - 2, y + h - 4);
        points[4] = wxPoint(x + w, y + h - 6);
        points[5] = wxPoint(x + w, y);
    }
    const int band_top = std::min(points[1].y, points[0].y);
    const int band_height = std::abs(points[0].y - points[1].y);

    const wxColour fill = TabFill(page);
    dc.SetPen(wxPen(fill, 1));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(x + 1, y + 1, w - 1, h - 4);
    dc.SetPen(m_borderPen);
    dc.DrawPolygon(6, points);
    if (page.active) {
        dc.SetPen(wxPen(fill, 1));
        dc.DrawLine(points[0].x + 1, points[0].y, points[5].x, points[5].y);
    }

    int close_width = 0;
    if (close_button_state != wxAUI_BUTTON_STATE_HIDDEN && m_activeCloseBmp.IsOk())
        close_width = m_activeCloseBmp.GetBitmapFor(window).GetLogicalWidth();

    int text_x = x + 8;
    wxRect bitmap_rect;
    if (page.bitmap.IsOk()) {
        const wxBitmap picture = page.bitmap.GetBitmapFor(window);
        const int by = band_top + band_height / 2 - static_cast<int>(picture.GetLogicalHeight()) / 2;
        dc.DrawBitmap(picture, x + 8, by, true);
        bitmap_rect = wxRect(x + 8, by, picture.GetLogicalWidth(), picture.GetLogicalHeight());
        text_x = x + 8 + static_cast<int>(picture.GetLogicalWidth()) + 3;
    }
    const wxString shown = EllipsizeToWidth(dc, page.caption, w - (text_x - x) - close_width);
    const int text_y = band_top + band_height / 2 - text_height / 2 - 1;
    dc.SetTextForeground(LabelColour(fill));
    dc.DrawText(shown, text_x, text_y);

    if (page.active && window != nullptr && wxWindow::FindFocus() == window) {
        wxRect focus(text_x, text_y, selected_w, selected_h);
        if (!bitmap_rect.IsEmpty())
            focus = shown.empty() ? bitmap_rect : focus.Union(bitmap_rect);
        focus.Inflate(2);
        wxRendererNative::Get().DrawFocusRect(window, dc, focus, 0);
    }

    if (close_button_state != wxAUI_BUTTON_STATE_HIDDEN) {
        const bool lit = close_button_state == wxAUI_BUTTON_STATE_HOVER ||
                         close_button_state == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap button = (lit ? m_activeCloseBmp : m_disabledCloseBmp).GetBitmapFor(window);
        wxRect rect(x + w - close_width - 1, static_cast<int>(y + h / 2 - button.GetLogicalHeight() * 0.5),
                    close_width, h);
        if (close_button_state == wxAUI_BUTTON_STATE_PRESSED)
            rect.Offset(1, 1);
        if (button.IsOk())
            dc.DrawBitmap(button, rect.x, rect.y, true);
        if (out_button_rect != nullptr)
            *out_button_rect = rect;
    }
    if (out_tab_rect != nullptr)
        *out_tab_rect = wxRect(x, y, w, h);
    dc.DestroyClippingRegion();
}

int VLTabArt::ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages, int active_index)
{
    wxMenu menu;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const wxString caption = pages[i].caption.empty() ? wxString(" ") : pages[i].caption;
        menu.AppendCheckItem(kFirstListItem + static_cast<int>(i), caption);
    }
    if (active_index >= 0 && static_cast<size_t>(active_index) < pages.GetCount())
        menu.Check(kFirstListItem + active_index, true);
    MainWindowServices* main = GetMainWindow();
    wxPoint at;
    if (main != nullptr && main->IsMenuOpen()) {
        at = window->ScreenToClient(wxGetMousePosition());
    } else {
        const wxRect client = window->GetClientRect();
        at = wxPoint(client.x + client.width - 32, client.y + client.height);
    }
    auto* recorder = new ChoiceRecorder;
    window->PushEventHandler(recorder);
    window->PopupMenu(&menu, at);
    window->PopEventHandler(false);
    const int chosen = recorder->GetChosen();
    delete recorder;
    return chosen >= kFirstListItem ? chosen - kFirstListItem : -1;
}

VLTabArtDefault::VLTabArtDefault()
{
    m_scheme = 0;
    UpdateColours();
}

wxAuiTabArt* VLTabArtDefault::Clone()
{
    // A copy shares the pictures and colours already made: every tab row
    // of a notebook takes a clone of its art.
    return new VLTabArtDefault(*this);
}

void VLTabArtDefault::UpdateColours()
{
    SetColours(115);
}

VLTabArtLight::VLTabArtLight()
{
    m_scheme = 1;
    UpdateColours();
}

wxAuiTabArt* VLTabArtLight::Clone()
{
    // A copy shares the pictures and colours already made: every tab row
    // of a notebook takes a clone of its art.
    return new VLTabArtLight(*this);
}

void VLTabArtLight::UpdateColours()
{
    SetColours(75);
}
