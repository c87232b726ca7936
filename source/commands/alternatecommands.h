// Alternates of a paragraph: other wordings of the same line, one of which
// stands in the script at a time. A paragraph with N + 1 alternates shows
// number `current_alt` in its own runs and keeps the N others, in number
// order with the shown one skipped, as detached holder paragraphs in `alts`.
#pragma once

#include "commands/scriptcommand.h"
#include "model/textleaf.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Paragraph;

// The switch between alternates that several commands share.
class AltSwitcherCommand : public ScriptCommand {
public:
    AltSwitcherCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph);

protected:
    // Shows alternate n: exchanges the paragraph's runs with its holder's
    // and moves the holder to the place of the number shown before. Nothing
    // for the number shown or one past the list.
    void SwitchToAlt(int32_t n);
    // Switches back to the number shown before the last switch, if any.
    void SwitchBack();
    // Tells the session, once the change's bracket has closed.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

    Paragraph* m_paragraph;
    bool m_switched = false;
    size_t m_switched_position = 0;
    int32_t m_previous_alt = 0;

private:
    // In revision mode the alternate switched in is marked revised; the
    // switch back of an undo gives it its runs as they were before, unless
    // they have changed since.
    bool m_marked = false;
    TextLeaves m_unmarked_runs;
    TextLeaves m_marked_runs;
};

// A copy of the shown text becomes a new, highest alternate and is shown.
class AddAltCommand : public AltSwitcherCommand {
public:
    AddAltCommand(Screenplay* screenplay, Paragraph* paragraph);
    ~AddAltCommand() override;

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    std::unique_ptr<Paragraph> m_holder;  // held while not in the list
};

// Deletes the shown alternate and shows a neighbour.
class DeleteAltCommand : public AltSwitcherCommand {
public:
    DeleteAltCommand(Screenplay* screenplay, Paragraph* paragraph);
    ~DeleteAltCommand() override;

protected:
    // Nothing is checked or bracketed when there is no alternate to delete.
    Bracket DoBracket() override;
    Bracket UndoBracket() override { return {}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    int32_t m_deleted_number = 0;
    std::unique_ptr<Paragraph> m_removed;  // held while deleted
    size_t m_removed_position = 0;
};

class NextPrevAltCommand : public AltSwitcherCommand {
public:
    NextPrevAltCommand(Screenplay* screenplay, Paragraph* paragraph, bool next);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool m_next;
};

// The commands that move a paragraph's alternates into its text or out of
// it, keeping what they replace in a spare paragraph.
class AltsSpareCommand : public ScriptCommand {
public:
    AltsSpareCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph);
    ~AltsSpareCommand() override;

protected:
    // Lays the paragraph's page out again; with caret_to_end the selection
    // goes and the caret moves to the paragraph's end first.
    void Finish(bool caret_to_end);
    // Tells the session, once the change's bracket has closed.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

    Paragraph* m_paragraph;
    std::unique_ptr<Paragraph> m_spare;
};

// Joins every alternate into the paragraph's text, separated by " // ".
// After Do the spare holds the former text, marks and alternates.
class ShowAltsCommand : public AltsSpareCommand {
public:
    ShowAltsCommand(Screenplay* screenplay, Paragraph* paragraph);

protected:
    bool DoChange() override;
    bool UndoChange() override;
};

// Splits text separated by "//" into alternates; the last piece is shown.
// After Do the spare holds the joined text and its marks; after Undo the
// split-off alternates.
class SeparateAltsCommand : public AltsSpareCommand {
public:
    SeparateAltsCommand(Screenplay* screenplay, Paragraph* paragraph);

protected:
    bool DoChange() override;
    bool UndoChange() override;
};

// Exchanges the paragraph's alternates and shown number with the edited
// ones; Do and Undo are the same exchange.
class EditAltsCommand : public ScriptCommand {
public:
    // Takes the holders of alts.
    EditAltsCommand(Screenplay* screenplay, Paragraph* paragraph, std::vector<Paragraph*> alts,
                    int32_t current_alt);
    // Deletes the holders it holds: nothing else refers to them.
    ~EditAltsCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override { return SwapAlts(); }
    bool UndoChange() override { return SwapAlts(); }

private:
    bool SwapAlts();

    Paragraph* m_paragraph;
    std::vector<Paragraph*> m_alts;
    int32_t m_current_alt;
};
