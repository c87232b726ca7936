// The main window's panes: building them, their layouts, the View menu's
// pane and layout commands, and their colours.
#include "app/mainframepanes.h"

#include "app/commandids.h"
#include "app/commandregistry.h"
#include "app/mainframe.h"
#include "app/nullpanes.h"
#include "chrome/themeart.h"
#include "chrome/toolbarpanel.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "formatting/formatpanel.h"
#include "foundation/theme.h"
#include "navigation/findbar.h"
#include "navigation/navigator.h"
#include "navigation/navigatorstatus.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>
#include <wx/panel.h>

namespace {

const long kNotebookStyle = wxAUI_NB_DEFAULT_STYLE | wxBORDER_NONE;
const long kSideNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_SCROLL_BUTTONS | wxBORDER_NONE;

// The docking proportion a pane keeps when it is alone in its dock.
constexpr int kFullProportion = 100000;

const char* const kSideLayoutNames[] = {"format_notebook", "navigator_notebook"};

// The toolbar's fitted size: the size its tools need in their current
// orientation.
wxSize FittedToolSize(const VLToolBarPanel& toolbar)
{
    return toolbar.GetToolBar()->GetBestSize();
}

// The docks of the toolbar, the format notebook and the navigator notebook
// of one fixed layout, and the toolbar's layer where the layout sets it.
struct FixedLayout {
    int toolbar;
    int toolbar_layer;  // -1 keeps the layer the side layouts give it (0)
    int format;
    int navigator;
};

const FixedLayout kFixedLayouts[] = {
    {wxAUI_DOCK_RIGHT, -1, wxAUI_DOCK_RIGHT, wxAUI_DOCK_RIGHT},   // left
    {wxAUI_DOCK_LEFT, -1, wxAUI_DOCK_LEFT, wxAUI_DOCK_LEFT},      // right
    {wxAUI_DOCK_TOP, 0, wxAUI_DOCK_BOTTOM, wxAUI_DOCK_BOTTOM},    // top
    {wxAUI_DOCK_TOP, 1, wxAUI_DOCK_TOP, wxAUI_DOCK_TOP},          // bottom
    {wxAUI_DOCK_RIGHT, -1, wxAUI_DOCK_RIGHT, wxAUI_DOCK_LEFT},    // split left
    {wxAUI_DOCK_LEFT, -1, wxAUI_DOCK_LEFT, wxAUI_DOCK_RIGHT},     // split right
};

}  // namespace

wxString StripToolbarMarker(const wxString& layout, bool& vertical)
{
    wxString rest = layout;
    vertical = rest.Replace(kVerticalToolbarMarker, wxString()) > 0;
    return rest;
}

MainFramePanes::MainFramePanes(MainFrame& frame)
    : m_frame(frame),
      m_null_navigator(std::make_unique<NullNavigator>()),
      m_navigator(m_null_navigator.get()),
      m_null_format_panel(std::make_unique<NullFormatPanel>()),
      m_format_panel(m_null_format_panel.get())
{
}

MainFramePanes::~MainFramePanes() = default;

void MainFramePanes::Manage()
{
    m_aui.SetManagedWindow(&m_frame);
    ApplyDockArt();
    m_aui.SetFlags(m_aui.GetFlags() | wxAUI_MGR_LIVE_RESIZE);
    m_aui.Update();
}

void MainFramePanes::Create()
{
    const wxSize client = m_frame.GetClientSize();
    const wxPoint start(client.x, client.y);
    const wxSize notebook_size = m_frame.ConvertDialogToPixels(wxSize(135, 100));

    CreateFindPanel();
    m_aui.AddPane(m_find_panel, wxAuiPaneInfo()
                                    .Name("find_panel")
                                    .CentrePane()
                                    .Position(0)
                                    .PaneBorder(false)
                                    .CaptionVisible(false)
                                    .Gripper(false)
                                    .Floatable(false)
                                    .Resizable(false));

    m_notebook = new DocumentNotebook(&m_frame, &m_frame, wxID_ANY, start, notebook_size, kNotebookStyle);
    ApplyNotebookArt(m_notebook);
    RefreshNotebookTabs(m_notebook);
    m_aui.AddPane(m_notebook,
                  wxAuiPaneInfo().Name("document_notebook").CentrePane().Position(1).PaneBorder(false));
    m_notebook->ShowEmptyPage();

    // The commands with a picture can be tools, named by their picture.
    CommandIconTable icons;
    for (const auto& [id, entry] : m_frame.GetCommands().Entries()) {
        if (!entry.icon.empty())
            icons[id] = entry.icon;
    }
    m_toolbar = new VLToolBarPanel(&m_frame, icons, m_frame.ConvertDialogToPixels(wxSize(130, 15)));
    m_aui.dockResultHook = [this](wxAuiPaneInfo& target) {
        if (target.name == "toolbar_panel" || target.window == m_toolbar)
            m_toolbar->OnDockResult(target);
    };
    m_aui.AddPane(m_toolbar, wxAuiPaneInfo()
                                 .Name("toolbar_panel")
                                 .Right()
                                 .Layer(0)
                                 .Row(1)
                                 .Position(0)
                                 .PaneBorder(false)
                                 .CaptionVisible(false)
                                 .Gripper(true)
                                 .Resizable(false)
                                 .Floatable(true));
    CreateSideNotebooks(start, notebook_size);
}

void MainFramePanes::CreateSideNotebooks(const wxPoint& start, const wxSize& size)
{
    const wxSize minimum = m_frame.ConvertDialogToPixels(wxSize(120, 100));
    const wxSize floating = m_frame.ConvertDialogToPixels(wxSize(240, 240));
    m_format_notebook = new BasicNotebook(&m_frame, &m_frame, wxID_ANY, start, size, kNotebookStyle);
    m_navigator_notebook = new BasicNotebook(&m_frame, &m_frame, wxID_ANY, start, size, kNotebookStyle);
    int position = 1;
    for (BasicNotebook* notebook : {m_format_notebook, m_navigator_notebook}) {
        ApplyNotebookArt(notebook);
        notebook->ResetColours();
        RefreshNotebookTabs(notebook);
        m_aui.AddPane(notebook, wxAuiPaneInfo()
                                    .Name(notebook == m_format_notebook ? "format_notebook"
                                                                        : "navigator_notebook")
                                    .Right()
                                    .Layer(0)
                                    .Row(1)
                                    .Position(position++)
                                    .MinSize(minimum)
                                    .FloatingSize(floating)
                                    .PaneBorder(false));
        notebook->SetWindowStyleFlag(kSideNotebookStyle);
    }
    m_format_pane = new FormatPanel(m_format_notebook, m_frame);
    m_format_notebook->AddPage(m_format_pane, _("Format"), false);
    SetSidePage(0, m_format_pane);
    m_format_panel = m_format_pane;
    CreateListPanels();
    m_navigator_pane = new Navigator(m_navigator_notebook, m_frame);
    m_navigator_notebook->AddPage(m_navigator_pane, _("Navigator"), false);
    m_navigator = m_navigator_pane;
    m_navigator_status = m_navigator_pane->GetStatusLine();
    m_navigator_page = m_navigator_pane->GetPageLine();
}

void MainFramePanes::ForgetNavigator(const Navigator* navigator)
{
    if (navigator != m_navigator_pane)
        return;
    m_navigator_pane = nullptr;
    m_navigator_status = nullptr;
    m_navigator_page = nullptr;
    m_navigator = m_null_navigator.get();
}

void MainFramePanes::CreateFindPanel()
{
    m_find_panel = new FindPanel(&m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize);
}

void MainFramePanes::HideFindBarAtStart()
{
    m_aui.GetPane("find_panel").Hide();
    m_aui.Update();
    m_toolbar->UpdateDockProportion();
    m_aui.Update();
}

void MainFramePanes::DetachFindBar()
{
    m_aui.DetachPane(m_find_panel);
}

void MainFramePanes::UnInit()
{
    // The windows go after the panes: the null navigator and format panel
    // answer until then.
    ForgetNavigator(m_navigator_pane);
    m_format_pane = nullptr;
    m_format_panel = m_null_format_panel.get();
    m_aui.UnInit();
}

// ---- Layout

bool MainFramePanes::LoadLayout(const wxString& layout, bool update)
{
    bool vertical = false;
    const wxString rest = StripToolbarMarker(layout, vertical);
    if (m_toolbar != nullptr)
        m_toolbar->SetOrientation(m_aui.GetPane("toolbar_panel"), vertical ? wxVERTICAL
                                                                           : wxHORIZONTAL);
    if (rest.empty())
        return false;
    return m_aui.LoadPerspective(rest, update);
}

wxString MainFramePanes::SaveLayout()
{
    wxString layout = m_aui.SavePerspective();
    if (!layout.EndsWith("|"))
        layout += "|";
    if (m_toolbar != nullptr && m_toolbar->GetOrientation() == wxVERTICAL)
        layout += kVerticalToolbarMarker;
    return layout;
}

wxString MainFramePanes::GetLayoutForPrefs() const
{
    if (!m_layout_before_full_screen.empty())
        return m_layout_before_full_screen;
    return const_cast<MainFramePanes*>(this)->SaveLayout();
}

void MainFramePanes::HoldLayoutForFullScreen()
{
    m_layout_before_full_screen = SaveLayout();
    for (const char* name : {"format_notebook", "toolbar_panel", "navigator_notebook"})
        m_aui.GetPane(name).Hide();
}

void MainFramePanes::RestoreHeldLayout()
{
    LoadLayout(m_layout_before_full_screen, true);
    m_layout_before_full_screen.clear();
}

void MainFramePanes::PostLayoutUpdate()
{
    m_frame.GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_UPDATE_LAYOUT, 0));
}

void MainFramePanes::UpdateLayoutIfStale()
{
    if (!m_aui.IsLayoutCurrent())
        m_aui.Update();
}

void MainFramePanes::FollowFrameSize()
{
    if (m_toolbar == nullptr)
        return;
    m_frame.Freeze();
    m_toolbar->UpdateDockProportion();
    m_frame.Thaw();
    PostLayoutUpdate();
}

void MainFramePanes::SetFixedLayout(int layout)
{
    const wxSize floating = m_frame.FromDIP(wxSize(240, 240));
    int position = 1;
    for (const char* name : kSideLayoutNames) {
        wxAuiPaneInfo& pane = m_aui.GetPane(name);
        pane.Dock().Show().FloatingSize(floating).Row(0).Position(position++);
        pane.dock_proportion = kFullProportion;
    }
    m_aui.GetPane("document_notebook").Dock().Centre().Show();
    wxAuiPaneInfo& toolbar = m_aui.GetPane("toolbar_panel");
    toolbar.Dock().Row(0).Position(0);
    toolbar.dock_proportion = kFullProportion;
    const FixedLayout& sides = kFixedLayouts[layout];
    toolbar.Layer(sides.toolbar_layer < 0 ? 0 : sides.toolbar_layer);
    toolbar.Direction(sides.toolbar);
    m_aui.GetPane("format_notebook").Direction(sides.format);
    m_aui.GetPane("navigator_notebook").Direction(sides.navigator);
}

void MainFramePanes::FitToolbarToLayout()
{
    if (m_toolbar == nullptr) {
        m_aui.Update();
        return;
    }
    m_toolbar->UpdateDockProportion();
    m_aui.Update();
    wxAuiPaneInfo& toolbar = m_aui.GetPane("toolbar_panel");
    const bool across = toolbar.dock_direction == wxAUI_DOCK_TOP ||
                        toolbar.dock_direction == wxAUI_DOCK_BOTTOM;
    const bool alone = !PanesInSameDock(toolbar, m_aui.GetPane("format_notebook")) &&
                       !PanesInSameDock(toolbar, m_aui.GetPane("navigator_notebook"));
    if (alone && across) {
        const wxSize fitted = FittedToolSize(*m_toolbar);
        toolbar.BestSize(fitted).MinSize(fitted).MaxSize(fitted);
    } else {
        for (const char* name : kSideLayoutNames) {
            const wxAuiPaneInfo& other = m_aui.GetPane(name);
            if (!PanesInSameDock(toolbar, other))
                continue;
            const int width =
                other.min_size.x - m_aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
            toolbar.MinSize(wxSize(width, -1)).BestSize(wxSize(width, -1));
            break;
        }
    }
    m_toolbar->UpdateDockProportion();
    m_aui.Update();
}

// ---- Commands

void MainFramePanes::Define(CommandRegistry& c)
{
    const auto call = [this](void (MainFramePanes::*method)(wxCommandEvent&)) -> CommandHandler {
        return [this, method](wxCommandEvent& event) { (this->*method)(event); };
    };
    const CommandRule not_minimal = [this](const CommandFacts&) { return !m_frame.IsMinimalFullScreen(); };
    for (int id = ID_LAYOUT_FIRST; id < ID_LAYOUT_LAST; ++id)
        c.Define(id, call(&MainFramePanes::OnLayout));
    c.Define(ID_LAYOUT_LAST, call(&MainFramePanes::OnLayout), [](const CommandFacts&) {
        return !GetPrefs().GetString("Application window/User layout").empty();
    });
    for (int n = 0; n < 4; ++n) {
        c.Define(ID_SIDE_PAGE_FIRST + n, call(&MainFramePanes::OnSidePage), {}, [this, n](const CommandFacts&) {
            return m_aui.GetPane("format_notebook").IsShown() && m_format_notebook != nullptr &&
                   m_format_notebook->GetSelection() == n;
        });
    }
    c.Define(ID_NAVIGATOR_PANE, call(&MainFramePanes::OnPanes), not_minimal, [this](const CommandFacts&) {
        return m_aui.GetPane("navigator_notebook").IsShown();
    });
    c.Define(ID_TOOLBAR_PANE, call(&MainFramePanes::OnPanes), not_minimal, [this](const CommandFacts&) {
        return m_aui.GetPane("toolbar_panel").IsShown();
    });
    c.Define(ID_NAVIGATOR_AT_CARET, call(&MainFramePanes::OnNavigatorFocus));
}

void MainFramePanes::OnLayout(wxCommandEvent& event)
{
    if (m_frame.IsMinimalFullScreen() || !m_frame.IsReady())
        return;
    const int layout = event.GetId() - ID_LAYOUT_FIRST;
    if (layout < 6) {
        SetFixedLayout(layout);
    } else if (layout == 6) {
        GetPrefs().SetString("Application window/User layout", SaveLayout());
    } else {
        const wxString custom = GetPrefs().GetString("Application window/User layout");
        if (!custom.empty())
            LoadLayout(custom, true);
    }
    FitToolbarToLayout();
}

void MainFramePanes::OnPanes(wxCommandEvent& event)
{
    if (m_frame.IsMinimalFullScreen())
        return;
    const bool toolbar = event.GetId() == ID_TOOLBAR_PANE;
    wxAuiPaneInfo& pane = m_aui.GetPane(toolbar ? "toolbar_panel" : "navigator_notebook");
    if (!pane.IsOk())
        return;
    if (toolbar) {
        // The toolbar keeps the first place in its row.
        for (const char* name : kSideLayoutNames) {
            wxAuiPaneInfo& other = m_aui.GetPane(name);
            if (other.IsOk() && other.dock_pos >= pane.dock_pos)
                ++other.dock_pos;
        }
    }
    pane.Show(!pane.IsShown());
    m_aui.Update();
}

void MainFramePanes::OnNavigatorFocus(wxCommandEvent& /*event*/)
{
    if (m_frame.IsMinimalFullScreen() || m_navigator_notebook == nullptr)
        return;
    wxAuiPaneInfo& pane = m_aui.GetPane("navigator_notebook");
    if (pane.IsOk() && !pane.IsShown()) {
        pane.Show();
        m_aui.Update();
    }
    if (wxWindow* navigator = m_navigator_notebook->GetCurrentPage())
        navigator->SetFocus();
}

void MainFramePanes::OnSidePage(wxCommandEvent& event)
{
    if (m_frame.IsMinimalFullScreen() || m_format_notebook == nullptr)
        return;
    const int side_page = event.GetId() - ID_SIDE_PAGE_FIRST;
    wxWindow* page = GetSidePage(side_page);
    wxWindow* notebook_page = NotebookPageOf(side_page);
    const int index = notebook_page != nullptr ? m_format_notebook->GetPageIndex(notebook_page) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return;
    wxAuiPaneInfo& pane = m_aui.GetPane("format_notebook");
    if (m_format_notebook->GetSelection() == index && pane.IsShown()) {
        // A menu that is open at this moment keeps the pane it was opened over.
        if (!m_frame.IsMenuBarMenuOpen()) {
            pane.Hide();
            m_aui.Update();
        }
        return;
    }
    if (!pane.IsShown()) {
        pane.Show();
        m_aui.Update();
    }
    m_format_notebook->SetSelection(static_cast<size_t>(index));
    page->SetFocus();
}

// ---- Colours

void MainFramePanes::ApplyColours()
{
    const wxColour background = GetThemeBackgroundColour();
    for (const char* name : {"document_notebook", "format_notebook", "navigator_notebook"}) {
        const wxAuiPaneInfo& pane = m_aui.GetPane(name);
        if (!pane.IsOk() || pane.window == nullptr)
            continue;
        for (wxWindow* child : pane.window->GetChildren())
            child->SetBackgroundColour(background);
    }
    if (m_notebook != nullptr && !m_notebook->IsEmptyPageShown()) {
        for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
            if (ScriptViewer* view = ScriptViewerOfPage(m_notebook->GetPage(n)))
                view->RefreshColours();
        }
    }
    for (NotebookBase* notebook : {static_cast<NotebookBase*>(m_notebook),
                                   static_cast<NotebookBase*>(m_format_notebook),
                                   static_cast<NotebookBase*>(m_navigator_notebook)}) {
        if (notebook == nullptr)
            continue;
        notebook->ResetColours();
        RefreshNotebookTabs(notebook);
    }
    if (m_toolbar != nullptr) {
        m_toolbar->ApplyTheme();
    }
    if (m_find_panel != nullptr)
        m_find_panel->ApplyColours();
    ApplyListColours();
    if (m_navigator_pane != nullptr)
        m_navigator_pane->ApplyColours();
    if (m_format_pane != nullptr)
        m_format_pane->ApplyColours();
}
