#include "view/typingtimer.h"

#include "model/screenplay.h"

void TypingTimer::Notify()
{
    if (m_screenplay != nullptr)
        m_screenplay->EndTyping(true, false);
}
