// Which help page the Help command opens: the page of the window that has
// the keyboard focus when the command runs, or of the nearest window above
// it that has one. Only windows that leave the main window's Help command
// reachable (panes of the main window and modeless windows) are listed; a
// modal dialog blocks the command, so its page is reached from the index.
#pragma once

#include <wx/string.h>

#include <vector>

class wxWindow;

// The help page (a file name of the help folder) for the window, looked for
// from the window up through its parents; empty when none has a topic.
wxString HelpTopicFor(const wxWindow* window);

// Every page the table names, once each, in the table's order.
std::vector<wxString> HelpTopicPages();
