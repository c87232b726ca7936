#include "foundation/instancelock.h"

#include "foundation/folders.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    Release();
}

bool InstanceLock::Acquire(const wxString& folder, const wxString& name)
{
    Release();
    m_held_elsewhere = false;
    const wxString path = folder + wxFILE_SEP_PATH + name;
    const int fd = open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_held_elsewhere = errno == EWOULDBLOCK;
        close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void InstanceLock::Release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so no other instance takes it for stale
    // between the two steps.
    if (!m_keep_file)
        wxRemoveFile(m_path);
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
    m_path.clear();
}

wxString InstanceLockFolder()
{
    const wxString folder = GetUserDataPath("instances");
    MakePrivateFolder(folder);
    return folder;
}

wxString InstanceLockName(long process_id)
{
    return wxString::Format("%ld.lock", process_id);
}

bool IsInstanceRunning(const wxString& folder, long process_id)
{
    const wxString path = folder + wxFILE_SEP_PATH + InstanceLockName(process_id);
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool OtherInstanceHoldsLock(const wxString& folder, const wxString& own_path)
{
    wxArrayString files;
    if (!wxDir::Exists(folder))
        return false;
    wxDir::GetAllFiles(folder, &files, "*.lock", wxDIR_FILES);
    bool held = false;
    for (const wxString& path : files) {
        if (path == own_path)
            continue;
        const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            held = true;
        } else {
            unlink(path.fn_str());
            flock(fd, LOCK_UN);
        }
        close(fd);
    }
    return held;
}
