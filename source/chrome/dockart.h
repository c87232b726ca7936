// Pane art of the docking manager in the theme's colours, and the program's
// docking manager.
#pragma once

#include <functional>

#include <wx/aui/framemanager.h>  // before dockart.h, which uses its types
#include <wx/aui/dockart.h>

// Pane art in the theme's colours: pane backgrounds, sashes, borders,
// grippers and inactive captions shaded from the theme's background, and
// no caption buttons at all. The two schemes differ only in their shades.
class VLDockArt : public wxAuiDefaultDockArt {
public:
    // Sets one colour by the toolkit's colour id, without rebuilding the
    // caption button pictures (panes never show them).
    void SetColour(int id, const wxColour& colour) override;
    void DrawPaneButton(wxDC&, wxWindow*, int, int, const wxRect&, wxAuiPaneInfo&) override {}
    // The colours the system suggests, then the theme's.
    void UpdateColoursFromSystem() override;
    // The theme's colours of the scheme.
    virtual void UpdateColours() = 0;

protected:
    // The brightness of sashes and inactive captions against the theme's
    // background, in percent.
    void ApplyThemeColours(double shade);
};

// Pane art for the dark scheme.
class VLDockArtDefault : public VLDockArt {
public:
    VLDockArtDefault();
    wxAuiDockArt* Clone() override;
    void UpdateColours() override;
};

// Pane art for the light scheme.
class VLDockArtLight : public VLDockArt {
public:
    VLDockArtLight();
    wxAuiDockArt* Clone() override;
    void UpdateColours() override;
};

// Whether two panes share a dock: the same side, layer and row.
bool PanesInSameDock(const wxAuiPaneInfo& first, const wxAuiPaneInfo& second);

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

    // Whether the panes of these names share a dock; false when either is
    // not managed here.
    bool PanesInSameDock(const wxString& first, const wxString& second);

    // Runs after a dragged pane (or its drag hint) has taken its new dock
    // position, with the target pane; the toolbar pane turns with its dock.
    std::function<void(wxAuiPaneInfo& target)> dockResultHook;

protected:
    bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_pos) override;

private:
    wxString LayoutSignature() const;

    wxString m_laid_out;
};
