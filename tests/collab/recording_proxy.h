// A listener on 127.0.0.1 that passes every connection on to the relay's
// port and keeps a copy of every byte either way: what someone listening on
// the network would see.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RecordingProxy {
public:
    // What went over one connection.
    struct Recording {
        std::string toRelay;
        std::string fromRelay;
    };

    explicit RecordingProxy(int relayPort) : m_relayPort(relayPort)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listen, 8);
        socklen_t length = sizeof address;
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~RecordingProxy()
    {
        m_stop = true;
        m_thread.join();
        for (const Pair& pair : m_pairs) {
            if (pair.client >= 0) {
                close(pair.client);
                close(pair.relay);
            }
        }
        close(m_listen);
    }
    RecordingProxy(const RecordingProxy&) = delete;
    RecordingProxy& operator=(const RecordingProxy&) = delete;

    int Port() const { return m_port; }
    std::vector<Recording> Recordings()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_recordings;
    }

private:
    struct Pair {
        int client = -1;
        int relay = -1;
        size_t recording = 0;
    };

    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    void Run()
    {
        while (!m_stop) {
            std::vector<pollfd> polled{{m_listen, POLLIN, 0}};
            for (const Pair& pair : m_pairs) {
                polled.push_back({pair.client, POLLIN, 0});
                polled.push_back({pair.relay, POLLIN, 0});
            }
            if (poll(polled.data(), polled.size(), 50) <= 0)
                continue;
            if (polled[0].revents & POLLIN)
                Accept();
            for (size_t i = 0; i < m_pairs.size() && 1 + 2 * i + 1 < polled.size(); ++i) {
                Pair& pair = m_pairs[i];
                if (pair.client >= 0 && (polled[1 + 2 * i].revents & (POLLIN | POLLHUP)))
                    Pass(pair, true);
                if (pair.client >= 0 && (polled[2 + 2 * i].revents & (POLLIN | POLLHUP)))
                    Pass(pair, false);
            }
        }
    }

    void Accept()
    {
        Pair pair;
        pair.client = accept(m_listen, nullptr, nullptr);
        pair.relay = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in relay = Loopback(m_relayPort);
        if (pair.client < 0 || connect(pair.relay, reinterpret_cast<sockaddr*>(&relay), sizeof relay) != 0) {
            close(pair.client);
            close(pair.relay);
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        pair.recording = m_recordings.size();
        m_recordings.emplace_back();
        m_pairs.push_back(pair);
    }

    // One read from one end, written whole to the other; an end that
    // closed closes the other.
    void Pass(Pair& pair, bool toRelay)
    {
        const int from = toRelay ? pair.client : pair.relay;
        const int to = toRelay ? pair.relay : pair.client;
        const size_t recording = pair.recording;
        char buffer[65536];
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0) {
            close(pair.client);
            close(pair.relay);
            pair.client = pair.relay = -1;
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            (toRelay ? m_recordings[recording].toRelay : m_recordings[recording].fromRelay).append(buffer, n);
        }
        for (ssize_t sent = 0; sent < n;) {
            const ssize_t w = write(to, buffer + sent, static_cast<size_t>(n - sent));
            if (w <= 0)
                return;
            sent += w;
        }
    }

    int m_relayPort;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Pair> m_pairs;
    std::vector<Recording> m_recordings;
};
