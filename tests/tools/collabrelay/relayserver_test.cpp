// The relay's socket loop under clients that do not play by the rules:
// each is dealt with, and the sessions of the others keep their pace.
#include "relay.h"
#include "relay_client.h"
#include "relayserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <chrono>
#include <mutex>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Frames = RelayClient::Frames;

const char* const kServerWord = "harbour";

std::string OpeningLine(const std::string& kind, const std::string& session, const std::string& word = kServerWord)
{
    return kind + "/1/40200/0/" + session + "/QQ==/" + (kind == "HOST" ? "Qg==" : "") + "/" + word;
}

class RelayServerTest : public testing::Test {
protected:
    void Start(const RelayServer::Limits& limits)
    {
        m_server = std::make_unique<RelayServer>(m_relay, [this](const std::string& line) { Record(line); }, limits);
        std::string error;
        ASSERT_TRUE(m_server->Listen("127.0.0.1", 0, error)) << error;
        m_thread = std::thread([this] { m_server->Run(m_stop); });
    }
    ~RelayServerTest() override { Stop(); }
    // Ends the loop; the server keeps its connections until it goes.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    const RelayServer& Server() const { return *m_server; }
    int Port() const { return m_server->Port(); }
    bool Logged(const std::string& piece)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& line : m_log) {
            if (line.find(piece) != std::string::npos)
                return true;
        }
        return false;
    }

    std::string LogText()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& line : m_log)
            text += line + "\n";
        return text;
    }

    // A host and an approved joiner; the session ID.
    std::string Meet(RelayClient& host, RelayClient& joiner)
    {
        host.Send(OpeningLine("HOST", "none"));
        const Frames hosted = host.Receive(2);
        EXPECT_EQ(hosted.size(), 2u);
        const std::string session = hosted.size() == 2 ? hosted[1].substr(7) : std::string();
        joiner.Send(OpeningLine("JOIN", session));
        EXPECT_EQ(joiner.Receive(1).size(), 1u);
        EXPECT_EQ(host.Receive(1).size(), 1u);
        host.Send("APPROVE/p2");
        host.Receive(2);
        joiner.Receive(6);
        return session;
    }

    // The time a chat line takes from the host to the joiner.
    static std::chrono::milliseconds ChatRoundTrip(RelayClient& host, RelayClient& joiner)
    {
        const auto start = std::chrono::steady_clock::now();
        host.Send("MSG/hello");
        const Frames got = joiner.Receive(1);
        EXPECT_EQ(got.size(), 1u);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }

private:
    void Record(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(line);
    }

    CollabRelay m_relay{kServerWord};
    std::unique_ptr<RelayServer> m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

TEST_F(RelayServerTest, ConnectionsThatDoNotJoinOrLeaveAFrameHalfSentAreClosed)
{
    RelayServer::Limits limits;
    // Long enough for the handshake's key derivation on a busy machine.
    limits.joinTimeout = 2000ms;
    limits.frameTimeout = 400ms;
    Start(limits);
    RelayClient silent(Port(), kServerWord);
    RelayClient host(Port(), kServerWord);
    RelayClient joiner(Port(), kServerWord);
    Meet(host, joiner);
    // Half of a frame of 100 bytes.
    joiner.SendRaw(std::string("\x64\x00\x00\x00", 4) + std::string(50, 'x'));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.ClosedByRelay());
    EXPECT_TRUE(joiner.ClosedByRelay());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(host.Receive(1), Frames{"LEFT/p2"});
    host.Send("PING");
    EXPECT_EQ(host.Receive(1), Frames{"PING"});
    EXPECT_TRUE(Logged("did not join a session in time"));
    EXPECT_TRUE(Logged("a frame did not complete in time"));
}

// A guesser's answer and when it came.
struct Guess {
    Frames answer;
    std::chrono::steady_clock::time_point at;
};

// Guessers that answer the relay's greeting at the same time, each on a
// connection of its own that is already open.
std::vector<Guess> GuessAtOnce(std::vector<std::unique_ptr<RelayClient>>& guessers)
{
    std::vector<Guess> guesses(guessers.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < guessers.size(); ++i) {
        threads.emplace_back([&, i] {
            guessers[i]->Send(OpeningLine("HOST", "none"));
            guesses[i].answer = guessers[i]->Receive(1);
            guesses[i].at = std::chrono::steady_clock::now();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return guesses;
}

std::vector<std::unique_ptr<RelayClient>> Guessers(int port, size_t count, const char* from)
{
    std::vector<std::unique_ptr<RelayClient>> guessers;
    for (size_t i = 0; i < count; ++i)
        guessers.push_back(std::make_unique<RelayClient>(port, "guess" + std::to_string(i), from, 3));
    return guessers;
}

// Guesses sent in parallel are judged one at a time, a growing wait apart;
// an address gets only a few handshakes at once; at the cut-off every open
// handshake of the address is closed, and the next guess waits the longest.
TEST_F(RelayServerTest, ParallelWrongWordsAreJudgedOneAtATimeAndCutOff)
{
    RelayServer::Limits limits;
    limits.firstWait = 100ms;
    limits.longestWait = 200ms;
    limits.cutOffAfter = 10;
    limits.handshakesPerAddress = 3;
    Start(limits);
    // Three handshakes at once from one address; the fourth is closed.
    std::vector<std::unique_ptr<RelayClient>> guessers = Guessers(Port(), 3, "127.0.0.2");
    RelayClient fourth(Port(), "guess", "127.0.0.2", 3);
    EXPECT_TRUE(fourth.ClosedByRelay());
    std::vector<Guess> guesses = GuessAtOnce(guessers);
    std::sort(guesses.begin(), guesses.end(), [](const Guess& a, const Guess& b) { return a.at < b.at; });
    for (const Guess& guess : guesses)
        EXPECT_EQ(guess.answer, Frames{"NOAUTH"});
    // A small allowance for the moment each client took its answer.
    EXPECT_GE(guesses[1].at - guesses[0].at, 80ms);
    EXPECT_GE(guesses[2].at - guesses[1].at, 180ms);

    // Six more, one by one: nine wrong words.
    for (int i = 0; i < 6; ++i) {
        RelayClient guesser(Port(), "guess", "127.0.0.2", 3);
        guesser.Send(OpeningLine("HOST", "none"));
        ASSERT_EQ(guesser.Receive(1), Frames{"NOAUTH"});
    }
    // Three at once again: the first judged is the tenth wrong word, and
    // the other two are closed unanswered.
    guessers = Guessers(Port(), 3, "127.0.0.2");
    guesses = GuessAtOnce(guessers);
    std::sort(guesses.begin(), guesses.end(), [](const Guess& a, const Guess& b) { return a.answer > b.answer; });
    EXPECT_EQ(guesses[0].answer, Frames{"NOAUTH"});
    EXPECT_EQ(guesses[1].answer, Frames{});
    EXPECT_EQ(guesses[2].answer, Frames{});
    // The eleventh waits out the longest wait before it is judged.
    RelayClient eleventh(Port(), "guess", "127.0.0.2", 3);
    eleventh.Send(OpeningLine("HOST", "none"));
    EXPECT_EQ(eleventh.Receive(1), Frames{"NOAUTH"});
    EXPECT_GE(std::chrono::steady_clock::now() - guesses[0].at, 180ms);

    EXPECT_TRUE(Logged("address 127.0.0.2: 1 connections refused while it had 3 handshakes in progress"))
        << LogText();
    EXPECT_TRUE(Logged("address 127.0.0.2: wrong security word (2 in a row); its next handshake waits 200 ms"));
    EXPECT_TRUE(Logged("address 127.0.0.2: too many wrong security words; 2 open handshakes closed"));
    EXPECT_FALSE(Logged("guess"));
}

// One client guessing wrong does not lock out a writer with the right word
// behind the same address: the writer waits its turn and gets in, also
// past the cut-off.
TEST_F(RelayServerTest, ARightWordGetsInFromAnAddressWhereAnotherClientGuessedWrong)
{
    RelayServer::Limits limits;
    limits.firstWait = 300ms;
    limits.longestWait = 600ms;
    limits.cutOffAfter = 2;
    Start(limits);
    const auto guess = [&] {
        RelayClient guesser(Port(), "guess", "127.0.0.2", 3);
        guesser.Send(OpeningLine("HOST", "none"));
        return guesser.Receive(1);
    };
    EXPECT_EQ(guess(), Frames{"NOAUTH"});
    const auto wrong = std::chrono::steady_clock::now();
    RelayClient writer(Port(), kServerWord, "127.0.0.2", 3);
    writer.Send(OpeningLine("HOST", "none"));
    EXPECT_EQ(writer.Receive(1), Frames{"CONNECTING/p1"});
    EXPECT_GE(std::chrono::steady_clock::now() - wrong, 250ms);
    // The second wrong word is the cut-off; another address is not held up.
    EXPECT_EQ(guess(), Frames{"NOAUTH"});
    RelayClient other(Port(), "guess", "127.0.0.3", 3);
    other.Send(OpeningLine("HOST", "none"));
    EXPECT_EQ(other.Receive(1), Frames{"NOAUTH"});
    EXPECT_TRUE(Logged("too many wrong security words"));
    RelayClient late(Port(), kServerWord, "127.0.0.2", 3);
    late.Send(OpeningLine("HOST", "none"));
    EXPECT_EQ(late.Receive(1), Frames{"CONNECTING/p2"});
}

TEST_F(RelayServerTest, AClientThatFloodsAndDoesNotReadIsDroppedWhileOthersKeepTheirPace)
{
    RelayServer::Limits limits;
    limits.stalledFor = 500ms;
    Start(limits);
    RelayClient host(Port(), kServerWord);
    RelayClient joiner(Port(), kServerWord);
    Meet(host, joiner);

    RelayClient flooder(Port(), kServerWord);
    // Little room for what it does not read, so that the test is short.
    const int small = 4096;
    setsockopt(flooder.Fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    flooder.Send(OpeningLine("HOST", "none"));
    ASSERT_TRUE(flooder.Establish());
    std::atomic<bool> flooding{true};
    std::atomic<bool> dropped{false};
    // The relay drops the flooder once its replies wait unread, and the
    // kernel's send buffer takes some megabytes of them first: a sanitizer
    // build on two busy cores answers slowly enough to need half a minute
    // for that. The bounds are that generous; the test ends as soon as the
    // flooder is dropped.
    std::thread flood([&] {
        const auto end = std::chrono::steady_clock::now() + 60s;
        std::string pending;
        while (flooding && std::chrono::steady_clock::now() < end) {
            // New records each time: a repeated one ends the connection.
            for (int i = 0; pending.size() < 2048 * 8 && i < 2048; ++i)
                pending += flooder.Seal("PING");
            if (!flooder.TrySendRaw(pending)) {
                dropped = true;
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    std::chrono::milliseconds slowest{0};
    for (int i = 0; i < 20 && !dropped; ++i) {
        slowest = std::max(slowest, ChatRoundTrip(host, joiner));
        std::this_thread::sleep_for(50ms);
    }
    const auto waitUntil = std::chrono::steady_clock::now() + 60s;
    while (!dropped && std::chrono::steady_clock::now() < waitUntil)
        std::this_thread::sleep_for(50ms);
    flooding = false;
    flood.join();
    // A relay held up by the flooder would keep the chat waiting at least
    // until the flooder is dropped as stalled; a busy test machine alone
    // takes a few hundred milliseconds now and then.
    const auto pace = limits.stalledFor - 100ms;
    EXPECT_LT(slowest, pace);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(Logged("takes nothing of what waits for it")) << LogText();
    EXPECT_LT(ChatRoundTrip(host, joiner), pace);
}

TEST_F(RelayServerTest, ConnectionsOverTheCapsWaitOrAreRefusedAndANewcomerGetsInWhenThereIsRoom)
{
    RelayServer::Limits limits;
    limits.maxConnections = 6;
    limits.maxPerAddress = 3;
    Start(limits);
    std::vector<std::unique_ptr<RelayClient>> crowd;
    for (int i = 0; i < 5; ++i)
        crowd.push_back(std::make_unique<RelayClient>(Port(), kServerWord, "127.0.0.2", 2));
    // The fourth and fifth from that address are closed at once.
    EXPECT_TRUE(crowd[4]->ClosedByRelay());
    EXPECT_TRUE(crowd[3]->ClosedByRelay());
    for (int i = 0; i < 3; ++i)
        crowd.push_back(std::make_unique<RelayClient>(Port(), kServerWord, "127.0.0.3", 2));
    // Six served: the next waits in the queue, unanswered.
    RelayClient host(Port(), kServerWord, "127.0.0.4", 1);
    host.Send(OpeningLine("HOST", "none"));
    EXPECT_EQ(host.Receive(1), Frames{});
    crowd[0].reset();
    EXPECT_EQ(host.Receive(1), Frames{"CONNECTING/p1"});
    EXPECT_TRUE(Logged("address 127.0.0.2: over 3 connections; refused")) << LogText();
}

TEST_F(RelayServerTest, FramesBegunOnManyConnectionsHoldNoMoreThanTheBudgetAndChatGoesOn)
{
    RelayServer::Limits limits;
    limits.maxHeldTotal = 256 * 1024;
    Start(limits);
    RelayClient host(Port(), kServerWord);
    RelayClient joiner(Port(), kServerWord);
    Meet(host, joiner);
    // Each begins a frame of 1 MiB and sends 200 KiB of it.
    constexpr int kHolders = 8;
    std::vector<std::unique_ptr<RelayClient>> holders;
    std::vector<std::string> pending;
    for (int i = 0; i < kHolders; ++i) {
        holders.push_back(std::make_unique<RelayClient>(Port(), kServerWord, "127.0.0.5"));
        holders.back()->Send(OpeningLine("HOST", "none"));
        ASSERT_TRUE(holders.back()->Establish());
        pending.emplace_back(4 + 200 * 1024, 'x');
        pending.back().replace(0, 4, "\x00\x00\x10\x00", 4);
    }
    const auto until = std::chrono::steady_clock::now() + 1500ms;
    while (std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < kHolders; ++i)
            holders[i]->TrySendRaw(pending[i]);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_LT(ChatRoundTrip(host, joiner), 1000ms);
    Stop();
    // The budget, and at most one read's worth on each connection that
    // was read while it held nothing.
    EXPECT_LE(Server().HeldTotal(), limits.maxHeldTotal + (kHolders + 2) * limits.readPerTurn);
}

}  // namespace
