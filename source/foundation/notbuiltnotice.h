// The one log line of a stand-in for a feature that is not built yet:
// written the first time the stand-in is asked anything, never again, so
// that a feature that does nothing says so without flooding the log.
#pragma once

class NotBuiltNotice {
public:
    explicit NotBuiltNotice(const char* what) : m_what(what) {}
    void Note();
    bool WasNoted() const { return m_noted; }

private:
    const char* m_what;
    bool m_noted = false;
};
