#include "foundation/applog.h"

#include "foundation/folders.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ApplicationLog* gApplicationLog = nullptr;

namespace {

const char* const kLogBaseName = "Orvane";

// The 24-character layout of ctime() without its line feed, always with
// English names whatever the locale: "Wed Jun 30 21:49:08 1993".
wxString TimeText(time_t now)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm local {};
    localtime_r(&now, &local);
    char text[64];
    snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d", kDays[local.tm_wday % 7],
             kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
             local.tm_sec, local.tm_year + 1900);
    return wxString::FromAscii(text);
}

// Opens the file for reading and writing, owner-only, and takes an
// exclusive lock on it. Returns the descriptor, or -1 when the file cannot
// be opened or another process holds the lock.
int OpenLocked(const wxString& path, bool* busy)
{
    *busy = false;
    int fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *busy = (errno == EWOULDBLOCK);
        close(fd);
        return -1;
    }
    // Every run starts with an empty log, readable by its owner only.
    if (ftruncate(fd, 0) != 0 || fchmod(fd, 0600) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

ApplicationLog::ApplicationLog()
{
    Open();
}

ApplicationLog::~ApplicationLog()
{
    m_file.Close();
    if (m_remove_on_close) {
        wxLogNull quiet;
        wxRemoveFile(m_path);
    }
}

void ApplicationLog::Open()
{
    wxLogNull quiet;
    const wxString folder = GetUserDataPath();
    MakePrivateFolder(folder);

    m_path = folder + wxFILE_SEP_PATH + kLogBaseName + ".log";
    m_mask = 0;
    m_additional_logging = false;

    // The lock tells a second instance that the shared log is in use: it
    // then writes a log of its own instead of truncating the first one's.
    bool busy = false;
    int fd = OpenLocked(m_path, &busy);
    if (fd < 0 && busy) {
        m_path = wxString::Format("%s%c%s.%ld.log", folder, wxFILE_SEP_PATH, kLogBaseName,
                                  static_cast<long>(getpid()));
        m_remove_on_close = true;
        fd = OpenLocked(m_path, &busy);
    }
    if (fd < 0)
        return;
    FILE* stream = fdopen(fd, "wb+");
    if (stream == nullptr) {
        close(fd);
        return;
    }
    m_file.Attach(stream, m_path);
}

void ApplicationLog::WriteLine(const wxString& text)
{
    if (!m_file.IsOpened())
        return;
    wxLogNull quiet;
    const wxString line = TimeText(time(nullptr)) + ": " + text + "\n";
    const wxScopedCharBuffer utf8 = line.utf8_str();
    m_file.Write(utf8.data(), utf8.length());
    m_file.Flush();
}

void ApplicationLog::EnableAdditionalLogging()
{
    m_additional_logging = true;
    m_mask = kAdditionalLoggingMask;
}

void AppLog(const wxString& text)
{
    if (gApplicationLog != nullptr)
        gApplicationLog->Log(text);
}

wxString TextLengthForLog(const wxString& text)
{
    return wxString::Format("%zu characters", text.length());
}

void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    const wxString text = wxString::Format("Toolkit assertion in %s (%s:%d): %s %s", func, file, line, cond, msg);
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    AppLog(text);
}

void VLLogBase::DoLogText(const wxString& msg)
{
    if (gApplicationLog != nullptr)
        gApplicationLog->WriteLine(msg);
}

LogTargetGuard::LogTargetGuard()
    : m_target(std::make_unique<VLLogBase>())
{
    m_previous = wxLog::SetActiveTarget(m_target.get());
}

LogTargetGuard::~LogTargetGuard()
{
    wxLog::SetActiveTarget(m_previous);
}
