// A breakdown tag category: tagged runs of script text name their category
// by its uuid; the name and colour are what the writer sees. A document
// keeps its categories in an ordered list, which is also their display
// order.
#pragma once

#include <wx/string.h>

#include <vector>

struct TagCategory {
    // Keeps the values given; an empty uuid is replaced by a new one.
    TagCategory(const wxString& name, const wxString& color, const wxString& uuid,
                bool show = true);

    wxString name;
    wxString color;  // "#" and six hexadecimal digits, as stored
    wxString uuid;
    bool show = true;
};

// Copying the list copies every record.
using TagCategoryArray = std::vector<TagCategory>;
