// PageInfo: one page of the page table, as far as line layout and field
// expansion read and write it: its cells and number, whether it is closed or
// being laid out again in place, where it starts, its revision level and the
// element number labels it ends with.
#pragma once

#include "model/layoutcell.h"
#include "model/position.h"

#include <wx/arrstr.h>

#include <cstdint>

struct PageInfo {
    LayoutArray layout;        // the page's cells
    uint32_t pagenumber = 0;   // 1-based
    bool closed = false;       // nothing more fits on the page
    bool relaid = false;       // laid out again in place after an edit
    ScriptPosition start;      // first position on the page
    uint32_t revision = 0;     // revision level of the page
    // Per style index, the element number label current at the page's end.
    wxArrayString element_labels;
};
