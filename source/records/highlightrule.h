// One element-highlighting rule of a screenplay: paragraphs of the given
// kind whose text matches are drawn in the rule's colour.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

struct HighlightRule {
    // Kinds of paragraph a rule applies to.
    enum Type : int32_t { kOther = 0, kSceneHeadings = 1, kCharacterCues = 3 };

    wxString text;
    int32_t type = kOther;
    wxColour colour;
    bool flag = false;  // cleared when a rule is read from a file
};
