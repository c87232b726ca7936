// The View menu's commands: view modes, document tabs, the view's look,
// zoom and full screen; and the colours the frame takes from the theme and
// the view settings (the panes and their layouts are MainFramePanes').
#include "app/commandids.h"
#include "app/fullscreenmenubar.h"
#include "app/mainframe.h"
#include "navigation/indexcards.h"
#include "chrome/custombutton.h"
#include "chrome/viewcolours.h"
#include "chrome/fullscreenoverlay.h"
#include "chrome/themeart.h"
#include "commands/scripteditor.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/theme.h"
#include "model/screenplay.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/autocomplete.h"
#include "view/rulerpanel.h"
#include "view/scriptviewer.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cmath>

namespace {

constexpr int kViewModeCount = 4;
constexpr int kPageView = 1;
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

// ---- Colours

void MainFrame::ApplyColours()
{
    SetBackgroundColour(GetThemeBackgroundColour());
    UpdateDockArtColours();
    m_panes.ApplyColours();
    ApplyCloseButtonColours();
    if (m_ready)
        m_panes.GetAuiManager().Update();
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

// ---- Document tabs

void MainFrame::OnSplitTab(wxCommandEvent& /*event*/)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (m_minimal_full_screen || GetScriptViewer() == nullptr || notebook->GetPageCount() < 2)
        return;
    wxAuiTabCtrl* first = nullptr;
    int place = 0;
    if (!notebook->FindTab(notebook->GetPage(0), &first, &place) || first == nullptr ||
        first->GetPageCount() < 2)
        return;
    const int index = notebook->GetSelection();
    if (index < 0)
        return;
    wxWindow* page = notebook->GetPage(static_cast<size_t>(index));
    const wxString caption = notebook->GetPageText(static_cast<size_t>(index));
    const wxString tip = notebook->GetPageToolTip(static_cast<size_t>(index));
    notebook->Freeze();
    // The page moves to the end of the page order, then into a tab control
    // of its own on the right.
    notebook->RemovePage(static_cast<size_t>(index));
    notebook->AddPage(page, caption, true);
    const size_t last = notebook->GetPageCount() - 1;
    notebook->SetPageToolTip(last, tip);
    notebook->Split(last, wxRIGHT);
    notebook->Thaw();
    if (index > 1)
        notebook->SetSelection(static_cast<size_t>(index - 1));
    notebook->SetSelection(static_cast<size_t>(index));
}

void MainFrame::OnJoinTab(wxCommandEvent& /*event*/)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (m_minimal_full_screen || GetScriptViewer() == nullptr || notebook->GetPageCount() < 2)
        return;
    const int index = notebook->GetSelection();
    wxAuiTabCtrl* first = nullptr;
    wxAuiTabCtrl* own = nullptr;
    int place = 0;
    if (index < 0 || !notebook->FindTab(notebook->GetPage(0), &first, &place) ||
        !notebook->FindTab(notebook->GetPage(static_cast<size_t>(index)), &own, &place) ||
        own == first)
        return;
    wxWindow* page = notebook->GetPage(static_cast<size_t>(index));
    const wxString caption = notebook->GetPageText(static_cast<size_t>(index));
    const wxString tip = notebook->GetPageToolTip(static_cast<size_t>(index));
    notebook->Freeze();
    // With the first page current, a page added goes to the end of its tab
    // control; taking the page out removes the control it leaves empty.
    notebook->ChangeSelection(0);
    notebook->RemovePage(static_cast<size_t>(index));
    notebook->AddPage(page, caption, true);
    notebook->SetPageToolTip(notebook->GetPageCount() - 1, tip);
    notebook->Thaw();
}

void MainFrame::OnDocumentList(wxCommandEvent& /*event*/)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (GetScriptViewer() == nullptr)
        return;
    m_menu_open = true;
    notebook->ShowWindowMenu();
    m_menu_open = false;
}

void MainFrame::OnNextPrevDocument(wxCommandEvent& event)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (GetScriptViewer() == nullptr || notebook->GetPageCount() < 2)
        return;
    const int count = static_cast<int>(notebook->GetPageCount());
    const int step = event.GetId() == ID_NEXT_DOCUMENT ? 1 : count - 1;
    notebook->SetSelection(static_cast<size_t>((notebook->GetSelection() + step) % count));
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
            ConnectViewColoursButton(dialog);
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
    if (ScriptEditor* editor = GetEditor())
        editor->EndTyping(false, false);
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
    // The index cards keep a zoom of their own.
    if (view->IndexCardsShown()) {
        IndexCards& cards = IndexCards::Of(*view, *this);
        const double target = ZoomTarget(id, cards.GetZoom());
        if (id == ID_ZOOM_TO_FIT || std::abs(target - cards.GetZoom()) < 0.0001)
            return;
        cards.SetZoom(target);
        cards.UpdateSize(false);
        cards.ClampScroll();
        cards.UpdateScrollbar();
        cards.Refresh(false);
        return;
    }
    if (id == ID_ZOOM_TO_FIT) {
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
    DocumentNotebook* notebook = m_panes.GetNotebook();
    m_panes.HoldLayoutForFullScreen();
    ShowFullScreen(true, wxFULLSCREEN_ALL);
    CreateCloseFrame();
    ApplyColours();
    notebook->SetTabCtrlHeight(0);
    ClearInnerPaneBorders(*notebook);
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
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (m_close_frame != nullptr) {
        m_close_frame->Destroy();
        m_close_frame = nullptr;
    }
    notebook->SetTabCtrlHeight(-1);
    ClearInnerPaneBorders(*notebook);
    ShowFullScreen(false);
    // Entered from full screen, the frame kept its menu bar and the reveal
    // hid it; leaving full screen shows only the bars it hid itself.
    if (wxMenuBar* bar = GetMenuBar(); bar != nullptr && !bar->IsShown())
        bar->Show(true);
    const Prefs& prefs = GetPrefs();
    if (prefs.GetBool("Application window/Fullscreen"))
        ShowFullScreen(true, wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR);
    if (prefs.GetBool("Application window/Maximized"))
        Maximize();
    m_panes.RestoreHeldLayout();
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
    if (FullScreenCloseFrame* close = frame.GetFullScreenCloseFrame()) {
        if (show)
            close->Hide();
        else
            close->ShowOverParent();
    }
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
    DocumentNotebook* notebook = m_panes.GetNotebook();
    // The fades yield to pending events: a second full-screen command that
    // arrives meanwhile does nothing.
    if (m_full_screen_busy || !m_ready)
        return;
    CloseTransientWindow();
    if (!m_minimal_full_screen && notebook->IsEmptyPageShown())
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
    m_panes.GetAuiManager().Update();
    overlay->FadeOut();
    overlay->Destroy();

    Raise();
    // Over the raised frame also where no window manager keeps a floating
    // tool window above its parent.
    if (m_close_frame != nullptr)
        m_close_frame->ShowOverParent();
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
