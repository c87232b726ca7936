// The record of inserted pages (A-pages) of a screenplay with locked pages:
// which inserted page labels exist, since which revision level, and which
// were taken out again. Newer entries stand after older ones.
#pragma once

#include "model/position.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

struct APage {
    wxString label;        // page number label of the inserted page
    ScriptPosition start;  // text range of the page when last matched; null until then
    ScriptPosition end;
    uint32_t revision = 0;
    // The command processor's change counter when the entry was recorded;
    // an entry above the current counter belongs to an undone change.
    int32_t counter = 0;
    // Records that the page was taken out again; cancels the next older
    // entry of the same label and is never written to the document.
    bool removed = false;
};

using APageArray = std::vector<APage>;
