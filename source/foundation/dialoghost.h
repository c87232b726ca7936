// What dialogs, message boxes and the program's own windows need of the
// window that owns them: the parent, the bookkeeping of the dialog that
// runs modally over it, and the transient state a dialog must put away
// first. The main window implements this and registers itself while it
// lives; tests register a fake.
#pragma once

#include "foundation/globalhook.h"

class wxDialog;
class wxWindow;

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The owning window (parent of dialogs, source of screen metrics and
    // dialog units); null when there is none yet.
    virtual wxWindow* GetWindow() = 0;
    // Whether one of its menus (bar or pop-up) is open.
    virtual bool IsMenuOpen() const = 0;
    // Physical pixels per window pixel of its screen (2 on a display
    // doubled by the desktop).
    virtual double GetContentScale() = 0;

    // The dialog that currently runs modally over the window, or null.
    virtual wxDialog* GetCurrentModalDialog() const = 0;
    virtual void SetCurrentModalDialog(wxDialog* dialog) = 0;
    // Posts an event that raises and focuses the current modal dialog.
    virtual void PostRaiseModalDialog() = 0;
    // Hides the floating tool windows of the current view and the window.
    virtual void HideFloatingFrames() = 0;
    // Closes the transient pop-up window, when there is one.
    virtual void CloseTransientWindow() = 0;
    // Shows the program's about box modally over parent.
    virtual void ShowAboutBox(wxWindow* parent) = 0;

    // The script view of the current document page, as a window; null when
    // there is none.
    virtual wxWindow* GetScriptViewerWindow() = 0;
    // Makes the document page that shows the view current (a floating tool
    // window of that view was activated).
    virtual void SelectViewPage(wxWindow* view) = 0;
    // Hides the current view's autocomplete list when it is showing.
    virtual void DismissAutoComplete() = 0;
    // Whether the current view's caret is visible; shows or hides it.
    virtual bool IsViewCaretVisible() = 0;
    virtual void ShowViewCaret(bool show) = 0;
};

// The owner registered through GlobalHook<DialogHost> (not owned), or null
// before it exists and after it is gone.
inline DialogHost* GetDialogHost()
{
    return GlobalHook<DialogHost>::Get();
}

// Whether the owner shows a modal dialog now.
inline bool IsModalDialogShown()
{
    const DialogHost* main = GetDialogHost();
    return main != nullptr && main->GetCurrentModalDialog() != nullptr;
}
