// The paragraph's text runs and revision marks.
#include "model/paragraph.h"

#include "prefs/prefs.h"

#include <algorithm>

wxString Paragraph::GetText() const
{
    if (runs.GetCount() == 1)
        return runs[0].text.ToString();
    wxString text;
    text.reserve(static_cast<size_t>(GetLength()));
    for (size_t i = 0; i < runs.GetCount(); ++i)
        runs[i].text.AppendTo(text);
    return text;
}

TextLeaf* Paragraph::SplitLeaf(int32_t offset)
{
    const LeafIndex at = GetLeafIndex(offset);
    TextLeaf& leaf = runs[at.index];
    const size_t keep = static_cast<size_t>(std::clamp(offset - at.start, 0, leaf.GetLength()));
    auto second = std::make_unique<TextLeaf>(leaf);
    second->text = leaf.text.Mid(keep);
    leaf.text.Truncate(keep);
    return runs.Insert(std::move(second), at.index + 1);
}

void Paragraph::MergeLeaves()
{
    for (size_t i = runs.GetCount(); i-- > 0 && runs.GetCount() > 1;) {
        if (runs[i].text.empty())
            runs.RemoveAt(i);
    }
    for (size_t i = runs.GetCount(); i-- > 1;) {
        TextLeaf& before = runs[i - 1];
        const TextLeaf& leaf = runs[i];
        if (!before.IsImage() && !leaf.IsImage() && before.format == leaf.format) {
            before.text += leaf.text;
            runs.RemoveAt(i);
        }
    }
}

TextLeaves Paragraph::CopyLeaves(int32_t from, int32_t to) const
{
    return CopyLeavesInRange(runs, from, to < 0 ? GetLength() : to);
}

TextLeaves Paragraph::CutLeaves(int32_t from, int32_t to)
{
    return CutLeavesInRange(runs, from, to < 0 ? GetLength() : to);
}

void Paragraph::InsertLeaves(const TextLeaves& leaves, size_t index)
{
    for (size_t i = 0; i < leaves.GetCount(); ++i)
        runs.Insert(leaves[i], index + i);
}

void Paragraph::AppendLeaves(const TextLeaves& leaves)
{
    for (size_t i = 0; i < leaves.GetCount(); ++i)
        runs.Add(leaves[i]);
}

void Paragraph::SetLeaves(const TextLeaves& leaves)
{
    runs = leaves;
    if (runs.IsEmpty())
        runs.Add(std::make_unique<TextLeaf>());
}

void Paragraph::SetLeaves(TextLeaves&& leaves)
{
    runs = std::move(leaves);
    if (runs.IsEmpty())
        runs.Add(std::make_unique<TextLeaf>());
}

void Paragraph::RemoveLeaf(size_t index)
{
    if (runs.GetCount() > 1 && index < runs.GetCount())
        runs.RemoveAt(index);
}

ParagraphPiece Paragraph::CutPiece(int32_t offset)
{
    ParagraphPiece piece;
    piece.marks = TakeMarks(offset, GetLength());
    std::reverse(piece.marks.begin(), piece.marks.end());
    ShiftMarksIn(piece.marks, -offset, 0);
    piece.runs = CutLeaves(offset, -1);
    MergeLeaves();
    return piece;
}

void Paragraph::AppendPiece(const ParagraphPiece& piece)
{
    ParagraphMarkArray marks_here = piece.marks;
    ShiftMarksIn(marks_here, GetLength(), 0);
    AppendLeaves(piece.runs);
    AddMarks(marks_here);
    MergeLeaves();
}

void Paragraph::ClearText()
{
    runs.Clear();
    runs.Add(std::make_unique<TextLeaf>());
}

wxString Paragraph::GetDebugText(int32_t offset) const
{
    // The run that takes the "*": the first that holds the offset, the
    // first run for offset 0 even when it is empty, the last run (at its
    // end) for an offset at or past the end.
    size_t marked = runs.GetCount();
    int32_t marked_at = 0;
    if (offset == 0) {
        marked = 0;
    } else if (offset > 0) {
        int32_t start = 0;
        for (size_t i = 0; i < runs.GetCount(); ++i) {
            const int32_t length = runs[i].GetLength();
            if (offset < start + length || i + 1 == runs.GetCount()) {
                marked = i;
                marked_at = std::min(offset - start, length);
                break;
            }
            start += length;
        }
    }
    wxString text;
    for (size_t i = 0; i < runs.GetCount(); ++i) {
        if (i > 0)
            text += wxS("|");
        wxString piece = runs[i].text.ToString();
        if (i == marked)
            piece.insert(static_cast<size_t>(marked_at), wxS("*"));
        text += piece;
    }
    return text;
}

void Paragraph::AddMarkAlone(const ParagraphMark& mark)
{
    RemoveMarkAt(mark.at);
    EditExtras().marks.push_back(mark);
}

void Paragraph::SetMark(int32_t at, uint32_t revision, const wxString& by)
{
    RemoveMarkAt(at);
    if (revision != 0)
        EditExtras().marks.push_back(ParagraphMark{at, revision, by});
}

void Paragraph::SetMarkForUser(int32_t at, uint32_t revision)
{
    SetMark(at, revision, GetPrefs().GetString("Name"));
}

size_t Paragraph::AddMarks(const ParagraphMarkArray& list)
{
    for (const ParagraphMark& mark : list) {
        // A level-0 mark stands for none: the new mark takes its place
        // rather than joining it at the same offset.
        if (GetMarkAt(mark.at).revision == 0)
            AddMarkAlone(mark);
    }
    return list.size();
}

void Paragraph::SetMarks(const ParagraphMarkArray& list)
{
    if (list.empty() && m_extras.get() == nullptr)
        return;
    ParagraphMarkArray& marks = EditExtras().marks;
    marks.clear();
    for (const ParagraphMark& mark : list) {
        const bool taken = std::any_of(marks.begin(), marks.end(),
                                       [&](const ParagraphMark& m) { return m.at == mark.at; });
        if (!taken)
            marks.push_back(mark);
    }
    TrimExtras();
}

ParagraphMark Paragraph::GetMarkAt(int32_t at) const
{
    for (const ParagraphMark& mark : Extras().marks) {
        if (mark.at == at)
            return mark;
    }
    return ParagraphMark();
}

void Paragraph::RemoveMarkAt(int32_t at)
{
    if (m_extras.get() != nullptr)
        std::erase_if(m_extras.get()->marks, [at](const ParagraphMark& mark) { return mark.at == at; });
}

ParagraphMarkArray Paragraph::TakeMarks(int32_t a, int32_t b)
{
    const int32_t high = std::max(a, b);
    const int32_t length = GetLength();
    ParagraphMarkArray taken;
    if (m_extras.get() == nullptr)
        return taken;
    ParagraphMarkArray& marks = m_extras.get()->marks;
    for (size_t i = marks.size(); i-- > 0;) {
        const int32_t at = marks[i].at;
        if ((a <= at && at <= high) || (high >= length && at >= length)) {
            taken.push_back(std::move(marks[i]));
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return taken;
}

ParagraphMarkArray Paragraph::CopyMarksInRange(int32_t a, int32_t b) const
{
    const int32_t high = std::max(a, b);
    ParagraphMarkArray copies;
    const ParagraphMarkArray& marks = Extras().marks;
    for (size_t i = marks.size(); i-- > 0;) {
        if (a <= marks[i].at && marks[i].at <= high)
            copies.push_back(marks[i]);
    }
    return copies;
}

void Paragraph::KeepMarksInRange(int32_t a, int32_t b)
{
    if (m_extras.get() != nullptr)
        std::erase_if(m_extras.get()->marks, [a, b](const ParagraphMark& mark) { return mark.at < a || mark.at > b; });
}

void Paragraph::ValidateMarks()
{
    if (m_extras.get() == nullptr)
        return;
    const int32_t length = GetLength();
    std::erase_if(m_extras.get()->marks,
                  [length](const ParagraphMark& mark) { return mark.at < 0 || mark.at > length; });
}

void ShiftMarksIn(ParagraphMarkArray& marks, int32_t delta, int32_t from)
{
    for (ParagraphMark& mark : marks) {
        if (mark.at >= from)
            mark.at += delta;
    }
}
