#include "model/measuringcontext.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include <cairo.h>

std::unique_ptr<wxDC> CreateTextMeasuringContext()
{
    // The same 8 by 8 pixels a memory context with its own small bitmap
    // measures on; the graphics context keeps the cairo context (and so
    // the surface) alive for as long as it lives.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    wxGraphicsContext* gc =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    cairo_destroy(cr);
    // Without one, the renderer's own measuring context stands in.
    if (gc == nullptr)
        return std::make_unique<wxGCDC>();
    return std::make_unique<wxGCDC>(gc);
}
