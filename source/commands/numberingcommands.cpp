#include "commands/numberingcommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/numbering.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

NumberingInfo::NumberingInfo()
{
    number_start = wxS("1");
    number_format = wxS("#");
    omitted_text = _("OMITTED");
    number_position = 3;
}

NumberingInfo NumberingInfo::From(const ScriptStyle& style, int32_t index)
{
    NumberingInfo info;
    static_cast<ScriptNumbering&>(info) = style;
    info.style_index = index;
    return info;
}

void NumberingInfo::ApplyTo(ScriptStyle& style) const
{
    const bool locked = style.number_locked;
    static_cast<ScriptNumbering&>(style) = *this;
    style.number_locked = locked;
    style.set_mask |= kStyleNumbering;
}

namespace {

bool IsValidStyleIndex(const Screenplay& screenplay, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < screenplay.styles.size();
}

// A built-in element takes in every style derived from it. A writer's own
// element is looked for along the base chain of the paragraph's style, so
// that its paragraphs are found as its numbers are stored.
bool IsOfElement(const Screenplay& screenplay, int32_t index, const Paragraph& p)
{
    if (index < kBuiltinCount)
        return p.style->IsBuiltinType(index);
    const ScriptStyle* element = screenplay.styles[static_cast<size_t>(index)];
    const ScriptStyle* style = p.style->GetBaseStyle();
    for (size_t steps = 0; steps <= screenplay.styles.size(); ++steps) {
        if (style == element)
            return true;
        if (style->IsBuiltin())
            return false;
        const ScriptStyle* base = style->GetBaseStyle();
        if (base == style)
            return false;
        style = base;
    }
    return false;
}

// The index of the counter a paragraph's element counts with.
int32_t NumberingIndexOf(const Screenplay& screenplay, const Paragraph& p)
{
    return screenplay.GetNumberingIndex(p.style->GetBaseStyle());
}

ScriptStyle& StyleAt(Screenplay& screenplay, int32_t index)
{
    return *screenplay.styles[static_cast<size_t>(index)];
}

// The numbering group, number_locked included, is written with a style
// only while its bit is set: a change sets it, an undo puts it back.
void SetNumberLocked(ScriptStyle& style, bool locked)
{
    style.number_locked = locked;
    style.set_mask |= kStyleNumbering;
}

void RestoreNumberingGroup(ScriptStyle& style, bool was_set)
{
    if (!was_set)
        style.set_mask &= ~static_cast<uint32_t>(kStyleNumbering);
}

}  // namespace

Paragraph* NextOfElement(const Screenplay& screenplay, int32_t index, const Paragraph* p)
{
    for (Paragraph* q = p != nullptr ? p->GetNext() : nullptr; q != nullptr; q = q->GetNext()) {
        if (IsOfElement(screenplay, index, *q))
            return q;
    }
    return nullptr;
}

Paragraph* FirstOfElement(const Screenplay& screenplay, int32_t index)
{
    Paragraph* first = screenplay.root;
    if (first == nullptr || IsOfElement(screenplay, index, *first))
        return first;
    return NextOfElement(screenplay, index, first);
}

namespace {

// Gives the k-th paragraph of the element from first on the k-th number,
// up to the end of the list.
void PutNumbersBack(const Screenplay& screenplay, int32_t index, Paragraph* first,
                    const wxArrayString& numbers)
{
    size_t k = 0;
    for (Paragraph* p = first; p != nullptr && k < numbers.GetCount();
         p = NextOfElement(screenplay, index, p))
        p->SetNumber(numbers[k++]);
}

}  // namespace

// ---- ElementNumberingCommand

ElementNumberingCommand::ElementNumberingCommand(Screenplay* screenplay,
                                                 const std::vector<NumberingInfo>& infos,
                                                 const wxString& name)
    : RelayoutCommand(screenplay, name), m_new_infos(infos)
{
}

bool ElementNumberingCommand::DoChange()
{
    m_old_infos.clear();
    m_old_group_set.clear();
    for (const NumberingInfo& info : m_new_infos) {
        if (!IsValidStyleIndex(*m_screenplay, info.style_index))
            continue;
        ScriptStyle& style = StyleAt(*m_screenplay, info.style_index);
        m_old_infos.push_back(NumberingInfo::From(style, info.style_index));
        m_old_group_set.push_back(style.IsSet(kStyleNumbering));
        info.ApplyTo(style);
    }
    RelayoutDocument();
    Collaboration().SendSettings(GetName());
    return true;
}

bool ElementNumberingCommand::UndoChange()
{
    for (size_t k = 0; k < m_old_infos.size(); ++k) {
        ScriptStyle& style = StyleAt(*m_screenplay, m_old_infos[k].style_index);
        m_old_infos[k].ApplyTo(style);
        RestoreNumberingGroup(style, m_old_group_set[k]);
    }
    RelayoutDocument();
    Collaboration().SendSettings(GetName());
    return true;
}

// ---- LockElementCommand

LockElementCommand::LockElementCommand(Screenplay* screenplay, int32_t style_index,
                                       const wxString& name)
    : ScriptCommand(screenplay, name), m_style_index(style_index)
{
}

bool LockElementCommand::DoChange()
{
    if (Paginator* paginator = m_screenplay->paginator.get()) {
        paginator->Start(1);
        paginator->Finish();
    }
    ScriptStyle& style = StyleAt(*m_screenplay, m_style_index);
    m_relock = style.number_locked;
    m_group_was_set = style.IsSet(kStyleNumbering);
    m_numbered.clear();
    wxString running;
    Paragraph* p = FirstOfElement(*m_screenplay, m_style_index);
    while (p != nullptr) {
        if (!p->Extras().number.empty()) {
            running = p->Extras().number;
        } else {
            m_numbered.push_back(p);
            if (!running.empty())
                running = m_screenplay->layout.FormatNumber(m_style_index, running, p);
            else if (!style.number_locked)
                running = style.number_start;
            p->SetNumber(running);
        }
        Paragraph* next = p->GetNext();
        for (; next != nullptr; next = next->GetNext()) {
            const int32_t counter = NumberingIndexOf(*m_screenplay, *next);
            if (counter == m_style_index)
                break;
            if (counter != 0 && static_cast<uint32_t>(counter) == style.number_reset_after)
                running = "0";
        }
        p = next;
    }
    SetNumberLocked(style, true);
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    Collaboration().SendSync(false);
    return true;
}

bool LockElementCommand::UndoChange()
{
    // Only the numbers this lock stored go: numbers the paragraphs carried
    // before stay, so that the undo gives back the document as it was.
    for (Paragraph* p : m_numbered)
        p->SetNumber(wxString());
    ScriptStyle& style = StyleAt(*m_screenplay, m_style_index);
    if (!m_relock)
        style.number_locked = false;
    RestoreNumberingGroup(style, m_group_was_set);
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    Collaboration().SendSync(false);
    return true;
}

// ---- UnlockElementCommand

UnlockElementCommand::UnlockElementCommand(Screenplay* screenplay, int32_t style_index,
                                           const wxString& name)
    : ScriptCommand(screenplay, name), m_style_index(style_index)
{
}

bool UnlockElementCommand::DoChange()
{
    m_numbers.Clear();
    for (Paragraph* p = FirstOfElement(*m_screenplay, m_style_index); p != nullptr;
         p = NextOfElement(*m_screenplay, m_style_index, p)) {
        m_numbers.Add(p->Extras().number);
        p->SetNumber(wxString());
    }
    ScriptStyle& style = StyleAt(*m_screenplay, m_style_index);
    m_group_was_set = style.IsSet(kStyleNumbering);
    SetNumberLocked(style, false);
    RefreshView();
    Collaboration().SendSync(false);
    return true;
}

bool UnlockElementCommand::UndoChange()
{
    PutNumbersBack(*m_screenplay, m_style_index, FirstOfElement(*m_screenplay, m_style_index),
                   m_numbers);
    ScriptStyle& style = StyleAt(*m_screenplay, m_style_index);
    style.number_locked = true;
    RestoreNumberingGroup(style, m_group_was_set);
    RefreshView();
    Collaboration().SendSync(false);
    return true;
}

void UnlockElementCommand::RefreshView()
{
    if (m_viewer == nullptr)
        return;
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
}

// ---- RenumberElementsCommand

RenumberElementsCommand::RenumberElementsCommand(Screenplay* screenplay, int32_t style_index,
                                                 Paragraph* start, const wxString& start_text,
                                                 const wxString& name)
    : RelayoutCommand(screenplay, name), m_style_index(style_index), m_start(start),
      m_start_text(start_text)
{
    m_position = ScriptPosition(screenplay->root, 0);
}

Paragraph* RenumberElementsCommand::FirstParagraph() const
{
    if (IsOfElement(*m_screenplay, m_style_index, *m_start))
        return m_start;
    return NextOfElement(*m_screenplay, m_style_index, m_start);
}

bool RenumberElementsCommand::DoChange()
{
    m_numbers.Clear();
    // The numbers after a negative start go on from 1, not from a
    // negative count that no label can show.
    int64_t value = std::max<int64_t>(0, LeadingNumber(m_start_text));
    bool first = true;
    for (Paragraph* p = FirstParagraph(); p != nullptr;
         p = NextOfElement(*m_screenplay, m_style_index, p)) {
        m_numbers.Add(p->Extras().number);
        if (first)
            p->SetNumber(m_start_text);
        else
            p->SetNumber(wxString::Format("%lld", static_cast<long long>(++value)));
        first = false;
    }
    RelayoutDocument();
    Collaboration().SendSync(false);
    return true;
}

bool RenumberElementsCommand::UndoChange()
{
    PutNumbersBack(*m_screenplay, m_style_index, FirstParagraph(), m_numbers);
    RelayoutDocument();
    Collaboration().SendSync(false);
    return true;
}

// ---- EditElementNumberCommand

EditElementNumberCommand::EditElementNumberCommand(Screenplay* screenplay, Paragraph* paragraph,
                                                   const wxString& number)
    : RelayoutCommand(screenplay, _("Edit Number")), m_paragraph(paragraph), m_new_number(number)
{
    m_position = ScriptPosition(screenplay->root, 0);
    if (m_viewer == nullptr)
        return;
    const ScriptRange selection = m_screenplay->edit.selection;
    const ScriptPosition caret = m_screenplay->edit.caret;
    if (selection.IsValid() && selection.start != selection.end && selection.end >= selection.start)
        m_position = selection.start;
    else if (caret.IsValid())
        m_position = caret;
}

bool EditElementNumberCommand::DoChange()
{
    m_old_number = m_paragraph->Extras().number;
    m_paragraph->SetNumber(m_new_number);
    Publish();
    UpdateTouched(ScriptRange(ScriptPosition(m_paragraph, 0), ScriptPosition(m_paragraph, 0)));
    return true;
}

bool EditElementNumberCommand::UndoChange()
{
    m_paragraph->SetNumber(m_old_number);
    Publish();
    return true;
}

void EditElementNumberCommand::Publish()
{
    RelayoutDocument();
    Collaboration().SendPara(m_paragraph);
}

// ---- Builders

bool ScriptEditor::DoElementNumbering(const std::vector<NumberingInfo>& infos, const wxString& name)
{
    return m_processor->Submit(new ElementNumberingCommand(&m_script, infos, name));
}

bool ScriptEditor::DoLockElement(int32_t style_index, bool relock)
{
    if (!IsValidStyleIndex(m_script, style_index))
        return false;
    const ScriptStyle& style = *m_script.styles[static_cast<size_t>(style_index)];
    if (style.number_locked && !relock)
        return false;
    const wxString name = wxString::Format(
        style.number_locked ? _("Relock %s Numbers") : _("Lock %s Numbers"), style.name);
    return m_processor->Submit(new LockElementCommand(&m_script, style_index, name));
}

bool ScriptEditor::DoUnlockElement(int32_t style_index)
{
    if (!IsValidStyleIndex(m_script, style_index) || !m_script.styles[static_cast<size_t>(style_index)]->number_locked)
        return false;
    const wxString name =
        wxString::Format(_("Unlock %s Numbers"), m_script.styles[static_cast<size_t>(style_index)]->name);
    return m_processor->Submit(new UnlockElementCommand(&m_script, style_index, name));
}

bool ScriptEditor::DoRenumberElements(int32_t style_index, Paragraph* start, const wxString& start_text)
{
    if (start == nullptr || !IsValidStyleIndex(m_script, style_index) ||
        !m_script.styles[static_cast<size_t>(style_index)]->number_locked)
        return false;
    const wxString name =
        wxString::Format(_("Renumber %s Numbers"), m_script.styles[static_cast<size_t>(style_index)]->name);
    return m_processor->Submit(
        new RenumberElementsCommand(&m_script, style_index, start, start_text, name));
}

bool ScriptEditor::DoEditElementNumber(Paragraph* paragraph, const wxString& number)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new EditElementNumberCommand(&m_script, paragraph, number));
}
