// Commands that change how single paragraphs sit on the page without
// touching their text: their own line length (left and right indents), an
// automatic widening that pulls short last lines up, and dual dialogue.
#pragma once

#include "commands/scriptcommand.h"
#include "model/paragraph.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct LayoutCell;

// Revision marking of a whole paragraph for commands that change a
// paragraph's form rather than its text: the owner's Do records the mark
// at the paragraph's start and marks it; the owner's Undo puts the
// recorded mark back.
class ParagraphRevisionMarker {
public:
    explicit ParagraphRevisionMarker(ScriptCommand* owner) : m_owner(owner) {}
    ParagraphRevisionMarker(const ParagraphRevisionMarker&) = delete;
    ParagraphRevisionMarker& operator=(const ParagraphRevisionMarker&) = delete;

    // Records the mark at offset 0 of the paragraph (an empty one when
    // there is none), then marks offset 0 revised at the current level
    // (revision mode only).
    void RecordAndMark(Paragraph* paragraph);
    // Puts the recorded mark back on the paragraph it was recorded from,
    // replacing whatever mark is at its offset 0 now; then the caret goes
    // back to where it was when the owner was built, with no selection.
    void Restore();

private:
    ScriptCommand* m_owner;
    Paragraph* m_paragraph = nullptr;
    ParagraphMark m_recorded{-1, 0, wxString()};
};

// Gives the paragraphs of a range their own left and right indents; an
// indent equal to the element's is not kept as the paragraph's own.
class AdjustIndentationCommand : public ScriptCommand {
public:
    AdjustIndentationCommand(Screenplay* screenplay, const ScriptRange& range, int32_t left_indent,
                             int32_t right_indent);

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override;

private:
    void Finish();

    int32_t m_left_indent;
    int32_t m_right_indent;
    // Per paragraph: the effective indents before Do and the mark at its
    // start.
    std::vector<int32_t> m_old_left_indents;
    std::vector<int32_t> m_old_right_indents;
    ParagraphMarkArray m_saved_marks;
};

// Widens paragraphs of the range (or the whole script) by up to
// `extension` tenths of a millimetre where that lets a short last line
// move up into the line above. Undo is refused during a session.
class AutoAdjustLinesCommand : public ScriptCommand {
public:
    AutoAdjustLinesCommand(Screenplay* screenplay, const ScriptRange& range, int32_t extension,
                           const wxString& element_name);

protected:
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override { return {kRelayout, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:
    struct PreviousCell;
    bool IsCandidate(const LayoutCell& cell, const PreviousCell& previous, size_t page) const;
    void AdjustIfItFits(Paragraph* p, const LayoutCell& cell, const PreviousCell& previous);
    void Finish();

    int32_t m_extension;
    wxString m_element_name;
    std::vector<Paragraph*> m_adjusted_paragraphs;
    // Per adjusted paragraph: its own right indent as stored, whether it
    // was its own, and the mark at its start.
    std::vector<int32_t> m_old_right_indents;
    std::vector<bool> m_old_right_set;
    ParagraphMarkArray m_saved_marks;
};

// Switches the dual dialogue flag of a character cue; the next cue after
// its speech is switched off, so that the two speeches pair up.
class DualDialogCommand : public ScriptCommand, public ParagraphRevisionMarker {
public:
    DualDialogCommand(Screenplay* screenplay, Paragraph* first_cue, Paragraph* second_cue,
                      bool new_value);

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:

    Paragraph* m_first_cue;
    Paragraph* m_second_cue;  // may be null
    bool m_new_value;
    // The cues' own dual dialogue values before Do, and whether they were
    // their own.
    bool m_old_first_value = false;
    bool m_old_second_value = false;
    bool m_old_first_set = false;
    bool m_old_second_set = false;
};
