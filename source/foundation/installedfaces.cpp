#include "foundation/installedfaces.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A family name as the list keeps it: case folded, so that a look-up
// ignores case.
std::string FoldedName(const char* name)
{
    gchar* folded = g_utf8_casefold(name, -1);
    std::string result(folded);
    g_free(folded);
    return result;
}

// The families' folded names, sorted; read once.
std::once_flag gLoaded;
std::vector<std::string> gFolded;

void ReadFamilies()
{
    // The calling thread's own font map (Pango keeps one per thread): it
    // reads the same font configuration as the toolkit's on the main one.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    gFolded.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        gFolded.push_back(FoldedName(pango_font_family_get_name(families[i])));
    g_free(families);
    std::sort(gFolded.begin(), gFolded.end());
    gFolded.erase(std::unique(gFolded.begin(), gFolded.end()), gFolded.end());
}

}  // namespace

void LoadInstalledFaces()
{
    std::call_once(gLoaded, ReadFamilies);
}

bool IsFaceInstalled(const wxString& face)
{
    if (face.empty())
        return false;
    LoadInstalledFaces();
    return std::binary_search(gFolded.begin(), gFolded.end(), FoldedName(face.utf8_str()));
}
