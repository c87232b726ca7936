// What the lower layers need of the one main window. The main window
// implements this interface and registers itself while it is constructed;
// tests register a small fake. Every operation has a harmless default so
// that a fake overrides only what its test needs.
#pragma once

#include "foundation/globalhook.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

class Paragraph;
class Screenplay;
struct ScriptPosition;
struct ScriptRange;
class VLAuiManager;
class wxAuiNotebook;
class wxDialog;
class wxMenu;
class wxWindow;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // The main window itself (parent of dialogs, source of screen metrics).
    virtual wxWindow* GetWindow() { return nullptr; }
    // Whether one of the main window's menus (bar or pop-up) is open.
    virtual bool IsMenuOpen() const { return false; }
    // Whether the main window's construction has finished.
    virtual bool IsConstructed() const { return false; }
    // Physical pixels per window pixel of the main window's screen (2 on a
    // display doubled by the desktop); 1 when there is no window.
    virtual double GetContentScaleFactor();

    // The dialog that currently runs modally over the main window, or null.
    virtual wxDialog* GetCurrentModalDialog() const { return nullptr; }
    virtual void SetCurrentModalDialog(wxDialog*) {}
    // Posts an event that raises and focuses the current modal dialog.
    virtual void PostRaiseModalDialog() {}
    // Hides the floating tool windows of the current view and the main window.
    virtual void HideFloatingFrames() {}
    // Closes the transient pop-up window, when there is one.
    virtual void CloseTransientWindow() {}
    // Set while a print job runs: the main window then ignores its
    // activation, which would otherwise move the focus to the view.
    virtual void SetPrinting(bool /*printing*/) {}
    // Shows the program's about box modally over parent.
    virtual void ShowAboutBox(wxWindow* /*parent*/) {}

    // The script view of the current document page, as a window; null when
    // no document page is current or construction has not finished.
    virtual wxWindow* GetScriptViewerWindow() { return nullptr; }
    // Hides the current view's autocomplete list when it is showing.
    virtual void DismissAutoComplete() {}
    // Closes the start page when it is shown in place of the documents;
    // true when it was shown.
    virtual bool CloseStartPage() { return false; }
    // Hides the docked find pane when it is shown; true when it was shown.
    virtual bool HideFindPane() { return false; }
    // Whether the current view's caret is visible; shows or hides it.
    virtual bool IsViewCaretVisible() { return false; }
    virtual void ShowViewCaret(bool /*show*/) {}
    // Clears the current view's ruler cache, when a view with a ruler exists.
    virtual void ClearRulerCache() {}

    // The docking manager and the three notebooks of the main window, and
    // the help viewer (null until it is first used).
    virtual VLAuiManager* GetDockManager() { return nullptr; }
    virtual wxAuiNotebook* GetDocumentNotebook() { return nullptr; }
    virtual wxAuiNotebook* GetFormatNotebook() { return nullptr; }
    virtual wxAuiNotebook* GetNavigatorNotebook() { return nullptr; }
    virtual wxWindow* GetHelpViewer() { return nullptr; }

    // Applies the theme and view colours to the panes, then lays them out.
    virtual void ApplyColours() {}
    // Enables and checks every menu item for the current state.
    virtual void UpdateMenus() {}
    // The menu holding Undo and Redo, whose labels each document's undo
    // history keeps up to date; null when there is none.
    virtual wxMenu* GetEditMenu() { return nullptr; }
    // Rebuilds the element menu items from the screenplay's styles when it
    // is the current view's screenplay.
    virtual void UpdateElementMenuItems(const Screenplay* /*screenplay*/) {}

    // Rewrites the crash-recovery index of the modified open documents.
    virtual void WriteUnsavedIndex() {}
    // The scene navigator: rebuilds its rows from the current screenplay,
    // or recomputes its page line and scroll bar.
    virtual void RepopulateNavigator() {}
    virtual void RefreshNavigatorPageInfo() {}
    // Whether a visible row of the navigator belongs to the page (1-based).
    virtual bool IsNavigatorPageVisible(uint32_t /*page*/) { return false; }
    // The navigator's page line shows the page of the current view's caret
    // and the page total again.
    virtual void UpdateNavigatorPageStatus() {}
    // The navigator makes the row of the scene at the position current and
    // scrolls it into view.
    virtual void ShowNavigatorCaretPosition(const ScriptPosition& /*position*/) {}
    // The navigator list's current row becomes row; -1 leaves none.
    virtual void SetNavigatorCurrentRow(int /*row*/) {}
    // The model of the current document page, or null.
    virtual const Screenplay* GetCurrentScreenplay() { return nullptr; }
    // Refills the characters or the locations list panel from the current
    // screenplay.
    virtual void RefreshCharacterList() {}
    virtual void RefreshLocationList() {}
    // The time of the last edit in any document, seconds of local time.
    virtual void SetLastEditTime(int64_t /*seconds*/) {}
    // The format panel shows the style at the caret again.
    virtual void UpdateCurrentStyle() {}
    // The navigator shows the paragraph at the position again.
    virtual void RefreshNavigatorParagraph(const ScriptPosition& /*position*/) {}
    // Brings menus, rulers and panes up to date for the active view; with
    // force even when the view has not changed.
    virtual void UpdateForActiveView(bool /*force*/) {}
    // Refills the character and location lists and the navigator.
    virtual void RefreshListsAndNavigator() {}

    // What Enter while typing needs of the navigator: the paragraph it
    // holds as its current one, or null.
    virtual const Paragraph* GetNavigatorCurrentParagraph() { return nullptr; }

    // The pane layout to store in the settings when they are saved. Empty
    // means the window has no layout of its own to store, and the settings
    // keep the layout they hold.
    virtual wxString GetLayoutForPrefs() const { return wxString(); }

    // What drag and drop on the navigator needs: whether the navigator's
    // own drag is under way (set by its drag source, cleared by its drop),
    // the scenes of its selected rows, the rows to select after its next
    // rebuild, holding its drawing and the main window's, and the focus.
    virtual bool IsNavigatorDragging() const { return false; }
    virtual void SetNavigatorDragging(bool /*dragging*/) {}
    // Fills the range and returns true when rows are selected.
    virtual bool GetNavigatorSelectedRange(ScriptRange& /*range*/) const { return false; }
    virtual void SetNavigatorSelectAfterRepopulate(const ScriptRange& /*range*/) {}
    virtual void FreezeNavigator(bool /*freeze*/) {}
    virtual void FreezeMainWindow(bool /*freeze*/) {}
    virtual void FocusNavigatorList() {}
    // What the element style commands need of the main window: the element
    // menu item of one style shows its current name and shortcut again;
    // the format panel shows the current selection's style again.
    virtual void UpdateElementMenuItem(int32_t /*style_index*/, const Screenplay* /*screenplay*/) {}
    virtual void UpdateFormatPanelFromSelection() {}
    // The navigator's status line and progress gauge, shown while text is
    // replaced throughout a script. Progress is 0 to 100; hiding the gauge
    // resets it and clears the status text.
    virtual void SetNavigatorStatusText(const wxString& /*text*/) {}
    virtual void ClearNavigatorStatusText() {}
    virtual void SetNavigatorProgress(int /*percent*/, const wxString& /*text*/) {}
    virtual void ShowNavigatorProgress(bool /*show*/) {}

    // The pop-up menus of a context click in the script view, built and
    // shown by the main window for that click: the editor menu at the caret,
    // and the menus of the margin markers beside a paragraph. The scene and
    // synopsis menus are given the paragraph whose marker was hit (may be
    // null); the others act at the caret.
    virtual void BuildEditorContextMenu() {}
    virtual void BuildAltsMenu() {}
    virtual void BuildBookmarkMenu() {}
    virtual void BuildNoteMenu() {}
    virtual void BuildSceneMenu(Paragraph* /*paragraph*/) {}
    virtual void BuildSynopsisMenu(Paragraph* /*paragraph*/) {}
    // One zoom step in or out of the current view, as the zoom commands.
    virtual void SendZoomIn() {}
    virtual void SendZoomOut() {}
    // Files dropped on a window, to be opened as documents at idle time.
    virtual void QueueFilesToOpen(const wxArrayString& /*names*/) {}
    // The menu of the current document's tab, after a right click on it.
    virtual void BuildDocumentTabMenu() {}
};

// The main window registered through GlobalHook<MainWindowServices> (not
// owned), or null before it exists and after it is gone.
inline MainWindowServices* GetMainWindow()
{
    return GlobalHook<MainWindowServices>::Get();
}

