#include "commands/pagenumbercommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/numberlabel.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Lays every page out again (the caret's pages at once, the rest in the
// background) and has the view lay out and repaint what it shows: page
// numbers change on every page.
void RelayoutAllPages(Screenplay& s)
{
    if (s.paginator != nullptr)
        s.paginator->RestartThroughCaret(s.viewer != nullptr ? s.edit.caret
                                                             : ScriptPosition());
    s.changes.Publish(ScriptChange::TextOf(nullptr));
}

// Forgets the page table, restarts background pagination from the start
// and repaints.
void RestartPagination(Screenplay& s)
{
    if (s.paginator != nullptr) {
        s.paginator->Reset();
        s.paginator->Start(1);
    }
    s.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}

// Where a page lies and what it is numbered, copied from the page table.
struct PageSpan {
    ScriptPosition start;
    ScriptPosition end;
    wxString label;
};

// Every page of the script, paginated afresh to its end.
std::vector<PageSpan> PaginateAll(Screenplay& s)
{
    std::vector<PageSpan> spans;
    if (s.paginator == nullptr)
        return spans;
    s.paginator->Reset();
    s.paginator->Finish();
    const PageInfoArray& pages = s.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        if (!page.start.IsValid() || !page.end.IsValid())
            break;
        spans.push_back({page.start, page.end, page.label});
    }
    return spans;
}

// The range of the 1-based page; not valid when there is no such page.
ScriptRange PageRange(Screenplay& s, int page)
{
    if (s.paginator == nullptr || page < 1)
        return ScriptRange();
    const PageInfo* info = s.paginator->GetPage(static_cast<uint32_t>(page));
    return ScriptRange(info->start, info->end);
}

void ClearBreak(Paragraph* p)
{
    p->page_break = false;
    p->break_at = 0;
    p->SetBreakOnto(wxString());
}

void SetBreak(Paragraph* p, int32_t at, const wxString& onto)
{
    p->page_break = true;
    p->break_at = at;
    p->SetBreakOnto(onto);
}

LockedPageBreak BreakOf(const Paragraph* p)
{
    return LockedPageBreak{p->index, p->break_at, p->Extras().break_onto};
}

// Gives p the next saved break when that one is p's; false otherwise.
bool PutBackBreak(Paragraph* p, const std::vector<LockedPageBreak>& breaks, size_t& next)
{
    if (next >= breaks.size() || breaks[next].paragraph != p->index)
        return false;
    SetBreak(p, breaks[next].break_at, breaks[next].break_onto);
    ++next;
    return true;
}

ModifiedPageNumber FieldsOf(const Paragraph* p)
{
    return ModifiedPageNumber{p->Extras().page_number, p->page_break, p->break_at, p->Extras().break_onto};
}

void SetFields(Paragraph* p, const ModifiedPageNumber& fields)
{
    p->SetPageNumber(fields.page_number);
    p->page_break = fields.page_break;
    p->break_at = fields.break_at;
    p->SetBreakOnto(fields.break_onto);
}

// A page begins inside a paragraph that a locked break carries over from
// the page before. A paragraph that begins the page and breaks onto the
// next one is the page's own.
bool StartsContinued(const ScriptRange& page)
{
    return page.start.paragraph->page_break && page.start.offset > 0;
}

// The number after a page's: its leading digits plus one.
wxString NextPageNumber(const wxString& number)
{
    int64_t value = 0;
    for (wxString::const_iterator it = number.begin(); it != number.end(); ++it) {
        const wxUniChar c = *it;
        if (c < '0' || c > '9')
            break;
        value = std::min<int64_t>(value * 10 + static_cast<int64_t>(c.GetValue() - '0'),
                                  std::numeric_limits<int32_t>::max());
    }
    return wxString::Format("%lld", static_cast<long long>(value + 1));
}

}  // namespace

// ---- PageNumberingCommand

PageNumberingCommand::PageNumberingCommand(Screenplay* screenplay, const wxString& start, int mode)
    : ScriptCommand(screenplay, _("Page Numbering"), false), m_pagenumber_start(start),
      m_pagenumber_mode(mode)
{
}

bool PageNumberingCommand::DoChange()
{
    m_old_start = m_screenplay->pagenumber_start;
    m_old_mode = static_cast<int>(m_screenplay->pagenumber_mode);
    m_screenplay->pagenumber_start = m_pagenumber_start;
    m_screenplay->pagenumber_mode = static_cast<uint32_t>(m_pagenumber_mode);
    RelayoutAllPages(*m_screenplay);
    Collaboration().SendSettings(GetName());
    return true;
}

bool PageNumberingCommand::UndoChange()
{
    m_screenplay->pagenumber_start = m_old_start;
    m_screenplay->pagenumber_mode = static_cast<uint32_t>(m_old_mode);
    RelayoutAllPages(*m_screenplay);
    Collaboration().SendSettings(GetName());
    return true;
}

// ---- LockPagesCommand

LockPagesCommand::LockPagesCommand(Screenplay* screenplay)
    : ScriptCommand(screenplay, screenplay->pages_locked ? _("Relock Page Numbers") : _("Lock Page Numbers"),
                    false)
{
}

bool LockPagesCommand::DoChange()
{
    Screenplay& s = *m_screenplay;
    m_was_locked = s.pages_locked;
    const std::vector<PageSpan> pages = PaginateAll(s);
    m_changed_paras.clear();
    m_old_numbers.clear();
    m_old_breaks.clear();
    size_t current = 0;  // the current page
    size_t next = 1;     // page N, the one after it
    for (Paragraph* p = s.root; p != nullptr && current < pages.size();) {
        const PageSpan& page = pages[current];
        // A first lock numbers every paragraph afresh; a relock only raises.
        const bool renumber = !page.label.empty() &&
                              (m_was_locked ? CompareNumberLabels(p->Extras().page_number, page.label, 0) < 0
                                            : p->Extras().page_number != page.label);
        if (renumber) {
            m_changed_paras.push_back(p->index);
            m_old_numbers.push_back(p->Extras().page_number);
            p->SetPageNumber(page.label);
        }
        if (p->page_break)
            m_old_breaks.push_back(BreakOf(p));
        const PageSpan* following = next < pages.size() ? &pages[next] : nullptr;
        if (following != nullptr && page.end.paragraph == p && following->start.paragraph == p) {
            if (!p->page_break || !m_was_locked)
                SetBreak(p, following->start.offset, following->label);
        } else {
            ClearBreak(p);
        }
        p = p->GetNext();
        if (following != nullptr && p != page.end.paragraph &&
            (p == nullptr || p->index >= following->start.paragraph->index)) {
            current = next;
            ++next;
        }
    }
    s.pages_locked = true;
    RelayoutAllPages(s);
    Collaboration().SendSync(false);
    return true;
}

bool LockPagesCommand::UndoChange()
{
    Screenplay& s = *m_screenplay;
    size_t changed = 0;
    size_t broken = 0;
    for (Paragraph* p = s.root; p != nullptr; p = p->GetNext()) {
        if (changed < m_changed_paras.size() && m_changed_paras[changed] == p->index) {
            p->SetPageNumber(m_old_numbers[changed]);
            ++changed;
        }
        if (!PutBackBreak(p, m_old_breaks, broken))
            ClearBreak(p);
    }
    if (!m_was_locked)
        s.pages_locked = false;
    RelayoutAllPages(s);
    Collaboration().SendSync(false);
    return true;
}

// ---- UnlockPagesCommand

UnlockPagesCommand::UnlockPagesCommand(Screenplay* screenplay)
    : ScriptCommand(screenplay, _("Unlock Page Numbers"), false)
{
}

bool UnlockPagesCommand::DoChange()
{
    Screenplay& s = *m_screenplay;
    m_old_numbers.clear();
    m_old_breaks.clear();
    for (Paragraph* p = s.root; p != nullptr; p = p->GetNext()) {
        m_old_numbers.push_back(p->Extras().page_number);
        p->SetPageNumber(wxString());
        if (p->page_break)
            m_old_breaks.push_back(BreakOf(p));
        ClearBreak(p);
    }
    s.pages_locked = false;
    RelayoutAllPages(s);
    Collaboration().SendSync(false);
    return true;
}

bool UnlockPagesCommand::UndoChange()
{
    Screenplay& s = *m_screenplay;
    size_t k = 0;
    size_t broken = 0;
    for (Paragraph* p = s.root; p != nullptr; p = p->GetNext(), ++k) {
        if (k < m_old_numbers.size())
            p->SetPageNumber(m_old_numbers[k]);
        PutBackBreak(p, m_old_breaks, broken);
    }
    s.pages_locked = true;
    RelayoutAllPages(s);
    Collaboration().SendSync(false);
    return true;
}

// ---- ModifyPageNumberCommand

void ModifyPageNumberCommand::SetPageNumber(const ScriptRange& page, const wxString& number,
                                            ModifiedPageNumbers* list)
{
    Paragraph* p = page.start.paragraph;
    const Paragraph* const last = page.end.paragraph;
    if (p == nullptr || last == nullptr)
        return;
    if (StartsContinued(page)) {
        if (list != nullptr)
            list->push_back(FieldsOf(p));
        p->SetBreakOnto(number);
        p = p->GetNext();
    }
    for (; p != nullptr && p->index <= last->index; p = p->GetNext()) {
        if (list != nullptr)
            list->push_back(FieldsOf(p));
        p->SetPageNumber(number);
    }
}

void ModifyPageNumberCommand::SetPageFields(const ScriptRange& page, const ModifiedPageNumber& values,
                                            ModifiedPageNumbers& list)
{
    Paragraph* p = page.start.paragraph;
    const Paragraph* const last = page.end.paragraph;
    if (p == nullptr || last == nullptr)
        return;
    if (StartsContinued(page)) {
        list.push_back(FieldsOf(p));
        p->page_break = values.page_break;
        p->break_at = values.break_at;
        p->SetBreakOnto(values.page_number);
        p = p->GetNext();
    }
    for (; p != nullptr && p->index <= last->index; p = p->GetNext()) {
        list.push_back(FieldsOf(p));
        SetFields(p, values);
    }
}

size_t ModifyPageNumberCommand::RestorePageNumbers(const ScriptRange& page, size_t index,
                                                   const ModifiedPageNumbers& list)
{
    const Paragraph* const last = page.end.paragraph;
    if (last == nullptr)
        return index;
    for (Paragraph* p = page.start.paragraph; p != nullptr && p->index <= last->index && index < list.size();
         p = p->GetNext())
        SetFields(p, list[index++]);
    return index;
}

// ---- EditPageNumberCommand and UnlockCurrentPageCommand

EditPageNumberCommand::EditPageNumberCommand(Screenplay* screenplay, int page, const wxString& number)
    : EditPageNumberCommand(screenplay, page, number, _("Edit Page Number"))
{
    const ScriptRange selection = m_viewer != nullptr ? m_screenplay->edit.selection : ScriptRange();
    const ScriptPosition caret = m_viewer != nullptr ? m_screenplay->edit.caret : ScriptPosition();
    if (selection.IsValid() && !selection.IsEmpty())
        m_position = selection.start;
    else if (caret.IsValid())
        m_position = caret;
    else
        m_position = ScriptPosition(screenplay->root, 0);
}

EditPageNumberCommand::EditPageNumberCommand(Screenplay* screenplay, int page, const wxString& number,
                                             const wxString& name)
    : ScriptCommand(screenplay, name, false), ModifyPageNumberCommand(screenplay), m_page(page),
      m_number(number)
{
}

void EditPageNumberCommand::ChangePage()
{
    SetPageNumber(m_range, m_number, &m_modified);
}

bool EditPageNumberCommand::DoChange()
{
    const ScriptRange page = PageRange(*m_screenplay, m_page);
    if (!page.start.IsValid() || !page.end.IsValid())
        return false;
    m_modified.clear();
    m_range = page;
    ChangePage();
    for (Paragraph* p = m_range.start.paragraph; p != nullptr && p->index <= m_range.end.paragraph->index;
         p = p->GetNext())
        Collaboration().SendPara(p);
    RestartPagination(*m_screenplay);
    UpdateTouched(ScriptRange(m_range.start));
    return true;
}

bool EditPageNumberCommand::UndoChange()
{
    RestorePageNumbers(m_range, 0, m_modified);
    for (Paragraph* p = m_range.start.paragraph; p != nullptr && p->index <= m_range.end.paragraph->index;
         p = p->GetNext())
        Collaboration().SendPara(p);
    RestartPagination(*m_screenplay);
    return true;
}

UnlockCurrentPageCommand::UnlockCurrentPageCommand(Screenplay* screenplay, int page)
    : EditPageNumberCommand(screenplay, page, wxString(), _("Unlock Current Page"))
{
}

void UnlockCurrentPageCommand::ChangePage()
{
    SetPageFields(m_range, ModifiedPageNumber(), m_modified);
}

// ---- RenumberPagesCommand

RenumberPagesCommand::RenumberPagesCommand(Screenplay* screenplay, int first_page, const wxString& number)
    : ScriptCommand(screenplay, _("Renumber Pages"), false), ModifyPageNumberCommand(screenplay),
      m_first_page(first_page), m_number(number)
{
}

bool RenumberPagesCommand::DoChange()
{
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator == nullptr)
        return false;
    m_modified.clear();
    m_walked.clear();
    paginator->Finish();
    wxString number = m_number;
    for (uint32_t i = static_cast<uint32_t>(std::max(m_first_page, 1)); i <= paginator->GetPages().GetCount();
         ++i) {
        const PageInfo* info = paginator->GetPage(i);
        const ScriptRange page(info->start, info->end);
        if (!page.start.IsValid() || !page.end.IsValid())
            break;
        m_walked.push_back({page.start.paragraph->index, page.start.offset, page.end.paragraph->index,
                            page.end.offset, m_modified.size()});
        SetPageNumber(page, number, &m_modified);
        paginator->RedoPage(i, false);
        // The next page must start where this one now ends.
        PageInfoArray& pages = paginator->GetPages();
        if (i < pages.GetCount() && pages.Item(i).start != pages.Item(i - 1).next)
            pages.Item(i).dirty = true;
        number = NextPageNumber(number);
    }
    RelayoutAllPages(*m_screenplay);
    Collaboration().SendSync(false);
    return true;
}

bool RenumberPagesCommand::UndoChange()
{
    // Latest page first: a paragraph continued onto a page was recorded
    // again by that page's walk, after the page before had renumbered it,
    // so its earlier record must be the last one put back.
    for (auto walked = m_walked.rbegin(); walked != m_walked.rend(); ++walked) {
        Paragraph* start =
            FindParagraphByIndex(m_screenplay->root, static_cast<int32_t>(walked->start_index));
        Paragraph* end = FindParagraphByIndex(start, static_cast<int32_t>(walked->end_index));
        if (start == nullptr || end == nullptr)
            continue;
        const ScriptRange page(ScriptPosition(start, walked->start_offset),
                               ScriptPosition(end, walked->end_offset));
        RestorePageNumbers(page, walked->first_entry, m_modified);
    }
    RelayoutAllPages(*m_screenplay);
    return true;
}

// ---- Builders

void ScriptEditor::DoPageNumbering(const wxString& start, int mode)
{
    m_processor->Submit(new PageNumberingCommand(&m_script, start, mode));
    m_script.UpdateModified();
}

void ScriptEditor::DoLockPages(bool relock)
{
    if (m_script.pages_locked && !relock)
        return;
    m_processor->Submit(new LockPagesCommand(&m_script));
    m_script.UpdateModified();
}

void ScriptEditor::DoUnlockPages()
{
    if (!m_script.pages_locked)
        return;
    m_processor->Submit(new UnlockPagesCommand(&m_script));
    m_script.UpdateModified();
}

void ScriptEditor::DoEditPageNumber(int page, const wxString& number)
{
    m_processor->Submit(new EditPageNumberCommand(&m_script, page, number));
    m_script.UpdateModified();
}

void ScriptEditor::DoRenumberPages(int first_page, const wxString& number)
{
    if (!m_script.pages_locked)
        return;
    m_processor->Submit(new RenumberPagesCommand(&m_script, first_page, number));
    m_script.UpdateModified();
}

void ScriptEditor::DoUnlockCurrentPage(int page)
{
    m_processor->Submit(new UnlockCurrentPageCommand(&m_script, page));
    m_script.UpdateModified();
}
