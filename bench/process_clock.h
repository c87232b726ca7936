// The clocks a benchmark program reads in its own process: CPU time of
// every thread, and wall time, in milliseconds from an arbitrary origin.
#pragma once

#include <chrono>
#include <ctime>

inline double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

inline double WallMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(now).count();
}
