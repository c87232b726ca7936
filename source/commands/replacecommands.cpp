// Find and replace, and the text replacement shared with character
// renaming and spelling corrections.
#include "commands/replacecommands.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "records/findspec.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

size_t FindName(const wxArrayString& names, const wxString& name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (CompareText(names[i], name, false) == 0)
            return i;
    }
    return wxString::npos;
}

CollaborationServices& SessionOf(const Screenplay* screenplay)
{
    return screenplay != nullptr ? screenplay->Session() : NoSession::Instance();
}

// Marks from `from` on move by delta; those inside the removed stretch
// [from, to) are dropped.
void ReplaceMarks(Paragraph* p, int32_t from, int32_t to, int32_t delta)
{
    if (!p->Extras().marks.empty())
        std::erase_if(p->EditExtras().marks,
                      [&](const ParagraphMark& mark) { return mark.at >= from && mark.at < to; });
    p->ShiftMarks(delta, to);
}

bool IsAfter(const ScriptPosition& a, const ScriptPosition& b)
{
    return !(b >= a);
}

}  // namespace

// ---- LeafReplacer

TextLeaves LeafReplacer::Replace(const ScriptRange& range, const wxString& replacement)
{
    Screenplay* screenplay = m_owner->GetScreenplay();
    CollaborationServices& session = SessionOf(screenplay);
    Paragraph* p = range.start.paragraph;
    const int32_t a = range.start.offset;
    const int32_t r = static_cast<int32_t>(replacement.length());
    int32_t old_length = -1;
    if (range.end.paragraph == p && range.end.offset >= a)
        old_length = std::min(range.end.offset, p->GetLength()) - a;
    else if (range.end.paragraph != nullptr && range.end.paragraph != p && range.end >= range.start)
        old_length = p->GetLength() - a;  // the text beyond the paragraph stays
    const int32_t b = a + std::max(old_length, 0);

    m_saved.push_back(SavedParagraph{p->Extras().marks, p->break_at});
    const bool whole_paragraph = p->page_break && old_length != r;
    const wxString text =
        GetPrefs().GetBool("Smart quotes") ? CurlQuotes(replacement, p->GetCharacter(a - 1)) : replacement;
    TextLeaves removed = p->ReplaceText(a, b, text).removed;
    const ScriptRange inserted(ScriptPosition(p, a), ScriptPosition(p, a + r));
    if (!whole_paragraph && session.IsConnected()) {
        session.SendInsertWhole(inserted);
        // A removal that keeps its paragraph, as the replacement does here,
        // even when it takes the paragraph's whole text.
        session.SendTypeDelete(ScriptRange(ScriptPosition(p, a + r), ScriptPosition(p, b + r)));
    }
    if (r > 0)
        screenplay->MarkRangeRevised(inserted, 0, true);
    else
        screenplay->MarkRevisedAt(ScriptPosition(p, a), 0, true);
    p->MergeLeaves();
    if (whole_paragraph && session.IsConnected())
        session.SendPara(p);
    Widen(inserted.start, inserted.end);
    return removed;
}

void LeafReplacer::Restore(const ScriptPosition& position, int32_t replacement_length,
                           const TextLeaves& removed)
{
    CollaborationServices& session = SessionOf(m_owner->GetScreenplay());
    Paragraph* p = position.paragraph;
    const int32_t a = position.offset;
    const int32_t r = std::min(replacement_length, p->GetLength() - a);
    const int32_t old_length = GetLeavesLength(removed);

    TextLeaves gone = p->CutLeaves(a, a + r);
    TextLeaves rest = p->CutLeaves(a, -1);
    const bool whole_paragraph = p->page_break && r != old_length;
    if (!whole_paragraph && session.IsConnected())
        session.SendTypeDelete(ScriptRange(position, ScriptPosition(p, a + r)));
    p->AppendLeaves(removed);
    if (!whole_paragraph && session.IsConnected())
        session.SendInsertWhole(ScriptRange(position, ScriptPosition(p, a + old_length)));
    p->AppendLeaves(rest);
    p->MergeLeaves();

    if (!m_saved.empty()) {
        p->ReplaceMarks(std::move(m_saved.back().marks));
        p->break_at = m_saved.back().break_at;
        m_saved.pop_back();
    } else {
        // A change made before this command existed: only keep the marks
        // behind it on their characters.
        ReplaceMarks(p, a, a + r, old_length - r);
        if (p->page_break && p->break_at >= a + r)
            p->break_at += old_length - r;
    }
    if (whole_paragraph && session.IsConnected())
        session.SendPara(p);
    Widen(position, ScriptPosition(p, a + old_length));
}

void LeafReplacer::Widen(const ScriptPosition& from, const ScriptPosition& to)
{
    if (m_affected.start.paragraph == nullptr || IsAfter(m_affected.start, from))
        m_affected.start = from;
    if (m_affected.end.paragraph == nullptr || IsAfter(to, m_affected.end))
        m_affected.end = to;
}

// ---- ReplaceCommand

ReplaceCommand::ReplaceCommand(Screenplay* screenplay, const wxString& name, const FindSpec& spec,
                               const wxString& replacement, bool replace_all)
    : ScriptCommand(screenplay, name), LeafReplacer(this), m_find_text(spec.text),
      m_replacement(replacement), m_forward(spec.forward), m_match_case(spec.match_case),
      m_whole_words(spec.whole_words), m_replace_all(replace_all), m_element(spec.element)
{
    m_keep_editors = true;
    if (m_viewer != nullptr) {
        const ScriptRange selection = m_screenplay->edit.selection;
        if (selection.IsValid())
            m_position = selection.start;
    }
}

ReplaceCommand::~ReplaceCommand() = default;

FindSpec ReplaceCommand::MakeFindSpec() const
{
    FindSpec spec;
    spec.text = m_find_text;
    spec.forward = m_forward;
    spec.match_case = m_match_case;
    spec.whole_words = m_whole_words;
    spec.element = m_element;
    return spec;
}

void ReplaceCommand::HoldSending(bool held)
{
    m_screenplay->Session().SetSendingHeld(held);
}

void ReplaceCommand::ReplaceAt(const ScriptPosition& at, const wxString& text, bool keep)
{
    const int32_t length = static_cast<int32_t>(m_find_text.length());
    TextLeaves removed = Replace(ScriptRange(at, ScriptPosition(at.paragraph, at.offset + length)), text);
    if (keep) {
        m_positions.push_back(at);
        m_removed_runs.push_back(std::move(removed));
    }
    ClearMisspellings(at.paragraph, 0);
    m_saved_editors.Add(at.paragraph->Extras().edited_by);
    at.paragraph->SetEditedBy(GetPrefs().GetString("Name"));
}

bool ReplaceCommand::CameRound(const ScriptPosition& match, const ScriptPosition& from,
                               const ScriptPosition& first) const
{
    const int32_t r = static_cast<int32_t>(m_replacement.length());
    const int32_t f = static_cast<int32_t>(m_find_text.length());
    if (m_forward)
        return r > 0 && match >= first && (IsAfter(from, match) || first >= from);
    const ScriptPosition first_end(first.paragraph, first.offset + r);
    const bool ends_before = match.paragraph == first.paragraph
                                 ? match.offset + f <= first_end.offset
                                 : match.paragraph->index < first.paragraph->index;
    return ends_before && (IsAfter(match, from) || from >= first_end);
}

ScriptPosition ReplaceCommand::CaretPlace(const ScriptPosition& search)
{
    if (search.offset >= 0)
        return search;
    // Before the start of a paragraph: the caret goes to the end of the one
    // before, or stays at the start of the first.
    Paragraph* previous = search.paragraph->GetPrevious();
    return previous != nullptr ? ScriptPosition(previous, previous->GetLength()) : ScriptPosition(search.paragraph, 0);
}

ScriptCommand::Bracket ReplaceCommand::DoBracket()
{
    // The paragraphs it changed may have been edited by another writer
    // since: a redo is checked like that of any range command.
    return {kRelayout, m_done ? kTouched : kNoCheck};
}

bool ReplaceCommand::DoChange()
{
    if (m_replace_all)
        HoldSending(true);
    ClearAffectedRange();
    m_saved_editors.Clear();
    if (m_done)
        ReplaceKept();
    else
        ReplaceFound();
    if (HasAffectedRange())
        m_screenplay->InvalidatePagesForRange(GetAffectedRange());
    return true;
}

void ReplaceCommand::AfterDo()
{
    if (m_done) {
        PublishCaretParagraph();
    } else {
        m_screenplay->changes.Publish(ScriptChange::ReplacingAt(-1));
        if (m_replace_all)
            ShowMessageBox(wxString::Format(_("Replaced %u occurrence(s) of \"%s\"."), m_count, m_find_text),
                           _("Replace All"), wxOK);
        m_done = true;
        if (m_count > 0 && m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(m_positions.front().paragraph, true);
    }
    if (m_moves_list_entry)
        RenameInLists(m_replacement, m_find_text);
    if (m_replace_all) {
        HoldSending(false);
        Collaboration().SendSync(false);
    }
}

bool ReplaceCommand::HasCueOf(const wxString& name) const
{
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kCharacter) &&
            CompareText(m_screenplay->GetCharacterName(p->GetText()), name, false) == 0)
            return true;
    }
    return false;
}

void ReplaceCommand::ReplaceFound()
{
    const Paragraph* last = m_screenplay->GetLastParagraph();
    const int64_t total = last->index != 0 ? last->index : 1;
    if (m_replace_all)
        m_screenplay->changes.Publish(ScriptChange::ReplacingAt(0));
    const FindSpec spec = MakeFindSpec();
    const int32_t r = static_cast<int32_t>(m_replacement.length());
    const bool had_cue = m_replace_all && HasCueOf(m_find_text);
    ScriptPosition search = m_position;
    ScriptPosition first;
    unsigned count = 0;
    while (true) {
        const ScriptPosition from = search;
        ScriptPosition match = search;
        if (!m_screenplay->Find(spec, match))
            break;
        if (first.paragraph != nullptr && CameRound(match, from, first))
            break;
        if (m_replace_all) {
            const int64_t index = match.paragraph->index;
            const int64_t done = m_forward ? index : total - index;
            m_screenplay->changes.Publish(ScriptChange::ReplacingAt(static_cast<int32_t>(done * 100 / total)));
        }
        // An empty replacement shortens the text at every step, so the
        // search ends by itself; an occurrence that has moved up into the
        // first one's place is then still to be replaced.
        if (first.paragraph == nullptr)
            first = match;
        else if (match == first && r > 0)
            break;
        ReplaceAt(match, m_replacement, true);
        if (Collaboration().IsConnected() &&
            std::find(m_touched.begin(), m_touched.end(), match.paragraph) == m_touched.end())
            m_touched.push_back(match.paragraph);
        ++count;
        search = ScriptPosition(match.paragraph, m_forward ? match.offset + r : match.offset - 1);
        m_final_position = CaretPlace(search);
        if (m_viewer != nullptr) {
            m_screenplay->edit.ClearSelection();
            m_screenplay->edit.SetCaret(m_final_position);
        }
        if (!m_replace_all)
            break;
    }
    if (m_replace_all)
        m_screenplay->changes.Publish(ScriptChange::ReplacingAt(100));
    if (count > 0 && m_viewer != nullptr)
        m_screenplay->edit.SetCaret(m_final_position);
    m_count = count;
    // A retained character keeps its entry without a cue.
    const auto retained = std::any_of(
        m_screenplay->character_data.begin(), m_screenplay->character_data.end(),
        [this](const CharacterData& data) { return data.retain && CompareText(data.name, m_find_text, false) == 0; });
    m_moves_list_entry = had_cue && count > 0 && !retained &&
                         FindName(m_screenplay->characters, m_find_text) != wxString::npos &&
                         !HasCueOf(m_find_text);
}

void ReplaceCommand::ReplaceKept()
{
    for (const ScriptPosition& p : m_positions)
        ReplaceAt(p, m_replacement, false);
    if (!m_positions.empty()) {
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(m_positions.front().paragraph, true);
        m_screenplay->edit.SetCaret(m_final_position);
    }
}

void ReplaceCommand::PublishCaretParagraph()
{
    if (m_viewer != nullptr && m_screenplay->edit.caret.IsValid())
        m_screenplay->changes.Publish(ScriptChange::TextOf(m_screenplay->edit.caret.paragraph));
}

void ReplaceCommand::RestoreAll()
{
    ClearAffectedRange();
    const int32_t r = static_cast<int32_t>(m_replacement.length());
    for (size_t i = m_positions.size(); i-- > 0;) {
        const ScriptPosition& p = m_positions[i];
        Restore(p, r, m_removed_runs[i]);
        ClearMisspellings(p.paragraph, 0);
        if (i < m_saved_editors.GetCount())
            p.paragraph->SetEditedBy(m_saved_editors[i]);
    }
    if (!m_positions.empty()) {
        const ScriptPosition& first = m_positions.front();
        m_screenplay->InvalidatePagesForRange(ScriptRange(first, m_positions.back()));
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(first.paragraph, true);
        if (m_viewer != nullptr)
            m_screenplay->edit.SetCaret(
                ScriptPosition(first.paragraph, first.offset + static_cast<int32_t>(m_find_text.length())));
    }
    if (HasAffectedRange())
        m_screenplay->InvalidatePagesForRange(GetAffectedRange());
}

ScriptCommand::Bracket ReplaceCommand::UndoBracket()
{
    return {kRelayout, m_replace_all ? kUndoRefusalAndTouched : kTouched};
}

bool ReplaceCommand::UndoChange()
{
    if (m_replace_all)
        HoldSending(true);
    if (m_moves_list_entry)
        PutListsBack();
    RestoreAll();
    return true;
}

void ReplaceCommand::AfterUndo()
{
    PublishCaretParagraph();
    if (m_replace_all) {
        HoldSending(false);
        Collaboration().SendSync(false);
    }
}

// ---- Builder

bool ScriptEditor::DoReplace(const FindSpec& spec, const wxString& replacement, bool replace_all)
{
    // An empty text matches nothing: there is nothing to replace, and no
    // step for Undo or count to report.
    if (spec.text.empty())
        return false;
    const wxString name = replace_all ? _("Replace All") : _("Replace");
    return m_processor->Submit(new ReplaceCommand(&m_script, name, spec, replacement, replace_all));
}

// ---- ChangeCharacterNameCommand

namespace {

// Every letter is upper case (true when there is no letter).
bool IsAllUpperCase(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (IsLetter(c) && !IsUpperCase(c))
            return false;
    }
    return true;
}

FindSpec RenameSpec(const wxString& old_name)
{
    FindSpec spec;
    spec.text = old_name;
    spec.forward = true;
    spec.match_case = true;
    return spec;
}

}  // namespace

ChangeCharacterNameCommand::ChangeCharacterNameCommand(Screenplay* screenplay, const wxString& old_name,
                                                       const wxString& new_name)
    : ReplaceCommand(screenplay, _("Change Character Name"), RenameSpec(old_name), new_name, false)
{
}

ChangeCharacterNameCommand::~ChangeCharacterNameCommand() = default;

bool ChangeCharacterNameCommand::StandsAlone(const wxString& text, int32_t at) const
{
    const size_t start = static_cast<size_t>(at);
    const size_t end = start + m_find_text.length();
    return (start == 0 || !IsAlphanumeric(text[start - 1])) && (end >= text.length() || !IsAlphanumeric(text[end]));
}

bool ChangeCharacterNameCommand::NamesCharacter(const Paragraph* p, const wxString& text, int32_t at) const
{
    const wxString occurrence = text.Mid(static_cast<size_t>(at), m_find_text.length());
    if (!p->style->HasEffect(kEffectAllCaps) && !IsAllUpperCase(occurrence) && occurrence != m_find_text)
        return false;
    return !p->style->IsBuiltinType(kCharacter) ||
           CompareText(m_screenplay->GetCharacterName(text), m_find_text, false) == 0;
}

void ChangeCharacterNameCommand::FirstDo()
{
    const Paragraph* last = m_screenplay->GetLastParagraph();
    const int64_t total = last->index != 0 ? last->index : 1;
    m_screenplay->changes.Publish(ScriptChange::ReplacingAt(0));
    const int32_t n = static_cast<int32_t>(m_find_text.length());
    const int32_t new_length = static_cast<int32_t>(m_replacement.length());
    ScriptPosition search(m_screenplay->root, 0);
    m_screenplay->edit.ClearSelection();
    ScriptPosition previous;
    ScriptPosition earliest;
    unsigned count = 0;
    ScriptPosition match = search;
    for (; m_screenplay->FindText(m_find_text, match); match = search) {
        if (previous.paragraph != nullptr && !IsAfter(match, previous))
            break;
        previous = match;
        if (earliest.paragraph == nullptr || IsAfter(earliest, match))
            earliest = match;
        else if (match == earliest)
            break;
        search = ScriptPosition(match.paragraph, match.offset + n);
        const wxString text = match.paragraph->GetText();
        if (!StandsAlone(text, match.offset))
            continue;
        const int64_t done = match.paragraph->index;
        m_screenplay->changes.Publish(ScriptChange::ReplacingAt(static_cast<int32_t>(done * 100 / total)));
        if (!NamesCharacter(match.paragraph, text, match.offset))
            continue;
        const wxString occurrence = text.Mid(static_cast<size_t>(match.offset), m_find_text.length());
        const wxString used = IsAllUpperCase(occurrence) ? UpperCase(m_replacement) : m_replacement;
        m_replacements_used.Add(used);
        ReplaceAt(match, used, true);
        m_final_position = ScriptPosition(match.paragraph, match.offset + new_length);
        ++count;
        search = m_final_position;
    }
    m_screenplay->changes.Publish(ScriptChange::ReplacingAt(100));
    m_screenplay->changes.Publish(ScriptChange::ReplacingAt(-1));
    if (count > 0) {
        if (m_screenplay->paginator != nullptr)
            m_screenplay->paginator->Reset();
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(m_positions.front().paragraph, true);
        m_screenplay->edit.SetCaret(m_final_position);
    }
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    }
    ShowMessageBox(wxString::Format(_("Changed %u occurrence(s)."), count), _("Change Character Name"), wxOK);
    m_done = true;
}

void ChangeCharacterNameCommand::Redo()
{
    for (size_t i = 0; i < m_positions.size(); ++i)
        ReplaceAt(m_positions[i], m_replacements_used[i], false);
    if (!m_positions.empty()) {
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->MarkDirty(m_positions.front().paragraph, true);
        m_screenplay->edit.SetCaret(m_final_position);
    }
    if (m_viewer != nullptr && m_screenplay->edit.caret.IsValid())
        m_screenplay->changes.Publish(ScriptChange::TextOf(m_screenplay->edit.caret.paragraph));
}

bool ChangeCharacterNameCommand::DoChange()
{
    HoldSending(true);
    ClearAffectedRange();
    m_saved_editors.Clear();
    if (m_done)
        Redo();
    else
        FirstDo();
    if (HasAffectedRange())
        m_screenplay->InvalidatePagesForRange(GetAffectedRange());
    return true;
}

void ChangeCharacterNameCommand::AfterDo()
{
    RenameInLists(m_replacement, m_find_text);
    HoldSending(false);
    Collaboration().SendSync(false);
}

bool ChangeCharacterNameCommand::UndoChange()
{
    HoldSending(true);
    PutListsBack();
    RestoreAll();
    return true;
}

void ChangeCharacterNameCommand::AfterUndo()
{
    PublishCaretParagraph();
    HoldSending(false);
    Collaboration().SendSync(false);
}

void ReplaceCommand::RenameInLists(const wxString& to_name, const wxString& from_name)
{
    wxArrayString& names = m_screenplay->characters;
    std::vector<CharacterData>& data = m_screenplay->character_data;
    m_screenplay->UpdateCharacterList();
    m_removed_entries.clear();
    size_t insert_at = names.size();
    CharacterData details;
    for (size_t i = FindName(names, from_name); i != wxString::npos; i = FindName(names, from_name)) {
        if (m_removed_entries.empty()) {
            insert_at = i;
            details = data[i];
        }
        m_removed_entries.push_back(ListEntry{i, names[i], data[i]});
        names.RemoveAt(i);
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_inserted = !to_name.empty() && FindName(names, to_name) == wxString::npos;
    if (m_inserted) {
        insert_at = std::min(insert_at, names.size());
        names.Insert(to_name, insert_at);
        details.name = to_name;
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(insert_at), details);
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
}

void ReplaceCommand::PutListsBack()
{
    wxArrayString& names = m_screenplay->characters;
    std::vector<CharacterData>& data = m_screenplay->character_data;
    m_screenplay->UpdateCharacterList();
    // Only an entry that the rename made goes; a character that had the new
    // name before keeps its entry.
    if (m_inserted) {
        const size_t i = FindName(names, m_replacement);
        if (i != wxString::npos) {
            names.RemoveAt(i);
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t k = m_removed_entries.size(); k-- > 0;) {
        const ListEntry& entry = m_removed_entries[k];
        if (FindName(names, entry.name) != wxString::npos)
            continue;
        const size_t at = std::min(entry.index, names.size());
        names.Insert(entry.name, at);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), entry.data);
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
}

bool ScriptEditor::DoChangeCharacterName(const wxString& old_name, const wxString& new_name)
{
    return m_processor->Submit(new ChangeCharacterNameCommand(&m_script, old_name, new_name));
}
