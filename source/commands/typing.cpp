// Typing runs: the text typed in one stretch is one undoable command.
#include "aids/spellthread.h"
#include "model/screenplay.h"

void Screenplay::EndTyping(bool /*keep_autocomplete*/, bool /*keep_style*/)
{
    m_typing_command = nullptr;
    m_typing_start = ScriptPosition();
    if (spelling_thread != nullptr)
        spelling_thread->ClearTypingRange();
}

void Screenplay::ForgetTypingRun()
{
    m_typing_command = nullptr;
    m_typing_start = ScriptPosition();
}
