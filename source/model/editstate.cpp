#include "model/editstate.h"

#include "model/paragraph.h"
#include "prefs/prefs.h"

#include <algorithm>

namespace {

ScriptPosition ClampedToText(const ScriptPosition& position)
{
    if (position.paragraph == nullptr || position.paragraph->GetOwner() == nullptr)
        return position;
    return ScriptPosition(position.paragraph, std::clamp(position.offset, 0, position.paragraph->GetLength()));
}

}  // namespace

void EditState::SetSelection(const ScriptRange& range)
{
    selection = ScriptRange(ClampedToText(range.start), ClampedToText(range.end));
}

ScriptRange EditState::ApplySmartSelection(const ScriptRange& range)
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
