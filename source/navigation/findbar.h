// FindPanel: the main window's docked search strip ("find_panel"). Enter in
// its search box, or its Next button, searches the current script forward
// for the typed text, Shift+Enter or its Previous button backward, case-insensitively, in
// every element and inside longer words; the cancel button or Escape hides
// the strip and gives the script back the focus.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/event.h>

class MainFrame;
class wxCustomButton;
class wxSearchCtrl;

// Queued to the bar after Escape, so that the focus moves to the script
// view only once the pane is hidden and the layout done.
wxDECLARE_EVENT(EVT_FIND_FOCUS_VIEW, wxCommandEvent);

class FindPanel : public VLPanel {
public:
    enum { ID_SEARCH_BOX = 6000, ID_NEXT = 6001, ID_PREVIOUS = 6002 };

    FindPanel(MainFrame* frame, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Before the main window shows the pane: the pane goes first in its
    // dock row and the document notebook second; the search box takes the
    // focus with its text selected.
    void PrepareToShow();
    void ApplyColours();
    wxSearchCtrl* GetSearchBox() const { return m_search; }
    wxCustomButton* GetNextButton() const { return m_next; }
    wxCustomButton* GetPreviousButton() const { return m_previous; }

    // Enter or the search button: a forward search for the box's text; an
    // empty box does nothing.
    void OnSearch(wxCommandEvent& event);
    // The Next and Previous buttons: a search forward or backward, after
    // which the search box has the focus with its text selected.
    void OnNext(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    // The cancel button or Escape: hides the pane, then (posted) focuses the
    // current script view.
    void OnCancel(wxCommandEvent& event);
    void OnFocusView(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    // Escape in any of the bar's controls cancels; Shift+Enter in the search
    // box searches backward; Tab on a button moves through the program's
    // tab order; every other key goes on.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    // Hands a search in the given direction to the main window.
    bool Search(bool forward);
    // A picture-only push button of the bar.
    wxCustomButton* MakeButton(wxWindowID id, const wxString& picture, const wxString& name);

    MainFrame* m_frame;
    wxSearchCtrl* m_search = nullptr;
    wxCustomButton* m_next = nullptr;
    wxCustomButton* m_previous = nullptr;

    wxDECLARE_EVENT_TABLE();
};
