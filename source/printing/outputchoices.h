// What one print job or PDF file is made of: the script pages chosen, the
// title page, the drawing options and (PDF only) the password. The print
// dialog fills one; the main window and tests may build one themselves.
#pragma once

#include "records/printoptions.h"

#include <wx/string.h>

#include <cstdint>

struct OutputChoices {
    bool all_pages = true;
    uint32_t first_page = 1;  // script pages, 1-based, when not all pages
    uint32_t last_page = 1;
    bool include_title_page = false;
    PrintOptions options;
    // PDF only: the file opens only with this password when not empty.
    wxString password;
};
