#include "relayserver.h"

#include <arpa/inet.h>
#include <algorithm>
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

RelayServer::RelayServer(CollabRelay& relay, CollabRelay::LogSink log) : RelayServer(relay, std::move(log), Limits())
{
}

RelayServer::RelayServer(CollabRelay& relay, CollabRelay::LogSink log, const Limits& limits)
    : m_relay(relay), m_log(std::move(log)), m_limits(limits)
{
}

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
        || bind(m_listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 || listen(m_listener, 64) != 0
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

void RelayServer::SetTurnHook(std::function<void()> hook)
{
    m_turnHook = std::move(hook);
}

void RelayServer::Run(const std::atomic<bool>& stop)
{
    while (!stop) {
        if (m_turnHook) {
            m_turnHook();
        }
        // Output that the last round made, for any connection, goes first:
        // one participant's frame usually answers to others, and so does a
        // connection that closes.
        do {
            const Clock::time_point now = Clock::now();
            for (Client& client : m_clients) {
                Flush(client);
                CheckTimes(client, now);
            }
        } while (DropGone());
        std::vector<pollfd> polled;
        polled.push_back({m_listener, static_cast<short>(Accepting(Clock::now()) ? POLLIN : 0), 0});
        const size_t held = HeldTotal();
        for (Client& client : m_clients) {
            // A connection whose answers pile up unread is not read either:
            // its requests wait until it takes what it asked for. Nor is a
            // handshake that its address's wrong words hold back.
            const bool reading = MayRead(client, held) && !HeldBack(client, Clock::now());
            const short events = static_cast<short>((reading ? POLLIN : 0) | (client.unsent.empty() ? 0 : POLLOUT));
            polled.push_back({client.fd, events, 0});
        }
        if (poll(polled.data(), polled.size(), 200) <= 0) {
            continue;
        }
        const size_t known = m_clients.size();
        if (polled[0].revents & POLLIN) {
            AcceptAll();
        }
        // One bounded read per connection and turn: a connection that sends
        // without pause gets its share and no more.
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
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        const Clock::time_point now = Clock::now();
        if (fd < 0) {
            AcceptFailed(errno, now);
            return;
        }
        const uint32_t address = ntohl(peer.sin_addr.s_addr);
        if (OverAddressCap(address)) {
            close(fd);
            Log("address " + AddressText(address) + ": over " + std::to_string(m_limits.maxPerAddress)
                + " connections; refused");
            continue;
        }
        if (!AdmitHandshake(address)) {
            close(fd);
            continue;
        }
        Client client;
        client.fd = fd;
        client.id = m_relay.Open();
        client.address = address;
        client.lastHeard = client.lastTaken = client.opened = now;
        m_clients.push_back(std::move(client));
        if (!Accepting(now)) {
            return;
        }
    }
}

bool RelayServer::Accepting(Clock::time_point now) const
{
    return now >= m_acceptRestUntil && m_clients.size() < m_limits.maxConnections;
}

void RelayServer::AcceptFailed(int error, Clock::time_point now)
{
    if (error != EMFILE && error != ENFILE && error != ENOBUFS && error != ENOMEM) {
        return;
    }
    m_acceptRestUntil = now + m_limits.acceptRest;
    Log(std::string("cannot accept: ") + std::strerror(error) + "; resting "
        + std::to_string(m_limits.acceptRest.count()) + " ms with " + std::to_string(m_clients.size())
        + " connections");
}

bool RelayServer::OverAddressCap(uint32_t address) const
{
    const auto from = std::count_if(m_clients.begin(), m_clients.end(),
                                    [address](const Client& client) { return client.address == address; });
    return static_cast<size_t>(from) >= m_limits.maxPerAddress;
}

size_t RelayServer::HeldTotal() const
{
    size_t held = 0;
    for (const Client& client : m_clients) {
        held += client.unsent.size() + m_relay.Incomplete(client.id);
    }
    return held;
}

bool RelayServer::MayRead(const Client& client, size_t heldTotal) const
{
    if (client.unsent.size() > m_limits.pauseReadingAt) {
        return false;
    }
    // Over the budget, a connection that holds a frame begun or output
    // unsent waits: its frame completes once there is room again, or it
    // times out.
    return heldTotal < m_limits.maxHeldTotal || (client.unsent.empty() && m_relay.Incomplete(client.id) == 0);
}

void RelayServer::ReadFrom(Client& client)
{
    if (HeldBack(client, Clock::now())) {
        return;
    }
    char buffer[65536];
    const size_t most = std::min(sizeof buffer, m_limits.readPerTurn);
    ssize_t n = 0;
    do {
        n = recv(client.fd, buffer, most, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        client.lastHeard = Clock::now();
        m_relay.Receive(client.id, buffer, static_cast<size_t>(n));
        // Counted before any other connection is read, so that the next
        // handshake of the address waits.
        if (!client.wrongWordCounted && m_relay.GaveWrongWord(client.id)) {
            client.wrongWordCounted = true;
            CountWrongWord(client, client.lastHeard);
        }
        const bool partial = m_relay.Incomplete(client.id) > 0;
        if (partial && !client.partial) {
            client.partialSince = client.lastHeard;
        }
        client.partial = partial;
        return;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        client.gone = true;
    }
}

void RelayServer::Flush(Client& client)
{
    client.unsent += m_relay.TakeOutput(client.id);
    while (!client.gone && !client.unsent.empty()) {
        const ssize_t n = send(client.fd, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.unsent.erase(0, static_cast<size_t>(n));
            client.lastTaken = Clock::now();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                client.gone = true;
            }
            break;
        }
    }
    if (client.unsent.size() > m_limits.maxUnsent) {
        Log("connection " + std::to_string(client.id) + ": reads too slowly; closing");
        client.gone = true;
    }
    if (client.unsent.empty() && m_relay.ShouldClose(client.id)) {
        client.gone = true;
    }
}

void RelayServer::CheckTimes(Client& client, Clock::time_point now)
{
    if (client.gone) {
        return;
    }
    const char* why = nullptr;
    if (client.unsent.size() > m_limits.pauseReadingAt && now - client.lastTaken > m_limits.stalledFor) {
        why = "takes nothing of what waits for it; closing";
    } else if (client.partial && now - client.partialSince > m_limits.frameTimeout) {
        why = "a frame did not complete in time; closing";
    } else if (!m_relay.Joined(client.id) && now - JoinClockStart(client) > m_limits.joinTimeout) {
        why = "did not join a session in time; closing";
    } else if (now - client.lastHeard > m_limits.idleTimeout) {
        why = "silent for too long; closing";
    }
    if (why != nullptr) {
        Log("connection " + std::to_string(client.id) + ": " + why);
        client.gone = true;
    }
}

bool RelayServer::AdmitHandshake(uint32_t address)
{
    const auto inHandshake = std::count_if(m_clients.begin(), m_clients.end(), [&](const Client& client) {
        return client.address == address && !client.gone && !m_relay.Proven(client.id);
    });
    if (static_cast<size_t>(inHandshake) >= m_limits.handshakesPerAddress) {
        // Only counts for the log: many addresses are not remembered.
        if (m_refused.size() > 4096) {
            m_refused.clear();
        }
        ++m_refused[address];
        return false;
    }
    if (const auto refused = m_refused.find(address); refused != m_refused.end()) {
        Log("address " + AddressText(address) + ": " + std::to_string(refused->second)
            + " connections refused while it had " + std::to_string(m_limits.handshakesPerAddress)
            + " handshakes in progress");
        m_refused.erase(refused);
    }
    return true;
}

bool RelayServer::HeldBack(Client& client, Clock::time_point now)
{
    if (client.gone || client.wrongWordCounted || m_relay.Proven(client.id)) {
        return false;
    }
    const auto guard = m_guards.find(client.address);
    if (guard == m_guards.end() || now >= guard->second.judgeAfter) {
        return false;
    }
    // Its bytes stay unread; only a peer that went away is noticed.
    char byte = 0;
    const ssize_t n = recv(client.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        client.gone = true;
    }
    return true;
}

RelayServer::Clock::time_point RelayServer::JoinClockStart(const Client& client) const
{
    // A handshake held back by its address's wait is not timed meanwhile.
    const auto guard = m_guards.find(client.address);
    if (guard == m_guards.end() || m_relay.Proven(client.id)) {
        return client.opened;
    }
    return std::max(client.opened, guard->second.judgeAfter);
}

void RelayServer::CountWrongWord(Client& client, Clock::time_point now)
{
    // Addresses whose last wrong word is long past are forgotten.
    if (m_guards.size() > 4096) {
        std::erase_if(m_guards, [&](const auto& entry) { return now - entry.second.lastWrong > m_limits.forgetAfter; });
    }
    Guard& guard = m_guards[client.address];
    if (guard.wrongWords > 0 && now - guard.lastWrong > m_limits.forgetAfter) {
        guard = Guard();
    }
    guard.lastWrong = now;
    ++guard.wrongWords;
    Milliseconds wait = m_limits.firstWait;
    for (int i = 1; i < guard.wrongWords && wait < m_limits.longestWait; ++i) {
        wait *= 2;
    }
    wait = std::min(wait, m_limits.longestWait);
    guard.judgeAfter = now + wait;
    const std::string address = AddressText(client.address);
    Log("address " + address + ": wrong security word (" + std::to_string(guard.wrongWords)
        + " in a row); its next handshake waits " + std::to_string(wait.count()) + " ms");
    if (guard.wrongWords >= m_limits.cutOffAfter) {
        CloseHandshakes(client.address);
    }
}

void RelayServer::CloseHandshakes(uint32_t address)
{
    size_t closed = 0;
    for (Client& client : m_clients) {
        if (client.address == address && !client.gone && !client.wrongWordCounted && !m_relay.Proven(client.id)) {
            client.gone = true;
            ++closed;
        }
    }
    Log("address " + AddressText(address) + ": too many wrong security words; " + std::to_string(closed)
        + " open handshakes closed");
}

bool RelayServer::DropGone()
{
    bool dropped = false;
    for (size_t i = m_clients.size(); i-- > 0;) {
        Client& client = m_clients[i];
        if (client.gone) {
            close(client.fd);
            m_relay.Close(client.id);
            m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    return dropped;
}

void RelayServer::Log(const std::string& line) const
{
    if (m_log) {
        m_log(line);
    }
}

std::string RelayServer::AddressText(uint32_t address)
{
    in_addr raw{htonl(address)};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}
