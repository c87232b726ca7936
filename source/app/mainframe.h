// MainFrame: the program's one top-level window. It carries the menu bar,
// routes every command identifier to its handler, and does the deferred
// start-up work at its first idle time. Two parts of their own hang from
// it: the docked panes with their layouts (MainFramePanes) and the File
// menu's document commands (FileMenuCommands). Lower layers reach it
// through the host it hands to the document notebook and its views
// (MainWindowServices is a DocumentHost, which is a ViewHost, which is a
// DialogHost), through GlobalHook<DialogHost> and
// GlobalHook<MainWindowServices>, and through DocumentShell; gMainFrame is
// set from the constructor's first step to the destructor's last.
#pragma once

#include "app/commandregistry.h"
#include "app/filemenucommands.h"
#include "app/mainframepanes.h"
#include "app/mainwindowservices.h"
#include "app/menubar.h"
#include "app/startup.h"
#include "chrome/splashscreen.h"
#include "documents/documentview.h"
#include "foundation/publisher.h"
#include "records/findspec.h"

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class FullScreenCloseFrame;
struct EditorContextState;
class Paragraph;
class DocumentNotebook;
class HelpViewer;
class SessionDialog;
class SessionHost;
class UserTimer;
class FindReplaceDialog;
class GoToDialog;
class MainFrame;
class ScriptEditor;
class ScriptViewer;
struct ScriptChange;

// The frame's timers: each tick is the timer's own notification.
class FrameTimer : public wxTimer {
public:
    explicit FrameTimer(MainFrame& frame) : m_frame(frame) {}

protected:
    MainFrame& m_frame;
};

// Restores the arrow when the pointer left the page without a mouse event.
class MouseCursorTimer : public FrameTimer {
public:
    using FrameTimer::FrameTimer;
    void Notify() override;
};

// Ends the first showing's freeze when the window manager never brings
// the size it was asked for.
class FirstShowTimer : public FrameTimer {
public:
    using FrameTimer::FrameTimer;
    void Notify() override;
};

// Counts the seconds of the writing session.
class SessionTimer : public FrameTimer {
public:
    using FrameTimer::FrameTimer;
    void Notify() override { ++seconds; }
    int64_t seconds = 0;
};

wxDECLARE_EVENT(EVT_UPDATE_LAYOUT, wxCommandEvent);
wxDECLARE_EVENT(EVT_RAISE_MODAL_DIALOG, wxCommandEvent);

class MainFrame : public wxFrame, public MainWindowServices, public DocumentShell, public SplashOwner {
public:
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
              const wxSize& size, long style);
    ~MainFrame() override;
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    // ---- Accessors (mainframe.cpp)
    // The current document's view and model; null before the frame is
    // ready, while only the empty page shows and while a tab closes.
    ScriptViewer* GetScriptViewer() const;
    Screenplay* GetScreenplay() const;
    // The editor of the current view's screenplay; null when there is no
    // view.
    ScriptEditor* GetEditor() const;
    // The docked panes: the document notebook among them.
    MainFramePanes& Panes() { return m_panes; }
    const MainFramePanes& Panes() const { return m_panes; }
    bool IsReady() const { return m_ready; }

    // Ends the freeze around the first Show. A window the manager is still
    // to maximise or put in full screen stays frozen until it has that size
    // (at most kFirstShowWaitMs): drawn first at its stored size, its panes
    // would stand in the middle of the larger window.
    static constexpr int kFirstShowWaitMs = 1000;
    void ThawAfterFirstShow(bool awaits_larger_size);
    void EndFirstShowFreeze();
    bool IsAwaitingFirstSize() const { return m_first_show_frozen; }

    // Start-up hands its lists here; the first idle time works them off.
    StartupWork& GetStartupWork() { return m_startup; }
    void SetIdleGuard(bool set) { m_idle_guard = set; }
    // The window's idle handler is running.
    bool IsHandlingIdle() const { return m_idle_guard; }
    bool HaveStartupDocumentsOpened() const { return m_documents_opened; }

    // The toolkit works a top-level window's default font and colours out
    // afresh at each request, and every paint of the frame asks for them:
    // they are kept until the system's colours change.
    wxVisualAttributes GetDefaultAttributes() const override;
    SessionTimer& GetSessionTimer() { return *m_session_timer; }

    // ---- Small operations (mainframe_events.cpp)
    // Shows the start page modally (or raises it) and acts on its choice.
    void ShowStartPage();
    // Runs the Open command before returning.
    void SendOpenCommand();
    // "Back Up Your Work", with its check box that turns it off
    // (mainframe_pages.cpp).
    void ShowBackupReminder();
    // Run Rebuild Characters or Rebuild Locations before returning (the
    // list panels ask for them; mainframe_production.cpp).
    void SendRebuildCharacterList();
    void SendRebuildLocationList();
    // Re-arms (start) or stops the autosave timer of every open document's
    // view; re-arming follows the autosave settings, which may stop it.
    void RestartAutosaveTimers(bool start);
    // Runs the Format Font command before returning (the format panel's
    // font button).
    void SendFontCommand();
    // Closes every document as at exit; false when the writer cancelled.
    bool CloseAllForExit();
    // Writes an autosave copy of every modified document with a file, for
    // a close that cannot be refused (mainframe_events.cpp).
    void AutosaveAllForForcedClose();

    // ---- Menus (menubar.cpp, menu_commandlist.cpp)
    // Appends an item with its picture (and, for a check item, the picture
    // of its checked state when named) and records the picture in the
    // command's registry entry, for the toolbar and the pop-up menus.
    wxMenuItem* AppendIconItem(wxMenu* menu, int id, const wxString& icon, const wxString& label,
                               wxItemKind kind, const wxString& checked_icon);
    const MenuReferences& GetMenuReferences() const { return m_menus; }
    // Replaces the shortcut text (a tab and the key, or empty) of one of the
    // six context items; any other identifier is ignored (menubar.cpp).
    void SetContextShortcut(int id, const wxString& text);
    // Writes each item's current key after a tab where its label has none,
    // through every submenu (menustate.cpp).
    void ShortcutLabel(wxMenu* menu);
    // Open Recent from the recent-documents list: the files that still
    // exist, numbered by their places (menustate.cpp).
    void RebuildOpenRecent();
    // ---- Commands (commandregistry.h): what each command does and when,
    // declared once (mainframe_commandtable*.cpp), and the one menu
    // handler and update-UI handler that read it (mainframe_commandstate.cpp).
    const CommandRegistry& GetCommands() const { return m_commands; }
    // The facts the rules read, taken now.
    CommandFacts ReadCommandFacts() const;
    // Gives every item of the menu bar and every toolbar button its state
    // from the rules now; the frame does this at idle time when something
    // the rules read may have changed, and the toolkit for a menu as it
    // opens.
    void RefreshCommandStates();
    // Whether something the rules read may have changed since the last
    // refresh: the facts, the history's count, the focus, a command run or
    // a change the screenplay announced; and after a second in any case,
    // for what no notice reaches (the clipboard, a setting changed
    // elsewhere).
    bool CommandStatesMayHaveChanged() const;
    // ---- Pop-up menus (contextmenus.cpp). Each Compose call builds a menu
    // without showing it; the Build calls compose, show and destroy.
    std::unique_ptr<wxMenu> ComposeEditorContextMenu(const EditorContextState& state,
                                                     const ScriptEditor* editor);
    // The editor context menu for the view's caret; keeps the misspelt
    // word's suggestions for the suggestion items.
    std::unique_ptr<wxMenu> MakeEditorContextMenu(ScriptViewer& view);
    std::unique_ptr<wxMenu> ComposeAltsMenu();
    std::unique_ptr<wxMenu> ComposeBookmarkMenu(bool title_page_open);
    std::unique_ptr<wxMenu> ComposeNoteMenu();
    std::unique_ptr<wxMenu> ComposeSceneMenu(const Paragraph& paragraph);
    std::unique_ptr<wxMenu> ComposeSynopsisMenu(bool with_colours, const wxColour& colour);
    std::unique_ptr<wxMenu> ComposeDocumentTabMenu(bool has_file_path);
    // Appends the command's item with the picture its registry entry names.
    wxMenuItem* AppendCommandItem(wxMenu* menu, int id, const wxString& label,
                                  wxItemKind kind = wxITEM_NORMAL);
    // Shows a composed menu at the pointer with the current keys in its
    // labels, the pop-up flag held while it is open.
    void PopupContextMenu(wxMenu& menu);
    void ShowPopupMenu(wxMenu& menu);
    bool IsPopupMenuOpen() const { return m_popup_menu_open; }
    // The right-clicked tab's menu: Close, Save, Save As, Find File
    // Location (with a file), Print.
    void BuildDocumentTabMenu() override;
    // Checks the bold, italic, underline, strikethrough, highlight and
    // highlight colour items the menu holds by the selection.
    void UpdateTextFormatItems(wxMenu* menu, const ScriptEditor& editor);

    // ---- MainWindowServices (mainframe.cpp)
    wxWindow* GetWindow() override { return this; }
    bool IsMenuOpen() const override { return m_menu_open || m_popup_menu_open; }
    double GetContentScale() override { return wxFrame::GetContentScaleFactor(); }
    bool IsConstructed() const override { return m_ready; }
    wxDialog* GetCurrentModalDialog() const override { return m_modal_dialog; }
    void SetCurrentModalDialog(wxDialog* dialog) override { m_modal_dialog = dialog; }
    void PostRaiseModalDialog() override;
    wxWindow* GetScriptViewerWindow() override;
    void SelectViewPage(wxWindow* view) override;
    void DismissAutoComplete() override;
    bool IsViewCaretVisible() override;
    void ShowViewCaret(bool show) override;
    // Ends the start page's modal loop as Cancel when it shows.
    bool CloseStartPage() override;
    NavigatorServices& GetNavigator() override { return m_panes.GetNavigator(); }
    FormatPanelServices& GetFormatPanel() override { return m_panes.GetFormatPanel(); }
    void HideFloatingFrames() override;
    void ClearRulerCache() override;
    const Screenplay* GetCurrentScreenplay() override { return GetScreenplay(); }
    VLAuiManager* GetDockManager() override { return &m_panes.GetAuiManager(); }
    wxAuiNotebook* GetDocumentNotebook() override;
    wxAuiNotebook* GetFormatNotebook() override;
    wxAuiNotebook* GetNavigatorNotebook() override;
    void ApplyColours() override;
    wxMenu* GetEditMenu() override { return m_edit_menu; }
    void UpdateForActiveView(bool force) override;
    void FreezeMainWindow(bool freeze) override;
    // Shows the about box modally over parent (mainframe_pages.cpp).
    void ShowAboutBox(wxWindow* parent) override;
    void WriteUnsavedIndex() override;
    void RefreshCharacterList() override { m_panes.RefreshCharacterList(); }
    void RepopulateNavigator() override { m_panes.RepopulateNavigator(); }
    // Kept from the current document's announcements: the local time of
    // its last change, in seconds.
    void SetLastEditTime(int64_t seconds) { m_last_edit_time = seconds; }
    int64_t GetLastEditTime() const { return m_last_edit_time; }
    void BuildEditorContextMenu() override;
    void BuildAltsMenu() override;
    void BuildBookmarkMenu() override;
    void BuildNoteMenu() override;
    void BuildSceneMenu(Paragraph* paragraph) override;
    void BuildSynopsisMenu(Paragraph* paragraph) override;

    // ---- View commands (mainframe_view.cpp)
    // One zoom step of the current view (or the cards), processed at once
    // as the Zoom In and Zoom Out commands.
    void SendZoomIn() override;
    void SendZoomOut() override;
    // Minimal full screen: only the pages and a close button show.
    bool IsMinimalFullScreen() const { return m_minimal_full_screen; }
    // The close button's frame while minimal full screen is on, else null.
    FullScreenCloseFrame* GetFullScreenCloseFrame() const { return m_close_frame; }
    // Whether a full-screen change is under way (its fade yields to events).
    bool IsFullScreenChanging() const { return m_full_screen_busy; }
    // A menu of the menu bar is open (pop-up menus aside).
    bool IsMenuBarMenuOpen() const { return m_menu_open; }

    // ---- DocumentShell
    // A document the writer named, or a recovery copy, may ask for its
    // password while the start-up documents open.
    bool IsOpeningStartupDocuments() const override
    {
        return !m_documents_opened && !m_asking_passwords;
    }
    void SetAskingPasswords(bool asking) { m_asking_passwords = asking; }
    void AddRecentDocument(const wxString& path) override;
    void SetTabToolTip(wxWindow* view, const wxString& text) override;
    void SetQuestionShown(bool shown) override { m_activation_suppressed = shown; }
    void SetPrinting(bool printing) override { m_printing = printing; }
    // Files dropped on a window wait here until the next idle time opens them.
    void QueueFilesToOpen(const wxArrayString& names) override { WX_APPEND_ARRAY(m_files_to_open, names); }
    void FocusMainWindow() override { SetFocus(); }
    bool SaveWithDialog(Document& document) override;

private:
    wxMenuBar* CreateMenuBar();
    wxMenu* CreateFileMenu();
    wxMenu* CreateEditMenu();
    wxMenu* CreateViewMenu();
    wxMenu* CreateFormatMenu();
    wxMenu* CreateDocumentMenu();
    wxMenu* CreateProductionMenu();
    // Stores the texts of context item slot and appends its item: with an
    // icon a normal item labelled by the second text, else a check item
    // labelled by the first.
    wxMenuItem* AppendContextItem(wxMenu* menu, size_t slot, int id, const char* first,
                                  const char* second, const char* shortcut, const char* icon);
    wxMenu* CreateCollaborateMenu();
    wxMenu* CreateHelpMenu();
    // Records each item of the finished bar in the registry (label, key,
    // picture) and the rules of the submenus that have their own.
    void DescribeMenuBar();
    void DescribeMenu(const wxMenu& menu);
    // ---- Declaring the commands (mainframe_commandtable*.cpp)
    using CommandMethod = void (MainFrame::*)(wxCommandEvent&);
    CommandHandler Call(CommandMethod method);
    // A handler that runs on the command view or its editor, when there is
    // one.
    CommandHandler OnView(void (*run)(ScriptViewer& view));
    CommandHandler OnEditor(void (*run)(ScriptEditor& editor));
    // The entry's label is context item slot's second text while the rule
    // holds, else its first, with its shortcut text.
    void FollowContextTexts(CommandEntry& entry, size_t slot, CommandRule second);
    void DefineRange(int first, int last, CommandMethod method, const CommandRule& enabled = {});
    // Declares a command of a menu whose commands all need the base rule.
    CommandEntry& DefineWhen(const CommandRule& base, int id, CommandHandler handler,
                             CommandRule enabled = {}, CommandRule checked = {});
    void DefineCommands();
    void DefineCollaborationCommands();
    void DefineFileCommands();
    void DefineEditCommands();
    void DefineViewCommands();
    void DefineFormatCommands();
    void DefineHighlightCommands();
    void DefineDocumentCommands();
    void DefineMarkCommands();
    void DefineProductionCommands();
    void DefineRevisionCommands();
    void DefineHelpCommands();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    bool IsSubmenuEnabled(const wxMenu& menu, const CommandFacts& facts) const;
    // The shortcut keys the menus do not show, then the frame's accelerators.
    void BuildCommandList();
    // The default shortcut table from the bar and the command list.
    void BuildShortcutKeys();
    void StartTimers();
    // ---- The current document's announcements (mainframe_changes.cpp)
    // Subscribes to the changes of the current view's screenplay, ending
    // the subscription to the one followed before (none without a view).
    // The view changing and every idle time check that the current one is
    // followed.
    void FollowCurrentScreenplay();
    // The one place where the windows around the view follow a change.
    void OnScriptChange(Screenplay& screenplay, const ScriptChange& change);
    // The parts of the editor context menu (contextmenus.cpp).
    void AppendSpellingItems(wxMenu& menu, const EditorContextState& state);
    void AppendClipboardItems(wxMenu& menu, const EditorContextState& state);
    void AppendFormattingItems(wxMenu& menu, const ScriptEditor* editor);
    void AppendLookUpItems(wxMenu& menu, const EditorContextState& state);
    void AppendAddItems(wxMenu& menu, const EditorContextState& state);
    void AppendMarkerItems(wxMenu& menu, const EditorContextState& state);
    void AppendElementItems(wxMenu& menu, const EditorContextState& state);
    // After the writer's keys are applied, the context items' shortcut
    // texts follow them.
    void ApplyContextShortcuts();

    // ---- Window events (mainframe_events.cpp)
    void OnIdle(wxIdleEvent& event);
    void OnSizing(wxSizeEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnMaximize(wxMaximizeEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnUpdateLayout(wxCommandEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnRaiseModalDialog(wxCommandEvent& event);
    void StoreWindowRectangle();

    // ---- Commands (mainframe_commands.cpp; This Session and Exit in
    // mainframe_events.cpp, Start Page and About in mainframe_help.cpp)
    void OnExit(wxCommandEvent& event);
    void OnStartPage(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    // Commands whose windows come with later parts of the program: they
    // find no work to do yet.
    void OnLaterCommand(wxCommandEvent& event);
    // Compare to Previous, Extract Pages, Append Pages and Join Files
    // (mainframe_pages.cpp).
    void OnCompareDocuments(wxCommandEvent& event);
    void OnPageOperation(wxCommandEvent& event);
    // The context menu's spelling items: a suggestion, Ignore, Learn
    // (contextmenus.cpp).
    void OnSpelling(wxCommandEvent& event);
    // Element items: the typed paragraph's element, or with a selection
    // the reformat of every selected paragraph; reformat by style index;
    // Apply and Insert Element (mainframe_elements.cpp).
    void OnElement(wxCommandEvent& event);
    void OnReformat(wxCommandEvent& event);
    void OnApplyElement(wxCommandEvent& event);
    void OnElementStyle(wxCommandEvent& event);

    // ---- Format, Document and Production commands (mainframe_production.cpp)
    // The current view when a command may act on it: the frame is ready and
    // the view has its document; else null.
    ScriptViewer* GetCommandView() const;
    // Hide Synopsis Icons, Hide Notes, Hide Bookmarks: the screenplay's
    // flag inverted, the view repainted, the document modified.
    void OnViewFlag(wxCommandEvent& event);
    // Show Title Page and the six title-page bookmarks.
    void OnTitlePage(wxCommandEvent& event);
    void OnIndexCards(wxCommandEvent& event);
    // Rebuild the character or location list, after asking and after an
    // autosave copy of the document.
    void OnRebuildList(wxCommandEvent& event);
    void OnMarkRevision(wxCommandEvent& event);
    // A report window filled by the command's generator; shown when the
    // generator succeeded, destroyed unseen otherwise.
    void OnReport(wxCommandEvent& event);
    // Dictionary, Thesaurus, Custom Tool and Use Last Lookup: the word at
    // the caret (or the selection) looked up in the browser.
    void OnOnlineLookup(wxCommandEvent& event);
    void OnExtension(wxCommandEvent& event);

    // ---- View commands (mainframe_view.cpp)
    void OnViewMode(wxCommandEvent& event);
    void OnSplitTab(wxCommandEvent& event);
    void OnJoinTab(wxCommandEvent& event);
    void OnDocumentList(wxCommandEvent& event);
    void OnNextPrevDocument(wxCommandEvent& event);
    void OnCustomViewColours(wxCommandEvent& event);
    void OnFocusCurrentText(wxCommandEvent& event);
    void OnShowInvisibles(wxCommandEvent& event);
    void OnRelayoutView(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnFullScreenMinimal(wxCommandEvent& event);
    // The zoom a zoom command leads to from the current one.
    double ZoomTarget(int id, double current) const;
    // The close button's colours for the current view and colour settings.
    void ApplyCloseButtonColours();
    void EnterMinimalFullScreen();
    void LeaveMinimalFullScreen();
    void CreateCloseFrame();

    bool m_minimal_full_screen = false;
    // Set while a full-screen change runs: its fade yields to events, and a
    // second change or a close arriving meanwhile must wait or do nothing.
    bool m_full_screen_busy = false;
    bool m_close_after_fade = false;
    bool m_close_after_fade_forced = false;
    FullScreenCloseFrame* m_close_frame = nullptr;

public:
    // ---- Edit and search (mainframe_edit.cpp)
    // The last search, copied from every search and replace that runs
    // through the frame; its text is empty until one has run.
    const FindSpec& GetLastFind() const { return m_last_find; }
    void SetLastFind(const FindSpec& spec) { m_last_find = spec; }
    // Keeps the search as the last one and runs it in the current view.
    void Find(const FindSpec& spec);
    // Keeps the search as the last one and replaces the current match, or
    // every match, in the current view.
    void Replace(const FindSpec& spec, const wxString& replacement, bool all);
    void SetNavigatorStatusText(const wxString& text) override { m_panes.SetNavigatorStatusText(text); }
    void ClearNavigatorStatusText() override { m_panes.SetNavigatorStatusText(wxString()); }
    bool HideFindPane() override { return m_panes.HideFindPane(); }
    // Null until the first Find and Replace and Go To.
    FindReplaceDialog* GetFindReplaceDialog() const { return m_find_replace; }
    GoToDialog* GetGoToDialog() const { return m_go_to; }
    void UpdateNavigatorPageStatus() override { m_panes.UpdateNavigatorPageStatus(); }
    void RefreshNavigatorPageInfo() override { m_panes.RefreshNavigatorPageInfo(); }

private:
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // Cut, Copy and Paste act on the script text (the index cards are not
    // there yet); Delete and Paste Unformatted always do. While a text
    // field of the frame has the focus, these and Select All act on it.
    void OnClipboard(wxCommandEvent& event);
    // Copy and Paste as Fountain only while the Fountain tools are on.
    void OnFountain(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnClearHistory(wxCommandEvent& event);
    // The next or previous highlighting, adjusted line, note, bookmark,
    // revision or error from the caret.
    void OnFindMark(wxCommandEvent& event);
    // Repeats the last search forward or backward, remembering the way.
    void OnFindNextPrevious(wxCommandEvent& event);
    void OnFindReplace(wxCommandEvent& event);
    void OnGoTo(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);

    FindSpec m_last_find;
    FindReplaceDialog* m_find_replace = nullptr;
    GoToDialog* m_go_to = nullptr;

    bool m_ready = false;
    mutable std::optional<wxVisualAttributes> m_default_attributes;
    bool m_active = false;
    bool m_activation_suppressed = false;
    bool m_printing = false;
    bool m_idle_guard = false;
    bool m_menu_open = false;
    bool m_documents_opened = false;
    // The start-up work waits for its turn after the idle handlers.
    bool m_startup_work_posted = false;
    bool m_asking_passwords = false;
    wxArrayString m_files_to_open;
    bool m_closed_all = false;
    std::unique_ptr<MouseCursorTimer> m_mouse_timer;
    std::unique_ptr<SessionTimer> m_session_timer;
    std::unique_ptr<SessionHost> m_session_host;
    std::unique_ptr<UserTimer> m_user_timer;
    std::unique_ptr<FirstShowTimer> m_first_show_timer;
    bool m_first_show_frozen = false;
    wxSize m_first_show_size;
    wxDialog* m_start_page = nullptr;
    wxDialog* m_modal_dialog = nullptr;
    wxMenu* m_edit_menu = nullptr;
    wxMenu* m_recent_menu = nullptr;
    ScriptViewer* m_last_view = nullptr;
    bool m_last_view_known = false;
    Subscription m_script_changes;
    // The screenplay m_script_changes follows; compared, never used.
    const Screenplay* m_followed_screenplay = nullptr;
    int64_t m_last_edit_time = 0;
    int m_freeze_count = 0;
    StartupWork m_startup;
    MenuReferences m_menus;
    bool m_shortcut_keys_loaded = false;
    bool m_popup_menu_open = false;
    CommandRegistry m_commands;
    // The facts of the refresh under way, so that the rules of one refresh
    // read them once; null outside a refresh.
    const CommandFacts* m_refresh_facts = nullptr;
    // What the last refresh read, for CommandStatesMayHaveChanged.
    struct RefreshedCommandStates {
        CommandFacts facts;
        int32_t change_count = 0;
        const wxWindow* focus = nullptr;
        wxLongLong at = 0;
        bool stale = true;
    } m_refreshed;
    // The document whose history last named Undo and Redo.
    const Screenplay* m_menus_screenplay = nullptr;
    // The entries of the recent-documents list Open Recent last showed.
    size_t m_recent_count = 0;
    // The Open Recent items as last built: identifier and label.
    std::vector<std::pair<int, wxString>> m_open_recent_items;

public:
    // ---- File and Help commands (mainframe.cpp, mainframe_help.cpp)
    // Closes the splash screen when it shows and cancels one still due.
    void CloseTransientWindow() override;
    // The splash screen while it shows, else null.
    SplashScreen* GetTransientWindow() const { return m_transient_window; }
    // Shows the splash over the repainted frame; a due start-up step waits
    // for it to close (mainframe_events.cpp).
    void ShowSplash(bool start_page_after_close);
    // The splash has gone: the start-up step it held is due again.
    void OnSplashClosed(bool start_page_after_close) override;
    // The File menu's document commands.
    FileMenuCommands& GetFileCommands() { return m_file_commands; }
    // The current tab's document; null before the frame is ready and while
    // only the empty page shows.
    Document* GetCurrentDocument() const;
    HelpViewer* GetHelpViewer() const { return m_help_viewer; }
    wxWindow* GetHelpWindow() override;
    SessionDialog* GetSessionDialog() const { return m_session_dialog; }

private:
    void OnThisSession(wxCommandEvent& event);
    // Help (5009) and Shortcut Keys (6310).
    void OnHelp(wxCommandEvent& event);
    void OnWebPage(wxCommandEvent& event);
    void OnResetPreferences(wxCommandEvent& event);
    // The five setting toggles, 6322 to 6326.
    void OnToggleSetting(wxCommandEvent& event);
    void OnCustomizeToolbar(wxCommandEvent& event);
    void OnAdditionalLogging(wxCommandEvent& event);
    void OnResetFontSubstitution(wxCommandEvent& event);
    void OnNonbreakingCharacter(wxCommandEvent& event);

    HelpViewer* m_help_viewer = nullptr;        // a child of the frame
    SplashScreen* m_transient_window = nullptr;  // a child of the frame
    SessionDialog* m_session_dialog = nullptr;  // a child of the frame
    MainFramePanes m_panes{*this};
    FileMenuCommands m_file_commands{*this};

    wxDECLARE_EVENT_TABLE();
};

// The one main window, or null before it exists and after it is gone.
extern MainFrame* gMainFrame;
