// Opening and closing the title page, and title-page field names. Opening
// and closing are commands so that they take part in undo and redo like
// edits; outside a collaboration session they change only what is shown.
#pragma once

#include "commands/scriptcommand.h"

#include <wx/string.h>

class Paragraph;

class TitlePageCommand : public ScriptCommand {
public:
    // View-only unless a collaboration session is connected now.
    TitlePageCommand(Screenplay* screenplay, bool open);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override { return Show(m_open); }
    bool UndoChange() override { return Show(!m_open); }

private:
    // Switches the view from the index cards back to the script first.
    bool Show(bool open);

    bool m_open;
};

// Gives a title-page paragraph the bookmark name of a field, taking the
// name from the paragraph of the title page that held it. Changes nothing
// while the title page is closed.
class TitlePageBookmarkCommand : public ScriptCommand {
public:
    TitlePageBookmarkCommand(Screenplay* screenplay, Paragraph* paragraph, const wxString& name);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool IsTitlePageOpen() const;

    wxString m_new_name;
    wxString m_old_name;
    Paragraph* m_paragraph;
    Paragraph* m_previous_holder = nullptr;
    bool m_applied = false;  // the last Do changed the names
};
