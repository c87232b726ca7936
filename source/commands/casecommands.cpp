#include "commands/casecommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The range is a non-empty span inside one paragraph.
bool IsSpanOfOneParagraph(const ScriptRange& range)
{
    return range.start.paragraph != nullptr && range.start.paragraph == range.end.paragraph &&
           range.start.offset < range.end.offset;
}

}  // namespace

wxString ChangeCase(const wxString& span, int32_t mode)
{
    wxString out(span);
    for (size_t i = 0; i < span.length(); ++i) {
        const wxUniChar c = span[i];
        if (!IsLetter(c))
            continue;
        switch (mode) {
        case kCaseUpper:
            if (!IsUpperCase(c))
                out[i] = ToUpperChar(c);
            break;
        case kCaseLower:
            if (IsUpperCase(c))
                out[i] = ToLowerChar(c);
            break;
        case kCaseTitle:
            if (i > 0 && span[i - 1] != wxUniChar(' ')) {
                if (IsUpperCase(c))
                    out[i] = ToLowerChar(c);
            } else if (IsLowerCase(c)) {
                out[i] = ToUpperChar(c);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

// ---- SelectionCaseCommand

SelectionCaseCommand::SelectionCaseCommand(Screenplay* screenplay, const ScriptRange& range, int32_t mode)
    : ScriptCommand(screenplay, _("Change Case"), false), m_mode(mode)
{
    m_range = range;
}

ScriptCommand::Bracket SelectionCaseCommand::DoBracket()
{
    if (!IsSpanOfOneParagraph(m_range))
        return {kCheckOnly};
    return {kRelayout, kTouched, {}, true};
}

bool SelectionCaseCommand::DoChange()
{
    if (!IsSpanOfOneParagraph(m_range))
        return true;
    m_saved_text = m_range.start.paragraph->GetText();
    const auto length = static_cast<int32_t>(m_saved_text.length());
    const auto from = static_cast<size_t>(std::clamp(m_range.start.offset, 0, length));
    const auto to = static_cast<size_t>(std::clamp(m_range.end.offset, 0, length));
    const wxString text = m_saved_text.Left(from) +
                          ChangeCase(m_saved_text.Mid(from, to > from ? to - from : 0), m_mode) +
                          m_saved_text.Mid(std::max(from, to));
    WriteBack(text);
    return true;
}

bool SelectionCaseCommand::UndoChange()
{
    if (IsSpanOfOneParagraph(m_range))
        WriteBack(m_saved_text);
    return true;
}

void SelectionCaseCommand::WriteBack(const wxString& text)
{
    Paragraph* p = m_range.start.paragraph;
    // Each run keeps its length; a text of another length (the paragraph
    // changed outside the history) is not written.
    if (static_cast<int32_t>(text.length()) == p->GetLength()) {
        size_t at = 0;
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            RunText& run_text = p->GetLeaf(i)->text;
            if (run_text.empty())
                continue;
            run_text = text.Mid(at, run_text.length());
            at += run_text.length();
        }
    }
    m_screenplay->edit.SetSelection(m_range);
}

void SelectionCaseCommand::AfterDo()
{
    if (!IsSpanOfOneParagraph(m_range))
        return;
    Collaboration().SendModify(m_range);
    UpdateTouched(m_range);
}

// ---- AutoCapitalizeCommand

AutoCapitalizeCommand::AutoCapitalizeCommand(Screenplay* screenplay, const ScriptPosition& position)
    : ScriptCommand(screenplay, _("Autocapitalize"), true)
{
    m_position = position;
}

RunText* AutoCapitalizeCommand::RunTextAt(size_t& index) const
{
    Paragraph* p = m_position.paragraph;
    if (!m_position.IsValid() || m_position.offset < 0)
        return nullptr;
    int32_t start = 0;
    for (size_t i = 0; i < p->GetLeafCount(); ++i) {
        RunText& text = p->GetLeaf(i)->text;
        const auto length = static_cast<int32_t>(text.length());
        if (m_position.offset < start + length) {
            index = static_cast<size_t>(m_position.offset - start);
            return &text;
        }
        start += length;
    }
    return nullptr;
}

bool AutoCapitalizeCommand::DoChange()
{
    size_t index = 0;
    if (RunText* text = RunTextAt(index)) {
        m_saved_char = (*text)[index];
        text->SetChar(index, ToUpperChar(m_saved_char));
    }
    Finish();
    return true;
}

bool AutoCapitalizeCommand::UndoChange()
{
    size_t index = 0;
    RunText* text = RunTextAt(index);
    if (m_saved_char != 0 && text != nullptr)
        text->SetChar(index, m_saved_char);
    Finish();
    return true;
}

void AutoCapitalizeCommand::Finish()
{
    const ScriptRange letter(m_position, ScriptPosition(m_position.paragraph, m_position.offset + 1));
    Collaboration().SendModify(letter);
    UpdateTouched(letter);
}

// ---- Builders

bool ScriptEditor::DoSelectionCase(bool cycle, bool force_upper)
{
    if (m_script.viewer == nullptr || !m_script.HasSelection())
        return false;
    const ScriptRange range = m_script.edit.selection;
    // A change of case works inside one paragraph; the callers narrow a
    // selection over several paragraphs to its first before they ask.
    if (!IsSpanOfOneParagraph(range))
        return false;
    const wxString text = range.start.paragraph->GetText();
    const size_t end = std::min(static_cast<size_t>(range.end.offset), text.length());
    bool some_upper = false;
    bool some_lower = false;
    for (size_t i = static_cast<size_t>(range.start.offset); i < end; ++i) {
        if (IsUpperCase(text[i]))
            some_upper = true;
        else if (IsLowerCase(text[i]))
            some_lower = true;
    }
    int32_t mode = kCaseLower;
    if (force_upper)
        mode = kCaseUpper;
    else if (!cycle)
        mode = some_lower ? kCaseUpper : kCaseLower;
    else if (some_lower)
        mode = some_upper ? kCaseLower : kCaseUpper;
    else if (some_upper)
        mode = kCaseTitle;
    return m_processor->Submit(new SelectionCaseCommand(&m_script, range, mode), true);
}

bool ScriptEditor::DoAutoCapitalize(const ScriptPosition& position)
{
    if (!position.IsValid() || position.offset < 0 || position.offset >= position.paragraph->GetLength())
        return false;
    if (!IsLowerCase(position.paragraph->GetText()[static_cast<size_t>(position.offset)]))
        return false;
    return m_processor->Submit(new AutoCapitalizeCommand(&m_script, position), true);
}
