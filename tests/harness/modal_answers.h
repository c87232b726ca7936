// Answers for message boxes and modal dialogs during a test. Outside a
// ScopedModalAnswers any message box or modal dialog fails the test and is
// answered with Cancel, so nothing modal ever waits on the test display.
#pragma once

#include "foundation/testhook.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <vector>

class wxFileDialog;

// A message box that was answered: text, caption, style and custom labels.
using ShownMessage = MessageBoxRequest;

class wxDialog;

// Ends a dialog's real modal loop with `code` if it still runs after
// `milliseconds`, so a dialog that ignores the test's keys or clicks fails
// the test instead of waiting for ever. Lives for the loop it guards.
class ModalLoopGuard {
public:
    ModalLoopGuard(wxDialog& dialog, int code, int milliseconds);

private:
    wxTimer m_timer;
};

class ScopedModalAnswers : public ModalTestHook {
public:
    ScopedModalAnswers();
    ~ScopedModalAnswers() override;

    // Queues the button for the next message box: its identifier (wxID_OK)
    // or its style flag (wxOK), which counts as the same button.
    void AnswerNextMessage(int button) { m_message_answers.push_back(button); }

    // Queues the handler that stands in for the next dialog's modal loop.
    void AnswerNextDialog(std::function<int(wxDialog&)> handler)
    {
        m_dialog_answers.push_back(std::move(handler));
    }

    // Every message box shown while this object was installed, in order.
    const std::vector<ShownMessage>& Messages() const { return m_messages; }

    int AnswerMessageBox(const MessageBoxRequest& box) override;
    int RunModal(wxDialog& dialog) override;

private:
    ModalTestHook* m_previous;
    std::deque<int> m_message_answers;
    std::deque<std::function<int(wxDialog&)>> m_dialog_answers;
    std::vector<ShownMessage> m_messages;
};

// Puts the path into a file dialog and waits until the dialog gives it
// back. The toolkit's chooser takes a path only once it has read the path's
// folder, which takes the longer the busier the machine: the wait is long,
// and a chooser that never takes the path fails the test rather than
// answering with another one.
void TakeChooserPath(wxFileDialog& files, const wxString& path);

// The answer for a file dialog: the path (TakeChooserPath), chosen with OK.
std::function<int(wxDialog&)> ChooseFileAnswer(const wxString& path);

// The hook that is installed when no test has installed its own.
ModalTestHook& UnexpectedModalHook();
