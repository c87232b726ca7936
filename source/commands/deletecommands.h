// Removing a range of the script: Do cuts the range out of the paragraph
// chain into a Selection that the command owns, Undo pastes the same
// paragraphs back. Edit > Delete uses it as it is; cut, paste, drag and
// drop and the typing commands build on it.
#pragma once

#include "commands/scriptcommand.h"
#include "model/paragraph.h"

#include <memory>

class Selection;

class DeleteSelectionCommand : public ScriptCommand {
public:
    // A range that runs forward and is not empty gets an empty selection to
    // receive the removed text; Do may only run for such a range.
    DeleteSelectionCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name,
                           bool keep_autocomplete);
    ~DeleteSelectionCommand() override;

    bool IsRemoved() const { return m_removed; }
    const ScriptPosition& GetCaretAfter() const { return m_caret_after; }

protected:
    bool DoChange() override;
    bool UndoChange() override;
    // Keep the touched paragraphs and whether the range is removed.
    void AfterDo() override;
    void AfterUndo() override;

    // The removal or its undo as one step of a command built on this one:
    // checked and bracketed as this class's own Do and Undo.
    bool DoRemoval();
    bool UndoRemoval();

    // What a removal changes of the paragraphs at the two ends of the range
    // besides their text: marks and locked page break.
    struct EndState {
        ParagraphMarkArray marks;
        bool page_break = false;
        int32_t break_at = 0;
        wxString break_onto;
        void Save(const Paragraph& p);
        void Restore(Paragraph& p) const;
    };

    bool m_removed = false;
    bool m_to_end = false;
    bool m_paragraphs_went = false;  // the cut took the range's paragraphs out whole
    // The empty paragraph left when the removal took every paragraph; owned
    // by the command while the range is not removed.
    Paragraph* m_new_root = nullptr;
    ParagraphMark m_saved_mark;
    // Null when the range given was empty or did not run forward: there is
    // nothing to remove.
    std::unique_ptr<Selection> m_selection;
    ScriptRange m_cut_range;
    // The removal belongs to a typing run: TYPEDEL instead of DELETE, the
    // first paragraph stays in the chain, and Undo sends whole paragraphs.
    bool m_typing_delete = false;
    ScriptPosition m_caret_after;
    // The end paragraphs as they were before the removal, put back by Undo.
    EndState m_start_state;
    EndState m_end_state;

    // Unless m_no_repaint, the navigator rebuilds its list and shown index
    // cards are rebuilt.
    void RebuildNavigation();

private:
    // Links m_new_root after the last paragraph when the range takes the
    // whole chain, so that the cut leaves it as the only paragraph.
    void PrepareNewRoot();
    void SettleAfterCut(bool spelling_was_inside);
};
