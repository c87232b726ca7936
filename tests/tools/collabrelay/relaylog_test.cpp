// The relay's log under floods: repeated events are counted, not written,
// and the log stops at its size.
#include "relaylog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(RelayLogTest, AnEventRepeatedInAnIntervalIsWrittenAFewTimesThenCounted)
{
    std::vector<std::string> written;
    RelayLog::Limits limits;
    limits.interval = 10s;
    limits.perInterval = 3;
    RelayLog log([&written](const std::string& line) { written.push_back(line); }, limits);
    const auto start = RelayLog::Clock::now();
    for (int i = 1; i <= 1000; ++i) {
        log.Write("connection " + std::to_string(i) + ": opened", start + std::chrono::milliseconds(i));
        if (i == 500)
            log.Write("address 127.0.0.2: wrong security word (1 in a row); it waits 500 ms", start + 500ms);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"connection 1: opened", "connection 2: opened", "connection 3: opened",
                                                 "address 127.0.0.2: wrong security word (1 in a row); it waits 500 ms"}));
    // Within the interval nothing more; after it, the count.
    log.Tick(start + 9s);
    EXPECT_EQ(written.size(), 4u);
    log.Tick(start + 11s);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(written[4], "997 more like \"connection 4: opened\" in 10 s");
    // A new interval writes the event again.
    log.Write("connection 1001: opened", start + 12s);
    EXPECT_EQ(written.back(), "connection 1001: opened");
}

TEST(RelayLogTest, CountsStillOpenAreWrittenAtTheEnd)
{
    std::vector<std::string> written;
    RelayLog::Limits limits;
    limits.perInterval = 1;
    {
        RelayLog log([&written](const std::string& line) { written.push_back(line); }, limits);
        log.Write("connection 1: closed");
        log.Write("connection 2: closed");
    }
    EXPECT_EQ(written, (std::vector<std::string>{"connection 1: closed",
                                                 "1 more like \"connection 2: closed\" in 10 s"}));
}

TEST(RelayLogTest, TheLogStopsAtItsSizeWithALineThatSaysSo)
{
    std::string written;
    RelayLog::Limits limits;
    limits.maxBytes = 1000;
    limits.perInterval = 1000000;
    RelayLog log([&written](const std::string& line) { written += line + "\n"; }, limits);
    for (int i = 0; i < 10000; ++i)
        log.Write("connection " + std::to_string(i) + ": did not join a session in time; closing");
    EXPECT_LE(written.size(), 1000u);
    EXPECT_NE(written.find("connection 0: did not join"), std::string::npos);
    const std::string last = "the log has reached its size limit; nothing more is logged\n";
    ASSERT_GE(written.size(), last.size());
    EXPECT_EQ(written.substr(written.size() - last.size()), last);
}

TEST(RelayLogTest, AnEventIsALineWithItsNumbersLeftOut)
{
    EXPECT_EQ(RelayLog::EventOf("connection 12: PING, 4 bytes"), "connection #: PING, # bytes");
    EXPECT_EQ(RelayLog::EventOf("address 127.0.0.1: over 32 connections; refused"),
              "address #.#.#.#: over # connections; refused");
    EXPECT_EQ(RelayLog::EventOf("7"), "#");
}

}  // namespace
