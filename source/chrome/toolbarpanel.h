// The toolbar pane of the main window ("toolbar_panel"): a tool bar whose
// buttons send the same commands as the menu items and, through the
// toolkit's update-UI events, take the same enabled state from the main
// window's command rules. Its buttons are the
// setting "Application window/Toolbar" (the commands' icon file names joined
// by "/", an empty name a separator); an empty setting gives the default set.
#pragma once

#include <wx/panel.h>

#include <map>

class wxAuiPaneInfo;
class wxToolBar;

class VLToolBarPanel : public wxPanel {
public:
    VLToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                   long style, const wxString& name);

    // Command identifier to icon name, the command's name in the setting.
    using IconMap = std::map<int, wxString>;
    // The commands the toolbar knows.
    static const IconMap& CommandIcons();

    // Lays the buttons out across or down, then has the frame lay out its
    // panes and sets the pane's sizes.
    void SetOrientation(wxAuiPaneInfo& pane, int orientation);
    int GetOrientation() const { return m_orientation; }
    // Refits the toolbar's share of its dock row to the toolbar's own
    // length; the caller lays the panes out afterwards.
    void UpdateDockProportion();
    wxToolBar* GetToolBar() const { return m_toolbar; }

private:
    void BuildToolBar();

    wxToolBar* m_toolbar = nullptr;
    int m_orientation = wxHORIZONTAL;
};
