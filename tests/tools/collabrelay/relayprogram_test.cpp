// The relay program itself, started as a child process on a free port and
// driven through real sockets.
#include "collab/collabframe.h"
#include "relay_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <chrono>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using Frames = std::vector<std::string>;

const char* const kProgramWord = "quietly";

class RelayProcess {
public:
    // With the word in the environment, or with none when word is null;
    // with files, the relay may have no more than that many open files.
    explicit RelayProcess(std::vector<std::string> arguments, const char* word = kProgramWord, rlim_t files = 0)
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
            if (word != nullptr) {
                setenv("ORVANE_RELAY_WORD", word, 1);
            } else {
                unsetenv("ORVANE_RELAY_WORD");
            }
            if (files > 0) {
                const rlimit limit{files, files};
                setrlimit(RLIMIT_NOFILE, &limit);
            }
            // The sanitizer keeps freed memory aside (256 MB by default),
            // which would count as the relay's own.
            const char* asan = std::getenv("ASAN_OPTIONS");
            const std::string options = std::string(asan != nullptr ? asan : "") + ":quarantine_size_mb=4";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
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

    // The relay's resident memory in bytes; 0 when it cannot be read.
    size_t ResidentBytes() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.compare(0, 6, "VmRSS:") == 0) {
                return static_cast<size_t>(std::atol(line.c_str() + 6)) * 1024;
            }
        }
        return 0;
    }

    // Processor time the relay has used so far.
    std::chrono::milliseconds ProcessorTime() const
    {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
        std::string stat;
        std::getline(in, stat);
        // The fields after the command's name: state is the first, user
        // and system time the 12th and 13th, in clock ticks.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        unsigned long long ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12) {
                ticks += std::stoull(field);
            }
        }
        return std::chrono::milliseconds(ticks * 1000 / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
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

using Client = RelayClient;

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

    Client host(port, kProgramWord);
    ASSERT_TRUE(host.Connected());
    host.Send(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kSecurityWordMark);
    const Frames hosted = host.Receive(2);
    ASSERT_EQ(hosted.size(), 2u);
    EXPECT_EQ(hosted[0], "CONNECTING/p1");
    const std::string session = hosted[1].substr(7);
    for (const char* text : {"UPLOAD", "DATA/the script", "UPLOADED", "SYNCSENT"}) {
        host.Send(text);
    }

    Client joiner(port, kProgramWord);
    joiner.Send("JOIN/1/40200/0/" + session + "/Sm9l//" + kSecurityWordMark);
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
    EXPECT_EQ(host.Receive(1), Frames{"COMMIT/TYPED/0/p1/0/0/0/0/2"});

    joiner.Send("ACQUIRE/p2");
    EXPECT_EQ(joiner.Receive(1), Frames{"ACQUIRE/p2"});
    EXPECT_EQ(host.Receive(1), Frames{"ACQUIRE/p2"});
    joiner.Send("RELEASE/p2");
    EXPECT_EQ(host.Receive(1), Frames{"RELEASE/p2"});
    EXPECT_EQ(joiner.Receive(1), Frames{"RELEASE/p2"});

    // A frame that arrives in pieces over several reads.
    const std::string ping = host.Seal("PING");
    for (size_t at = 0; at < ping.size(); at += 3) {
        host.SendRaw(ping.substr(at, 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(host.Receive(1), Frames{"PING"});

    // A length over the bound ends that connection and no other.
    Client hostile(port, kProgramWord);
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
    for (const std::string& hidden : {std::string(kProgramWord), std::string("the script"), std::string("Hi"), session}) {
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden;
    }
}

TEST(RelayProgramTest, WordFileNoWordAndOptionErrors)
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
            // Each from an address of its own: a wrong word makes its address wait.
            Client client(port, word, std::string(word) == "quietly" ? "127.0.0.1" : "127.0.0.2");
            client.Send(std::string("HOST/1/40200/0/none/QQ==/Qg==/") + kSecurityWordMark);
            const Frames answer = client.Receive(1);
            ASSERT_EQ(answer.size(), 1u);
            EXPECT_EQ(answer[0] == "NOAUTH", std::string(word) == "quietly") << word;
        }
    }
    // A word file is all a relay needs; without a word it does not start.
    ASSERT_EQ(truncate(wordName, 0), 0);
    {
        RelayProcess relay({"--port", "0", "--word-file", wordName}, nullptr);
        EXPECT_NE(relay.Wait(), 0);
        EXPECT_NE(relay.Log().find("first line is empty"), std::string::npos) << relay.Log();
    }
    for (const char* environment : {static_cast<const char*>(nullptr), ""}) {
        RelayProcess relay({"--port", "0"}, environment);
        EXPECT_EQ(relay.FirstLine(), "");
        EXPECT_NE(relay.Wait(), 0);
        EXPECT_NE(relay.Log().find("no security word"), std::string::npos) << relay.Log();
    }
    std::ofstream(wordName) << "from a file\r\n";
    {
        RelayProcess relay({"--port", "0", "--word-file", wordName}, nullptr);
        const int port = PortOf(relay.FirstLine());
        ASSERT_GT(port, 0);
        Client client(port, "from a file");
        client.Send(std::string("HOST/1/40200/0/none/QQ==/Qg==/") + kSecurityWordMark);
        EXPECT_EQ(client.Receive(1), Frames{"CONNECTING/p1"});
    }
    unlink(wordName);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--port", "70000"}, {"--bind", "not-an-address", "--port", "0"}, {"--colour", "red"},
          {"--word-file", "/nonexistent/word"}}) {
        RelayProcess relay(arguments);
        EXPECT_NE(relay.Wait(), 0) << arguments[0];
    }
}

// Three hostile clients at once: one that knows the word and sends PING
// frames without pause and never reads, 200 connections each holding half
// of a frame of 1 MiB, and one guessing the word as fast as it can. The
// session of two others keeps its pace and the relay its memory.
TEST(RelayProgramTest, UnderHostileClientsOtherSessionsKeepTheirPaceAndTheRelayItsMemory)
{
    using namespace std::chrono_literals;
    RelayProcess relay({"--port", "0"});
    const int port = PortOf(relay.FirstLine());
    ASSERT_GT(port, 0);
    Client host(port, kProgramWord);
    Client joiner(port, kProgramWord);
    host.Send(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kSecurityWordMark);
    const Frames hosted = host.Receive(2);
    ASSERT_EQ(hosted.size(), 2u);
    joiner.Send("JOIN/1/40200/0/" + hosted[1].substr(7) + "/Sm9l//" + kSecurityWordMark);
    ASSERT_TRUE(joiner.Establish());
    ASSERT_EQ(host.Receive(1).size(), 1u);
    host.Send("APPROVE/p2");
    ASSERT_EQ(host.Receive(2).size(), 2u);
    ASSERT_EQ(joiner.Receive(6).size(), 6u);

    const auto end = std::chrono::steady_clock::now() + 6s;
    std::thread flood([&] {
        Client flooder(port, kProgramWord, "127.0.0.4");
        flooder.Send(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kSecurityWordMark);
        if (!flooder.Establish()) {
            return;
        }
        std::string pending;
        while (std::chrono::steady_clock::now() < end) {
            // New records each time: a repeated one ends the connection.
            for (int i = 0; pending.size() < 2048 * 8 && i < 2048; ++i) {
                pending += flooder.Seal("PING");
            }
            if (!flooder.TrySendRaw(pending)) {
                break;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    std::vector<std::unique_ptr<Client>> halfSent;
    std::thread hold([&] {
        std::string half(4 + 512 * 1024, 'x');
        half.replace(0, 4, "\x00\x00\x10\x00", 4);
        for (int i = 0; i < 200; ++i) {
            halfSent.push_back(std::make_unique<Client>(port, kProgramWord, "127.0.0.3", 1));
            std::string bytes = half;
            halfSent.back()->TrySendRaw(bytes);
        }
    });
    size_t refusedWords = 0;
    std::thread guess([&] {
        while (std::chrono::steady_clock::now() < end) {
            Client guesser(port, "guess" + std::to_string(refusedWords), "127.0.0.2", 1);
            guesser.Send(std::string("HOST/1/40200/0/none/QQ==/Qg==/") + kSecurityWordMark);
            refusedWords += guesser.Receive(1) == Frames{"NOAUTH"} ? 1 : 0;
            std::this_thread::sleep_for(2ms);
        }
    });

    std::chrono::nanoseconds slowest{0};
    size_t largest = 0;
    while (std::chrono::steady_clock::now() < end) {
        const auto start = std::chrono::steady_clock::now();
        host.Send("MSG/hello");
        ASSERT_EQ(joiner.Receive(1).size(), 1u);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        largest = std::max(largest, relay.ResidentBytes());
        std::this_thread::sleep_for(100ms);
    }
    flood.join();
    hold.join();
    guess.join();
    EXPECT_LT(slowest, 100ms);
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, 64u * 1024 * 1024);
    // Waits of 0.5, 1, 2 and 4 s after each wrong word.
    EXPECT_LE(refusedWords, 4u);
    EXPECT_GE(refusedWords, 2u);
    EXPECT_EQ(relay.Stop(), 0);
    const std::string log = relay.Log();
    EXPECT_LT(log.size(), 200u * 1024);
    EXPECT_NE(log.find("more times"), std::string::npos);
    EXPECT_NE(log.find("wrong security word"), std::string::npos);
}

TEST(RelayProgramTest, OutOfFileDescriptorsTheRelayRestsAndTakesNewcomersOnceThereIsRoom)
{
    using namespace std::chrono_literals;
    // Room for some 50 connections; the cap is set far above it so that
    // accepting runs out of descriptors.
    RelayProcess relay({"--port", "0", "--max-connections", "1000"}, kProgramWord, 64);
    const int port = PortOf(relay.FirstLine());
    ASSERT_GT(port, 0);
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 100; ++i) {
        // No more handshakes at once from one address than the relay allows.
        const std::string from = "127.0.0." + std::to_string(10 + i / 3);
        idle.push_back(std::make_unique<Client>(port, kProgramWord, from.c_str(), 1));
    }
    std::this_thread::sleep_for(500ms);
    const auto before = relay.ProcessorTime();
    std::this_thread::sleep_for(2s);
    const auto used = relay.ProcessorTime() - before;
    EXPECT_LT(used, 600ms) << "the relay spins while it cannot accept";
    idle.clear();
    Client host(port, kProgramWord, "127.0.0.2");
    host.Send(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kSecurityWordMark);
    EXPECT_EQ(host.Receive(1), Frames{"CONNECTING/p1"});
    EXPECT_EQ(relay.Stop(), 0);
    EXPECT_NE(relay.Log().find("cannot accept: Too many open files; resting"), std::string::npos) << relay.Log();
}

}  // namespace
