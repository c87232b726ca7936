// Case changes in place: the letters change, the text keeps its length, its
// runs and their formats.
#pragma once

#include "commands/scriptcommand.h"
#include "model/runtext.h"

#include <wx/string.h>

#include <cstdint>

// How a span's letters change.
enum CaseMode : int32_t { kCaseLower = 0, kCaseUpper = 1, kCaseTitle = 2 };

// Changes the case of a span inside one paragraph. A range that is not a
// non-empty span of one paragraph changes nothing. Undo puts the
// paragraph's whole former text back into its runs.
class SelectionCaseCommand : public ScriptCommand {
public:
    SelectionCaseCommand(Screenplay* screenplay, const ScriptRange& range, int32_t mode);

protected:
    // A range that is no span of one paragraph is only checked; a span's
    // change holds the session's sending until it has been laid out again.
    Bracket DoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // Sends the span.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:
    // Writes the text into the runs of the range's paragraph (each run
    // keeping its length) and selects the range.
    void WriteBack(const wxString& text);

    int32_t m_mode;
    wxString m_saved_text;
};

// Upper-cases the letter at the recorded position while the writer types.
class AutoCapitalizeCommand : public ScriptCommand {
public:
    AutoCapitalizeCommand(Screenplay* screenplay, const ScriptPosition& position);

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    // The letter at the position, through the run that holds it; null when
    // no run holds a character there.
    RunText* RunTextAt(size_t& index) const;
    void Finish();

    wxUniChar m_saved_char = 0;
};

// The span's text with its letters changed by the mode (CaseMode). Title
// case starts a word only at the span's start and after a blank.
wxString ChangeCase(const wxString& span, int32_t mode);
