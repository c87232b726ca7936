// Marking text as revised at a revision level.

#include "model/spelling.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

namespace {

// A character format that carries only a revision level and, when the
// settings name the writer, the writer's name.
ScriptStyle RevisionSample(uint32_t level)
{
    ScriptStyle sample(nullptr, 0);
    sample.revision = level;
    sample.set_mask |= kStyleRevision;
    const wxString name = GetPrefs().GetString("Name");
    if (!name.empty()) {
        sample.revision_by = name;
        sample.set_mask |= kStyleRevisionBy;
    }
    return sample;
}

bool RunRevisionBelow(const Paragraph* p, int32_t at, uint32_t level)
{
    return p->GetLeafAt(at)->format->revision < level;
}

}  // namespace

void Screenplay::MarkRangeRevised(const ScriptRange& range, uint32_t level, bool keep_pages)
{
    Paragraph* const first = range.start.paragraph;
    Paragraph* const last = range.end.paragraph;
    if (first == nullptr || last == nullptr || first->owner == nullptr || last->owner == nullptr)
        return;
    if (!(range.end >= range.start) || active_swapper != nullptr || !revision_mode)
        return;
    if (revision == 0 && !has_revisions)
        return;
    if (level == 0)
        level = revision;
    const bool caret_only = range.start == range.end;
    const ScriptStyle sample = RevisionSample(level);
    bool any_marked = false;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        const int32_t from = p == first ? range.start.offset : 0;
        const int32_t to = p == last ? range.end.offset : p->GetLength();
        const ScriptRange piece(ScriptPosition(p, from), ScriptPosition(p, to));
        bool marked = false;
        if (level == 0) {
            ApplyFormatToRange(sample, piece, 0, false);
            p->TakeMarks(from, to);
            marked = true;
        } else if (from < to || caret_only) {
            ApplyFormatToRange(sample, piece, 0, false);
            marked = true;
        } else if (revision != 0 && RunRevisionBelow(p, from, revision)) {
            p->SetMarkForUser(from, revision);
            InvalidatePagesForRange(ScriptRange(ScriptPosition(p, from)));
            marked = true;
        }
        any_marked = any_marked || marked;
        if (marked) {
            p->MergeLeaves();
            ClearMisspellings(p, 0);
        }
        if (p == last)
            break;
    }
    if (!keep_pages && any_marked)
        InvalidatePagesForRange(range);
}

void Screenplay::MarkRevisedAt(const ScriptPosition& position, uint32_t level, bool keep_pages)
{
    if (active_swapper != nullptr || position.paragraph == nullptr)
        return;
    if (level == 0)
        level = revision;
    if (!revision_mode || level == 0 || !RunRevisionBelow(position.paragraph, position.offset, level))
        return;
    position.paragraph->SetMarkForUser(position.offset, level);
    if (!keep_pages)
        InvalidatePagesForRange(ScriptRange(position));
}
