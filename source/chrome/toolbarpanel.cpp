#include "chrome/toolbarpanel.h"

#include "app/mainwindowservices.h"
#include "chrome/dockart.h"
#include "foundation/themeicons.h"
#include "prefs/prefs.h"

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

// A tool's stored name is its command's icon file name; the picture comes
// from the desktop's icon theme under its freedesktop name.
struct ToolCommand {
    int id;
    const char* name;
    const char* label;
};

const ToolCommand kTools[] = {
    {wxID_NEW, "page.png", "New"},
    {wxID_OPEN, "folder_open.png", "Open"},
    {wxID_SAVE, "disk.png", "Save"},
    {wxID_UNDO, "arrow_undo.png", "Undo"},
    {wxID_REDO, "arrow_redo.png", "Redo"},
    {wxID_PRINT, "printer.png", "Print"},
};

// The default set as far as its commands exist: an empty name is a
// separator.
const char kDefaultTools[] = "page.png/folder_open.png/disk.png//arrow_undo.png/arrow_redo.png";

const ToolCommand* FindTool(const wxString& name)
{
    for (const ToolCommand& tool : kTools) {
        if (name == tool.name)
            return &tool;
    }
    return nullptr;
}

}  // namespace

VLToolBarPanel::VLToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& position,
                               const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, position, size, style, name)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    BuildToolBar();
}

const VLToolBarPanel::IconMap& VLToolBarPanel::CommandIcons()
{
    static const IconMap icons = [] {
        IconMap made;
        for (const ToolCommand& tool : kTools)
            made[tool.id] = tool.name;
        return made;
    }();
    return icons;
}

void VLToolBarPanel::BuildToolBar()
{
    if (m_toolbar != nullptr) {
        GetSizer()->Detach(m_toolbar);
        m_toolbar->Destroy();
    }
    const long direction = m_orientation == wxVERTICAL ? wxTB_VERTICAL : wxTB_HORIZONTAL;
    m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              direction | wxTB_FLAT | wxTB_NODIVIDER);
    wxString setting = GetPrefs().GetString("Application window/Toolbar");
    if (setting.empty())
        setting = kDefaultTools;
    for (const wxString& name : wxSplit(setting, '/')) {
        if (name.empty()) {
            m_toolbar->AddSeparator();
            continue;
        }
        const ToolCommand* tool = FindTool(name);
        if (tool == nullptr)
            continue;
        const wxBitmap bitmap = wxArtProvider::GetBitmap(ThemeIconName(tool->name), wxART_TOOLBAR);
        m_toolbar->AddTool(tool->id, wxGetTranslation(tool->label),
                           bitmap.IsOk() ? bitmap : wxArtProvider::GetBitmap(wxART_MISSING_IMAGE),
                           wxGetTranslation(tool->label));
    }
    m_toolbar->Realize();
    GetSizer()->Add(m_toolbar, 1, wxEXPAND);
    Layout();
}

void VLToolBarPanel::SetOrientation(wxAuiPaneInfo& pane, int orientation)
{
    if (orientation != m_orientation) {
        m_orientation = orientation;
        BuildToolBar();
    }
    const wxSize best = m_toolbar->GetBestSize();
    SetMinSize(best);
    pane.BestSize(best).MinSize(best);
}

void VLToolBarPanel::UpdateDockProportion()
{
    MainWindowServices* main = GetMainWindow();
    wxAuiManager* manager = main != nullptr ? main->GetDockManager() : nullptr;
    if (manager == nullptr)
        return;
    wxAuiPaneInfo& pane = manager->GetPane(this);
    if (!pane.IsOk() || !pane.IsShown() || pane.IsFloating())
        return;
    const bool down = pane.dock_direction == wxAUI_DOCK_LEFT ||
                      pane.dock_direction == wxAUI_DOCK_RIGHT;
    const int wanted = down ? m_toolbar->GetBestSize().y : m_toolbar->GetBestSize().x;
    int others = 0;
    int total = 0;
    wxAuiPaneInfoArray& panes = manager->GetAllPanes();
    for (size_t n = 0; n < panes.size(); ++n) {
        const wxAuiPaneInfo& other = panes[n];
        if (!other.IsShown() || other.IsFloating() || other.dock_direction != pane.dock_direction ||
            other.dock_layer != pane.dock_layer || other.dock_row != pane.dock_row)
            continue;
        total += down ? other.window->GetSize().y : other.window->GetSize().x;
        if (other.window != this)
            others += other.dock_proportion > 0 ? other.dock_proportion : 100000;
    }
    if (others == 0 || total <= wanted)
        return;
    // The toolbar's share of the row's proportions equals its share of the
    // row's length.
    pane.dock_proportion = std::max(1, static_cast<int>(static_cast<long long>(others) * wanted /
                                                        (total - wanted)));
}
