// Putting a Selection's paragraphs into the chain, and renumbering after
// the chain changed shape, and making pasted paragraphs fit the document.

#include "foundation/applog.h"
#include "model/layouttextreuse.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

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
        AppLog(wxString::Format(wxS("at %p(%02d): "), static_cast<const void*>(p), offset) + TextLengthForLog(p->GetText()));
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
    h->SetBreakOnto(p->Extras().break_onto);
    h->break_at = p->break_at - offset + tail.start;
    p->page_break = false;
    p->SetBreakOnto(wxString());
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

// Where a paste stands while the held paragraphs go into the chain: the
// paste position, the tail cut off it, the paragraph the next one goes
// after, the next held paragraph, and the length of a leading fragment
// taken into the paste paragraph.
struct PasteCursor {
    Paragraph* const at;
    const int32_t offset;
    Tail tail;
    Paragraph* after = nullptr;
    size_t next = 0;
    int32_t inserted = 0;
};

// A leading fragment joins the paragraph pasted into; a paste after that
// paragraph's start goes after it.
void PasteLeadingFragment(PasteCursor& c, ScriptRange& range, const Selection& selection)
{
    Paragraph* p = c.at;
    if (selection.leading && p != nullptr) {
        Paragraph* fragment = selection.paragraphs[0];
        c.inserted = fragment->GetLength();
        if (c.offset == 0)
            p->InsertLeaves(fragment->GetLeaves(), 0);
        else
            p->AppendLeaves(fragment->GetLeaves());
        range.end = ScriptPosition(p, c.offset + c.inserted);
        if (c.tail.present && !selection.trailing)
            JoinTail(p, c.tail);
        p->MergeLeaves();
        c.after = p;
        c.next = 1;
    } else if (p != nullptr && c.offset > 0) {
        c.after = p;
    }
}

// Puts the held paragraph d into the chain where the cursor stands; with
// nothing to go after it becomes the first of the range (or the root).
void LinkHeldParagraph(Screenplay& s, PasteCursor& c, ScriptRange& range, Paragraph* d)
{
    if (c.after != nullptr) {
        c.after->InsertAfter(d);
    } else if (s.root == nullptr || c.at == nullptr) {
        if (s.root == nullptr) {
            s.root = d;
            AppTrace(kLogModel, wxS("Setting root: %p"), static_cast<void*>(d));
        } else {
            s.GetLastParagraph()->InsertAfter(d);
        }
        range.start = ScriptPosition(d, 0);
    } else {
        c.at->InsertBefore(d);
        range.start = ScriptPosition(d, 0);
    }
}

// The held paragraphs after a leading fragment go into the chain in order;
// a trailing fragment joins the paragraph after the paste (or takes the
// tail). Each paragraph put in is taken out of the selection.
void PasteHeldParagraphs(Screenplay& s, PasteCursor& c, ScriptRange& range, Selection& selection)
{
    std::vector<Paragraph*>& held = selection.paragraphs;
    for (size_t i = c.next; i < held.size(); ++i) {
        Paragraph* d = held[i];
        const bool last = i + 1 == held.size();
        if (last && selection.trailing && !selection.leading && c.after != nullptr &&
            c.after->GetNext() != nullptr) {
            Paragraph* n = c.after->GetNext();
            // The paragraph's own marks stay on their characters.
            n->ShiftMarks(d->GetLength(), 0);
            n->InsertLeaves(d->GetLeaves(), 0);
            n->MergeLeaves();
            range.end = ScriptPosition(n, d->GetLength());
            break;
        }
        LinkHeldParagraph(s, c, range, d);
        held[i] = nullptr;
        c.after = d;
        range.end = ScriptPosition(d, d->GetLength());
        if (last && selection.trailing) {
            JoinTail(d, c.tail);
            break;
        }
    }
    std::erase(held, nullptr);
}

// A tail no paragraph took back goes into a paragraph of its own (the spare
// when there is one) after the pasted ones, formatted as the paragraph it
// was cut from.
void GiveTailAParagraph(Screenplay& s, PasteCursor& c, ScriptRange& range, Paragraph* spare)
{
    if (!c.tail.present)
        return;
    Paragraph* holder = spare != nullptr ? spare : new Paragraph(&s);
    *holder = *c.at;
    holder->page_break = false;
    holder->break_at = 0;
    holder->SetBreakOnto(wxString());
    holder->SetLeaves(c.tail.piece.runs);
    holder->ReplaceMarks(c.tail.piece.marks);
    (c.after != nullptr ? c.after : c.at)->InsertAfter(holder);
    c.tail.holder = holder;
    c.tail.start = 0;
    range.end = ScriptPosition(holder, 0);
}

// Control characters, C1 controls, the soft hyphen and the byte-order mark
// do not belong in script text; a vertical tab is a line break.
bool IsUnwantedCharacter(uint32_t c)
{
    return c <= 0x09 || (c >= 0x0C && c <= 0x1F) || (c >= 0x80 && c <= 0x9F) || c == 0xAD ||
           c == 0xFEFF;
}

wxString CleanRunText(const wxString& text)
{
    wxString cleaned;
    cleaned.reserve(text.length());
    for (const wxUniChar c : text) {
        const uint32_t value = c.GetValue();
        if (value == 0x0B)
            cleaned += wxUniChar(0x0A);
        else if (!IsUnwantedCharacter(value))
            cleaned += c;
    }
    return cleaned;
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
    PasteCursor cursor{p, offset, {}};
    if (p != nullptr && offset > 0 && offset < p->GetLength())
        SplitOffTail(p, offset, cursor.tail);
    PasteLeadingFragment(cursor, range, selection);
    PasteHeldParagraphs(*this, cursor, range, selection);
    GiveTailAParagraph(*this, cursor, range, spare);
    MovePageBreak(p, offset, cursor.inserted, cursor.tail);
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
    const LayoutTextReuse text_reuse;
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

void Screenplay::PreparePastedParagraphs(std::vector<Paragraph*>& paragraphs)
{
    const wxString name = GetPrefs().GetString("Name");
    for (Paragraph* p : paragraphs) {
        p->SetEditedBy(name);
        p->SetMarks({});
        p->SetPageNumber(wxString());
        p->SetBreakOnto(wxString());
        p->page_break = false;
        p->break_at = 0;
        if (p->style->GetBaseStyle()->autoomit)
            p->SetNumber(wxString());
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            TextLeaf& run = *p->GetLeaf(i);
            if (!run.IsImage())
                run.text = CleanRunText(run.text.ToString());
            run.ChangeFormat([this](ScriptStyle& format) {
                format.SetRevision(0);
                if (!format.tag_label.empty() && !format.tag_category.empty() &&
                    FindTagCategory(format.tag_category) < 0)
                    format.ClearTag();
            });
        }
        p->MergeLeaves();
    }
}
