#include "aids/fontcoverage.h"

#include <wx/font.h>
#include <wx/fontutil.h>

#include <pango/pangocairo.h>

bool FontShowsText(const wxFont& font, const wxString& text)
{
    if (text.empty() || !font.IsOk())
        return true;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    static PangoContext* const context = pango_font_map_create_context(map);
    PangoFont* loaded = pango_font_map_load_font(map, context, font.GetNativeFontInfo()->description);
    if (loaded == nullptr)
        return false;
    bool shows = true;
    for (const wxUniChar c : text) {
        // Tabs and other controls, and invisible format marks, are laid out
        // as space or not at all: no font has glyphs for them.
        const gunichar u = static_cast<gunichar>(c.GetValue());
        const GUnicodeType type = g_unichar_type(u);
        if (type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT)
            continue;
        if (!pango_font_has_char(loaded, u)) {
            shows = false;
            break;
        }
    }
    g_object_unref(loaded);
    return shows;
}
