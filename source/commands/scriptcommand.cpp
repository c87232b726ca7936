#include "commands/scriptcommand.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "commands/viewguards.h"
#include "foundation/applog.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/time.h>

#include <algorithm>

ScriptCommand::ScriptCommand(Screenplay* screenplay, const wxString& name, bool keep_autocomplete)
    : wxCommand(true, name), m_time(0), m_screenplay(screenplay),
      m_viewer(screenplay != nullptr ? screenplay->viewer : nullptr)
{
    if (ScriptEditor* editor = m_screenplay != nullptr ? ScriptEditor::Of(*m_screenplay) : nullptr)
        editor->EndTyping(keep_autocomplete, true);
    if (m_viewer != nullptr) {
        m_position = m_screenplay->edit.caret;
        const ScriptRange selection = m_screenplay->edit.selection;
        if (!m_position.IsValid() && selection.IsValid())
            m_position = selection.end;
    }
    if (AppLogWants(kLogModel)) {
        AppLog(wxString());
        AppLog(wxString::Format(">>> ScriptCommand: %s at %p(%d)", name,
                                static_cast<void*>(m_position.paragraph), m_position.offset));
    }
    const int64_t now = wxGetLocalTime();
    if (m_screenplay != nullptr)
        m_screenplay->last_change_time = now;
    m_time = wxGetLocalTimeMillis().GetValue();
}

ScriptCommand::~ScriptCommand()
{
    if (AppLogWants(kLogModel)) {
        AppLog(wxS("^^^ ~ScriptCommand: ") + GetName());
        AppLog(wxString());
    }
}

CollaborationServices& ScriptCommand::Collaboration() const
{
    return m_screenplay->Session();
}

bool ScriptCommand::IsUndoing() const
{
    const ScriptEditor* editor = ScriptEditor::Of(*m_screenplay);
    return editor != nullptr && editor->Processor().IsUndoing();
}

bool ScriptCommand::IsRedoing() const
{
    const ScriptEditor* editor = ScriptEditor::Of(*m_screenplay);
    return editor != nullptr && editor->Processor().IsRedoing();
}

bool ScriptCommand::CheckCollaboration()
{
    return CheckCollaboration(m_touched);
}

bool ScriptCommand::CheckCollaboration(const ParagraphList& touched)
{
    if (!IsUndoing() && !IsRedoing())
        return true;
    CollaborationServices& session = Collaboration();
    if (!session.IsConnected())
        return true;
    return session.CheckRange(touched, m_time, IsUndoing());
}

bool ScriptCommand::RefuseUndo()
{
    CollaborationServices& session = Collaboration();
    return session.IsConnected() && session.RefuseUndo(m_time);
}

void ScriptCommand::UpdateTouched(const ScriptRange& range)
{
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(range, m_touched);
}

bool ScriptCommand::Do()
{
    if (!CollaborationServices::AllLive(m_touched))
        return RefuseGone();
    if (RangeGone())
        return RefuseGone(DoBracket());
    return RunStep(DoBracket(), [this] { return DoChange(); }, [this] { AfterDo(); });
}

bool ScriptCommand::Undo()
{
    if (!CollaborationServices::AllLive(m_touched))
        return RefuseGone();
    if (RangeGone())
        return RefuseGone(UndoBracket());
    return RunStep(UndoBracket(), [this] { return UndoChange(); }, [this] { AfterUndo(); });
}

// The bracket reads the range before the change: a paragraph of it that
// another writer's removal freed, where no record of that removal reached
// the conflict check, must refuse the step rather than be read.
bool ScriptCommand::RangeGone() const
{
    const auto gone = [](const Paragraph* p) { return p != nullptr && !Paragraph::Exists(p); };
    return gone(m_range.start.paragraph) || gone(m_range.end.paragraph);
}

bool ScriptCommand::RefuseGone(const Bracket& declared)
{
    // The check the step declares still runs: a conflict it finds tells
    // the writer and cuts the history, as it would have before the step.
    return RunStep({kCheckOnly, declared.scope, declared.lists}, [] { return false; });
}

bool ScriptCommand::RefuseGone()
{
    // Neither the bracket nor the change may read a freed paragraph; the
    // check alone still runs, so the session tells the writer and cuts the
    // history that can no longer be replayed.
    return RefuseGone(Bracket{});
}

ScriptCommand::Change::Change(ScriptCommand& command, const Bracket& bracket)
    : m_command(command), m_closing(bracket.closing), m_hold_sending(bracket.hold_sending),
      m_allowed(Check(bracket))
{
}

bool ScriptCommand::Change::Check(const Bracket& bracket) const
{
    const bool listed = std::any_of(bracket.lists.begin(), bracket.lists.end(),
                                    [](const ParagraphList* list) { return list != nullptr; });
    if (!listed && bracket.scope == kNoCheck)
        return true;
    if (listed) {
        // Only an undo or a redo can collide with another writer's edit.
        if (!m_command.IsUndoing() && !m_command.IsRedoing())
            return true;
        for (const ParagraphList* touched : bracket.lists) {
            if (touched != nullptr && !m_command.CheckCollaboration(*touched))
                return false;
        }
        return true;
    }
    const Scope scope = bracket.scope;
    if ((scope == kUndoRefusal || scope == kUndoRefusalAndTouched) && m_command.RefuseUndo())
        return false;
    if (scope == kTouched || scope == kUndoRefusalAndTouched)
        return m_command.CheckCollaboration();
    return true;
}

void ScriptCommand::Change::Open()
{
    if (!m_allowed || m_open || m_held)
        return;
    if (m_hold_sending) {
        m_command.Collaboration().SetSendingHeld(true);
        m_held = true;
    }
    if (m_closing == kCheckOnly)
        return;
    m_open = true;
    m_command.BeginChange();
}

void ScriptCommand::Change::Close()
{
    if (m_open) {
        m_open = false;
        if (m_closing == kRelayout)
            m_command.RelayoutAndEndChange(true);
        else
            m_command.EndChange(m_closing != kQuiet);
    }
    if (m_held) {
        m_held = false;
        m_command.Collaboration().SetSendingHeld(false);
    }
}

void ScriptCommand::BeginChange()
{
    if (++m_depth > 1)
        return;
    m_screenplay->change_in_progress = true;
    m_caret_was_visible = HoldCaret(*m_screenplay);
    m_before = nullptr;
    if (!m_skip_spelling && m_range.IsValid() && GetPrefs().GetBool("Spell checking")) {
        m_before = m_range.start.paragraph->GetPrevious();
        ClearMisspellingsInRange(m_range);
        if (m_screenplay->spelling_thread != nullptr)
            m_screenplay->spelling_thread->SetTypingRange(m_range);
    }
}

void ScriptCommand::EndChange(bool refresh)
{
    if (--m_depth != 0)
        return;
    if (!m_skip_spelling && m_screenplay->spelling_thread != nullptr && GetPrefs().GetBool("Spell checking")) {
        SpellingThread& thread = *m_screenplay->spelling_thread;
        thread.ClearTypingRange();
        if (m_before != nullptr)
            thread.MarkDirty(m_before, true);
        else if (const ScriptPosition place = PlaceStillThere(); place.IsValid())
            thread.MarkDirty(place.paragraph, true);
    }
    if (!m_keep_editors && m_range.start.paragraph != nullptr) {
        const bool undoing = IsUndoing();
        if (!undoing)
            m_saved_editors.Clear();
        const wxString name = GetPrefs().GetString("Name");
        // In a session the undo goes to the others as this writer's change,
        // which every other copy stamps with this writer's name: this copy
        // stamps it the same way, or the copies would differ.
        const bool restore = undoing && !Collaboration().IsConnected();
        // A removal takes the range's end paragraph out of the chain and
        // joins what followed it to the start paragraph, which is then all
        // that changed; walking on would stamp paragraphs after the range.
        Paragraph* const end = m_range.end.paragraph;
        Paragraph* const last =
            end != nullptr && end->owner == m_screenplay && !end->IsInDocument() ? m_range.start.paragraph : end;
        size_t k = 0;
        for (Paragraph* p = m_range.start.paragraph; p != nullptr; p = p->GetNext(), ++k) {
            if (!undoing) {
                m_saved_editors.Add(p->Extras().edited_by);
                p->SetEditedBy(name);
            } else if (!restore) {
                p->SetEditedBy(name);
            } else if (k < m_saved_editors.GetCount()) {
                p->SetEditedBy(m_saved_editors[k]);
            }
            if (p == last)
                break;
        }
    }
    if (refresh && m_viewer != nullptr) {
        if (!m_no_caret_update)
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        m_no_caret_update = false;
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::PageCount));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::ScrollLimits));
        m_screenplay->changes.Publish(ScriptChange::StylesChanged());
        if (!m_no_repaint)
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
        m_no_repaint = false;
    }
    ReleaseCaret(*m_screenplay, m_caret_was_visible);
    m_screenplay->change_in_progress = false;
}

ScriptPosition ScriptCommand::PlaceStillThere() const
{
    if (m_position.paragraph == nullptr || Paragraph::Exists(m_position.paragraph))
        return m_position;
    return m_screenplay->edit.caret;
}

void ScriptCommand::RelayoutAndEndChange(bool refresh)
{
    const ScriptPosition place = PlaceStillThere();
    ScriptRange range = m_range;
    if (!range.IsValid() || range.start == range.end)
        range = ScriptRange(place);
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator != nullptr && paginator->IsDocumentReady() && range.start.IsValid()) {
        const uint32_t first = std::max<uint32_t>(1, paginator->GetPageOfPosition(range.start, 1));
        const uint32_t last = std::max(first, paginator->GetPageOfPosition(range.end, first));
        uint32_t n = first > 1 ? first - 1 : 1;
        for (; n <= last + 1; ++n) {
            if (n <= paginator->GetPages().GetCount())
                paginator->GetPages().Item(n - 1).dirty = true;
            paginator->GetPage(n);
        }
        m_screenplay->InvalidatePages(n, nullptr);
        paginator->Start(n);
    }
    m_screenplay->changes.Publish(ScriptChange::OutlineAt(place));
    EndChange(refresh);
}
