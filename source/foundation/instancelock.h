// A lock that every running instance holds for its whole life, one file per
// process in the folder "instances" of the user data folder. The
// single-instance checker only tells whether the first instance still runs;
// an additional instance started while it ran holds no part of that lock.
// Before a start clears the shared cache it asks whether any other instance
// holds its lock, so that no running instance loses its cache folders.
#pragma once

#include <wx/string.h>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates and locks the file name in folder; false when it cannot.
    bool Acquire(const wxString& folder, const wxString& name);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    const wxString& GetPath() const { return m_path; }
    // Whether the last Acquire failed because a live process holds the
    // lock (not because the file could not be made).
    bool IsHeldElsewhere() const { return m_held_elsewhere; }
    // A lock file that every start opens by one name is left in place on
    // release: removing it could let two later starts lock two files.
    void KeepFileOnRelease() { m_keep_file = true; }

private:
    int m_fd = -1;
    wxString m_path;
    bool m_held_elsewhere = false;
    bool m_keep_file = false;
};

// The folder of the instance locks, created when missing.
wxString InstanceLockFolder();

// The name of the lock file of the instance with that process id.
wxString InstanceLockName(long process_id);
// Whether the instance with that process id runs: a live process holds its
// lock file in folder. A process id that a later program took over holds
// no such lock.
bool IsInstanceRunning(const wxString& folder, long process_id);

// Whether a lock file in folder other than own_path is held by a live
// instance. Lock files that nobody holds any more are removed.
bool OtherInstanceHoldsLock(const wxString& folder, const wxString& own_path);
