// The relay on TCP: one thread, non-blocking IPv4 sockets under poll(),
// every byte handed to a CollabRelay and every frame it answers written back.
// No client may slow or stop the others: each connection gets a bounded
// share of every turn, a client that does not read is dropped, connections
// that have not joined a session are timed out, and an address that keeps
// giving a wrong security word is slowed down: its handshakes are judged one
// at a time, with a growing wait after each wrong word, so that guessing is
// slow while a writer with the right word behind the same address still
// gets in.
// Connections are capped in total and per address, the bytes held for all
// of them together are bounded, and running out of descriptors makes the
// listener rest rather than spin.
#pragma once

#include "relay.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RelayServer {
public:
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::milliseconds;

    struct Limits {
        // Bytes read from one connection in one turn of the loop.
        size_t readPerTurn = 16 * 1024;
        // While more than this waits to be sent to a connection, nothing
        // more is read from it.
        size_t pauseReadingAt = 256 * 1024;
        // A connection with more than pauseReadingAt unsent that takes
        // nothing for this long does not read: it is dropped.
        Milliseconds stalledFor{10000};
        // A connection is dropped at once when this much waits for it.
        size_t maxUnsent = 512u * 1024 * 1024;
        // A frame begun and not completed within this time ends the
        // connection.
        Milliseconds frameTimeout{5000};
        // A connection must be in a session (waiting or admitted) this soon.
        Milliseconds joinTimeout{10000};
        // A connection that sends nothing for this long is closed; the
        // program's keep-alive comes every two minutes.
        Milliseconds idleTimeout{360000};
        // Connections of one address that have not yet proven the word; a
        // further one is closed at once.
        size_t handshakesPerAddress = 3;
        // Wrong security words from one address: after each, no handshake
        // of the address is judged (its bytes are not read) for firstWait,
        // doubling with every further one up to longestWait. From cutOffAfter
        // wrong words on, each further one also closes every connection of
        // the address that has not proven the word. An address whose last
        // wrong word is forgetAfter past starts afresh.
        Milliseconds firstWait{500};
        Milliseconds longestWait{30000};
        int cutOffAfter = 10;
        Milliseconds forgetAfter{600000};
        // Connections served at once, and from one address; a newcomer over
        // the first waits in the listener's queue, one over the second is
        // closed at once.
        size_t maxConnections = 1024;
        size_t maxPerAddress = 32;
        // When accepting fails for want of descriptors or memory, the
        // listener rests this long before it is tried again.
        Milliseconds acceptRest{250};
        // Bytes held for all connections together: frames begun and not
        // complete, and output not yet sent. Over it, only connections that
        // hold nothing are read.
        size_t maxHeldTotal = 64u * 1024 * 1024;
    };

    RelayServer(CollabRelay& relay, CollabRelay::LogSink log = {});
    RelayServer(CollabRelay& relay, CollabRelay::LogSink log, const Limits& limits);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    // Listens on the IPv4 address and port (0: a free port the system
    // picks); false with the reason when it cannot.
    bool Listen(const std::string& address, int port, std::string& error);
    // The port listened on.
    int Port() const;
    // Serves until stop is set; looks at it at least every 200 ms.
    void Run(const std::atomic<bool>& stop);
    // Called once in every turn of the loop (at least every 200 ms).
    void SetTurnHook(std::function<void()> hook);
    // Bytes held for all connections (Limits::maxHeldTotal); only while
    // Run is not running.
    size_t HeldTotal() const;

private:
    struct Client {
        int fd = -1;
        CollabRelay::ConnectionId id = 0;
        uint32_t address = 0;  // the peer's IPv4 address, host order
        std::string unsent;
        bool gone = false;
        Clock::time_point lastHeard;     // last bytes received
        Clock::time_point lastTaken;     // last bytes the peer took off us
        Clock::time_point partialSince;  // a frame begun and not complete
        bool partial = false;
        Clock::time_point opened;
        bool wrongWordCounted = false;
    };

    // What one address did wrong with the security word.
    struct Guard {
        int wrongWords = 0;
        Clock::time_point judgeAfter;  // no handshake of the address is read before
        Clock::time_point lastWrong;
    };

    void AcceptAll();
    // Whether the listener is polled: not resting, and room for one more.
    bool Accepting(Clock::time_point now) const;
    // Accepting failed with the error: rest when it is for want of
    // descriptors or memory (the listener stays readable meanwhile, and
    // polling it would spin).
    void AcceptFailed(int error, Clock::time_point now);
    bool OverAddressCap(uint32_t address) const;
    bool MayRead(const Client& client, size_t heldTotal) const;
    void ReadFrom(Client& client);
    void Flush(Client& client);
    // Drops connections past their timeouts.
    void CheckTimes(Client& client, Clock::time_point now);
    // The guessing guard: whether a new connection of the address may start
    // a handshake; whether the client's handshake must wait before it is
    // read (and, when its peer has gone meanwhile, marks it gone); counting
    // a wrong word as it arrives; closing the address's open handshakes.
    bool AdmitHandshake(uint32_t address);
    bool HeldBack(Client& client, Clock::time_point now);
    // When a connection that must join a session began to be judged.
    Clock::time_point JoinClockStart(const Client& client) const;
    void CountWrongWord(Client& client, Clock::time_point now);
    void CloseHandshakes(uint32_t address);
    // Closes the connections that are gone; true when there were any.
    bool DropGone();
    void Log(const std::string& line) const;
    static std::string AddressText(uint32_t address);

    CollabRelay& m_relay;
    CollabRelay::LogSink m_log;
    Limits m_limits;
    int m_listener = -1;
    int m_port = 0;
    std::vector<Client> m_clients;
    std::map<uint32_t, Guard> m_guards;
    Clock::time_point m_acceptRestUntil;
    std::function<void()> m_turnHook;
    // Connections closed at once for too many handshakes in progress, by
    // address, logged when the next one is admitted.
    std::map<uint32_t, size_t> m_refused;
};
