#include "foundation/heapreserve.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Room the heap keeps at its top whenever it grows or shrinks: enough for
// start-up and a long script.
constexpr int kTopPad = 32 << 20;

// Fixing any allocator setting turns off its adaptive threshold for
// mapping large blocks on their own; this is where that threshold ends
// at most, so large blocks come from the heap as they would later anyway.
constexpr int kMapThreshold = 32 << 20;

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// Small enough never to be mapped on its own.
constexpr size_t kProbeBytes = 64 << 10;

// The stretch ReserveHeap asked large pages for: set once before any other
// thread starts, read afterwards.
uintptr_t gReservedFrom = 0;
uintptr_t gReservedTo = 0;

}  // namespace

bool ReserveHeap()
{
    if (mallopt(M_MMAP_THRESHOLD, kMapThreshold) == 0 || mallopt(M_TOP_PAD, kTopPad) == 0)
        return false;
    // Grow the heap now, by the pad at once: take small blocks until the
    // break moves, then give them back (the pad stays).
    char* const start = static_cast<char*>(sbrk(0));
    std::array<void*, 8> probes{};
    size_t count = 0;
    while (count < probes.size() && static_cast<char*>(sbrk(0)) == start)
        probes[count++] = malloc(kProbeBytes);
    for (size_t i = 0; i < count; ++i)
        free(probes[i]);
    char* const end = static_cast<char*>(sbrk(0));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = std::min(reinterpret_cast<uintptr_t>(end), from + kLargePageHeap);
    if (start == reinterpret_cast<char*>(-1) || to <= from)
        return false;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0)
        return false;
    gReservedFrom = from;
    gReservedTo = to;
    return true;
}

bool PopulateHeapReserve()
{
    if (gReservedTo <= gReservedFrom)
        return false;
    const size_t length = gReservedTo - gReservedFrom;
    // Populating only faults pages in as a write would, so it never changes
    // what the allocator or anyone else keeps there.
    return madvise(reinterpret_cast<void*>(gReservedFrom), length, MADV_POPULATE_WRITE) == 0;
}
