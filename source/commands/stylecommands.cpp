#include "commands/stylecommands.h"

#include "commands/currentrange.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

namespace {

// Calls visit for each paragraph from the range's first to its last along
// the chain, stopping at the chain's end when the last is not reached.
template <class Visit>
void ForEachParagraph(const ScriptRange& range, Visit visit)
{
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        visit(p);
        if (p == range.end.paragraph)
            break;
    }
}

// From offset 0 of the range's first paragraph to the end of its last.
ScriptRange WholeParagraphsOf(const ScriptRange& range)
{
    Paragraph* last = range.end.paragraph;
    return ScriptRange(ScriptPosition(range.start.paragraph, 0),
                       ScriptPosition(last, last != nullptr ? last->GetLength() : 0));
}

void RefreshAfterStyleChange(Screenplay& screenplay)
{
    RefreshOutlineViews(screenplay);
    screenplay.changes.Publish(ScriptChange::IndentsChanged(true));
}

bool SubmitCommand(ScriptEditor& editor, ScriptCommand* command)
{
    return editor.Processor().Submit(command, true);
}

}  // namespace

void RefreshOutlineViews(Screenplay& screenplay)
{
    screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

// ---- ScriptStyleCommand

ScriptStyleCommand::ScriptStyleCommand(Screenplay* screenplay, const wxString& name,
                                       const ScriptRange& range)
    : ScriptCommand(screenplay, name), m_sample(nullptr, 0)
{
    m_range = range;
}

bool ScriptStyleCommand::DoChange()
{
    const uint32_t bits = m_sample.set_mask;
    ForEachParagraph(m_range, [&](Paragraph* p) {
        if (!m_saved)
            m_saved_styles.push_back(p->style);
        ScriptStyle own(p->style);
        own.set_mask &= ~bits;
        ScriptStyle result(nullptr, 0);
        own.Merge(result, m_sample);
        // The face a document asked for stays with the face override it
        // belongs to, as it would in the paragraph's own record.
        if (own.IsSet(kStyleFace))
            result.requested_font = own.requested_font;
        result.SetBaseStyle(*p->style->GetBaseStyle());
        if (result.align == result.GetBaseStyle()->align)
            result.set_mask &= ~kStyleAlign;
        if (!result.keepwithnext)
            result.set_mask &= ~kStyleKeepWithNext;
        if (!result.pagebreakbefore)
            result.set_mask &= ~kStylePageBreakBefore;
        p->style = result;
    });
    if (m_viewer != nullptr) {
        if (m_position.IsValid())
            m_screenplay->edit.SetCaret(m_position);
        if (m_range.IsValid())
            m_screenplay->edit.SetSelection(m_range);
    }
    m_saved = true;
    return true;
}

void ScriptStyleCommand::AfterDo()
{
    RefreshAfterStyleChange(*m_screenplay);
    const ScriptRange whole = WholeParagraphsOf(m_range);
    Collaboration().SendModify(whole);
    UpdateTouched(whole);
}

bool ScriptStyleCommand::UndoChange()
{
    size_t n = 0;
    ForEachParagraph(m_range, [&](Paragraph* p) {
        if (n < m_saved_styles.size())
            p->style = m_saved_styles[n];
        ++n;
    });
    if (m_viewer != nullptr) {
        if (m_range.IsValid())
            m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(m_position);
    }
    return true;
}

AlignmentCommand::AlignmentCommand(Screenplay* screenplay, const ScriptRange& range, int32_t align)
    : ScriptStyleCommand(screenplay, _("Alignment"), range)
{
    m_sample.align = align;
    m_sample.set_mask |= kStyleAlign;
}

KeepWithNextCommand::KeepWithNextCommand(Screenplay* screenplay, const ScriptRange& range, bool keep)
    : ScriptStyleCommand(screenplay, _("Keep With Next"), range)
{
    m_sample.keepwithnext = keep;
    m_sample.set_mask |= kStyleKeepWithNext;
}

PageBreakCommand::PageBreakCommand(Screenplay* screenplay, const ScriptRange& range, bool page_break)
    : ScriptStyleCommand(screenplay, _("Page Break"), range)
{
    m_sample.pagebreakbefore = page_break;
    m_sample.set_mask |= kStylePageBreakBefore;
}

// ---- ScriptStyleByNameCommand

ScriptStyleByNameCommand::ScriptStyleByNameCommand(Screenplay* screenplay, const ScriptRange& range,
                                                   const wxString& element)
    : ScriptCommand(screenplay, wxGetTranslation(element)), m_element_name(element)
{
    m_range = range;
}

ScriptStyleByNameCommand::~ScriptStyleByNameCommand() = default;

bool ScriptStyleByNameCommand::DoChange()
{
    m_saved_styles.clear();
    m_saved_numbers.Clear();
    m_saved_levels.clear();
    m_saved_runs.clear();
    m_saved_marks.clear();
    ForEachParagraph(m_range, [this](Paragraph* p) { ChangeParagraph(p); });
    if (m_viewer != nullptr) {
        if (m_position.IsValid())
            m_screenplay->edit.SetCaret(m_position);
        m_screenplay->edit.ClearSelection();
    }
    return true;
}

void ScriptStyleByNameCommand::AfterDo()
{
    AfterUndo();
    UpdateTouched(m_range);
}

void ScriptStyleByNameCommand::AfterUndo()
{
    RefreshAfterStyleChange(*m_screenplay);
    Collaboration().SendModify(WholeParagraphsOf(m_range));
}

void ScriptStyleByNameCommand::ChangeParagraph(Paragraph* p)
{
    m_saved_styles.push_back(p->style);
    m_saved_numbers.Add(p->Extras().number);
    m_saved_levels.push_back(p->outline_level);
    m_saved_runs.push_back(p->GetLeaves());
    m_saved_marks.push_back(p->Extras().marks);

    p->SetNumber(wxString());
    const ScriptStyle plain(nullptr, 0);
    for (size_t i = 0; i < p->GetLeafCount(); ++i) {
        TextLeaf& run = *p->GetLeaf(i);
        const bool image = run.IsImage();
        if (image) {
            ScriptStyle format = plain;
            format.set_mask |= kStyleImage;
            run.SetFormat(format);
        } else {
            run.SetFormat(plain);
        }
    }
    const int32_t length = p->GetLength();
    if (length > 0)
        m_screenplay->MarkRangeRevised(ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, length)), 0, true);
    else
        m_screenplay->MarkRevisedAt(ScriptPosition(p, 0), 0, true);

    p->style.Change([&](ScriptStyle& changed) {
        changed.SetDefaults();
        changed.SetBaseStyle(*m_screenplay->GetStyleByName(m_element_name));
    });
    Paragraph* previous_scene =
        m_screenplay->StartsScene(p) ? m_screenplay->GetPreviousSceneStart(p) : nullptr;
    p->outline_level = previous_scene != nullptr ? previous_scene->outline_level : 0;
}

bool ScriptStyleByNameCommand::UndoChange()
{
    m_screenplay->edit.SetSelection(m_range);
    size_t n = 0;
    ForEachParagraph(m_range, [&](Paragraph* p) {
        if (n >= m_saved_styles.size())
            return;
        p->style = m_saved_styles[n];
        p->outline_level = m_saved_levels[n];
        p->SetNumber(m_saved_numbers[n]);
        p->ClearText();
        p->SetLeaves(m_saved_runs[n]);
        p->ReplaceMarks(m_saved_marks[n]);
        ++n;
    });
    if (m_viewer != nullptr && m_position.IsValid())
        m_screenplay->edit.SetCaret(m_position);
    return true;
}

// ---- Builders

bool ScriptEditor::DoAlignment(int32_t align)
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    return SubmitCommand(*this, new AlignmentCommand(&m_script, range, align));
}

bool ScriptEditor::DoKeepWithNext()
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    const bool keep = !range.start.paragraph->style->keepwithnext;
    return SubmitCommand(*this, new KeepWithNextCommand(&m_script, range, keep));
}

bool ScriptEditor::DoPageBreak()
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    m_script.edit.SetCaret(range.start);
    if (!range.start.IsValid())
        return false;
    const bool page_break = !range.start.paragraph->style->pagebreakbefore;
    return SubmitCommand(*this, new PageBreakCommand(&m_script, ScriptRange(range.start), page_break));
}

bool ScriptEditor::DoScriptStyle(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_script.styles.size())
        return false;
    return DoScriptStyleByName(m_script.styles[static_cast<size_t>(index)]->name);
}

bool ScriptEditor::DoScriptStyleByName(const wxString& name)
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    return SubmitCommand(*this, new ScriptStyleByNameCommand(&m_script, range, name));
}
