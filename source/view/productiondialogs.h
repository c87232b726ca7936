// The windows of other subsystems that the view's production commands open:
// the alternates, scene-version, unomit, revision and modify-revisions
// dialogs, the spelling dialog and the Find Errors window, and the shared
// session's resync question. The main window registers the one
// implementation; tests register a fake that records what was asked.
// Without one registered, each command that needs a window logs that it is
// missing and changes nothing.
#pragma once

#include "foundation/globalhook.h"

#include <wx/string.h>

class Paragraph;
class Screenplay;
class ScriptEditor;
class ScriptViewer;
struct ScriptRange;

class ProductionDialogs {
public:
    virtual ~ProductionDialogs() = default;

    // Each runs its dialog modally over the main window; the dialog submits
    // its own commands.
    virtual void RunAltDialog(ScriptEditor& editor, Paragraph* paragraph) = 0;
    virtual void RunSceneVersionDialog(ScriptEditor& editor, Paragraph* heading) = 0;
    virtual void RunUnomitDialog(ScriptEditor& editor, Paragraph* heading) = 0;
    // True when the writer closed it with OK (it has applied its settings).
    virtual bool RunRevisionDialog(ScriptEditor& editor) = 0;
    // True on OK, with the positions chosen in the "from" list (0: all
    // revisions) and the "to" list (0: no revisions).
    virtual bool RunModifyRevisionsDialog(Screenplay& screenplay, int& from, int& to) = 0;
    // Checks spelling from the range on.
    virtual void RunSpellDialog(ScriptEditor& editor, const ScriptRange& range) = 0;
    // The view's Find Errors window: created on first use and kept with the
    // view; shows the next error and raises the window.
    virtual void FindNextError(ScriptViewer& view, bool forward) = 0;
    // During a connected session: whether the writer lets the document be
    // resynchronised for every collaborator.
    virtual bool ConfirmResync() = 0;
};

// The implementation the application registers through
// GlobalHook<ProductionDialogs> (not owned), or null.
inline ProductionDialogs* GetProductionDialogs()
{
    return GlobalHook<ProductionDialogs>::Get();
}
