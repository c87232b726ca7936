// ViewGeometry: where the pages of a script lie in the script view, from a
// snapshot of the view's numbers (grid, zoom, mode, gap, pages across,
// scroll position, client size) and the model's computed pages. Nothing is
// cached: every answer is worked out from the snapshot.
//
// Units: view units are pixels of the layout grid; the scroll position is
// in view units; client pixels are (view units - scroll) * zoom. Pages are
// numbered from 1; 0 means none.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>

class Screenplay;

enum ViewMode : int {
    kViewNormal = 0,
    kViewPage = 1,
    kViewContinuous = 2,
    kViewSideBySide = 3,
};

struct ViewGeometry {
    const Screenplay* screenplay = nullptr;
    int mode = kViewNormal;
    unsigned gap = 0;
    unsigned across = 1;
    int ppi_x = 0;
    int ppi_y = 0;
    double yscale = 1.0;
    double zoom = 1.0;
    int scroll_x = 0;
    int scroll_y = 0;
    int client_width = 0;   // device pixels
    int client_height = 0;

    // Page width and height in view units (the height scaled to the
    // paper's proportions); the top margin in scaled view units.
    int PageWidth() const;
    int PageHeight() const;
    int TopMargin() const;
    // The script's page count (at least 1).
    uint32_t PageCount() const;
    // How many pages the paginator holds.
    uint32_t ComputedPages() const;

    int TotalPagesHeight(uint32_t n) const;
    int PagesHeightBefore(uint32_t n) const;
    int GetPageHeight(uint32_t n) const;
    int GetPageStep(uint32_t n) const;
    // Page n in scrolled view units, clipped to the window.
    wxRect GetPageRect(uint32_t n) const;
    // The page under a point in client pixels (may exceed the page count in
    // Side by Side, over an empty column of the last row).
    uint32_t GetPageAtPoint(const wxPoint& point) const;
    // The page at the top of the window, or at its middle.
    uint32_t GetCurrentPage(bool middle) const;
    bool IsPageVisible(uint32_t n) const;
    // The top-left corner of page n in scrolled view units, unclipped.
    wxPoint PageOrigin(uint32_t n) const;
    // The client size in view units.
    double ViewWidth() const { return client_width / zoom; }
    double ViewHeight() const { return client_height / zoom; }
};
