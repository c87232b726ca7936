// A head start for the heap. Every page of fresh memory costs a page fault
// when first written, and on some virtual machines a fault costs more than
// ten microseconds: the model and pages of a 120-page script alone touch
// some two thousand pages. ReserveHeap makes the heap's next tens of
// megabytes one stretch that the system may back with large pages, so that
// start-up and the first documents fill it with a handful of faults.
#pragma once

// Call once, first thing in main, before any other thread starts. Sets the
// allocator to grow the heap in large steps, with blocks of up to 32 MB
// taken from the heap (the size its own adaptive rule allows at most), and
// asks for large pages on the stretch it grows by now. False when the
// allocator or the system would not (the program runs as before).
bool ReserveHeap();
