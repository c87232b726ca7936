// A TCP forwarder on 127.0.0.1 that holds every chunk back for a while in
// each direction: a writer far away from the relay.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Forwards every connection to the port on 127.0.0.1, each chunk after the
// delay, in order.
class DelayProxy {
public:
    DelayProxy(int target_port, std::chrono::milliseconds delay) : m_target(target_port), m_delay(delay)
    {
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            listen(m_listener, 8) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            return;
        m_port = ntohs(local.sin_port);
        m_acceptor = std::thread([this] { AcceptLoop(); });
    }
    ~DelayProxy()
    {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        close(m_listener);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Link& link : m_links) {
            shutdown(link.from, SHUT_RDWR);
            {
                std::lock_guard<std::mutex> queue_lock(link.queue_mutex);
                link.ended = true;
            }
            link.wake.notify_all();
        }
        for (Link& link : m_links) {
            link.reader.join();
            link.writer.join();
        }
        for (const int fd : m_fds)
            close(fd);
    }
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    // The port the writers connect to; 0 when it could not listen.
    int Port() const { return m_port; }

private:
    // One direction of one connection: read at once, written after the
    // delay.
    struct Link {
        int from = -1;
        int to = -1;
        std::mutex queue_mutex;
        std::condition_variable wake;
        std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> queue;
        bool ended = false;
        std::thread reader;
        std::thread writer;
    };

    void AcceptLoop()
    {
        while (!m_stop) {
            const int near = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (near < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            const int far = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in target{};
            target.sin_family = AF_INET;
            target.sin_port = htons(static_cast<uint16_t>(m_target));
            target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (far < 0 || connect(far, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
                close(near);
                if (far >= 0)
                    close(far);
                continue;
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fds.push_back(near);
            m_fds.push_back(far);
            Start(m_links.emplace_back(), near, far);
            Start(m_links.emplace_back(), far, near);
        }
    }

    void Start(Link& link, int from, int to)
    {
        link.from = from;
        link.to = to;
        link.reader = std::thread([this, &link] { Read(link); });
        link.writer = std::thread([this, &link] { Write(link); });
    }

    void Read(Link& link)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = recv(link.from, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            std::lock_guard<std::mutex> lock(link.queue_mutex);
            if (n <= 0) {
                // The end too comes after the delay.
                link.queue.emplace_back(std::chrono::steady_clock::now() + m_delay, std::string());
                link.wake.notify_all();
                return;
            }
            link.queue.emplace_back(std::chrono::steady_clock::now() + m_delay, std::string(buffer, static_cast<size_t>(n)));
            link.wake.notify_all();
        }
    }

    void Write(Link& link)
    {
        std::unique_lock<std::mutex> lock(link.queue_mutex);
        for (;;) {
            link.wake.wait(lock, [&link] { return link.ended || !link.queue.empty(); });
            if (link.ended)
                return;
            const auto due = link.queue.front().first;
            if (link.wake.wait_until(lock, due, [&link] { return link.ended; }))
                return;
            std::string bytes = std::move(link.queue.front().second);
            link.queue.pop_front();
            lock.unlock();
            if (bytes.empty()) {
                shutdown(link.to, SHUT_WR);
                lock.lock();
                continue;
            }
            for (size_t sent = 0; sent < bytes.size();) {
                const ssize_t n = send(link.to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0 && errno != EINTR)
                    break;
                sent += n > 0 ? static_cast<size_t>(n) : 0;
            }
            lock.lock();
        }
    }

    int m_target = 0;
    std::chrono::milliseconds m_delay;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<Link> m_links;
    std::vector<int> m_fds;
};

