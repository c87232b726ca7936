// Scoped changes to the script view around a change: the caret hidden,
// painting switched off, or the collaboration session's sending held, until
// the guard goes. Each accepts no view.
#pragma once

#include "model/viewerservices.h"

// Hides the view's caret and shows it again when it was visible.
class CaretGuard {
public:
    explicit CaretGuard(ViewerServices* viewer) : m_viewer(viewer)
    {
        m_was_visible = m_viewer != nullptr && m_viewer->IsCaretVisible();
        if (m_was_visible)
            m_viewer->ShowCaret(false);
    }
    ~CaretGuard()
    {
        if (m_was_visible)
            m_viewer->ShowCaret(true);
    }
    CaretGuard(const CaretGuard&) = delete;
    CaretGuard& operator=(const CaretGuard&) = delete;

private:
    ViewerServices* m_viewer;
    bool m_was_visible;
};

// Switches the view's painting off and on again.
class PaintingOff {
public:
    explicit PaintingOff(ViewerServices* viewer) : m_viewer(viewer)
    {
        if (m_viewer != nullptr)
            m_viewer->SetPainting(false);
    }
    ~PaintingOff()
    {
        if (m_viewer != nullptr)
            m_viewer->SetPainting(true);
    }
    PaintingOff(const PaintingOff&) = delete;
    PaintingOff& operator=(const PaintingOff&) = delete;

private:
    ViewerServices* m_viewer;
};

// Holds the collaboration session's single transactions back while it
// lives, so that a change goes out as one transaction at its end.
class SendingHold {
public:
    explicit SendingHold(ViewerServices* viewer) : m_viewer(viewer)
    {
        if (m_viewer != nullptr)
            m_viewer->SetSendingHeld(true);
    }
    ~SendingHold()
    {
        if (m_viewer != nullptr)
            m_viewer->SetSendingHeld(false);
    }
    SendingHold(const SendingHold&) = delete;
    SendingHold& operator=(const SendingHold&) = delete;

private:
    ViewerServices* m_viewer;
};
