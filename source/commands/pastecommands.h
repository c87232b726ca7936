// Pasting: a command that inserts a run of copied paragraphs at a place of
// the script, replacing the range it was made for (which may be empty).
// It reads the clipboard itself while it is constructed, or its creator
// hands it the paragraphs. Undo takes the very paragraph objects out again
// and puts the replaced text back, so a redo inserts the same objects.
#pragma once

#include "commands/deletecommands.h"
#include "model/selection.h"

#include <vector>

// Bits of the paste mode.
enum PasteMode : int {
    kPastePlain = 0,
    kPasteFountain = 2,  // clipboard text is read as Fountain
};

class PasteCommand : public DeleteSelectionCommand {
public:
    // With read_clipboard, the paragraphs come from the clipboard: the
    // program format named by `format` when it is offered (an empty format
    // asks for text only), else text, read as Fountain or as plain lines by
    // the mode. Otherwise the creator fills m_paste. A paste that got no
    // paragraphs does nothing and is not kept.
    PasteCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name,
                 bool read_clipboard, const wxString& format, int mode);
    ~PasteCommand() override;

    bool IsOk() const { return m_ok; }
    const ScriptRange& GetPastedRange() const { return m_pasted_range; }
    void SetOutlineLevel(int level) { m_outline_level = level; }

protected:
    // A paste with nothing to insert (or nowhere to insert it) is neither
    // checked nor bracketed, and fails.
    Bracket DoBracket() override;
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // Tell the session and keep the pasted paragraphs.
    void AfterDo() override;
    void AfterUndo() override;

    // The paste or its undo as one step of a command built on this one:
    // checked and bracketed as this class's own Do and Undo.
    bool DoPaste();
    bool UndoPaste();

    Selection m_paste;
    bool m_ok = false;
    bool m_done = false;
    int m_mode;
    bool m_replaced = false;
    std::vector<Paragraph*> m_pasted;  // the objects Do inserted
    // Takes the text after the insertion point when whole paragraphs go
    // strictly inside a paragraph; the script's while the paste is done.
    Paragraph* m_tail = nullptr;
    ParagraphMarkArray m_saved_marks;
    ScriptRange m_pasted_range;
    int m_outline_level = -1;  // -1: the level of the scene before
    ParagraphList m_pasted_paras;
    // The paragraphs of the range the paste goes into, checked before a
    // redo.
    ParagraphList m_range_paras;
    // Where the last undo left the insertion point: what a redo pastes into.
    ScriptPosition m_undone_at;

private:
    bool ReadClipboard(const wxString& format);
    ScriptPosition RemoveReplacedRange();
    void SetOutlineLevels(Paragraph* before);
    void RefreshNavigation();
};

// Replaces a range with text edited in the Fountain editor; with
// select_result the inserted text becomes the view's selection.
class EditFountainCommand : public PasteCommand {
public:
    EditFountainCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& fountain,
                        bool select_result);

protected:
    void AfterDo() override;

private:
    bool m_select_result;
};
