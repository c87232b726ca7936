// A seam through which tests answer message boxes and modal dialogs instead
// of showing them: a modal window on the test display would wait forever.
// The program's message box and modal-dialog runner consult the hook first;
// with no hook installed (the normal case) they show the real window.
#pragma once

#include "foundation/globalhook.h"

#include <wx/string.h>

class wxDialog;

// A message box as it would have been shown.
struct MessageBoxRequest {
    MessageBoxRequest(const wxString& message_text, const wxString& caption_text,
                      long box_style = 0, const wxString& ok = wxString(),
                      const wxString& cancel = wxString())
        : message(message_text), caption(caption_text), style(box_style), ok_label(ok),
          cancel_label(cancel)
    {
    }

    wxString message;
    wxString caption;
    long style = 0;  // the toolkit's flags, icon included
    // The custom labels given to the OK and Cancel buttons; empty where the
    // button keeps its standard label.
    wxString ok_label;
    wxString cancel_label;
};

class ModalTestHook {
public:
    virtual ~ModalTestHook() = default;

    // The button the user "pressed" (wxID_OK, wxID_YES, wxID_NO,
    // wxID_CANCEL, or the identifier of a custom button) for a message box.
    virtual int AnswerMessageBox(const MessageBoxRequest& box) = 0;

    // Runs in place of the dialog's modal loop: the test may set the
    // dialog's controls here. Returns the dialog's result code.
    virtual int RunModal(wxDialog& dialog) = 0;
};

// The hook installed through GlobalHook<ModalTestHook> (not owned), or
// null: none is installed in a normal run.
inline ModalTestHook* GetModalTestHook()
{
    return GlobalHook<ModalTestHook>::Get();
}

// A real process of the program under a test. When the environment names a
// report file in ORVANE_TEST_REPORT, InstallProcessTestHook installs a hook
// that answers every message box (OK where there is one, else No or
// Cancel) and every modal dialog (Cancel) without showing it, and writes a
// line "message" TAB caption for each message box to that file. The
// program appends further lines of its state there (AppendProcessTestReport).
// Without the variable nothing is installed and nothing is written.
bool InstallProcessTestHook();
void AppendProcessTestReport(const wxString& line);
// Whether the environment asks for the named action of a process test
// (the variable ORVANE_TEST_ plus the name is set), and only with a report.
bool IsProcessTestActionWanted(const char* name);
