// One participant's end of a real connection to the relay on 127.0.0.1,
// secured with the word it is given, with blocking reads that give up after
// a few seconds. A client may
// connect from another loopback address (127.0.0.2 and up) so that the
// relay tells it apart from the others.
#pragma once

#include "collab/collabframe.h"
#include "collab/securechannel.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

class RelayClient {
public:
    using Frames = std::vector<std::string>;

    RelayClient(int port, const std::string& word, const char* from = nullptr, int timeoutSeconds = 5)
        : m_channel(word)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        if (from != nullptr) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from, &local.sin_addr);
            bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{timeoutSeconds, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RelayClient() { close(m_fd); }
    RelayClient(const RelayClient&) = delete;
    RelayClient& operator=(const RelayClient&) = delete;

    bool Connected() const { return m_connected; }
    int Fd() const { return m_fd; }
    void SendRaw(const std::string& bytes)
    {
        ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // Sends what the socket takes now of the bytes and drops that from
    // them; false when the relay has closed the connection.
    bool TrySendRaw(std::string& bytes)
    {
        const ssize_t n = send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.erase(0, static_cast<size_t>(n));
        }
        return n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    }
    // Sends the frame, or keeps it until the handshake is done.
    void Send(const std::string& text)
    {
        m_channel.Write(text);
        SendRaw(m_channel.TakeOutput());
    }
    // The handshake with the relay, within the timeout.
    bool Establish()
    {
        std::string text;
        for (;;) {
            const SecureChannel::Result result = m_channel.Next(text);
            SendRaw(m_channel.TakeOutput());
            if (m_channel.Established()) {
                return true;
            }
            if (result != SecureChannel::Result::NeedMore || !ReadSome()) {
                return false;
            }
        }
    }
    // The bytes of the frame as the channel seals it, not sent (after the
    // handshake).
    std::string Seal(const std::string& text)
    {
        m_channel.Write(text);
        return m_channel.TakeOutput();
    }

    // The next count frames, or fewer when none come before the timeout.
    Frames Receive(size_t count)
    {
        Frames frames;
        std::string text;
        while (frames.size() < count) {
            const SecureChannel::Result result = m_channel.Next(text);
            const std::string answer = m_channel.TakeOutput();
            if (!answer.empty()) {
                SendRaw(answer);
            }
            if (result == SecureChannel::Result::Frame) {
                frames.push_back(text);
                continue;
            }
            if (result == SecureChannel::Result::Failed || !ReadSome()) {
                break;
            }
        }
        return frames;
    }

    // True when the relay closed the connection (whatever it sent before
    // is read and dropped).
    bool ClosedByRelay()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return n == 0 || errno == ECONNRESET;
            }
        }
    }

private:
    bool ReadSome()
    {
        char buffer[4096];
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        m_channel.Append(buffer, static_cast<size_t>(n));
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
    SecureChannel m_channel;
};
