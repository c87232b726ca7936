#pragma once

#include <wx/gdicmn.h>

#include <memory>

// Sends pointer and key events through the X server's test extension on a
// connection of its own, without running the toolkit's event loop.
//
// wxUIActionSimulator yields after every event. That cannot drive a
// system drag and drop: the drag runs a nested loop from the first
// motion, and a simulator call made from a timer blocks that timer's
// source from firing again inside the loop, so the rest of the path never
// arrives. Events sent from here return at once; the toolkit reads them
// whenever its loop, nested or not, next runs.
class RawPointer {
public:
    RawPointer();
    ~RawPointer();
    RawPointer(const RawPointer&) = delete;
    RawPointer& operator=(const RawPointer&) = delete;

    // False when there is no display or it lacks the test extension.
    bool IsOpen() const;

    void MoveTo(const wxPoint& screen);
    void Press();
    void Release();
    void TapEscape();
    // One notch of the wheel: down (vertical) or right (horizontal, a tilt
    // wheel or touch pad), each as the X server's wheel buttons send it.
    void WheelNotch(bool vertical);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
