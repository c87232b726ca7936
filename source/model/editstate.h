// Where the writer is in one view of a screenplay: the caret, the selection
// and what keyboard and mouse selecting remember between moves. Commands read
// and set it directly; the view draws the caret and the selection from it
// and hands the selection to the page renderer.
#pragma once

#include "model/position.h"

class Paragraph;

class EditState {
public:
    // Places the caret; the anchor of a keyboard selection starts there.
    void SetCaret(const ScriptPosition& position)
    {
        caret = position;
        anchor = ScriptRange(position, position);
    }
    // Puts the caret back at a place remembered earlier (an undo leaves it
    // where it was when its command was made); an invalid place, where
    // none was remembered, leaves the caret as it is.
    void RestoreCaret(const ScriptPosition& position)
    {
        if (position.IsValid())
            SetCaret(position);
    }
    // Sets the selection (both ends null for none). An end inside a
    // paragraph of the screenplay is clamped to that paragraph's text, so
    // that no reader of the selection reads beyond it.
    void SetSelection(const ScriptRange& range);
    void ClearSelection() { selection = ScriptRange(); }
    // Forgets every place it holds, for a chain that is about to be freed
    // (a reload): none may be followed afterwards.
    void ForgetPlaces()
    {
        SetCaret(ScriptPosition());
        ClearSelection();
        active_end = ScriptPosition();
        last_caret = ScriptPosition();
        last_selection = ScriptRange();
        cards.selected = ScriptRange();
        note_drag = nullptr;
    }
    // The selection as Delete and Backspace remove it: with whole words one
    // following blank goes too (see ApplySmartSelection).
    ScriptRange SmartSelection() const { return ApplySmartSelection(selection); }

    // The range as the "Smart selection" rule takes it: with the setting
    // on, a range that ends just before a blank takes that one blank too
    // when the character after the blank and the character before the end
    // are not blanks and the range spans paragraphs, starts a paragraph or
    // starts just after a blank. So whole words go with one following
    // blank. An invalid or empty range comes back unchanged.
    static ScriptRange ApplySmartSelection(const ScriptRange& range);

    ScriptPosition caret;
    ScriptRange selection;
    // Where a keyboard or mouse selection started, as a range (a word or
    // paragraph when words or paragraphs are being selected).
    ScriptRange anchor;
    // The end of the selection that moves with the keyboard; null when the
    // caret is.
    ScriptPosition active_end;
    // The caret and selection as the view last reported them to the panels
    // that follow them. A change of the chain forgets the caret.
    ScriptPosition last_caret;
    ScriptRange last_selection;
    // The column vertical movement aims at, in inches from the left.
    double goal_x = 0.0;
    // The view places its caret mark anew at the next opportunity.
    bool caret_pending = false;
    // The next letter typed is capitalized ("Autocapitalize").
    bool capitalize_next = true;

    // Drags from the view: the mouse was pressed inside the selection (a
    // drop in this view clears it), the index cards' own drag is under way,
    // and the paragraph whose note is being dragged (null when none is).
    bool drag_pending = false;
    bool cards_dragging = false;
    Paragraph* note_drag = nullptr;  // not owned

    // No command may change the document while the view is locked.
    bool locked = false;
    // How many changes under way hold the caret mark hidden: only the
    // outermost hides and shows it.
    int caret_holds = 0;

    // The index cards: whether the view shows them in place of the script,
    // the current card (-1 for none), the number of cards, and the scenes
    // of the selected cards. The card view keeps them up to date.
    struct Cards {
        bool shown = false;
        int current = -1;
        int count = 0;
        ScriptRange selected;
    } cards;
};
