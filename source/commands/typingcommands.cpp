#include "commands/typingcommands.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scripteditor.h"
#include "commands/viewguards.h"
#include "foundation/applog.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

void MarkDirty(Screenplay* screenplay, Paragraph* paragraph, bool only_if_earlier)
{
    if (screenplay->spelling_thread != nullptr && paragraph != nullptr)
        screenplay->spelling_thread->MarkDirty(paragraph, only_if_earlier);
}

// The marks after a typing run removed n characters from `at`: Backspace
// dropped the marks of the characters it removed before the caret and
// moved the caret's own mark back with it; Delete dropped the marks of the
// characters after the caret.
void DropDeletedMarks(ParagraphMarkArray& marks, int32_t at, int32_t caret, int32_t n)
{
    const int32_t back = caret - at;
    const int32_t forward_end = caret + (n - back);
    std::erase_if(marks, [&](const ParagraphMark& mark) {
        return (mark.at >= at && mark.at < caret) || (mark.at > caret && mark.at <= forward_end);
    });
    for (ParagraphMark& mark : marks) {
        if (mark.at == caret)
            mark.at -= back;
        else if (mark.at > forward_end)
            mark.at -= n;
    }
}

}  // namespace

// ---- TypingCommand

TypingCommand::TypingCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name)
    : DeleteSelectionCommand(screenplay, range, name, true)
{
    // PrepareTyping stamps the writer before the change bracket closes, so
    // the bracket's own stamping would save the new name and put it back on
    // Undo; the typing commands keep the writer themselves.
    m_keep_editors = true;
}

void TypingCommand::PrepareTyping(ScriptPosition& p)
{
    if (m_selection == nullptr) {
        p = m_range.start;
    } else {
        p = m_range.start;
        const bool moved = p.Previous();
        {
            PaintingOff quiet(*m_screenplay);
            DoRemoval();
        }
        if (moved && p.IsValid())
            p.Next();
        else
            p = ScriptPosition(m_screenplay->root, 0);
    }
    MarkDirty(m_screenplay, p.paragraph, true);
    m_stamped = p.paragraph;
    if (p.paragraph != nullptr) {
        m_saved_editor = p.paragraph->Extras().edited_by;
        p.paragraph->SetEditedBy(GetPrefs().GetString("Name"));
    }
    m_prepared = true;
}

void TypingCommand::RestoreTyping(const ScriptPosition& q)
{
    // The writer goes back on the paragraph that was stamped, which is not
    // always q's when a removed range began a paragraph.
    // In a session every other copy stamps the undo with this writer's
    // name, so this copy keeps it too.
    Paragraph* stamped = m_stamped != nullptr ? m_stamped : q.paragraph;
    if (stamped != nullptr && !Collaboration().IsConnected())
        stamped->SetEditedBy(m_saved_editor);
    // The range's own ends cannot tell: a removed paragraph is out of the
    // chain until the paste puts it back.
    if (m_selection != nullptr && m_removed) {
        PaintingOff quiet(*m_screenplay);
        UndoRemoval();
    }
    m_screenplay->edit.ClearSelection();
    if (m_range.start.IsValid())
        MarkDirty(m_screenplay, m_range.start.paragraph, true);
    m_prepared = false;
}

// ---- TypingTextCommand

TypingTextCommand::TypingTextCommand(Screenplay* screenplay, const ScriptRange& range, bool deleting)
    : TypingCommand(screenplay, range, deleting ? _("Delete Typing") : _("Typing")), m_deleting(deleting)
{
    m_skip_spelling = true;
    if (m_viewer != nullptr)
        m_caret = m_screenplay->edit.caret;
    m_typing_delete = range.start.paragraph != nullptr && range.start.paragraph == range.end.paragraph;
}

TypingTextCommand::~TypingTextCommand()
{
    // However the history lets go of an open run's command, the editor
    // must not go on naming it.
    ScriptEditor* editor = m_screenplay != nullptr ? ScriptEditor::Of(*m_screenplay) : nullptr;
    if (editor != nullptr && editor->m_typing_command == this)
        editor->ForgetTypingRun();
}

void TypingTextCommand::Type(const ScriptPosition& p, wxUniChar c)
{
    RunStep(KeyBracket(), [this, &p, c] {
        Paragraph* paragraph = p.paragraph;
        const LeafIndex leaf = paragraph->GetLeafIndex(p.offset);
        const ScriptStyle* pending = m_screenplay->typing_format.get();
        const bool same_style =
            leaf.index == 0 || pending == nullptr || *pending == paragraph->GetLeaf(leaf.index - 1)->format;
        if (paragraph->InsertText(p.offset, wxString(c), same_style).joined) {
            m_screenplay->MarkRangeRevised(ScriptRange(p, ScriptPosition(paragraph, p.offset + 1)),
                                           m_screenplay->revision, true);
            paragraph->MergeLeaves();
        }
        return true;
    });
}

wxUniChar TypingTextCommand::Erase(Paragraph* paragraph, int32_t offset, bool backward)
{
    wxUniChar removed = 0;
    RunStep(KeyBracket(), [paragraph, offset, backward, &removed] {
        removed = paragraph->RemoveCharacter(offset, backward);
        return true;
    });
    return removed;
}

void TypingTextCommand::RecordRun(const ScriptPosition& start, const wxString& text, const TextLeaves& deleted)
{
    m_start = start;
    m_text = text;
    m_deleted = deleted;
}

bool TypingTextCommand::DoChange()
{
    m_no_caret_update = true;
    Paragraph* first = m_range.start.paragraph;
    m_marks = first->Extras().marks;
    m_break_at = first->break_at;
    const ScriptStyle format = m_screenplay->GetCharacterFormatAt(m_range.start);
    ScriptPosition p;
    PrepareTyping(p);
    if (m_start.IsValid() && (!m_text.empty() || !m_deleted.IsEmpty())) {
        RedoRun(p);
    } else {
        RunStep(KeyBracket(), [this, &p, &format] {
            if (m_deleting)
                m_screenplay->MarkRevisedAt(p, m_screenplay->revision, true);
            else
                FirstTypingDo(p, format);
            return true;
        });
    }
    m_at = p;
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(ScriptRange(p), m_typed_paras);
    return true;
}

// The text does not change, but a run in the typing format, carrying the
// revision, now starts at p for the run's text to go into.
void TypingTextCommand::FirstTypingDo(const ScriptPosition& p, const ScriptStyle& format)
{
    Paragraph* paragraph = p.paragraph;
    TextLeaves blank;
    blank.Add(TextLeaf(wxS(" "), format));
    paragraph->SpliceLeaves(p.offset, blank);
    m_screenplay->MarkRangeRevised(ScriptRange(p, ScriptPosition(paragraph, p.offset + 1)),
                                   m_screenplay->revision, true);
    paragraph->MergeLeaves();
    paragraph->CutLeaves(p.offset, p.offset + 1);
}

void TypingTextCommand::RedoRun(const ScriptPosition& p)
{
    RunStep({kRefresh, kNoCheck}, [this, &p] {
        // From this bracket on, the brackets of the run deal with spelling.
        m_skip_spelling = false;
        RetypeRun(p);
        return true;
    });
}

void TypingTextCommand::RetypeRun(const ScriptPosition& p)
{
    Paragraph* paragraph = p.paragraph;
    const int32_t at = m_start.offset;
    if (!m_deleted.IsEmpty()) {
        const int32_t n = GetLeavesLength(m_deleted);
        Collaboration().SendTypeDelete(ScriptRange(m_start, ScriptPosition(m_start.paragraph, at + n)));
        // Backspace took the characters before the run's caret, Delete
        // those after it; the marks follow as they did while typing.
        const int32_t opened = m_range.start.paragraph == paragraph ? m_range.start.offset : at;
        const int32_t back = std::clamp(opened - at, 0, n);
        const int32_t caret = at + back;
        paragraph->CutLeaves(at, at + n);
        if (!paragraph->Extras().marks.empty())
            DropDeletedMarks(paragraph->EditExtras().marks, at, caret, n);
        paragraph->ShiftPageBreak(back - n, caret + 1);
        paragraph->ShiftPageBreak(-back, at);
        m_screenplay->MarkRevisedAt(m_start, m_screenplay->revision, false);
    }
    if (!m_text.empty()) {
        const int32_t n = static_cast<int32_t>(m_text.length());
        TextLeaves typed;
        typed.Add(TextLeaf(m_text, m_format));
        paragraph->InsertRunsAt(at, typed);
        // Text within the paragraph, with its format: an emptied paragraph
        // must not travel as a whole new one.
        Collaboration().SendInsertWhole(ScriptRange(m_start, ScriptPosition(m_start.paragraph, at + n)));
    }
    paragraph->MergeLeaves();
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetCaret(m_caret);
        m_screenplay->changes.Publish(ScriptChange::TypedAt(p));
    }
    m_no_repaint = m_selection == nullptr;
}

bool TypingTextCommand::UndoChange()
{
    Paragraph* paragraph = m_at.paragraph;
    const int32_t at = m_start.offset;
    if (!m_text.empty()) {
        const int32_t n = static_cast<int32_t>(m_text.length());
        Collaboration().SendTypeDelete(ScriptRange(m_start, ScriptPosition(m_start.paragraph, at + n)));
        m_format = m_screenplay->GetCharacterFormatAt(ScriptPosition(m_start.paragraph, at + 1));
        paragraph->CutLeaves(at, at + n);
    }
    if (!m_deleted.IsEmpty()) {
        paragraph->SpliceLeaves(at, m_deleted);
        Collaboration().SendInsertWhole(
            ScriptRange(m_start, ScriptPosition(m_start.paragraph, at + GetLeavesLength(m_deleted))));
    }
    paragraph->MergeLeaves();
    m_caret = ScriptPosition(m_start.paragraph, at + static_cast<int32_t>(m_text.length()));
    const ScriptPosition e = m_range.end;
    RestoreTyping(e);
    // The marks and break were taken from the range's first paragraph.
    m_range.start.paragraph->SetMarks(m_marks);
    m_range.start.paragraph->break_at = m_break_at;
    TextLeaf* run = paragraph->GetLeafAt(m_at.offset);
    if (run->text.empty()) {
        run->ChangeFormat([](ScriptStyle& format) {
            format.set_mask &= ~static_cast<uint32_t>(kStyleRevision);
            format.revision = 0;
        });
    }
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(e);
    }
    m_no_repaint = m_selection == nullptr;
    return true;
}

void TypingTextCommand::AfterUndo()
{
    const ScriptPosition e = m_range.end;
    ClearMisspellings(e.paragraph, e.offset);
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::TypedAt(e));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    }
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(ScriptRange(e), m_typed_paras);
}

// ---- TypingDeleteParagraphCommand

TypingDeleteParagraphCommand::TypingDeleteParagraphCommand(Screenplay* screenplay, const ScriptRange& range)
    : TypingCommand(screenplay, range, _("Typing"))
{
}

bool TypingDeleteParagraphCommand::DoChange()
{
    AppTrace(kLogModel, "TypingDeleteParagraphCommand:Do() (%p)", static_cast<const void*>(this));
    if (m_viewer != nullptr)
        m_position = m_screenplay->edit.caret;
    ScriptPosition p;
    PrepareTyping(p);
    RebuildNavigation();
    return true;
}

bool TypingDeleteParagraphCommand::UndoChange()
{
    AppTrace(kLogModel, "TypingDeleteParagraphCommand:Undo() (%p)", static_cast<const void*>(this));
    RestoreTyping(m_range.start);
    m_screenplay->edit.SetCaret(m_position);
    RebuildNavigation();
    return true;
}
