#include "model/viewerservices.h"

#include <algorithm>

#include "foundation/textutil.h"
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
    // A blank that ends the paragraph has no word after it to keep apart.
    if (end + 1 >= static_cast<int32_t>(end_text.length()))
        return range;
    if (!blank_in(end_text, end) || blank_in(end_text, end + 1) || blank_in(end_text, end - 1))
        return range;
    const bool spans = range.start.paragraph != range.end.paragraph;
    const int32_t start = range.start.offset;
    if (!spans && start != 0 && !blank_in(range.start.paragraph->GetText(), start - 1))
        return range;
    return ScriptRange(range.start, ScriptPosition(range.end.paragraph, end + 1));
}

ScriptRange ViewerServices::GetWordRange(const ScriptPosition& position) const
{
    if (!position.IsValid())
        return ScriptRange(position);
    const wxString text = position.paragraph->GetText();
    const int32_t length = static_cast<int32_t>(text.length());
    int32_t start = std::clamp(position.offset, 0, length);
    int32_t end = start;
    while (start > 0 && !IsWordSeparator(text[static_cast<size_t>(start - 1)]))
        --start;
    while (end < length && !IsWordSeparator(text[static_cast<size_t>(end)]))
        ++end;
    return ScriptRange(ScriptPosition(position.paragraph, start), ScriptPosition(position.paragraph, end));
}

ScriptPosition ViewerServices::GetWordStart(const ScriptPosition& position) const
{
    if (!position.IsValid())
        return position;
    const wxString text = position.paragraph->GetText();
    int32_t start = std::clamp(position.offset, 0, static_cast<int32_t>(text.length()));
    while (start > 0 && !IsWordSeparator(text[static_cast<size_t>(start - 1)]))
        --start;
    return ScriptPosition(position.paragraph, start);
}
