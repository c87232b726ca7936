// "This Session" and the user timer over a stand-in main window: the
// figures shown, Copy, Reset, setting and running the timer, and the report
// when it runs out.
#include "aids/sessiondialog.h"
#include "aids/usertimer.h"
#include "fixtures/screenplay_builder.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "model/sessionstats.h"
#include "prefs/prefs.h"
#include "view/keyrules.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

enum { kCopy = 6006, kReset = 6007, kSet = 6009, kStart = 6010 };

class FakeSessionHost : public SessionHost {
public:
    int64_t GetSessionSeconds() const override { return seconds; }
    void RestartSessionClock() override
    {
        seconds = 0;
        ++restarts;
    }
    std::vector<Screenplay*> GetOpenScreenplays() const override { return open; }
    Screenplay* GetSessionScreenplay() const override { return current; }
    bool IsTypingRunOpen() const override { return typing; }

    int64_t seconds = 0;
    int restarts = 0;
    std::vector<Screenplay*> open;
    Screenplay* current = nullptr;
    bool typing = false;
};

class SessionDialogTest : public ::testing::Test {
protected:
    SessionDialogTest() : frame(new wxFrame(nullptr, wxID_ANY, "Main")), timer(host)
    {
        NewWordCount = 0;
        SessionClosedPages = 0;
        screenplay = BuildScreenplay({{Element::Action, "Three words here."}, {Element::Action, "And two."}});
        // Five pages now, three at the first complete pagination.
        screenplay->pagecount = 5;
        screenplay->complete_pagecount = 3;
        host.open = {screenplay.get()};
        frame->Show();
    }
    ~SessionDialogTest() override
    {
        timer.Stop();
        frame->Destroy();
        NewWordCount = 0;
        SessionClosedPages = 0;
    }
    // Runs the dialog's ShowModal with the test standing in for its loop.
    void Show(SessionDialog& dialog)
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
        dialog.ShowModal();
    }

    wxFrame* frame;
    FakeSessionHost host;
    UserTimer timer;
    std::unique_ptr<Screenplay> screenplay;
};

TEST_F(SessionDialogTest, ShowsTheSessionTheTimerAndTheCurrentDocument)
{
    host.seconds = 90061;
    NewWordCount = 7;
    SessionClosedPages = 2;
    timer.Set(1800);
    SessionDialog dialog(frame, host, timer);
    Show(dialog);
    EXPECT_EQ(dialog.GetTimeText(), "1:01:01:01");
    EXPECT_EQ(dialog.GetRemainingText(), "00:30:00");
    EXPECT_EQ(dialog.GetWordsText(), "Total words typed:  7");
    EXPECT_EQ(dialog.GetPagesText(), "Net new pages:  4") << "two closed and two gained";
    EXPECT_FALSE(dialog.IsDocumentBoxShown()) << "no current document";
    EXPECT_EQ(dialog.FindWindow(kStart)->GetLabel(), "&Start");

    host.current = screenplay.get();
    SessionClosedPages = -9;
    Show(dialog);
    EXPECT_TRUE(dialog.IsDocumentBoxShown());
    EXPECT_EQ(dialog.FindWindowByName("ID_STATICTEXT_CURRENTWORDS")->GetLabel(), "Total words:  5");
    EXPECT_EQ(dialog.FindWindowByName("ID_STATICTEXT_CURRENTPAGES")->GetLabel(), "Total pages:  5");
    EXPECT_EQ(dialog.GetPagesText(), "Net new pages:  0") << "never below 0";

    dialog.Show();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK) << "a dialog already shown is not run again";
    dialog.Hide();
}

TEST_F(SessionDialogTest, CopyPutsTheSessionLinesOnTheClipboard)
{
    host.seconds = 65;
    NewWordCount = 3;
    SessionDialog dialog(frame, host, timer);
    Show(dialog);
    PressButton(dialog, kCopy);
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), "Total session time: 00:01:05\nTotal words typed:  3\nNet new pages:  2");
}

TEST_F(SessionDialogTest, ResetClearsTheSessionOnlyAfterOk)
{
    host.seconds = 500;
    NewWordCount = 9;
    SessionClosedPages = 4;
    timer.Set(600);
    timer.elapsed = 100;
    SessionDialog dialog(frame, host, timer);
    Show(dialog);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    PressButton(dialog, kReset);
    EXPECT_EQ(answers.Messages().at(0).message, "This will reset the current session time, word count, and pages.");
    EXPECT_EQ(answers.Messages().at(0).caption, "Reset Session Statistics");
    EXPECT_EQ(NewWordCount, 9u);
    EXPECT_EQ(host.restarts, 0);

    answers.AnswerNextMessage(wxID_OK);
    PressButton(dialog, kReset);
    EXPECT_EQ(host.restarts, 1);
    EXPECT_EQ(dialog.GetTimeText(), "00:00:00");
    EXPECT_EQ(NewWordCount, 0u);
    EXPECT_EQ(SessionClosedPages, 0);
    EXPECT_EQ(dialog.GetWordsText(), "Total words typed:  0");
    EXPECT_EQ(dialog.GetPagesText(), "Net new pages:  0");
    EXPECT_EQ(screenplay->complete_pagecount, 5) << "the session starts at today's pages";
    EXPECT_EQ(timer.elapsed, 100) << "the user timer is left alone";
}

TEST_F(SessionDialogTest, TheTimerDialogNeedsAMinuteAndShowsTheLastDuration)
{
    ScopedPref last("Last set timer", 5400L);
    SessionTimerDialog dialog(frame);
    EXPECT_EQ(dialog.GetHours()->GetValue(), 1);
    EXPECT_EQ(dialog.GetMinutes()->GetValue(), 30);
    const struct {
        int hours, minutes;
        bool ok;
    } cases[] = {{0, 0, false}, {0, 1, true}, {2, 0, true}};
    for (const auto& c : cases) {
        dialog.GetHours()->SetValue(c.hours);
        dialog.GetMinutes()->SetValue(c.minutes);
        wxSpinEvent spin(wxEVT_SPINCTRL, dialog.GetMinutes()->GetId());
        dialog.GetEventHandler()->ProcessEvent(spin);
        EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.ok) << c.hours << ":" << c.minutes;
    }
    dialog.SetDuration(0);
    EXPECT_EQ(dialog.GetHours()->GetValue(), 2) << "zero changes nothing";
}

TEST_F(SessionDialogTest, AFinishedTimerReportsTheWordsAndPagesSinceItWasSet)
{
    NewWordCount = 10;
    SessionClosedPages = 1;
    timer.Set(3);
    NewWordCount = 13;
    SessionClosedPages = 2;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    for (int i = 0; i < 3; ++i)
        timer.Notify();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Timer Finished");
    EXPECT_EQ(answers.Messages()[0].message,
              "The timer set for 00:00:03 has finished.\n\nTotal new words typed: 3\n\nNet new pages: 3");
    EXPECT_EQ(timer.GetRemaining(), 0);
    EXPECT_FALSE(timer.StartCounting()) << "a finished timer is set anew first";
}

TEST_F(SessionDialogTest, ATimerThatEndsDuringTypingReportsWhenTheRunEnds)
{
    timer.Set(1);
    host.typing = true;
    ScopedModalAnswers answers;
    timer.Notify();
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(timer.message_pending);
    answers.AnswerNextMessage(wxID_OK);
    TypingRunEnded();
    EXPECT_EQ(answers.Messages().size(), 1u);
    TypingRunEnded();
    EXPECT_EQ(answers.Messages().size(), 1u) << "reported once";
}

// The writer sets 0 hours 1 minute, starts the timer and closes the real
// window with the mouse; the duration is kept as the last one set.
TEST_F(SessionDialogTest, TheWriterSetsAndStartsTheTimerInTheRealWindow)
{
    ScopedPref last("Last set timer", 1800L);
    SessionDialog dialog(frame, host, timer);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& set = dynamic_cast<SessionTimerDialog&>(shown);
        EXPECT_EQ(set.GetMinutes()->GetValue(), 30);
        set.GetHours()->SetValue(0);
        set.GetMinutes()->SetValue(1);
        return static_cast<int>(wxID_OK);
    });
    wxUIActionSimulator sim;
    bool running_in_loop = false;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(kSet))); }, [&] { sim.MouseClick(); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(kStart))); }, [&] { sim.MouseClick(); },
                 [&] { running_in_loop = timer.IsRunning(); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); }, [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(running_in_loop);
    EXPECT_EQ(timer.duration, 60);
    EXPECT_EQ(GetPrefs().GetInt("Last set timer"), 60);
    EXPECT_EQ(dialog.FindWindow(kStart)->GetLabel(), "&Stop");
    EXPECT_FALSE(dialog.FindWindow(kSet)->IsEnabled());
    EXPECT_EQ(dialog.GetRemainingText(), "00:01:00");
    PressButton(dialog, kStart);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(dialog.FindWindow(kStart)->GetLabel(), "&Start");
}

}  // namespace
