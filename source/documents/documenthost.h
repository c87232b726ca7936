// What the document notebook and its documents need of the main window,
// beyond what each script view needs: the menus and panes that follow the
// current document, the Edit menu the undo history labels, and the
// crash-recovery index. The main window implements this and hands itself
// to the notebook it makes; tests pass a fake.
#pragma once

#include "view/viewhost.h"

class wxMenu;

class DocumentHost : public ViewHost {
public:
    // Brings menus, rulers and panes up to date for the active view; with
    // force even when the view has not changed.
    virtual void UpdateForActiveView(bool force) = 0;
    // The menu holding Undo and Redo, whose labels each document's undo
    // history keeps up to date; null when there is none.
    virtual wxMenu* GetEditMenu() = 0;
    // Rewrites the crash-recovery index of the modified open documents.
    virtual void WriteUnsavedIndex() = 0;
    // The menu of the current document's tab, after a right click on it.
    virtual void BuildDocumentTabMenu() = 0;
};

// The main window over which dialogs show; null without a host.
inline wxWindow* MainWindowWindow(DocumentHost* main)
{
    return main != nullptr ? main->GetWindow() : nullptr;
}
