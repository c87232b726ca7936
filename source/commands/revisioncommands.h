// Revision commands: marking the selected text as revised or not, turning
// one revision level into another across the script, adding a locked-page
// entry for an inserted page, and setting the current revision level and
// revision mode.
#pragma once

#include "commands/scriptcommand.h"
#include "model/apage.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/textleaf.h"

#include <wx/string.h>

#include <vector>

// The shared Do and Undo of the commands that change the revision levels of
// the text of a range. Do keeps the runs and marks of the range's spans and
// calls Apply; Undo puts back what the last Do kept.
class RevisionCommand : public ScriptCommand {
public:
    RevisionCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name);

    // The revision change itself, made on m_range.
    virtual void Apply() = 0;

    // The range spans the whole chain, whatever its offsets.
    bool IsWhole() const { return m_whole; }

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    // The check before an undo: the undo refusal for a range over the whole
    // chain, the collaboration check otherwise.
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // Once the range's pages are laid out again, tells the session: the
    // whole document after a Do over the whole chain, otherwise the range
    // and the lists.
    void AfterDo() override { Announce(m_whole); }
    void AfterUndo() override { Announce(false); }
    void Announce(bool send_whole);

    bool m_whole;
    std::vector<TextLeaves> m_old_runs;      // one per paragraph of the range
    std::vector<ParagraphMark> m_old_marks;  // the spans' marks, paragraph by paragraph
    std::vector<int> m_mark_counts;          // one per paragraph: its share of m_old_marks
};

class MarkRevisionCommand : public RevisionCommand {
public:
    MarkRevisionCommand(Screenplay* screenplay, const ScriptRange& range);
    // Marks the range at the current level, revision mode on or not.
    void Apply() override;
};

class UnmarkRevisionCommand : public RevisionCommand {
public:
    UnmarkRevisionCommand(Screenplay* screenplay, const ScriptRange& range);
    void Apply() override;

protected:
    // Sets the locked-page entries of the pages the range starts to level 0
    // first.
    bool DoChange() override;
    bool UndoChange() override;

private:
    APageArray m_saved_apages;  // the entries as they were before the last Do
};

class ModifyRevisionsCommand : public RevisionCommand {
public:
    // from 0 changes the runs of every revised level, but only the marks
    // and locked-page entries of level 0.
    ModifyRevisionsCommand(Screenplay* screenplay, const ScriptRange& range, int from, int to);
    void Apply() override;

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    int m_from;
    int m_to;
    std::vector<int> m_changed_pages;  // indexes in the locked-page list
};

// Records an inserted page at a revision level. Changes nothing when the
// page's number is all digits (the command is still kept).
class APageRevisionCommand : public ScriptCommand {
public:
    APageRevisionCommand(Screenplay* screenplay, int page, int level);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool m_added = false;
    int m_index = 0;
    int m_page;  // 1-based
    int m_level;
};

class RevisionLevelCommand : public ScriptCommand {
public:
    RevisionLevelCommand(Screenplay* screenplay, int level, bool mode);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    int m_old_level;
    int m_new_level;
    bool m_new_mode;
    bool m_old_mode;
};

class RevisionModeCommand : public ScriptCommand {
public:
    RevisionModeCommand(Screenplay* screenplay, bool on);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool m_on;
};
