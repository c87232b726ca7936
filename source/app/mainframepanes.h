// MainFramePanes: the main window's docked panes. It owns the docking
// manager and the five named panes it docks around the document notebook
// ("find_panel", "document_notebook", "toolbar_panel", "format_notebook",
// "navigator_notebook"), lays them out by the six fixed layouts, the
// writer's own layout and the layout stored by the last run, shows and hides
// them for the View menu, and keeps the find bar, the navigator's status and
// page lines, the side pages and the stand-ins for the panes not built yet.
// The main window owns one and builds it in its constructor; the panes'
// windows are children of the window, the docking manager manages it.
#pragma once

#include "chrome/dockart.h"
#include "view/formatpanelservices.h"
#include "view/navigatorservices.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

class BasicNotebook;
class CommandRegistry;
class DocumentNotebook;
class FindPanel;
class FormatPanel;
class MainFrame;
class Navigator;
class NavigatorPageLine;
class NavigatorStatusLine;
class Screenplay;
class VLToolBarPanel;
class wxCommandEvent;
class wxPanel;
class wxWindow;

class MainFramePanes {
public:
    explicit MainFramePanes(MainFrame& frame);
    ~MainFramePanes();
    MainFramePanes(const MainFramePanes&) = delete;
    MainFramePanes& operator=(const MainFramePanes&) = delete;

    // Makes the frame the docking manager's window, with the theme's dock
    // art and live resizing.
    void Manage();
    // Builds the five panes and their pages, in their docking order.
    void Create();
    // The find bar starts hidden whatever the stored layout says; the
    // toolbar then takes its share of its dock.
    void HideFindBarAtStart();
    // Detaches the find bar and lets the frame go; the layout is stored
    // between the two (the settings ask GetLayoutForPrefs).
    void DetachFindBar();
    void UnInit();

    VLAuiManager& GetAuiManager() { return m_aui; }
    // Null until Create has built them.
    DocumentNotebook* GetNotebook() const { return m_notebook; }
    VLToolBarPanel* GetToolBarPanel() const { return m_toolbar; }
    BasicNotebook* GetFormatNotebook() const { return m_format_notebook; }
    BasicNotebook* GetNavigatorNotebook() const { return m_navigator_notebook; }
    FindPanel* GetFindPanel() const { return m_find_panel; }
    NavigatorStatusLine* GetNavigatorStatusLine() const { return m_navigator_status; }
    NavigatorPageLine* GetNavigatorPageLine() const { return m_navigator_page; }

    // ---- Layout
    // Sets the toolbar's orientation from the layout's marker, then hands
    // the rest to the docking manager; false when it rejected the text.
    bool LoadLayout(const wxString& layout, bool update);
    // The docking manager's perspective, with the vertical-toolbar marker.
    wxString SaveLayout();
    // The pane layout the settings store when they are saved: while
    // minimal full screen holds the layout from before, that one.
    wxString GetLayoutForPrefs() const;
    // Minimal full screen keeps the layout, then shows only the pages;
    // leaving it puts the layout back.
    void HoldLayoutForFullScreen();
    void RestoreHeldLayout();
    // Queues a layout of the panes, done after the caller returns.
    void PostLayoutUpdate();
    // Lays the panes out unless their layout is already current (size
    // events come in runs).
    void UpdateLayoutIfStale();
    // The frame's size changed: the toolbar takes its share of the dock
    // and the panes are laid out after the caller returns.
    void FollowFrameSize();
    // Sets the panes of one of the six fixed layouts (0 left ... 5 split
    // right).
    void SetFixedLayout(int layout);
    // Fits the toolbar into its dock after a layout change and lays the
    // panes out.
    void FitToolbarToLayout();

    // Declares the layout, pane and side-page commands of the View and
    // Format menus.
    void Define(CommandRegistry& commands);

    // The panes' backgrounds, notebooks, toolbar, find bar and navigator
    // lines take the theme's colours.
    void ApplyColours();

    // ---- Find bar and the navigator's lines
    // Shows the find bar with the keyboard in its search box.
    void ShowFindBar();
    // Escape in the script view closes the find bar first.
    bool HideFindPane();
    // The navigator's status line, where searches, replacements and Go To
    // report; nothing before the frame is built.
    void SetNavigatorStatusText(const wxString& text);
    // The navigator's page line: the current view's page and page total,
    // refreshed unless the view is painting or printing or not ready.
    void UpdateNavigatorPageStatus();
    void RefreshNavigatorPageInfo();
    // Replace All's progress in the status line and the navigator's gauge:
    // 0 when it begins, -1 when it has ended.
    void ShowReplacingProgress(int32_t percent);

    // ---- Side pages, list panels and the navigator
    // The format notebook's pages that the Format/Roster commands show, by
    // command order (format panel, characters, locations, other lists);
    // each registers itself here when built. Null while a page is missing.
    // Asking for a list page builds its panel.
    void SetSidePage(int index, wxWindow* page);
    wxWindow* GetSidePage(int index);
    // The format notebook's page that holds the side page (a list panel
    // sits in a holder); null while the page is missing.
    wxWindow* NotebookPageOf(int index);
    // The list pages of the format notebook that are list panels refill
    // from the current screenplay.
    void RefreshCharacterList();
    void RefreshLocationList();
    void RefreshOtherLists();
    // The list pages refill from the current screenplay and follow the
    // current view (after a change of document).
    void FollowListPanels();
    // The list pages take the theme's colours.
    void ApplyListColours();
    // The navigator pane follows a changed scene structure.
    void RepopulateNavigator();
    NavigatorServices& GetNavigator() { return *m_navigator; }
    FormatPanelServices& GetFormatPanel() { return *m_format_panel; }
    // The Format page; null before Create and after UnInit.
    FormatPanel* GetFormatPane() const { return m_format_pane; }
    // The Format page follows the current screenplay's changes and shows
    // the current view's styles.
    void FollowFormatPanel(Screenplay* screenplay);
    // The navigator pane; null before Create and after UnInit.
    Navigator* GetNavigatorPane() const { return m_navigator_pane; }

private:
    // The find bar in the "find_panel" pane.
    void CreateFindPanel();
    void CreateSideNotebooks(const wxPoint& start, const wxSize& size);
    // The Characters, Locations and Other pages of the format notebook.
    void CreateListPanels();
    // The pane is going: the null navigator answers from now on.
    void ForgetNavigator(const Navigator* navigator);
    // Populates the side page when it is a list panel that has been built.
    void PopulateListPage(int index);
    // Builds the list panel of that side page in its holder and fills it.
    void BuildListPanel(int index);
    // The side-page index of a list page's holder; -1 for other windows.
    int ListPageOfWindow(const wxWindow* window) const;

    void OnLayout(wxCommandEvent& event);
    void OnPanes(wxCommandEvent& event);
    void OnNavigatorFocus(wxCommandEvent& event);
    void OnSidePage(wxCommandEvent& event);

    MainFrame& m_frame;
    VLAuiManager m_aui;
    wxString m_layout_before_full_screen;
    VLToolBarPanel* m_toolbar = nullptr;
    DocumentNotebook* m_notebook = nullptr;
    BasicNotebook* m_format_notebook = nullptr;
    BasicNotebook* m_navigator_notebook = nullptr;
    FindPanel* m_find_panel = nullptr;
    NavigatorStatusLine* m_navigator_status = nullptr;
    NavigatorPageLine* m_navigator_page = nullptr;
    wxWindow* m_side_pages[4] = {nullptr, nullptr, nullptr, nullptr};
    // The format notebook's pages that hold the list panels, by side-page
    // index; the panels themselves are built on first use.
    wxPanel* m_list_holders[4] = {nullptr, nullptr, nullptr, nullptr};
    // The panes not built yet answer through null stand-ins; the
    // navigator's until its pane is built and after it has gone.
    std::unique_ptr<NavigatorServices> m_null_navigator;
    NavigatorServices* m_navigator = nullptr;
    Navigator* m_navigator_pane = nullptr;
    std::unique_ptr<FormatPanelServices> m_null_format_panel;
    FormatPanelServices* m_format_panel = nullptr;
    FormatPanel* m_format_pane = nullptr;
};

// The marker that SaveLayout appends when the toolbar is vertical.
inline constexpr char kVerticalToolbarMarker[] = "vl-toolbar=vertical;|";
// Removes every marker from the layout; vertical tells whether there was one.
wxString StripToolbarMarker(const wxString& layout, bool& vertical);
