// The View menu's commands: view modes, pane layouts, panes and side pages,
// document tabs, the view's look, zoom and full screen; and the colours the
// frame and its panes take from the theme and the view settings.
#include "app/commandids.h"
#include "app/fullscreenmenubar.h"
#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "chrome/fullscreenoverlay.h"
#include "chrome/themeart.h"
#include "chrome/toolbarpanel.h"
#include "commands/scripteditor.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/theme.h"
#include "model/screenplay.h"
#include "navigation/findbar.h"
#include "navigation/navigatorstatus.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/rulerpanel.h"
#include "view/scriptviewer.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cmath>

namespace {

constexpr double kZoomPresets[] = {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.5, 3.5, 5.0};
constexpr int kViewModeCount = 4;
constexpr int kPageView = 1;
// The docking proportion a pane keeps when it is alone in its dock.
constexpr int kFullProportion = 100000;

const char* const kSideLayoutNames[] = {"format_notebook", "navigator_notebook"};

bool PanesInSameDock(const wxAuiPaneInfo& a, const wxAuiPaneInfo& b)
{
    return a.IsOk() && b.IsOk() && a.dock_direction == b.dock_direction &&
           a.dock_layer == b.dock_layer && a.dock_row == b.dock_row;
}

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

// Clears the pane borders of a notebook's own tab panes.
void ClearInnerPaneBorders(wxAuiNotebook& notebook)
{
    // The notebook hands out its manager read-only; the panes are ours.
    auto& manager = const_cast<wxAuiManager&>(notebook.GetAuiManager());
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    for (size_t n = 0; n < panes.size(); ++n)
        panes[n].PaneBorder(false);
    manager.Update();
}

}  // namespace

// ---- Shared steps

void MainFrame::SetSidePage(int index, wxWindow* page)
{
    if (index >= 0 && index < 4)
        m_side_pages[index] = page;
}

wxWindow* MainFrame::GetSidePage(int index) const
{
    return index >= 0 && index < 4 ? m_side_pages[index] : nullptr;
}

// ---- Colours

void MainFrame::ApplyColours()
{
    const wxColour background = GetThemeBackgroundColour();
    SetBackgroundColour(background);
    UpdateDockArtColours();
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
        m_toolbar->SetBackgroundColour(background);
        m_toolbar->Refresh();
    }
    if (m_find_panel != nullptr)
        m_find_panel->ApplyColours();
    // The navigator's page and status lines sit on the pane's backdrop, so
    // they take the theme's text colour to stay readable in either theme.
    for (wxWindow* line : {static_cast<wxWindow*>(m_navigator_status), static_cast<wxWindow*>(m_navigator_page)}) {
        if (line != nullptr) {
            line->SetForegroundColour(GetThemeTextColour());
            line->Refresh();
        }
    }
    ApplyCloseButtonColours();
    if (m_ready)
        m_aui.Update();
}

void MainFrame::ApplyCloseButtonColours()
{
    if (m_close_frame == nullptr)
        return;
    const ScriptViewer* view = GetScriptViewer();
    const Prefs& prefs = GetPrefs();
    wxColour text;
    wxColour back;
    if (view == nullptr || view->GetViewMode() == kPageView) {
        text = AdjustColourLightness(GetThemeTextColour(), 0.65);
        back = AdjustColourLightness(GetThemeControlBackgroundColour(), 0.65);
    } else if (!prefs.GetBool("Colors/Custom colors")) {
        text = wxColour(128, 128, 128);
        back = wxColour(216, 216, 216);
    } else {
        const wxColour custom = prefs.GetColour("Colors/Custom background");
        if (IsLightColour(custom)) {
            text = AdjustColourLightness(custom, 1.25);
            back = AdjustColourLightness(custom, 0.65);
        } else if (ColoursEqual(custom, *wxBLACK)) {
            text = wxColour(64, 64, 64);
            back = wxColour(32, 32, 32);
        } else {
            text = AdjustColourLightness(custom, 2.0);
            back = AdjustColourLightness(custom, 1.75);
        }
    }
    wxCustomButton* button = m_close_frame->GetButton();
    button->SetForegroundColour(text);
    button->SetBackgroundColour(back);
    button->Refresh();
}

// ---- View modes

void MainFrame::OnViewMode(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    int mode = event.GetId() - ID_VIEW_MODE_FIRST;
    if (event.GetId() == ID_VIEW_MODE) {
        const int current = view != nullptr ? view->GetViewMode() : GetPrefs().GetInt("View mode");
        mode = (current + 1) % kViewModeCount;
    }
    GetPrefs().SetInt("View mode", mode);
    if (view != nullptr)
        view->SetViewMode(mode);
    // After the switch: the close button's colours follow the view mode.
    ApplyColours();
    RefreshCommandStates();
}

// ---- Layouts

void MainFrame::SetFixedLayout(int layout)
{
    const wxSize floating = FromDIP(wxSize(240, 240));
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

void MainFrame::FitToolbarToLayout()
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
    if (toolbar.dock_proportion == kFullProportion && across) {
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

void MainFrame::OnLayout(wxCommandEvent& event)
{
    if (m_minimal_full_screen || !m_ready)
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

// ---- Panes and side pages

void MainFrame::OnPanes(wxCommandEvent& event)
{
    if (m_minimal_full_screen)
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

void MainFrame::OnNavigatorFocus(wxCommandEvent& /*event*/)
{
    if (m_minimal_full_screen || m_navigator_notebook == nullptr)
        return;
    wxAuiPaneInfo& pane = m_aui.GetPane("navigator_notebook");
    if (pane.IsOk() && !pane.IsShown()) {
        pane.Show();
        m_aui.Update();
    }
    if (wxWindow* navigator = m_navigator_notebook->GetCurrentPage())
        navigator->SetFocus();
}

void MainFrame::OnSidePage(wxCommandEvent& event)
{
    if (m_minimal_full_screen || m_format_notebook == nullptr)
        return;
    wxWindow* page = GetSidePage(event.GetId() - ID_SIDE_PAGE_FIRST);
    const int index = page != nullptr ? m_format_notebook->GetPageIndex(page) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return;
    wxAuiPaneInfo& pane = m_aui.GetPane("format_notebook");
    if (m_format_notebook->GetSelection() == index && pane.IsShown()) {
        // A menu that is open at this moment keeps the pane it was opened over.
        if (!m_menu_open) {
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

// ---- Document tabs

void MainFrame::OnSplitTab(wxCommandEvent& /*event*/)
{
    if (m_minimal_full_screen || GetScriptViewer() == nullptr || m_notebook->GetPageCount() < 2)
        return;
    wxAuiTabCtrl* first = nullptr;
    int place = 0;
    if (!m_notebook->FindTab(m_notebook->GetPage(0), &first, &place) || first == nullptr ||
        first->GetPageCount() < 2)
        return;
    const int index = m_notebook->GetSelection();
    if (index < 0)
        return;
    wxWindow* page = m_notebook->GetPage(static_cast<size_t>(index));
    const wxString caption = m_notebook->GetPageText(static_cast<size_t>(index));
    const wxString tip = m_notebook->GetPageToolTip(static_cast<size_t>(index));
    m_notebook->Freeze();
    // The page moves to the end of the page order, then into a tab control
    // of its own on the right.
    m_notebook->RemovePage(static_cast<size_t>(index));
    m_notebook->AddPage(page, caption, true);
    const size_t last = m_notebook->GetPageCount() - 1;
    m_notebook->SetPageToolTip(last, tip);
    m_notebook->Split(last, wxRIGHT);
    m_notebook->Thaw();
    if (index > 1)
        m_notebook->SetSelection(static_cast<size_t>(index - 1));
    m_notebook->SetSelection(static_cast<size_t>(index));
}

void MainFrame::OnJoinTab(wxCommandEvent& /*event*/)
{
    if (m_minimal_full_screen || GetScriptViewer() == nullptr || m_notebook->GetPageCount() < 2)
        return;
    const int index = m_notebook->GetSelection();
    wxAuiTabCtrl* first = nullptr;
    wxAuiTabCtrl* own = nullptr;
    int place = 0;
    if (index < 0 || !m_notebook->FindTab(m_notebook->GetPage(0), &first, &place) ||
        !m_notebook->FindTab(m_notebook->GetPage(static_cast<size_t>(index)), &own, &place) ||
        own == first)
        return;
    wxWindow* page = m_notebook->GetPage(static_cast<size_t>(index));
    const wxString caption = m_notebook->GetPageText(static_cast<size_t>(index));
    const wxString tip = m_notebook->GetPageToolTip(static_cast<size_t>(index));
    m_notebook->Freeze();
    // With the first page current, a page added goes to the end of its tab
    // control; taking the page out removes the control it leaves empty.
    m_notebook->ChangeSelection(0);
    m_notebook->RemovePage(static_cast<size_t>(index));
    m_notebook->AddPage(page, caption, true);
    m_notebook->SetPageToolTip(m_notebook->GetPageCount() - 1, tip);
    m_notebook->Thaw();
}

void MainFrame::OnDocumentList(wxCommandEvent& /*event*/)
{
    if (GetScriptViewer() == nullptr)
        return;
    m_menu_open = true;
    m_notebook->ShowWindowMenu();
    m_menu_open = false;
}

void MainFrame::OnNextPrevDocument(wxCommandEvent& event)
{
    if (GetScriptViewer() == nullptr || m_notebook->GetPageCount() < 2)
        return;
    const int count = static_cast<int>(m_notebook->GetPageCount());
    const int step = event.GetId() == ID_NEXT_DOCUMENT ? 1 : count - 1;
    m_notebook->SetSelection(static_cast<size_t>((m_notebook->GetSelection() + step) % count));
}

// ---- The view's look

void MainFrame::OnCustomViewColours(wxCommandEvent& /*event*/)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    Prefs& prefs = GetPrefs();
    const bool custom = prefs.GetBool("Colors/Custom colors");
    if (!custom && ColoursEqual(prefs.GetColour("Colors/Custom text"), *wxBLACK) &&
        ColoursEqual(prefs.GetColour("Colors/Custom background"), *wxWHITE)) {
        // Nothing chosen yet: the writer picks the colours first.
        CloseTransientWindow();
        {
            PrefPanel dialog(this, PrefPanel::kUserInterfacePage);
            dialog.ShowModal();
        }
        ApplyColours();
        view->Repaint();
    } else {
        prefs.SetBool("Colors/Custom colors", !custom);
        ApplyColours();
        view->Repaint();
    }
    RefreshCommandStates();
}

void MainFrame::OnFocusCurrentText(wxCommandEvent& /*event*/)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    view->SetFocusMode(!view->GetFocusMode());
    RefreshCommandStates();
    view->Repaint();
}

void MainFrame::OnShowInvisibles(wxCommandEvent& /*event*/)
{
    GetPrefs().SetBool("Show invisibles", !GetPrefs().GetBool("Show invisibles"));
    RefreshCommandStates();
    if (ScriptViewer* view = GetScriptViewer())
        view->Repaint();
}

void MainFrame::OnRelayoutView(wxCommandEvent& /*event*/)
{
    if (Screenplay* screenplay = GetScreenplay())
        screenplay->editor->EndTyping(false, false);
    if (ScriptViewer* view = GetScriptViewer())
        view->Invalidate(Invalidation::Shown());
}

// ---- Zoom

double MainFrame::ZoomTarget(int id, double current) const
{
    wxMenuBar* bar = GetMenuBar();
    double target = current;
    bool found = false;
    for (int n = 0; n < 9; ++n) {
        const int preset = ID_ZOOM_PRESET_FIRST + n;
        const double value = kZoomPresets[n];
        if (id == preset)
            return value;
        if (id == ID_ZOOM_IN && !found && value > current && bar != nullptr &&
            bar->FindItem(preset) != nullptr) {
            target = value;
            found = true;
        }
        if (id == ID_ZOOM_OUT && value < current)
            target = value;
    }
    return target;
}

void MainFrame::OnZoom(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    const int id = event.GetId();
    if (id == ID_ZOOM_OTHER) {
        view->ZoomDialog();
        return;
    }
    // Index cards, which keep a zoom of their own, are not part of the
    // view yet: the script's zoom is the current one.
    if (id == ID_ZOOM_TO_FIT && !view->IndexCardsShown()) {
        view->ZoomToPageWidth();
        return;
    }
    const double current = view->GetZoom();
    const double target = ZoomTarget(id, current);
    if (std::abs(target - current) < 0.0001)
        return;
    GetPrefs().SetDouble("Zoom", target);
    view->SetZoom(target);
    // The view keeps its top edge; the caret's place may have left it.
    view->ScrollToCaret(0);
    view->Repaint();
    view->UpdateRuler(false);
}

void MainFrame::SendZoomIn()
{
    wxCommandEvent command(wxEVT_MENU, ID_ZOOM_IN);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void MainFrame::SendZoomOut()
{
    wxCommandEvent command(wxEVT_MENU, ID_ZOOM_OUT);
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

// ---- Full screen

void MainFrame::OnFullScreen(wxCommandEvent& /*event*/)
{
    if (m_full_screen_busy)
        return;
    CloseTransientWindow();
    if (m_minimal_full_screen)
        return;
    if (IsFullScreen()) {
        ShowFullScreen(false);
        if (GetPrefs().GetBool("Application window/Maximized"))
            Maximize();
    } else {
        ShowFullScreen(true, wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR);
    }
    Refresh();
    GetPrefs().SetBool("Application window/Fullscreen", IsFullScreen());
    RefreshCommandStates();
    if (ScriptViewer* view = GetScriptViewer())
        view->SetFocus();
}

void MainFrame::CreateCloseFrame()
{
    m_close_frame = new FullScreenCloseFrame(this, ID_FULL_SCREEN_MINIMAL);
}

void MainFrame::EnterMinimalFullScreen()
{
    m_layout_before_full_screen = SaveLayout();
    for (const char* name : {"format_notebook", "toolbar_panel", "navigator_notebook"})
        m_aui.GetPane(name).Hide();
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    CreateCloseFrame();
    ApplyColours();
    m_notebook->SetTabCtrlHeight(0);
    ClearInnerPaneBorders(*m_notebook);
    m_minimal_full_screen = true;
    const double scale = GetDisplayScaleFactor(this);
    int display = wxDisplay::GetFromWindow(this);
    if (display == wxNOT_FOUND)
        display = 0;
    const wxPoint origin = wxDisplay(static_cast<unsigned>(display)).GetGeometry().GetPosition();
    const int margin = static_cast<int>(8 * scale);
    int top = margin;
    if (ScriptViewer* view = GetScriptViewer(); view != nullptr && view->IsRulerShown())
        top = view->GetRulerCover() + margin;
    m_close_frame->Move(origin + wxPoint(margin, top));
}

void MainFrame::LeaveMinimalFullScreen()
{
    if (m_close_frame != nullptr) {
        m_close_frame->Destroy();
        m_close_frame = nullptr;
    }
    m_notebook->SetTabCtrlHeight(-1);
    ClearInnerPaneBorders(*m_notebook);
    ShowFullScreen(false);
    const Prefs& prefs = GetPrefs();
    if (prefs.GetBool("Application window/Fullscreen"))
        ShowFullScreen(true, wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR);
    if (prefs.GetBool("Application window/Maximized"))
        Maximize();
    LoadLayout(m_layout_before_full_screen, true);
    m_layout_before_full_screen.clear();
    // Off before the menus are refreshed, so that they offer the layout
    // and pane commands again at once.
    m_minimal_full_screen = false;
    RefreshCommandStates();
}

void ShowMenuBarInFullScreen(MainFrame& frame, bool show)
{
    wxMenuBar* bar = frame.GetMenuBar();
    if (!frame.IsMinimalFullScreen() || bar == nullptr || bar->IsShown() == show)
        return;
    if (FullScreenCloseFrame* close = frame.GetFullScreenCloseFrame())
        close->Show(!show);
    bar->Show(show);
    // The pages give the menu bar its room and take it back.
    frame.PostSizeEvent();
}

void UpdateFullScreenMenuBar(MainFrame& frame)
{
    // A full-screen change under way shows or hides the close button
    // itself when its fade ends.
    const wxMenuBar* bar = frame.GetMenuBar();
    if (!frame.IsMinimalFullScreen() || frame.IsFullScreenChanging() || bar == nullptr)
        return;
    const double scale = GetDisplayScaleFactor(&frame);
    int height = bar->GetSize().y;
    if (height < 1)
        height = static_cast<int>(20 * scale);
    int display = wxDisplay::GetFromWindow(&frame);
    if (display == wxNOT_FOUND)
        display = 0;
    const int top = wxDisplay(static_cast<unsigned>(display)).GetGeometry().GetTop();
    const int y = wxGetMousePosition().y - top;
    if (!bar->IsShown()) {
        if (y <= 2 * scale && FindModalDialog(&frame) == nullptr)
            ShowMenuBarInFullScreen(frame, true);
    } else if (y > height + 8 * scale && !frame.IsMenuOpen()) {
        ShowMenuBarInFullScreen(frame, false);
    }
}

void MainFrame::OnFullScreenMinimal(wxCommandEvent& /*event*/)
{
    // The fades yield to pending events: a second full-screen command that
    // arrives meanwhile does nothing.
    if (m_full_screen_busy || !m_ready)
        return;
    CloseTransientWindow();
    if (!m_minimal_full_screen && m_notebook->IsEmptyPageShown())
        return;
    m_full_screen_busy = true;
    wxWeakRef<ScriptViewer> view(GetScriptViewer());
    if (view != nullptr && view->GetAutoComplete() != nullptr)
        view->GetAutoComplete()->Dismiss();
    if (m_minimal_full_screen && m_close_frame != nullptr)
        m_close_frame->Hide();

    auto* overlay = new FullScreenOverlay(this);
    overlay->FadeIn();
    bool caret_hidden = false;
    for (int tries = 0; view != nullptr && view->IsCaretVisible() && tries < 8; ++tries) {
        view->ShowCaret(false);
        caret_hidden = true;
    }
    if (m_minimal_full_screen)
        LeaveMinimalFullScreen();
    else
        EnterMinimalFullScreen();
    m_aui.Update();
    overlay->FadeOut();
    overlay->Destroy();

    if (m_close_frame != nullptr)
        m_close_frame->Show();
    Raise();
    // Over the raised frame also where no window manager keeps a floating
    // tool window above its parent.
    if (m_close_frame != nullptr)
        m_close_frame->Raise();
    if (view != nullptr) {
        if (caret_hidden)
            view->ShowCaret(true);
        view->ResetPreviousCaret();
        view->UpdateCaret(false);
        view->SetFocus();
    }
    m_full_screen_busy = false;
    if (m_close_after_fade) {
        const bool forced = m_close_after_fade_forced;
        m_close_after_fade = false;
        m_close_after_fade_forced = false;
        Close(forced);
    }
}
