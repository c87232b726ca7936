// Where a window opens: centred on the window it belongs to, or beside a
// place on the screen it points at without covering it; always inside the
// screen's work area. Pure geometry in screen pixels.
#pragma once

#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

class wxShowEvent;
class wxSingleChoiceDialog;
class wxWindow;

// The top-left corner of a window of the size centred on frame, moved into
// area as far as it fits.
wxPoint CentredOn(const wxRect& frame, const wxSize& size, const wxRect& area);

// The top-left corner of a window of the size that leaves target in sight:
// below it, or above it where there is no room below, or else right or
// left of it; centred on it along the other direction, inside area.
wxPoint BesideTarget(const wxRect& target, const wxSize& size, const wxRect& area);

// The work area of the screen that shows the window (the first screen's
// without one).
wxRect WorkAreaOf(const wxWindow* window);

// Readies a single-choice dialog before it is shown: its list shows every
// choice whole (up to kChoiceRowsShown, a scroll bar beyond), the dialog
// takes the size of its contents and the program's minimum width, and it
// stands centred on its parent's top-level window (or the main window).
inline constexpr int kChoiceRowsShown = 12;
void PrepareChoiceDialog(wxSingleChoiceDialog& dialog);

// While it lives, holds a window that is about to show at the place it has
// now: when the window shows somewhere else and in another size before the
// program's next turn, it gets its place back, once. When the toolkit does
// not know the size of a window's frame (it forgets it when another window
// of the kind is hidden and kept, as the print dialog is), it maps the
// window in a placeholder size first, and a window manager places that as
// it likes, at the screen's corner under some, whatever was asked. A window
// the manager merely placed keeps where it was put.
class KeptPlacement {
public:
    explicit KeptPlacement(wxTopLevelWindow& window);
    ~KeptPlacement();
    KeptPlacement(const KeptPlacement&) = delete;
    KeptPlacement& operator=(const KeptPlacement&) = delete;

private:
    void OnShow(wxShowEvent& event);

    wxWeakRef<wxTopLevelWindow> m_window;
    wxRect m_placed;
};
