// Small operations that other parts of the program call around their own
// work: applying a character format to a piece of a paragraph, taking
// revision marking off a range, restarting spell checking, padding number
// labels and filling a title-page field.
#include "model/screenplay.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "model/charformat.h"
#include "model/paragraph.h"
#include "model/titlepage.h"

void Screenplay::ApplyFormat(ScriptStyle& target, const ScriptStyle& sample, uint64_t effect,
                             bool keep_effects)
{
    ApplyCharacterFormat(target, sample, static_cast<int>(effect), keep_effects);
}

namespace {

void ApplyFormatToRun(TextLeaf& run, const ScriptStyle& sample, uint64_t effect, bool keep_effects)
{
    run.ChangeFormat(
        [&](ScriptStyle& format) { Screenplay::ApplyFormat(format, sample, effect, keep_effects); });
}

}  // namespace

void Screenplay::ApplyFormatToRange(const ScriptStyle& format, const ScriptRange& range,
                                    uint64_t effect, bool keep_effects)
{
    Paragraph* p = range.start.paragraph;
    if (p == nullptr || p != range.end.paragraph)
        return;
    p->SplitLeaf(range.start.offset);
    p->SplitLeaf(range.end.offset);
    const LeafIndex from = p->GetLeafIndex(range.start.offset);
    const LeafIndex to = p->GetLeafIndex(range.end.offset);
    if (from.index == to.index && from.start == to.start) {
        // An empty range: the run there carries the format for typing.
        ApplyFormatToRun(*p->GetLeaf(from.index), format, effect, keep_effects);
        return;
    }
    for (size_t k = from.index; k < to.index; ++k)
        ApplyFormatToRun(*p->GetLeaf(k), format, effect, keep_effects);
}

void Screenplay::ClearRevisionMarks(const ScriptRange& range, bool no_invalidate)
{
    Paragraph* const last = range.end.paragraph;
    if (range.start.paragraph == nullptr || last == nullptr)
        return;
    ScriptStyle sample(nullptr, 0);
    sample.SetRevision(0);
    sample.set_mask |= kStyleRevision;
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        const int32_t from = p == range.start.paragraph ? range.start.offset : 0;
        const int32_t to = p == last ? range.end.offset : p->GetLength();
        ApplyFormatToRange(sample, ScriptRange(ScriptPosition(p, from), ScriptPosition(p, to)), 0,
                           false);
        p->TakeMarks(from, to);
        p->MergeLeaves();
        if (p == last)
            break;
    }
    // Marking the range's pages for layout needs the page table, which the
    // model does not hold yet; callers relay the view out themselves.
    static_cast<void>(no_invalidate);
}

void Screenplay::RecheckSpelling(bool keep_marks)
{
    for (Paragraph* p = root; p != nullptr; p = p->GetNext()) {
        if (keep_marks)
            p->spelling_checked = false;
        else
            ClearMisspellings(p, 0);
    }
    if (spelling_thread != nullptr)
        spelling_thread->MarkDirty(root, false);
    changes.Publish(ScriptChange::TextOf(nullptr));
}

wxString Screenplay::PadNumberLabel(const wxString& label, int width)
{
    if (width <= 0 || label.empty())
        return label;
    int digits = 0;
    while (digits < static_cast<int>(label.length()) && label[digits] >= '0' &&
           label[digits] <= '9')
        ++digits;
    if (digits >= width)
        return label;
    return wxString('0', static_cast<size_t>(width - digits)) + label;
}

void Screenplay::SetTitlePageField(const wxString& name, const wxString& text)
{
    if (title_page != nullptr)
        SetBookmarkText(text, name, title_page->GetRoot());
}
