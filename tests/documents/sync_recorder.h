// Records, in order, the fsync and rename calls the code under test makes
// while a SyncRecording lives: the test binary's own fsync and rename stand
// in front of the C library's and pass every call on to it.
#pragma once

#include <string>
#include <vector>

struct SyncEvent {
    std::string call;  // "fsync" or "rename"
    std::string path;  // the file or folder flushed, or the renamed file
    std::string to;    // the new name of a rename
};

class SyncRecording {
public:
    SyncRecording();
    ~SyncRecording();
    SyncRecording(const SyncRecording&) = delete;
    SyncRecording& operator=(const SyncRecording&) = delete;

    // The calls so far whose path lies below the folder.
    std::vector<SyncEvent> EventsBelow(const std::string& folder) const;
};
