// Dragging scenes in the navigator's list: the drop target that follows a
// drag over the list (auto-scroll, the drop line and the folder that would
// take the scenes in) and hands a drop to the screenplay's editor as one
// undoable move, and the timer that drives it every 50 ms.
#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/timer.h>

#include <memory>

class NavigatorControl;
class NavigatorDropTarget;
class VLXmlDataObject;

class NavigatorDragTimer : public wxTimer {
public:
    explicit NavigatorDragTimer(NavigatorDropTarget* target) : m_target(target) {}
    // Zeroes the tick count, then starts.
    void StartTicking(int milliseconds);
    // Refreshes the list, then stops.
    void StopTicking();
    void Notify() override;

private:
    NavigatorDropTarget* m_target;
    int m_ticks = 0;
};

class NavigatorDropTarget : public wxDropTarget {
public:
    explicit NavigatorDropTarget(NavigatorControl* list);
    ~NavigatorDropTarget() override;

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult suggested) override;
    wxDragResult OnDragOver(wxCoord, wxCoord, wxDragResult suggested) override { return suggested; }
    void OnLeave() override {}
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

    // One tick: auto-scroll and the drop feedback from the mouse position.
    void UpdateDropPosition(bool first);
    // Follows a drag at (x, y) of the list; the tick reads the mouse.
    void UpdateDropPositionAt(int x, int y, bool first);
    void StopDragTimer() { m_timer->StopTicking(); }
    bool IsDragTimerRunning() const { return m_timer->IsRunning(); }
    int GetScrollSpeed() const { return m_speed; }
    NavigatorControl* GetList() const { return m_list; }

private:
    NavigatorControl* m_list;
    wxDataObjectComposite* m_composite;  // owned by the base
    VLXmlDataObject* m_xml;              // owned by the composite
    wxTextDataObject* m_text;            // owned by the composite
    std::unique_ptr<NavigatorDragTimer> m_timer;
    int m_speed = 20;
};
