// The base of every change to a script: a named, undoable command that the
// screenplay's command processor runs and keeps for Undo and Redo. The name
// is the Undo and Redo menu text.
//
// Do and Undo belong to the base: each runs the collaboration check, opens
// the change bracket (BeginChange, then EndChange or RelayoutAndEndChange
// when text may have moved between pages), makes the change through the
// command's DoChange or UndoChange, closes the bracket and then runs
// AfterDo or AfterUndo, where a command tells the session and updates its
// touched paragraphs. A command declares its bracket (DoBracket,
// UndoBracket) and writes none by hand. The outermost bracket hides the
// caret, keeps the spell checker off the range while it changes, stamps the
// writer's name on the changed paragraphs (and puts the earlier names back
// on Undo) and refreshes the view once at the end; inner brackets do
// nothing.
#pragma once

#include "model/collaborationservices.h"
#include "model/position.h"

#include <wx/arrstr.h>
#include <wx/cmdproc.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <utility>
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

    // The check, the bracket that DoBracket (UndoBracket) declares around
    // DoChange (UndoChange), then AfterDo (AfterUndo) once the bracket has
    // closed, when the change was made. False when the check refused,
    // nothing changed or a touched paragraph no longer exists.
    bool Do() final;
    bool Undo() final;

    int64_t GetTime() const { return m_time; }
    Screenplay* GetScreenplay() const { return m_screenplay; }
    const ScriptRange& GetRange() const { return m_range; }
    const ScriptPosition& GetPosition() const { return m_position; }
    // Reset by the processor before the first Do.
    void ResetDepth() { m_depth = 0; }

protected:
    // How the bracket closes: EndChange, or RelayoutAndEndChange, each
    // refreshing the view; EndChange without the refresh (kQuiet: the
    // command shows its change itself). With kCheckOnly there is no
    // bracket: the command changes through commands of its own, or only
    // what needs none.
    enum Closing { kRefresh, kRelayout, kQuiet, kCheckOnly };
    // What the check covers: the command's touched paragraphs; the
    // session's undo refusal of whole-document commands (which an Undo
    // asks for, and a Do does not), alone or then the touched paragraphs;
    // or nothing.
    enum Scope { kTouched, kUndoRefusal, kUndoRefusalAndTouched, kNoCheck };
    using Lists = std::array<const ParagraphList*, 3>;

    // The bracket of one Do or Undo, as the command declares it.
    struct Bracket {
        Closing closing = kRefresh;
        Scope scope = kTouched;
        // When any is given, these touched-paragraph lists are checked, in
        // order, in place of the scope; a null list is skipped.
        Lists lists{};
        // The session's single transactions are held from before the
        // bracket opens until after it closes, so that the change goes out
        // as the one transaction that AfterDo (AfterUndo) sends.
        bool hold_sending = false;
    };

    // The bracket of Do; asked before the check, so a command may first
    // settle the range (m_range) that the bracket covers.
    virtual Bracket DoBracket() { return {}; }
    // The bracket of Undo: by default the same as Do's.
    virtual Bracket UndoBracket() { return DoBracket(); }
    // The change itself, inside the bracket: true when it was made.
    virtual bool DoChange() = 0;
    virtual bool UndoChange() = 0;
    // What follows a made change once its bracket has closed: the
    // session's transaction and the touched-paragraph update.
    virtual void AfterDo() {}
    virtual void AfterUndo() {}

    // One step with a bracket of its own, run as Do runs the command's
    // change: for a command that makes a base class's whole Do or Undo one
    // step of its change, or whose change is several bracketed steps.
    template <class ChangeStep, class AfterStep>
    bool RunStep(const Bracket& bracket, ChangeStep&& change, AfterStep&& after)
    {
        Change held(*this, bracket);
        if (!held)
            return false;
        held.Open();
        const bool changed = change();
        held.Close();
        if (changed)
            after();
        return changed;
    }
    template <class ChangeStep>
    bool RunStep(const Bracket& bracket, ChangeStep&& change)
    {
        return RunStep(bracket, std::forward<ChangeStep>(change), [] {});
    }

    // The document's collaboration session, or the inert one.
    CollaborationServices& Collaboration() const;
    // Whether the processor is undoing or redoing (a first Do is neither).
    bool IsUndoing() const;
    bool IsRedoing() const;
    // The collaboration check before an undo or redo of a range command:
    // false (change nothing) when another participant's edit collides.
    bool CheckCollaboration();
    // The same check for another touched-paragraph list of the command.
    bool CheckCollaboration(const ParagraphList& touched);
    // The undo refusal of whole-document commands: true refuses.
    bool RefuseUndo();
    // Replaces the touched-paragraph list during a session.
    void UpdateTouched(const ScriptRange& range);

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
    // The outermost bracket hid a visible caret, which its end shows again.
    bool m_caret_was_visible = false;
    Paragraph* m_before = nullptr;
    ParagraphList m_touched;

private:
    // The bracket itself, opened and closed by Change only: they nest, and
    // only the outermost pair works.
    void BeginChange();
    void EndChange(bool refresh);
    // Lays the pages around the command range out again at once, restarts
    // background pagination behind them, then ends the change.
    void RelayoutAndEndChange(bool refresh);
    // m_position, unless another writer's removal has freed its paragraph
    // since the command was made: then the caret the change left.
    ScriptPosition PlaceStillThere() const;
    // An undo or redo whose touched paragraphs another writer's removal
    // has freed: refused, without reading them.
    bool RefuseGone();
    // The same for a step whose range lies in a paragraph that no longer
    // exists, with the check the step declares.
    bool RefuseGone(const Bracket& declared);
    // Whether a paragraph at either end of the range no longer exists.
    bool RangeGone() const;

    // The check and the bracket of one step: when the check refuses,
    // nothing opens; Close (or the object's end) closes the bracket and
    // lets go of the held sending.
    class Change {
    public:
        Change(ScriptCommand& command, const Bracket& bracket);
        ~Change() { Close(); }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        // Whether the check let the change go ahead.
        explicit operator bool() const { return m_allowed; }
        void Open();
        void Close();

    private:
        bool Check(const Bracket& bracket) const;

        ScriptCommand& m_command;
        Closing m_closing;
        bool m_hold_sending;
        bool m_allowed;
        bool m_open = false;
        bool m_held = false;
    };
};
