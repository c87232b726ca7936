// Mouse events for the script view as the toolkit delivers them, and a
// main window that records which pop-up menu a context click asked for.
#pragma once

#include "harness/fake_main_window.h"
#include "view_fixture.h"

#include <wx/event.h>

#include <string>
#include <vector>

inline wxMouseEvent MakeMouseEvent(wxEventType type, ScriptViewer& view, const wxPoint& point, long time = 0,
                                   int modifiers = 0)
{
    wxMouseEvent event(type);
    event.SetEventObject(&view);
    event.SetPosition(point);
    event.SetTimestamp(time);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_MOTION;
    return event;
}

inline void SendMouse(ScriptViewer& view, wxEventType type, const wxPoint& point, long time = 0, int modifiers = 0)
{
    wxMouseEvent event = MakeMouseEvent(type, view, point, time, modifiers);
    view.HandleWindowEvent(event);
}

// A press and its release at one point.
inline void Click(ScriptViewer& view, const wxPoint& point, long time, int modifiers = 0)
{
    SendMouse(view, wxEVT_LEFT_DOWN, point, time, modifiers);
    SendMouse(view, wxEVT_LEFT_UP, point, time, modifiers);
}

// The client point in the middle of the line at the position, just right of
// the character boundary.
inline wxPoint PointOf(ScriptViewer& view, Paragraph* paragraph, int offset)
{
    const wxPoint top = view.ScriptPositionToPoint(ScriptPosition(paragraph, offset), false);
    return wxPoint(top.x + 1, top.y + view.LineHeight() / 2);
}

// A main window whose start page shows: closing it succeeds.
class MenuMainWindow : public FakeMainWindow {
public:
    MenuMainWindow() { start_page_shown = true; }
};
