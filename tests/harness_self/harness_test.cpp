// The test harness itself: toolkit assertions fail tests, modal windows are
// answered by tests, timers are stepped, user folders are temporary.
#include "foundation/folders.h"
#include "foundation/testhook.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

namespace {

TEST(Harness, ToolkitAssertionBecomesTestFailure)
{
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(Harness, UserFoldersPointAtTemporaryFolders)
{
    EXPECT_TRUE(GetUserDataPath().StartsWith(TestDataHome())) << GetUserDataPath();
    EXPECT_TRUE(GetSettingsFilePath().StartsWith(TestConfigHome())) << GetSettingsFilePath();
}

TEST(Harness, UnansweredModalWindowFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(GetModalTestHook()->AnswerMessageBox({"Really?", "Question"}),
                            "unexpected message box");
}

TEST(Harness, QueuedAnswersAreGivenInOrder)
{
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_YES);
    answers.AnswerNextMessage(wxID_NO);
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dialog.SetTitle("changed by the test");
        return wxID_OK;
    });
    EXPECT_EQ(GetModalTestHook()->AnswerMessageBox({"one", "Caption"}), wxID_YES);
    EXPECT_EQ(GetModalTestHook()->AnswerMessageBox({"two", "Caption", wxOK, "Go"}), wxID_NO);
    wxDialog dialog(nullptr, wxID_ANY, "Dialog");
    EXPECT_EQ(GetModalTestHook()->RunModal(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetTitle(), "changed by the test");
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].message, "two");
    EXPECT_EQ(answers.Messages()[1].ok_label, "Go");
}

TEST(Harness, TimerIsSteppedWithoutWaiting)
{
    wxEvtHandler owner;
    int ticks = 0;
    owner.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    wxTimer timer(&owner);
    timer.Start(60 * 60 * 1000);
    StepTimer(timer);
    StepTimer(timer);
    timer.Stop();
    EXPECT_EQ(ticks, 2);
}

}  // namespace
