#include "model/layoutgrid.h"

#include "foundation/applog.h"
#include "foundation/installedfaces.h"
#include "model/measuringcontext.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/dc.h>

namespace {

// Densities of the grid when no view answers: the plain 12-point script
// face at the desktop's normal scale.
constexpr int kFallbackPixelsPerInchX = 100;
constexpr int kFallbackPixelsPerInchY = 102;

// The measured "0" of the grid's font on dc.
wxSize MeasureGridCharacter(wxDC& dc, const wxFont& font)
{
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(wxS("0"), &w, &h, nullptr, nullptr, &font);
    return wxSize(w, h);
}

}  // namespace

wxFont MakeGridMeasuringFont()
{
    const wxString preferred = wxS("Courier New");
    const wxString face = IsFaceInstalled(preferred)
                              ? preferred
                              : GetPrefs().GetString(wxS("Default font"));
    return wxFont(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face,
                  wxFONTENCODING_DEFAULT);
}

LayoutGrid MeasureLayoutGrid(wxDC& dc, int page_width, int page_height)
{
    const wxFont font = MakeGridMeasuringFont();
    const wxSize zero = MeasureGridCharacter(dc, font);

    LayoutGrid grid;
    grid.pixels_per_inch_x = 10 * zero.x;
    grid.pixels_per_inch_y = 6 * zero.y;
    grid.face = font.GetFaceName();

    const double width = page_width;
    const double height = page_height;
    const double width_inches = width / 254.0;
    const double height_inches = height / 254.0;
    if (width > 0 && height > 0 && grid.pixels_per_inch_x > 0 && grid.pixels_per_inch_y > 0) {
        grid.yscale_adjust = (height / width) / ((grid.pixels_per_inch_y * height_inches) /
                                                 (width_inches * grid.pixels_per_inch_x));
    }

    if (AppLogWants(kLogLayout)) {
        AppLog(wxString::Format(
            "SetupMetrics(): m_pixelsperinchx = %d, m_pixelsperinchy = %d, m_yscale_adjust = %.2f "
            "(based on '%s')",
            grid.pixels_per_inch_x, grid.pixels_per_inch_y, grid.yscale_adjust, grid.face));
        AppLog(wxString::Format("GetPageWidth() (pixels) = %d, GetPageHeight() (pixels) = %d",
                                static_cast<int>(width_inches * grid.pixels_per_inch_x),
                                static_cast<int>(height_inches * grid.pixels_per_inch_y)));
    }
    return grid;
}

void PrepareGridMeasuringFont()
{
    const std::unique_ptr<wxDC> dc = CreateTextMeasuringContext();
    MeasureGridCharacter(*dc, MakeGridMeasuringFont());
}

GridMetrics GetGridMetrics(const ViewerServices* viewer)
{
    GridMetrics grid;
    if (viewer != nullptr) {
        grid.ppi_x = viewer->GetHorizontalPixelsPerInch();
        grid.ppi_y = viewer->GetVerticalPixelsPerInch();
    }
    if (grid.ppi_x <= 0 || grid.ppi_y <= 0) {
        grid.ppi_x = kFallbackPixelsPerInchX;
        grid.ppi_y = kFallbackPixelsPerInchY;
    }
    return grid;
}

GridMetrics GetGridMetrics(const Screenplay& script)
{
    return GetGridMetrics(script.viewer);
}
