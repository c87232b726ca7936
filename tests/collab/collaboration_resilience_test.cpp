// Two sessions of one process meet through the relay, and things go wrong:
// the guest's connection breaks while a transaction is half written, while
// its transactions wait for their confirmation, and while it waits for the
// editing lock; the guest comes back by joining again. The Resync command
// is run through its question box, and a replay keeps the caret and the
// scroll position.
#include "app/collaborationcommands.h"
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "collab/pump_until.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "foundation/testhook.h"
#include "model/paragraph.h"
#include "collab/relay_cable.h"
#include "collab/relay_sessions.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/timer.h>
#include <wx/utils.h>


#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

wxString ResilienceText(Screenplay& screenplay)
{
    wxString text;
    for (Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        text += p->GetText() + "\n";
    return text;
}

// Runs an action when a message box is answered, before the box's answer
// is given back (the answers themselves come from the hook installed
// before this one).
class ResilienceWhileBoxIsUp : public ModalTestHook {
public:
    explicit ResilienceWhileBoxIsUp(std::function<void()> action)
        : m_action(std::move(action)), m_previous(GlobalHook<ModalTestHook>::Set(this))
    {
    }
    ~ResilienceWhileBoxIsUp() override { GlobalHook<ModalTestHook>::Set(m_previous); }
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        if (m_action) {
            m_action();
            m_action = nullptr;
        }
        return m_previous->AnswerMessageBox(box);
    }
    int RunModal(wxDialog& dialog) override { return m_previous->RunModal(dialog); }

private:
    std::function<void()> m_action;
    ModalTestHook* m_previous;
};

class ResilienceTest : public RelaySessionsTest {
protected:
    void Host()
    {
        ASSERT_TRUE(relay.Listening());
        ScopedPref name("Name", "Ann");
        host = Open("Pilot", {{Element::Action, "The door opens."}, {Element::Action, "Rain falls."}});
        ASSERT_TRUE(host.session->Host(kTestSecurityWord));
        ASSERT_TRUE(PumpUntil([&] { return host.session->GetSessionId() != "none"; }));
    }

    // A guest joins through a cable of its own and is approved.
    Side Join(const wxString& name)
    {
        ScopedPref writer("Name", "Bea");
        cable = std::make_unique<RelayCable>(relay.Port());
        ScopedPref through("Collaboration/Port", static_cast<long>(cable->Port()));
        Side side = Open(name, {{Element::Action, ""}});
        EXPECT_TRUE(side.session->Join(host.session->GetSessionId(), kTestSecurityWord));
        EXPECT_TRUE(PumpUntil([&] { return !host.session->GetWaitingJoiners().empty(); }));
        if (!host.session->GetWaitingJoiners().empty())
            host.session->Approve(host.session->GetWaitingJoiners().front().first, true);
        EXPECT_TRUE(PumpUntil([&] {
            return side.session->IsApproved() && !side.session->IsWaitingApproval() && !side.session->IsSyncing() &&
                   side.session->GetPeers().size() == 1;
        }));
        return side;
    }

    void Meet()
    {
        Host();
        if (HasFatalFailure())
            return;
        guest = Join("Untitled");
    }

    // The text of a native file as a new document reads it.
    wxString SavedText(const wxString& path, bool autosave = false)
    {
        Document reader(main.frame, "Reader");
        if (!(autosave ? reader.LoadAutosave(path) : reader.Load(path, true)))
            return "<unreadable>";
        return ResilienceText(*reader.GetScreenplay());
    }

    // The loss as the writer sees it: the session is over, one message
    // says why, and the copy, a save of it and its autosave copy hold
    // everything it had.
    void ExpectEndedWhole(Side& side, ScopedModalAnswers& answers, const wxString& expected)
    {
        EXPECT_TRUE(PumpUntil([&] { return !answers.Messages().empty(); }));
        EXPECT_FALSE(side.session->IsConnected());
        EXPECT_EQ(side.session->GetMode(), Collaboration::kNoSession);
        EXPECT_EQ(side.session->PendingCount(), 0u);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, "Collaboration Ended");
        EXPECT_EQ(answers.Messages()[0].message,
                  "The collaboration has ended because the network connection has been closed.");
        EXPECT_EQ(ResilienceText(side.view->GetScreenplay()), expected);
        const wxString path = folder + "/after-loss.orvane";
        ASSERT_TRUE(side.document->Save(path, true));
        EXPECT_EQ(SavedText(path), expected);
        ASSERT_TRUE(side.document->Autosave(true));
        EXPECT_EQ(SavedText(side.document->last_autosave_path, true), expected);
    }

    std::unique_ptr<RelayCable> cable;
    Side host;
    Side guest;
};

}  // namespace

// "Resync This Copy..." asks first; OK through the real box brings the
// relay's copy, Cancel leaves the copy as it is.
TEST_F(ResilienceTest, TheResyncCommandAnsweredWithOkResyncsTheCopy)
{
    Meet();
    ASSERT_FALSE(HasFailure());
    guest.session->SetSendingHeld(true);
    guest.TypeAt(guest.view->GetScreenplay().root, 0, "Stray ");
    guest.session->SetSendingHeld(false);
    const wxString stray = ResilienceText(guest.view->GetScreenplay());
    ASSERT_NE(stray, ResilienceText(host.view->GetScreenplay()));

    // Neither session's tab is the one shown.
    AddDocument("Other", {{Element::Action, "Elsewhere."}});
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    CollaborationResync(*guest.view);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Resync This Copy");
    EXPECT_EQ(answers.Messages()[0].message, "Would you like to manually resync your copy to the collaboration version?");
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(ResilienceText(guest.view->GetScreenplay()), stray);

    // The host's change reaches the guest's socket while the box is up:
    // the socket's event waits until the box has closed.
    answers.AnswerNextMessage(wxOK);
    ResilienceWhileBoxIsUp during([&] {
        host.TypeAt(host.view->GetScreenplay().root, 0, "Then ");
        wxMilliSleep(300);
    });
    CollaborationResync(*guest.view);
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_TRUE(PumpUntil([&] {
        return ResilienceText(guest.view->GetScreenplay()) == ResilienceText(host.view->GetScreenplay());
    }));
    EXPECT_TRUE(PumpUntil([&] { return !guest.session->IsSyncing(); }));
    EXPECT_TRUE(guest.session->IsConnected());
}

// The guest's connection breaks in the middle of a long transaction: the
// relay never passes the piece on, the guest keeps its whole copy, and
// joining again brings the session's copy, which the host has too.
TEST_F(ResilienceTest, AConnectionLostInTheMiddleOfATransactionLeavesTheCopyWhole)
{
    Meet();
    ASSERT_FALSE(HasFailure());
    const wxString before = ResilienceText(host.view->GetScreenplay());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    // The typed run goes out as one transaction of some 20000 bytes; a
    // little of it gets through.
    const long sent = cable->Forwarded();
    cable->CutAfter(300);
    Paragraph* last = guest.view->GetScreenplay().root->GetNext();
    guest.TypeAt(last, last->GetLength(), " " + wxString('w', 20000));
    const wxString mine = ResilienceText(guest.view->GetScreenplay());
    ASSERT_TRUE(PumpUntil([&] { return cable->IsCut(); }));
    EXPECT_LT(cable->Forwarded() - sent, 20000);
    ExpectEndedWhole(guest, answers, mine);
    EXPECT_TRUE(PumpUntil([&] { return host.session->GetPeers().empty(); }));
    EXPECT_EQ(ResilienceText(host.view->GetScreenplay()), before);
    EXPECT_TRUE(host.session->IsConnected());

    Side back = Join("Again");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ResilienceText(back.view->GetScreenplay()), before);
}

// Transactions the relay has taken but not yet confirmed when the
// connection breaks: the copy keeps them, the relay has committed them to
// the others, and joining again brings them back from the relay.
TEST_F(ResilienceTest, AConnectionLostWithTransactionsAwaitingConfirmationLosesNothingCommitted)
{
    Meet();
    ASSERT_FALSE(HasFailure());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    cable->HoldReplies();
    guest.TypeAt(guest.view->GetScreenplay().root, 0, "First. ");
    Paragraph* last = guest.view->GetScreenplay().root->GetNext();
    guest.TypeAt(last, last->GetLength(), " Second.");
    EXPECT_GE(guest.session->PendingCount(), 2u);
    const wxString mine = ResilienceText(guest.view->GetScreenplay());
    ASSERT_TRUE(PumpUntil([&] { return ResilienceText(host.view->GetScreenplay()) == mine; }));
    EXPECT_GE(guest.session->PendingCount(), 2u);
    cable->Cut();
    ExpectEndedWhole(guest, answers, mine);

    Side back = Join("Again");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ResilienceText(back.view->GetScreenplay()), mine);
    // The session goes on with the copy that came back.
    back.TypeAt(back.view->GetScreenplay().root, 0, "Third. ");
    EXPECT_TRUE(PumpUntil([&] {
        return ResilienceText(host.view->GetScreenplay()) == ResilienceText(back.view->GetScreenplay());
    }));
}

// The relay goes away while the guest waits for the editing lock: the wait
// ends at once, nothing is changed, and both writers are told.
TEST_F(ResilienceTest, TheRelayClosingWhileTheLockIsAwaitedEndsTheWaitAndBothSessions)
{
    Meet();
    ASSERT_FALSE(HasFailure());
    const wxString copy = ResilienceText(guest.view->GetScreenplay());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);  // the lock's refusal
    answers.AnswerNextMessage(wxID_OK);  // the guest's end
    answers.AnswerNextMessage(wxID_OK);  // the host's end
    cable->HoldReplies();
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { relay.Stop(); });
    stop.StartOnce(300);
    const wxLongLong start = wxGetLocalTimeMillis();
    EXPECT_FALSE(guest.session->LockForEditing());
    EXPECT_LT((wxGetLocalTimeMillis() - start).GetValue(), Collaboration::kLockWaitMs);
    EXPECT_FALSE(guest.session->IsLockHeld());
    EXPECT_FALSE(guest.session->IsWaitingForLock());
    EXPECT_TRUE(PumpUntil([&] { return answers.Messages().size() == 3; }));
    EXPECT_FALSE(guest.session->IsConnected());
    EXPECT_FALSE(host.session->IsConnected());
    size_t ended = 0;
    for (const ShownMessage& shown : answers.Messages())
        ended += shown.caption == "Collaboration Ended" ? 1 : 0;
    EXPECT_EQ(ended, 2u);
    EXPECT_EQ(ResilienceText(guest.view->GetScreenplay()), copy);
}

// The relay goes away: every writer, the host as much as a guest, and a
// host alone as much as one with guests, is told with the same message
// that the collaboration has ended.
void ExpectEveryoneToldTheRelayWent(RelayThread& relay, size_t writers)
{
    ScopedModalAnswers answers;
    for (size_t k = 0; k < writers; ++k)
        answers.AnswerNextMessage(wxID_OK);
    relay.Stop();
    EXPECT_TRUE(PumpUntil([&] { return answers.Messages().size() >= writers; }));
    // Nothing more comes later.
    PumpUntil([] { return false; }, 300);
    ASSERT_EQ(answers.Messages().size(), writers);
    for (const ShownMessage& shown : answers.Messages()) {
        EXPECT_EQ(shown.caption, "Collaboration Ended");
        EXPECT_EQ(shown.message, "The collaboration has ended because the network connection has been closed.");
    }
}

TEST_F(ResilienceTest, TheRelayGoingAwayTellsAHostAloneThatTheCollaborationEnded)
{
    Host();
    ASSERT_FALSE(HasFailure());
    ExpectEveryoneToldTheRelayWent(relay, 1);
    EXPECT_FALSE(host.session->IsConnected());
}

TEST_F(ResilienceTest, TheRelayGoingAwayTellsTheHostAsItTellsTheGuest)
{
    Meet();
    ASSERT_FALSE(HasFailure());
    ExpectEveryoneToldTheRelayWent(relay, 2);
    EXPECT_FALSE(host.session->IsConnected());
    EXPECT_FALSE(guest.session->IsConnected());
}
