// Enter while typing: a new paragraph, and learning the character name or
// location of the paragraph being left.
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "commands/typingcommands.h"
#include "foundation/applog.h"
#include "foundation/textutil.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

int32_t PageOf(Screenplay* s, const ScriptPosition& position)
{
    if (s->paginator == nullptr || position.paragraph == nullptr)
        return 1;
    return static_cast<int32_t>(std::max<uint32_t>(1, s->paginator->GetPageOfPosition(position, 1)));
}

// Moves a locked page break from `from` to `to`, its offset shifted by delta.
void MovePageBreak(Paragraph* from, Paragraph* to, int32_t delta)
{
    to->page_break = true;
    to->SetBreakOnto(from->Extras().break_onto);
    to->break_at = from->break_at + delta;
    from->page_break = false;
    from->SetBreakOnto(wxString());
    from->break_at = 0;
}

struct FlagBit {
    uint32_t bit;
    bool ScriptStyle::*attribute;
};
const FlagBit kNotInherited[] = {
    {kStyleKeepWithNext, &ScriptStyle::keepwithnext},
    {kStylePageBreakBefore, &ScriptStyle::pagebreakbefore},
    {kStyleActBreak, &ScriptStyle::actbreak},
};

}  // namespace

TypingParagraphCommand::TypingParagraphCommand(Screenplay* screenplay, const ScriptRange& range,
                                               const Paragraph* outline_from)
    : TypingCommand(screenplay, range, _("Typing")), m_para(new Paragraph(screenplay))
{
    if (outline_from != nullptr)
        m_para->outline_level = outline_from->outline_level;
    m_typing_delete = range.start.paragraph != nullptr && range.start.paragraph == range.end.paragraph;
}

TypingParagraphCommand::~TypingParagraphCommand()
{
    if (!m_prepared)
        delete m_para;
}

bool TypingParagraphCommand::ChooseStyle(const ScriptPosition& p)
{
    const ScriptStyle resolved = m_screenplay->ResolveStyle(p.paragraph->style);
    const wxString& enter = resolved.style_enter;
    const bool use_enter = !enter.empty() && m_at_end;
    if (use_enter) {
        ScriptStyle fresh(m_screenplay);
        fresh.SetBaseStyle(*m_screenplay->GetStyleByName(enter));
        m_para->style = fresh;
    } else {
        m_para->style = p.paragraph->style;
    }
    // A paragraph's own keep-with-next, page break or act break is not
    // handed on unless the new paragraph's element defines it.
    const ScriptStyle own = m_screenplay->ResolveStyle(m_para->style);
    const ScriptStyle base = m_screenplay->ResolveStyle(*m_para->style->GetBaseStyle());
    for (const FlagBit& flag : kNotInherited) {
        if (own.*flag.attribute && !(base.*flag.attribute)) {
            m_para->style.Change([&flag](ScriptStyle& changed) {
                changed.set_mask |= flag.bit;
                changed.*flag.attribute = false;
            });
        }
    }
    return use_enter;
}

void TypingParagraphCommand::PlaceParagraph(ScriptPosition& p, ScriptPosition& b)
{
    Paragraph* r = p.paragraph;
    b = p;
    if (m_at_start && !m_at_end) {
        const bool was_root = r == m_screenplay->root;
        r->InsertBefore(m_para);
        b = ScriptPosition(m_para, 0);
        if (was_root)
            m_screenplay->SetRoot(m_para);
        return;
    }
    if (!m_at_end) {
        const ParagraphMark at_split = r->GetMarkAt(p.offset);
        m_split_mark = ParagraphMark{p.offset, at_split.revision, at_split.edited_by};
        ParagraphPiece piece = r->CutPiece(p.offset);
        m_para->SetLeaves(std::move(piece.runs));
        m_para->SetMarks(piece.marks);
        if (r->page_break && r->break_at > p.offset)
            MovePageBreak(r, m_para, -p.offset);
    }
    r->InsertAfter(m_para);
    p = ScriptPosition(m_para, 0);
}

bool TypingParagraphCommand::DoChange()
{
    AppTrace(kLogModel, "TypingParagraphCommand:Do() (%p) m_para = %p", static_cast<void*>(this),
             static_cast<void*>(m_para));
    if (m_range.IsEmpty() && m_position.offset == 0 && m_position.paragraph != nullptr) {
        m_range = ScriptRange(m_position);
        m_screenplay->edit.SetCaret(m_position);
    }
    ScriptPosition p;
    PrepareTyping(p);
    m_at_end = p.offset >= p.paragraph->GetLength();
    m_at_start = p.offset == 0;
    const bool enter_element = ChooseStyle(p);
    m_para->SetEditedBy(GetPrefs().GetString("Name"));
    m_split_mark.at = -1;
    ScriptPosition b;
    PlaceParagraph(p, b);
    m_screenplay->ReorderAfterPaste(b.paragraph, ScriptRange(b, p), PageOf(m_screenplay, b));
    if (!enter_element)
        RebuildNavigation();
    m_screenplay->edit.SetCaret(p);
    m_prepared = true;
    const ScriptRange boundary(b, p);
    if (m_at_start && p.paragraph->GetPrevious() != nullptr)
        p = ScriptPosition(p.paragraph->GetPrevious(), 0);
    if (m_split_mark.at >= 0)
        m_screenplay->MarkRevisedAt(ScriptPosition(b.paragraph, b.paragraph->GetLength()), m_screenplay->revision,
                                    false);
    m_screenplay->MarkRevisedAt(p, m_screenplay->revision, false);
    Collaboration().SendNewParagraph(boundary);
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(boundary, m_new_paras);
    return true;
}

void TypingParagraphCommand::JoinBack(const ScriptPosition& q)
{
    Paragraph* joined = q.paragraph;
    if (m_split_mark.at >= 0)
        joined->RemoveMarkAt(joined->GetLength());
    m_para->RemoveMarkAt(0);
    const uint32_t index = m_para->index;
    m_para->Unlink();
    if (m_para->GetLength() > 0) {
        const int32_t length = joined->GetLength();
        joined->AppendPiece(m_para->CutPiece(0));
        m_para->ClearText();
        m_para->SetMarks({});
        if (m_para->page_break)
            MovePageBreak(m_para, joined, length);
    }
    if (index < joined->index)
        joined->index = index;
    m_screenplay->ReorderAfterCut(joined, PageOf(m_screenplay, q), PageOf(m_screenplay, q));
    if (m_split_mark.at >= 0)
        joined->RestoreMark(m_split_mark);
}

bool TypingParagraphCommand::UndoChange()
{
    AppTrace(kLogModel, "TypingParagraphCommand:Undo() (%p)", static_cast<void*>(this));
    const ScriptPosition q = m_range.start;
    if (m_at_start && !m_at_end && m_para->GetNext() != nullptr)
        Collaboration().SendDelete(ScriptRange(ScriptPosition(m_para, 0), ScriptPosition(m_para->GetNext(), 0)));
    else if (m_para->GetPrevious() != nullptr && m_para->GetPrevious()->GetLength() == 0)
        // A removal from an empty paragraph to the next would take both
        // away at the other participants; the deletion that keeps its first
        // paragraph takes only the new one, as the join here does.
        Collaboration().SendTypeDelete(ScriptRange(ScriptPosition(m_para->GetPrevious(), 0), ScriptPosition(m_para, 0)));
    else if (m_para->GetPrevious() != nullptr)
        Collaboration().SendDelete(
            ScriptRange(ScriptPosition(m_para->GetPrevious(), m_para->GetPrevious()->GetLength()), ScriptPosition(m_para, 0)));
    UpdateTouched(m_range);
    JoinBack(q);
    RestoreTyping(q);
    if (m_selection == nullptr)
        m_screenplay->ReorderAfterCut(q.paragraph, PageOf(m_screenplay, m_range.start),
                                      PageOf(m_screenplay, m_range.end));
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(m_position);
    }
    RebuildNavigation();
    m_prepared = false;
    return true;
}

void ScriptEditor::DoTypingParagraph(const Paragraph* outline_from)
{
    EndTyping(false, false);
    if (m_script.viewer == nullptr)
        return;
    ScriptRange range = m_script.HasSelection() ? m_script.edit.selection : ScriptRange(m_script.edit.caret);
    if (!range.IsValid() || RefusedByTypingLock(range))
        return;
    if (range.IsEmpty())
        LearnNameOf(range.start.paragraph);
    m_processor->Submit(new TypingParagraphCommand(&m_script, range, outline_from));
    m_script.edit.capitalize_next = true;
}

void ScriptEditor::LearnNameOf(Paragraph* paragraph)
{
    const wxString text = paragraph->GetText();
    if (text.empty() || !GetPrefs().GetBool("Autocomplete"))
        return;
    for (const wxString& transition : m_script.transitions) {
        if (CompareText(text, transition, true) == 0)
            return;
    }
    if (paragraph->style->IsBuiltinType(kCharacter))
        m_script.AddCharacter(m_script.GetCharacterName(text));
    else if (paragraph->style->IsBuiltinType(kSceneHeading))
        m_script.AddLocation(m_script.GetSceneLocation(text));
}
