// The memory line a start-up program prints at its first page, in
// kilobytes: the peak resident size, the resident size, the private part of
// it (anonymous memory and the pages of mapped libraries that this process
// wrote, such as their relocated data: pages of library code and fonts that
// other processes may share are not the program's own), and the heap in
// use.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

// The kilobytes that the line starting with `key` gives in a /proc file of
// this process, or -1.
inline long ProcKilobytes(const char* file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

inline void PrintMemory()
{
    // Written anonymous pages count as private dirty ones too.
    const long private_kb =
        std::max(ProcKilobytes("/proc/self/smaps_rollup", "Anonymous:"),
                 ProcKilobytes("/proc/self/smaps_rollup", "Private_Dirty:"));
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%ld %ld %ld %zu\n", ProcKilobytes("/proc/self/status", "VmHWM:"),
                ProcKilobytes("/proc/self/status", "VmRSS:"), private_kb,
                (heap.uordblks + heap.hblkhd) / 1024);
}
