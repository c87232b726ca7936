// The application log: one plain-text file per run in which every subsystem
// records what it does. Lines are "<ctime text>: <text>\n" in UTF-8, flushed
// at once, so the file is complete up to the last line when the program
// stops. Detailed debug lines are gated by category bits of the mask.
#pragma once

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

// Debug categories of the log mask. Callers test the bit before they
// compose a debug line, so a switched-off category costs one test.
enum LogCategory : uint32_t {
    kLogModel = 0x2,           // paragraph chains, selections, commands
    kLogParagraphs = 0x4,      // creation and destruction of paragraphs
    kLogDefaultStyles = 0x8,   // default element styles of a new screenplay
    kLogLayout = 0x10,         // page layout, second pass, relayout, metrics
    kLogPainting = 0x20,       // painting of the script view
    kLogPaginator = 0x40,      // background paginator
    kLogSpelling = 0x80,       // background spell checking
    kLogPrinting = 0x100,      // PDF output and printing
    kLogCollaboration = 0x200  // collaboration socket traffic
};

// Every category but painting and collaboration.
constexpr uint32_t kAdditionalLoggingMask = 479;

class ApplicationLog {
public:
    // Opens the log in the user data folder. Failure is silent: the log then
    // has no open file and every line is dropped.
    ApplicationLog();
    ~ApplicationLog();
    ApplicationLog(const ApplicationLog&) = delete;
    ApplicationLog& operator=(const ApplicationLog&) = delete;

    void Log(const wxString& text) { WriteLine(text); }
    void WriteLine(const wxString& text);

    // Switches additional logging on for the rest of the run.
    void EnableAdditionalLogging();
    bool IsAdditionalLogging() const { return m_additional_logging; }

    uint32_t GetMask() const { return m_mask; }
    void AddToMask(uint32_t bits) { m_mask |= bits; }
    bool HasCategory(uint32_t bits) const { return (m_mask & bits) != 0; }

    const wxString& GetPath() const { return m_path; }
    bool IsOpen() const { return m_file.IsOpened(); }

private:
    void Open();

    wxString m_path;
    uint32_t m_mask = 0;
    wxFFile m_file;
    bool m_additional_logging = false;
    // True for the private log of an instance that started while another
    // held the shared log: that file is removed when this one closes.
    bool m_remove_on_close = false;
};

// Null before the log is created and after it is destroyed.
extern ApplicationLog* gApplicationLog;

// Writes a line when the log exists.
void AppLog(const wxString& text);

// What a line says of a text of the writer's (script, payload, clipboard):
// its length ("12 characters"), never the text itself, which the log would
// otherwise keep in clear long after the document is protected or gone.
wxString TextLengthForLog(const wxString& text);

// An assertion handler (wxSetAssertHandler) for the writer's program: a
// toolkit assertion becomes a line in the log (and on standard error), never
// a dialog in front of the writer or the end of the program.
void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);

// Whether debug lines of the category are wanted.
inline bool AppLogWants(uint32_t category)
{
    return gApplicationLog != nullptr && gApplicationLog->HasCategory(category);
}

// Writes a debug line of the category when that log is on. The line is
// built from the format and arguments only then, so tracing costs nothing
// while the category is off.
inline void AppTrace(uint32_t category, const wxString& text)
{
    if (AppLogWants(category))
        AppLog(text);
}
template <typename First, typename... Rest>
void AppTrace(uint32_t category, const wxFormatString& format, First first, Rest... rest)
{
    if (AppLogWants(category))
        AppLog(wxString::Format(format, first, rest...));
}

// Forwards the toolkit's own log messages into the application log.
class VLLogBase : public wxLog {
protected:
    void DoLogText(const wxString& msg) override;
};

// Makes a new VLLogBase the active log target for its lifetime, so that
// toolkit errors raised during an operation go to the log instead of a
// dialog. Guards nest; each restores the target active before it.
class LogTargetGuard {
public:
    LogTargetGuard();
    ~LogTargetGuard();
    LogTargetGuard(const LogTargetGuard&) = delete;
    LogTargetGuard& operator=(const LogTargetGuard&) = delete;

private:
    wxLog* m_previous;
    std::unique_ptr<VLLogBase> m_target;
};
