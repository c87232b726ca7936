// What the find panel searches for.
#pragma once

#include <wx/string.h>

struct FindSpec {
    wxString text;
    bool forward = true;
    bool match_case = false;
    bool whole_words = false;
    wxString element;  // an element name; empty for all elements
};
