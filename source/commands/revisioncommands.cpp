#include "commands/revisioncommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/numberlabel.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The part of one paragraph of a range that a revision command works on.
struct Span {
    int32_t from;
    int32_t to;
};

// Calls fn(paragraph, span) for the paragraphs of the range, first to last,
// stopping after the end paragraph (found by its index) or at the chain's
// end. The span of every paragraph but the end one runs `beyond`
// characters past its text.
template <typename Fn>
void ForEachSpan(const ScriptRange& range, int32_t beyond, Fn fn)
{
    Paragraph* const first = range.start.paragraph;
    const Paragraph* const last = range.end.paragraph;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        const bool is_last = last != nullptr && p->index == last->index;
        const Span span{p == first ? range.start.offset : 0,
                        is_last ? range.end.offset : p->GetLength() + beyond};
        fn(p, span);
        if (is_last)
            break;
    }
}

bool InSpan(const Span& span, int32_t at)
{
    return span.from <= at && at <= span.to;
}

bool SpansWholeChain(const ScriptRange& range)
{
    return range.start.paragraph != nullptr && range.end.paragraph != nullptr &&
           range.start.paragraph->GetPrevious() == nullptr && range.end.paragraph->GetNext() == nullptr;
}

// Runs fn with revision mode switched on, then puts the mode back.
template <typename Fn>
void WithRevisionMode(Screenplay& s, Fn fn)
{
    const bool mode = s.revision_mode;
    s.revision_mode = true;
    fn();
    s.revision_mode = mode;
}

wxString RevisionLevelName(const Screenplay* s, int level)
{
    return _("Set ") + s->GetRevisionName(static_cast<uint32_t>(std::max(level, 0))) +
           _(" Revisions");
}

}  // namespace

// ---- RevisionCommand

RevisionCommand::RevisionCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name)
    : ScriptCommand(screenplay, name, false), m_whole(SpansWholeChain(range))
{
    m_range = range;
}

ScriptCommand::Bracket RevisionCommand::UndoBracket()
{
    // A range over the whole chain asks for the undo refusal, any other
    // for the collaboration check.
    return {kRelayout, m_whole ? kUndoRefusal : kTouched};
}

bool RevisionCommand::DoChange()
{
    m_old_runs.clear();
    m_old_marks.clear();
    m_mark_counts.clear();
    ForEachSpan(m_range, 0, [this](Paragraph* p, const Span& span) {
        m_old_runs.push_back(p->CopyLeaves(span.from, span.to));
        m_mark_counts.push_back(0);
        for (const ParagraphMark& mark : p->Extras().marks) {
            if (InSpan(span, mark.at)) {
                m_old_marks.push_back(mark);
                ++m_mark_counts.back();
            }
        }
    });
    Apply();
    if (m_viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->edit.SetCaret(m_position);
    }
    return true;
}

void RevisionCommand::Announce(bool send_whole)
{
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    if (send_whole) {
        Collaboration().SendSync(false);
    } else {
        Collaboration().SendModify(m_range);
        Collaboration().SendLists(false);
    }
    UpdateTouched(m_range);
}

bool RevisionCommand::UndoChange()
{
    size_t j = 0;
    size_t next_mark = 0;
    ForEachSpan(m_range, 0, [&](Paragraph* p, const Span& span) {
        if (j >= m_old_runs.size())
            return;
        p->CutLeaves(span.from, span.to);
        const TextLeaves tail = p->CutLeaves(span.from, -1);
        p->AppendLeaves(m_old_runs[j]);
        p->AppendLeaves(tail);
        p->MergeLeaves();
        p->TakeMarks(span.from, span.to);
        // Put back as they were: level-0 marks too, which a change of
        // revisions keeps and may turn into marks of a level.
        ParagraphMarkArray marks;
        for (int k = 0; k < m_mark_counts[j] && next_mark < m_old_marks.size(); ++k)
            marks.push_back(m_old_marks[next_mark++]);
        p->AddMarks(marks);
        ++j;
    });
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(m_position);
    }
    return true;
}

// ---- MarkRevisionCommand

MarkRevisionCommand::MarkRevisionCommand(Screenplay* screenplay, const ScriptRange& range)
    : RevisionCommand(screenplay, range, _("Mark Revision"))
{
}

void MarkRevisionCommand::Apply()
{
    WithRevisionMode(*m_screenplay, [this] { m_screenplay->MarkRangeRevised(m_range, 0, false); });
}

// ---- UnmarkRevisionCommand

UnmarkRevisionCommand::UnmarkRevisionCommand(Screenplay* screenplay, const ScriptRange& range)
    : RevisionCommand(screenplay, range, _("Unmark Revision"))
{
}

bool UnmarkRevisionCommand::DoChange()
{
    m_saved_apages.clear();
    const Paragraph* const first = m_range.start.paragraph;
    for (Paragraph* p = m_range.end.paragraph; p != nullptr && first != nullptr; p = p->GetPrevious()) {
        if (p->index < first->index || (p->index == first->index && m_range.start.offset != 0))
            break;
        const bool starts_page =
            !p->Extras().page_number.empty() &&
            (p->GetPrevious() == nullptr || p->Extras().page_number != p->GetPrevious()->Extras().page_number);
        if (!starts_page)
            continue;
        for (APage& entry : m_screenplay->a_pages) {
            if (entry.label != p->Extras().page_number)
                continue;
            m_saved_apages.push_back(entry);
            entry.revision = 0;
        }
    }
    return RevisionCommand::DoChange();
}

bool UnmarkRevisionCommand::UndoChange()
{
    for (APage& entry : m_screenplay->a_pages) {
        const auto copy = std::find_if(m_saved_apages.begin(), m_saved_apages.end(),
                                       [&entry](const APage& saved) { return saved.label == entry.label; });
        if (copy == m_saved_apages.end())
            continue;
        entry.revision = copy->revision;
        m_saved_apages.erase(copy);
    }
    return RevisionCommand::UndoChange();
}

void UnmarkRevisionCommand::Apply()
{
    WithRevisionMode(*m_screenplay, [this] { m_screenplay->ClearRevisionMarks(m_range, false); });
}

// ---- ModifyRevisionsCommand

ModifyRevisionsCommand::ModifyRevisionsCommand(Screenplay* screenplay, const ScriptRange& range,
                                               int from, int to)
    : RevisionCommand(screenplay, range, _("Change Revisions")), m_from(from), m_to(to)
{
}

bool ModifyRevisionsCommand::DoChange()
{
    m_changed_pages.clear();
    APageArray& entries = m_screenplay->a_pages;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<int64_t>(entries[i].revision) != m_from)
            continue;
        entries[i].revision = static_cast<uint32_t>(m_to);
        m_changed_pages.push_back(static_cast<int>(i));
    }
    return RevisionCommand::DoChange();
}

bool ModifyRevisionsCommand::UndoChange()
{
    APageArray& entries = m_screenplay->a_pages;
    for (const int i : m_changed_pages) {
        if (i >= 0 && static_cast<size_t>(i) < entries.size())
            entries[static_cast<size_t>(i)].revision = static_cast<uint32_t>(m_from);
    }
    return RevisionCommand::UndoChange();
}

void ModifyRevisionsCommand::Apply()
{
    const uint32_t from = static_cast<uint32_t>(m_from);
    const uint32_t to = static_cast<uint32_t>(m_to);
    ForEachSpan(m_range, 10000, [from, to](Paragraph* p, const Span& span) {
        int32_t pos = 0;
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            TextLeaf& run = *p->GetLeaf(i);
            const int32_t length = run.GetLength();
            const uint32_t level = run.format->revision;
            const bool matches = from == 0 ? level != 0 : level == from;
            if (matches && pos >= span.from && pos + length <= span.to)
                run.ChangeFormat([to](ScriptStyle& format) { format.SetRevision(to); });
            pos += length;
        }
        if (!p->Extras().marks.empty()) {
            for (ParagraphMark& mark : p->EditExtras().marks) {
                if (InSpan(span, mark.at) && mark.revision == from)
                    mark.revision = to;
            }
        }
        p->MergeLeaves();
    });
}

// ---- APageRevisionCommand

APageRevisionCommand::APageRevisionCommand(Screenplay* screenplay, int page, int level)
    : ScriptCommand(screenplay, "A-Page Revision", false), m_page(page), m_level(level)
{
}

bool APageRevisionCommand::DoChange()
{
    if (m_screenplay->paginator == nullptr || m_page < 1)
        return true;
    const PageInfo* page = m_screenplay->paginator->GetPage(static_cast<uint32_t>(m_page));
    if (!ContainsNonDigit(page->label, m_screenplay->pagenumber_mode))
        return true;
    APage entry;
    entry.label = page->label;
    entry.start = page->start;
    entry.end = page->end;
    entry.revision = static_cast<uint32_t>(std::max(m_level, 0));
    entry.counter = m_screenplay->GetChangeCounter();
    entry.removed = false;
    m_screenplay->a_pages.push_back(entry);
    m_index = static_cast<int>(m_screenplay->a_pages.size()) - 1;
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    m_added = true;
    return true;
}

bool APageRevisionCommand::UndoChange()
{
    APageArray& entries = m_screenplay->a_pages;
    if (m_added && m_index >= 0 && static_cast<size_t>(m_index) < entries.size()) {
        entries.erase(entries.begin() + m_index);
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    }
    m_added = false;
    return true;
}

// ---- RevisionLevelCommand

RevisionLevelCommand::RevisionLevelCommand(Screenplay* screenplay, int level, bool mode)
    : ScriptCommand(screenplay, RevisionLevelName(screenplay, level), false),
      m_old_level(static_cast<int>(screenplay->revision)), m_new_level(level), m_new_mode(mode),
      m_old_mode(screenplay->revision_mode)
{
}

bool RevisionLevelCommand::DoChange()
{
    m_screenplay->revision = static_cast<uint32_t>(std::max(m_new_level, 0));
    m_screenplay->revision_mode = m_new_mode;
    Collaboration().SendSettings(GetName());
    return true;
}

bool RevisionLevelCommand::UndoChange()
{
    m_screenplay->revision = static_cast<uint32_t>(std::max(m_old_level, 0));
    m_screenplay->revision_mode = m_old_mode;
    Collaboration().SendSettings(GetName());
    return true;
}

// ---- RevisionModeCommand

RevisionModeCommand::RevisionModeCommand(Screenplay* screenplay, bool on)
    : ScriptCommand(screenplay, _("Revision Mode"), false), m_on(on)
{
}

bool RevisionModeCommand::DoChange()
{
    m_screenplay->revision_mode = m_on;
    Collaboration().SendSettings(GetName());
    return true;
}

bool RevisionModeCommand::UndoChange()
{
    m_screenplay->revision_mode = !m_on;
    Collaboration().SendSettings(GetName());
    return true;
}

// ---- Builders

void ScriptEditor::DoMarkRevision()
{
    if (m_script.revision == 0 || m_script.viewer == nullptr || !m_script.HasSelection())
        return;
    m_processor->Submit(new MarkRevisionCommand(&m_script, m_script.edit.selection));
    m_script.UpdateModified();
}

void ScriptEditor::DoUnmarkRevision()
{
    if (m_script.viewer == nullptr || !m_script.HasSelection())
        return;
    m_processor->Submit(new UnmarkRevisionCommand(&m_script, m_script.edit.selection));
    m_script.UpdateModified();
}

void ScriptEditor::DoModifyRevisions(int from, int to, int /*flag*/)
{
    Paragraph* const last = m_script.GetLastParagraph();
    const ScriptRange range(ScriptPosition(m_script.root, 0), ScriptPosition(last, last->GetLength()));
    m_processor->Submit(new ModifyRevisionsCommand(&m_script, range, from, to));
    m_script.UpdateModified();
}

void ScriptEditor::DoAPageRevision(int page, int level)
{
    m_processor->Submit(new APageRevisionCommand(&m_script, page, level));
    m_script.UpdateModified();
}

void ScriptEditor::DoRevisionLevel(int level, bool mode)
{
    m_processor->Submit(new RevisionLevelCommand(&m_script, level, mode));
    m_script.UpdateModified();
}

void ScriptEditor::DoRevisionMode(bool on)
{
    if (on == m_script.revision_mode)
        return;
    m_processor->Submit(new RevisionModeCommand(&m_script, on));
    m_script.UpdateModified();
}
