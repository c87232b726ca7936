// Typing runs: the text typed in one stretch is one undoable command. The
// run's command is submitted when the run opens; each character then goes
// into the paragraph through the command, inside its change bracket, and
// EndTyping writes the run into the command.
#include "model/spelling.h"
#include "model/sessionstats.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "commands/typingcommands.h"
#include "commands/viewguards.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/time.h>

bool ScriptEditor::OpenTypingRun(const ScriptRange& range, bool deleting)
{
    m_typing_deleted = 0;
    auto* command = new TypingTextCommand(&m_script, range, deleting);
    if (!m_processor->Submit(command))
        return false;
    m_typing_command = command;
    m_typing_opened_ms = wxGetLocalTimeMillis().GetValue();
    const ScriptPosition caret = m_script.edit.caret;
    m_typing_copy = caret.paragraph != nullptr ? caret.paragraph->GetLeaves() : TextLeaves();
    m_typing_start = caret;
    m_typing_end = caret;
    return true;
}

bool ScriptEditor::RefusedByTypingLock(const ScriptRange& range)
{
    CollaborationServices& session = m_script.Session();
    if (!session.IsConnected())
        return false;
    for (const Paragraph* p : {range.start.paragraph, range.end.paragraph}) {
        if (p != nullptr && session.IsTypingLocked(p)) {
            session.TypingRefused(p);
            return true;
        }
    }
    return false;
}

void ScriptEditor::DoTyping(const wxString& text, bool deferred)
{
    if (m_script.viewer == nullptr || m_script.edit.locked || text.empty())
        return;
    if (text[0] < 0x20 && text[0] != '\n')
        return;
    const bool replacing = m_script.HasSelection();
    ScriptRange range = replacing ? m_script.edit.selection : ScriptRange(m_script.edit.caret);
    if (!range.IsValid())
        return;
    bool relayout = text.length() >= 2 || replacing;
    if (!replacing && range.start.paragraph->GetLength() == 0) {
        range.start.offset = range.end.offset = 0;
        m_script.edit.SetCaret(range.start);
    }
    CaretGuard hidden(m_script);
    // A deletion run, a selection typed over, or a caret anywhere but at the
    // end of the run's text each end the open run.
    if (m_typing_command != nullptr &&
        (m_typing_command->IsDeleting() || replacing || range.start != m_typing_end))
        EndTyping(false, false);
    const bool smart_quotes = GetPrefs().GetBool("Smart quotes");
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    CollaborationServices& session = m_script.Session();
    if (RefusedByTypingLock(range))
        return;
    ScriptPosition p = range.start;
    bool word_ended = false;
    for (wxUniChar c : text) {
        if (smart_quotes)
            c = TypographicQuote(c, p.paragraph->GetCharacter(p.offset - 1));
        if (c == '\n' || (m_script.break_on_sentences && (c == '.' || c == '?' || c == '!')) ||
            (c == ' ' && !relayout && m_script.viewer->IsPositionInLaidOutLine(p)))
            relayout = true;
        if (m_typing_command == nullptr) {
            if (!OpenTypingRun(range, false))
                return;
            RemoveMisspellingAt(m_typing_start);
            if (m_typing_start != m_typing_sent_end)
                session.SendTyping(m_typing_start);
            p = m_typing_start;
        }
        if (m_script.spelling_thread != nullptr)
            m_script.spelling_thread->SetTypingParagraphs(m_typing_start.paragraph, m_typing_start.paragraph);
        m_typing_command->Type(p, c);
        word_ended = !IsAlphanumeric(c) && c != '\'' && c != wxUniChar(0x2019);
        ++p.offset;
    }
    m_typing_end = p;
    if (!deferred)
        m_script.edit.SetCaret(p);
    if (word_ended && !deferred && AutocorrectTyping(text, p))
        relayout = true;
    if (word_ended && !deferred && text == wxS(" ") && m_script.spelling_thread != nullptr) {
        m_script.spelling_thread->ClearTypingRange();
        m_script.spelling_thread->MarkDirty(p.paragraph, false);
    }
    m_script.edit.caret_pending = true;
    if (deferred) {
        m_script.InvalidatePagesForRange(ScriptRange(p));
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_script.edit.SetCaret(p);
    } else if (!m_script.viewer->IsFullRelayoutRequested() && !relayout) {
        m_script.changes.Publish(ScriptChange::TypedAt(p));
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    } else {
        m_script.changes.Publish(ScriptChange::TextOf(p.paragraph));
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    }
    if (!deferred)
        SendSharedRun(word_ended);
}

void ScriptEditor::SendSharedRun(bool word_ended)
{
    if (m_typing_command == nullptr || !m_script.Session().IsConnected())
        return;
    if (!word_ended && wxGetLocalTimeMillis().GetValue() - m_typing_opened_ms < kSharedRunMs)
        return;
    const ScriptPosition end = m_typing_end;
    EndTyping(true, true);
    m_typing_sent_end = end;
}

void ScriptEditor::EndTyping(bool keep_autocomplete, bool keep_style)
{
    if (m_script.viewer == nullptr)
        return;
    const ScriptPosition caret = m_script.edit.caret;
    if (!caret.IsValid())
        return;
    if (!keep_autocomplete && !keep_style) {
        // Only a run leaves runs to tidy; merging outside one would change
        // the document outside any command.
        if (m_typing_command != nullptr && m_typing_end.paragraph != nullptr)
            m_typing_end.paragraph->MergeLeaves();
        m_script.typing_format.reset();
    }
    if (m_typing_command != nullptr)
        CloseTypingRun(m_typing_end);
    m_typing_start = ScriptPosition();
    m_typing_end = ScriptPosition();
    m_typing_command = nullptr;
    TypingRunEnded();
    if (!keep_autocomplete) {
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::TypingEnded));
        m_script.edit.capitalize_next = false;
    }
    if (m_script.spelling_thread != nullptr)
        m_script.spelling_thread->ClearTypingRange();
}

// Writes what the run typed and deleted into its command and tells the
// session.
void ScriptEditor::CloseTypingRun(const ScriptPosition& end)
{
    CollaborationServices& session = m_script.Session();
    const ScriptPosition start = m_typing_start;
    const int32_t typed = end.paragraph == start.paragraph ? end.offset - start.offset : 0;
    bool sent = false;
    wxString text;
    if (typed > 0) {
        text = end.paragraph->GetText().Mid(static_cast<size_t>(start.offset), static_cast<size_t>(typed));
        // Text within the paragraph, even when it is all the paragraph holds,
        // with its format: the other copies may put it beside other text
        // than this copy had around it (changes that crossed it), and bare
        // characters would take the format of whatever stands before them.
        session.SendInsertWhole(ScriptRange(start, ScriptPosition(start.paragraph, start.offset + typed)));
        sent = true;
    }
    TextLeaves deleted;
    const int32_t after = start.offset + std::max(typed, 0);
    if (m_typing_deleted > 0) {
        session.SendTypeDelete(ScriptRange(ScriptPosition(start.paragraph, after),
                                           ScriptPosition(start.paragraph, after + m_typing_deleted)));
        deleted = CopyLeavesInRange(m_typing_copy, start.offset, start.offset + m_typing_deleted);
        m_typing_deleted = 0;
        sent = true;
    }
    if ((typed > 0 || !deleted.IsEmpty()) && m_script.spelling_thread != nullptr)
        m_script.spelling_thread->MarkDirty(start.paragraph, true);
    if (!sent)
        session.SendTyped(ScriptRange(start));
    m_typing_command->RecordRun(start, text, deleted);
    m_script.changes.Publish(ScriptChange::OutlineAt(start));
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
}

void ScriptEditor::ForgetTypingRun()
{
    m_typing_command = nullptr;
    m_typing_start = ScriptPosition();
    m_typing_end = ScriptPosition();
    m_typing_deleted = 0;
}

namespace {

// The range that joins the caret's paragraph to its neighbour, or removes
// the empty one of the two; none at the start (end) of the script.
ScriptRange JoinRange(const ScriptPosition& c, bool backward)
{
    Paragraph* paragraph = c.paragraph;
    if (backward) {
        Paragraph* previous = paragraph->GetPrevious();
        if (previous == nullptr)
            return {};
        // An empty paragraph before the caret goes as a whole, so that the
        // caret's paragraph keeps its element.
        if (previous->GetLength() == 0)
            return ScriptRange(ScriptPosition(previous, 0), ScriptPosition(paragraph, 0));
        return ScriptRange(ScriptPosition(previous, previous->GetLength()), c);
    }
    Paragraph* next = paragraph->GetNext();
    if (next == nullptr)
        return {};
    if (paragraph->GetLength() == 0)
        return ScriptRange(ScriptPosition(paragraph, 0), ScriptPosition(next, 0));
    return ScriptRange(c, ScriptPosition(next, 0));
}

}  // namespace

int ScriptEditor::RemoveTypedCharacter(ScriptPosition& c, bool backward, bool& line_feed)
{
    Paragraph* paragraph = c.paragraph;
    const int32_t n = paragraph->GetLength();
    if (backward) {
        if (c.offset < 1 || c.offset > n)
            return 1;
        const wxUniChar removed = m_typing_command->Erase(paragraph, c.offset - 1, true);
        if (removed == 0)
            return 2;
        line_feed = removed == '\n';
        --c.offset;
        if (c.IsBefore(m_typing_start)) {
            --m_typing_start.offset;
            ++m_typing_deleted;
        }
        return 0;
    }
    if (c.offset >= n)
        return 3;
    const wxUniChar removed = m_typing_command->Erase(paragraph, c.offset, false);
    if (removed == 0)
        return 4;
    line_feed = removed == '\n';
    ++m_typing_deleted;
    return 0;
}

void ScriptEditor::DoTypingDelete(bool backward)
{
    if (m_script.viewer == nullptr || m_script.HasSelection())
        return;
    ScriptPosition c = m_script.edit.caret;
    if (!c.IsValid())
        return;
    CaretGuard hidden(m_script);
    const int32_t n = c.paragraph->GetLength();
    const bool run_open = m_typing_command != nullptr && !m_typing_command->IsDeleting();
    const bool at_edge = backward ? c.offset <= 0 : c.offset >= n;
    // A join takes the neighbour in as well.
    if (RefusedByTypingLock(at_edge ? JoinRange(c, backward) : ScriptRange(c)) || RefusedByTypingLock(ScriptRange(c)))
        return;
    if (m_typing_command != nullptr && !at_edge &&
        (c != m_typing_end || (run_open && m_typing_start.offset >= c.offset)))
        EndTyping(false, false);
    if (at_edge) {
        const ScriptRange range = JoinRange(c, backward);
        if (range.start.paragraph != nullptr) {
            EndTyping(false, false);
            m_processor->Submit(new TypingDeleteParagraphCommand(&m_script, range));
        }
        return;
    }
    if (m_typing_command == nullptr) {
        Paragraph* checking = m_script.spelling_thread != nullptr ? m_script.spelling_thread->GetNextParagraph() : nullptr;
        // A paragraph an undone command took out of the chain goes with that
        // command when the new run clears the redo history.
        if (checking != nullptr && !checking->IsInDocument())
            checking = nullptr;
        if (!OpenTypingRun(ScriptRange(c), true))
            return;
        if (m_script.spelling_thread != nullptr)
            m_script.spelling_thread->MarkDirty(checking, false);
        m_script.Session().SendTyping(c);
    }
    bool line_feed = false;
    const int failure = RemoveTypedCharacter(c, backward, line_feed);
    if (failure != 0) {
        if (AppLogWants(kLogModel))
            AppLog(wxString::Format("DoTypingDelete(): Failed (%d)", failure));
        EndTyping(false, false);
        return;
    }
    m_typing_end = c;
    m_script.edit.SetCaret(c);
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::PageCount));
    if (line_feed)
        m_script.changes.Publish(ScriptChange::TextOf(c.paragraph));
    else
        m_script.changes.Publish(ScriptChange::TypedAt(c));
    SendSharedRun(false);
}
