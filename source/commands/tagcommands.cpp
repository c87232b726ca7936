#include "commands/tagcommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// Splits the run that holds the offset when the offset falls inside it.
void SplitInsideRun(Paragraph* p, int32_t offset)
{
    const LeafIndex at = p->GetLeafIndex(offset);
    if (offset > at.start && offset < at.start + p->GetLeaf(at.index)->GetLength())
        p->SplitLeaf(offset);
}

// Calls f with the format of each run that holds text of the range, after
// splitting runs at the range's ends: a later change may have merged the
// range's runs with equal neighbours, which must not take the change too.
// An empty range reaches the empty run at its offset, when there still is
// one.
template <class F>
void ForEachRunOf(const ScriptRange& range, F f)
{
    Paragraph* p = range.start.paragraph;
    const int32_t from = range.start.offset;
    const int32_t to = range.end.offset;
    if (from == to) {
        TextLeaf* run = p->GetLeafAt(from);
        if (run->text.empty())
            run->ChangeFormat(f);
        return;
    }
    SplitInsideRun(p, from);
    SplitInsideRun(p, to);
    const LeafIndex first = p->GetLeafIndex(from);
    int32_t at = first.start;
    for (size_t i = first.index; i < p->GetLeafCount() && at < to; ++i) {
        const int32_t length = p->GetLeaf(i)->GetLength();
        if (length > 0)
            p->GetLeaf(i)->ChangeFormat(f);
        at += length;
    }
}

void SetTag(ScriptStyle& format, const wxString& label, const wxString& category)
{
    format.tag_label = label;
    format.tag_category = category;
    format.set_mask |= kStyleTag;
}

}  // namespace

// ---- ScriptTagCommand

ScriptCommand::Bracket ScriptTagCommand::UndoBracket()
{
    if (m_changed_ranges.empty())
        return {kCheckOnly, kNoCheck};
    return {kRelayout, kUndoRefusal};
}

void ScriptTagCommand::AfterDo()
{
    Collaboration().SendSync(false);
}

void ScriptTagCommand::AfterUndo()
{
    if (!m_changed_ranges.empty())
        Collaboration().SendSync(false);
}

// ---- TagAllCommand

TagAllCommand::TagAllCommand(Screenplay* screenplay, const wxArrayString& names,
                             const wxString& category, const wxString& name, bool all_occurrences)
    : ScriptTagCommand(screenplay, name), m_names(names), m_category(category),
      m_all_occurrences(all_occurrences)
{
}

bool TagAllCommand::DoChange()
{
    m_saved_runs.clear();
    m_changed_ranges.clear();
    std::vector<TagInfo> scene;
    Paragraph* const first = m_screenplay->root;
    m_range = ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 0));
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        m_range.end = ScriptPosition(p, 0);
        if (p->style->IsBuiltinType(kSceneHeading))
            scene.clear();
        TagParagraph(p, UpperCase(p->GetText()), scene);
    }
    Finish();
    return true;
}

void TagAllCommand::TagParagraph(Paragraph* p, const wxString& text, std::vector<TagInfo>& scene)
{
    if (p->style->IsBuiltinType(kDialogue))
        return;
    for (const wxString& name : m_names) {
        // An empty name would be found at every offset without moving on.
        if (name.empty())
            continue;
        if (!m_all_occurrences &&
            std::any_of(scene.begin(), scene.end(), [&](const TagInfo& t) { return t.label == name; }))
            continue;
        const wxString key = UpperCase(name);
        const int32_t length = static_cast<int32_t>(key.length());
        const int32_t text_length = static_cast<int32_t>(text.length());
        for (size_t found = text.find(key); found != wxString::npos; found = text.find(key, found + key.length())) {
            const int32_t start = static_cast<int32_t>(found);
            const int32_t end = start + length;
            if ((start > 0 && IsAlphanumeric(text[found - 1])) ||
                (end < text_length && IsAlphanumeric(text[static_cast<size_t>(end)])))
                continue;
            scene.push_back(TagInfo{name, m_category});
            TagOccurrence(p, name, start, end);
        }
    }
}

void TagAllCommand::TagOccurrence(Paragraph* p, const wxString& name, int32_t start, int32_t end)
{
    ScriptStyle sample;
    SetTag(sample, name, m_category);
    const ScriptRange range(ScriptPosition(p, start), ScriptPosition(p, end));
    m_saved_runs.push_back(std::make_unique<TextLeaves>(CopyLeavesInRange(p->GetLeaves(), start, end)));
    m_changed_ranges.push_back(range);
    m_screenplay->ApplyFormatToRange(sample, range, 0, false);
    m_screenplay->MarkRangeRevised(range, 0, false);
    p->MergeLeaves();
    m_screenplay->edit.SetCaret(range.end);
}

bool TagAllCommand::UndoChange()
{
    if (m_changed_ranges.empty())
        return true;
    for (size_t n = m_changed_ranges.size(); n-- > 0;) {
        const ScriptRange& range = m_changed_ranges[n];
        Paragraph* p = range.start.paragraph;
        const size_t index = p->GetLeafIndex(range.start.offset).index;
        p->CutLeaves(range.start.offset, range.end.offset);
        p->InsertLeaves(*m_saved_runs[n], index);
        p->MergeLeaves();
        m_screenplay->edit.SetCaret(range.end);
    }
    m_screenplay->edit.RestoreCaret(m_position);
    Finish();
    return true;
}

void TagAllCommand::Finish()
{
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Tags));
}

// ---- UntagAllCommand

UntagAllCommand::UntagAllCommand(Screenplay* screenplay, const wxString& category, const wxString& name)
    : ScriptTagCommand(screenplay, name), m_category(category)
{
}

bool UntagAllCommand::DoChange()
{
    m_changed_ranges.clear();
    m_removed_tags.clear();
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        int32_t start = 0;
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            TextLeaf& run = *p->GetLeaf(i);
            const int32_t end = start + run.GetLength();
            if (run.format->tag_category == m_category) {
                m_changed_ranges.emplace_back(ScriptPosition(p, start), ScriptPosition(p, end));
                m_removed_tags.push_back(TagInfo{run.format->tag_label, run.format->tag_category});
                run.ChangeFormat([](ScriptStyle& format) { format.ClearTag(); });
                m_screenplay->edit.SetCaret(ScriptPosition(p, end));
            }
            start = end;
        }
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Tags));
    return true;
}

bool UntagAllCommand::UndoChange()
{
    if (m_changed_ranges.empty())
        return true;
    for (size_t n = 0; n < m_changed_ranges.size(); ++n) {
        const TagInfo& tag = m_removed_tags[n];
        ForEachRunOf(m_changed_ranges[n],
                     [&](ScriptStyle& format) { SetTag(format, tag.label, tag.category); });
        m_screenplay->edit.SetCaret(m_changed_ranges[n].end);
    }
    m_screenplay->edit.RestoreCaret(m_position);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Tags));
    return true;
}

// ---- RetagCommand

RetagCommand::RetagCommand(Screenplay* screenplay, const wxString& old_label,
                           const wxString& new_label, const wxString& category)
    : ScriptTagCommand(screenplay, _("Retag")), m_old_label(old_label), m_new_label(new_label),
      m_category(category)
{
}

bool RetagCommand::DoChange()
{
    m_changed_ranges.clear();
    Paragraph* const first = m_screenplay->root;
    m_range = ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 0));
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        m_range.end = ScriptPosition(p, 0);
        int32_t start = 0;
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            TextLeaf& run = *p->GetLeaf(i);
            const int32_t end = start + run.GetLength();
            if (run.format->tag_category == m_category &&
                CompareText(run.format->tag_label, m_old_label, false) == 0) {
                m_changed_ranges.emplace_back(ScriptPosition(p, start), ScriptPosition(p, end));
                run.ChangeFormat([this](ScriptStyle& format) { SetTag(format, m_new_label, format.tag_category); });
            }
            start = end;
        }
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Tags));
    return true;
}

bool RetagCommand::UndoChange()
{
    if (m_changed_ranges.empty())
        return true;
    for (const ScriptRange& range : m_changed_ranges)
        ForEachRunOf(range, [&](ScriptStyle& format) { SetTag(format, m_old_label, format.tag_category); });
    m_screenplay->edit.RestoreCaret(m_position);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Tags));
    return true;
}

// ---- Builders

void ScriptEditor::DoTagAll(const wxArrayString& names, const wxString& category,
                          const wxString& name, bool all_occurrences)
{
    m_processor->Submit(new TagAllCommand(&m_script, names, category, name, all_occurrences), true);
}

void ScriptEditor::DoUntagAll(const wxString& category, const wxString& name)
{
    m_processor->Submit(new UntagAllCommand(&m_script, category, name), true);
}

void ScriptEditor::DoRetag(const wxString& old_label, const wxString& new_label, const wxString& category)
{
    m_processor->Submit(new RetagCommand(&m_script, old_label, new_label, category), true);
}
