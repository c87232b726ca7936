#include "view/typingtimer.h"

#include "commands/scripteditor.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

void TypingTimer::Notify()
{
    if (m_screenplay == nullptr)
        return;
    m_screenplay->editor->EndTyping(true, false);
    if (m_screenplay->viewer != nullptr)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}
