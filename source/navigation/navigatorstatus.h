// The status line at the foot of the navigator pane, where searches,
// replacements, Go To and renaming tell the writer what they are doing or
// what they found. The scene list above it comes with the navigator proper.
#pragma once

#include <wx/stattext.h>

class NavigatorStatusLine : public wxStaticText {
public:
    enum { ID_STATUS_LINE = 6005 };

    // Puts itself at the bottom of the page, which it lays out with a sizer.
    explicit NavigatorStatusLine(wxWindow* page);

    // Shows the text; nothing is redrawn when it is already shown.
    void SetStatusText(const wxString& text);
};
