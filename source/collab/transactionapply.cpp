#include "collab/transactionapply.h"

#include "collab/transactions.h"
#include "foundation/applog.h"
#include "foundation/xmltree.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "model/spelling.h"
#include "model/spellthread.h"
#include "model/titlepage.h"
#include "model/xml_util.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// A whole decimal number of a header field, within 32 bits.
bool ParseField(const wxString& text, int32_t& value)
{
    long number = 0;
    if (text.empty() || !text.ToLong(&number) || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool IsDocumentWide(const wxString& kind)
{
    return kind == TransactionKind::kSettings || kind == TransactionKind::kSpelling ||
           kind == TransactionKind::kStyles || kind == TransactionKind::kLists;
}

bool IsRangeKind(const wxString& kind)
{
    return kind == TransactionKind::kDelete || kind == TransactionKind::kTypeDelete ||
           kind == TransactionKind::kInsert || kind == TransactionKind::kModify || kind == TransactionKind::kPara ||
           kind == TransactionKind::kMarks || kind == TransactionKind::kTyped || kind == TransactionKind::kTyping;
}

// A payload that cannot be read is logged by its length: it is script text.
void LogLoadError(const wxString& failure, const wxString& payload)
{
    AppLog(failure + "a payload of " + TextLengthForLog(payload));
}

// The payload's XML document, read as a document's own XML is, or false
// after logging the failure.
bool ParsePayload(const wxString& payload, XmlTree& document, const wxString& failure)
{
    const XmlTree::Options options{.blanks = XmlBlanks::kDropBetweenElements, .log_too_deep = true};
    const bool parsed = !payload.empty() && document.ParseText(payload, options) == XmlTree::Result::kParsed;
    if (!parsed)
        LogLoadError(failure, payload);
    return parsed;
}

// The position is in the chain the screenplay shows, within its paragraph.
bool IsLive(const ScriptPosition& position)
{
    return position.paragraph != nullptr && position.paragraph->owner != nullptr && position.paragraph->IsInDocument();
}

bool Overlaps(const ScriptRange& a, const ScriptRange& b)
{
    return a.start.IsBefore(b.end) && b.start.IsBefore(a.end);
}

}  // namespace

// One transaction being applied: the header resolved against the local
// copy, and the frame (prologue and epilogue) around the kind's change.
class AppliedTransaction {
public:
    AppliedTransaction(Screenplay& screenplay, ApplyTarget& target, const std::vector<wxString>& fields,
                       const wxString& payload)
        : m_screenplay(screenplay), m_target(target), m_fields(fields), m_payload(payload), m_kind(fields[0]),
          m_sender(fields[2])
    {
    }

    bool Run();

private:
    bool Prologue();
    void Epilogue();
    bool ResolveRange();
    bool OpenTitlePage(int32_t state);
    void RestoreTitlePage();
    bool RangeInOrder() const;
    void Stamp(Paragraph* paragraph);
    void StampChain(Paragraph* first, Paragraph* last);
    void Notice(const wxString& detail, bool at_text = false);
    void KeepViewPositionsInDocument();
    bool Syncing() const { return m_target.IsSyncing(); }

    void Delete(bool typing);
    void ForgetRemoved(const std::vector<Paragraph*>& removed);
    void Insert();
    bool Modify();
    void Para();
    void Marks();
    void Typed();
    void Typing();
    void Settings();
    void Spelling();
    void Styles();
    void FollowRenamedElements(const wxArrayString& old_names);
    void Lists();

    Screenplay& m_screenplay;
    ApplyTarget& m_target;
    const std::vector<wxString>& m_fields;
    const wxString& m_payload;
    const wxString m_kind;
    const wxString m_sender;
    wxString m_editor;
    wxString m_item;
    bool m_frozen = false;
    bool m_switched = false;
    bool m_title_page_was_open = false;
    // A removal's header reached the start of a paragraph after the last.
    bool m_past_the_end = false;
    ScriptPosition m_position;
    ScriptRange m_range;
};

namespace {

bool TitlePageOpen(const Screenplay& screenplay)
{
    return screenplay.title_page != nullptr && screenplay.title_page->IsOpen();
}

// Marks the pages from the one that holds the paragraph on for layout.
void InvalidateFrom(Screenplay& screenplay, const Paragraph* paragraph)
{
    const int32_t page = screenplay.FindPageIndex(paragraph);
    screenplay.InvalidatePages(page >= 0 ? static_cast<uint32_t>(page) + 1 : 1, nullptr);
}

}  // namespace

bool AppliedTransaction::OpenTitlePage(int32_t state)
{
    if (m_screenplay.title_page == nullptr || (state != 0 && state != 1))
        return false;
    const bool open = state == 1;
    if (open == TitlePageOpen(m_screenplay))
        return false;
    m_screenplay.title_page->SetOpen(open);
    if (!open)
        m_target.TitlePageClosed();
    return true;
}

void AppliedTransaction::RestoreTitlePage()
{
    if (m_switched)
        OpenTitlePage(m_title_page_was_open ? 1 : 0);
    m_switched = false;
}

// The header's range in the local copy; false when its start cannot be
// found (an INSERT may start one past the last paragraph: the end of the
// chain). Offsets arrive in UTF-16 units and must lie inside their
// paragraphs.
bool AppliedTransaction::ResolveRange()
{
    int32_t numbers[5];
    for (size_t i = 0; i < 5; ++i) {
        if (!ParseField(m_fields[3 + i], numbers[i]))
            return false;
    }
    m_title_page_was_open = TitlePageOpen(m_screenplay);
    m_switched = OpenTitlePage(numbers[0]);
    Paragraph* start = numbers[1] >= 0 ? FindParagraphByIndex(m_screenplay.root, numbers[1]) : nullptr;
    Paragraph* end = numbers[3] >= 0 ? FindParagraphByIndex(m_screenplay.root, numbers[3]) : nullptr;
    // Text typed or pasted is never dropped: where the relay placed another
    // writer's change first (a paragraph split or shortened under it), it
    // lands at the end of the paragraph, or of the script, it was counted
    // in. Every copy meets the same state here, so every copy places it
    // alike.
    const bool keeps_text = m_kind == TransactionKind::kTyped || m_kind == TransactionKind::kInsert;
    if (start == nullptr) {
        Paragraph* last = m_screenplay.GetLastParagraph();
        const bool one_past = last != nullptr && numbers[1] == static_cast<int32_t>(last->index) + 1;
        if (last == nullptr || numbers[1] < 0 || !((m_kind == TransactionKind::kInsert && one_past) ||
                                                   (m_kind == TransactionKind::kTyped && numbers[1] > 0)))
            return false;
        m_position = ScriptPosition(last, last->GetLength());
        m_range = ScriptRange(m_position);
        return true;
    }
    int32_t start_offset = FromUtf16Offset(start->GetText(), numbers[2]);
    if (keeps_text && start_offset > start->GetLength())
        start_offset = start->GetLength();
    if (start_offset < 0 || start_offset > start->GetLength())
        return false;
    m_position = ScriptPosition(start, start_offset);
    m_range = ScriptRange(m_position);
    // Only removals and modifications use the end: the other kinds count it
    // in the sender's copy after the change, which this copy does not have
    // yet.
    if (m_kind != TransactionKind::kDelete && m_kind != TransactionKind::kTypeDelete &&
        m_kind != TransactionKind::kModify)
        return true;
    int32_t end_offset = numbers[4];
    if (end != nullptr) {
        end_offset = FromUtf16Offset(end->GetText(), numbers[4]);
        if (end_offset < 0 || end_offset > end->GetLength())
            return false;
    } else if (m_kind == TransactionKind::kDelete && numbers[4] == 0 && numbers[3] > numbers[1]) {
        // Up to the start of a paragraph after the last: the last
        // paragraphs whole.
        Paragraph* last = m_screenplay.GetLastParagraph();
        if (last != nullptr && numbers[3] == static_cast<int32_t>(last->index) + 1) {
            end = last;
            end_offset = last->GetLength();
            m_past_the_end = true;
        }
    }
    m_range.end = ScriptPosition(end, end_offset);
    return true;
}

bool AppliedTransaction::Prologue()
{
    m_target.RemoveTypingLocks(m_sender);
    if (IsDocumentWide(m_kind)) {
        m_position = ScriptPosition(m_screenplay.root, 0);
        if (m_kind == TransactionKind::kSettings && m_fields.size() > 3)
            m_item = m_fields[3];
        return true;
    }
    m_target.FreezeView();
    m_frozen = true;
    m_editor = m_target.GetEditorName(m_sender);
    if (m_fields.size() >= 8 && ResolveRange())
        return true;
    RestoreTitlePage();
    m_target.ThawView();
    m_frozen = false;
    AppLog(wxS("Collaboration::HandlePrologue() failed"));
    return false;
}

void AppliedTransaction::Epilogue()
{
    m_target.MarkDocumentModified();
    RestoreTitlePage();
    KeepViewPositionsInDocument();
    if (m_frozen)
        m_target.ThawView();
    m_frozen = false;
    if (!Syncing())
        m_target.RepaintView();
    if (m_kind != TransactionKind::kTyping)
        m_target.SetLockedByOther(false);
}

bool AppliedTransaction::RangeInOrder() const
{
    return m_range.start.paragraph != nullptr && m_range.end.paragraph != nullptr && m_range.end >= m_range.start;
}

void AppliedTransaction::Stamp(Paragraph* paragraph)
{
    if (paragraph == nullptr || !paragraph->IsInDocument())
        return;
    paragraph->SetEditedBy(m_editor);
    m_target.MarkEdited(paragraph, m_sender);
}

// Stamps the paragraphs from first to last along the chain.
void AppliedTransaction::StampChain(Paragraph* first, Paragraph* last)
{
    if (first == nullptr || !first->IsInDocument())
        return;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        Stamp(p);
        if (p == last)
            break;
    }
}

void AppliedTransaction::Notice(const wxString& detail, bool at_text)
{
    if (Syncing())
        return;
    const wxString text =
        TransactionApplier::NoticeText(m_kind, m_target.GetParticipantName(m_sender), detail);
    if (!text.empty())
        m_target.ShowNotice(m_sender, text, m_position, at_text);
}

// Whatever the change did, the view's caret and selection stay on text of
// the shown chain.
void AppliedTransaction::KeepViewPositionsInDocument()
{
    EditState& edit = m_screenplay.edit;
    if (edit.caret.paragraph != nullptr) {
        if (!IsLive(edit.caret))
            edit.SetCaret(ScriptPosition(m_screenplay.root, 0));
        else if (edit.caret.offset > edit.caret.paragraph->GetLength() || edit.caret.offset < 0)
            edit.SetCaret(ScriptPosition(edit.caret.paragraph, edit.caret.paragraph->GetLength()));
    }
    if (edit.selection.start.paragraph != nullptr || edit.selection.end.paragraph != nullptr) {
        if (!IsLive(edit.selection.start) || !IsLive(edit.selection.end) ||
            !(edit.selection.end >= edit.selection.start))
            edit.ClearSelection();
        else
            edit.SetSelection(edit.selection);
    }
}

// ---- DELETE and TYPEDEL

void AppliedTransaction::Delete(bool typing)
{
    if (!RangeInOrder())
        return;
    const ScriptRange cut = m_range;
    Paragraph* const start = cut.start.paragraph;
    Paragraph* const end = cut.end.paragraph;
    // A removal takes a paragraph's break only where its header names it:
    // up to the start of the next paragraph, from the end of the one before,
    // past the last, or the whole chain. Any other range from a paragraph's
    // start to the end of its text was made where that paragraph had more
    // text (another writer shortened or split it since): it leaves a
    // paragraph, as the removal did where it was made, and every copy keeps
    // the same count of paragraphs.
    const bool keep_first = typing || (!m_past_the_end && cut.start.offset == 0 &&
                                       cut.end.offset == end->GetLength() &&
                                       !Screenplay::CutLeavesItsEnd(cut, false) &&
                                       !Screenplay::CutTakesWholeChain(cut, false));
    Paragraph* const before = start->GetPrevious();
    Paragraph* const after = end->GetNext();
    EditState& edit = m_screenplay.edit;
    // Where the view's positions stand relative to the cut: -1 before it
    // (they stay), 1 after its end in its last paragraph (they follow the
    // text), 0 inside it (they go to the cut).
    auto place = [&cut](const ScriptPosition& p) {
        if (!IsLive(p) || p.IsBefore(cut.start))
            return -1;
        if (p.paragraph == cut.end.paragraph && p.offset >= cut.end.offset)
            return 1;
        return cut.end.IsBefore(p) ? -1 : 0;
    };
    const ScriptPosition caret = edit.caret;
    const int caret_place = place(caret);
    ScriptRange selection = edit.selection;
    const bool had_selection = IsLive(selection.start) && IsLive(selection.end);
    const bool clear_selection = had_selection && Overlaps(selection, cut);
    const int start_place = had_selection ? place(selection.start) : -1;
    const int end_place = had_selection ? place(selection.end) : -1;

    // A cut of the whole chain leaves one empty paragraph of the first
    // removed paragraph's element, as the local removal does.
    Paragraph* new_root = nullptr;
    if (Screenplay::CutTakesWholeChain(cut, keep_first)) {
        new_root = new Paragraph(&m_screenplay);
        new_root->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*start->style->GetBaseStyle()); });
        end->InsertAfter(new_root);
    }
    Selection scratch(&m_screenplay);
    m_screenplay.CutSelection(cut, &scratch, keep_first);
    if (new_root != nullptr && m_screenplay.root == new_root) {
        m_screenplay.SetRoot(new_root);
        m_screenplay.ReorderAfterCut(new_root, 1, 1);
        if (m_screenplay.spelling_thread != nullptr)
            m_screenplay.spelling_thread->MarkDirty(new_root, false);
    }

    // The place where the text after the range now continues.
    ScriptPosition join;
    if (start->IsInDocument())
        join = ScriptPosition(start, cut.start.offset);
    else if (end->IsInDocument())
        join = ScriptPosition(end, 0);
    else if (after != nullptr && after->IsInDocument())
        join = ScriptPosition(after, 0);
    else if (before != nullptr && before->IsInDocument())
        join = ScriptPosition(before, before->GetLength());
    else
        join = ScriptPosition(m_screenplay.root, 0);
    auto moved = [&join, &cut](const ScriptPosition& p, int where) {
        if (where == 1)
            return ScriptPosition(join.paragraph, join.offset + p.offset - cut.end.offset);
        if (where == 0)
            return join;
        return p;
    };
    if (caret.paragraph != nullptr)
        edit.SetCaret(moved(caret, caret_place));
    if (had_selection && !clear_selection)
        edit.SetSelection(ScriptRange(moved(selection.start, start_place), moved(selection.end, end_place)));
    else
        edit.ClearSelection();

    // As the local removal stamps them: the start paragraph when it stays,
    // through the end paragraph when that stays too.
    if (start->IsInDocument())
        StampChain(start, end->IsInDocument() ? end : start);
    else if (end->IsInDocument())
        // The start went whole and the end paragraph lost its head: it
        // keeps its editor, as at the sender, but its offsets moved, so a
        // local undo or redo counted in it must meet the conflict check.
        m_target.MarkEdited(end, m_sender);
    Paragraph* checked = before != nullptr && before->IsInDocument() ? before->GetNext() : m_screenplay.root;
    if (checked == nullptr)
        checked = m_screenplay.GetLastParagraph();
    if (checked != nullptr) {
        ClearMisspellings(checked, 0);
        if (m_screenplay.spelling_thread != nullptr)
            m_screenplay.spelling_thread->MarkDirty(checked, true);
    }
    ForgetRemoved(scratch.paragraphs);
    if (!Syncing()) {
        m_target.RefreshNavigation();
        Notice(wxString());
    }
}

// The removed paragraphs die with the scratch selection: nothing that
// outlives this transaction may still point at them.
void AppliedTransaction::ForgetRemoved(const std::vector<Paragraph*>& removed)
{
    EditState& edit = m_screenplay.edit;
    auto forget = [](ScriptPosition& position) {
        if (position.paragraph != nullptr && !position.paragraph->IsInDocument())
            position = ScriptPosition();
    };
    forget(edit.anchor.start);
    forget(edit.anchor.end);
    forget(edit.active_end);
    forget(edit.last_caret);
    forget(edit.last_selection.start);
    forget(edit.last_selection.end);
    forget(edit.cards.selected.start);
    forget(edit.cards.selected.end);
    if (edit.note_drag != nullptr && !edit.note_drag->IsInDocument())
        edit.note_drag = nullptr;
    if (SpellingThread* spelling = m_screenplay.spelling_thread.get()) {
        Paragraph* next = spelling->GetNextParagraph();
        if (next != nullptr && !next->IsInDocument())
            spelling->MarkDirty(m_screenplay.root, false);
        const ScriptRange& typing = spelling->GetTypingRange();
        if ((typing.start.paragraph != nullptr && !typing.start.paragraph->IsInDocument()) ||
            (typing.end.paragraph != nullptr && !typing.end.paragraph->IsInDocument()))
            spelling->ClearTypingRange();
    }
    if (!removed.empty())
        m_target.ForgetParagraphs(removed);
}

// ---- INSERT

void AppliedTransaction::Insert()
{
    Paragraph* const at = m_position.paragraph;
    if (at == nullptr)
        return;
    if (m_screenplay.spelling_thread != nullptr)
        m_screenplay.spelling_thread->SetTypingParagraphs(at, at);
    Selection selection(&m_screenplay);
    selection.SetFromXMLString(m_payload);
    if (selection.paragraphs.empty()) {
        LogLoadError(wxS("HandleInsert(): Load error for: "), m_payload);
        return;
    }
    // The flags say how the text met its paragraph where the sender put it
    // in; moved over another writer's change it may land elsewhere in a
    // paragraph. Wherever it lands, what followed the place must follow the
    // inserted text, as at the sender: inside or at the end of a paragraph
    // the first piece joins the text before the place, and at the start of
    // one the text of the paragraph goes after the last piece.
    if (selection.trailing && !selection.leading && m_position.offset > 0)
        selection.leading = true;
    // Paragraphs put in whole, moved inside a paragraph: their header counts
    // their text with a break after each from the place on, as the relay
    // and every copy move other changes over them. The first joins the text
    // before the place, and the text after it starts a paragraph of its own
    // after the last, formatted as the paragraph it was cut from.
    const bool moved_inside =
        !selection.leading && !selection.trailing && m_position.offset > 0 && m_position.offset < at->GetLength();
    if (moved_inside) {
        auto* rest = new Paragraph(&m_screenplay);
        *rest = *at;
        rest->ClearText();
        rest->SetMarks({});
        rest->page_break = false;
        rest->break_at = 0;
        rest->SetBreakOnto(wxString());
        selection.paragraphs.push_back(rest);
        selection.leading = true;
        selection.trailing = true;
    }
    const bool carry_text = selection.leading && selection.trailing && selection.paragraphs.size() > 1 &&
                            m_position.offset == 0 && at->GetLength() > 0;
    const int32_t first_piece = carry_text ? selection.paragraphs.front()->GetLength() : 0;
    // An empty first piece has no text to hold its format: the paste merges
    // it away, and once the paragraph's text has gone after the last piece
    // the emptied paragraph would take that text's format, not the one the
    // sender's paragraph has.
    std::optional<TextLeaves> first_runs;
    if (carry_text && first_piece == 0)
        first_runs = selection.paragraphs.front()->GetLeaves();
    // What the paragraphs carried, noted before the paste takes them.
    const bool leading = selection.leading;
    const bool trailing = selection.trailing;
    const size_t count = selection.paragraphs.size();
    const ParagraphMarkArray first_marks = selection.paragraphs.front()->Extras().marks;
    const ParagraphMarkArray last_marks = selection.paragraphs.back()->Extras().marks;
    const wxString first_editor = selection.paragraphs.front()->Extras().edited_by;
    const wxString last_editor = selection.paragraphs.back()->Extras().edited_by;
    const Paragraph* const last_paragraph = selection.paragraphs.back();

    const ScriptPosition point = m_position;
    const int32_t length_before = at->GetLength();
    EditState& edit = m_screenplay.edit;
    const ScriptPosition caret = edit.caret;
    const ScriptRange view_selection = edit.selection;
    const bool had_selection = IsLive(view_selection.start) && IsLive(view_selection.end);

    ScriptRange range(point);
    auto* spare = new Paragraph(&m_screenplay);
    m_screenplay.PasteSelection(range, selection, spare);
    const bool spare_used = spare->IsInDocument();
    if (!spare_used)
        delete spare;
    if (carry_text && range.end.paragraph != nullptr && range.end.paragraph != at && at->IsInDocument() &&
        at->GetLength() >= first_piece) {
        range.end.paragraph->AppendPiece(at->CutPiece(first_piece));
        if (first_runs.has_value())
            at->SetLeaves(*first_runs);
    }
    m_range = range;
    // A last paragraph that joined the start of an empty paragraph (the one
    // a removal of everything leaves) brings its own element and content.
    if (trailing && !leading && !selection.paragraphs.empty() && selection.paragraphs.back() == last_paragraph &&
        range.end.paragraph != nullptr && range.end.paragraph->GetLength() == range.end.offset &&
        range.end.paragraph != last_paragraph)
        *range.end.paragraph = *last_paragraph;
    // The inserted paragraphs keep the editors they came with, as they
    // stand in the sender's copy; the session records the change.
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        m_target.MarkEdited(p, m_sender);
        if (p == range.end.paragraph)
            break;
    }
    // (Moved inside a paragraph, the paragraphs the text joined keep
    // their own editors and marks.)
    if (leading && !moved_inside) {
        if (range.start.paragraph != nullptr) {
            range.start.paragraph->SetEditedBy(first_editor);
            // Every inserted paragraph carries all marks of the sender's.
            range.start.paragraph->SetMarks(first_marks);
        }
    } else if (trailing && !leading && range.end.paragraph != nullptr) {
        range.end.paragraph->SetEditedBy(last_editor);
    }
    if (trailing && !moved_inside && count > 1 && range.end.paragraph != nullptr &&
        range.end.paragraph != range.start.paragraph)
        range.end.paragraph->SetMarks(last_marks);
    if (spare_used)
        spare->SetEditedBy(last_editor);
    ClearMisspellingsInRange(range);
    if (m_screenplay.spelling_thread != nullptr)
        m_screenplay.spelling_thread->MarkDirty(at, true);

    // The text that followed the insertion point now starts at the range's
    // end when the paste split the paragraph or put text into it; a paste
    // before an untouched paragraph leaves its positions where they were.
    const bool split = (point.offset > 0 && point.offset < length_before) || carry_text;
    const bool follows_end = split || range.end.paragraph == at;
    auto moved = [&](const ScriptPosition& p) {
        if (p.paragraph != at || p.offset < point.offset || !follows_end || range.end.paragraph == nullptr)
            return p;
        return ScriptPosition(range.end.paragraph, range.end.offset + p.offset - point.offset);
    };
    if (caret.paragraph != nullptr)
        edit.SetCaret(moved(caret));
    if (had_selection) {
        if (point.IsBefore(view_selection.end) && view_selection.start.IsBefore(point))
            edit.ClearSelection();
        else
            edit.SetSelection(ScriptRange(moved(view_selection.start), moved(view_selection.end)));
    }
    m_screenplay.InvalidatePagesForRange(range);
    if (!Syncing()) {
        m_target.RefreshNavigation();
        Notice(wxString());
    }
}

// ---- MODIFY

bool AppliedTransaction::Modify()
{
    if (!RangeInOrder())
        return true;
    Paragraph* const first = m_range.start.paragraph;
    Paragraph* const last = m_range.end.paragraph;
    if (m_screenplay.spelling_thread != nullptr)
        m_screenplay.spelling_thread->SetTypingParagraphs(first, last);
    Selection selection(&m_screenplay);
    selection.SetFromXMLString(m_payload);
    const size_t n = selection.paragraphs.size();
    if (n == 0) {
        LogLoadError(wxS("HandleModify(): Load error for: "), m_payload);
        return true;
    }
    // Every paragraph must be there before any changes.
    Paragraph* p = first;
    for (size_t i = 1; i < n && p != nullptr; ++i)
        p = p->GetNext();
    if (p == nullptr)
        return false;
    p = first;
    for (size_t i = 0; i < n; ++i, p = p->GetNext()) {
        const Paragraph& source = *selection.paragraphs[i];
        int32_t from = -1;
        int32_t to = 0;
        if (i == 0 && selection.leading) {
            from = m_range.start.offset;
            to = n == 1 ? m_range.end.offset : p->GetLength();
        } else if (i == n - 1 && selection.trailing) {
            from = 0;
            to = p == last ? m_range.end.offset : p->GetLength();
        }
        if (from < 0) {
            // A whole paragraph: its alternates and scene versions travel
            // with it.
            *p = source;
            p->CopyNestedChains(source);
            continue;
        }
        to = std::min(std::max(to, from), p->GetLength());
        // The marks of the span, both ends included, as the sender's copy
        // of it carried them.
        p->TakeMarks(from, to);
        p->CutLeaves(from, to);
        p->SpliceLeaves(from, source.GetLeaves());
        p->MergeLeaves();
        ParagraphMarkArray marks = source.Extras().marks;
        ShiftMarksIn(marks, from, 0);
        p->AddMarks(marks);
        p->ValidateMarks();
        ClearMisspellings(p, 0);
    }
    const int32_t page = std::max(1, m_screenplay.FindPageIndex(first) + 1);
    m_screenplay.ReorderAfterCut(first, page, page);
    StampChain(first, last);
    ClearMisspellingsInRange(m_range);
    if (m_screenplay.spelling_thread != nullptr)
        m_screenplay.spelling_thread->MarkDirty(first, true);
    m_screenplay.InvalidatePagesForRange(m_range);
    if (!Syncing()) {
        m_target.RefreshNavigation();
        Notice(wxString(), true);
    }
    return true;
}

// ---- PARA, MARKS, TYPED, TYPING

void AppliedTransaction::Para()
{
    Paragraph* const p = m_position.paragraph;
    XmlTree document;
    if (p == nullptr || !ParsePayload(m_payload, document, wxS("HandlePara(): Load error for: ")))
        return;
    p->ReplaceFromXml(document.GetRoot(), &m_screenplay);
    InvalidateFrom(m_screenplay, p);
    Notice(wxString());
}

void AppliedTransaction::Marks()
{
    Paragraph* const p = m_position.paragraph;
    if (p == nullptr)
        return;
    const wxString text = p->GetText();
    ParagraphMarkArray marks;
    const wxArrayString parts = wxSplit(m_payload, '/', '\0');
    // Groups of offset, level and editor; a group that is not whole or
    // whose numbers do not read is dropped, and so is a mark off the text.
    for (size_t i = 0; i + 2 < parts.size(); i += 3) {
        int32_t units = 0;
        unsigned long level = 0;
        if (!ParseField(parts[i], units) || !parts[i + 1].ToULong(&level) || level > UINT32_MAX)
            continue;
        const int32_t at = FromUtf16Offset(text, units);
        if (at < 0 || at > p->GetLength())
            continue;
        marks.push_back(ParagraphMark{at, static_cast<uint32_t>(level), UnescapeMarkEditor(parts[i + 2])});
    }
    p->SetMarks({});
    for (const ParagraphMark& mark : marks)
        p->SetMarkBy(mark.at, mark.revision, mark.edited_by);
    InvalidateFrom(m_screenplay, p);
}

void AppliedTransaction::Typed()
{
    Paragraph* const p = m_position.paragraph;
    if (p == nullptr || m_payload.empty())
        return;
    const int32_t at = m_position.offset;
    const int32_t length = static_cast<int32_t>(m_payload.length());
    // As local typing does: the text continues the run before it (an image
    // run takes none and keeps its image). Empty runs are not saved, so the
    // copies need not agree on them: they go first, and the sender sends
    // text whose format came from one as INSERT.
    p->MergeLeaves();
    if (p->InsertText(at, m_payload, true).joined)
        m_screenplay.MarkRangeRevised(ScriptRange(m_position, ScriptPosition(p, at + length)), m_screenplay.revision,
                                      true);
    p->MergeLeaves();
    m_range = ScriptRange(m_position, ScriptPosition(p, at + length));
    Stamp(p);
    ClearMisspellings(p, 0);
    if (m_screenplay.spelling_thread != nullptr)
        m_screenplay.spelling_thread->MarkDirty(p, true);
    EditState& edit = m_screenplay.edit;
    auto moved = [p, at, length](const ScriptPosition& q) {
        return q.paragraph == p && q.offset >= at ? ScriptPosition(p, q.offset + length) : q;
    };
    if (edit.caret.paragraph != nullptr)
        edit.SetCaret(moved(edit.caret));
    if (edit.selection.start.paragraph != nullptr && edit.selection.end.paragraph != nullptr)
        edit.SetSelection(ScriptRange(moved(edit.selection.start), moved(edit.selection.end)));
    InvalidateFrom(m_screenplay, p);
    Notice(m_payload);
    m_target.RemoveTypingLocks(m_sender);
}

void AppliedTransaction::Typing()
{
    // Noted, not locked: writers may type in one paragraph at once, each
    // change moved over the others'. The note shows that someone types and
    // keeps undo and redo out of the paragraph.
    m_target.AddTypingLock(m_position.paragraph, m_sender);
    Notice(wxString());
}

// ---- SETTINGS, SPELLING, STYLES, LISTS

void AppliedTransaction::Settings()
{
    if (!m_payload.empty()) {
        XmlTree document;
        if (ParsePayload(m_payload, document, wxS("HandleSettings(): Load error for: "))) {
            for (const XmlTreeNode* child = document.GetRoot()->GetChildren(); child != nullptr;
                 child = child->GetNext()) {
                if (child->GetName() == wxS("settings"))
                    m_screenplay.LoadSettings(child);
                else if (child->GetName() == wxS("settings_private"))
                    m_screenplay.LoadViewSettings(child);
            }
            m_target.RelayoutAll();
        }
    }
    Notice(m_item);
}

void AppliedTransaction::Spelling()
{
    XmlTree document;
    if (ParsePayload(m_payload, document, wxS("HandleSpelling(): Load error for: "))) {
        m_screenplay.LoadSpelling(document.GetRoot());
        for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext())
            ClearMisspellings(p, 0);
        if (m_screenplay.spelling_thread != nullptr)
            m_screenplay.spelling_thread->MarkDirty(m_screenplay.root, false);
    }
    Notice(wxString());
}

void AppliedTransaction::Styles()
{
    XmlTree document;
    if (ParsePayload(m_payload, document, wxS("HandleStyles(): Load error for: "))) {
        wxArrayString old_names;
        for (const ScriptStyle* style : m_screenplay.styles)
            old_names.Add(style->name);
        m_screenplay.LoadStyles(document.GetRoot());
        FollowRenamedElements(old_names);
        // The paragraphs look their element up again by name.
        for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
            p->style->DropBaseStyleCache();
            for (Paragraph* alt : p->Nested().alts)
                alt->style->DropBaseStyleCache();
        }
        m_screenplay.InvalidatePages(0, nullptr);
        m_target.RelayoutAll();
    }
    Notice(wxString());
}

// An element renamed at the sender took its paragraphs along to the new
// name there; a renaming keeps every element at its place, while a removal
// shortens the list.
void AppliedTransaction::FollowRenamedElements(const wxArrayString& old_names)
{
    const ScriptStyleArray& styles = m_screenplay.styles;
    if (styles.size() != old_names.size())
        return;
    for (size_t i = 0; i < styles.size(); ++i) {
        const wxString& from = old_names[i];
        const bool still_there = std::any_of(styles.begin(), styles.end(),
                                             [&from](const ScriptStyle* style) { return style->name == from; });
        if (styles[i]->name == from || still_there)
            continue;
        for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
            if (p->style->basestyle == from)
                p->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*styles[i]); });
        }
    }
}

void AppliedTransaction::Lists()
{
    XmlTree document;
    if (ParsePayload(m_payload, document, wxS("HandlePrologue(): Load error for: "))) {
        m_screenplay.LoadLists(document.GetRoot());
        m_target.RefreshListPanels();
    }
    Notice(wxString());
}

bool AppliedTransaction::Run()
{
    if (!Prologue())
        return false;
    bool placed = true;
    if (m_kind == TransactionKind::kDelete)
        Delete(false);
    else if (m_kind == TransactionKind::kTypeDelete)
        Delete(true);
    else if (m_kind == TransactionKind::kInsert)
        Insert();
    else if (m_kind == TransactionKind::kModify)
        placed = Modify();
    else if (m_kind == TransactionKind::kPara)
        Para();
    else if (m_kind == TransactionKind::kMarks)
        Marks();
    else if (m_kind == TransactionKind::kTyped)
        Typed();
    else if (m_kind == TransactionKind::kTyping)
        Typing();
    else if (m_kind == TransactionKind::kSettings)
        Settings();
    else if (m_kind == TransactionKind::kSpelling)
        Spelling();
    else if (m_kind == TransactionKind::kStyles)
        Styles();
    else if (m_kind == TransactionKind::kLists)
        Lists();
    if (m_kind == TransactionKind::kTypeDelete)
        m_target.RemoveTypingLocks(m_sender);
    Epilogue();
    return placed;
}

TransactionApplier::TransactionApplier(Screenplay& screenplay, ApplyTarget& target)
    : m_screenplay(screenplay), m_target(target)
{
}

bool TransactionApplier::Apply(const std::vector<wxString>& fields, const wxString& payload)
{
    if (fields.size() < 3)
        return false;
    if (!IsRangeKind(fields[0]) && !IsDocumentWide(fields[0]))
        return true;
    AppliedTransaction transaction(m_screenplay, m_target, fields, payload);
    return transaction.Run();
}

wxString TransactionApplier::NoticeText(const wxString& kind, const wxString& name, const wxString& detail)
{
    wxString format;
    wxString shown = detail;
    if (kind == TransactionKind::kDelete || kind == TransactionKind::kTypeDelete || kind == TransactionKind::kInsert ||
        kind == TransactionKind::kModify || kind == TransactionKind::kPara) {
        format = _("%s made an edit.");
    } else if (kind == TransactionKind::kTyped) {
        format = _("%s typed '%s'.");
        if (shown.length() > 32)
            shown = shown.Left(29) + wxS("...");
    } else if (kind == TransactionKind::kTyping) {
        format = _("%s is typing...");
    } else if (kind == TransactionKind::kSettings) {
        format = detail.empty() ? _("%s modified a setting.") : _("%s modified %s.");
    } else if (kind == TransactionKind::kSpelling) {
        format = _("%s made a spelling change.");
    } else if (kind == TransactionKind::kStyles) {
        format = _("%s modified an element style.");
    } else if (kind == TransactionKind::kLists) {
        format = _("%s modified a list.");
    }
    // The texts are put in by place, so that a "%" in a name or in typed
    // text stays a plain character.
    wxString text;
    int filled = 0;
    for (size_t i = 0; i < format.length(); ++i) {
        if (format[i] == '%' && i + 1 < format.length() && format[i + 1] == 's') {
            text += filled++ == 0 ? name : shown;
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}
