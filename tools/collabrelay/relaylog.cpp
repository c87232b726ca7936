#include "relaylog.h"

#include <cctype>

namespace {

// Room kept for the line that says the log is full.
constexpr const char* kFullLine = "the log has reached its size limit; nothing more is logged";

}  // namespace

RelayLog::RelayLog(Sink out) : RelayLog(std::move(out), Limits())
{
}

RelayLog::RelayLog(Sink out, const Limits& limits) : m_out(std::move(out)), m_limits(limits)
{
}

RelayLog::~RelayLog()
{
    WriteCounts();
}

std::string RelayLog::EventOf(const std::string& line)
{
    std::string event;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (!digit) {
            event += line[i];
        } else if (i == 0 || std::isdigit(static_cast<unsigned char>(line[i - 1])) == 0) {
            event += '#';
        }
    }
    return event;
}

void RelayLog::Write(const std::string& line, Clock::time_point now)
{
    Tick(now);
    Event& event = m_events[EventOf(line)];
    if (event.written < m_limits.perInterval) {
        ++event.written;
        Emit(line);
        return;
    }
    if (event.counted++ == 0) {
        event.example = line;
    }
}

void RelayLog::Tick(Clock::time_point now)
{
    if (!m_started) {
        m_started = true;
        m_intervalStart = now;
        return;
    }
    if (now - m_intervalStart < m_limits.interval) {
        return;
    }
    WriteCounts();
    m_intervalStart = now;
}

void RelayLog::WriteCounts()
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_limits.interval).count();
    for (const auto& [name, event] : m_events) {
        if (event.counted > 0) {
            Emit(std::to_string(event.counted) + " more like \"" + event.example + "\" in " + std::to_string(seconds)
                 + " s");
        }
    }
    m_events.clear();
}

void RelayLog::Emit(const std::string& line)
{
    if (m_full || !m_out) {
        return;
    }
    const size_t room = std::string(kFullLine).size() + 1;
    if (m_bytes + line.size() + 1 + room > m_limits.maxBytes) {
        m_full = true;
        m_out(kFullLine);
        return;
    }
    m_bytes += line.size() + 1;
    m_out(line);
}
