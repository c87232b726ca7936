#include "relayserver.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool SetNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

RelayServer::RelayServer(CollabRelay& relay, CollabRelay::LogSink log) : m_relay(relay), m_log(std::move(log)) {}

RelayServer::~RelayServer()
{
    for (Client& client : m_clients) {
        close(client.fd);
    }
    if (m_listener >= 0) {
        close(m_listener);
    }
}

bool RelayServer::Listen(const std::string& address, int port, std::string& error)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(port));
    if (port < 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        error = "not an IPv4 address and port: " + address + " " + std::to_string(port);
        return false;
    }
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    if (m_listener < 0 || setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0
        || bind(m_listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(m_listener, 16) != 0
        || !SetNonBlocking(m_listener)) {
        error = std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof local;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&local), &length);
    m_port = ntohs(local.sin_port);
    return true;
}

int RelayServer::Port() const
{
    return m_port;
}

void RelayServer::Run(const std::atomic<bool>& stop)
{
    while (!stop) {
        // Output that the last round made, for any connection, goes first:
        // one participant's frame usually answers to others, and so does a
        // connection that closes.
        do {
            for (Client& client : m_clients) {
                Flush(client);
            }
        } while (DropGone());
        std::vector<pollfd> polled;
        polled.push_back({m_listener, POLLIN, 0});
        for (const Client& client : m_clients) {
            polled.push_back({client.fd, static_cast<short>(POLLIN | (client.unsent.empty() ? 0 : POLLOUT)), 0});
        }
        if (poll(polled.data(), polled.size(), 200) <= 0) {
            continue;
        }
        const size_t known = m_clients.size();
        if (polled[0].revents & POLLIN) {
            AcceptAll();
        }
        for (size_t i = 0; i < known; ++i) {
            if (polled[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
                ReadFrom(m_clients[i]);
            }
        }
    }
}

void RelayServer::AcceptAll()
{
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        m_clients.push_back({fd, m_relay.Open(), std::string(), false});
    }
}

void RelayServer::ReadFrom(Client& client)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_relay.Receive(client.id, buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            client.gone = true;
        }
        if (n == 0 || errno != EINTR) {
            return;
        }
    }
}

void RelayServer::Flush(Client& client)
{
    client.unsent += m_relay.TakeOutput(client.id);
    while (!client.gone && !client.unsent.empty()) {
        const ssize_t n = send(client.fd, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.unsent.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                client.gone = true;
            }
            break;
        }
    }
    if (client.unsent.size() > kMaxUnsentBytes) {
        if (m_log) {
            m_log("connection " + std::to_string(client.id) + ": reads too slowly; closing");
        }
        client.gone = true;
    }
    if (client.unsent.empty() && m_relay.ShouldClose(client.id)) {
        client.gone = true;
    }
}

bool RelayServer::DropGone()
{
    bool dropped = false;
    for (size_t i = m_clients.size(); i-- > 0;) {
        if (m_clients[i].gone) {
            close(m_clients[i].fd);
            m_relay.Close(m_clients[i].id);
            m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    return dropped;
}
