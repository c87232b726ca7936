// The relay on TCP: one thread, non-blocking IPv4 sockets under poll(),
// every byte handed to a CollabRelay and every frame it answers written back.
#pragma once

#include "relay.h"

#include <atomic>
#include <string>
#include <vector>

class RelayServer {
public:
    // A connection whose unsent output grows past this reads nothing and is
    // dropped.
    static constexpr size_t kMaxUnsentBytes = 512u * 1024 * 1024;

    RelayServer(CollabRelay& relay, CollabRelay::LogSink log = {});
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

private:
    struct Client {
        int fd = -1;
        CollabRelay::ConnectionId id = 0;
        std::string unsent;
        bool gone = false;
    };

    void AcceptAll();
    void ReadFrom(Client& client);
    void Flush(Client& client);
    // Closes the connections that are gone; true when there were any.
    bool DropGone();

    CollabRelay& m_relay;
    CollabRelay::LogSink m_log;
    int m_listener = -1;
    int m_port = 0;
    std::vector<Client> m_clients;
};
