#include "commands/linecommands.h"

#include "commands/currentrange.h"
#include "commands/paragraphranges.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// An indent equal to the element's is no override of the paragraph's own.
void DropIndentsOfTheElement(ScriptStyle& style)
{
    const ScriptStyle* base = style.GetBaseStyle();
    if (style.leftindent == base->leftindent)
        style.set_mask &= ~static_cast<uint32_t>(kStyleLeftIndent);
    if (style.rightindent == base->rightindent)
        style.set_mask &= ~static_cast<uint32_t>(kStyleRightIndent);
}

}  // namespace

// ---- ParagraphRevisionMarker

void ParagraphRevisionMarker::RecordAndMark(Paragraph* paragraph)
{
    m_paragraph = paragraph;
    m_recorded = paragraph->GetMarkAt(0);
    m_recorded.at = 0;
    m_owner->GetScreenplay()->MarkRevisedAt(ScriptPosition(paragraph, 0), 0, false);
}

void ParagraphRevisionMarker::Restore()
{
    // The mark goes back on the paragraph it came from, even when the
    // owner was built with the caret in another paragraph (a selection
    // running on from the paragraph).
    if (m_recorded.at >= 0 && m_paragraph != nullptr) {
        m_paragraph->RemoveMarkAt(0);
        m_paragraph->RestoreMark(m_recorded);
    }
    EditState& edit = m_owner->GetScreenplay()->edit;
    edit.SetCaret(m_owner->GetPosition());
    edit.ClearSelection();
}

// ---- AdjustIndentationCommand

AdjustIndentationCommand::AdjustIndentationCommand(Screenplay* screenplay, const ScriptRange& range,
                                                   int32_t left_indent, int32_t right_indent)
    : ScriptCommand(screenplay, _("Adjust Line Length")), m_left_indent(left_indent),
      m_right_indent(right_indent)
{
    m_range = range;
}

bool AdjustIndentationCommand::DoChange()
{
    m_old_left_indents.clear();
    m_old_right_indents.clear();
    m_saved_marks.clear();
    const uint32_t last_index = m_range.end.paragraph->index;
    for (Paragraph* p = m_range.start.paragraph; p != nullptr; p = p->GetNext()) {
        const ScriptStyle& style = p->style;
        const ScriptStyle* base = style.GetBaseStyle();
        m_old_left_indents.push_back(style.IsSet(kStyleLeftIndent) ? style.leftindent : base->leftindent);
        m_old_right_indents.push_back(style.IsSet(kStyleRightIndent) ? style.rightindent : base->rightindent);
        p->style.Change([this](ScriptStyle& changed) {
            changed.leftindent = m_left_indent;
            changed.rightindent = m_right_indent;
            changed.set_mask |= kStyleLeftIndent | kStyleRightIndent;
            DropIndentsOfTheElement(changed);
        });
        m_screenplay->changes.Publish(ScriptChange::RulerChanged(true));
        m_saved_marks.push_back(p->GetMarkAt(0));
        m_saved_marks.back().at = 0;
        m_screenplay->MarkRevisedAt(ScriptPosition(p, 0), 0, false);
        if (m_viewer != nullptr && m_screenplay->edit.caret.paragraph != p)
            m_screenplay->edit.SetCaret(ScriptPosition(p, p->GetLength()));
        if (p->index >= last_index)
            break;
    }
    Finish();
    return true;
}

bool AdjustIndentationCommand::UndoChange()
{
    Paragraph* p = m_range.start.paragraph;
    for (size_t n = 0; n < m_old_left_indents.size() && p != nullptr; ++n, p = p->GetNext()) {
        p->style.Change([&](ScriptStyle& changed) {
            changed.leftindent = m_old_left_indents[n];
            changed.rightindent = m_old_right_indents[n];
            changed.set_mask |= kStyleLeftIndent | kStyleRightIndent;
            DropIndentsOfTheElement(changed);
        });
        p->RemoveMarkAt(0);
        p->RestoreMark(m_saved_marks[n]);
        m_screenplay->changes.Publish(ScriptChange::RulerChanged(true));
        if (m_viewer != nullptr) {
            if (m_screenplay->edit.caret.paragraph != p)
                m_screenplay->edit.SetCaret(ScriptPosition(p, p->GetLength()));
        }
    }
    m_screenplay->edit.RestoreCaret(m_position);
    Finish();
    return true;
}

void AdjustIndentationCommand::Finish()
{
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
}

void AdjustIndentationCommand::AfterDo()
{
    AfterUndo();
    UpdateTouched(m_range);
}

void AdjustIndentationCommand::AfterUndo()
{
    Collaboration().SendModify(WholeParagraphs(m_range.start.paragraph, m_range.end.paragraph));
}

// ---- AutoAdjustLinesCommand

// What the walk over the cells keeps of the text cell before the current
// one.
struct AutoAdjustLinesCommand::PreviousCell {
    bool exists = false;
    wxString text;
    Paragraph* paragraph = nullptr;
    int32_t x = 0;
    int32_t width = 0;
    int32_t line_number = 0;
    size_t page = 0;
};

AutoAdjustLinesCommand::AutoAdjustLinesCommand(Screenplay* screenplay, const ScriptRange& range,
                                               int32_t extension, const wxString& element_name)
    : ScriptCommand(screenplay, _("Auto Adjust Lines")), m_extension(extension),
      m_element_name(element_name)
{
    m_range = range;
    const bool empty = range.start.paragraph == range.end.paragraph && range.end.offset <= range.start.offset;
    if (!range.start.IsValid() || !range.end.IsValid() || !(range.end >= range.start) || empty) {
        Paragraph* last = screenplay->GetLastParagraph();
        m_range = WholeParagraphs(screenplay->root, last);
    }
}

bool AutoAdjustLinesCommand::IsCandidate(const LayoutCell& cell, const PreviousCell& previous,
                                         size_t page) const
{
    if (cell.last_line == 0 || !previous.exists || previous.text.empty())
        return false;
    const wxString text = GetCellText(cell);
    if (text.empty() || text == wxS("\n") || previous.text.EndsWith(wxS("\n")))
        return false;
    if (previous.paragraph != cell.range_start.paragraph)
        return false;
    if (cell.line_number != previous.line_number + 1 && previous.page >= page)
        return false;
    const Paragraph* p = cell.range_start.paragraph;
    return m_element_name.empty() || p->style->basestyle == m_element_name;
}

void AutoAdjustLinesCommand::AdjustIfItFits(Paragraph* p, const LayoutCell& cell,
                                            const PreviousCell& previous)
{
    const int32_t element_right = m_screenplay->ResolveStyle(*p->style->GetBaseStyle()).rightindent;
    const int32_t new_right = element_right - m_extension;
    const int limit = m_viewer->ConvertXToPixels(m_screenplay->page_width - m_screenplay->margin_right -
                                                 element_right + m_extension);
    if (previous.x + previous.width + cell.width - 1 >= limit)
        return;
    if (p->style->IsSet(kStyleRightIndent) && p->style->rightindent <= new_right)
        return;
    m_adjusted_paragraphs.push_back(p);
    m_old_right_indents.push_back(p->style->rightindent);
    m_old_right_set.push_back(p->style->IsSet(kStyleRightIndent));
    p->style.Change([&](ScriptStyle& changed) {
        changed.rightindent = new_right;
        changed.set_mask |= kStyleRightIndent;
    });
    m_saved_marks.push_back(p->GetMarkAt(0));
    m_saved_marks.back().at = 0;
    p->RemoveMarkAt(0);
    if (m_screenplay->revision_mode && m_screenplay->revision != 0)
        p->SetMarkForUser(0, m_screenplay->revision);
    m_screenplay->edit.SetCaret(ScriptPosition(p, p->GetLength()));
}

bool AutoAdjustLinesCommand::DoChange()
{
    m_screenplay->root->RenumberFrom(0, true);
    m_adjusted_paragraphs.clear();
    m_old_right_indents.clear();
    m_old_right_set.clear();
    m_saved_marks.clear();
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator != nullptr && m_viewer != nullptr) {
        paginator->Finish();
        const uint32_t first_index = m_range.start.paragraph->index;
        const uint32_t last_index = m_range.end.paragraph->index;
        const PageInfoArray& pages = paginator->GetPages();
        PreviousCell previous;
        for (size_t n = 0; n < pages.GetCount(); ++n) {
            const PageInfo& page = pages.Item(n);
            if (page.end.paragraph != nullptr && page.end.paragraph->index < first_index)
                continue;
            if (page.start.paragraph != nullptr && page.start.paragraph->index > last_index)
                break;
            for (size_t i = 0; i < page.layout.GetCount(); ++i) {
                const LayoutCell& cell = page.layout[i];
                if (cell.text_cell == 0 || cell.range_start.paragraph == nullptr ||
                    cell.range_start.paragraph == nullptr || cell.range_start.paragraph->index < first_index)
                    continue;
                if (cell.range_start.paragraph->index > last_index)
                    break;
                if (IsCandidate(cell, previous, n))
                    AdjustIfItFits(cell.range_start.paragraph, cell, previous);
                previous = PreviousCell{true, GetCellText(cell), cell.range_start.paragraph, cell.x,
                                        cell.width, cell.line_number, n};
            }
        }
    }
    Finish();
    return true;
}

bool AutoAdjustLinesCommand::UndoChange()
{
    for (size_t n = 0; n < m_adjusted_paragraphs.size(); ++n) {
        Paragraph* p = m_adjusted_paragraphs[n];
        p->style.Change([&](ScriptStyle& changed) {
            changed.rightindent = m_old_right_indents[n];
            if (m_old_right_set[n])
                changed.set_mask |= kStyleRightIndent;
            else
                changed.set_mask &= ~static_cast<uint32_t>(kStyleRightIndent);
        });
        p->RemoveMarkAt(0);
        if (m_saved_marks[n].revision != 0)
            p->RestoreMark(m_saved_marks[n]);
        m_screenplay->edit.SetCaret(ScriptPosition(p, p->GetLength()));
    }
    m_screenplay->edit.RestoreCaret(m_position);
    Finish();
    return true;
}

void AutoAdjustLinesCommand::Finish()
{
    if (m_viewer != nullptr) {
        // An expanded ruler showing the selection's own indents stays as
        // it is; otherwise it shows or hides itself for the new lines.
        const bool own_indents = m_viewer->RulerHasSelectionIndents();
        if (!own_indents || !m_viewer->IsRulerShown())
            m_screenplay->changes.Publish(ScriptChange::IndentsChanged(false));
        else
            m_screenplay->changes.Publish(ScriptChange::RulerChanged(false));
    }
}

void AutoAdjustLinesCommand::AfterDo()
{
    Collaboration().SendSync(false);
}

// ---- DualDialogCommand

DualDialogCommand::DualDialogCommand(Screenplay* screenplay, Paragraph* first_cue,
                                     Paragraph* second_cue, bool new_value)
    : ScriptCommand(screenplay, _("Dual Dialogue")), ParagraphRevisionMarker(this),
      m_first_cue(first_cue), m_second_cue(second_cue), m_new_value(new_value)
{
    Paragraph* last = second_cue != nullptr ? second_cue : first_cue;
    m_range = ScriptRange(ScriptPosition(first_cue, 0), ScriptPosition(last, 0));
}

bool DualDialogCommand::DoChange()
{
    m_old_first_value = m_first_cue->style->dualdialogue;
    m_old_first_set = m_first_cue->style->IsSet(kStyleDualDialogue);
    m_first_cue->style.Change([&](ScriptStyle& changed) {
        changed.set_mask |= kStyleDualDialogue;
        changed.dualdialogue = m_new_value;
    });
    if (m_second_cue != nullptr) {
        m_old_second_value = m_second_cue->style->dualdialogue;
        m_old_second_set = m_second_cue->style->IsSet(kStyleDualDialogue);
        m_second_cue->style.Change([&](ScriptStyle& changed) {
            changed.set_mask |= kStyleDualDialogue;
            changed.dualdialogue = false;
        });
    }
    RecordAndMark(m_first_cue);
    return true;
}

bool DualDialogCommand::UndoChange()
{
    Restore();
    // The values go back with their set-mask bits as they were, so that a
    // cue that took its value from its element does so again.
    const auto put_back = [](Paragraph* cue, bool value, bool set) {
        cue->style.Change([value, set](ScriptStyle& changed) {
            changed.dualdialogue = value;
            if (set)
                changed.set_mask |= kStyleDualDialogue;
            else
                changed.set_mask &= ~static_cast<uint32_t>(kStyleDualDialogue);
        });
    };
    put_back(m_first_cue, m_old_first_value, m_old_first_set);
    if (m_second_cue != nullptr)
        put_back(m_second_cue, m_old_second_value, m_old_second_set);
    return true;
}

void DualDialogCommand::AfterDo()
{
    Collaboration().SendModify(WholeParagraphs(m_first_cue, m_first_cue));
    if (m_second_cue != nullptr)
        Collaboration().SendModify(WholeParagraphs(m_second_cue, m_second_cue));
    UpdateTouched(m_range);
}

// ---- Builders

void ScriptEditor::DoAdjustIndentation(int32_t left_indent, int32_t right_indent)
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return;
    // A line may reach into the right margin up to the page edge, and keeps
    // at least 25 tenths of a millimetre.
    right_indent = std::max(right_indent, -m_script.margin_right);
    right_indent = std::min(right_indent, m_script.page_width - m_script.margin_left - m_script.margin_right - left_indent - 25);
    m_processor->Submit(new AdjustIndentationCommand(&m_script, range, left_indent, right_indent), true);
}

void ScriptEditor::DoAutoAdjustLines(int32_t extension, const wxString& element_name)
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return;
    m_processor->Submit(new AutoAdjustLinesCommand(&m_script, range, extension, element_name), true);
}

void ScriptEditor::DoDualDialogue(Paragraph* cue)
{
    if (cue == nullptr || cue->owner == nullptr || m_script.ResolveStyle(cue->style).column != 0)
        return;
    Paragraph* next = cue->GetNext();
    while (next != nullptr && (next->style->IsBuiltinType(kParenthetical) || next->style->IsBuiltinType(kDialogue)))
        next = next->GetNext();
    Paragraph* second = next != nullptr && next->style->IsBuiltinType(kCharacter) ? next : nullptr;
    m_processor->Submit(new DualDialogCommand(&m_script, cue, second, !cue->style->dualdialogue), true);
}
