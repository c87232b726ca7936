// Spelling corrections as undoable commands: one word from the context
// menu or the autocorrection while typing ("Correct Spelling"), and all the
// changes of one run of the spelling dialog as a single step ("Check
// Spelling").
#pragma once

#include "commands/replacecommands.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class SpellingChangeCommand : public ScriptCommand, public LeafReplacer {
public:
    // caret_after may be unset: the caret then goes after the new word.
    SpellingChangeCommand(Screenplay* screenplay, const wxString& name, const ScriptRange& word,
                          const wxString& replacement, const ScriptPosition& caret_after);
    ~SpellingChangeCommand() override;

protected:
    // A change that changes nothing is not checked; any other holds the
    // session's sending until it has been laid out again.
    Bracket DoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // Sends the word's paragraph.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:
    // An empty replacement or a word over two paragraphs changes nothing.
    bool IsNoOp() const;

    wxString m_replacement;
    TextLeaves m_removed_runs;
    ScriptPosition m_caret_after;
};

// Records the changes the spelling dialog has already made; Undo takes
// them back last first and Redo makes them again in order.
class SpellCheckCommand : public ScriptCommand, public LeafReplacer {
public:
    SpellCheckCommand(Screenplay* screenplay, const wxString& name, const std::vector<ScriptRange>& ranges,
                      const wxArrayString& replacements, const std::vector<TextLeaves>& removed_runs);
    ~SpellCheckCommand() override;

protected:
    // The first Do records what the dialog changed and brackets nothing; a
    // redo makes the changes again. The session's sending is held.
    Bracket DoBracket() override { return {m_done ? kRelayout : kCheckOnly, kNoCheck, {}, true}; }
    Bracket UndoBracket() override { return {kRelayout, kUndoRefusal, {}, true}; }
    bool DoChange() override;
    bool UndoChange() override;
    // A redo and an undo send the whole document.
    void AfterDo() override;
    void AfterUndo() override;

private:
    void MarkFirstDirty();

    bool m_done = false;
    std::vector<ScriptRange> m_ranges;
    wxArrayString m_replacements;
    std::vector<TextLeaves> m_removed_runs;
};
