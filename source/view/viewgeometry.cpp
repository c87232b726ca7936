#include "view/viewgeometry.h"

#include "model/paginator.h"
#include "model/screenplay.h"

#include <algorithm>

namespace {

int Trunc(double value)
{
    return static_cast<int>(value);
}

}  // namespace

int ViewGeometry::PageWidth() const
{
    return Trunc(screenplay->page_width / 254.0 * ppi_x);
}

int ViewGeometry::PageHeight() const
{
    return Trunc(Trunc(screenplay->page_height / 254.0 * ppi_y) * yscale);
}

int ViewGeometry::TopMargin() const
{
    return Trunc(Trunc(screenplay->margin_top / 254.0 * ppi_y) * yscale);
}

uint32_t ViewGeometry::PageCount() const
{
    return std::max<uint32_t>(1, screenplay->pagecount);
}

uint32_t ViewGeometry::ComputedPages() const
{
    return screenplay->paginator ? static_cast<uint32_t>(screenplay->paginator->GetPages().GetCount())
                                 : 0;
}

int ViewGeometry::TotalPagesHeight(uint32_t n) const
{
    const int step = static_cast<int>(gap) + PageHeight();
    int result = 0;
    if (mode == kViewContinuous && n != 0) {
        const uint32_t computed = ComputedPages();
        if (computed == 0)
            return step;
        const PageInfoArray& pages = screenplay->paginator->GetPages();
        int h = 0;
        for (uint32_t i = 0; i < std::min(n, computed); ++i)
            h = Trunc(h + pages.Item(i).content_bottom * yscale);
        if (n > computed)
            h += static_cast<int>(n - computed) * step;
        result = h;
    } else if (mode == kViewSideBySide) {
        const unsigned rows = (n + across - 1) / std::max(1u, across);
        result = n == 0 ? 0 : static_cast<int>(rows) * step;
    } else {
        return static_cast<int>(n) * step;
    }
    return result == 0 ? static_cast<int>(n) * step : result;
}

int ViewGeometry::PagesHeightBefore(uint32_t n) const
{
    const uint32_t back = mode == kViewSideBySide ? across : 1;
    return TotalPagesHeight(n > back ? n - back : 0);
}

int ViewGeometry::GetPageHeight(uint32_t n) const
{
    if (mode == kViewContinuous && n >= 1 && n <= ComputedPages()) {
        const int h = Trunc(screenplay->paginator->GetPages().Item(n - 1).content_bottom * yscale);
        if (h != 0)
            return h;
    }
    return PageHeight();
}

int ViewGeometry::GetPageStep(uint32_t n) const
{
    if (mode == kViewContinuous && n != 0) {
        const int h = GetPageHeight(n);
        if (h != 0)
            return h;
    }
    return static_cast<int>(gap) + PageHeight();
}

wxPoint ViewGeometry::PageOrigin(uint32_t n) const
{
    const uint32_t page = std::max<uint32_t>(1, n);
    int x = static_cast<int>(gap) - scroll_x;
    if (mode == kViewSideBySide)
        x += static_cast<int>((page - 1) % std::max(1u, across)) * (PageWidth() + static_cast<int>(gap));
    const int y = PagesHeightBefore(page) + static_cast<int>(gap / 2) - scroll_y;
    return wxPoint(x, y);
}

wxRect ViewGeometry::GetPageRect(uint32_t n) const
{
    const double view_w = ViewWidth() + 0.5;
    const double view_h = ViewHeight() + 0.5;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    if (mode == kViewContinuous) {
        top = Trunc((TotalPagesHeight(n > 1 ? n - 1 : 0) - scroll_y) + TopMargin());
        bottom = top + GetPageStep(n);
        if (n == 1 || top < 0)
            top = 0;
        if (n == PageCount() || bottom > view_h)
            bottom = Trunc(view_h);
        right = Trunc(view_w);
    } else {
        const wxPoint origin = PageOrigin(n);
        left = origin.x;
        right = left + PageWidth();
        top = origin.y;
        bottom = top + PageHeight();
        left = std::max(left, 0);
        top = std::max(top, 0);
        if (right > view_w)
            right = Trunc(view_w);
        if (bottom > view_h)
            bottom = Trunc(view_h);
    }
    return wxRect(left, top, right - left + 1, bottom - top + 1);
}

uint32_t ViewGeometry::GetPageAtPoint(const wxPoint& point) const
{
    const uint32_t count = PageCount();
    uint32_t page = 1;
    if (mode == kViewContinuous) {
        const double target = point.y / zoom + (scroll_y - TopMargin());
        const PageInfoArray& pages = screenplay->paginator->GetPages();
        int h = 0;
        for (uint32_t i = 0; i < ComputedPages() && page < count; ++i) {
            h = Trunc(h + pages.Item(i).content_bottom * yscale);
            if (h > target)
                break;
            ++page;
        }
    } else {
        const double step = static_cast<double>(gap) + PageHeight();
        const double value = (point.y / zoom + scroll_y) / step + 1;
        page = value > 0 ? static_cast<uint32_t>(value) : 0;
    }
    if (mode != kViewSideBySide)
        return std::min(page, count);
    const uint32_t rows = (count + across - 1) / std::max(1u, across);
    const uint32_t row = std::clamp<uint32_t>(page, 1, std::max(1u, rows));
    page = (row - 1) * across + 1;
    const double x = point.x / zoom;
    int boundary = static_cast<int>(gap / 2) - scroll_x + static_cast<int>(gap) + PageWidth();
    for (unsigned c = 1; c < across && boundary <= x; ++c) {
        ++page;
        boundary += static_cast<int>(gap) + PageWidth();
    }
    return page;
}

uint32_t ViewGeometry::GetCurrentPage(bool middle) const
{
    const int d = middle ? Trunc(ViewHeight() * 0.5) : 0;
    const uint32_t count = PageCount();
    uint32_t page = 1;
    if (mode == kViewContinuous) {
        const PageInfoArray& pages = screenplay->paginator->GetPages();
        int h = 0;
        for (uint32_t i = 0; i < std::min(ComputedPages(), count); ++i) {
            h = Trunc(h + pages.Item(i).content_bottom * yscale);
            if (scroll_y - TopMargin() + d < h)
                break;
            ++page;
        }
    } else {
        const int step = static_cast<int>(gap) + PageHeight();
        const int row = step > 0 ? (scroll_y + d) / step + 1 : 1;
        page = static_cast<uint32_t>(std::max(row, 1));
        if (mode == kViewSideBySide)
            page = (page - 1) * across + 1;
    }
    return std::min(page, count);
}

bool ViewGeometry::IsPageVisible(uint32_t n) const
{
    const int chv = Trunc(ViewHeight() + 0.5);
    int top = 0;
    int bottom = 0;
    if (mode == kViewContinuous) {
        if (n == 0 || n > ComputedPages())
            return false;
        const PageInfoArray& pages = screenplay->paginator->GetPages();
        double s = 0;
        for (uint32_t i = 0; i + 1 < n; ++i)
            s += pages.Item(i).content_bottom;
        top = Trunc(s * yscale - scroll_y + Trunc(screenplay->margin_top / 254.0 * ppi_y) * yscale);
        bottom = top + pages.Item(n - 1).content_bottom;
    } else {
        const int step = static_cast<int>(gap) + PageHeight();
        const uint32_t row = mode == kViewSideBySide ? (n - 1 + across) / std::max(1u, across) : n;
        top = static_cast<int>(row - 1) * step + static_cast<int>(gap / 2) - scroll_y;
        bottom = top + step;
    }
    return (top >= 0 && top < chv) || (bottom >= 0 && bottom < chv) || (top < 0 && bottom >= chv);
}
