#include "model/viewerservices.h"

#include "model/layoutgrid.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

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

ScriptRange ViewerServices::ApplySmartSelection(const ScriptRange& range)
{
    if (range.IsEmpty() || !GetPrefs().GetBool("Smart selection"))
        return range;
    const wxString end_text = range.end.paragraph->GetText();
    const auto blank_in = [](const wxString& text, int32_t at) {
        return at >= 0 && static_cast<size_t>(at) < text.length() && text[static_cast<size_t>(at)] == ' ';
    };
    const int32_t end = range.end.offset;
    if (!blank_in(end_text, end) || blank_in(end_text, end + 1) || blank_in(end_text, end - 1))
        return range;
    const bool spans = range.start.paragraph != range.end.paragraph;
    const int32_t start = range.start.offset;
    if (!spans && start != 0 && !blank_in(range.start.paragraph->GetText(), start - 1))
        return range;
    return ScriptRange(range.start, ScriptPosition(range.end.paragraph, end + 1));
}
