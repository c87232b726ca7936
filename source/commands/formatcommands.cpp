// Character format commands, their builders and the format queries of the
// format panel and the menus.
#include "commands/formatcommands.h"

#include "commands/currentrange.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/colours.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

namespace {

// Calls f(paragraph, from, to) for each paragraph of the range with the
// piece of the range that lies in it.
template <class F>
void ForEachPart(const ScriptRange& range, F f)
{
    Paragraph* const last = range.end.paragraph;
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        const int32_t from = p == range.start.paragraph ? range.start.offset : 0;
        const int32_t to = p == last ? range.end.offset : p->GetLength();
        f(p, from, to);
        if (p == last)
            break;
    }
}

// An empty piece of a paragraph that has text (a range that ends at a
// paragraph's start or begins at its end) holds nothing to format.
bool IsEmptyPieceOfText(const Paragraph* p, int32_t from, int32_t to)
{
    return from == to && p->GetLength() > 0;
}

}  // namespace

CharacterStyleCommand::CharacterStyleCommand(Screenplay* screenplay, const ScriptRange& range,
                                             const wxString& name, const ScriptStyle& sample,
                                             int selector, int flag)
    : ScriptCommand(screenplay, name), m_sample(sample), m_selector(selector), m_flag(flag)
{
    // Only run formats change: the spelling of the range stays as it is.
    m_skip_spelling = true;
    m_range = range;
    if (m_viewer == nullptr)
        return;
    Paragraph* p = range.start.paragraph;
    if (!m_screenplay->edit.caret.IsValid() && p != nullptr && p->GetLength() == 0 &&
        range.end.paragraph == p && range.end.offset - range.start.offset == 1) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->edit.SetCaret(range.start);
        m_range.end = m_range.start;
    }
    m_caret = m_screenplay->edit.caret;
}

bool CharacterStyleCommand::DoChange()
{
    m_saved_runs.clear();
    m_saved_marks.clear();
    ForEachPart(m_range, [this](Paragraph* p, int32_t from, int32_t to) {
        m_saved_marks.push_back(p->Extras().marks);
        if (IsEmptyPieceOfText(p, from, to)) {
            m_saved_runs.push_back(std::make_unique<TextLeaves>());
            return;
        }
        m_saved_runs.push_back(from == to ? p->GetLeaves().Clone()
                                          : std::make_unique<TextLeaves>(p->CopyLeaves(from, to)));
        const ScriptRange part(ScriptPosition(p, from), ScriptPosition(p, to));
        m_screenplay->ApplyFormatToRange(m_sample, part, static_cast<uint64_t>(m_selector), m_flag != 0);
        m_screenplay->MarkRangeRevised(part, 0, false);
        if (from < to)
            p->MergeLeaves();
    });
    FinishChange();
    return true;
}

bool CharacterStyleCommand::UndoChange()
{
    size_t n = 0;
    ForEachPart(m_range, [this, &n](Paragraph* p, int32_t from, int32_t to) {
        if (n >= m_saved_runs.size())
            return;
        const TextLeaves& saved = *m_saved_runs[n];
        p->ReplaceMarks(m_saved_marks[n]);
        ++n;
        if (IsEmptyPieceOfText(p, from, to))
            return;
        if (from == to) {
            p->SetLeaves(saved);
            return;
        }
        p->CutLeaves(from, to);
        p->SplitLeaf(from);
        p->InsertLeaves(saved, p->GetLeafIndex(from).index);
        p->MergeLeaves();
    });
    FinishChange();
    return true;
}

ScriptPosition CharacterStyleCommand::CaretAfter() const
{
    if (m_caret.IsValid())
        return m_position == m_range.start ? m_range.start : m_range.end;
    return m_caret;
}

void CharacterStyleCommand::FinishChange()
{
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(CaretAfter());
    }
}

void CharacterStyleCommand::AfterDo()
{
    m_screenplay->edit.SetCaret(CaretAfter());
    Collaboration().SendModify(m_range);
    UpdateTouched(m_range);
}

// ---- Builders

void ScriptEditor::DoSelectionStyle(const ScriptStyle& sample, const wxString& name, int selector,
                                  int flag)
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return;
    if (range.start == range.end) {
        EndTyping(true, false);
        if (m_script.typing_format == nullptr)
            m_script.typing_format = std::make_unique<ScriptStyle>(m_script.GetCharacterFormatAt(range.start));
        m_script.ApplyFormat(*m_script.typing_format, sample, static_cast<uint64_t>(selector), flag != 0);
        m_script.changes.Publish(ScriptChange::StylesChanged());
        return;
    }
    // Another writer's typing holds the paragraph: its copy of the words
    // would overwrite theirs.
    if (RefusedByTypingLock(range))
        return;
    m_processor->Submit(new CharacterStyleCommand(&m_script, range, name, sample, selector, flag), true);
}

namespace {

// The on-off formats: a sample with the attribute on or off (bold,
// italic, underline, strikethrough), and the effect bits its query
// compares.
ScriptStyle ToggleSample(uint32_t attribute, bool on)
{
    ScriptStyle sample;
    switch (attribute) {
    case kStyleWeight:
        sample.weight = on ? kWeightBold : kWeightNormal;
        break;
    case kStyleSlant:
        sample.slant = on ? kSlantItalic : kSlantUpright;
        break;
    case kStyleUnderline:
        sample.underline = on ? 1 : 0;
        break;
    case kStyleEffects:
        if (on)
            sample.AddEffects(kEffectStrikethrough);
        break;
    default:
        break;
    }
    return sample;
}

uint32_t ToggleEffects(uint32_t attribute)
{
    return attribute == kStyleEffects ? static_cast<uint32_t>(kEffectStrikethrough) : 0;
}

bool HasToggle(const ScriptEditor& editor, uint32_t attribute)
{
    return editor.SelectionHasFormat(ToggleSample(attribute, true), attribute, ToggleEffects(attribute), 0);
}

// Switches the attribute off when both ends of the range have it, else on.
void Toggle(ScriptEditor& editor, uint32_t attribute, const wxString& name)
{
    ScriptStyle sample = ToggleSample(attribute, !HasToggle(editor, attribute));
    sample.set_mask = attribute;
    editor.DoSelectionStyle(sample, name, static_cast<int>(ToggleEffects(attribute)), 0);
}

}  // namespace

void ScriptEditor::DoSelectionBold()
{
    Toggle(*this, kStyleWeight, _("Bold"));
}

void ScriptEditor::DoSelectionItalic()
{
    Toggle(*this, kStyleSlant, _("Italic"));
}

void ScriptEditor::DoSelectionUnderline()
{
    Toggle(*this, kStyleUnderline, _("Underline"));
}

void ScriptEditor::DoSelectionStrikethrough()
{
    Toggle(*this, kStyleEffects, _("Strikethrough"));
}

void ScriptEditor::DoSelectionHighlight(int index)
{
    if (index != -1) {
        DoSelectionHighlight(GetHighlightColour(index));
        return;
    }
    const bool plain = SelectionHasFormat(ScriptStyle(), kStyleBackground, 0, 0);
    HighlightSelection(plain ? GetPrefs().GetColour("Colors/Highlight") : *wxWHITE);
}

void ScriptEditor::DoSelectionHighlight(const wxColour& colour)
{
    GetPrefs().SetColour("Colors/Highlight", colour);
    HighlightSelection(colour);
}

void ScriptEditor::HighlightSelection(const wxColour& colour)
{
    ScriptStyle sample;
    sample.SetBackgroundColour(colour);
    DoSelectionStyle(sample, _("Highlight"), 0, 0);
    if (m_script.viewer == nullptr)
        return;
    const ScriptRange selection = m_script.edit.selection;
    if (selection.IsValid()) {
        m_script.edit.SetCaret(selection.end);
        m_script.edit.ClearSelection();
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    }
}

void ScriptEditor::DoSelectionLink(const wxString& target)
{
    ScriptStyle sample;
    sample.link = target;
    if (!target.empty())
        sample.set_mask |= kStyleLink;
    DoSelectionStyle(sample, _("Link"), 0, 0);
}

void ScriptEditor::DoRemoveLink()
{
    ScriptStyle sample;
    sample.link.clear();
    sample.set_mask |= kStyleLink;
    DoSelectionStyle(sample, _("Remove Link"), 0, 0);
}

void ScriptEditor::DoSelectionTag(const wxString& label, const wxString& category)
{
    ScriptStyle sample;
    sample.tag_label = label;
    sample.tag_category = category;
    sample.set_mask |= kStyleTag;
    DoSelectionStyle(sample, _("Tag"), 0, 0);
}

void ScriptEditor::DoSelectionUntag()
{
    ScriptStyle sample;
    sample.ClearTag();
    sample.set_mask |= kStyleTag;
    DoSelectionStyle(sample, _("Untag"), 0, 0);
}

// ---- Queries

namespace {

bool FormatMatches(const ScriptStyle& sample, const ScriptStyle& format, uint32_t attribute,
                   uint64_t effects_mask)
{
    switch (attribute) {
    case kStyleColour:
        return ColoursEqual(sample.color, format.color);
    case kStyleBackground:
        return ColoursEqual(sample.bgcolor, format.bgcolor);
    case kStyleFace:
        return sample.font == format.font;
    case kStyleSize:
        return sample.size == format.size;
    case kStyleWeight:
        return sample.weight == format.weight;
    case kStyleSlant:
        return sample.slant == format.slant;
    case kStyleUnderline:
        return sample.underline == format.underline;
    case kStyleLink:
        return !format.link.empty();
    case kStyleEffects:
        return (sample.effects & effects_mask) == (format.effects & effects_mask);
    default:
        return false;
    }
}

}  // namespace

bool ScriptEditor::SelectionHasFormat(const ScriptStyle& sample, uint32_t attribute,
                                    uint32_t effects_low, uint32_t effects_high) const
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    ScriptStyle first;
    ScriptStyle last;
    if (range.start == range.end) {
        first = m_script.typing_format != nullptr ? *m_script.typing_format : m_script.GetCharacterFormatAt(range.start);
        last = first;
    } else {
        ScriptPosition first_character = range.start;
        first_character.Next();
        first = m_script.GetCharacterFormatAt(first_character);
        last = m_script.GetCharacterFormatAt(range.end);
    }
    const uint64_t mask = static_cast<uint64_t>(effects_low) | (static_cast<uint64_t>(effects_high) << 32);
    return FormatMatches(sample, m_script.ResolveStyle(first), attribute, mask) &&
           FormatMatches(sample, m_script.ResolveStyle(last), attribute, mask);
}

bool ScriptEditor::IsSelectionBold() const
{
    return HasToggle(*this, kStyleWeight);
}

bool ScriptEditor::IsSelectionItalic() const
{
    return HasToggle(*this, kStyleSlant);
}

bool ScriptEditor::IsSelectionUnderlined() const
{
    return HasToggle(*this, kStyleUnderline);
}

bool ScriptEditor::IsSelectionStrikethrough() const
{
    return HasToggle(*this, kStyleEffects);
}

bool ScriptEditor::IsSelectionLink() const
{
    return SelectionHasFormat(ScriptStyle(), kStyleLink, 0, 0);
}

bool ScriptEditor::IsSelectionHighlighted() const
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    return !SelectionHasFormat(ScriptStyle(), kStyleBackground, 0, 0);
}

bool ScriptEditor::IsSelectionAlignment(int32_t align) const
{
    ScriptRange range;
    if (!GetCurrentRange(m_script, range))
        return false;
    if (range.start != range.end && range.end.paragraph->GetLength() == 0)
        range.end.Previous();
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        if (m_script.ResolveStyle(p->style).align != align)
            return false;
        if (p == range.end.paragraph)
            break;
    }
    return true;
}
