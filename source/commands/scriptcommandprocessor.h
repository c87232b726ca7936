// The undo history of one screenplay, owned by its ScriptEditor: the
// toolkit's command processor with no limit on stored commands, guarded
// against re-entrant Undo and Redo, and counting changes. The change count
// grows by one for each command stored and each Redo and falls by one for
// each Undo (never below 0); locked-page entries remember it and are ignored
// while it is below theirs. After each change of its own it tells the
// screenplay's editor, which keeps the model's view of the history.
#pragma once

#include <wx/cmdproc.h>

class Screenplay;
class ScriptEditor;

class ScriptCommandProcessor : public wxCommandProcessor {
public:
    explicit ScriptCommandProcessor(Screenplay* screenplay);
    ScriptCommandProcessor(const ScriptCommandProcessor&) = delete;
    ScriptCommandProcessor& operator=(const ScriptCommandProcessor&) = delete;

    // Refused (and the command deleted) while the view is locked for editing
    // and for a command that is no ScriptCommand.
    bool Submit(wxCommand* command, bool store = true) override;
    bool Undo() override;
    bool Redo() override;
    // Deletes every command. An open typing run is closed first, so that
    // the screenplay never names a command the history has deleted.
    void ClearCommands() override;
    // Cut the history after a collaboration conflict: the undone commands,
    // or the done ones (those then stay available to Redo, oldest first).
    // Asked from inside an undo or redo, the cut waits until that step has
    // returned, so the running command is not deleted under its own feet.
    void ClearRedoCommands();
    void ClearUndoCommands();

    int GetChangeCount() const { return m_change_count; }
    bool IsUndoing() const { return m_undoing; }
    bool IsRedoing() const { return m_redoing; }

    // The list nodes of the current command and of the command current at
    // the last save; null when there is none.
    wxList::compatibility_iterator GetCurrentCommandNode() const { return m_currentCommand; }
    wxList::compatibility_iterator GetLastSavedCommandNode() const { return m_lastSavedCommand; }

    // True when the command, one of the history's, exists and changes only
    // the view.
    static bool IsViewOnlyCommand(const wxCommand* command);

private:
    // The editor of the screenplay; null while it has none.
    ScriptEditor* Editor() const;
    void ForgetTypingRun();
    // Tells the editor that the history changed, so that the model's view of
    // it (modified state, change count) follows.
    void NoteChanged();

    enum class PendingCut { None, Undo, Redo, All };
    // Runs the cut asked for during the step that just ended.
    void RunPendingCut();

    bool m_undoing = false;
    bool m_redoing = false;
    PendingCut m_pending_cut = PendingCut::None;
    int m_change_count = 0;
    Screenplay* m_screenplay;
};
