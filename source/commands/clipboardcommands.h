// Copying script text to the system clipboard, and cutting it.
//
// A copy puts the "xmlselection" fragment of a Selection on the clipboard
// under the source's own format (preferred), also under the script
// clipping format when the source's format is another one, and always the
// formatted plain text beside them, so that the data pastes into every
// view of the program and into other programs. Clipboard failures are
// logged (with the length of the text, never the text), never shown.
#pragma once

#include "commands/deletecommands.h"

#include <wx/string.h>

#include <functional>

class Selection;
class wxClipboardBase;

// Builds the data described above and places it on the clipboard: one
// clearing, then up to ten attempts, pausing under the busy cursor after
// each failure. True when the data was placed. The clipboard owns every
// data object handed to it, placed or not.
bool CopyToClipboard(const Selection& selection, const wxString& format);

// The clipboard that copy, cut and paste use: the system's, or a
// stand-in set by tests (null restores the system's).
wxClipboardBase& GetScriptClipboard();
void SetScriptClipboard(wxClipboardBase* clipboard);

// The pause after a failed attempt to set the clipboard's data (250 ms by
// default). Tests replace it so that nothing waits on real time; an empty
// function restores the default.
void SetClipboardRetryPause(std::function<void()> pause);

// Removes cut text: a deletion named "Cut" that, while the view shows the
// index cards, keeps the card at the same index current (or the last card
// when fewer remain).
class CutCommand : public DeleteSelectionCommand {
public:
    CutCommand(Screenplay* screenplay, const ScriptRange& range);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override {}
    void AfterUndo() override {}

private:
    void RememberCard();
    void RefreshCards();

    int m_card_index = 0;
};
