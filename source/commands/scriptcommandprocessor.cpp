#include "commands/scriptcommandprocessor.h"

#include "commands/scriptcommand.h"
#include "commands/scripteditor.h"
#include "model/screenplay.h"

ScriptCommandProcessor::ScriptCommandProcessor(Screenplay* screenplay)
    : wxCommandProcessor(-1), m_screenplay(screenplay)
{
}

bool ScriptCommandProcessor::Submit(wxCommand* command, bool store)
{
    if (m_screenplay != nullptr && m_screenplay->edit.locked) {
        delete command;
        return false;
    }
    // Only script commands go into the history, so that its readers need
    // not ask each command what it is.
    auto* script_command = dynamic_cast<ScriptCommand*>(command);
    if (script_command == nullptr) {
        delete command;
        return false;
    }
    script_command->ResetDepth();
    if (!wxCommandProcessor::Submit(command, store))
        return false;
    ++m_change_count;
    NoteChanged();
    return true;
}

bool ScriptCommandProcessor::Undo()
{
    if (m_undoing)
        return false;
    m_undoing = true;
    const bool done = wxCommandProcessor::Undo();
    m_undoing = false;
    RunPendingCut();
    if (done && m_change_count > 0)
        --m_change_count;
    NoteChanged();
    return done;
}

bool ScriptCommandProcessor::Redo()
{
    if (m_redoing)
        return false;
    m_redoing = true;
    const bool done = wxCommandProcessor::Redo();
    m_redoing = false;
    RunPendingCut();
    if (done)
        ++m_change_count;
    NoteChanged();
    return done;
}

void ScriptCommandProcessor::ClearCommands()
{
    if (m_undoing || m_redoing) {
        m_pending_cut = PendingCut::All;
        return;
    }
    ForgetTypingRun();
    wxCommandProcessor::ClearCommands();
    NoteChanged();
}

void ScriptCommandProcessor::RunPendingCut()
{
    const PendingCut cut = m_pending_cut;
    m_pending_cut = PendingCut::None;
    if (cut == PendingCut::All)
        ClearCommands();
    else if (cut == PendingCut::Undo)
        ClearUndoCommands();
    else if (cut == PendingCut::Redo)
        ClearRedoCommands();
}

void ScriptCommandProcessor::ClearRedoCommands()
{
    if (m_undoing || m_redoing) {
        if (m_pending_cut != PendingCut::All)
            m_pending_cut = PendingCut::Redo;
        return;
    }
    for (wxList::compatibility_iterator node = m_commands.GetLast(); node && node != m_currentCommand;) {
        wxList::compatibility_iterator previous = node->GetPrevious();
        delete static_cast<wxCommand*>(node->GetData());
        if (node == m_lastSavedCommand)
            m_lastSavedCommand = wxList::compatibility_iterator();
        m_commands.Erase(node);
        node = previous;
    }
    m_currentCommand = m_commands.GetLast();
    SetMenuStrings();
    NoteChanged();
}

void ScriptCommandProcessor::ClearUndoCommands()
{
    if (m_undoing || m_redoing) {
        if (m_pending_cut != PendingCut::All)
            m_pending_cut = PendingCut::Undo;
        return;
    }
    if (m_currentCommand) {
        ForgetTypingRun();
        for (wxList::compatibility_iterator node = m_commands.GetFirst(); node;) {
            wxList::compatibility_iterator next = node->GetNext();
            const bool last = node == m_currentCommand;
            delete static_cast<wxCommand*>(node->GetData());
            if (node == m_lastSavedCommand)
                m_lastSavedCommand = wxList::compatibility_iterator();
            m_commands.Erase(node);
            if (last)
                break;
            node = next;
        }
    }
    m_currentCommand = wxList::compatibility_iterator();
    m_change_count = 0;
    SetMenuStrings();
    NoteChanged();
}

ScriptEditor* ScriptCommandProcessor::Editor() const
{
    return m_screenplay != nullptr ? ScriptEditor::Of(*m_screenplay) : nullptr;
}

void ScriptCommandProcessor::ForgetTypingRun()
{
    if (ScriptEditor* editor = Editor())
        editor->ForgetTypingRun();
}

void ScriptCommandProcessor::NoteChanged()
{
    if (ScriptEditor* editor = Editor(); editor != nullptr && &editor->Processor() == this)
        editor->NoteHistoryChanged();
}

bool ScriptCommandProcessor::IsViewOnlyCommand(const wxCommand* command)
{
    return command != nullptr && static_cast<const ScriptCommand*>(command)->IsViewOnly();
}
