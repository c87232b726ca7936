// Small rules on positions and colours shared by the view's painting and
// geometry.
#pragma once

#include "model/paragraph.h"
#include "model/position.h"

#include <wx/colour.h>

// a lies before b in script order: by paragraph index, then offset.
inline bool PositionBefore(const ScriptPosition& a, const ScriptPosition& b)
{
    if (a.paragraph == b.paragraph)
        return a.offset < b.offset;
    return a.paragraph->index < b.paragraph->index;
}

// The position's paragraph belongs to a screenplay.
inline bool InScreenplay(const ScriptPosition& position)
{
    return position.paragraph != nullptr && position.paragraph->GetOwner() != nullptr;
}

// Both ends lie in the screenplay and the start is not after the end.
inline bool ValidForwardRange(const ScriptRange& range)
{
    return InScreenplay(range.start) && InScreenplay(range.end) && !PositionBefore(range.end, range.start);
}

// A valid range whose start lies strictly before its end.
inline bool NonEmptyForwardRange(const ScriptRange& range)
{
    return ValidForwardRange(range) && PositionBefore(range.start, range.end);
}

// An unset colour counts as white, the paper's own.
inline bool IsWhiteColour(const wxColour& colour)
{
    return !colour.IsOk() || (colour.Red() == 255 && colour.Green() == 255 && colour.Blue() == 255);
}

inline bool IsBlackColour(const wxColour& colour)
{
    return colour.IsOk() && colour.Red() == 0 && colour.Green() == 0 && colour.Blue() == 0;
}
