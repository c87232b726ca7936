#include "documents/unsavedindex.h"

#include "foundation/applog.h"
#include "prefs/settings_file.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kOwnerPrefix[] = "instance ";

// An exclusive lock of the lock file beside the index, held for the
// object's life. A lock file that was removed and made again while this
// process waited for it is locked again: holding the lock of a file no
// longer in the folder excludes nobody.
class IndexLock {
public:
    explicit IndexLock(const wxString& index_path)
    {
        const std::string path = std::string((index_path + ".lock").fn_str());
        for (int attempt = 0; attempt < 10 && m_fd < 0; ++attempt) {
            const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0)
                break;
            int locked = 0;
            while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            struct stat held {};
            struct stat named {};
            if (locked == 0 && fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
                held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
                m_fd = fd;
                break;
            }
            close(fd);
        }
        if (m_fd < 0)
            AppLog("unsaved.index: the lock could not be taken: " + index_path + ".lock");
    }
    ~IndexLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    IndexLock(const IndexLock&) = delete;
    IndexLock& operator=(const IndexLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The lines of one owner (owner -1: lines without one).
struct OwnedLines {
    long owner = -1;
    wxArrayString lines;
};

wxString OwnerLine(long owner)
{
    return wxString::Format("%s%ld", kOwnerPrefix, owner);
}

// The owner that the line names, or -1 when it is no owner line.
long OwnerOfLine(const wxString& line)
{
    wxString rest;
    long owner = -1;
    if (!line.StartsWith(kOwnerPrefix, &rest) || !rest.ToLong(&owner) || owner <= 0)
        return -1;
    return owner;
}

// The index as it is on disk, by owner; false when it exists but cannot be
// read.
bool ReadIndex(const wxString& path, std::vector<OwnedLines>& owned)
{
    owned.clear();
    if (!wxFileName::FileExists(path))
        return true;
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvAuto()))
        return false;
    owned.push_back({});
    wxArrayString lines = wxSplit(text, '\n', '\0');
    // The line end of the last line leaves nothing after it.
    if (!lines.empty() && lines.Last().empty())
        lines.RemoveAt(lines.size() - 1);
    for (wxString& line : lines) {
        if (line.EndsWith("\r"))
            line.RemoveLast();
        const long owner = OwnerOfLine(line);
        if (owner > 0)
            owned.push_back({owner, {}});
        else
            owned.back().lines.Add(line);
    }
    return true;
}

bool WriteIndex(const wxString& path, const std::vector<OwnedLines>& owned)
{
    wxString text;
    for (const OwnedLines& group : owned) {
        if (group.lines.empty())
            continue;
        if (group.owner > 0)
            text << OwnerLine(group.owner) << "\r\n";
        for (const wxString& line : group.lines)
            text << line << "\r\n";
    }
    return WriteSettingsText(path, text);
}

}  // namespace

bool ReplaceOwnUnsavedIndexLines(const wxString& index_path, long owner,
                                 const wxArrayString& lines)
{
    const IndexLock lock(index_path);
    std::vector<OwnedLines> owned;
    if (!lock.IsHeld() || !ReadIndex(index_path, owned))
        return false;
    std::erase_if(owned, [owner](const OwnedLines& group) { return group.owner == owner; });
    owned.push_back({owner, lines});
    return WriteIndex(index_path, owned);
}

wxArrayString TakeOrphanedUnsavedIndexLines(const wxString& index_path, long owner,
                                            const InstanceRunningTest& is_running)
{
    wxArrayString taken;
    if (!wxFileName::FileExists(index_path))
        return taken;
    const IndexLock lock(index_path);
    std::vector<OwnedLines> owned;
    if (!lock.IsHeld() || !ReadIndex(index_path, owned))
        return taken;
    std::erase_if(owned, [&](const OwnedLines& group) {
        if (group.owner > 0 && group.owner != owner && is_running(group.owner))
            return false;
        for (const wxString& line : group.lines)
            taken.Add(line);
        return true;
    });
    WriteIndex(index_path, owned);
    return taken;
}
