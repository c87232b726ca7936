// The relay's log as it reaches its file. A flood of connections would
// otherwise write a few lines each without end: lines that tell the same
// event (the same text but for its numbers) are written the first few
// times in an interval and then only counted, the count written once the
// interval is over; and past a total size nothing more is written but one
// line that says so.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

class RelayLog {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const std::string&)>;

    struct Limits {
        std::chrono::milliseconds interval{10000};
        // Lines of one event written in full per interval.
        size_t perInterval = 100;
        // Bytes written in all, the closing line included.
        size_t maxBytes = 64u * 1024 * 1024;
    };

    explicit RelayLog(Sink out);
    RelayLog(Sink out, const Limits& limits);
    // Writes the counts still open.
    ~RelayLog();
    RelayLog(const RelayLog&) = delete;
    RelayLog& operator=(const RelayLog&) = delete;

    void Write(const std::string& line, Clock::time_point now = Clock::now());
    // Writes the counts of an interval that is over; call it now and then
    // so that they come out also when no further line does.
    void Tick(Clock::time_point now = Clock::now());

    // The event a line tells: its text with each run of digits as "#".
    static std::string EventOf(const std::string& line);

private:
    struct Event {
        size_t written = 0;  // in this interval
        size_t counted = 0;  // not written, in this interval
        std::string example;
    };

    void Emit(const std::string& line);
    void WriteCounts();

    Sink m_out;
    Limits m_limits;
    Clock::time_point m_intervalStart;
    bool m_started = false;
    std::map<std::string, Event> m_events;
    size_t m_bytes = 0;
    bool m_full = false;
};
