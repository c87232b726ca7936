// What the windows of the application room (panes, list panels, tool
// dialogs) need of the one main window, beyond what a document and its
// view need. The main window implements this and registers itself while
// it is constructed; tests register a fake (tests/harness).
#pragma once

#include "documents/documenthost.h"
#include "foundation/globalhook.h"

class Screenplay;
class VLAuiManager;
class wxAuiNotebook;
class wxWindow;

class MainWindowServices : public DocumentHost {
public:
    // The model of the current document page, or null.
    virtual const Screenplay* GetCurrentScreenplay() = 0;

    // The docking manager and the format and navigator notebooks, and the
    // help viewer (null until it is first used).
    virtual VLAuiManager* GetDockManager() = 0;
    virtual wxAuiNotebook* GetFormatNotebook() = 0;
    virtual wxAuiNotebook* GetNavigatorNotebook() = 0;
    virtual wxWindow* GetHelpWindow() = 0;

    // Applies the theme and view colours to the panes, then lays them out.
    virtual void ApplyColours() = 0;
    // Clears the current view's ruler cache, when a view with a ruler exists.
    virtual void ClearRulerCache() = 0;
    // Refills the characters list panel from the current screenplay.
    virtual void RefreshCharacterList() = 0;
};

// The main window registered through GlobalHook<MainWindowServices> (not
// owned), or null before it exists and after it is gone.
inline MainWindowServices* GetMainWindow()
{
    return GlobalHook<MainWindowServices>::Get();
}
