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
