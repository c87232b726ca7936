// One text search: what to find, in which direction, how to compare and in
// which element. The find windows build one per action; the main window
// keeps the last one so that Find Next and Find Previous can repeat it.
#pragma once

#include <wx/string.h>

struct FindSpec {
    FindSpec() = default;
    FindSpec(const wxString& find_text, bool find_forward, bool find_match_case,
             bool find_whole_words, const wxString& element_name, bool flag_a, bool flag_b)
        : text(find_text), forward(find_forward), match_case(find_match_case),
          whole_words(find_whole_words), element(element_name), extra_a(flag_a), extra_b(flag_b)
    {
    }

    wxString text;
    bool forward = true;
    bool match_case = false;
    bool whole_words = false;
    wxString element;  // an element name; empty for all elements
    // Carried with the record (also into the last search); no search or
    // replace reads them, and every find window passes false.
    bool extra_a = false;
    bool extra_b = false;
};
