#include "chrome/themeart.h"

#include "app/mainwindowservices.h"
#include "chrome/dockart.h"
#include "chrome/tabart.h"
#include "foundation/theme.h"
#include "prefs/prefs.h"

#include <wx/aui/auibook.h>

#include <algorithm>
#include <vector>

namespace {

wxAuiDockArt* NewDockArt(bool light)
{
    if (light)
        return new VLDockArtLight;
    return new VLDockArtDefault;
}

wxAuiTabArt* NewTabArt(bool light)
{
    if (light)
        return new VLTabArtLight;
    return new VLTabArtDefault;
}

VLAuiManager* MainDockManager()
{
    MainWindowServices* main = GetMainWindow();
    return main ? main->GetDockManager() : nullptr;
}

}  // namespace

// -------------------------------------------------- theming the main window

void UpdateDockArtColours()
{
    VLAuiManager* manager = MainDockManager();
    if (manager && manager->GetArtProvider())
        manager->GetArtProvider()->UpdateColoursFromSystem();
}

void ApplyDockArt()
{
    if (VLAuiManager* manager = MainDockManager())
        manager->SetArtProvider(NewDockArt(IsLightTheme()));
}

void ApplyNotebookArt(wxAuiNotebook* notebook)
{
    const bool light = IsLightTheme();
    notebook->SetArtProvider(NewTabArt(light));
    // The notebook hands out its docking manager as const only; the manager
    // itself is no constant.
    auto& manager = const_cast<wxAuiManager&>(notebook->GetAuiManager());
    wxAuiDockArt* dock_art = NewDockArt(light);
    manager.SetArtProvider(dock_art);
    dock_art->SetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE, 0);
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        wxAuiTabCtrl* tabs = nullptr;
        int index = 0;
        if (notebook->FindTab(notebook->GetPage(i), &tabs, &index))
            tabs->SetArtProvider(NewTabArt(light));
    }
    manager.Update();
}

void RefreshNotebookTabs(wxAuiNotebook* notebook)
{
    std::vector<wxAuiTabCtrl*> refreshed;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        wxAuiTabCtrl* tabs = nullptr;
        int index = 0;
        if (!notebook->FindTab(notebook->GetPage(i), &tabs, &index) ||
            std::find(refreshed.begin(), refreshed.end(), tabs) != refreshed.end()) {
            continue;
        }
        refreshed.push_back(tabs);
        if (auto* art = dynamic_cast<VLTabArt*>(tabs->GetArtProvider()))
            art->UpdateColoursFromSystem();
    }
}

void ApplyTheme(long theme)
{
    Prefs& prefs = GetPrefs();
    const long previous = prefs.GetInt("UI theme");
    prefs.SetInt("UI theme", theme);
    MainWindowServices* main = GetMainWindow();
    if (!main)
        return;

    ApplyDockArt();
    for (wxAuiNotebook* notebook :
         {main->GetDocumentNotebook(), main->GetFormatNotebook(), main->GetNavigatorNotebook()}) {
        if (notebook)
            ApplyNotebookArt(notebook);
    }
    if (theme == previous) {
        if (wxWindow* help = main->GetHelpWindow())
            help->Hide();
    }
    if (VLAuiManager* manager = main->GetDockManager())
        manager->Update();
    main->ApplyColours();
    if (wxWindow* window = main->GetWindow())
        window->Refresh(true);
}

bool ApplySystemThemeChange()
{
    if (!GetSystemTheme().Refresh())
        return false;
    ApplyTheme(GetPrefs().GetInt("UI theme"));
    return true;
}
