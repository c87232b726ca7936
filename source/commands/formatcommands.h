// Character formats (bold, italic, underline, strikethrough, highlight,
// links, breakdown tags) applied to a range of text as one undoable step.
#pragma once

#include "commands/scriptcommand.h"
#include "model/paragraph.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"

#include <memory>
#include <vector>

// Lays a format sample over every run of the range and puts the old runs
// back on Undo. Each Do saves the runs it covers anew, so a redo starts
// from the text as it then is.
class CharacterStyleCommand : public ScriptCommand {
public:
    // selector and flag choose the effect bit as Screenplay::ApplyFormat
    // takes it (4 and 0: strikethrough; 0 and 0: none).
    CharacterStyleCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name,
                          const ScriptStyle& sample, int selector, int flag);

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    // The caret again, once the pages are laid out; then the session.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:
    // The caret after either direction: at the range's end it was nearer.
    ScriptPosition CaretAfter() const;
    // The selection and the caret after either direction.
    void FinishChange();

    ScriptPosition m_caret;
    ScriptStyle m_sample;
    int m_selector;
    int m_flag;
    // Per paragraph of the range, in order: the runs the command covers
    // there and the paragraph's revision marks.
    std::vector<std::unique_ptr<TextLeaves>> m_saved_runs;
    std::vector<ParagraphMarkArray> m_saved_marks;
};
