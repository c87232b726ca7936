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

    bool Do() override;
    bool Undo() override;

private:
    // An empty replacement or a word over two paragraphs changes nothing.
    bool IsNoOp() const;
    // The steps around the change that Do and Undo share, after the
    // collaboration check: Start opens the change, Finish closes it.
    void Start(Change& change);
    void Finish(Change& change);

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

    bool Do() override;
    bool Undo() override;

private:
    void MarkFirstDirty();

    bool m_done = false;
    std::vector<ScriptRange> m_ranges;
    wxArrayString m_replacements;
    std::vector<TextLeaves> m_removed_runs;
};
