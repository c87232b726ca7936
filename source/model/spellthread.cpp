#include "model/spellthread.h"

#include "model/spelling.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <algorithm>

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
    // A pass stopped, or moved anywhere but back, leaves paragraphs behind
    // that it has not reached: it comes back for them from the start.
    if (m_next != nullptr && paragraph != m_screenplay->root &&
        (paragraph == nullptr || paragraph->index > m_next->index || !m_next->IsInDocument()))
        m_sweep_due = true;
    m_next = paragraph;
}

void SpellingThread::ParagraphGoing(const Paragraph* paragraph)
{
    if (paragraph == nullptr || paragraph != m_next)
        return;
    Paragraph* after = paragraph->GetNext();
    if (after == nullptr && paragraph != m_screenplay->root && paragraph->IsInDocument())
        after = m_screenplay->root;
    m_next = after;
    m_sweep_due = true;
}

bool SpellingThread::InTypingRange(const Paragraph* paragraph) const
{
    const Paragraph* first = m_typing_range.start.paragraph;
    const Paragraph* last = m_typing_range.end.paragraph;
    if (first == nullptr || last == nullptr || !m_typing_range.start.IsValid() ||
        !m_typing_range.end.IsValid() || first->index > last->index)
        return false;
    return paragraph->index >= first->index && paragraph->index <= last->index;
}

bool SpellingThread::SpellThread(bool force_caret_word)
{
    if (!GetPrefs().GetBool("Spell checking"))
        return false;
    if (m_next == nullptr) {
        if (m_refresh_pending && m_screenplay->viewer != nullptr) {
            m_refresh_pending = false;
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
        }
        return false;
    }
    // A paragraph taken out of the chain (and kept by a command) sends the
    // check back to the start, which passes checked paragraphs quickly.
    if (!m_next->IsInDocument()) {
        m_next = m_screenplay->root;
        m_sweep_due = false;
        return true;
    }
    CheckSpelling(m_next, force_caret_word);
    if (m_next == nullptr || !m_next->IsInDocument()) {
        m_next = m_screenplay->root;
        m_sweep_due = false;
    } else {
        m_next = m_next->GetNext();
    }
    SkipChecked();
    if (m_next == nullptr && m_sweep_due) {
        m_sweep_due = false;
        m_next = m_screenplay->root;
        SkipChecked();
    }
    return m_next != nullptr;
}

void SpellingThread::SkipChecked()
{
    while (m_next != nullptr && (m_next->spelling_checked || InTypingRange(m_next)))
        m_next = m_next->GetNext();
}

void SpellingThread::CaretLeft(Paragraph* paragraph)
{
    if (paragraph == nullptr || !GetPrefs().GetBool("Spell checking"))
        return;
    if (paragraph == m_deferred || InTypingRange(paragraph))
        CheckSpelling(paragraph, false);
}

void SpellingThread::CheckSpelling(Paragraph* paragraph, bool force_caret_word)
{
    SpellingInterface* spelling = m_screenplay->spelling_interface.get();
    if (paragraph == nullptr || paragraph->GetLength() == 0 || spelling == nullptr)
        return;
    const ParagraphRangeArray before = paragraph->Extras().misspellings;
    ClearMisspellings(paragraph, 0);
    if (paragraph == m_deferred)
        m_deferred = nullptr;
    const int32_t length = paragraph->GetLength();
    const ScriptPosition caret = m_screenplay->viewer != nullptr ? m_screenplay->edit.caret : ScriptPosition();
    // The text is taken once: a paragraph of many misspelled words would
    // otherwise be copied once a word.
    const wxString text = paragraph->GetText();
    const bool caps = paragraph->style->HasEffect(kEffectAllCaps);
    int32_t from = 0;
    int32_t first = 0;
    int32_t end = 0;
    while (from < length && spelling->FindMisspelledWord(text, caps, from, length, first, end)) {
        const int32_t last = std::min(end - 1, length - 1);
        from = last + 1;
        // The word the caret has just ended may still be being typed.
        const int32_t typed = caret.offset - 1;
        if (!force_caret_word && caret.paragraph == paragraph && typed >= first && typed <= last) {
            m_deferred = paragraph;
            continue;
        }
        paragraph->EditExtras().misspellings.push_back(ParagraphRange{first, last});
    }
    const auto same = [](const ParagraphRange& a, const ParagraphRange& b) {
        return a.first == b.first && a.last == b.last;
    };
    if (!std::equal(before.begin(), before.end(), paragraph->Extras().misspellings.begin(),
                    paragraph->Extras().misspellings.end(), same))
        m_refresh_pending = true;
    if (m_deferred == nullptr)
        paragraph->spelling_checked = true;
}
