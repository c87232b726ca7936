// A head start for the heap. Every page of fresh memory costs a page fault
// when first written, and on some virtual machines a fault costs more than
// ten microseconds: the model and pages of a 120-page script alone touch
// some two thousand pages. ReserveHeap makes the heap's next tens of
// megabytes one stretch that the system may back with large pages, so that
// start-up and the first documents fill it with a handful of faults.
#pragma once

#include <cstddef>

// How much of the heap's new stretch, from its start, the system is asked
// to back with large pages: less than start-up with a feature-length script
// writes (about 10 MB by the first page). A large page is resident whole as
// soon as one byte of it is written, so large pages past what the program
// fills would hold memory that nothing uses; the rest of the stretch takes
// ordinary pages as the heap reaches them.
constexpr size_t kLargePageHeap = size_t{8} << 20;

// Call once, first thing in main, before any other thread starts. Sets the
// allocator to grow the heap in large steps, with blocks of up to 32 MB
// taken from the heap (the size its own adaptive rule allows at most), and
// asks for large pages on the first kLargePageHeap bytes of the stretch it
// grows by now. False when the allocator or the system would not (the
// program runs as before).
bool ReserveHeap();

// Maps in, ahead of use, the large-page part of the stretch ReserveHeap
// grew the heap by, without writing to it: memory in use keeps its
// contents, so any thread may call it while others allocate. A fault on a
// large page of fresh memory costs milliseconds on some virtual machines;
// taken here on a thread of its own, it is off the path of the first
// document. False when nothing was reserved or the system would not.
bool PopulateHeapReserve();
