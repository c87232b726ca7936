// The settings table: every setting of Prefs, once, with its stored name,
// type and default. Prefs holds one value per row, in the table's order.
#pragma once

#include <wx/string.h>

#include <span>

enum class PrefType { Bool, Int, Double, Text, Colour, List };

struct PrefDefinition {
    // The stored value name. A list's name is its prefix and ends with "/".
    const char* key;
    PrefType type;
    // The default in stored form ("1"/"0", decimal, "#RRGGBB", text; a list
    // starts empty). Null when the default is computed as the defaults are
    // set (from the screen or the user's folders).
    const char* default_value;
    // True when no feature fixes the default and this table chose it.
    bool chosen;
    // The feature that reads the setting.
    const char* used_by;
};

std::span<const PrefDefinition> GetPrefTable();

// The row of a stored name, or -1 when the table has none.
int FindPrefDefinition(const wxString& key);
