// collabrelay: the collaboration relay that Orvane's shared sessions talk to.
//   collabrelay [--port N] [--bind ADDRESS] [--word-file PATH] [--max-connections N]
// Listens on ADDRESS (default 127.0.0.1) and port N (default 2200; 0 picks a
// free port) and prints "listening on PORT" once it is ready. It serves at
// most N connections at once (default 1024, and no more than its limit of
// open files leaves room for). The security
// word comes from the first line of the word file, else from the environment
// variable ORVANE_RELAY_WORD; without one the relay does not start. It is
// kept in guarded memory only and never crosses the wire (each connection
// runs a password-authenticated key exchange and is then encrypted). The log
// on standard error names kinds and sizes only, counts runs of one kind and
// wrong words per address, writes a repeated event a few times in ten
// seconds and then its count, and stops at 64 MiB.
#include "relay.h"
#include "relaylog.h"
#include "relayserver.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace {

std::atomic<bool> gStop{false};

void OnStopSignal(int)
{
    gStop = true;
}

int Usage(const char* problem)
{
    if (problem != nullptr) {
        std::fprintf(stderr, "collabrelay: %s\n", problem);
    }
    std::fprintf(stderr, "usage: collabrelay [--port N] [--bind ADDRESS] [--word-file PATH] [--max-connections N]\n"
                         "The security word (required): the word file's first line, else $ORVANE_RELAY_WORD.\n");
    return problem != nullptr ? 2 : 0;
}

bool ReadPort(const char* text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535) {
        return false;
    }
    port = static_cast<int>(value);
    return true;
}

// The most connections the open-file limit leaves room for: each takes a
// descriptor, and a few stay for the listener and the standard streams.
size_t ConnectionsTheFileLimitAllows()
{
    constexpr rlim_t kReserved = 16;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    return files.rlim_cur > kReserved ? static_cast<size_t>(files.rlim_cur - kReserved) : 1;
}

// The word file's first line, without its line end, read straight into
// guarded memory; empty when the file cannot be read.
SecretBytes ReadWordFile(const std::string& path)
{
    // A word is short: a longer first line is not taken as one.
    constexpr size_t kMostBytes = 4096;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return SecretBytes();
    }
    SecretBytes word(kMostBytes);
    const size_t read = word.Empty() ? 0 : std::fread(word.Data(), 1, kMostBytes, file);
    std::fclose(file);
    const std::string_view text(reinterpret_cast<const char*>(word.Data()), read);
    size_t end = text.find('\n');
    if (end == std::string_view::npos) {
        end = read;
    }
    if (end > 0 && text[end - 1] == '\r') {
        --end;
    }
    word.Shorten(end);
    return word;
}

// The word from the environment; its text there is wiped so that it does
// not stay readable for the life of the process.
SecretBytes TakeEnvironmentWord()
{
    char* value = std::getenv("ORVANE_RELAY_WORD");
    if (value == nullptr) {
        return SecretBytes();
    }
    SecretBytes word{std::string_view(value)};
    sodium_memzero(value, std::strlen(value));
    unsetenv("ORVANE_RELAY_WORD");
    return word;
}

}  // namespace

int main(int argc, char** argv)
{
    int port = kDefaultServerPort;
    std::string address = "127.0.0.1";
    std::string wordFile;
    RelayServer::Limits limits;
    bool connectionsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            return Usage(nullptr);
        }
        if (i + 1 >= argc) {
            return Usage(("missing value after " + option).c_str());
        }
        const char* value = argv[++i];
        if (option == "--port") {
            if (!ReadPort(value, port)) {
                return Usage("the port is a number from 0 to 65535");
            }
        } else if (option == "--bind") {
            address = value;
        } else if (option == "--word-file") {
            wordFile = value;
        } else if (option == "--max-connections") {
            char* end = nullptr;
            const long long most = std::strtoll(value, &end, 10);
            if (end == value || *end != '\0' || most < 1 || most > 1000000) {
                return Usage("the most connections is a number from 1 to 1000000");
            }
            limits.maxConnections = static_cast<size_t>(most);
            connectionsGiven = true;
        } else {
            return Usage(("unknown option " + option).c_str());
        }
    }

    SecretBytes word = TakeEnvironmentWord();
    if (!wordFile.empty()) {
        word = ReadWordFile(wordFile);
        if (word.Empty()) {
            return Usage("the word file cannot be read or its first line is empty");
        }
    } else if (word.Empty()) {
        return Usage("no security word: give --word-file PATH (a file whose first line is the word) or set "
                     "ORVANE_RELAY_WORD; everyone in a session uses the same word");
    }

    // Given on the command line, the cap is the writer's to choose (the
    // relay rests from accepting when it runs out of descriptors).
    if (!connectionsGiven) {
        limits.maxConnections = std::min(limits.maxConnections, ConnectionsTheFileLimitAllows());
    }
    RelayLog written([](const std::string& line) { std::fprintf(stderr, "collabrelay: %s\n", line.c_str()); });
    const auto log = [&written](const std::string& line) { written.Write(line); };
    CollabRelay relay(word.View(), log);
    word.Clear();
    RelayServer server(relay, log, limits);
    server.SetTurnHook([&written] { written.Tick(); });
    std::string error;
    if (!server.Listen(address, port, error)) {
        std::fprintf(stderr, "collabrelay: cannot listen: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("listening on %d\n", server.Port());
    std::fflush(stdout);
    server.Run(gStop);
    return 0;
}
