// The commands of typing: the text of one typing run, the join of two
// paragraphs by Backspace or Delete, and (typingparagraph.cpp) Enter and
// the element changes made while typing. Each first removes the selection
// being typed over and stamps the writer on the paragraph it types in.
#pragma once

#include "commands/stylecommands.h"

#include "commands/deletecommands.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"

#include <vector>

class TypingCommand : public DeleteSelectionCommand {
public:
    TypingCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name);

protected:
    // The removal of a typed-over range tells the session from inside
    // PrepareTyping; the typing commands add their own afterwards.
    void AfterDo() override {}
    void AfterUndo() override {}

    // Removes a non-empty command range and gives p the insertion point
    // where it stood; stamps the writer on p's paragraph.
    void PrepareTyping(ScriptPosition& p);
    // Puts the writer of q's paragraph and a removed range back.
    void RestoreTyping(const ScriptPosition& q);

    bool m_prepared = false;
    wxString m_saved_editor;
    // The paragraph PrepareTyping stamped, whose writer RestoreTyping puts
    // back.
    Paragraph* m_stamped = nullptr;
};

// One typing run. Submitted when the run opens; every character typed or
// deleted while it is open then goes through Type or Erase, each a step of
// the command in a bracket of its own, and EndTyping writes what the run
// typed and deleted into the command, whose Do is from then on a redo.
class TypingTextCommand : public TypingCommand {
public:
    TypingTextCommand(Screenplay* screenplay, const ScriptRange& range, bool deleting);
    ~TypingTextCommand() override;

    // Inserts c at p: at a run's first offset c continues the run before
    // it unless the pending typing style differs from that run's format or
    // that run is an image. The bracket leaves the refresh to the caller,
    // which shows the paragraph itself.
    void Type(const ScriptPosition& p, wxUniChar c);
    // Removes the character before (backward) or at the offset of the
    // paragraph, as Paragraph::RemoveCharacter does; 0 when there was none.
    wxUniChar Erase(Paragraph* paragraph, int32_t offset, bool backward);

    bool IsDeleting() const { return m_deleting; }
    // Written once, by Screenplay::EndTyping.
    void RecordRun(const ScriptPosition& start, const wxString& text, const TextLeaves& deleted);

protected:
    // Only checked: the removal of a typed-over range and a redo of the
    // run each bracket themselves.
    Bracket DoBracket() override { return {kCheckOnly, kTouched, {&m_touched, &m_typed_paras}}; }
    Bracket UndoBracket() override { return {kRefresh, kTouched, {&m_touched, &m_typed_paras}}; }
    bool DoChange() override;
    bool UndoChange() override;
    // The spell checker, the typed paragraph and the session after Undo.
    void AfterUndo() override;

private:
    // The bracket of each typed or erased character.
    static Bracket KeyBracket() { return {kQuiet, kNoCheck}; }
    void FirstTypingDo(const ScriptPosition& p, const ScriptStyle& format);
    // A redo: the recorded run typed again in a bracket of its own.
    void RedoRun(const ScriptPosition& p);
    void RetypeRun(const ScriptPosition& p);

    ScriptPosition m_start;
    wxString m_text;
    TextLeaves m_deleted;
    bool m_deleting;
    ScriptPosition m_at;
    ScriptPosition m_caret;
    ParagraphMarkArray m_marks;
    int32_t m_break_at = 0;
    ScriptStyle m_format{nullptr, 0};
    ParagraphList m_typed_paras;
};

// Backspace at a paragraph's start or Delete at its end: removes the
// paragraph boundary of the range.
class TypingDeleteParagraphCommand : public TypingCommand {
public:
    TypingDeleteParagraphCommand(Screenplay* screenplay, const ScriptRange& range);

protected:
    bool DoChange() override;
    bool UndoChange() override;
};

// Enter: splits the paragraph at the caret, or adds an empty paragraph
// before or after it. A new paragraph at the end takes the element that
// the paragraph names for Enter, any other the paragraph's own element.
class TypingParagraphCommand : public TypingCommand {
public:
    // outline_from: the paragraph whose outline level the new one takes,
    // or null.
    TypingParagraphCommand(Screenplay* screenplay, const ScriptRange& range, const Paragraph* outline_from);
    ~TypingParagraphCommand() override;

    Paragraph* GetNewParagraph() const { return m_para; }
    const ParagraphList& GetNewParagraphs() const { return m_new_paras; }

protected:
    Bracket DoBracket() override { return {kRefresh, kTouched, {&m_touched, &m_new_paras}}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    // Gives m_para its element style; true when it took the Enter element.
    bool ChooseStyle(const ScriptPosition& p);
    // Links m_para before, after or into the split of p's paragraph; p
    // becomes the caret after Enter, B the start of the new boundary.
    void PlaceParagraph(ScriptPosition& p, ScriptPosition& b);
    // Takes m_para out again and joins its text back to q's paragraph.
    void JoinBack(const ScriptPosition& q);

    bool m_at_start = false;
    bool m_at_end = false;
    Paragraph* m_para;  // owned while not in the script
    // The mark at the split point; its offset is -1 when nothing was split.
    ParagraphMark m_split_mark{-1, 0, wxString()};
    ParagraphList m_new_paras;
};

// A change of element while typing (Tab's element flow, the element menu,
// the element chooser). Mode 0 gives the caret's paragraph the element;
// modes 1 to 3 first make a new paragraph before it, between the two
// halves of a split, or after it, which then takes the element. The inner
// commands are never submitted: this one runs them, and its first Do
// builds the element change so that every redo repeats the same change.
class TypingElementByNameCommand : public ScriptCommand {
public:
    // outline_from: the paragraph whose outline level a new paragraph
    // takes, or null.
    TypingElementByNameCommand(Screenplay* screenplay, const wxString& element, const ScriptRange& range,
                               int mode, const Paragraph* outline_from);
    ~TypingElementByNameCommand() override;

protected:
    // Only checked: the inner commands bracket their own changes.
    Bracket DoBracket() override { return {kCheckOnly, kTouched, {&m_touched, MadeParagraphs(), &m_empty_paras}}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    // The paragraphs the paragraph command made, when there is one.
    const ParagraphList* MadeParagraphs() const;
    void MakeParagraph();

    bool m_built = false;
    bool m_inserted = false;
    wxString m_element;
    int m_element_mode;
    std::unique_ptr<ScriptStyleByNameCommand> m_style_command;
    std::unique_ptr<TypingParagraphCommand> m_paragraph_command;
    Paragraph* m_emptypara = nullptr;  // mode 2; owned while not inserted
    ParagraphList m_empty_paras;
};
