#include "harness/modal_answers.h"

#include "foundation/globalhook.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace {

class FailingHook : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        ADD_FAILURE() << "unexpected message box \"" << box.caption.utf8_string() << "\": "
                      << box.message.utf8_string();
        return wxID_CANCEL;
    }
    int RunModal(wxDialog& dialog) override
    {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog.GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
};

}  // namespace

ModalTestHook& UnexpectedModalHook()
{
    static FailingHook hook;
    return hook;
}

ScopedModalAnswers::ScopedModalAnswers()
    : m_previous(GlobalHook<ModalTestHook>::Set(this))
{
}

ScopedModalAnswers::~ScopedModalAnswers()
{
    GlobalHook<ModalTestHook>::Set(m_previous);
    EXPECT_TRUE(m_message_answers.empty()) << m_message_answers.size()
                                           << " queued message answer(s) were not used";
    EXPECT_TRUE(m_dialog_answers.empty()) << m_dialog_answers.size()
                                          << " queued dialog answer(s) were not used";
}

int ScopedModalAnswers::AnswerMessageBox(const MessageBoxRequest& box)
{
    m_messages.push_back(box);
    if (m_message_answers.empty()) {
        ADD_FAILURE() << "no answer queued for message box \"" << box.caption.utf8_string()
                      << "\": " << box.message.utf8_string();
        return wxID_CANCEL;
    }
    int answer = m_message_answers.front();
    m_message_answers.pop_front();
    // A box's style flags name its buttons too; a test that answers with
    // the flag (wxOK) means the button (wxID_OK), which is what the box
    // gives back. Without this the box would read the flag as Cancel.
    switch (answer) {
    case wxOK:
        answer = wxID_OK;
        break;
    case wxYES:
        answer = wxID_YES;
        break;
    case wxNO:
        answer = wxID_NO;
        break;
    case wxCANCEL:
        answer = wxID_CANCEL;
        break;
    default:
        break;
    }
    return answer;
}

int ScopedModalAnswers::RunModal(wxDialog& dialog)
{
    if (m_dialog_answers.empty()) {
        ADD_FAILURE() << "no answer queued for dialog \"" << dialog.GetTitle().utf8_string()
                      << "\"";
        return wxID_CANCEL;
    }
    auto handler = std::move(m_dialog_answers.front());
    m_dialog_answers.pop_front();
    return handler(dialog);
}

void TakeChooserPath(wxFileDialog& files, const wxString& path)
{
    constexpr long kGiveUpMilliseconds = 30000;
    // Set again now and then, in case the chooser dropped the path while it
    // read another folder; not each time, which would start its reading
    // again.
    constexpr long kSetAgainMilliseconds = 500;
    wxStopWatch waited;
    long set_at = 0;
    files.SetPath(path);
    while (files.GetPath() != path) {
        if (waited.Time() > kGiveUpMilliseconds) {
            ADD_FAILURE() << "the file dialog never took " << path.utf8_string() << " (it gives "
                          << files.GetPath().utf8_string() << ")";
            return;
        }
        if (waited.Time() - set_at > kSetAgainMilliseconds) {
            files.SetPath(path);
            set_at = waited.Time();
        }
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

std::function<int(wxDialog&)> ChooseFileAnswer(const wxString& path)
{
    return [path](wxDialog& dialog) {
        TakeChooserPath(static_cast<wxFileDialog&>(dialog), path);
        return wxID_OK;
    };
}

ModalLoopGuard::ModalLoopGuard(wxDialog& dialog, int code, int milliseconds)
{
    m_timer.Bind(wxEVT_TIMER, [&dialog, code](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(code);
    });
    m_timer.StartOnce(milliseconds);
}
