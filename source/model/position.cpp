#include "model/position.h"

#include "model/paragraph.h"

bool ScriptPosition::IsValid() const
{
    return paragraph != nullptr && paragraph->owner != nullptr;
}

bool ScriptPosition::operator>=(const ScriptPosition& other) const
{
    if (paragraph == other.paragraph)
        return offset >= other.offset;
    if (paragraph == nullptr || other.paragraph == nullptr)
        return false;
    return other.paragraph->index < paragraph->index;
}

bool ScriptPosition::IsBefore(const ScriptPosition& other) const
{
    if (paragraph == other.paragraph)
        return offset < other.offset;
    if (paragraph == nullptr || other.paragraph == nullptr)
        return false;
    return paragraph->index < other.paragraph->index;
}

bool ScriptPosition::Next()
{
    if (!IsValid())
        return false;
    if (offset + 1 <= paragraph->GetLength()) {
        ++offset;
        return true;
    }
    if (paragraph->GetNext() != nullptr) {
        paragraph = paragraph->GetNext();
        offset = 0;
        return true;
    }
    offset = paragraph->GetLength();
    return false;
}

bool ScriptPosition::Previous()
{
    if (!IsValid())
        return false;
    if (offset - 1 >= 0) {
        --offset;
        return true;
    }
    if (paragraph->GetPrevious() != nullptr) {
        paragraph = paragraph->GetPrevious();
        offset = paragraph->GetLength();
        return true;
    }
    offset = 0;
    return false;
}

bool ScriptRange::IsValid() const
{
    if (!start.IsValid() || !end.IsValid())
        return false;
    if (start.paragraph == end.paragraph)
        return start.offset <= end.offset;
    return start.paragraph->index < end.paragraph->index;
}

bool ScriptRange::IsEmpty() const
{
    if (!start.IsValid() || !end.IsValid())
        return true;
    if (start.paragraph == end.paragraph)
        return end.offset <= start.offset;
    return end.paragraph->index < start.paragraph->index;
}
