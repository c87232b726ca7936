#include "aids/spelling.h"

#include "model/paragraph.h"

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
