// One connection between a session and the relay, passed through a thread
// that the test can tell to break it (at once, or once a given number of
// further bytes from the session have reached the relay: a transaction cut
// in the middle), to hold the relay's replies back, or to delay every byte
// both ways (a slow link).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>

class RelayCable {
public:
    explicit RelayCable(int relay_port, int delay_ms = 0) : m_relayPort(relay_port), m_delayMs(delay_ms)
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = 0;
        inet_pton(AF_INET, "127.0.0.1", &local.sin_addr);
        socklen_t length = sizeof local;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            listen(m_listener, 1) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            return;
        m_port = ntohs(local.sin_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~RelayCable()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            close(m_listener);
    }
    RelayCable(const RelayCable&) = delete;
    RelayCable& operator=(const RelayCable&) = delete;
    int Port() const { return m_port; }
    // Breaks the connection now.
    void Cut() { m_cutAfter = 0; }
    // Lets count more bytes from the session through, then breaks.
    void CutAfter(long count) { m_cutAfter = count; }
    // Keeps what the relay sends from reaching the session (its
    // confirmations and grants) until the cable breaks.
    void HoldReplies() { m_holdReplies = true; }
    bool IsCut() const { return m_cut; }
    long Forwarded() const { return m_forwarded; }
    // True when nothing waits in the cable's delay.
    bool IsIdle() const { return m_waiting == 0; }

private:
    using Clock = std::chrono::steady_clock;
    struct Held {
        Clock::time_point due;
        std::string bytes;
    };

    // Writes what is due; false when the far side has gone.
    bool Flush(int fd, std::deque<Held>& queue)
    {
        const Clock::time_point now = Clock::now();
        while (!queue.empty() && queue.front().due <= now) {
            const std::string& bytes = queue.front().bytes;
            if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                return false;
            queue.pop_front();
        }
        m_waiting = static_cast<long>(m_toRelay.size() + m_toSession.size());
        return true;
    }

    void Run()
    {
        pollfd waiting{m_listener, POLLIN, 0};
        while (!m_stop && poll(&waiting, 1, 50) <= 0) {
        }
        if (m_stop)
            return;
        const int near = accept(m_listener, nullptr, nullptr);
        const int far = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in relay{};
        relay.sin_family = AF_INET;
        relay.sin_port = htons(static_cast<uint16_t>(m_relayPort));
        inet_pton(AF_INET, "127.0.0.1", &relay.sin_addr);
        if (near < 0 || far < 0 || connect(far, reinterpret_cast<sockaddr*>(&relay), sizeof relay) != 0) {
            close(near);
            close(far);
            m_cut = true;
            return;
        }
        char buffer[65536];
        const auto delay = std::chrono::milliseconds(m_delayMs);
        while (!m_stop && m_cutAfter != 0) {
            pollfd fds[2] = {{near, POLLIN, 0}, {far, static_cast<short>(m_holdReplies ? 0 : POLLIN), 0}};
            const int ready = poll(fds, 2, m_delayMs > 0 ? 2 : 20);
            if (!Flush(far, m_toRelay) || !Flush(near, m_toSession))
                break;
            if (ready <= 0)
                continue;
            if (fds[0].revents != 0) {
                long limit = m_cutAfter < 0 ? static_cast<long>(sizeof buffer)
                                            : std::min<long>(m_cutAfter, static_cast<long>(sizeof buffer));
                const ssize_t n = read(near, buffer, static_cast<size_t>(limit));
                if (n <= 0)
                    break;
                m_toRelay.push_back({Clock::now() + delay, std::string(buffer, static_cast<size_t>(n))});
                m_forwarded += n;
                if (m_cutAfter > 0)
                    m_cutAfter = std::max<long>(0, m_cutAfter - n);
            }
            if (fds[1].revents != 0) {
                const ssize_t n = read(far, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                m_toSession.push_back({Clock::now() + delay, std::string(buffer, static_cast<size_t>(n))});
            }
            if (m_delayMs == 0 && (!Flush(far, m_toRelay) || !Flush(near, m_toSession)))
                break;
        }
        // Both ends see the connection close.
        shutdown(near, SHUT_RDWR);
        shutdown(far, SHUT_RDWR);
        close(near);
        close(far);
        m_cut = true;
    }

    int m_relayPort;
    int m_delayMs;
    int m_listener = -1;
    int m_port = 0;
    std::deque<Held> m_toRelay;
    std::deque<Held> m_toSession;
    std::atomic<long> m_waiting{0};
    std::atomic<long> m_cutAfter{-1};
    std::atomic<long> m_forwarded{0};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_holdReplies{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
