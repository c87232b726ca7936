// The choices of the print dialog that drawing and cell joining read while a
// printout or PDF is made.
#pragma once

#include <cstdint>

struct PrintOptions {
    // How revisions reach paper: 0 their marks as the script shows them on
    // white paper; 1 the marks on the revision colour of each revised page;
    // 2 no revision marks at all.
    int32_t revisions_mode = 0;
    bool black_and_white = false;
    bool include_highlighting = true;
    bool include_tags = true;
    bool include_notes = false;
    bool include_bookmarks_and_links = true;
    // Tint paragraphs by the element highlighting rules (only when chosen).
    bool element_highlighting = false;
};
