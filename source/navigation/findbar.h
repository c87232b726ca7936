// FindPanel: the main window's docked search strip ("find_panel"). Enter in
// its search box searches the current script forward for the typed text,
// case-insensitively, in every element and inside longer words; the cancel
// button or Escape hides the strip and gives the script back the focus.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/event.h>

class MainFrame;
class wxSearchCtrl;

// Queued to the bar after Escape, so that the focus moves to the script
// view only once the pane is hidden and the layout done.
wxDECLARE_EVENT(EVT_FIND_FOCUS_VIEW, wxCommandEvent);

class FindPanel : public VLPanel {
public:
    enum { ID_SEARCH_BOX = 6000 };

    FindPanel(MainFrame* frame, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Before the main window shows the pane: the pane goes first in its
    // dock row and the document notebook second; the search box takes the
    // focus with its text selected.
    void PrepareToShow();
    void ApplyColours();
    wxSearchCtrl* GetSearchBox() const { return m_search; }

    // Enter or the search button: a forward search for the box's text; an
    // empty box does nothing.
    void OnSearch(wxCommandEvent& event);
    // The cancel button or Escape: hides the pane, then (posted) focuses the
    // current script view.
    void OnCancel(wxCommandEvent& event);
    void OnFocusView(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    // Escape in the search box cancels; every other key goes on.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    // Hands a search in the given direction to the main window.
    bool Search(bool forward);

    MainFrame* m_frame;
    wxSearchCtrl* m_search = nullptr;

    wxDECLARE_EVENT_TABLE();
};
