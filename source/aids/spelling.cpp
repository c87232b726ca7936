#include "aids/spelling.h"

#include "model/paragraph.h"

#include <algorithm>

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
    auto& ranges = paragraph->misspellings;
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(),
                                [offset](const ParagraphRange& range) { return range.last >= offset; }),
                 ranges.end());
    paragraph->spelling_checked = false;
}
