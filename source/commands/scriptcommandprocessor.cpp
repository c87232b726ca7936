#include "commands/scriptcommandprocessor.h"

#include "commands/scriptcommand.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

ScriptCommandProcessor::ScriptCommandProcessor(Screenplay* screenplay)
    : wxCommandProcessor(-1), m_screenplay(screenplay)
{
}

bool ScriptCommandProcessor::Submit(wxCommand* command, bool store)
{
    if (m_screenplay != nullptr && m_screenplay->viewer != nullptr &&
        m_screenplay->viewer->IsLockedForEditing()) {
        delete command;
        return false;
    }
    if (!wxCommandProcessor::Submit(command, store))
        return false;
    ++m_change_count;
    return true;
}

bool ScriptCommandProcessor::Undo()
{
    if (m_undoing)
        return false;
    m_undoing = true;
    const bool done = wxCommandProcessor::Undo();
    m_undoing = false;
    if (done && m_change_count > 0)
        --m_change_count;
    return done;
}

bool ScriptCommandProcessor::Redo()
{
    if (m_redoing)
        return false;
    m_redoing = true;
    const bool done = wxCommandProcessor::Redo();
    m_redoing = false;
    if (done)
        ++m_change_count;
    return done;
}

bool ScriptCommandProcessor::IsViewOnlyCommand(const wxCommand* command)
{
    const auto* script_command = dynamic_cast<const ScriptCommand*>(command);
    return script_command != nullptr && script_command->IsViewOnly();
}
