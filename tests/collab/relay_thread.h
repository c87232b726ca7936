// The collaboration relay on a free port of 127.0.0.1, served by a thread
// of its own, for the tests whose sessions meet through it.
#pragma once

#include "relay.h"
#include "relayserver.h"

#include <atomic>
#include <string>
#include <thread>

class RelayThread {
public:
    RelayThread() : m_relay(kDefaultSecurityWord), m_server(m_relay)
    {
        std::string error;
        m_listening = m_server.Listen("127.0.0.1", 0, error);
        if (m_listening)
            m_thread = std::thread([this] { m_server.Run(m_stop); });
    }
    ~RelayThread()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Listening() const { return m_listening; }
    int Port() const { return m_server.Port(); }

private:
    CollabRelay m_relay;
    RelayServer m_server;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_listening = false;
};
