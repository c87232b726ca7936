// The longest common subsequence of two sequences of keys, as the document
// comparison uses it on paragraphs (a key per distinct marked text).
//
// The answer is the one the classic (n+1) x (m+1) table gives when it is
// walked back from its last cell: on equal keys both sides step back and the
// element joins the common list; otherwise the previous side steps back only
// when the cell left of the current one is smaller than the cell above it
// (ties step the current side back). Which element of equal keys is common
// shows in the result, so the choice among equally long answers matters.
//
// The same walk is found here without the table: the walk runs only over
// cells of optimal paths, which lie within a band of diagonals as wide as
// the edit distance, and the band is split row by row in halves, each half
// narrowed to the columns the walk crosses there. Memory grows with the
// two lengths, never with their product; time with the lengths times the
// number of differing elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CommonSubsequenceStats {
    // The most table cells held at once; a full table would hold
    // (n+1) x (m+1).
    size_t peak_cells = 0;
};

// The indices into previous of the common elements, in increasing order.
std::vector<size_t> CommonSubsequence(const std::vector<uint32_t>& previous,
                                      const std::vector<uint32_t>& current,
                                      CommonSubsequenceStats* stats = nullptr);

// The length of a longest common subsequence, in memory linear in the
// lengths and time proportional to their sum times the edit distance.
size_t CommonSubsequenceLength(const std::vector<uint32_t>& previous,
                               const std::vector<uint32_t>& current);
