// The collaboration session: its opening lines over a real socket, the
// idle keep-alive, the relay's messages fed as frames, and the reader's
// handling of frames that arrive in pieces or with impossible lengths.
#include "collab/captured_session.h"
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "collab/securechannel.h"
#include "collab/test_word.h"
#include "collab/pump_until.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A listening socket on 127.0.0.1 that stands in for the relay: it takes
// the session's connection, answers its handshake with the default word
// and reads and writes frames on it.
class TestListener {
public:
    TestListener()
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 4);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~TestListener()
    {
        if (m_peer >= 0)
            close(m_peer);
        close(m_listen);
    }
    int Port() const { return m_port; }
    bool Accept()
    {
        pollfd fd{m_listen, POLLIN, 0};
        if (poll(&fd, 1, 3000) <= 0)
            return false;
        m_peer = accept(m_listen, nullptr, nullptr);
        m_channel = std::make_unique<SecureChannel>(SecureChannel::kRelayEnd, kTestSecurityWord);
        if (m_peer >= 0)
            SendRaw(m_channel->TakeOutput());
        return m_peer >= 0;
    }
    // The next frame the session wrote, or an empty text after a wait.
    std::string ReadFrame()
    {
        std::string frame;
        const wxLongLong start = wxGetLocalTimeMillis();
        while ((wxGetLocalTimeMillis() - start).GetValue() < 3000) {
            const SecureChannel::Result result = m_channel->Next(frame);
            SendRaw(m_channel->TakeOutput());
            if (result == SecureChannel::Result::Frame)
                return frame;
            wxTheApp->Yield(true);
            pollfd fd{m_peer, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0) {
                char buffer[4096];
                const ssize_t count = read(m_peer, buffer, sizeof buffer);
                if (count <= 0)
                    break;
                m_channel->Append(buffer, static_cast<size_t>(count));
            }
        }
        return std::string();
    }
    void Send(const std::string& text) { SendRaw(Seal(text)); }
    // The frame as the channel seals it, not sent.
    std::string Seal(const std::string& text)
    {
        m_channel->Write(text);
        return m_channel->TakeOutput();
    }
    void SendRaw(const std::string& bytes) { ASSERT_EQ(write(m_peer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void ClosePeer()
    {
        close(m_peer);
        m_peer = -1;
    }

private:
    int m_listen = -1;
    int m_peer = -1;
    int m_port = 0;
    std::unique_ptr<SecureChannel> m_channel;
};

class CollaborationTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        AddDocument("Keep", {{Element::Action, "Another script."}});
        FreshSession();
    }

    // A new document tab "Pilot" and its view's session, which writes into
    // `written` instead of a socket.
    void FreshSession()
    {
        document = &AddDocument("Pilot", {{Element::Action, "The door opens."}, {Element::Action, "Rain."}});
        view = ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
        ASSERT_NE(view, nullptr);
        view->SetReady(true);
        session = &Collaboration::Of(*view);
        session->SetAskApproval(false);
        session->CaptureWrites(&written);
    }

    // Feeds the message as one frame, as the socket would bring it.
    void Feed(const std::string& text) { FeedFrame(*session, text); }
    // A session that joined (or hosts) with one peer "p2".
    void StartAs(int mode) { StartWithBea(*session, written, mode, mode == Collaboration::kHosting); }

    Document* document = nullptr;
    ScriptViewer* view = nullptr;
    Collaboration* session = nullptr;
    std::vector<std::string> written;
    ScopedPref name{"Name", "Ann"};
};

std::string B64(const char* text)
{
    return std::string(EncodeText(wxString::FromUTF8(text)).utf8_str());
}

}  // namespace

TEST_F(CollaborationTest, HostAndJoinWriteTheirOpeningLinesOverTheSocket)
{
    session->CaptureWrites(nullptr);
    struct Case {
        bool host;
        std::string expected;
    };
    const Case cases[] = {
        {true, "HOST/1/40200/0/none/" + B64("Ann") + "/" + B64("Pilot") + "/*"},
        {false, "JOIN/1/40200/0/abc123/" + B64("Ann") + "//*"},
    };
    for (const Case& c : cases) {
        TestListener relay;
        ScopedPref port("Collaboration/Port", relay.Port());
        ScopedPref server("Collaboration/Server", "127.0.0.1");
        session->SetClock(nullptr);
        const bool connected = c.host ? session->Host(kTestSecurityWord)
                                      : session->Join("abc123", kTestSecurityWord);
        ASSERT_TRUE(connected);
        ASSERT_TRUE(relay.Accept());
        EXPECT_EQ(relay.ReadFrame(), c.expected);
        EXPECT_TRUE(session->IsConnected());
        EXPECT_EQ(session->GetStartTime().length(), 14u);
        EXPECT_EQ(session->IsApproved(), c.host);
        // The relay goes away: the session ends and says so once the
        // toolkit is free.
        relay.ClosePeer();
        EXPECT_TRUE(PumpUntil([&] { return !session->IsConnected(); }));
        EXPECT_EQ(session->GetMode(), Collaboration::kNoSession);
        answers.AnswerNextMessage(wxOK);
        const size_t shown = answers.Messages().size();
        EXPECT_TRUE(PumpUntil([&] { return answers.Messages().size() > shown; }));
        EXPECT_EQ(answers.Messages().back().caption, "Collaboration Ended");
    }
}

TEST_F(CollaborationTest, ConnectingToNoRelayFailsWithoutASocket)
{
    // A port nobody listens on: the connection is refused at once.
    ScopedPref other("Collaboration/Port", 1);
    EXPECT_FALSE(session->Join("abc", "lantern"));
    EXPECT_FALSE(session->IsConnected());
    EXPECT_EQ(session->GetSessionId(), "abc");
}

TEST_F(CollaborationTest, IdleSendsSnapshotRequestsAndKeepAliveOnlyPastTheirLimits)
{
    int64_t now = 1000000;
    session->SetClock([&] { return now; });
    session->SetSequenceForTest(30);
    now += 15000;
    session->OnIdle();
    EXPECT_TRUE(written.empty());
    now += 1;
    session->OnIdle();
    EXPECT_EQ(written, std::vector<std::string>{"SYNCASK"});
    written.clear();
    session->SetSequenceForTest(0);
    now = 1000000 + 120000;
    session->OnIdle();
    EXPECT_TRUE(written.empty());
    now += 1;
    session->OnIdle();
    EXPECT_EQ(written, std::vector<std::string>{"PING"});

    // Below 30 transactions the quiet time never asks for a snapshot.
    written.clear();
    session->SetSequenceForTest(29);
    now += 60000;
    session->OnIdle();
    EXPECT_TRUE(written.empty());
}

TEST_F(CollaborationTest, PeersGetColoursOneToSevenAndThenOneAgain)
{
    StartAs(Collaboration::kHosting);
    for (int k = 3; k <= 9; ++k)
        Feed("PEER/p" + std::to_string(k) + "/" + B64("X") + "/" + B64("X"));
    Feed("PEER/p1/" + B64("Me") + "/" + B64("Me"));
    std::vector<int> colours;
    for (const CollaborationPeer& peer : session->GetPeers())
        colours.push_back(peer.colour);
    EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    Feed("LEFT/p3");
    Feed("LEFT/nobody");
    EXPECT_EQ(session->GetPeers().size(), 7u);
}

TEST_F(CollaborationTest, EndSessionResetsTheSessionButKeepsItsNames)
{
    StartAs(Collaboration::kJoining);
    Feed("JOINED/" + B64("Ann") + "/" + B64("Shared"));
    Feed("ACQUIRE/p2");
    ASSERT_TRUE(session->IsLockedByOther());
    session->SetSequenceForTest(12);
    session->EndSession();
    EXPECT_EQ(session->GetMode(), Collaboration::kNoSession);
    EXPECT_TRUE(session->GetPeers().empty());
    EXPECT_EQ(session->GetSequence(), 0);
    EXPECT_FALSE(session->IsLockedByOther());
    EXPECT_TRUE(session->GetLockHolder().empty());
    EXPECT_FALSE(session->IsApproved());
    EXPECT_EQ(session->GetParticipantId(), "p1");
    EXPECT_EQ(session->GetSessionName(), "Shared");
}

// Each message kind with the right and a wrong number of fields.
TEST_F(CollaborationTest, MessagesAreHandledOnlyWithTheirFieldCount)
{
    struct Case {
        std::string message;
        std::function<bool(Collaboration&)> handled;
    };
    const Case cases[] = {
        {"JOINED/" + B64("Ann") + "/" + B64("Shared"), [](Collaboration& s) { return s.IsApproved(); }},
        {"JOINED/" + B64("Ann") + "/", [](Collaboration& s) { return s.IsApproved(); }},
        {"SESSIONNAME/" + B64("New name"), [](Collaboration& s) { return s.GetSessionName() == "New name"; }},
        {"SESSIONNAME/" + B64("New name") + "/x", [](Collaboration& s) { return s.GetSessionName() == "New name"; }},
        {"NAME/p2/" + B64("Cleo") + "/" + B64("cleo"), [](Collaboration& s) { return s.GetPeerName("p2") == "Cleo"; }},
        {"NAME/p2/" + B64("Cleo"), [](Collaboration& s) { return s.GetPeerName("p2") == "Cleo"; }},
        {"NAME/p1/" + B64("Anna") + "/" + B64("anna"), [](Collaboration& s) { return s.GetUserName() == "Anna"; }},
        {"ACQUIRE/p2", [](Collaboration& s) { return s.IsLockedByOther() && s.GetLockHolder() == "p2"; }},
        {"ACQUIRE/p2/x", [](Collaboration& s) { return s.IsLockedByOther(); }},
        {"REQUESTING/p7/" + B64("Dan"), [](Collaboration& s) { return s.GetWaitingJoiners().size() == 1; }},
        {"REQUESTING/p7", [](Collaboration& s) { return !s.GetWaitingJoiners().empty(); }},
        {"MSG/p2/hello there", [](Collaboration& s) { return s.GetChatLines() == std::vector<wxString>{"Bea: hello there"}; }},
        {"MSG/p9/hello", [](Collaboration& s) { return !s.GetChatLines().empty(); }},
        {"LEFT/p2", [](Collaboration& s) { return s.GetPeers().empty(); }},
        {"LEFT/p2/x", [](Collaboration& s) { return s.GetPeers().empty(); }},
        {"DATA/", [](Collaboration& s) { return !s.GetPayloadText().empty(); }},
        {"DATA/abc", [](Collaboration& s) { return s.GetPayloadText() == "abc"; }},
        {"PEER/p1/" + B64("Me") + "/" + B64("Me"), [](Collaboration& s) { return s.GetPeers().size() != 1; }},
        {"BOGUS/1/2", [](Collaboration&) { return false; }},
    };
    const bool expected[] = {true, false, true,  false, true,  false, true,  true,  false, true,
                             false, true, false, true,  false, false, true,  false, false};
    static_assert(std::size(cases) == std::size(expected));
    for (size_t k = 0; k < std::size(cases); ++k) {
        FreshSession();
        StartAs(Collaboration::kJoining);
        Feed(cases[k].message);
        EXPECT_EQ(cases[k].handled(*session), expected[k]) << cases[k].message;
    }
}

TEST_F(CollaborationTest, RefusalsEndTheSessionAndCloseTheDocumentOnlyWhenJoining)
{
    const char* refusals[] = {"BADVERSION", "MISMATCH", "NOAUTH", "NOTFOUND"};
    const char* captions[] = {"Collaboration Version", "Unable to Connect", "Incorrect Security Word",
                              "Collaboration Not Found"};
    for (size_t k = 0; k < std::size(refusals); ++k) {
        for (const int mode : {Collaboration::kHosting, Collaboration::kJoining}) {
            const size_t pages = notebook->GetPageCount();
            StartAs(mode);
            answers.AnswerNextMessage(wxOK);
            Feed(refusals[k]);
            EXPECT_EQ(session->GetMode(), Collaboration::kNoSession);
            ASSERT_FALSE(answers.Messages().empty());
            EXPECT_EQ(answers.Messages().back().caption, captions[k]);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            if (mode == Collaboration::kHosting) {
                EXPECT_EQ(notebook->GetPageCount(), pages) << refusals[k];
            } else {
                EXPECT_EQ(notebook->GetPageCount(), pages - 1) << refusals[k];
                FreshSession();
            }
        }
    }
}

TEST_F(CollaborationTest, ADeniedJoinerEndsAndClosesItsDocument)
{
    const size_t pages = notebook->GetPageCount();
    StartAs(Collaboration::kJoining);
    EXPECT_TRUE(session->IsWaitingApproval());
    answers.AnswerNextMessage(wxOK);
    Feed("DENIED/p1");
    EXPECT_EQ(answers.Messages().back().caption, "Permission Not Granted");
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(notebook->GetPageCount(), pages - 1);
}

TEST_F(CollaborationTest, CommitTakesThePendingTransactionAndAnEmptyQueueResyncs)
{
    StartAs(Collaboration::kHosting);
    session->SendTransaction("TYPED", "0/1/0/1/3", "abc", PayloadFrames::Data, true);
    // What the copy held when the change was made goes first.
    EXPECT_EQ(written, (std::vector<std::string>{"SEEN/0/0", "DATA/abc", "TYPED/0/p1/0/1/0/1/3"}));
    EXPECT_EQ(session->PendingCount(), 1u);
    Feed("COMMIT/TYPED/0/p1/0/1/0/1/3");
    EXPECT_EQ(session->PendingCount(), 0u);
    EXPECT_EQ(session->GetMode(), Collaboration::kHosting);
    // A confirmation of nothing: this copy is out of step and is rebuilt
    // from its snapshot; the session goes on.
    Feed("COMMIT");
    EXPECT_EQ(session->GetMode(), Collaboration::kHosting);
}

TEST_F(CollaborationTest, AGrantNobodyWaitsForIsGivenBack)
{
    StartAs(Collaboration::kHosting);
    Feed("ACQUIRE/p1");
    EXPECT_EQ(written, std::vector<std::string>{"RELEASE/p1"});
    EXPECT_FALSE(session->IsLockHeld());
    Feed("ACQUIRE/p2");
    Feed("RELEASE/p2");
    EXPECT_FALSE(session->IsLockedByOther());
}

// A session connected to the listener, its opening line read.
class ConnectedSessionTest : public CollaborationTest {
protected:
    void Connect()
    {
        session->CaptureWrites(nullptr);
        ASSERT_TRUE(session->Join("abc123", kTestSecurityWord));
        ASSERT_TRUE(relay.Accept());
        ASSERT_NE(relay.ReadFrame(), "");
    }

    TestListener relay;
    ScopedPref port{"Collaboration/Port", relay.Port()};
    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
};

TEST_F(ConnectedSessionTest, AFrameSplitOverTwoReadsIsHandledOnceWhole)
{
    Connect();
    std::string bytes = relay.Seal("SESSIONNAME/" + B64("Split"));
    bytes += relay.Seal("SESSIONNAME/" + B64("Second"));
    relay.SendRaw(bytes.substr(0, 7));
    PumpUntil([] { return false; }, 100);
    EXPECT_NE(session->GetSessionName(), "Split");
    relay.SendRaw(bytes.substr(7, 40));
    EXPECT_TRUE(PumpUntil([&] { return session->GetSessionName() == "Split"; }));
    relay.SendRaw(bytes.substr(47));
    EXPECT_TRUE(PumpUntil([&] { return session->GetSessionName() == "Second"; }));
}

TEST_F(ConnectedSessionTest, AnImpossibleFrameLengthOrAChangedFrameEndsTheConnectionWithAMessage)
{
    for (const bool changed : {false, true}) {
        Connect();
        std::string bytes = std::string("\xff\xff\xff\x7f", 4) + "x";
        if (changed) {
            bytes = relay.Seal("SESSIONNAME/" + B64("Changed"));
            bytes[10] = static_cast<char>(bytes[10] ^ 1);
        }
        answers.AnswerNextMessage(wxOK);
        const size_t shown = answers.Messages().size();
        relay.SendRaw(bytes);
        ASSERT_TRUE(PumpUntil([&] { return answers.Messages().size() > shown; })) << changed;
        EXPECT_EQ(session->GetMode(), Collaboration::kNoSession);
        EXPECT_EQ(answers.Messages().back().caption, "Collaboration Ended");
        EXPECT_NE(session->GetSessionName(), "Changed");
        relay.ClosePeer();
    }
}

TEST_F(CollaborationTest, DownloadsStayInsideTheCacheFolder)
{
    StartAs(Collaboration::kJoining);
    for (const char* name : {"../escape.dat", "/tmp/escape.dat", "..", "."}) {
        Feed(std::string("DOWNLOAD/") + name);
        EXPECT_TRUE(session->GetDownloadPath().empty()) << name;
    }
    Feed("DOWNLOAD/sync.dat");
    const wxString path = session->GetDownloadPath();
    EXPECT_EQ(path, document->GetCacheFolder() + "/sync.dat");
    EXPECT_TRUE(wxFileExists(path));
    Feed("DATA/block");
    EXPECT_TRUE(session->GetPayloadText().empty());
    EXPECT_EQ(wxFileName::GetSize(path), 5u);
    Feed("DOWNLOADED");
    EXPECT_TRUE(session->GetDownloadPath().empty());
}

TEST_F(CollaborationTest, TransactionsFromUnknownSendersAreIgnored)
{
    StartAs(Collaboration::kJoining);
    session->SetSequenceForTest(4);
    Feed("DATA/x");
    Feed("TYPED/17/intruder/0/1/0/1/1");
    EXPECT_EQ(session->GetSequence(), 4);
    EXPECT_TRUE(session->GetPayloadText().empty());
    EXPECT_EQ(session->GetMode(), Collaboration::kJoining);
    // A known sender's typing notice moves the counter on.
    Feed("TYPING/20/p2/0/1/0/1/0");
    EXPECT_EQ(session->GetSequence(), 21);
}

// A change that resynchronises everybody asks first only in a session, and
// keeps a recovery copy of the document as it was in either case.
TEST_F(CollaborationTest, ConfirmingAResyncAsksOnlyInASessionAndAlwaysKeepsACopy)
{
    ScopedModalAnswers answers;
    document->last_autosave_path.clear();
    EXPECT_TRUE(session->ConfirmResync());
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(wxFileExists(document->last_autosave_path));

    StartAs(Collaboration::kHosting);
    session->SetConnectedForTest(true);
    document->last_autosave_path.clear();
    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(session->ConfirmResync());
    EXPECT_TRUE(document->last_autosave_path.empty());
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_TRUE(session->ConfirmResync());
    EXPECT_TRUE(wxFileExists(document->last_autosave_path));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].caption, "Resync Collaboration");
    EXPECT_EQ(answers.Messages()[1].message,
              "This will resync the document for all collaborators. It cannot be undone.\n\nDo you wish to "
              "continue?");
}
