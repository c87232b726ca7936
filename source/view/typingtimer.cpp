#include "view/typingtimer.h"

#include "model/screenplay.h"
#include "model/viewerservices.h"

void TypingTimer::Notify()
{
    if (m_screenplay == nullptr)
        return;
    m_screenplay->EndTyping(true, false);
    if (m_screenplay->viewer != nullptr)
        m_screenplay->viewer->Repaint();
}
