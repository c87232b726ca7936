// The toolbar pane of the main window ("toolbar_panel"). It holds the
// VLToolBar, forwards its clicks to the main window as the menu commands
// they mirror, copies the menu items' state onto the tools, and keeps the
// docking manager's sizes of the pane in step with the toolbar: vertical
// only when docked alone at the left or right, one row when floating, never
// wider than a notebook it shares its dock with.
#pragma once

#include "chrome/toolbar.h"

#include <wx/panel.h>

class wxAuiManager;
class wxAuiPaneInfo;
class wxFrame;

class VLToolBarPanel : public wxPanel {
public:
    // The main window is the parent; icons is its command-icon table.
    VLToolBarPanel(wxFrame* main_frame, const CommandIconTable& icons, const wxSize& size);
    ~VLToolBarPanel() override;

    VLToolBar* GetToolBar() const { return m_toolbar; }
    const CommandIconTable& GetCommandIcons() const { return m_icons; }

    // ---- Tools and their state
    // Copies the menu items' enabled and checked states onto the tools;
    // nothing while the panel is hidden.
    void UpdateToolStates();
    // The toolbar has rebuilt its tools: the pane takes the new size and
    // the theme.
    void ToolsRebuilt();

    // ---- Pane layout
    // The toolbar's size with the longer side along the orientation.
    wxSize GetToolbarSize(int orientation) const;
    // The pane's size for the orientation; adjusts the pane's floating,
    // minimum and rectangle sizes on the way.
    wxSize GetPaneSize(wxAuiPaneInfo& pane, int orientation);
    void SetOrientation(wxAuiPaneInfo& pane, int orientation);
    int GetOrientation() const;
    void ApplyDockPosition(wxAuiPaneInfo& pane, bool floating);
    // The docking manager has docked the pane (or its drag hint) anew.
    void OnDockResult(wxAuiPaneInfo& target);
    void ApplyPaneSize(wxSize size);
    // The pane's share of a dock it has in common with the notebooks.
    void UpdateDockProportion();
    // The panel's and a floating frame's colours follow the theme.
    void ApplyTheme();

    wxSize lastToolSize = wxDefaultSize;
    int gripperWidth = 0;

    void OnMenu(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    wxAuiManager* GetManager() const;
    wxAuiPaneInfo& GetPane() const;
    bool SharesDockWithOtherPane(const wxAuiPaneInfo& pane) const;
    bool SharesDockWith(const char* name) const;
    void PostLayoutUpdate();
    void RelayoutFloatingFrame(wxWindow* frame);

    wxFrame* m_main_frame;
    CommandIconTable m_icons;
    VLToolBar* m_toolbar = nullptr;
    bool m_constructed = false;
    bool m_floating_frame_prepared = false;

    wxDECLARE_EVENT_TABLE();
};
