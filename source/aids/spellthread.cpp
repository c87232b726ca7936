#include "aids/spellthread.h"

#include "model/paragraph.h"

SpellingThread::SpellingThread(Screenplay* screenplay) : m_screenplay(screenplay) {}

void SpellingThread::SetTypingRange(const ScriptRange& range)
{
    m_typing_range = range;
}

void SpellingThread::SetTypingParagraphs(Paragraph* first, Paragraph* last)
{
    if (first == nullptr || last == nullptr)
        return;
    SetTypingRange(ScriptRange(ScriptPosition(first, 0), ScriptPosition(last, last->GetLength())));
}

void SpellingThread::ClearTypingRange()
{
    m_typing_range = ScriptRange();
}

void SpellingThread::MarkDirty(Paragraph* paragraph, bool only_if_earlier)
{
    if (paragraph != nullptr)
        paragraph->spelling_checked = false;
    if (only_if_earlier && m_next != nullptr && paragraph != nullptr &&
        m_next->index < paragraph->index)
        return;
    m_next = paragraph;
}
