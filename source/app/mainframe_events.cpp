// The main window's window events, its first idle time and closing.
#include "app/commandids.h"
#include "app/fullscreenmenubar.h"
#include "app/mainframe.h"
#include "chrome/animationmanager.h"
#include "chrome/startpage.h"
#include "chrome/themeart.h"
#include "chrome/toolbarpanel.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "prefs/shortcutkeys.h"
#include "view/scriptviewer.h"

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

    // Element commands (mainframe_elements.cpp).
    EVT_MENU_RANGE(ID_ELEMENT_FIRST, ID_ELEMENT_LAST, MainFrame::OnElement)
    EVT_MENU_RANGE(ID_REFORMAT_FIRST, ID_REFORMAT_LAST, MainFrame::OnReformat)
    EVT_MENU(ID_APPLY_ELEMENT, MainFrame::OnApplyElement)
    EVT_MENU(ID_INSERT_ELEMENT, MainFrame::OnApplyElement)
    EVT_MENU_RANGE(ID_QUICK_REFORMAT, ID_DELETE_ELEMENT, MainFrame::OnElementStyle)
    // Edit and search commands (mainframe_edit.cpp).
    EVT_MENU(wxID_UNDO, MainFrame::OnUndo)
    EVT_MENU(wxID_REDO, MainFrame::OnRedo)
    EVT_MENU(wxID_CUT, MainFrame::OnClipboard)
    EVT_MENU(wxID_COPY, MainFrame::OnClipboard)
    EVT_MENU(wxID_PASTE, MainFrame::OnClipboard)
    EVT_MENU(wxID_DELETE, MainFrame::OnClipboard)
    EVT_MENU(ID_PASTE_UNFORMATTED, MainFrame::OnClipboard)
    EVT_MENU(ID_COPY_AS_FOUNTAIN, MainFrame::OnFountain)
    EVT_MENU(ID_PASTE_AS_FOUNTAIN, MainFrame::OnFountain)
    EVT_MENU(ID_EDIT_AS_FOUNTAIN, MainFrame::OnFountain)
    EVT_MENU(wxID_SELECTALL, MainFrame::OnSelectAll)
    EVT_MENU(ID_CLEAR_HISTORY, MainFrame::OnClearHistory)
    EVT_MENU(wxID_FIND, MainFrame::OnFind)
    EVT_MENU(wxID_REPLACE, MainFrame::OnFindReplace)
    EVT_MENU(ID_FIND_NEXT, MainFrame::OnFindNextPrevious)
    EVT_MENU(ID_FIND_PREVIOUS, MainFrame::OnFindNextPrevious)
    EVT_MENU(ID_GO_TO, MainFrame::OnGoTo)
    EVT_MENU(wxID_PREFERENCES, MainFrame::OnPreferences)
    EVT_MENU(ID_HIGHLIGHT_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_HIGHLIGHT_PREVIOUS, MainFrame::OnFindMark)
    EVT_MENU(ID_ADJUSTED_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_ADJUSTED_PREVIOUS, MainFrame::OnFindMark)
    EVT_MENU(ID_NOTE_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_NOTE_PREVIOUS, MainFrame::OnFindMark)
    EVT_MENU(ID_BOOKMARK_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_BOOKMARK_PREVIOUS, MainFrame::OnFindMark)
    EVT_MENU(ID_REVISION_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_REVISION_PREVIOUS, MainFrame::OnFindMark)
    EVT_MENU(ID_ERROR_NEXT, MainFrame::OnFindMark)
    EVT_MENU(ID_ERROR_PREVIOUS, MainFrame::OnFindMark)
    // Format, Document and Production commands (mainframe_production.cpp).
    EVT_MENU_RANGE(wxID_BOLD, wxID_UNDERLINE, MainFrame::OnFormatCommand)
    EVT_MENU_RANGE(ID_STRIKETHROUGH, ID_HIGHLIGHT, MainFrame::OnFormatCommand)
    EVT_MENU_RANGE(ID_HIGHLIGHT_COLOUR_FIRST, ID_LINE_LAST, MainFrame::OnFormatCommand)
    EVT_MENU(ID_CONFIGURE_HIGHLIGHTING, MainFrame::OnFormatCommand)
    EVT_MENU(ID_KEEP_WITH_NEXT, MainFrame::OnFormatCommand)
    EVT_MENU(ID_PAGE_BREAK_BEFORE, MainFrame::OnFormatCommand)
    EVT_MENU(ID_PAGE_LAYOUT, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_TITLE_PAGE_FIRST, ID_TITLE_PAGE_LAST, MainFrame::OnTitlePage)
    EVT_MENU(ID_INDEX_CARDS, MainFrame::OnIndexCards)
    EVT_MENU(ID_SHOW_SYNOPSIS_TEXT, MainFrame::OnIndexCards)
    EVT_MENU_RANGE(ID_HEADER_FOOTER, ID_INSERT_IMAGE, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_IMAGE_SIZE, ID_CHANGE_DOCUMENT_FONT, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_NOTE_FIRST, ID_NOTE_LAST - 1, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_SYNOPSIS_FIRST, ID_SYNOPSIS_LAST - 1, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_SYNOPSIS_COLOUR_FIRST, ID_SYNOPSIS_COLOUR_LAST, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_BOOKMARK_FIRST, ID_BOOKMARK_LAST - 1, MainFrame::OnDocumentCommand)
    EVT_MENU(ID_NOTE_LAST, MainFrame::OnViewFlag)
    EVT_MENU(ID_SYNOPSIS_LAST, MainFrame::OnViewFlag)
    EVT_MENU(ID_BOOKMARK_LAST, MainFrame::OnViewFlag)
    EVT_MENU_RANGE(ID_LINK_FIRST, ID_LINK_LAST, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_LIST_DIALOG_FIRST, ID_CHECK_SPELLING, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_REBUILD_CHARACTERS, ID_REBUILD_LOCATIONS, MainFrame::OnRebuildList)
    EVT_MENU_RANGE(ID_LOOKUP_FIRST, ID_LOOKUP_LAST, MainFrame::OnOnlineLookup)
    EVT_MENU_RANGE(ID_EXTENSION_FIRST, ID_EXTENSION_LAST, MainFrame::OnExtension)
    EVT_MENU(ID_COMPARE_TO_PREVIOUS, MainFrame::OnCompareDocuments)
    EVT_MENU(ID_TABLE_READ, MainFrame::OnDocumentCommand)
    EVT_MENU_RANGE(ID_PAGE_NUMBERING, ID_REVISION_MODE, MainFrame::OnProductionCommand)
    EVT_MENU_RANGE(ID_MARK_REVISION, ID_UNMARK_REVISION, MainFrame::OnMarkRevision)
    EVT_MENU_RANGE(ID_MODIFY_REVISIONS, ID_TAGGING_WINDOW, MainFrame::OnProductionCommand)
    EVT_MENU_RANGE(ID_REPORT_FIRST, ID_REPORT_LAST, MainFrame::OnReport)
    // File and Help menus, and the utility commands.
    EVT_MENU(wxID_NEW, MainFrame::OnNew)
    EVT_MENU(wxID_OPEN, MainFrame::OnOpen)
    EVT_MENU_RANGE(ID_OPEN_RECENT_FIRST, ID_OPEN_RECENT_LAST, MainFrame::OnOpenRecent)
    EVT_MENU(ID_CLEAR_RECENT, MainFrame::OnClearRecent)
    EVT_MENU(wxID_SAVE, MainFrame::OnSave)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnSaveAs)
    EVT_MENU(ID_SAVE_ALL, MainFrame::OnSaveAll)
    EVT_MENU(ID_SAVE_AS_TEMPLATE, MainFrame::OnSaveAsTemplate)
    EVT_MENU(ID_APPLY_TEMPLATE, MainFrame::OnApplyTemplate)
    EVT_MENU(ID_MANAGE_TEMPLATES, MainFrame::OnManageTemplates)
    EVT_MENU(wxID_CLOSE, MainFrame::OnClose)
    EVT_MENU(ID_CLOSE_ALT, MainFrame::OnClose)
    EVT_MENU(ID_REVERT, MainFrame::OnRevert)
    EVT_MENU(ID_IMPORT_OSF, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_ADOBE_STORY, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_CELTX, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_FINAL_DRAFT, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_FOUNTAIN, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_HIGHLAND, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_HTML, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_PDF, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_RTF, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_SCRIVENER, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_FORMATTED_TEXT, MainFrame::OnImport)
    EVT_MENU(ID_IMPORT_UNFORMATTED_TEXT, MainFrame::OnImport)
    EVT_MENU(ID_RECOVER_BACKUP, MainFrame::OnImport)
    EVT_MENU(ID_EXPORT_OSF, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_AVID, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_EPUB, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_FINAL_DRAFT, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_FOUNTAIN, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_HTML, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_RTF, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_SCHEDULING, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_SCRIVENER, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_FORMATTED_TEXT, MainFrame::OnExport)
    EVT_MENU(ID_EXPORT_UNFORMATTED_TEXT, MainFrame::OnExport)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_NEW_FROM_TEMPLATE, MainFrame::OnNewFromTemplate)
    EVT_MENU(ID_IMPORT_MOVIE_MAGIC, MainFrame::OnImport)
    EVT_MENU(ID_EXTRACT_PAGES, MainFrame::OnPageOperation)
    EVT_MENU(ID_APPEND_PAGES, MainFrame::OnPageOperation)
    EVT_MENU(ID_JOIN_FILES, MainFrame::OnPageOperation)
    EVT_MENU(ID_FIND_FILE_LOCATION, MainFrame::OnFindFileLocation)
    EVT_MENU(wxID_PRINT, MainFrame::OnOutput)
    EVT_MENU(wxID_PAGE_SETUP, MainFrame::OnOutput)
    EVT_MENU(ID_PASSWORD, MainFrame::OnOutput)
    EVT_MENU(ID_PRINT_PREVIEW, MainFrame::OnOutput)
    EVT_MENU(ID_CREATE_PDF, MainFrame::OnOutput)
    EVT_MENU(ID_BATCH_WATERMARK, MainFrame::OnOutput)
    EVT_MENU(ID_THIS_SESSION, MainFrame::OnThisSession)
    EVT_MENU(wxID_HELP, MainFrame::OnHelp)
    EVT_MENU(ID_SHORTCUT_KEYS, MainFrame::OnHelp)
    EVT_MENU(ID_START_PAGE, MainFrame::OnStartPage)
    EVT_MENU_RANGE(ID_WEB_PAGE_FIRST, ID_WEB_PAGE_LAST, MainFrame::OnWebPage)
    EVT_MENU(ID_RELEASE_NOTES, MainFrame::OnWebPage)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(ID_RESET_PREFERENCES, MainFrame::OnResetPreferences)
    EVT_MENU_RANGE(ID_TOGGLE_FIRST, ID_TOGGLE_LAST, MainFrame::OnToggleSetting)
    EVT_MENU(ID_CUSTOMIZE_TOOLBAR, MainFrame::OnCustomizeToolbar)
    EVT_MENU(ID_ADDITIONAL_LOGGING, MainFrame::OnAdditionalLogging)
    EVT_MENU(ID_RESET_FONT_SUBSTITUTION, MainFrame::OnResetFontSubstitution)
    EVT_MENU_RANGE(ID_IGNORE_SPELLING, ID_SPELLING_SUGGESTION_LAST, MainFrame::OnSpelling)
    EVT_MENU(ID_NONBREAKING_SPACE, MainFrame::OnNonbreakingCharacter)
    EVT_MENU(ID_NONBREAKING_HYPHEN, MainFrame::OnNonbreakingCharacter)
    // View commands (mainframe_view.cpp).
    EVT_MENU_RANGE(ID_VIEW_MODE, ID_VIEW_MODE_LAST, MainFrame::OnViewMode)
    EVT_MENU_RANGE(ID_LAYOUT_FIRST, ID_LAYOUT_LAST, MainFrame::OnLayout)
    EVT_MENU(ID_SPLIT_TAB, MainFrame::OnSplitTab)
    EVT_MENU(ID_NEXT_DOCUMENT, MainFrame::OnNextPrevDocument)
    EVT_MENU(ID_PREVIOUS_DOCUMENT, MainFrame::OnNextPrevDocument)
    EVT_MENU(ID_NAVIGATOR_PANE, MainFrame::OnPanes)
    EVT_MENU(ID_TOOLBAR_PANE, MainFrame::OnPanes)
    EVT_MENU(ID_JOIN_TAB, MainFrame::OnJoinTab)
    EVT_MENU_RANGE(ID_SIDE_PAGE_FIRST, ID_SIDE_PAGE_LAST, MainFrame::OnSidePage)
    EVT_MENU(ID_NAVIGATOR_AT_CARET, MainFrame::OnNavigatorFocus)
    EVT_MENU(ID_DOCUMENT_LIST, MainFrame::OnDocumentList)
    EVT_MENU(ID_CUSTOM_VIEW_COLOURS, MainFrame::OnCustomViewColours)
    EVT_MENU(ID_FOCUS_CURRENT_TEXT, MainFrame::OnFocusCurrentText)
    EVT_MENU(ID_SHOW_INVISIBLES, MainFrame::OnShowInvisibles)
    EVT_MENU(ID_RELAYOUT_VIEW, MainFrame::OnRelayoutView)
    EVT_MENU_RANGE(ID_ZOOM_IN, ID_ZOOM_PRESET_LAST, MainFrame::OnZoom)
    EVT_MENU(ID_FULL_SCREEN, MainFrame::OnFullScreen)
    EVT_MENU(ID_FULL_SCREEN_MINIMAL, MainFrame::OnFullScreenMinimal)
    EVT_BUTTON(ID_FULL_SCREEN_MINIMAL, MainFrame::OnFullScreenMinimal)
    // Every other identifier of the program's own.
    EVT_MENU_RANGE(ID_COMMAND_FIRST, ID_COMMAND_LAST, MainFrame::OnLaterCommand)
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
    // The first idle time, and later the start-up step a closed splash
    // handed back.
    if (m_ready && (!m_documents_opened || m_startup.splash_pending || m_startup.startup_step_pending)) {
        FrameStartupNotebook notebook(*this, *m_notebook);
        RunStartupWork(m_startup, notebook, GetPrefs().GetBool("Show start page"));
        m_documents_opened = true;
    }
    if (m_ready && !m_files_to_open.empty()) {
        const wxArrayString files = m_files_to_open;
        m_files_to_open.clear();
        for (const wxString& path : files)
            m_notebook->OpenDocument(path);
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

void MainFrame::OnSize(wxSizeEvent& event)
{
    // The frame lays its panes out itself (the docking manager).
    event.Skip();
    if (!m_ready)
        return;
    StoreWindowRectangle();
    // A window not on the screen yet (or no more) has no state of its own.
    if (IsShownOnScreen() && !IsIconized())
        GetPrefs().SetBool("Application window/Maximized", IsMaximized());
    if (m_toolbar != nullptr) {
        Freeze();
        m_toolbar->UpdateDockProportion();
        Thaw();
        PostLayoutUpdate();
    }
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
    if (FindModalDialog(this) != nullptr)
        return;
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
    if (!m_notebook->CloseAllDocuments())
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
    if (!m_aui.IsLayoutCurrent())
        m_aui.Update();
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
    if (event.GetMenu() != nullptr)
        UpdateMenus(event.GetMenu(), false);
}

void MainFrame::OnMenuClose(wxMenuEvent& /*event*/)
{
    m_menu_open = false;
}

void MainFrame::OnKeyDown(wxKeyEvent& /*event*/)
{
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
    m_start_page = &page;
    const int choice = page.ShowModal();
    m_start_page = nullptr;
    m_startup.startup_step_pending = false;
    if (choice == VLStartPage::kNewDocument)
        m_notebook->NewUntitled();
    else if (choice == VLStartPage::kOpenDocument)
        SendOpenCommand();
}

void MainFrame::ShowSplash(bool start_page_after_close)
{
    // The frame is drawn complete first: the splash copies the screen
    // beneath it to blend into.
    if (m_format_notebook != nullptr) {
        m_format_notebook->Refresh();
        m_format_notebook->Update();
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
