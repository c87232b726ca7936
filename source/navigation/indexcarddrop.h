// Dragging index cards. A card drag stays inside its own view: the press
// captures the mouse, the drop slot and its marker follow the pointer, a
// timer scrolls the view while the pointer is held near its top or bottom
// edge, and the release moves (with Ctrl, copies) the selected scenes there
// as one undoable "Drag and Drop". The view's drop target takes files
// dropped from the desktop, which are opened as documents, and refuses
// cards dragged from anywhere else.
#pragma once

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/timer.h>

class IndexCards;

// One 50 ms tick of a card drag: edge scrolling and the drop slot.
class IndexCardsDragTimer : public wxTimer {
public:
    explicit IndexCardsDragTimer(IndexCards* view) : m_view(view) {}
    bool Start(int milliseconds = -1, bool one_shot = wxTIMER_CONTINUOUS) override;
    void Notify() override;
    int GetTicks() const { return m_ticks; }

private:
    IndexCards* m_view;
    int m_ticks = 0;
};

class IndexCardsDropTarget : public wxDropTarget {
public:
    explicit IndexCardsDropTarget(IndexCards* view);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

private:
    IndexCards* m_view;
    wxDataObjectComposite* m_composite;  // owned by the base
    wxFileDataObject* m_files;           // owned by the composite
};
