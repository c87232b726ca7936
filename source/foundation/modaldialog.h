// Running a dialog modally over the main window. Every modal dialog of the
// program goes through ShowModalDialog, so that the main window always knows
// which dialog runs modally and can raise it when another window of the
// program is activated.
#pragma once

#include <functional>

class DialogHost;
class wxDialog;

// Shows the dialog modally and returns its result code. A VLDialog runs its
// own ShowModal. Any other dialog first hides the current view's floating
// tool windows when its parent is the main window, then is the main
// window's current modal dialog for the duration of its loop: a dialog that
// was current before is disabled meanwhile (unless it runs modally itself,
// which keeps it from input already), then enabled, current and raised
// again. The window that had the focus before gets it back. main may
// be null (no main window).
int ShowModalDialog(DialogHost* main, wxDialog* dialog);

// The bookkeeping of ShowModalDialog for a dialog that is not a VLDialog,
// around the given modal loop (the message box runs a test's answer in
// place of the loop).
int RunAsModalDialog(DialogHost* main, wxDialog& dialog,
                     const std::function<int()>& modal_loop);
