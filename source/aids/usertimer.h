// The writing session's sources and the writer's countdown timer.
#pragma once

#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <vector>

class Screenplay;

// What the session's figures are read from: the main window's session
// clock, its open documents and its current view.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // Seconds since the session began.
    virtual int64_t GetSessionSeconds() const = 0;
    // The session clock back at 0 and counting again.
    virtual void RestartSessionClock() = 0;
    // The screenplays of every open document.
    virtual std::vector<Screenplay*> GetOpenScreenplays() const = 0;
    // The current document's screenplay, or null without a document.
    virtual Screenplay* GetSessionScreenplay() const = 0;
    // Whether the current view's writer is in the middle of a typing run.
    virtual bool IsTypingRunOpen() const = 0;
};

// Pages gained since the session start by every open document.
int32_t PagesGainedByOpenDocuments(const SessionHost& host);

// A countdown set in hours and minutes: started and stopped from "This
// Session", it reports "Timer Finished" with the words and pages written
// since it was set. A message due while the writer types waits for the end
// of the typing run.
class UserTimer : public wxTimer {
public:
    explicit UserTimer(SessionHost& host);
    ~UserTimer() override;
    UserTimer(const UserTimer&) = delete;
    UserTimer& operator=(const UserTimer&) = delete;

    // Stopped, with this duration, nothing elapsed, and the session's
    // counters noted as they are now.
    void Set(int64_t seconds);
    // Starts counting when time remains; false otherwise.
    bool StartCounting();
    int64_t GetRemaining() const { return duration - elapsed; }

    // One second more; at the duration the timer stops and reports.
    void Notify() override;
    void ShowFinishedMessage();

    int64_t elapsed = 0;
    int64_t duration = 0;
    uint32_t words_at_set = 0;
    int32_t closed_pages_at_set = 0;
    bool message_pending = false;

private:
    SessionHost& m_host;
    std::function<void()> m_previous_handler;
};
