// The format panel as the script view and the windows around it see it.
// The main window holds the panel; until the panel is built it holds a
// null one that says so in the log.
#pragma once

class FormatPanelServices {
public:
    virtual ~FormatPanelServices() = default;

    // Shows the style at the current view's caret again.
    virtual void ShowCurrentStyle() = 0;
};
