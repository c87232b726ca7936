#include "chrome/toolbarpanel.h"

#include "chrome/dockart.h"
#include "foundation/theme.h"
#include "prefs/prefs.h"

#include <wx/aui/floatpane.h>
#include <wx/aui/framemanager.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

// Laying out a floating toolbar's frame waits until the docking manager has
// finished its own handling of the frame.
const wxEventTypeTag<wxCommandEvent> EVT_RELAYOUT_FLOATING_TOOLBAR(wxNewEventType());

wxRect DisplayArea(const wxWindow* window)
{
    const int shown_on = wxDisplay::GetFromWindow(window);
    return wxDisplay(shown_on == wxNOT_FOUND ? 0u : static_cast<unsigned>(shown_on)).GetGeometry();
}

void RelayoutToolbarPane(wxCommandEvent& event)
{
    auto* manager = dynamic_cast<wxAuiManager*>(event.GetEventObject());
    if (manager == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane("toolbar_panel");
    if (pane.IsOk() && pane.window != nullptr) {
        pane.GripperTop(false);
        manager->Update();
    }
}

}  // namespace

wxBEGIN_EVENT_TABLE(VLToolBarPanel, wxPanel)
    EVT_SIZE(VLToolBarPanel::OnSize)
    EVT_MENU(wxID_ANY, VLToolBarPanel::OnMenu)
wxEND_EVENT_TABLE()

VLToolBarPanel::VLToolBarPanel(wxFrame* main_frame, const CommandIconTable& icons,
                               const wxSize& size)
    : wxPanel(main_frame, wxID_ANY, wxDefaultPosition, size, 0, "toolbar_panel"),
      m_main_frame(main_frame),
      m_icons(icons)
{
    m_toolbar = new VLToolBar(this, main_frame, m_icons);
    if (wxAuiManager* manager = GetManager())
        gripperWidth = manager->GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
    wxString setting = GetPrefs().GetString("Application window/Toolbar");
    m_toolbar->SetTools(setting);
    ApplyTheme();
    m_constructed = true;
}

VLToolBarPanel::~VLToolBarPanel() = default;

wxAuiManager* VLToolBarPanel::GetManager() const
{
    return wxAuiManager::GetManager(m_main_frame);
}

wxAuiPaneInfo& VLToolBarPanel::GetPane() const
{
    static wxAuiPaneInfo none;
    wxAuiManager* manager = GetManager();
    if (manager == nullptr) {
        none = wxAuiPaneInfo();
        return none;
    }
    return manager->GetPane("toolbar_panel");
}

void VLToolBarPanel::PostLayoutUpdate()
{
    CallAfter([this] {
        if (auto* manager = dynamic_cast<VLAuiManager*>(GetManager()))
            manager->Update();
    });
}

// ---- Tools and their state

void VLToolBarPanel::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == 0)
        return;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(m_main_frame);
    m_main_frame->GetEventHandler()->ProcessEvent(command);
    UpdateToolStates();
}

void VLToolBarPanel::UpdateToolStates()
{
    if (!IsShown()) {
        m_floating_frame_prepared = false;
        return;
    }
    const std::vector<wxMenuItem*>& items = m_toolbar->GetMenuItems();
    bool changed = false;
    size_t next = 0;
    for (size_t n = 0; n < m_toolbar->GetToolCount() && next < items.size(); ++n) {
        const wxAuiToolBarItem* tool = m_toolbar->FindToolByIndex(static_cast<int>(n));
        if (tool->GetKind() == wxITEM_SEPARATOR)
            continue;
        const wxMenuItem* item = items[next++];
        const int id = tool->GetId();
        if (m_toolbar->GetToolEnabled(id) != item->IsEnabled()) {
            m_toolbar->EnableTool(id, item->IsEnabled());
            changed = true;
        }
        if (item->IsCheckable() && m_toolbar->GetToolToggled(id) != item->IsChecked()) {
            m_toolbar->ToggleTool(id, item->IsChecked());
            changed = true;
        }
    }
    if (changed)
        m_toolbar->Refresh(true);
}

void VLToolBarPanel::ToolsRebuilt()
{
    lastToolSize = m_toolbar->GetMinSize();
    if (m_constructed)
        ApplyPaneSize(GetPaneSize(GetPane(), GetOrientation()));
    ApplyTheme();
}

// ---- Pane layout

int VLToolBarPanel::GetOrientation() const
{
    return m_toolbar->GetOrientation();
}

wxSize VLToolBarPanel::GetToolbarSize(int orientation) const
{
    const wxSize size = m_toolbar->GetSize();
    const int longer = std::max(size.x, size.y);
    const int shorter = std::min(size.x, size.y);
    if (orientation == wxHORIZONTAL)
        return wxSize(longer, shorter);
    if (orientation == wxVERTICAL)
        return wxSize(shorter, longer);
    return wxDefaultSize;
}

bool VLToolBarPanel::SharesDockWithOtherPane(const wxAuiPaneInfo& pane) const
{
    wxAuiManager* manager = GetManager();
    if (manager == nullptr)
        return false;
    const wxAuiPaneInfoArray& panes = manager->GetAllPanes();
    for (size_t n = 0; n < panes.size(); ++n) {
        const wxAuiPaneInfo& other = panes[n];
        if (other.name == "toolbar_panel" || other.name == pane.name)
            continue;
        if (PanesInSameDock(other, pane))
            return true;
    }
    return false;
}

bool VLToolBarPanel::SharesDockWith(const char* name) const
{
    wxAuiManager* manager = GetManager();
    if (manager == nullptr)
        return false;
    const wxAuiPaneInfo& other = manager->GetPane(name);
    return other.IsOk() && GetPane().IsOk() && PanesInSameDock(GetPane(), other);
}

wxSize VLToolBarPanel::GetPaneSize(wxAuiPaneInfo& pane, int orientation)
{
    const bool sharing = SharesDockWithOtherPane(pane);
    if (pane.name == "__HINT__" && !sharing) {
        pane.min_size = wxDefaultSize;
        const wxSize toolbar = GetToolbarSize(orientation);
        const wxSize client = m_main_frame->GetClientSize();
        return orientation == wxHORIZONTAL ? wxSize(client.x, toolbar.y)
                                           : wxSize(toolbar.x, client.y);
    }
    pane.floating_size = wxDefaultSize;
    pane.rect = wxRect(wxDefaultPosition, wxDefaultSize);
    wxSize result;
    if (pane.IsFloating()) {
        result = wxSize(m_toolbar->GetUnwrappedSize().x, GetToolbarSize(wxHORIZONTAL).y);
    } else {
        const wxSize toolbar = GetToolbarSize(orientation);
        if (orientation == wxHORIZONTAL && sharing) {
            int width = m_toolbar->GetUnwrappedSize().x;
            if (wxAuiManager* manager = GetManager()) {
                const wxAuiPaneInfoArray& panes = manager->GetAllPanes();
                for (size_t n = 0; n < panes.size(); ++n) {
                    const wxAuiPaneInfo& other = panes[n];
                    if (other.name != "toolbar_panel" && PanesInSameDock(other, pane) &&
                        other.rect.width > 0)
                        width = std::min(width, other.rect.width);
                }
            }
            width = std::min(width, GetClientSize().x);
            result = wxSize(width, toolbar.y);
        } else if (orientation == wxHORIZONTAL) {
            result = lastToolSize;
        } else {
            if (orientation == wxVERTICAL)
                pane.min_size = wxDefaultSize;
            return toolbar;
        }
    }
    pane.min_size = wxSize(m_main_frame->ConvertDialogToPixels(wxSize(120, 0)).x, result.y);
    return result;
}

void VLToolBarPanel::SetOrientation(wxAuiPaneInfo& pane, int orientation)
{
    if (orientation != GetOrientation()) {
        pane.GripperTop(orientation == wxVERTICAL);
        m_toolbar->SetOrientation(orientation);
        m_toolbar->Realize();
        PostLayoutUpdate();
    }
    pane.best_size = GetToolbarSize(orientation);
    if (orientation == wxVERTICAL)
        pane.min_size = pane.best_size;
}

void VLToolBarPanel::ApplyDockPosition(wxAuiPaneInfo& pane, bool floating)
{
    const bool sharing = SharesDockWithOtherPane(pane);
    const bool side = pane.dock_direction == wxAUI_DOCK_LEFT ||
                      pane.dock_direction == wxAUI_DOCK_RIGHT;
    const int orientation = !floating && !sharing && side ? wxVERTICAL : wxHORIZONTAL;
    if (!sharing)
        pane.dock_pos = 0;
    pane.floating_size = wxDefaultSize;
    if (pane.name != "__HINT__")
        SetOrientation(pane, orientation);
    pane.best_size = GetPaneSize(pane, orientation);
}

void VLToolBarPanel::OnDockResult(wxAuiPaneInfo& target)
{
    ApplyDockPosition(target, false);
}

void VLToolBarPanel::ApplyPaneSize(wxSize size)
{
    wxAuiPaneInfo& pane = GetPane();
    m_toolbar->SetOverflowVisible(true);
    if (size == wxDefaultSize && pane.IsOk()) {
        size = GetPaneSize(pane, GetOrientation());
        ApplyDockPosition(pane, pane.IsFloating());
        pane.min_size.x = size.x;
    }
    m_toolbar->SetOverflowVisible(true);
    m_toolbar->Realize();
    m_toolbar->SetClientSize(size);
    SetClientSize(size);
    SetMinSize(wxDefaultSize);
    m_toolbar->Move(0, 0);
    if (pane.IsOk())
        pane.floating_size = wxDefaultSize;
    m_toolbar->UpdateOverflowButton();
}

void VLToolBarPanel::OnSize(wxSizeEvent& /*event*/)
{
    const wxSize size = GetSize();
    wxAuiPaneInfo& pane = GetPane();
    // A panel not laid out yet: GTK hands out 0 or 1 pixel sizes while
    // the frame is being realised, and fitting the toolbar to them would
    // leave it with no height to grow back from.
    if (size.x <= 1 || size.y <= 1 || !pane.IsOk())
        return;
    if (pane.IsFloating()) {
        if (GetOrientation() != wxHORIZONTAL) {
            pane.GripperTop(false);
            m_toolbar->SetOrientation(wxHORIZONTAL);
            m_toolbar->Realize();
            PostLayoutUpdate();
        }
        pane.best_size = GetToolbarSize(wxHORIZONTAL);
        wxSize fitted = GetPaneSize(pane, wxHORIZONTAL);
        ApplyPaneSize(fitted);
        auto* frame = dynamic_cast<wxAuiFloatingFrame*>(GetParent());
        fitted.x = std::min(fitted.x, m_main_frame->GetSize().x);
        if (frame != nullptr)
            frame->SetClientSize(fitted);
        if (frame != nullptr && !m_floating_frame_prepared) {
            VLDockArt* art = IsLightTheme() ? static_cast<VLDockArt*>(new VLDockArtLight)
                                            : static_cast<VLDockArt*>(new VLDockArtDefault);
            frame->GetAuiManager().SetArtProvider(art);
            art->UpdateColoursFromSystem();
            ApplyTheme();
            frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() & ~wxCAPTION);
            RelayoutFloatingFrame(frame);
            const wxRect display = DisplayArea(this);
            const wxPoint at = frame->GetPosition();
            const int x = std::max(0, std::min(at.x, display.width - fitted.x));
            const int y = std::max(0, std::min(at.y, display.height - fitted.y));
            if (x != at.x || y != at.y)
                frame->Move(x, y);
            m_floating_frame_prepared = true;
        }
    } else {
        m_floating_frame_prepared = false;
        wxAuiManager* manager = GetManager();
        for (const char* name : {"format_notebook", "navigator_notebook"}) {
            if (!SharesDockWith(name))
                continue;
            SetMaxSize(wxSize(manager->GetPane(name).window->GetSize().x - gripperWidth,
                              lastToolSize.y));
            break;
        }
        SetOrientation(pane, GetOrientation());
        ApplyPaneSize(GetPaneSize(pane, GetOrientation()));
    }
    pane.floating_size = wxDefaultSize;
}

void VLToolBarPanel::UpdateDockProportion()
{
    wxAuiManager* manager = GetManager();
    if (manager == nullptr)
        return;
    const int height = lastToolSize.y;
    const int available = m_main_frame->GetClientSize().y - height;
    int sum = 0;
    for (const char* name : {"format_notebook", "navigator_notebook"}) {
        if (SharesDockWith(name))
            sum += manager->GetPane(name).dock_proportion;
    }
    // A minimised or tiny window leaves no room to divide: the toolbar
    // keeps the smallest share then.
    GetPane().dock_proportion =
        sum != 0 && available > 0 ? static_cast<int>(static_cast<long long>(sum) * height / available)
                                  : 1;
}

void VLToolBarPanel::ApplyTheme()
{
    SetBackgroundColour(GetThemeBackgroundColour());
    wxAuiPaneInfo& pane = GetPane();
    auto* frame = dynamic_cast<wxAuiFloatingFrame*>(GetParent());
    if (pane.IsOk() && pane.IsFloating() && frame != nullptr) {
        if (auto* art = dynamic_cast<VLDockArt*>(frame->GetAuiManager().GetArtProvider()))
            art->UpdateColoursFromSystem();
        RelayoutFloatingFrame(frame);
    }
    Refresh(true);
}

void VLToolBarPanel::RelayoutFloatingFrame(wxWindow* frame)
{
    auto* floating = dynamic_cast<wxAuiFloatingFrame*>(frame);
    if (floating == nullptr)
        return;
    wxAuiManager& manager = floating->GetAuiManager();
    // One binding per manager however often the frame is prepared.
    manager.Unbind(EVT_RELAYOUT_FLOATING_TOOLBAR, &RelayoutToolbarPane);
    manager.Bind(EVT_RELAYOUT_FLOATING_TOOLBAR, &RelayoutToolbarPane);
    auto* event = new wxCommandEvent(EVT_RELAYOUT_FLOATING_TOOLBAR);
    event->SetEventObject(&manager);
    manager.QueueEvent(event);
}
