#include "aids/spelling.h"

#include "model/paragraph.h"
#include "model/position.h"

#include <vector>

SpellingInterface::SpellingInterface(Screenplay* screenplay, const wxString& language)
    : m_screenplay(screenplay), m_language(language)
{
}

SpellingInterface::~SpellingInterface() = default;

void SpellingInterface::ChangeDictionary(const wxString& language)
{
    m_language = language;
}

void ClearMisspellings(Paragraph* paragraph, int32_t offset)
{
    if (paragraph == nullptr)
        return;
    std::erase_if(paragraph->misspellings,
                  [offset](const ParagraphRange& range) { return range.last >= offset; });
    paragraph->spelling_checked = false;
}

void ClearMisspellingsInRange(const ScriptRange& range)
{
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->next) {
        ClearMisspellings(p, 0);
        if (p == range.end.paragraph)
            break;
    }
}

void RemoveMisspellingAt(const ScriptPosition& position)
{
    if (position.paragraph == nullptr)
        return;
    const int32_t at = position.offset;
    std::erase_if(position.paragraph->misspellings,
                  [at](const ParagraphRange& range) { return range.first <= at && at <= range.last; });
}

void ShiftMisspellings(const ScriptPosition& position, int32_t count)
{
    if (position.paragraph == nullptr)
        return;
    for (ParagraphRange& range : position.paragraph->misspellings) {
        if (range.first > position.offset) {
            range.first += count;
            range.last += count;
        }
    }
}
