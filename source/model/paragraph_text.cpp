// The paragraph's text edits: each keeps the marks, a locked page break and
// the misspellings on their characters.
#include "model/paragraph.h"

#include <algorithm>

namespace {

// Misspellings that touch [from, to) go; those after move by delta.
void ShiftMisspellingsIn(ParagraphRangeArray& ranges, int32_t from, int32_t to, int32_t delta)
{
    if (to > from) {
        std::erase_if(ranges, [&](const ParagraphRange& range) { return range.first < to && range.last >= from; });
    }
    const int32_t moving = std::max(to, from + 1);
    for (ParagraphRange& range : ranges) {
        if (range.first >= moving) {
            range.first += delta;
            range.last += delta;
        }
    }
}

// The run that holds the character at offset (inside the text): on a run
// boundary FindLeafIndex may answer an empty run before it.
LeafIndex RunHolding(const TextLeaves& runs, int32_t offset)
{
    LeafIndex at = FindLeafIndex(runs, offset);
    while (offset >= at.start + runs[at.index].GetLength()) {
        at.start += runs[at.index].GetLength();
        ++at.index;
    }
    return at;
}

}  // namespace

wxUniChar Paragraph::GetCharacter(int32_t offset) const
{
    if (offset < 0 || offset >= GetLength())
        return 0;
    const LeafIndex at = RunHolding(runs, offset);
    return runs[at.index].text[static_cast<size_t>(offset - at.start)];
}

Paragraph::TextEdit Paragraph::ReplaceText(int32_t from, int32_t to, const wxString& text, bool join_before)
{
    const int32_t length = GetLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    const int32_t r = static_cast<int32_t>(text.length());
    TextEdit edit;
    const LeafIndex found = from >= length ? LeafIndex{runs.GetCount() - 1, length - runs.Last().GetLength()}
                                           : GetLeafIndex(from);
    TextLeaf& leaf = runs[found.index];
    if (join_before && from < length && from == found.start && found.index > 0 &&
        !runs[found.index - 1].IsImage()) {
        runs[found.index - 1].text.append(text);
        edit.joined = true;
    } else if (!leaf.IsImage()) {
        const size_t at = static_cast<size_t>(std::clamp(from - found.start, 0, leaf.GetLength()));
        leaf.text.insert(at, text);
    } else if (r > 0) {
        TextLeaf plain(text, leaf.format);
        plain.ChangeFormat([](ScriptStyle& format) { format.set_mask &= ~static_cast<uint32_t>(kStyleImage); });
        runs.Insert(plain, from > found.start ? found.index + 1 : found.index);
    }
    if (to > from)
        edit.removed = CutLeaves(from + r, to + r);

    const int32_t old_length = to - from;
    if (page_break && old_length != r) {
        if (break_at >= to)
            break_at += r - old_length;
        else if (break_at > from + r)
            break_at = from + r;
    }
    if (ParagraphExtras* extras = m_extras.get(); extras != nullptr) {
        std::erase_if(extras->marks, [&](const ParagraphMark& mark) { return mark.at >= from && mark.at < to; });
        ShiftMarksIn(extras->marks, r - old_length, to);
        ShiftMisspellingsIn(extras->misspellings, from, to, r - old_length);
        TrimExtras();
    }
    return edit;
}

wxUniChar Paragraph::RemoveCharacter(int32_t offset, bool backward)
{
    if (offset < 0 || offset >= GetLength())
        return 0;
    const LeafIndex at = RunHolding(runs, offset);
    RunText& text = runs[at.index].text;
    const size_t index = static_cast<size_t>(offset - at.start);
    const wxUniChar removed = text[index];
    text.erase(index, 1);
    // Backspace moves everything from the removed character back; Delete
    // everything after it.
    const int32_t moving = backward ? offset : offset + 1;
    ShiftPageBreak(-1, moving);
    if (ParagraphExtras* extras = m_extras.get(); extras != nullptr) {
        RemoveMarkAt(moving);
        ShiftMarksIn(extras->marks, -1, moving);
        std::erase_if(extras->misspellings, [offset](const ParagraphRange& range) {
            return range.first <= offset && offset <= range.last;
        });
        ShiftMisspellingsIn(extras->misspellings, offset, offset, -1);
        TrimExtras();
    }
    return removed;
}

void Paragraph::InsertRunsAt(int32_t offset, const TextLeaves& leaves)
{
    SpliceLeaves(offset, leaves);
    const int32_t n = GetLeavesLength(leaves);
    ShiftPageBreak(n, offset);
    if (ParagraphExtras* extras = m_extras.get(); extras != nullptr) {
        ShiftMarksIn(extras->marks, n, offset);
        ShiftMisspellingsIn(extras->misspellings, offset, offset, n);
    }
}

void Paragraph::SpliceLeaves(int32_t offset, const TextLeaves& leaves)
{
    const TextLeaves rest = CutLeaves(offset, -1);
    AppendLeaves(leaves);
    AppendLeaves(rest);
}
