#include "model/viewerservices.h"

#include "model/layoutgrid.h"
#include "model/screenplay.h"

namespace {

// The view's own densities, as they are (no fallback for a view without
// a grid).
GridMetrics ViewGrid(const ViewerServices& view)
{
    return GridMetrics{view.GetHorizontalPixelsPerInch(), view.GetVerticalPixelsPerInch()};
}

}  // namespace

int ViewerServices::LineHeight(const Screenplay& screenplay) const
{
    return ViewGrid(*this).LineHeight(screenplay.normal_linesperinch);
}

int ViewerServices::NormalCharWidth(const Screenplay& screenplay) const
{
    return ViewGrid(*this).NormalCharWidth(screenplay.characters_per_inch);
}

int ViewerServices::ConvertXToPixels(int32_t tenths) const
{
    return ViewGrid(*this).X(tenths);
}

int ViewerServices::ConvertYToPixels(int32_t tenths) const
{
    return ViewGrid(*this).Y(tenths);
}
