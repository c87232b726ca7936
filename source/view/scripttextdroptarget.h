// The script view's drop targets: ScriptTextDropTarget takes dragged
// script text, plain text, file names and dragged notes, shows where they
// would land with a drop caret and scrolls the view while the mouse is
// held near an edge; ScriptFileDropTarget takes file names only.
#pragma once

#include "model/position.h"
#include "view/scriptviewer.h"

#include <wx/dnd.h>

class ClipboardTextDataObject;
class ScriptTextDropTarget;
class VLXmlDataObject;
class ViewHost;

// Runs the drop target's edge scrolling and drop caret while a drag is
// over the view.
class MouseDragTimer : public TickTimer {
public:
    explicit MouseDragTimer(ScriptTextDropTarget* owner) : m_owner(owner) {}
    void Notify() override;
    // Erases the owner's drop caret, then stops.
    void Stop() override;

private:
    ScriptTextDropTarget* m_owner;
};

class ScriptTextDropTarget : public wxDropTarget {
public:
    explicit ScriptTextDropTarget(ScriptViewer* view);
    ~ScriptTextDropTarget() override;
    ScriptTextDropTarget(const ScriptTextDropTarget&) = delete;
    ScriptTextDropTarget& operator=(const ScriptTextDropTarget&) = delete;

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult suggested) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

    // Asks for the drop caret at the drop position (show) or its removal;
    // the paint handler draws it.
    void DrawDropCaret(bool show);
    void AutoScrollTick(bool first);
    // Acts on data the composite has received in format: what OnData does
    // once the toolkit has handed the data over.
    wxDragResult ActOnData(const wxDataFormat& format, wxDragResult suggested);
    // Draws the drop caret onto the view's paint context when it is shown.
    void PaintDropCaret(wxDC& dc) const;

    ScriptPosition GetDropPosition() const { return m_droppos; }
    void SetDropPosition(const ScriptPosition& position) { m_droppos = position; }
    bool IsDropCaretShown() const { return m_caretshown; }
    int GetScrollStep() const { return m_scrollstep; }
    MouseDragTimer& GetTimer() { return m_timer; }
    wxDataObjectComposite& GetComposite() { return *m_composite; }

private:
    ScriptViewer* m_view;
    wxDataObjectComposite* m_composite;  // owned by the base
    VLXmlDataObject* m_xml;              // parts owned by the composite
    ClipboardTextDataObject* m_text;
    wxFileDataObject* m_files;
    ClipboardTextDataObject* m_note;
    MouseDragTimer m_timer;
    int m_scrollstep = 20;
    ScriptPosition m_droppos;
    ScriptPosition m_drawnpos;
    bool m_caretshown = false;
    wxRect m_caretrect;  // client pixels of the shown drop caret
};

// The main window's target: dropped files are queued for opening and the
// start page closes.
class ScriptFileDropTarget : public wxFileDropTarget {
public:
    explicit ScriptFileDropTarget(ViewHost& host) : m_host(host) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override;

private:
    ViewHost& m_host;
};

// Appends the names to the main window's files waiting to be opened,
// unless a modal dialog of the main window is showing.
void QueueDroppedFiles(ViewHost* main, const wxArrayString& names);
