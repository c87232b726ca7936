#include "commands/currentrange.h"

#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

namespace {

bool StartsBeforeEnd(const ScriptRange& range)
{
    if (range.start.paragraph == range.end.paragraph)
        return range.start.offset < range.end.offset;
    return range.start.paragraph->index < range.end.paragraph->index;
}

}  // namespace

bool GetCurrentRange(const Screenplay& screenplay, ScriptRange& range)
{
    if (screenplay.viewer == nullptr)
        return false;
    const ScriptRange selection = screenplay.edit.selection;
    if (selection.start.IsValid() && selection.end.IsValid() && StartsBeforeEnd(selection))
        range = selection;
    else
        range = ScriptRange(screenplay.edit.caret);
    return range.IsValid();
}
