// The base of every change to a script: a named, undoable command that the
// screenplay's command processor runs and keeps for Undo and Redo. The name
// is the Undo and Redo menu text.
#pragma once

#include <wx/cmdproc.h>
#include <wx/string.h>

#include <cstdint>

class Screenplay;

class ScriptCommand : public wxCommand {
public:
    // Stamps the screenplay's last change time: autosave skips its work
    // while nothing changed since its last copy.
    ScriptCommand(Screenplay* screenplay, const wxString& name);
    ScriptCommand(const ScriptCommand&) = delete;
    ScriptCommand& operator=(const ScriptCommand&) = delete;

    // True for commands that change only what is shown, never the document:
    // they neither make a document modified nor keep it so.
    virtual bool IsViewOnly() const { return m_view_only; }

    int64_t GetTime() const { return m_time; }
    Screenplay* GetScreenplay() const { return m_screenplay; }

protected:
    bool m_view_only = false;
    int64_t m_time;  // local time in milliseconds at construction
    Screenplay* m_screenplay;
};
