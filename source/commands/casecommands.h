// Case changes in place: the letters change, the text keeps its length, its
// runs and their formats.
#pragma once

#include "commands/scriptcommand.h"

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
    bool Do() override;
    bool Undo() override;

private:
    // The change itself: with the session's sending held, writes the text
    // into the runs of the range's paragraph (each run keeping its length),
    // selects the range and lays it out again; then sends the range.
    void WriteBack(Change& change, const wxString& text);

    int32_t m_mode;
    wxString m_saved_text;
};

// Upper-cases the letter at the recorded position while the writer types.
class AutoCapitalizeCommand : public ScriptCommand {
public:
    AutoCapitalizeCommand(Screenplay* screenplay, const ScriptPosition& position);
    bool Do() override;
    bool Undo() override;

private:
    // The letter at the position, through the run that holds it; null when
    // no run holds a character there.
    wxString* RunTextAt(size_t& index) const;
    void Finish(Change& change);

    wxUniChar m_saved_char = 0;
};

// The span's text with its letters changed by the mode (CaseMode). Title
// case starts a word only at the span's start and after a blank.
wxString ChangeCase(const wxString& span, int32_t mode);
