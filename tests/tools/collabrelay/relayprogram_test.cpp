// The relay program itself, started as a child process on a free port and
// driven through real sockets.
#include "collab/collabframe.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Frames = std::vector<std::string>;

const char* const kWord = "quietly";

class RelayProcess {
public:
    explicit RelayProcess(std::vector<std::string> arguments)
    {
        char logName[] = "/tmp/collabrelay-log-XXXXXX";
        const int logFd = mkstemp(logName);
        m_logPath = logName;
        int out[2];
        if (logFd < 0 || pipe(out) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(logFd, STDERR_FILENO);
            close(out[0]);
            setenv("ORVANE_RELAY_WORD", kWord, 1);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(ORVANE_COLLABRELAY_PROGRAM));
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        close(logFd);
        m_out = out[0];
    }

    ~RelayProcess()
    {
        Stop();
        if (m_out >= 0) {
            close(m_out);
        }
        unlink(m_logPath.c_str());
    }

    // The first line of standard output, within 10 seconds.
    std::string FirstLine()
    {
        std::string line;
        char c = 0;
        pollfd polled{m_out, POLLIN, 0};
        while (poll(&polled, 1, 10000) > 0 && read(m_out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }

    // Ends the relay as a writer would (SIGTERM); its exit status.
    int Stop()
    {
        if (m_pid <= 0) {
            return m_status;
        }
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }

    int Wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }

    std::string Log() const
    {
        std::ifstream in(m_logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = -1;
    std::string m_logPath;
};

class Client {
public:
    explicit Client(int port) : m_reader(MakeScrambleKey())
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{5, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { close(m_fd); }

    bool Connected() const { return m_connected; }
    void SendRaw(const std::string& bytes) { ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
    void Send(const std::string& text) { SendRaw(EncodeFrame(text, MakeScrambleKey())); }

    // The next count frames, or fewer when none come for 5 seconds.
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

    // True when the relay closed the connection.
    bool ClosedByRelay()
    {
        char byte = 0;
        return recv(m_fd, &byte, 1, 0) == 0;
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

int PortOf(const std::string& line)
{
    const std::string prefix = "listening on ";
    return line.compare(0, prefix.size(), prefix) == 0 ? std::atoi(line.c_str() + prefix.size()) : 0;
}

TEST(RelayProgramTest, TwoParticipantsShareASessionThroughTheProgram)
{
    RelayProcess relay({"--port", "0", "--bind", "127.0.0.1"});
    const int port = PortOf(relay.FirstLine());
    ASSERT_GT(port, 0);

    Client host(port);
    ASSERT_TRUE(host.Connected());
    host.Send(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kWord);
    const Frames hosted = host.Receive(2);
    ASSERT_EQ(hosted.size(), 2u);
    EXPECT_EQ(hosted[0], "CONNECTING/p1");
    const std::string session = hosted[1].substr(7);
    for (const char* text : {"UPLOAD", "DATA/the script", "UPLOADED", "SYNCSENT"}) {
        host.Send(text);
    }

    Client joiner(port);
    joiner.Send("JOIN/1/40200/0/" + session + "/Sm9l//" + kWord);
    EXPECT_EQ(joiner.Receive(1), Frames{"CONNECTING/p2"});
    EXPECT_EQ(host.Receive(1), Frames{"REQUESTING/p2/Sm9l"});
    host.Send("APPROVE/p2");
    EXPECT_EQ(host.Receive(2), (Frames{"APPROVED/p2", "PEER/p2/Sm9l/Sm9l"}));
    EXPECT_EQ(joiner.Receive(9), (Frames{"APPROVED/p2", "JOINED/Sm9l/U2NyaXB0", "PEER/p1/SG9zdA==/SG9zdA==",
                                         "PEER/p2/Sm9l/Sm9l", "SYNC", "DOWNLOAD/sync.dat", "DATA/the script",
                                         "DOWNLOADED", "SYNCED"}));

    host.Send("DATA/Hi");
    host.Send("TYPED/0/p1/0/0/0/0/2");
    EXPECT_EQ(joiner.Receive(2), (Frames{"DATA/Hi", "TYPED/0/p1/0/0/0/0/2"}));
    EXPECT_EQ(host.Receive(1), Frames{"COMMIT"});

    joiner.Send("ACQUIRE/p2");
    EXPECT_EQ(joiner.Receive(1), Frames{"ACQUIRE/p2"});
    EXPECT_EQ(host.Receive(1), Frames{"ACQUIRE/p2"});
    joiner.Send("RELEASE/p2");
    EXPECT_EQ(host.Receive(1), Frames{"RELEASE/p2"});
    EXPECT_EQ(joiner.Receive(1), Frames{"RELEASE/p2"});

    // A frame that arrives in pieces over several reads.
    const std::string ping = EncodeFrame("PING", MakeScrambleKey());
    for (size_t at = 0; at < ping.size(); at += 3) {
        host.SendRaw(ping.substr(at, 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(host.Receive(1), Frames{"PING"});

    // A length over the bound ends that connection and no other.
    Client hostile(port);
    hostile.SendRaw(std::string("\xff\xff\xff\x7f", 4) + "junk");
    EXPECT_TRUE(hostile.ClosedByRelay());
    joiner.SendRaw(std::string("\x00\x00\x20\x00", 4));
    EXPECT_TRUE(joiner.ClosedByRelay());
    EXPECT_EQ(host.Receive(1), Frames{"LEFT/p2"});
    host.Send("PING");
    EXPECT_EQ(host.Receive(1), Frames{"PING"});

    EXPECT_EQ(relay.Stop(), 0);
    const std::string log = relay.Log();
    EXPECT_NE(log.find("TYPED"), std::string::npos);
    for (const std::string& hidden : {std::string(kWord), std::string("the script"), std::string("Hi"), session}) {
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden;
    }
}

TEST(RelayProgramTest, WordFileAndOptionErrors)
{
    char wordName[] = "/tmp/collabrelay-word-XXXXXX";
    const int fd = mkstemp(wordName);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "fromfile\n", 9), 9);
    close(fd);
    {
        RelayProcess relay({"--port", "0", "--word-file", wordName});
        const int port = PortOf(relay.FirstLine());
        ASSERT_GT(port, 0);
        for (const char* word : {"quietly", "fromfile"}) {
            Client client(port);
            client.Send(std::string("HOST/1/40200/0/none/QQ==/Qg==/") + word);
            const Frames answer = client.Receive(1);
            ASSERT_EQ(answer.size(), 1u);
            EXPECT_EQ(answer[0] == "NOAUTH", std::string(word) == "quietly") << word;
        }
    }
    unlink(wordName);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--port", "70000"}, {"--bind", "not-an-address", "--port", "0"}, {"--colour", "red"},
          {"--word-file", "/nonexistent/word"}}) {
        RelayProcess relay(arguments);
        EXPECT_NE(relay.Wait(), 0) << arguments[0];
    }
}

}  // namespace
