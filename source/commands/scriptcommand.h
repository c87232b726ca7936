// The base of every change to a script: a named, undoable command that the
// screenplay's command processor runs and keeps for Undo and Redo. The name
// is the Undo and Redo menu text.
//
// A command makes each change inside a ScriptCommand::Change, which runs the
// collaboration check and brackets the change with BeginChange and EndChange
// (or RelayoutAndEndChange when text may have moved between pages). The
// outermost bracket hides the caret, keeps the spell checker off the range
// while it changes, stamps the writer's name on the changed paragraphs (and
// puts the earlier names back on Undo) and refreshes the view once at the
// end; inner brackets do nothing.
#pragma once

#include "model/position.h"

#include <wx/arrstr.h>
#include <wx/cmdproc.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class CollaborationServices;
class Paragraph;
class Screenplay;
class ViewerServices;

class ScriptCommand : public wxCommand {
public:
    // Closes the screenplay's typing run (keep_autocomplete leaves the
    // autocomplete list up), takes the view's caret as the reference
    // position and stamps the screenplay's last change time.
    ScriptCommand(Screenplay* screenplay, const wxString& name, bool keep_autocomplete = false);
    ~ScriptCommand() override;
    ScriptCommand(const ScriptCommand&) = delete;
    ScriptCommand& operator=(const ScriptCommand&) = delete;

    // True for commands that change only what is shown, never the document:
    // they neither make a document modified nor keep it so.
    virtual bool IsViewOnly() const { return m_view_only; }

    void BeginChange();
    void EndChange(bool refresh);
    // Lays the pages around the command range out again at once, restarts
    // background pagination behind them, then ends the change.
    void RelayoutAndEndChange(bool refresh);

    int64_t GetTime() const { return m_time; }
    Screenplay* GetScreenplay() const { return m_screenplay; }
    const ScriptRange& GetRange() const { return m_range; }
    const ScriptPosition& GetPosition() const { return m_position; }
    // Reset by the processor before the first Do.
    void ResetDepth() { m_depth = 0; }

protected:
    // One change of the document, for the length of a Do or an Undo: the
    // collaboration check that an undo or redo needs, then the change
    // bracket, closed as `closing` says when the object goes (or earlier, at
    // Close). When the check refuses, nothing opens and the command returns
    // false at once:
    //
    //     const Change change(*this, Change::kRelayout);
    //     if (!change)
    //         return false;
    class Change {
    public:
        // How the bracket closes: EndChange, or RelayoutAndEndChange, each
        // refreshing the view. With kCheckOnly there is no bracket: the
        // command changes through commands of its own, or only what needs
        // none.
        enum Closing { kRefresh, kRelayout, kCheckOnly };
        // What the check covers: the command's touched paragraphs; the
        // session's undo refusal of whole-document commands (which an Undo
        // asks for, and a Do does not), alone or then the touched
        // paragraphs; or nothing.
        enum Scope { kTouched, kUndoRefusal, kUndoRefusalAndTouched, kNoCheck };
        using Lists = std::initializer_list<const std::vector<Paragraph*>*>;

        // With open false the bracket waits for Open.
        explicit Change(ScriptCommand& command, Closing closing = kRefresh, Scope scope = kTouched,
                        bool open = true);
        // Checks the lists given, in order, in place of the touched
        // paragraphs; a null list is skipped.
        Change(ScriptCommand& command, Closing closing, Lists lists);
        ~Change() { Close(); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        // Whether the check let the change go ahead.
        explicit operator bool() const { return m_allowed; }
        // Opens the bracket when the check allowed it and it is not open.
        void Open();
        // Closes the bracket now when it is open.
        void Close();

    private:
        ScriptCommand& m_command;
        Closing m_closing;
        bool m_allowed;
        bool m_open = false;
    };

    // The document's collaboration session, or the inert one.
    CollaborationServices& Collaboration() const;
    // Whether the processor is undoing or redoing (a first Do is neither).
    bool IsUndoing() const;
    bool IsRedoing() const;
    // The collaboration check before an undo or redo of a range command:
    // false (change nothing) when another participant's edit collides.
    bool CheckCollaboration();
    // The same check for another touched-paragraph list of the command.
    bool CheckCollaboration(const std::vector<Paragraph*>& touched);
    // The undo refusal of whole-document commands: true refuses.
    bool RefuseUndo();
    // Replaces the touched-paragraph list during a session.
    void UpdateTouched(const ScriptRange& range);

    struct CaretHold;

    bool m_no_repaint = false;
    bool m_skip_spelling = false;
    bool m_no_caret_update = false;
    bool m_keep_editors = false;
    bool m_view_only = false;
    int m_depth = 0;
    int64_t m_time;  // local time in milliseconds at construction
    Screenplay* m_screenplay;
    ViewerServices* m_viewer;
    ScriptPosition m_position;
    ScriptRange m_range;
    wxArrayString m_saved_editors;
    std::unique_ptr<CaretHold> m_caret_hold;
    Paragraph* m_before = nullptr;
    std::vector<Paragraph*> m_touched;
};
