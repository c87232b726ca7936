// Spelling corrections: the context menu's suggestions, the Check Spelling
// dialog's changes and the autocorrection of the word just typed.
#include "commands/scripteditor.h"
#include "commands/spellingcommands.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/charclass.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

void MarkParagraphDirty(Screenplay* screenplay, Paragraph* p)
{
    if (screenplay->spelling_thread != nullptr)
        screenplay->spelling_thread->MarkDirty(p, true);
}

}  // namespace

// ---- SpellingChangeCommand

SpellingChangeCommand::SpellingChangeCommand(Screenplay* screenplay, const wxString& name,
                                             const ScriptRange& word, const wxString& replacement,
                                             const ScriptPosition& caret_after)
    : ScriptCommand(screenplay, name), LeafReplacer(this), m_replacement(replacement),
      m_caret_after(caret_after)
{
    m_range = word;
}

SpellingChangeCommand::~SpellingChangeCommand() = default;

bool SpellingChangeCommand::IsNoOp() const
{
    return m_replacement.empty() || m_range.start.paragraph != m_range.end.paragraph;
}

ScriptCommand::Bracket SpellingChangeCommand::DoBracket()
{
    if (IsNoOp())
        return {kCheckOnly, kNoCheck};
    return {kRelayout, kTouched, {}, true};
}

void SpellingChangeCommand::AfterDo()
{
    if (IsNoOp())
        return;
    Collaboration().SendPara(m_range.start.paragraph);
    UpdateTouched(m_range);
}

bool SpellingChangeCommand::DoChange()
{
    if (IsNoOp())
        return true;
    ClearMisspellingsInRange(m_range);
    m_removed_runs = Replace(m_range, m_replacement);
    RemoveMisspellingAt(m_range.start);
    MarkParagraphDirty(m_screenplay, m_range.start.paragraph);
    if (m_viewer != nullptr) {
        const ScriptPosition after(m_range.start.paragraph,
                                   m_range.start.offset + static_cast<int32_t>(m_replacement.length()));
        m_screenplay->edit.SetCaret(m_caret_after.IsValid() ? m_caret_after : after);
    }
    return true;
}

bool SpellingChangeCommand::UndoChange()
{
    if (IsNoOp())
        return true;
    ClearMisspellingsInRange(m_range);
    Restore(m_range.start, static_cast<int32_t>(m_replacement.length()), m_removed_runs);
    m_screenplay->edit.SetCaret(m_position);
    MarkParagraphDirty(m_screenplay, m_range.start.paragraph);
    return true;
}

// ---- SpellCheckCommand

SpellCheckCommand::SpellCheckCommand(Screenplay* screenplay, const wxString& name,
                                     const std::vector<ScriptRange>& ranges, const wxArrayString& replacements,
                                     const std::vector<TextLeaves>& removed_runs)
    : ScriptCommand(screenplay, name), LeafReplacer(this), m_ranges(ranges), m_replacements(replacements),
      m_removed_runs(removed_runs)
{
    m_keep_editors = true;
    // The three lists run in step; a short one shortens the others.
    const size_t count = std::min({m_ranges.size(), m_replacements.size(), m_removed_runs.size()});
    m_ranges.resize(count);
    m_replacements.resize(count);
    m_removed_runs.resize(count);
}

SpellCheckCommand::~SpellCheckCommand() = default;

void SpellCheckCommand::MarkFirstDirty()
{
    if (!m_ranges.empty())
        MarkParagraphDirty(m_screenplay, m_ranges.front().start.paragraph);
}

bool SpellCheckCommand::DoChange()
{
    m_saved_editors.Clear();
    const wxString name = GetPrefs().GetString("Name");
    for (const ScriptRange& range : m_ranges) {
        if (m_range.start.paragraph == nullptr || !(range.start >= m_range.start))
            m_range.start = range.start;
        if (m_range.end.paragraph == nullptr || !(m_range.end >= range.end))
            m_range.end = range.end;
        m_saved_editors.Add(range.start.paragraph->Extras().edited_by);
        range.start.paragraph->SetEditedBy(name);
    }
    if (m_done) {
        for (size_t i = 0; i < m_ranges.size(); ++i) {
            m_position = m_ranges[i].end;
            Replace(m_ranges[i], m_replacements[i]);
        }
        if (m_position.IsValid() && m_viewer != nullptr)
            m_screenplay->edit.SetCaret(m_position);
        MarkFirstDirty();
    }
    return true;
}

void SpellCheckCommand::AfterDo()
{
    if (m_done)
        Collaboration().SendSync(false);
    m_done = true;
}

bool SpellCheckCommand::UndoChange()
{
    for (size_t i = m_ranges.size(); i-- > 0;) {
        const ScriptRange& range = m_ranges[i];
        Restore(range.start, static_cast<int32_t>(m_replacements[i].length()), m_removed_runs[i]);
        m_position = range.end;
        if (i < m_saved_editors.GetCount())
            range.start.paragraph->SetEditedBy(m_saved_editors[i]);
    }
    if (m_viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        if (m_position.IsValid())
            m_screenplay->edit.SetCaret(m_position);
    }
    MarkFirstDirty();
    return true;
}

void SpellCheckCommand::AfterUndo()
{
    Collaboration().SendSync(false);
}

// ---- Builders and entry points

bool ScriptEditor::DoSpellingChange(const ScriptRange& word, const wxString& replacement,
                                  const ScriptPosition& caret_after)
{
    m_script.edit.ClearSelection();
    return m_processor->Submit(
        new SpellingChangeCommand(&m_script, _("Correct Spelling"), word, replacement, caret_after));
}

bool ScriptEditor::DoCheckSpelling(const std::vector<ScriptRange>& ranges, const wxArrayString& replacements,
                                 const std::vector<TextLeaves>& removed_runs)
{
    if (!ranges.empty()) {
        m_script.edit.ClearSelection();
        return m_processor->Submit(
            new SpellCheckCommand(&m_script, _("Check Spelling"), ranges, replacements, removed_runs));
    }
    if (m_script.viewer != nullptr) {
        const ScriptRange selection = m_script.edit.selection;
        if (selection.IsValid())
            m_script.edit.SetCaret(selection.start);
        m_script.edit.ClearSelection();
    }
    return false;
}

bool ScriptEditor::DoSpellingSuggestion(const wxString& suggestion)
{
    if (m_script.viewer == nullptr)
        return false;
    ScriptPosition at = m_script.edit.caret;
    if (!at.IsValid())
        at = m_script.edit.selection.start;
    if (!at.IsValid())
        return false;
    for (const ParagraphRange& range : at.paragraph->Extras().misspellings) {
        if (range.first <= at.offset && at.offset <= range.last)
            return DoSpellingChange(ScriptRange(ScriptPosition(at.paragraph, range.first),
                                                ScriptPosition(at.paragraph, range.last + 1)),
                                    suggestion, ScriptPosition());
    }
    return false;
}

namespace {

bool EndsWord(wxUniChar c)
{
    return !IsAlphanumeric(c) && c != '\'' && c != wxUniChar(0x2019);
}

bool ListHoldsName(const wxArrayString& list, const wxString& word, bool any_case)
{
    for (const wxString& name : list) {
        if (any_case ? LowerCase(name) == LowerCase(word) : name == word)
            return true;
    }
    return false;
}

// The correction of a misspelt word just typed, or empty: its second
// capital made small when that spells it right, else (when the writer asks
// for it) the first suggestion, unless the word is a character or location
// name. caret_shift is the change of length.
wxString FindAutocorrection(Screenplay& s, const Paragraph* p, const wxString& word, int32_t& caret_shift)
{
    caret_shift = 0;
    if (GetPrefs().GetBool("Autocorrect double capitals") && IsUpperCase(word[0]) && IsUpperCase(word[1])) {
        wxString candidate(word);
        candidate[1] = ToLowerChar(word[1]);
        if (s.spelling_interface->CheckWord(candidate))
            return candidate;
    }
    if (!GetPrefs().GetBool("Autocorrect"))
        return wxString();
    const bool any_case = s.ResolveStyle(p->style).HasEffect(kEffectAllCaps);
    if (ListHoldsName(s.characters, word, any_case) || ListHoldsName(s.locations, word, any_case))
        return wxString();
    const wxArrayString suggestions = s.spelling_interface->GetSuggestions(word);
    if (suggestions.empty())
        return wxString();
    caret_shift = static_cast<int32_t>(suggestions[0].length()) - static_cast<int32_t>(word.length());
    return suggestions[0];
}

}  // namespace

bool ScriptEditor::AutocorrectTyping(const wxString& typed, ScriptPosition& caret)
{
    if (m_script.viewer == nullptr || m_script.spelling_interface == nullptr || !caret.IsValid() || caret.offset < 1)
        return false;
    if (std::none_of(typed.begin(), typed.end(), [](wxUniChar c) { return EndsWord(c); }))
        return false;
    Paragraph* p = caret.paragraph;
    const ScriptPosition end(p, caret.offset - 1);
    const ScriptPosition start = m_script.viewer->GetWordStart(m_script.viewer->GetWordRange(end).start);
    if (start.paragraph != p || end.offset - start.offset < 2)
        return false;
    const wxString word = p->GetText().Mid(static_cast<size_t>(start.offset),
                                           static_cast<size_t>(end.offset - start.offset));
    if (m_script.spelling_interface->CheckWord(word))
        return false;
    int32_t shift = 0;
    const wxString correction = FindAutocorrection(m_script, p, word, shift);
    if (correction.empty())
        return false;
    // The correction is an undo step of its own; a word left as it is
    // keeps the typing run open.
    EndTyping(true, false);
    caret.offset += shift;
    m_script.edit.ClearSelection();
    m_processor->Submit(
        new SpellingChangeCommand(&m_script, _("Correct Spelling"), ScriptRange(start, end), correction, caret));
    m_script.edit.SetCaret(caret);
    return true;
}
