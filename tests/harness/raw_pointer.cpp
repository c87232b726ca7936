#include "harness/raw_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct RawPointer::Connection {
    Display* display = nullptr;
};

RawPointer::RawPointer() : m_connection(std::make_unique<Connection>())
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    m_connection->display = display;
}

RawPointer::~RawPointer()
{
    if (m_connection->display != nullptr)
        XCloseDisplay(m_connection->display);
}

bool RawPointer::IsOpen() const
{
    return m_connection->display != nullptr;
}

void RawPointer::MoveTo(const wxPoint& screen)
{
    if (!IsOpen())
        return;
    XTestFakeMotionEvent(m_connection->display, -1, screen.x, screen.y, CurrentTime);
    XFlush(m_connection->display);
}

void RawPointer::Press()
{
    if (!IsOpen())
        return;
    XTestFakeButtonEvent(m_connection->display, 1, True, CurrentTime);
    XFlush(m_connection->display);
}

void RawPointer::Release()
{
    if (!IsOpen())
        return;
    XTestFakeButtonEvent(m_connection->display, 1, False, CurrentTime);
    XFlush(m_connection->display);
}

void RawPointer::TapEscape()
{
    if (!IsOpen())
        return;
    const KeyCode code = XKeysymToKeycode(m_connection->display, XK_Escape);
    XTestFakeKeyEvent(m_connection->display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_connection->display, code, False, CurrentTime);
    XFlush(m_connection->display);
}

void RawPointer::WheelNotch(bool vertical)
{
    if (!IsOpen())
        return;
    // Buttons 5 and 7: wheel down and wheel right.
    const unsigned button = vertical ? 5 : 7;
    XTestFakeButtonEvent(m_connection->display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_connection->display, button, False, CurrentTime);
    XFlush(m_connection->display);
}
