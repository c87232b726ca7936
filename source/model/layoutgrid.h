// The layout grid: the script's own pixels, derived from one character of a
// fixed-pitch screenplay font measured on the screen. The measured "0" is a
// tenth of an inch across and a sixth of an inch down, so the grid grows with
// the desktop's text scale and pagination stays the same under it. The
// display's own pixels per inch never enter here.
//
// The script view measures the grid (MeasureLayoutGrid) and answers its two
// densities through ViewerServices; line and page layout convert every
// length in tenths of a millimetre with GridMetrics.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

class Screenplay;
class ViewerServices;
class wxDC;

struct LayoutGrid {
    int pixels_per_inch_x = 0;
    int pixels_per_inch_y = 0;
    // Multiplies page heights and line positions where pages are stacked,
    // so that a page drawn on screen has the paper's proportions.
    double yscale_adjust = 1.0;
    wxString face;  // the face the grid was measured in
};

// The measuring font: 12 points, modern family, upright, normal weight, in
// "Courier New" when the system knows that face, else in the face of the
// "Default font" setting.
wxFont MakeGridMeasuringFont();

// Measures the grid on dc (at its current scale, which callers leave at
// 1:1) for a page of the given size in tenths of a millimetre. Logs the
// result when the page-layout log bit is set.
LayoutGrid MeasureLayoutGrid(wxDC& dc, int page_width, int page_height);

// Measures once in the measuring font on the calling thread, so that the
// font map has matched the face and loaded it: start-up does this on the
// main thread before any document, whose view then measures its grid at
// once.
void PrepareGridMeasuringFont();

// Length conversions and the two grid steps at one pair of densities.
struct GridMetrics {
    int ppi_x = 0;
    int ppi_y = 0;

    // Tenths of a millimetre to pixels, truncated toward zero.
    int X(int tenths) const { return static_cast<int>(tenths / 254.0 * ppi_x); }
    int Y(int tenths) const { return static_cast<int>(tenths / 254.0 * ppi_y); }
    // One line down at the given lines per inch.
    int LineHeight(double lines_per_inch) const
    {
        return static_cast<int>((ppi_y + 0.5) / lines_per_inch);
    }
    // One character cell across at the given characters per inch.
    int NormalCharWidth(double chars_per_inch) const
    {
        return static_cast<int>((ppi_x + 0.5) / chars_per_inch);
    }
};

// The grid of a screenplay's view. A model without a view (or a view that
// answers no density) lays out on the grid of a 10-pixel character and a
// 6-lines-per-inch line of 17 pixels, so layout always moves forward.
GridMetrics GetGridMetrics(const Screenplay& script);
GridMetrics GetGridMetrics(const ViewerServices* viewer);
