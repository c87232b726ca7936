#include "model/viewerservices.h"

#include "foundation/version.h"
#include "model/screenplay.h"

namespace {

int ToPixels(int32_t tenths, int pixels_per_inch)
{
    return static_cast<int>(tenths / 254.0 * pixels_per_inch);
}

}  // namespace

int ViewerServices::LineHeight(const Screenplay& screenplay) const
{
    return static_cast<int>((GetVerticalPixelsPerInch() + 0.5) / screenplay.normal_linesperinch);
}

int ViewerServices::NormalCharWidth(const Screenplay& screenplay) const
{
    return static_cast<int>((GetHorizontalPixelsPerInch() + 0.5) / screenplay.characters_per_inch);
}

int ViewerServices::ConvertXToPixels(int32_t tenths) const
{
    return ToPixels(tenths, GetHorizontalPixelsPerInch());
}

int ViewerServices::ConvertYToPixels(int32_t tenths) const
{
    return ToPixels(tenths, GetVerticalPixelsPerInch());
}

int ViewerServices::GetDocumentFormatVersion() const
{
    return gDocumentFormatVersion;
}
