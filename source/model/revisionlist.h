// The "revision_colors" element that holds a revision list: one
// "revision_color" per level with its name, level number, colour name,
// colour index and mark. Documents keep it among their lists and
// revision-set files hold it alone.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

class wxXmlNode;

// Appends the element for the three sequences of a revision list to the
// parent and returns it. Values are written as they stand; a level beyond a
// shorter colour or mark sequence gets colour 0 and an empty mark.
wxXmlNode* AddRevisionColorsElement(wxXmlNode* parent, const wxArrayString& names,
                                    const std::vector<int32_t>& colour_indexes, const wxArrayString& marks);
