// Scoped changes to the script view around a change: the caret hidden,
// painting switched off, or the collaboration session's sending held, until
// the guard goes. The view follows them through the screenplay's `changes`.
#pragma once

#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

// Hides the view's caret for a change that begins here and returns whether
// it was visible; the change's end passes that to ReleaseCaret. Holds nest:
// a change inside a change leaves the caret to the outer one.
inline bool HoldCaret(Screenplay& screenplay)
{
    const bool was_visible = screenplay.edit.caret_holds++ == 0 && screenplay.viewer != nullptr &&
                             screenplay.viewer->IsCaretVisible();
    if (was_visible)
        screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretHidden));
    return was_visible;
}

// Ends a hold of HoldCaret, showing the caret again when it was visible.
inline void ReleaseCaret(Screenplay& screenplay, bool was_visible)
{
    --screenplay.edit.caret_holds;
    if (was_visible)
        screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretShown));
}

// Holds the caret hidden for the guard's scope.
class CaretGuard {
public:
    explicit CaretGuard(Screenplay& screenplay) : m_screenplay(screenplay), m_was_visible(HoldCaret(screenplay)) {}
    ~CaretGuard() { ReleaseCaret(m_screenplay, m_was_visible); }
    CaretGuard(const CaretGuard&) = delete;
    CaretGuard& operator=(const CaretGuard&) = delete;

private:
    Screenplay& m_screenplay;
    bool m_was_visible;
};

// Switches the view's painting off and on again.
class PaintingOff {
public:
    explicit PaintingOff(Screenplay& screenplay) : m_screenplay(screenplay)
    {
        m_screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingHeld));
    }
    ~PaintingOff() { m_screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::PaintingResumed)); }
    PaintingOff(const PaintingOff&) = delete;
    PaintingOff& operator=(const PaintingOff&) = delete;

private:
    Screenplay& m_screenplay;
};

// Holds the collaboration session's single transactions back while it
// lives, so that a change goes out as one transaction at its end.
class SendingHold {
public:
    explicit SendingHold(Screenplay& screenplay) : m_session(screenplay.Session())
    {
        m_session.SetSendingHeld(true);
    }
    ~SendingHold() { m_session.SetSendingHeld(false); }
    SendingHold(const SendingHold&) = delete;
    SendingHold& operator=(const SendingHold&) = delete;

private:
    CollaborationServices& m_session;
};
