// Pane art of the docking manager in the theme's colours, and the program's
// docking manager.
#pragma once

#include <functional>

#include <wx/aui/framemanager.h>  // before dockart.h, which uses its types
#include <wx/aui/dockart.h>

// Pane art that takes its colours from the interface theme; its colour
// update (UpdateColoursFromSystem) reads the theme colours again.
class VLDockArt : public wxAuiDefaultDockArt {
public:
    void UpdateColoursFromSystem() override;
};

// Pane art for the dark scheme.
class VLDockArtDefault : public VLDockArt {
public:
    VLDockArtDefault();
    wxAuiDockArt* Clone() override;
};

// Pane art for the light scheme.
class VLDockArtLight : public VLDockArt {
public:
    VLDockArtLight();
    wxAuiDockArt* Clone() override;
};

class VLAuiManager : public wxAuiManager {
public:
    using wxAuiManager::wxAuiManager;

    // Clears the current script view's ruler cache, then lays the panes out.
    // Callers reach it through a VLAuiManager: the toolkit's Update is not
    // virtual.
    void Update();

    // Whether the panes stand as the last Update laid them out (the same
    // pane settings in the same frame size), so that another layout would
    // change nothing. Under GTK 3 every layout repaints the whole frame.
    bool IsLayoutCurrent() const;

    // Runs after a dragged pane (or its drag hint) has taken its new dock
    // position, with the target pane; the toolbar pane turns with its dock.
    std::function<void(wxAuiPaneInfo& target)> dockResultHook;

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_pos) override;

private:
    wxString LayoutSignature() const;

    wxString m_laid_out;
};
