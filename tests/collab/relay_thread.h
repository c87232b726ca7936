// The collaboration relay on a free port of 127.0.0.1, served by a thread
// of its own, for the tests whose sessions meet in one process; a test may
// stop it, which closes every connection at once.
#pragma once

#include "collab/collabframe.h"
#include "collab/test_word.h"
#include "relay.h"
#include "relayserver.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class RelayThread {
public:
    RelayThread() : m_relay(kTestSecurityWord), m_server(std::make_unique<RelayServer>(m_relay))
    {
        std::string error;
        m_listening = m_server->Listen("127.0.0.1", 0, error);
        m_port = m_server->Port();
        if (m_listening)
            m_thread = std::thread([this] { m_server->Run(m_stop); });
    }
    ~RelayThread() { Stop(); }
    RelayThread(const RelayThread&) = delete;
    RelayThread& operator=(const RelayThread&) = delete;
    // Stops serving and closes every connection at once.
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_server.reset();
    }
    bool Listening() const { return m_listening; }
    int Port() const { return m_port; }

private:
    CollabRelay m_relay;
    std::unique_ptr<RelayServer> m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_listening = false;
    int m_port = 0;
};
