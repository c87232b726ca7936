// The main window's toolbar: icon buttons that each mirror one command of
// the main menu. A tool shows its command's menu picture, its tooltip is the
// menu item's label with its key, it toggles exactly when the menu item is a
// check or radio item, and its enabled and pressed state is copied from the
// menu item (VLToolBarPanel::UpdateToolStates). Which commands are tools is
// the setting "Application window/Toolbar": the commands' icon file names
// joined by "/", an empty name a separator, an empty text the default set.
#pragma once

#include <wx/aui/auibar.h>

#include <map>
#include <memory>
#include <vector>

class wxFrame;
class wxMenuBar;
class wxMenuItem;
class WindowAccessible;

// Command identifier to the file name of its picture in the "icons"
// resource folder; the names are unique and are the commands' names in the
// toolbar setting.
using CommandIconTable = std::map<int, wxString>;

// The commands of the default set in order, 0 standing for a separator.
const std::vector<int>& DefaultToolCommands();

// Splits the stored text at "/" the way the toolkit's tokenizer does when
// it returns empty tokens: an empty token between two adjacent "/" and for
// a leading "/", none once only "/" remain.
std::vector<wxString> SplitToolSetting(const wxString& text);

// The tooltip of a tool from its menu item's full label: "&Undo\tCtrl+Z"
// gives "Undo (Ctrl+Z)"; "&&" keeps one "&".
wxString ToolTipFromMenuLabel(const wxString& label);

// A greyscale copy (luminance weights 0.299, 0.587, 0.114).
wxBitmap GreyscaleBitmap(const wxBitmap& bitmap);

// The picture of a command: the program's own file from "icons", else the
// desktop theme's picture of that meaning; the null bitmap when neither.
wxBitmap LoadCommandIcon(const wxString& name);

// The menu item of the identifier anywhere in the menu bar, or null.
wxMenuItem* FindMenuBarItem(const wxMenuBar* bar, int id);

class VLToolBar : public wxAuiToolBar {
public:
    // The main window gives the menu bar and the icon table; neither is
    // owned, both outlive the toolbar.
    VLToolBar(wxWindow* parent, wxFrame* main_frame, const CommandIconTable& icons);
    ~VLToolBar() override;

    // Rebuilds every tool from a stored text; the default set when empty.
    void SetTools(const wxString& text);
    void SetDefaultTools();
    // Adds the command's tool; nothing when the main menu has no such item
    // or its picture does not load.
    void AddCommandTool(int id);
    // The size the toolbar needs for every tool in one row, at most the
    // display's width.
    wxSize GetUnwrappedSize();
    // Lays the tools out across or down (wxHORIZONTAL, wxVERTICAL).
    using wxAuiToolBar::SetOrientation;
    int GetOrientation() const { return m_orientation; }
    // Hides the overflow button unless the last tool does not fit.
    void UpdateOverflowButton();

    // The menu items of the tools, in tool order (separators have none).
    const std::vector<wxMenuItem*>& GetMenuItems() const { return m_menu_items; }
    const CommandIconTable& GetIcons() const { return m_icons; }
    wxMenuBar* GetMainMenuBar() const;

    void OnRightClick(wxAuiToolBarEvent& event);

private:
    void RemoveAllTools();
    void FinishRebuild();

    wxFrame* m_main_frame;
    const CommandIconTable& m_icons;
    std::vector<wxMenuItem*> m_menu_items;
    // What a screen reader reads of the tools.
    std::unique_ptr<WindowAccessible> m_accessible;

    wxDECLARE_EVENT_TABLE();
};
