#include "sync_recorder.h"

#include <dlfcn.h>
#include <climits>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex gMutex;
bool gRecording = false;
std::vector<SyncEvent> gEvents;

void Record(SyncEvent event)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gRecording)
        gEvents.push_back(std::move(event));
}

std::string PathOfDescriptor(int fd)
{
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    Record({"fsync", PathOfDescriptor(fd), std::string()});
    return real(fd);
}

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0)
        Record({"rename", from, to});
    return result;
}

SyncRecording::SyncRecording()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gEvents.clear();
    gRecording = true;
}

SyncRecording::~SyncRecording()
{
    std::lock_guard<std::mutex> lock(gMutex);
    gRecording = false;
    gEvents.clear();
}

std::vector<SyncEvent> SyncRecording::EventsBelow(const std::string& folder) const
{
    std::lock_guard<std::mutex> lock(gMutex);
    std::vector<SyncEvent> below;
    for (const SyncEvent& event : gEvents) {
        if (event.path.compare(0, folder.size(), folder) == 0)
            below.push_back(event);
    }
    return below;
}
