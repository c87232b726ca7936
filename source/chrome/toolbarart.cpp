#include "chrome/toolbarart.h"

#include "chrome/toolbar.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"

#include <wx/aui/framemanager.h>
#include <wx/dc.h>
#include <wx/menu.h>

namespace {

wxBitmapBundle DoubledBitmap(const wxBitmapBundle& bundle)
{
    const wxBitmap bitmap = bundle.GetBitmap(bundle.GetDefaultSize());
    if (!bitmap.IsOk())
        return bundle;
    const wxImage image = bitmap.ConvertToImage();
    return wxBitmapBundle(
        wxBitmap(image.Scale(image.GetWidth() * 2, image.GetHeight() * 2, wxIMAGE_QUALITY_NORMAL)));
}

}  // namespace

VLToolBarArtProvider::VLToolBarArtProvider()
{
    const double scale = GetDisplayScaleFactor();
    if (scale >= 2.0) {
        m_overflowBmp = DoubledBitmap(m_overflowBmp);
        m_disabledOverflowBmp = DoubledBitmap(m_disabledOverflowBmp);
        m_overflowSize = static_cast<int>(m_overflowSize * 1.5);
    } else {
        m_overflowSize = static_cast<int>(m_overflowSize * 0.75);
    }
}

VLToolBarArtProvider::VLToolBarArtProvider(const VLToolBarArtProvider& other, CopyTag)
    : wxAuiGenericToolBarArt()
{
    m_buttonDropDownBmp = other.m_buttonDropDownBmp;
    m_disabledButtonDropDownBmp = other.m_disabledButtonDropDownBmp;
    m_overflowBmp = other.m_overflowBmp;
    m_disabledOverflowBmp = other.m_disabledOverflowBmp;
    m_baseColour = other.m_baseColour;
    m_highlightColour = other.m_highlightColour;
    m_font = other.m_font;
    m_flags = other.m_flags;
    m_textOrientation = other.m_textOrientation;
    m_gripperPen1 = other.m_gripperPen1;
    m_gripperPen2 = other.m_gripperPen2;
    m_gripperPen3 = other.m_gripperPen3;
    m_separatorSize = other.m_separatorSize;
    m_gripperSize = other.m_gripperSize;
    m_overflowSize = other.m_overflowSize;
    m_dropdownSize = other.m_dropdownSize;
}

VLToolBarArtProvider::~VLToolBarArtProvider() = default;

wxAuiToolBarArt* VLToolBarArtProvider::Clone()
{
    return new VLToolBarArtProvider(*this, CopyTag{});
}

void VLToolBarArtProvider::DrawBackground(wxDC& dc, wxWindow* /*window*/, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetThemeBackgroundColour()));
    dc.DrawRectangle(rect);
}

void VLToolBarArtProvider::DrawOverflowButton(wxDC& dc, wxWindow* window, const wxRect& rect,
                                              int state)
{
    if (!IsLightTheme()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetThemeControlBackgroundColour()));
        dc.DrawRectangle(rect);
    }
    wxAuiGenericToolBarArt::DrawOverflowButton(dc, window, rect, state);
}

std::unique_ptr<wxMenu> BuildOverflowMenu(const wxMenuBar* bar, const wxAuiToolBarItemArray& items)
{
    auto menu = std::make_unique<wxMenu>();
    bool any_entry = false;
    for (size_t n = 0; n < items.GetCount(); ++n) {
        const wxAuiToolBarItem& tool = items[n];
        if (tool.GetKind() == wxITEM_SEPARATOR) {
            if (any_entry)
                menu->AppendSeparator();
            continue;
        }
        const bool toggles = tool.GetKind() == wxITEM_CHECK || tool.GetKind() == wxITEM_RADIO;
        const auto kind = static_cast<wxItemKind>(tool.GetKind());
        const wxMenuItem* main_item = FindMenuBarItem(bar, tool.GetId());
        wxMenuItem* entry = nullptr;
        if (main_item != nullptr) {
            entry = new wxMenuItem(menu.get(), tool.GetId(), main_item->GetItemLabelText(),
                                   tool.GetShortHelp(), kind);
            // A GTK menu draws its own check mark and has no room for a
            // picture on a check item.
            if (!toggles && tool.GetBitmapBundle().IsOk())
                entry->SetBitmap(tool.GetBitmapBundle());
        } else {
            entry = new wxMenuItem(menu.get(), tool.GetId(), tool.GetLabel(), tool.GetShortHelp(), kind);
        }
        menu->Append(entry);
        entry->Enable((tool.GetState() & wxAUI_BUTTON_STATE_DISABLED) == 0);
        if (toggles)
            entry->Check((tool.GetState() & wxAUI_BUTTON_STATE_CHECKED) != 0);
        any_entry = true;
    }
    return menu;
}

int VLToolBarArtProvider::ShowDropDown(wxWindow* window, const wxAuiToolBarItemArray& items)
{
    auto* toolbar = dynamic_cast<VLToolBar*>(window);
    const std::unique_ptr<wxMenu> menu =
        BuildOverflowMenu(toolbar != nullptr ? toolbar->GetMainMenuBar() : nullptr, items);
    wxPoint position = window->ScreenToClient(wxGetMousePosition());
    position.y = window->GetClientSize().y;
    auto* capture = new ToolbarCommandCapture;
    window->PushEventHandler(capture);
    window->PopupMenu(menu.get(), position);
    const int chosen = capture->lastId;
    window->RemoveEventHandler(capture);
    delete capture;
    return chosen;
}

ToolbarCommandCapture::~ToolbarCommandCapture() = default;

bool ToolbarCommandCapture::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU) {
        lastId = event.GetId();
        return true;
    }
    wxEvtHandler* next = GetNextHandler();
    return next != nullptr && next->ProcessEvent(event);
}
