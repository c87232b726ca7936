// Scoped changes to the script view around a change: the caret hidden,
// painting switched off, or the collaboration session's sending held, until
// the guard goes. The view follows them through the screenplay's `changes`.
#pragma once

#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

// Hides the view's caret and shows it again when it was visible.
class CaretGuard {
public:
    explicit CaretGuard(Screenplay& screenplay) : m_screenplay(screenplay)
    {
        m_was_visible = screenplay.viewer != nullptr && screenplay.viewer->IsCaretVisible();
        if (m_was_visible)
            m_screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretHidden));
    }
    ~CaretGuard()
    {
        if (m_was_visible)
            m_screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretShown));
    }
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
