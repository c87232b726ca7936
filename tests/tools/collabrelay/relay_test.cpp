#include "relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::string>;

const char* const kRelayWord = "sesame7";

// One participant's end of a connection to the relay, without a socket:
// its secured channel knows the word it was given.
class Participant {
public:
    explicit Participant(CollabRelay& relay, const std::string& word = kRelayWord)
        : m_relay(relay), m_id(relay.Open()), m_channel(word)
    {
        Pump();
    }

    void Send(const std::string& text)
    {
        m_channel.Write(text);
        Pump();
    }
    void SendRaw(const std::string& bytes) { m_relay.Receive(m_id, bytes.data(), bytes.size()); }

    // The frames the relay sent since the last call.
    Frames Take()
    {
        Pump();
        Frames frames;
        frames.swap(m_frames);
        return frames;
    }
    bool Closed() const { return m_relay.ShouldClose(m_id); }
    void Disconnect() { m_relay.Close(m_id); }
    CollabRelay::ConnectionId Id() const { return m_id; }

private:
    // Carries bytes both ways until neither side has more to say.
    void Pump()
    {
        for (;;) {
            const std::string in = m_relay.TakeOutput(m_id);
            m_channel.Append(in.data(), in.size());
            std::string text;
            while (m_channel.Next(text) == SecureChannel::Result::Frame) {
                m_frames.push_back(text);
            }
            const std::string out = m_channel.TakeOutput();
            if (in.empty() && out.empty()) {
                return;
            }
            m_relay.Receive(m_id, out.data(), out.size());
        }
    }

    CollabRelay& m_relay;
    CollabRelay::ConnectionId m_id;
    SecureChannel m_channel;
    Frames m_frames;
};

std::string Opening(const std::string& kind, const std::string& session, const std::string& name,
                    const std::string& word = kRelayWord, const std::string& version = "40200")
{
    const std::string document = kind == "HOST" ? "U2NyaXB0" : "";
    return kind + "/1/" + version + "/0/" + session + "/" + name + "/" + document + "/" + word;
}

std::string Blocks(const std::string& bytes, size_t from, size_t to)
{
    return "DATA/" + bytes.substr(from, to - from);
}

class RelayTest : public testing::Test {
protected:
    RelayTest() : relay(kRelayWord, [this](const std::string& line) { log.push_back(line); }) {}

    // Hosts a session and uploads its first snapshot; returns the session ID.
    std::string Host(Participant& host, const std::string& snapshot)
    {
        host.Send(Opening("HOST", "none", "SG9zdA=="));
        const Frames opening = host.Take();
        EXPECT_EQ(opening.size(), 2u);
        EXPECT_EQ(opening[0], "CONNECTING/p1");
        EXPECT_EQ(opening[1].compare(0, 7, "HOSTED/"), 0);
        Upload(host, "", snapshot);
        host.Send("SYNCSENT");
        EXPECT_EQ(host.Take(), Frames{});
        return opening[1].substr(7);
    }

    static void Upload(Participant& participant, const std::string& name, const std::string& bytes)
    {
        participant.Send(name.empty() ? "UPLOAD" : "UPLOAD/" + name);
        for (size_t start = 0; start < bytes.size(); start += 1024) {
            participant.Send("DATA/" + bytes.substr(start, 1024));
        }
        participant.Send("UPLOADED");
    }

    // Joins and is approved by the approver; what the joiner was sent.
    Frames Join(Participant& joiner, Participant& approver, const std::string& session, const std::string& id,
                const std::string& name)
    {
        approver.Take();
        joiner.Send(Opening("JOIN", session, name));
        EXPECT_EQ(joiner.Take(), Frames{"CONNECTING/" + id});
        EXPECT_EQ(approver.Take(), Frames{"REQUESTING/" + id + "/" + name});
        approver.Send("APPROVE/" + id);
        return joiner.Take();
    }

    // A session of the host (p1) and one approved joiner (p2), with what
    // either was sent so far taken.
    std::string HostWithJoiner(Participant& host, Participant& joiner)
    {
        const std::string session = Host(host, "doc");
        Join(joiner, host, session, "p2", "QQ==");
        host.Take();
        return session;
    }

    CollabRelay relay;
    std::vector<std::string> log;
};

TEST_F(RelayTest, HostingGivesAnIdAndSessionAndAnApprovedJoinerGetsTheDocument)
{
    Participant host(relay);
    Participant joiner(relay);
    const std::string snapshot(1500, 's');
    const std::string image = "PNG-bytes";
    host.Send(Opening("HOST", "none", "SG9zdA=="));
    const Frames opening = host.Take();
    ASSERT_EQ(opening.size(), 2u);
    EXPECT_EQ(opening[0], "CONNECTING/p1");
    const std::string session = opening[1].substr(7);
    EXPECT_EQ(session.size(), 9u);
    Upload(host, "", snapshot);
    Upload(host, "pic.png", image);
    host.Send("SYNCSENT");
    EXPECT_EQ(host.Take(), Frames{});

    const Frames joined = Join(joiner, host, session, "p2", "Sm9l");
    EXPECT_EQ(host.Take(), (Frames{"APPROVED/p2", "PEER/p2/Sm9l/Sm9l"}));
    EXPECT_EQ(joined, (Frames{"APPROVED/p2", "JOINED/Sm9l/U2NyaXB0", "PEER/p1/SG9zdA==/SG9zdA==",
                              "PEER/p2/Sm9l/Sm9l", "SYNC", "DOWNLOAD/pic.png", "DATA/" + image, "DOWNLOADED",
                              "DOWNLOAD/sync.dat", Blocks(snapshot, 0, 1024), Blocks(snapshot, 1024, 1500),
                              "DOWNLOADED", "SYNCED"}));
    EXPECT_FALSE(joiner.Closed());
}

TEST_F(RelayTest, RefusalsAnswerAndCloseOnlyTheRefusedConnection)
{
    Participant host(relay);
    const std::string session = Host(host, "doc");
    const struct {
        std::string opening;
        const char* answer;
        std::string word = kRelayWord;
    } cases[] = {
        {Opening("JOIN", session, "QQ==", kRelayWord, "40100"), "BADVERSION"},
        {Opening("JOIN", session, "QQ==", kRelayWord, "4x"), "BADVERSION"},
        // A wrong word in the handshake, whatever the line says.
        {Opening("HOST", "none", "QQ=="), "NOAUTH", "sesame8"},
        {Opening("JOIN", session, "QQ=="), "NOAUTH", "sesame"},
        {Opening("JOIN", "123456789" == session ? "987654321" : "123456789", "QQ=="), "NOTFOUND"},
        {Opening("JOIN", session, "QQ==", kRelayWord, "40300"), "MISMATCH"},
    };
    for (const auto& c : cases) {
        Participant refused(relay, c.word);
        refused.Send(c.opening);
        EXPECT_EQ(refused.Take(), Frames{c.answer}) << c.answer;
        EXPECT_TRUE(refused.Closed());
        refused.Send("PING");
        EXPECT_EQ(refused.Take(), Frames{});
    }
    const std::vector<std::string> notOpenings = {"PING", "JOIN/1/40200", "HOST/1/40200/0/none/QQ=/Qg==/sesame7",
                                                  "JOIN/1/40200/0/123/QQ==/Qg==/sesame7",
                                                  "HOST/1/40200/0/none/" + std::string(100, '/') + "sesame7"};
    for (const std::string& notOpening : notOpenings) {
        Participant stranger(relay);
        stranger.Send(notOpening);
        EXPECT_EQ(stranger.Take(), Frames{}) << notOpening;
        EXPECT_TRUE(stranger.Closed()) << notOpening;
    }
    EXPECT_EQ(host.Take(), Frames{});
    host.Send("PING");
    EXPECT_EQ(host.Take(), Frames{"PING"});
}

// A relay given no word has none to fall back on: it greets no one and
// closes every connection.
TEST(RelayWithoutWordTest, EveryConnectionIsRefused)
{
    std::vector<std::string> log;
    CollabRelay relay("", [&](const std::string& line) { log.push_back(line); });
    const CollabRelay::ConnectionId id = relay.Open();
    EXPECT_TRUE(relay.ShouldClose(id));
    EXPECT_EQ(relay.TakeOutput(id), "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "no security word; every connection will be refused");
}

TEST_F(RelayTest, TransactionsGoToTheOthersPayloadFirstAndCommitToTheSender)
{
    Participant host(relay);
    Participant first(relay);
    Participant second(relay);
    const std::string session = Host(host, "doc");
    Join(first, host, session, "p2", "QQ==");
    Join(second, host, session, "p3", "Qg==");
    host.Take();
    first.Take();

    host.Send("DATA/abc");
    host.Send("ZDATA/\x78\x9c");
    host.Send("TYPED/0/p1/0/1/0/1/3");
    const Frames relayed = {"DATA/abc", "ZDATA/\x78\x9c", "TYPED/0/p1/0/1/0/1/3"};
    EXPECT_EQ(first.Take(), relayed);
    EXPECT_EQ(second.Take(), relayed);
    EXPECT_EQ(host.Take(), Frames{"COMMIT/TYPED/0/p1/0/1/0/1/3"});

    // TYPING is relayed but neither confirmed nor kept.
    first.Send("TYPING/1/p2/0/2/4/2/4");
    EXPECT_EQ(host.Take(), Frames{"TYPING/1/p2/0/2/4/2/4"});
    EXPECT_EQ(second.Take(), Frames{"TYPING/1/p2/0/2/4/2/4"});
    EXPECT_EQ(first.Take(), Frames{});

    // A header that speaks for another participant goes nowhere, and its
    // payload does not stay behind for the next transaction.
    first.Send("DATA/forged");
    first.Send("DELETE/2/p1/0/0/0/0/5");
    EXPECT_EQ(first.Take(), Frames{"PUNT/p2"});
    EXPECT_EQ(host.Take(), Frames{});
    EXPECT_EQ(second.Take(), Frames{});
    first.Send("DELETE/2/p2/0/0/0/0/5");
    EXPECT_EQ(host.Take(), Frames{"DELETE/2/p2/0/0/0/0/5"});
    EXPECT_EQ(first.Take(), Frames{"COMMIT/DELETE/2/p2/0/0/0/0/5"});
}

// A change made in a copy that had not yet taken another's change is moved
// over it before anyone gets it, and its sender is told where it went; one
// that would take or write over text its writer never saw is refused, and
// what its sender made before learning of the refusal is counted without it.
TEST_F(RelayTest, AChangeMadeWithoutAnotherIsMovedOverItOrRefused)
{
    Participant host(relay);
    Participant joiner(relay);
    HostWithJoiner(host, joiner);
    joiner.Take();

    host.Send("DATA/ab");
    host.Send("TYPED/0/p1/0/3/0/3/2");
    EXPECT_EQ(host.Take(), Frames{"COMMIT/TYPED/0/p1/0/3/0/3/2"});
    EXPECT_EQ(joiner.Take(), (Frames{"DATA/ab", "TYPED/0/p1/0/3/0/3/2"}));

    // Made having taken none: the two letters put in before it move it.
    joiner.Send("SEEN/0/0");
    joiner.Send("TYPEDEL/0/p2/0/3/14/3/15");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/TYPEDEL/0/p2/0/3/16/3/17"});
    EXPECT_EQ(host.Take(), Frames{"TYPEDEL/0/p2/0/3/16/3/17"});
    // Text put in at the same place goes after the text placed first.
    joiner.Send("SEEN/0/0");
    joiner.Send("DATA/z");
    joiner.Send("TYPED/1/p2/0/3/0/3/1");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/TYPED/1/p2/0/3/2/3/3"});
    EXPECT_EQ(host.Take(), (Frames{"DATA/z", "TYPED/1/p2/0/3/2/3/3"}));
    // A removal around the letters it never saw is refused; so is a format
    // change made on top of it before the refusal reached its copy.
    joiner.Send("SEEN/0/0");
    joiner.Send("DELETE/2/p2/0/2/5/3/1");
    EXPECT_EQ(joiner.Take(), Frames{"PUNT/p2/p1"});
    joiner.Send("SEEN/0/0");
    joiner.Send("ZDATA/x");
    joiner.Send("MODIFY/3/p2/0/2/0/2/4");
    EXPECT_EQ(joiner.Take(), Frames{"PUNT/p2/p2"});
    EXPECT_EQ(host.Take(), Frames{});
    // Typing made on top of the refused removal is counted without it:
    // (2,7) there is (3,3) without it, (3,5) after the two letters.
    joiner.Send("SEEN/0/0");
    joiner.Send("DATA/q");
    joiner.Send("TYPED/4/p2/0/2/7/2/8");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/TYPED/4/p2/0/3/5/3/6"});
    EXPECT_EQ(host.Take(), (Frames{"DATA/q", "TYPED/4/p2/0/3/5/3/6"}));
    // Two keys typed where the refused removal began: the second follows
    // the first, not the text the removal would have taken.
    joiner.Send("SEEN/0/0");
    joiner.Send("DATA/r");
    joiner.Send("TYPED/40/p2/0/2/5/2/6");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/TYPED/40/p2/0/2/5/2/6"});
    joiner.Send("SEEN/0/0");
    joiner.Send("DATA/s");
    joiner.Send("TYPED/41/p2/0/2/6/2/7");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/TYPED/41/p2/0/2/6/2/7"});
    EXPECT_EQ(host.Take(), (Frames{"DATA/r", "TYPED/40/p2/0/2/5/2/6", "DATA/s", "TYPED/41/p2/0/2/6/2/7"}));
    // Made knowing everything: relayed as made.
    joiner.Send("SEEN/1/2");
    joiner.Send("ZDATA/y");
    joiner.Send("MODIFY/5/p2/0/3/0/3/4");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/MODIFY/5/p2/0/3/0/3/4"});
    EXPECT_EQ(host.Take(), (Frames{"ZDATA/y", "MODIFY/5/p2/0/3/0/3/4"}));
    // A new paragraph before it counts in: its paragraph is one further on.
    host.Send("ZDATA/z");
    host.Send("INSERT/2/p1/0/0/5/1/0");
    host.Take();
    joiner.Take();
    joiner.Send("SEEN/1/2");
    joiner.Send("DELETE/6/p2/0/3/0/3/1");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/DELETE/6/p2/0/4/0/4/1"});
    // Without a SEEN nothing is moved.
    joiner.Send("DELETE/7/p2/0/3/0/3/1");
    EXPECT_EQ(joiner.Take(), Frames{"COMMIT/DELETE/7/p2/0/3/0/3/1"});
}

TEST_F(RelayTest, JoinersAndResyncsGetTheTransactionsSinceTheSnapshot)
{
    Participant host(relay);
    Participant joiner(relay);
    Participant late(relay);
    const std::string session = HostWithJoiner(host, joiner);
    host.Send("DATA/x");
    host.Send("TYPED/0/p1/0/0/0/0/1");
    joiner.Send("TYPEDEL/1/p2/0/0/0/0/1");
    host.Send("TYPING/2/p1/0/0/0/0/0");
    const Frames since = {"DATA/x", "TYPED/0/p1/0/0/0/0/1", "TYPEDEL/1/p2/0/0/0/0/1"};
    const Frames download = {"SYNC", "DOWNLOAD/sync.dat", "DATA/doc", "DOWNLOADED"};

    Frames expected = download;
    expected.insert(expected.end(), since.begin(), since.end());
    expected.push_back("SYNCED");
    const Frames joined = Join(late, host, session, "p3", "Qw==");
    EXPECT_EQ(Frames(joined.end() - static_cast<std::ptrdiff_t>(expected.size()), joined.end()), expected);

    joiner.Take();
    joiner.Send("RESYNC");
    EXPECT_EQ(joiner.Take(), expected);
}

TEST_F(RelayTest, AnAskedSnapshotKeepsOnlyWhatItsUploaderHadNotSeen)
{
    Participant host(relay);
    Participant joiner(relay);
    Participant late(relay);
    const std::string session = HostWithJoiner(host, joiner);
    host.Send("SYNCASK");
    EXPECT_EQ(host.Take(), Frames{"SYNCNO"});
    for (size_t i = 0; i < CollabRelay::kSnapshotThreshold; ++i) {
        host.Send("PARA/" + std::to_string(i) + "/p1/0/0/0/0/0");
    }
    host.Take();
    joiner.Take();
    host.Send("SYNCASK");
    EXPECT_EQ(host.Take(), Frames{"SYNCYES"});
    joiner.Send("SYNCASK");
    EXPECT_EQ(joiner.Take(), Frames{"SYNCNO"}) << "one snapshot at a time";
    host.Send("SYNCASK");
    EXPECT_EQ(host.Take(), Frames{"SYNCYES"}) << "asked again by the same participant";

    // Sent to the host after it was asked: not in its snapshot.
    joiner.Send("MARKS/30/p2/0/0/0/0/0");
    // Sent by the host before its upload: in its snapshot.
    host.Send("MARKS/31/p1/0/0/0/0/0");
    Upload(host, "", "newdoc");
    host.Send("SYNCSENT");
    EXPECT_EQ(joiner.Take(), (Frames{"COMMIT/MARKS/30/p2/0/0/0/0/0", "MARKS/31/p1/0/0/0/0/0"})) << "an asked snapshot resyncs nobody";

    const Frames joined = Join(late, host, session, "p3", "Qw==");
    const Frames tail = {"SYNC", "DOWNLOAD/sync.dat", "DATA/newdoc", "DOWNLOADED", "MARKS/30/p2/0/0/0/0/0", "SYNCED"};
    EXPECT_EQ(Frames(joined.end() - static_cast<std::ptrdiff_t>(tail.size()), joined.end()), tail);
}

TEST_F(RelayTest, ASnapshotOfTheWholeDocumentResyncsEveryoneElse)
{
    Participant host(relay);
    Participant joiner(relay);
    HostWithJoiner(host, joiner);
    host.Send("DATA/x");
    host.Send("TYPED/0/p1/0/0/0/0/1");
    joiner.Take();
    Upload(host, "", "renumbered");
    host.Send("SYNCSENT");
    EXPECT_EQ(joiner.Take(), (Frames{"SYNC", "DOWNLOAD/sync.dat", "DATA/renumbered", "DOWNLOADED", "SYNCED"}));
    EXPECT_EQ(host.Take(), (Frames{"COMMIT/TYPED/0/p1/0/0/0/0/1"}));
}

TEST_F(RelayTest, TheEditingLockGoesToOneParticipantAtATime)
{
    Participant host(relay);
    Participant joiner(relay);
    Participant late(relay);
    const std::string session = HostWithJoiner(host, joiner);

    host.Send("ACQUIRE/p1");
    EXPECT_EQ(host.Take(), Frames{"ACQUIRE/p1"});
    EXPECT_EQ(joiner.Take(), Frames{"ACQUIRE/p1"});
    host.Send("ACQUIRE/p1");
    EXPECT_EQ(host.Take(), Frames{"ACQUIRE/p1"}) << "granted again to its holder only";
    EXPECT_EQ(joiner.Take(), Frames{});

    joiner.Send("ACQUIRE/p1");
    joiner.Send("RELEASE/p1");
    joiner.Send("ACQUIRE/p2");
    EXPECT_EQ(joiner.Take(), Frames{}) << "another's id is ignored; the request waits";
    EXPECT_EQ(host.Take(), Frames{});

    // A joiner admitted meanwhile learns who holds the lock.
    const Frames joined = Join(late, host, session, "p3", "Qw==");
    EXPECT_NE(std::find(joined.begin(), joined.end(), "ACQUIRE/p1"), joined.end());
    host.Take();
    joiner.Take();

    host.Send("RELEASE/p1");
    const Frames passed = {"RELEASE/p1", "ACQUIRE/p2"};
    EXPECT_EQ(host.Take(), passed);
    EXPECT_EQ(joiner.Take(), passed);
    EXPECT_EQ(late.Take(), passed);

    late.Send("RELEASE/p3");
    EXPECT_EQ(late.Take(), Frames{"RELEASE/p3"}) << "a release without the lock answers its sender only";
    EXPECT_EQ(host.Take(), Frames{});

    joiner.Disconnect();
    EXPECT_EQ(host.Take(), (Frames{"RELEASE/p2", "LEFT/p2"}));
}

TEST_F(RelayTest, ChatNamesDenialsAndDepartures)
{
    Participant host(relay);
    Participant joiner(relay);
    const std::string session = HostWithJoiner(host, joiner);
    joiner.Take();

    host.Send("MSG/see page 3/4");
    EXPECT_EQ(joiner.Take(), Frames{"MSG/p1/see page 3/4"});
    EXPECT_EQ(host.Take(), Frames{});
    joiner.Send("NAME/Qm9i");
    EXPECT_EQ(host.Take(), Frames{"NAME/p2/Qm9i/Qm9i"});
    EXPECT_EQ(joiner.Take(), Frames{"NAME/p2/Qm9i/Qm9i"});
    joiner.Send("SESSIONNAME/TmV3");
    EXPECT_EQ(host.Take(), Frames{"SESSIONNAME/TmV3"});

    Participant denied(relay);
    denied.Send(Opening("JOIN", session, "RA=="));
    denied.Take();
    EXPECT_EQ(joiner.Take().back(), "REQUESTING/p3/RA==") << "every participant may approve";
    joiner.Send("DENY/p3");
    EXPECT_EQ(denied.Take(), Frames{"DENIED/p3"});
    EXPECT_TRUE(denied.Closed());
    EXPECT_EQ(host.Take(), (Frames{"REQUESTING/p3/RA==", "DENIED/p3"}));
    host.Send("APPROVE/p3");
    EXPECT_EQ(host.Take(), Frames{}) << "a denied joiner cannot be approved later";

    // A joiner that goes away while waiting leaves the approval lists.
    Participant impatient(relay);
    impatient.Send(Opening("JOIN", session, "RQ=="));
    host.Take();
    impatient.Disconnect();
    EXPECT_EQ(host.Take(), Frames{"DENIED/p4"});

    Participant waiting(relay);
    waiting.Send(Opening("JOIN", session, "Rg=="));
    waiting.Take();
    joiner.Disconnect();
    EXPECT_EQ(host.Take(), (Frames{"REQUESTING/p5/Rg==", "LEFT/p2"}));
    host.Disconnect();
    EXPECT_EQ(waiting.Take(), Frames{"NOTFOUND"}) << "the session ended with its last participant";
    EXPECT_TRUE(waiting.Closed());
    Participant after(relay);
    after.Send(Opening("JOIN", session, "Rw=="));
    EXPECT_EQ(after.Take(), Frames{"NOTFOUND"});
}

// Base64 holds "/" of its own ("Zo\u00eb" gives "Wm/D..."): such names still
// host and join, and travel whole.
TEST_F(RelayTest, NamesWhoseBase64HoldsSlashes)
{
    const std::string zoe = "Wm/DqyDDhW5nc3Ryw7Zt";
    const std::string title = "U2NyaXB0/w==";
    Participant host(relay);
    host.Send("HOST/1/40200/0/none/" + zoe + "/" + title + "/" + kRelayWord);
    const Frames hosted = host.Take();
    ASSERT_EQ(hosted.size(), 2u);
    EXPECT_EQ(hosted[1].compare(0, 7, "HOSTED/"), 0);
    Participant joiner(relay);
    const Frames joined = Join(joiner, host, hosted[1].substr(7), "p2", zoe);
    ASSERT_GE(joined.size(), 2u);
    EXPECT_EQ(joined[1], "JOINED/" + zoe + "/" + title);
    host.Take();
    joiner.Send("NAME/" + zoe);
    EXPECT_EQ(host.Take(), Frames{"NAME/p2/" + zoe + "/" + zoe});
}

TEST_F(RelayTest, FilesTravelOnlyUnderPlainNames)
{
    Participant host(relay);
    Participant joiner(relay);
    HostWithJoiner(host, joiner);
    for (const char* name : {"../db", "a/b", "..", "C:x", "a\\b", "db", "sync.dat"}) {
        Upload(host, name, "evil");
        host.Send(std::string("FILESENT/") + name);
    }
    EXPECT_EQ(joiner.Take(), Frames{});
    Upload(host, "pic 2.png", std::string(1024, 'i'));
    host.Send("FILESENT/pic 2.png");
    EXPECT_EQ(joiner.Take(), (Frames{"DOWNLOAD/pic 2.png", "DATA/" + std::string(1024, 'i'), "DOWNLOADED"}));
    EXPECT_EQ(host.Take(), Frames{});

    EXPECT_TRUE(IsRelayFileName("pic.png"));
    EXPECT_TRUE(IsRelayFileName("..."));
    EXPECT_TRUE(IsRelayFileName(std::string(255, 'x')));
    for (const std::string& name : {std::string(), std::string("."), std::string("x\ny"), std::string("x\0y", 3),
                                    std::string(256, 'x'), std::string("/etc/passwd")}) {
        EXPECT_FALSE(IsRelayFileName(name)) << name;
    }
}

TEST_F(RelayTest, ABadLengthClosesThatConnectionOnly)
{
    Participant host(relay);
    Participant joiner(relay);
    HostWithJoiner(host, joiner);
    joiner.SendRaw(std::string("\x11\x01\x10\x00", 4));
    EXPECT_TRUE(joiner.Closed());
    EXPECT_EQ(host.Take(), Frames{"LEFT/p2"});
    host.Send("PING");
    EXPECT_EQ(host.Take(), Frames{"PING"});
}

TEST_F(RelayTest, TheLogNamesKindsAndSizesOnly)
{
    Participant host(relay);
    Participant joiner(relay);
    const std::string session = Host(host, "secret-document");
    Join(joiner, host, session, "p2", "QQ==");
    host.Send("MSG/secret plans");
    host.Send("DATA/secret text");
    host.Send("TYPED/0/p1/0/0/0/0/11");
    host.Send("secret kind/x");
    Participant wrong(relay, "secret-word");
    wrong.Send(Opening("JOIN", session, "QQ=="));
    ASSERT_FALSE(log.empty());
    bool namedKinds = false;
    for (const std::string& line : log) {
        for (const std::string& hidden : {std::string(kRelayWord), std::string("secret"), session, std::string("QQ==")}) {
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;
        }
        namedKinds = namedKinds || line.find("MSG, 16 bytes") != std::string::npos;
    }
    EXPECT_TRUE(namedKinds);
}

}  // namespace

namespace {

TEST_F(RelayTest, ARunOfFramesOfOneKindIsLoggedAsACount)
{
    Participant host(relay);
    Host(host, "doc");
    log.clear();
    for (int i = 0; i < 1000; ++i) {
        host.Send("PING");
    }
    EXPECT_EQ(host.Take().size(), 1000u);
    host.Send("SYNCASK");
    EXPECT_EQ(log, (std::vector<std::string>{"connection 1: PING, 4 bytes", "connection 1: PING 999 more times",
                                             "connection 1: SYNCASK, 7 bytes"}));
}

TEST_F(RelayTest, AConnectionThatHasNotJoinedMaySendOnlySmallFrames)
{
    // The header of a frame of 1 MiB and a little of it: refused at once,
    // nothing kept for it.
    Participant stranger(relay);
    std::string header("\x00\x00\x10\x00", 4);
    stranger.SendRaw(header + std::string(1000, 'x'));
    EXPECT_TRUE(stranger.Closed());

    // Once in a session the same frame is taken.
    Participant host(relay);
    Host(host, "doc");
    const std::string big = "MSG/" + std::string(CollabRelay::kMaxOpeningFrame + 10, 'x');
    host.Send(big);
    EXPECT_FALSE(host.Closed());
    host.Send("PING");
    EXPECT_EQ(host.Take(), Frames{"PING"});
}

}  // namespace
