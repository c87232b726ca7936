#include "app/fontwarmup.h"

#include "foundation/heapreserve.h"
#include "foundation/installedfaces.h"

#include <pango/pangocairo.h>

#include <string>
#include <system_error>

namespace {

// The size layout measures the script face at, in points.
constexpr int kScriptPoints = 12;

// Every printable ASCII character: the glyphs nearly every script uses.
constexpr char kSample[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";

void MeasureFace(const std::string& face)
{
    // The same small image surface layout measures on, so that cairo makes
    // the same scaled fonts the first document then finds in its cache.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.c_str());
    pango_font_description_set_size(description, kScriptPoints * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, kSample, -1);
    // The first document measures in the upright face (the grid and every
    // fixed-pitch cell); bold and italic, each as costly again, wait for
    // their first use.
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(description);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace

FontWarmUp::~FontWarmUp()
{
    Finish();
}

void FontWarmUp::Start(const wxString& face)
{
    if (m_thread.joinable())
        return;
    // The face goes over as plain bytes: no toolkit string crosses threads.
    // Without a thread the first document simply does this work itself.
    try {
        m_thread = std::thread([name = std::string(face.utf8_str())] {
            PopulateHeapReserve();
            LoadInstalledFaces();
            MeasureFace(name);
        });
    } catch (const std::system_error&) {
        m_thread = std::thread();
    }
}

void FontWarmUp::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
}
