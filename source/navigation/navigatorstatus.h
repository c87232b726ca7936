// The status line at the foot of the navigator pane, where searches,
// replacements, Go To and renaming tell the writer what they are doing or
// what they found, and the page line above it with the page of the caret
// and the script's page total, under the navigator's scene list.
#pragma once

#include <wx/stattext.h>

class ScriptViewer;

class NavigatorStatusLine : public wxStaticText {
public:
    enum { ID_STATUS_LINE = 6005 };

    // The navigator pane places it.
    explicit NavigatorStatusLine(wxWindow* page);

    // Shows the text; nothing is redrawn when it is already shown.
    void SetStatusText(const wxString& text);
};

// The page line: "Page 3 of 120" for the current view.
class NavigatorPageLine : public wxStaticText {
public:
    enum { ID_PAGE_LINE = 6002 };

    // The navigator pane places it.
    explicit NavigatorPageLine(wxWindow* page);

    // Shows the page status of the view (empty for none); nothing is
    // redrawn when the text is already shown.
    void UpdatePageStatus(ScriptViewer* view);
};

// The page line's text for a view: "Page " and the caret's page when the
// caret is in sight, else the page in the middle of the view (its label
// while the pages are locked), then " of " and the page total. The total
// follows the paginator only once it has finished, so it does not count
// up while pages are laid out. Empty while the script has no pages, in the
// Continuous mode and while the index cards show.
wxString PageStatusText(ScriptViewer& view);
