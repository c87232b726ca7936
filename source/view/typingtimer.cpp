#include "view/typingtimer.h"

#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

void TypingTimer::Restart()
{
    const bool shared = m_editor != nullptr && m_editor->Script().Session().IsConnected();
    Start(shared ? kSharedTimeoutMs : kTimeoutMs, wxTIMER_ONE_SHOT);
}

void TypingTimer::Notify()
{
    if (m_editor == nullptr)
        return;
    m_editor->EndTyping(true, false);
    Screenplay& screenplay = m_editor->Script();
    if (screenplay.viewer != nullptr)
        screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}
