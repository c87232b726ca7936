// A head start for the heap. Every page of fresh memory costs a page fault
// when first written, and on some virtual machines a fault costs more than
// ten microseconds: the model and pages of a 120-page script alone touch
// some two thousand pages. ReserveHeap makes the heap's next tens of
// megabytes one stretch that the system may back with large pages, so that
// start-up and the first documents fill it with a handful of faults.
#pragma once

#include <cstddef>

// Call once, first thing in main, before any other thread starts. Sets the
// allocator to grow the heap in large steps, with blocks of up to 32 MB
// taken from the heap (the size its own adaptive rule allows at most), and
// asks for large pages on the stretch it grows by now. False when the
// allocator or the system would not (the program runs as before).
bool ReserveHeap();

// Maps in, ahead of use, up to `bytes` of the stretch ReserveHeap grew the
// heap by (from its start), without writing to it: memory in use keeps its
// contents, so any thread may call it while others allocate. A fault on a
// large page of fresh memory costs milliseconds on some virtual machines;
// taken here on a thread of its own, it is off the path of the first
// document. False when nothing was reserved or the system would not.
bool PopulateHeapReserve(size_t bytes);
