// The main window's window events, its first idle time and closing: the
// recovery index, the autosave of a forced close, the writing session and
// Exit.
#include "aids/sessiondialog.h"
#include "app/commandids.h"
#include "app/fullscreenmenubar.h"
#include "app/mainframe.h"
#include "view/animationmanager.h"
#include "chrome/startpage.h"
#include "chrome/themeart.h"
#include "chrome/toolbarpanel.h"
#include "documents/autosave.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/nativewindow.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"

#include <wx/time.h>

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_IDLE(MainFrame::OnIdle)
    EVT_SIZING(MainFrame::OnSizing)
    EVT_SIZE(MainFrame::OnSize)
    EVT_MOVE(MainFrame::OnMove)
    EVT_MAXIMIZE(MainFrame::OnMaximize)
    EVT_ICONIZE(MainFrame::OnIconize)
    EVT_ACTIVATE(MainFrame::OnActivate)
    EVT_SET_FOCUS(MainFrame::OnSetFocus)
    EVT_KILL_FOCUS(MainFrame::OnKillFocus)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_COMMAND(wxID_ANY, EVT_UPDATE_LAYOUT, MainFrame::OnUpdateLayout)
    EVT_SYS_COLOUR_CHANGED(MainFrame::OnSysColourChanged)
    EVT_MENU_OPEN(MainFrame::OnMenuOpen)
    EVT_MENU_CLOSE(MainFrame::OnMenuClose)
    EVT_KEY_DOWN(MainFrame::OnKeyDown)
    EVT_CHAR(MainFrame::OnChar)
    EVT_COMMAND(wxID_ANY, EVT_RAISE_MODAL_DIALOG, MainFrame::OnRaiseModalDialog)

    // Every command runs through its registry entry, and every item of the
    // menu bar and the toolbar takes its state from the entry's rules
    // (mainframe_commandstate.cpp).
    EVT_MENU(wxID_ANY, MainFrame::OnCommand)
    EVT_UPDATE_UI(wxID_ANY, MainFrame::OnUpdateCommand)
    EVT_BUTTON(ID_FULL_SCREEN_MINIMAL, MainFrame::OnFullScreenMinimal)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The first idle time's view of the notebook and the frame.
class FrameStartupNotebook : public StartupNotebook {
public:
    FrameStartupNotebook(MainFrame& frame, DocumentNotebook& notebook)
        : m_frame(frame), m_notebook(notebook)
    {
    }

    bool OpenDocument(const StartupDocument& document) override
    {
        m_frame.SetAskingPasswords(document.named || document.recovery);
        const bool opened = document.recovery
                                ? m_notebook.OpenRecoveryCopy(document.path, document.original_path)
                                : m_notebook.OpenDocument(document.path);
        m_frame.SetAskingPasswords(false);
        return opened;
    }
    bool IsPasswordProtected(const wxString& path) const override
    {
        return IsPasswordProtectedFile(path);
    }
    void ShowBackupReminder() override { m_frame.ShowBackupReminder(); }
    void SelectDocument(const wxString& path) override
    {
        for (size_t n = 0; n < m_notebook.GetPageCount(); ++n) {
            Document* document = m_notebook.GetDocument(n);
            if (document != nullptr && document->GetFilePath() == path) {
                m_notebook.SetSelection(n);
                return;
            }
        }
    }
    bool ShowsDocuments() const override { return !m_notebook.IsEmptyPageShown(); }
    bool HasAddedDocument() const override
    {
        return m_notebook.HasAddedDocument() || m_notebook.IsLoading();
    }
    void ShowStartPage() override { m_frame.ShowStartPage(); }
    void NewUntitled() override { m_notebook.NewUntitled(); }
    void ShowSplash(bool start_page_after_close) override { m_frame.ShowSplash(start_page_after_close); }
    bool ShowsSplash() const override { return m_frame.GetTransientWindow() != nullptr; }

private:
    MainFrame& m_frame;
    DocumentNotebook& m_notebook;
};

}  // namespace

void MainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_idle_guard)
        return;
    m_idle_guard = true;
    if (Screenplay* screenplay = GetScreenplay())
        screenplay->UpdateModified();
    // A tab closed under the current one leaves its neighbour current
    // without a change of page.
    if (m_ready && GetScreenplay() != m_followed_screenplay)
        FollowCurrentScreenplay();
    // Notices that finished while a menu was open.
    if (ScriptViewer* view = GetScriptViewer(); view != nullptr && !IsMenuOpen()) {
        if (AnimationManager* notices = view->FindAnimations(); notices != nullptr && notices->HasRetired())
            notices->DestroyRetired();
    }
    // The writer's own keys, once per run.
    if (m_ready && !m_shortcut_keys_loaded) {
        m_shortcut_keys_loaded = true;
        if (LoadCurrentShortcutKeys()) {
            ApplyShortcutKeys(this);
            ApplyContextShortcuts();
        }
    }
    UpdateFullScreenMenuBar(*this);
    // The menu bar's items take their state from the rules here, so that
    // a shortcut key finds its item enabled exactly when its command can
    // run; the toolkit itself only does this as a menu opens. Idle time
    // comes often while background work runs, so only a possible change
    // refreshes them.
    if (m_ready && !IsMenuOpen() && CommandStatesMayHaveChanged())
        RefreshCommandStates();
    // The first idle time, and later what waited for the splash to close:
    // the start-up step it was handed and the backup reminder.
    // Its messages ("Unsaved Work Found", a document that cannot be opened)
    // are centred on the main window, so the step waits until the window
    // manager has put the window on the screen. It then runs after the idle
    // handlers rather than in one: a toolkit-drawn dialog whose modal loop
    // starts inside an idle handler is never laid out or painted (a black
    // window), and start-up may show several.
    const bool startup_due = m_ready && !m_startup_work_posted &&
                             (!m_documents_opened || m_startup.splash_pending || m_startup.startup_step_pending ||
                              (m_startup.backup_reminder_pending && m_transient_window == nullptr));
    if (startup_due && !StartupStepMayRun(m_startup, IsPlacedOnScreen(*this), wxGetUTCTimeMillis().GetValue()))
        event.RequestMore();
    else if (startup_due) {
        m_startup_work_posted = true;
        // The flag stays set while the work runs: the idle time of its own
        // dialogs must not start it a second time.
        CallAfter([this] {
            FrameStartupNotebook notebook(*this, *m_panes.GetNotebook());
            RunStartupWork(m_startup, notebook, GetPrefs().GetBool("Show start page"));
            m_documents_opened = true;
            m_startup_work_posted = false;
        });
    }
    if (m_ready && !m_files_to_open.empty()) {
        const wxArrayString files = m_files_to_open;
        m_files_to_open.clear();
        for (const wxString& path : files)
            m_panes.GetNotebook()->OpenDocument(path);
    }
    m_idle_guard = false;
}

void MainFrame::OnSizing(wxSizeEvent& /*event*/) {}

void MainFrame::StoreWindowRectangle()
{
    Prefs& prefs = GetPrefs();
    if (!m_ready || !IsShownOnScreen() || IsIconized() || IsFullScreen() || IsMaximized() ||
        prefs.GetBool("Application window/Maximized"))
        return;
    // Only the normal state's own rectangle is kept: never one caught while
    // the window is mapped, maximised or taken down.
    const wxRect rect = GetScreenRect();
    if (!IsUsableFrameSize(rect.GetSize()))
        return;
    prefs.SetInt("Application window/Xpos", rect.x);
    prefs.SetInt("Application window/Ypos", rect.y);
    prefs.SetInt("Application window/Width", rect.width);
    prefs.SetInt("Application window/Height", rect.height);
}

void FirstShowTimer::Notify()
{
    m_frame.EndFirstShowFreeze();
}

void MainFrame::ThawAfterFirstShow(bool awaits_larger_size)
{
    if (!awaits_larger_size) {
        Thaw();
        return;
    }
    m_first_show_frozen = true;
    m_first_show_size = GetSize();
    m_first_show_timer = std::make_unique<FirstShowTimer>(*this);
    m_first_show_timer->StartOnce(kFirstShowWaitMs);
}

void MainFrame::EndFirstShowFreeze()
{
    if (!m_first_show_frozen)
        return;
    m_first_show_frozen = false;
    if (m_first_show_timer != nullptr)
        m_first_show_timer->Stop();
    // The docking manager has laid the panes out for this size already.
    Thaw();
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    // The frame lays its panes out itself (the docking manager).
    event.Skip();
    // The manager reports the window maximised before it gives the size.
    if (m_first_show_frozen && (IsMaximized() || IsFullScreen()) &&
        event.GetSize() != m_first_show_size)
        EndFirstShowFreeze();
    if (!m_ready)
        return;
    StoreWindowRectangle();
    // A window not on the screen yet (or no more) has no state of its own.
    if (IsShownOnScreen() && !IsIconized())
        GetPrefs().SetBool("Application window/Maximized", IsMaximized());
    m_panes.FollowFrameSize();
}

void MainFrame::OnMove(wxMoveEvent& /*event*/)
{
    StoreWindowRectangle();
    if (ScriptViewer* view = GetScriptViewer()) {
        if (AnimationManager* notices = view->FindAnimations())
            notices->PositionWindows();
    }
}

void MainFrame::OnMaximize(wxMaximizeEvent& event)
{
    GetPrefs().SetBool("Application window/Maximized", true);
    event.Skip();
}

void MainFrame::OnIconize(wxIconizeEvent& /*event*/) {}

void MainFrame::OnActivate(wxActivateEvent& event)
{
    if (m_activation_suppressed || m_printing)
        return;
    if (!event.GetActive()) {
        m_active = false;
        return;
    }
    // A window manager may stack the main window over a dialog it owns (the
    // backup reminder at a first start is shown before the maximised main
    // window is mapped): the dialog that runs modally comes back on top.
    if (FindModalDialog(this) != nullptr) {
        PostRaiseModalDialog();
        return;
    }
    event.Skip();
    m_active = true;
    if (ScriptViewer* view = GetScriptViewer())
        view->SetFocus();
}

void MainFrame::OnSetFocus(wxFocusEvent& /*event*/)
{
    if (!m_active)
        return;
    // The writer is back at work: a showing splash goes (one still due stays).
    if (m_transient_window != nullptr)
        CloseTransientWindow();
    if (ScriptViewer* view = GetScriptViewer()) {
        view->SetFocus();
        view->Repaint();
    }
}

void MainFrame::OnKillFocus(wxFocusEvent& /*event*/)
{
    if (ScriptViewer* view = GetScriptViewer())
        view->Repaint();
}

bool MainFrame::CloseAllForExit()
{
    if (m_closed_all)
        return true;
    if (!m_panes.GetNotebook()->CloseAllDocuments())
        return false;
    m_closed_all = true;
    return true;
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    if (m_full_screen_busy) {
        // A full-screen fade is yielding to events: the window closes once
        // it has finished.
        m_close_after_fade = true;
        m_close_after_fade_forced = m_close_after_fade_forced || !event.CanVeto();
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (!event.CanVeto()) {
        // A close that cannot be refused (the session ends) asks nothing:
        // every modified document gets a copy first, and the recovery
        // index names them for the next start.
        AutosaveAllForForcedClose();
        m_ready = false;
        event.Skip();
        return;
    }
    if (CloseAllForExit()) {
        m_ready = false;
        event.Skip();
        return;
    }
    event.Veto();
}

void MainFrame::OnUpdateLayout(wxCommandEvent& /*event*/)
{
    // Size events come in runs; a layout the panes already have would only
    // repaint the whole frame.
    m_panes.UpdateLayoutIfStale();
}

wxVisualAttributes MainFrame::GetDefaultAttributes() const
{
    if (!m_default_attributes)
        m_default_attributes = wxFrame::GetDefaultAttributes();
    return *m_default_attributes;
}

void MainFrame::OnSysColourChanged(wxSysColourChangedEvent& /*event*/)
{
    m_default_attributes.reset();
    // Not passed on to the children: the theme decides their colours.
    if (m_ready)
        ApplySystemThemeChange();
}

void MainFrame::OnMenuOpen(wxMenuEvent& event)
{
    CloseTransientWindow();
    m_menu_open = true;
    wxMenu* menu = event.GetMenu();
    if (menu == nullptr)
        return;
    if (menu == m_menus.file || menu == m_menus.open_recent)
        RebuildOpenRecent();
    DoMenuUpdates(menu);
}

void MainFrame::OnMenuClose(wxMenuEvent& /*event*/)
{
    m_menu_open = false;
}

void MainFrame::OnKeyDown(wxKeyEvent& event)
{
    // A menu item's key goes on to the menu bar: the toolkit runs the
    // accelerators only for keys the focused window passes on, and with no
    // document open the focus sits on this window (Ctrl+N would be lost).
    int modifiers = 0;
    if (event.AltDown())
        modifiers |= kShortcutAlt;
    if (event.ControlDown())
        modifiers |= kShortcutCtrl;
    if (event.ShiftDown())
        modifiers |= kShortcutShift;
    if (IsMenuShortcutKey(event.GetKeyCode(), modifiers)) {
        event.Skip();
        return;
    }
    if (ScriptViewer* view = GetScriptViewer())
        view->SetFocus();
}

void MainFrame::OnChar(wxKeyEvent& event)
{
    event.Skip();
}

void MainFrame::OnRaiseModalDialog(wxCommandEvent& /*event*/)
{
    if (m_modal_dialog != nullptr) {
        m_modal_dialog->Raise();
        m_modal_dialog->SetFocus();
    }
}

// ---- Small operations

void MainFrame::ShowStartPage()
{
    CloseTransientWindow();
    if (m_start_page != nullptr) {
        m_start_page->Raise();
        return;
    }
    VLStartPage page(this);
    if (GetMenuBar() != nullptr)
        page.TakeMenuKeys(*GetMenuBar());
    m_start_page = &page;
    // The page opens or makes the documents itself; its result says only
    // whether it did.
    page.ShowModal();
    m_start_page = nullptr;
    m_startup.startup_step_pending = false;
}

void MainFrame::ShowSplash(bool start_page_after_close)
{
    // The frame is drawn complete first: the splash copies the screen
    // beneath it to blend into.
    if (BasicNotebook* side = m_panes.GetFormatNotebook()) {
        side->Refresh();
        side->Update();
    }
    Refresh();
    Update();
    auto* splash = new SplashScreen(this);
    splash->SetStartPageAfterClose(start_page_after_close);
    m_transient_window = splash;
}

void MainFrame::OnSplashClosed(bool start_page_after_close)
{
    m_transient_window = nullptr;
    if (start_page_after_close)
        m_startup.startup_step_pending = true;
}

void MainFrame::SendOpenCommand()
{
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    open.SetEventObject(this);
    ProcessWindowEvent(open);
}

void MainFrame::WriteUnsavedIndex()
{
    ::WriteUnsavedIndex(m_panes.GetNotebook());
}

void MainFrame::AutosaveAllForForcedClose()
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (notebook == nullptr)
        return;
    for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
        // Untitled documents too: an autosave asks nothing.
        Document* document = notebook->GetDocument(n);
        if (document != nullptr && document->IsModified())
            document->Autosave(true);
    }
}

void MainFrame::OnThisSession(wxCommandEvent& /*event*/)
{
    if (m_session_dialog == nullptr)
        m_session_dialog = new SessionDialog(this, *m_session_host, *m_user_timer);
    ShowModalDialog(this, m_session_dialog);
}

void MainFrame::OnExit(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (!m_ready || !CloseAllForExit())
        return;
    Close(false);
}
