// One participant's end of a real connection to the relay on 127.0.0.1,
// with blocking reads that give up after a few seconds. A client may
// connect from another loopback address (127.0.0.2 and up) so that the
// relay tells it apart from the others.
#pragma once

#include "collab/collabframe.h"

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

    explicit RelayClient(int port, const char* from = nullptr, int timeoutSeconds = 5) : m_reader(MakeScrambleKey())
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
    // False when the relay has closed the connection.
    bool TrySendRaw(const std::string& bytes)
    {
        return send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 || errno == EAGAIN;
    }
    void Send(const std::string& text) { SendRaw(EncodeFrame(text, MakeScrambleKey())); }

    // The next count frames, or fewer when none come before the timeout.
    Frames Receive(size_t count)
    {
        Frames frames;
        std::string text;
        while (frames.size() < count) {
            const FrameReader::Result result = m_reader.Next(text);
            if (result == FrameReader::Result::Frame) {
                frames.push_back(text);
                continue;
            }
            if (result == FrameReader::Result::BadLength || !ReadSome()) {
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
        m_reader.Append(buffer, static_cast<size_t>(n));
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
    FrameReader m_reader;
};
