// Cutting a range out of the paragraph chain into a Selection: the inverse
// of Screenplay::PasteSelection.

#include "foundation/applog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <algorithm>

namespace {

// A break recorded inside the removed piece moves to its start; one after
// it moves back by the piece's length; one before it stays.
void KeepBreakOnItsCharacter(Paragraph* p, int32_t from, int32_t to)
{
    if (p->break_at <= 0)
        return;
    if (p->break_at >= to)
        p->break_at -= to - from;
    else if (p->break_at > from)
        p->break_at = from;
}

// The marks of [from, to) taken out of p, counted from `from`.
ParagraphMarkArray TakePieceMarks(Paragraph* p, int32_t from, int32_t to)
{
    ParagraphMarkArray taken;
    if (to > from)
        taken = p->TakeMarks(from, to == p->GetLength() ? to : to - 1);
    std::reverse(taken.begin(), taken.end());
    ShiftMarksIn(taken, -from, 0);
    return taken;
}

// Joins what follows `to` in the end paragraph p onto the start paragraph.
void JoinRestToStart(Paragraph* start, Paragraph* p, int32_t to, int32_t start_offset)
{
    // The mark at `to` stands on the end of what the cut keeps as well as
    // on the first character joined to the start.
    const ParagraphMarkArray at_cut = p->CopyMarksInRange(to, to);
    start->AppendPiece(p->CutPiece(to));
    p->AddMarks(at_cut);
    if (p->page_break) {
        start->page_break = true;
        start->SetBreakOnto(p->Extras().break_onto);
        start->break_at = p->break_at + start_offset;
        p->page_break = false;
        p->SetBreakOnto(wxString());
        p->break_at = 0;
    }
}

// The position one character after the noted one, as the caret after a cut.
ScriptPosition PositionAfter(const ScriptPosition& noted, Paragraph* root)
{
    if (noted.paragraph == nullptr)
        return ScriptPosition(root, 0);
    if (noted.offset + 1 <= noted.paragraph->GetLength())
        return ScriptPosition(noted.paragraph, noted.offset + 1);
    if (noted.paragraph->GetNext() != nullptr)
        return ScriptPosition(noted.paragraph->GetNext(), 0);
    return ScriptPosition(noted.paragraph, noted.paragraph->GetLength());
}

}  // namespace

ScriptRange Screenplay::CutExtent(const ScriptRange& range, bool keep_first, bool* past_the_end) const
{
    if (past_the_end != nullptr)
        *past_the_end = false;
    const Paragraph* const start = range.start.paragraph;
    const Paragraph* const end = range.end.paragraph;
    if (start == nullptr || end == nullptr || keep_first || range.start.offset > 0 ||
        range.end.offset < end->GetLength())
        return range;
    if (CutLeavesItsEnd(range, keep_first))
        return range;
    if (end->GetNext() != nullptr)
        return ScriptRange(range.start, ScriptPosition(end->GetNext(), 0));
    // Paragraphs taken whole off the end of the script take the break
    // before them: from the end of the paragraph before, where a cut leaves
    // that one alike. (From an empty one's start, a cut would take it too.)
    Paragraph* const before = range.start.paragraph->GetPrevious();
    if (before == nullptr || before->GetLength() == 0) {
        if (before != nullptr && past_the_end != nullptr)
            *past_the_end = true;
        return range;
    }
    return ScriptRange(ScriptPosition(before, before->GetLength()), range.end);
}

bool Screenplay::CutTakesWholeChain(const ScriptRange& range, bool keep_first)
{
    const ScriptPosition& start = range.start;
    const ScriptPosition& end = range.end;
    if (keep_first || start.paragraph == nullptr || end.paragraph == nullptr || start.offset > 0 ||
        start.paragraph->GetPrevious() != nullptr || end.paragraph->GetNext() != nullptr ||
        end.offset < end.paragraph->GetLength())
        return false;
    return !CutLeavesItsEnd(range, keep_first);
}

void Screenplay::CutSelection(const ScriptRange& range, Selection* out, bool keep_first)
{
    AppTrace(kLogModel, wxS("CutSelection():"));
    out->Clear();
    Paragraph* const start = range.start.paragraph;
    Paragraph* const end = range.end.paragraph;
    if (start == nullptr || end == nullptr || start->owner != this || !(range.end >= range.start))
        return;
    ScriptPosition noted;
    if (range.start.offset > 0)
        noted = ScriptPosition(start, range.start.offset - 1);
    else if (start->GetPrevious() != nullptr)
        noted = ScriptPosition(start->GetPrevious(), start->GetPrevious()->GetLength());
    const bool began_inside = range.start.offset > 0;
    // The pages that held the range's ends before the cut.
    const int32_t first_index = FindPageIndex(start);
    const int32_t last_index = FindPageIndex(end);
    const int32_t first_page = first_index >= 0 ? first_index + 1 : 1;
    const int32_t last_page = last_index >= 0 ? last_index + 1 : first_page;
    Paragraph* next = nullptr;
    for (Paragraph* p = start; p != nullptr; p = next) {
        next = p == end ? nullptr : p->GetNext();
        const int32_t from = p == start ? range.start.offset : 0;
        const int32_t to = p == end ? range.end.offset : p->GetLength();
        if (p == start || p == end)
            KeepBreakOnItsCharacter(p, from, to);
        const bool keep = keep_first && p == start;
        // A range from a paragraph's start up to the start of a later one
        // takes the break before that one, none of its text: it stays,
        // even when it is empty. (Keeping the first paragraph instead, the
        // empty end is the one paragraph that goes.)
        const bool untouched_end = p == end && CutLeavesItsEnd(range, keep_first);
        if (from == 0 && (to == p->GetLength() || began_inside) && !keep && !untouched_end) {
            p->Unlink();
            out->paragraphs.push_back(p);
            if (out->leading && to < p->GetLength()) {
                JoinRestToStart(start, p, to, range.start.offset);
                out->trailing = true;
                break;
            }
            continue;
        }
        if (from > 0 || start == end || keep)
            out->leading = true;
        else if (p == end && (to < p->GetLength() || untouched_end))
            out->trailing = true;
        ParagraphMarkArray taken = TakePieceMarks(p, from, to);
        p->ShiftMarks(from - to, to);
        auto* piece = new Paragraph(this);
        piece->style = p->style;
        piece->SetLeaves(p->CutLeaves(from, to));
        p->MergeLeaves();
        piece->ReplaceMarks(taken);
        piece->MergeLeaves();
        out->paragraphs.push_back(piece);
    }
    if (root == nullptr)
        root = new Paragraph(this);  // a cut of everything leaves one empty paragraph
    AppTrace(kLogModel, wxS("after CutSelection():"));
    AppTrace(kLogModel, wxS("---------"));
    AppTrace(kLogModel, wxS("^^^^^^^^^"));
    const ScriptPosition caret = PositionAfter(noted, root);
    if (caret.paragraph != nullptr && caret.paragraph->owner == this)
        ReorderAfterCut(caret.paragraph, first_page, last_page);
    if (viewer != nullptr) {
        edit.SetCaret(caret);
        edit.SetSelection(ScriptRange(caret));
    }
}
