// The background spell check of one screenplay. Despite its name it is no
// thread: the view runs its steps in slices of idle time on the GUI thread,
// walking the current chain from the paragraph it looks at next. Each step
// costs its paragraph's check and the walk to the next unchecked one, so a
// whole pass is linear in the script.
#pragma once

#include "model/position.h"

class Paragraph;
class Screenplay;

class SpellingThread {
public:
    explicit SpellingThread(Screenplay* screenplay);
    SpellingThread(const SpellingThread&) = delete;
    SpellingThread& operator=(const SpellingThread&) = delete;

    // Clears the paragraph's spell-checked flag (when one is given) and
    // moves the check back to it; with only_if_earlier the check stays where
    // it is when that paragraph comes earlier in the chain. Null stops the
    // check until it is moved again. When the check is moved past
    // paragraphs it has not reached, or stopped, it comes back from the
    // start for them after reaching the end.
    void MarkDirty(Paragraph* paragraph, bool only_if_earlier);
    // The paragraph (still linked) is being freed: a check that was to look
    // at it next goes on from its successor instead.
    void ParagraphGoing(const Paragraph* paragraph);

    // The range that a change is rewriting: the check leaves it alone
    // until the range is cleared.
    void SetTypingRange(const ScriptRange& range);
    void ClearTypingRange();
    // The range from the start of the first paragraph to the end of the
    // second.
    void SetTypingParagraphs(Paragraph* first, Paragraph* last);
    const ScriptRange& GetTypingRange() const { return m_typing_range; }

    // The paragraph the check looks at next, or null.
    Paragraph* GetNextParagraph() const { return m_next; }

    // One step: checks the paragraph the check looks at next and moves on
    // to the next unchecked paragraph outside the typing range. True while
    // paragraphs remain; false at once while "Spell checking" is off. With
    // force_caret_word the word the caret ends is marked too (otherwise it
    // waits until the writer has finished typing it).
    bool SpellThread(bool force_caret_word);
    // Marks the paragraph's misspelled words anew.
    void CheckSpelling(Paragraph* paragraph, bool force_caret_word);
    // The caret has moved out of the paragraph (one still in the chain):
    // when it holds a word left unmarked at the caret, or is the paragraph
    // being typed in, it is checked at once rather than at a later idle
    // step, so the word just finished is marked as the writer moves on.
    void CaretLeft(Paragraph* paragraph);

private:
    bool InTypingRange(const Paragraph* paragraph) const;
    // Moves the check on past checked paragraphs and the typing range.
    void SkipChecked();

    Screenplay* m_screenplay;
    Paragraph* m_next = nullptr;  // not owned
    ScriptRange m_typing_range;
    // A paragraph whose word at the caret was left unmarked.
    Paragraph* m_deferred = nullptr;
    // Marks changed since the view was last repainted for them.
    bool m_refresh_pending = false;
    // The check skipped paragraphs it had not reached: at the end of the
    // chain it goes round once more from the start.
    bool m_sweep_due = false;
};
