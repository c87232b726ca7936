// Putting a Selection's paragraphs into the chain, and renumbering after
// the chain changed shape.

#include "foundation/applog.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <algorithm>

namespace {

// The text that followed the paste offset, cut off a paragraph that the
// paste splits, until a paragraph takes it back.
struct Tail {
    bool present = false;
    ParagraphPiece piece;
    Paragraph* holder = nullptr;  // the paragraph that took it
    int32_t start = 0;            // where it starts in the holder
};

void SplitOffTail(Paragraph* p, int32_t offset, Tail& tail)
{
    tail.piece = p->CutPiece(offset);
    tail.present = true;
}

void JoinTail(Paragraph* p, Tail& tail)
{
    if (!tail.present)
        return;
    const int32_t length = p->GetLength();
    p->AppendPiece(tail.piece);
    tail = Tail{false, {}, p, length};
}

void TraceStart(const Paragraph* p, int32_t offset)
{
    if (!AppLogWants(kLogModel))
        return;
    AppLog(wxS("PasteSelection():"));
    AppLog(wxS("---------"));
    if (p != nullptr)
        AppLog(wxString::Format(wxS("at %p(%02d): %s"), static_cast<const void*>(p), offset, p->GetText()));
    else
        AppLog(wxS("(at no root)"));
    AppLog(wxS("^^^^^^^^^"));
}

// Keeps a locked page break in the paragraph that was pasted into on the
// character it marked, wherever that character now is.
void MovePageBreak(Paragraph* p, int32_t offset, int32_t inserted, const Tail& tail)
{
    if (p == nullptr || !p->page_break)
        return;
    if (tail.holder == nullptr || tail.holder == p) {
        if (p->break_at >= offset)
            p->break_at += inserted;
        return;
    }
    if (p->break_at <= offset)
        return;
    Paragraph* h = tail.holder;
    h->page_break = true;
    h->break_onto = p->break_onto;
    h->break_at = p->break_at - offset + tail.start;
    p->page_break = false;
    p->break_onto.clear();
    p->break_at = 0;
}

// Renumbers the chain from the paragraph on and announces the text changed,
// so that the view lays itself out again; the callers lay the changed pages
// out through the paginator.
void RenumberAndRelayout(Screenplay* screenplay, Paragraph* paragraph)
{
    if (paragraph == nullptr)
        return;
    paragraph->RenumberFrom(paragraph->GetPrevious() != nullptr ? paragraph->GetPrevious()->index + 1 : 0, true);
    screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
}

// Whether a page's last position lies before the end of a range (by
// paragraph order, then by offset).
bool EndsBefore(const ScriptPosition& page_end, const ScriptPosition& range_end)
{
    if (page_end.paragraph == nullptr || range_end.paragraph == nullptr)
        return false;
    if (page_end.paragraph != range_end.paragraph)
        return page_end.paragraph->index < range_end.paragraph->index;
    return page_end.offset < range_end.offset;
}

// Paragraph::IsInDocument, given a paragraph of the same owner known to be
// in the document: a walk back that meets it stops there, so that pages
// checked in order cost one walk of the chain in all.
bool InDocumentAfter(const Paragraph* p, const Paragraph* known)
{
    if (p == nullptr || p->owner == nullptr || p->owner->root == nullptr)
        return false;
    const Paragraph* root = p->owner->root;
    if (known != nullptr && known->owner != p->owner)
        known = nullptr;
    for (const Paragraph* q = p; q != nullptr; q = q->GetPrevious()) {
        if (q == root || q == known)
            return true;
    }
    return false;
}

}  // namespace

void Screenplay::PasteSelection(ScriptRange& range, Selection& selection, Paragraph* spare)
{
    if (selection.paragraphs.empty())
        return;
    Paragraph* const p = range.start.paragraph;
    const int32_t offset = range.start.offset;
    // The page that holds the paste position before the change, from the
    // page table; 1 when the position is not on a computed page.
    const int32_t page_index = p != nullptr && p->IsInDocument() ? FindPageIndex(p) : -1;
    const int32_t first_page = page_index >= 0 ? page_index + 1 : 1;
    TraceStart(p, offset);
    Tail tail;
    if (p != nullptr && offset > 0 && offset < p->GetLength())
        SplitOffTail(p, offset, tail);
    std::vector<Paragraph*>& held = selection.paragraphs;
    size_t next = 0;
    Paragraph* after = nullptr;
    int32_t inserted = 0;
    if (selection.leading && p != nullptr) {
        Paragraph* fragment = held[0];
        inserted = fragment->GetLength();
        if (offset == 0)
            p->InsertLeaves(fragment->GetLeaves(), 0);
        else
            p->AppendLeaves(fragment->GetLeaves());
        range.end = ScriptPosition(p, offset + inserted);
        if (tail.present && !selection.trailing)
            JoinTail(p, tail);
        p->MergeLeaves();
        after = p;
        next = 1;
    } else if (p != nullptr && offset > 0) {
        after = p;
    }
    for (size_t i = next; i < held.size(); ++i) {
        Paragraph* d = held[i];
        const bool last = i + 1 == held.size();
        if (last && selection.trailing && !selection.leading && after != nullptr && after->GetNext() != nullptr) {
            Paragraph* n = after->GetNext();
            // The paragraph's own marks stay on their characters.
            n->ShiftMarks(d->GetLength(), 0);
            n->InsertLeaves(d->GetLeaves(), 0);
            n->MergeLeaves();
            range.end = ScriptPosition(n, d->GetLength());
            break;
        }
        if (after != nullptr) {
            after->InsertAfter(d);
        } else if (root == nullptr || p == nullptr) {
            if (root == nullptr) {
                root = d;
                AppTrace(kLogModel, wxS("Setting root: %p"), static_cast<void*>(d));
            } else {
                GetLastParagraph()->InsertAfter(d);
            }
            range.start = ScriptPosition(d, 0);
        } else {
            p->InsertBefore(d);
            range.start = ScriptPosition(d, 0);
        }
        held[i] = nullptr;
        after = d;
        if (last && selection.trailing) {
            range.end = ScriptPosition(d, d->GetLength());
            JoinTail(d, tail);
            break;
        }
        range.end = ScriptPosition(d, d->GetLength());
    }
    std::erase(held, nullptr);
    if (tail.present) {
        // Without a spare the tail still needs a paragraph of its own.
        Paragraph* holder = spare != nullptr ? spare : new Paragraph(this);
        *holder = *p;
        holder->page_break = false;
        holder->break_at = 0;
        holder->break_onto.clear();
        holder->SetLeaves(tail.piece.runs);
        holder->marks = tail.piece.marks;
        (after != nullptr ? after : p)->InsertAfter(holder);
        tail.holder = holder;
        tail.start = 0;
        range.end = ScriptPosition(holder, 0);
    }
    MovePageBreak(p, offset, inserted, tail);
    bulk_loading = false;
    Paragraph* start = range.start.paragraph != nullptr ? range.start.paragraph : p;
    if (p != nullptr && start != nullptr && p->index < start->index)
        start = p;
    ReorderAfterPaste(start != nullptr ? start : root, range, first_page);
}

void Screenplay::ReorderAfterPaste(Paragraph* paragraph, const ScriptRange& range, int32_t first_page)
{
    AppTrace(kLogModel, wxS("ReorderAfterPaste()"));
    RenumberAndRelayout(this, paragraph);
    if (paginator == nullptr || paragraph == nullptr)
        return;
    // Lay the pages around the pasted text out again at once, at least to
    // the page after the paste and on through the pasted range while it
    // is not yet covered, then let background pagination go on behind.
    uint32_t i = static_cast<uint32_t>(std::max(1, first_page - 1));
    const Paragraph* checked = nullptr;  // the last page end found in the document
    for (;;) {
        paginator->RedoPage(i, false);
        const PageInfo* page = paginator->GetPage(i);
        if (page->layout.IsEmpty())
            break;
        ++i;
        const Paragraph* end = page->end.paragraph;
        if (end == nullptr || !InDocumentAfter(end, checked))
            break;
        checked = end;
        const bool visible = viewer != nullptr && viewer->IsPageVisible(i);
        if (!visible && i > static_cast<uint32_t>(first_page) + 1 && !EndsBefore(page->end, range.end))
            break;
    }
    paginator->Start(i);
}

void Screenplay::ReorderAfterCut(Paragraph* paragraph, int32_t first_page, int32_t last_page)
{
    AppTrace(kLogModel, wxS("ReorderAfterCut()"));
    RenumberAndRelayout(this, paragraph);
    if (paginator == nullptr || paragraph == nullptr)
        return;
    uint32_t i = static_cast<uint32_t>(std::max(1, first_page - 1));
    do {
        paginator->RedoPage(i, false);
        ++i;
    } while ((viewer != nullptr && viewer->IsPageVisible(i)) ||
             i <= static_cast<uint32_t>(std::max(1, last_page)));
    paginator->Start(i);
}
