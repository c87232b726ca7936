// Two sessions of one process meet through the relay on 127.0.0.1: the
// host's script reaches the joiner, a typed change travels, the lock and
// the end of the session behave as the other participant sees them.
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/collabframe.h"
#include "collab/pump_until.h"
#include "collab/relay_thread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "collab/relay_sessions.h"
#include "collab/recording_proxy.h"
#include "collab/securechannel.h"

#include "chrome/expandtextctrl.h"
#include "chrome/vlhtmlwindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>

namespace {

wxString ScriptText(Screenplay& screenplay)
{
    wxString text;
    for (Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        text += p->GetText() + "\n";
    return text;
}

class TwoSessionsTest : public RelaySessionsTest {
protected:
    // The host shares its script, the joiner asks, is approved and
    // receives the snapshot.
    void Meet() { RelaySessionsTest::Meet(host, guest); }

    // The host types at the end of the first paragraph and the guest's
    // copy receives it.
    void HostAddsSlowly()
    {
        Paragraph* first = host.Script().root;
        host.TypeAt(first, first->GetLength(), " Slowly.");
        ASSERT_TRUE(PumpUntil([&] { return guest.Script().root->GetText() == "The door opens. Slowly."; }));
    }

    // Both sessions opened their chat windows on the way in.
    void MeetWithChats()
    {
        Meet();
        ASSERT_NE(guest.session->GetChat(), nullptr);
        ASSERT_NE(host.session->GetChat(), nullptr);
    }

    Side host;
    Side guest;
};

}  // namespace

TEST_F(TwoSessionsTest, AJoinerGetsTheHostsScriptAndTypedTextTravels)
{
    Meet();
    EXPECT_EQ(ScriptText(guest.view->GetScreenplay()), ScriptText(host.view->GetScreenplay()));
    EXPECT_EQ(guest.session->GetSessionName(), "Pilot");
    EXPECT_EQ(guest.document->GetDisplayName(), "Pilot");
    EXPECT_EQ(host.session->GetPeers().front().name, "Bea");
    EXPECT_EQ(guest.session->GetPeers().front().name, "Ann");

    // The host types at the end of the first paragraph.
    HostAddsSlowly();
    ASSERT_FALSE(HasFatalFailure());
    // The relay confirmed it: nothing is left waiting on the host.
    EXPECT_TRUE(PumpUntil([&] { return host.session->PendingCount() == 0; }));
    EXPECT_EQ(ScriptText(guest.view->GetScreenplay()), ScriptText(host.view->GetScreenplay()));
}

TEST_F(TwoSessionsTest, TheEditingLockIsSeenByTheOtherAndGivenBack)
{
    Meet();
    ASSERT_TRUE(host.session->LockForEditing());
    EXPECT_TRUE(host.session->IsLockHeld());
    EXPECT_TRUE(PumpUntil([&] { return guest.session->IsLockedByOther(); }));
    EXPECT_TRUE(guest.session->IsBusy());
    host.session->UnlockForEditing();
    EXPECT_TRUE(PumpUntil([&] { return !guest.session->IsLockedByOther() && !host.session->IsLockHeld(); }));
}

TEST_F(TwoSessionsTest, LeavingTellsTheOtherAndKeepsItsSession)
{
    Meet();
    guest.session->EndSession();
    EXPECT_FALSE(guest.session->IsConnected());
    EXPECT_TRUE(PumpUntil([&] { return host.session->GetPeers().empty(); }));
    EXPECT_TRUE(host.session->IsConnected());
    host.session->EndSession();
}

TEST_F(TwoSessionsTest, AnUndoOfAParagraphTheOtherChangedSinceIsRefused)
{
    Meet();
    HostAddsSlowly();
    ASSERT_FALSE(HasFatalFailure());

    // The guest adds to the same paragraph after the host's command.
    Paragraph* theirs = guest.Script().root;
    guest.TypeAt(theirs, theirs->GetLength(), " Quietly.");
    ASSERT_TRUE(PumpUntil([&] { return host.view->GetScreenplay().root->GetText() == "The door opens. Slowly. Quietly."; }));

    ScriptCommandProcessor& history = host.view->GetEditor().Processor();
    ASSERT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(host.view->GetScreenplay().root->GetText(), "The door opens. Slowly. Quietly.");
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(TwoSessionsTest, ACopyOutOfStepIsResyncedAndLeavingWithAResyncWaitsForIt)
{
    Meet();
    HostAddsSlowly();
    ASSERT_FALSE(HasFatalFailure());

    // The guest's copy changes without the others hearing of it.
    guest.session->SetSendingHeld(true);
    guest.TypeAt(guest.Script().root, 0, "Stray ");
    guest.session->SetSendingHeld(false);
    ASSERT_NE(ScriptText(guest.view->GetScreenplay()), ScriptText(host.view->GetScreenplay()));

    guest.session->RequestResync();
    ASSERT_TRUE(PumpUntil([&] {
        return ScriptText(guest.view->GetScreenplay()) == ScriptText(host.view->GetScreenplay());
    }));
    EXPECT_TRUE(guest.session->IsConnected());
    EXPECT_TRUE(PumpUntil([&] { return !guest.session->IsSyncing(); }));

    // Leaving with a resync: still in the session when asked, gone once the
    // relay's copy has been loaded, and that copy is the host's.
    guest.session->SetSendingHeld(true);
    guest.TypeAt(guest.Script().root, 0, "Again ");
    guest.session->SetSendingHeld(false);
    guest.session->RequestResyncAndLeave();
    EXPECT_TRUE(guest.session->IsConnected());
    ASSERT_TRUE(PumpUntil([&] { return !guest.session->IsConnected(); }));
    EXPECT_EQ(ScriptText(guest.view->GetScreenplay()), ScriptText(host.view->GetScreenplay()));
}

TEST_F(TwoSessionsTest, AChatLineWithASlashReachesTheOthersWindow)
{
    MeetWithChats();
    ASSERT_FALSE(HasFatalFailure());
    CollaborationChatDialog* mine = guest.session->GetChat();
    CollaborationChatDialog* theirs = host.session->GetChat();
    EXPECT_EQ(mine->GetUserList()->ToText().Strip(wxString::both), "Bea (you)\nAnn");
    EXPECT_EQ(mine->GetTitle(), "Collaboration - Pilot");
    mine->SendMessage("Meet at 5/6 <b>now</b>");
    ASSERT_TRUE(PumpUntil([&] { return theirs->GetLog().GetPlain().Contains("Bea: Meet at 5/6 <b>now</b>"); }));
    EXPECT_TRUE(theirs->GetLog().GetHtml().Contains("Meet at 5/6 &lt;b&gt;now&lt;/b&gt;"));
    EXPECT_TRUE(mine->GetLog().GetPlain().Contains("Bea: Meet at 5/6 <b>now</b>"));
}

// The real window: a line typed into the guest's chat box and one press of
// Return reaches the host once, and the box is emptied.
TEST_F(TwoSessionsTest, TypingALineAndReturnInTheRealChatWindowSendsItOnce)
{
    MeetWithChats();
    ASSERT_FALSE(HasFatalFailure());
    CollaborationChatDialog* mine = guest.session->GetChat();
    CollaborationChatDialog* theirs = host.session->GetChat();
    mine->Show();
    mine->Raise();
    mine->GetInput()->SetFocus();
    PumpUntil([] { return false; }, 300);
    wxUIActionSimulator sim;
    sim.Text("hello there");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return theirs->GetLog().GetPlain().Contains("Bea: hello there"); }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(mine->GetLog().GetPlain().Find("hello there"), mine->GetLog().GetPlain().rfind("hello there"));
    EXPECT_EQ(theirs->GetLog().GetPlain().Find("hello there"), theirs->GetLog().GetPlain().rfind("hello there"));
    EXPECT_TRUE(mine->GetInput()->GetValue().empty());
}

namespace {

// Every form of the text the program itself can read without the word:
// plain, Base64 as names travel, the frames of the old scrambled wire, and
// zlib streams as payloads travel.
bool Readable(const std::string& bytes, const std::string& secret)
{
    if (bytes.find(secret) != std::string::npos)
        return true;
    const std::string base64(EncodeText(wxString::FromUTF8(secret)).utf8_str());
    if (bytes.find(base64.substr(0, base64.size() - 4)) != std::string::npos)
        return true;
    FrameReader old(MakeScrambleKey());
    old.Append(bytes.data(), bytes.size());
    std::string text;
    while (old.Next(text) == FrameReader::Result::Frame) {
        if (text.find(secret) != std::string::npos)
            return true;
    }
    for (size_t at = 0; at + 2 < bytes.size(); ++at) {
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        wxString inflated;
        if (bytes[at] == 0x78 && (second == 0x01 || second == 0x5e || second == 0x9c || second == 0xda) &&
            InflatePayload(bytes.substr(at), inflated) && inflated.utf8_string().find(secret) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

// What a listener on the network records of both connections holds
// neither the security word nor the script nor what was typed, and the
// program's own code cannot open it without the word.
TEST_F(TwoSessionsTest, AListenerOnTheNetworkLearnsNeitherTheWordNorTheScript)
{
    RecordingProxy proxy(relay.Port());
    ScopedPref through("Collaboration/Port", static_cast<long>(proxy.Port()));
    MeetWithChats();
    ASSERT_FALSE(HasFatalFailure());
    HostAddsSlowly();
    ASSERT_FALSE(HasFatalFailure());
    guest.TypeAt(guest.Script().root, 0, "Quietly ");
    ASSERT_TRUE(PumpUntil([&] { return host.Script().root->GetText().StartsWith("Quietly "); }));
    guest.session->GetChat()->SendMessage("Meet at the mill");
    ASSERT_TRUE(PumpUntil([&] { return host.session->GetChat()->GetLog().GetPlain().Contains("Meet at the mill"); }));

    const std::vector<RecordingProxy::Recording> recordings = proxy.Recordings();
    ASSERT_EQ(recordings.size(), 2u);
    for (const RecordingProxy::Recording& recording : recordings) {
        ASSERT_GT(recording.toRelay.size(), 100u);
        ASSERT_GT(recording.fromRelay.size(), 100u);
        for (const std::string& secret : {std::string(kTestSecurityWord), std::string("The door opens"),
                                         std::string("Rain falls"), std::string("Slowly"), std::string("Quietly"),
                                         std::string("Meet at the mill"), std::string("Pilot")}) {
            EXPECT_FALSE(Readable(recording.toRelay, secret)) << secret;
            EXPECT_FALSE(Readable(recording.fromRelay, secret)) << secret;
        }
        // Without the word neither end of the recording opens.
        SecureChannel participant("not the word");
        participant.Append(recording.fromRelay.data(), recording.fromRelay.size());
        std::string text;
        EXPECT_EQ(participant.Next(text), SecureChannel::Result::Failed);
        EXPECT_EQ(participant.GetFailure(), SecureChannel::Failure::UnprovenRelay);
        SecureChannel relaySide(SecureChannel::kRelayEnd, "not the word");
        relaySide.Append(recording.toRelay.data(), recording.toRelay.size());
        EXPECT_EQ(relaySide.Next(text), SecureChannel::Result::Failed);
        EXPECT_EQ(relaySide.GetFailure(), SecureChannel::Failure::WrongWord);
    }
}
