#include "commands/deletecommands.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The position lies within the range, both ends included.
bool IsInside(const ScriptPosition& position, const ScriptRange& range)
{
    return position >= range.start && range.end >= position;
}

}  // namespace

void DeleteSelectionCommand::EndState::Save(const Paragraph& p)
{
    marks = p.Extras().marks;
    page_break = p.page_break;
    break_at = p.break_at;
    break_onto = p.Extras().break_onto;
}

void DeleteSelectionCommand::EndState::Restore(Paragraph& p) const
{
    p.SetMarks(marks);
    p.page_break = page_break;
    p.break_at = break_at;
    p.SetBreakOnto(break_onto);
}

DeleteSelectionCommand::DeleteSelectionCommand(Screenplay* screenplay, const ScriptRange& range,
                                               const wxString& name, bool keep_autocomplete)
    : ScriptCommand(screenplay, name, keep_autocomplete)
{
    AppTrace(kLogModel, "DeleteSelectionCommand() (%p)", static_cast<const void*>(this));
    m_range = range;
    if (m_range.IsValid() && !m_range.IsEmpty())
        m_selection = std::make_unique<Selection>(screenplay);
}

DeleteSelectionCommand::~DeleteSelectionCommand()
{
    AppTrace(kLogModel, "~DeleteSelectionCommand() (%p)", static_cast<const void*>(this));
    m_selection.reset();
    if (!m_removed && m_new_root != nullptr) {
        // Rows of the outline may still show the paragraphs about to go.
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
        AppTrace(kLogModel, "delete m_new_root (%p)", static_cast<const void*>(m_new_root));
        delete m_new_root;
    }
}

void DeleteSelectionCommand::PrepareNewRoot()
{
    const ScriptPosition& start = m_cut_range.start;
    const ScriptPosition& end = m_cut_range.end;
    if (!Screenplay::CutTakesWholeChain(m_cut_range, m_typing_delete))
        return;
    if (m_new_root == nullptr) {
        // The empty paragraph keeps the element of the first removed one.
        m_new_root = new Paragraph(m_screenplay);
        m_new_root->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*start.paragraph->style->GetBaseStyle());
        });
    }
    end.paragraph->InsertAfter(m_new_root);
}

bool DeleteSelectionCommand::DoRemoval()
{
    return RunStep(
        Bracket{}, [this] { return DeleteSelectionCommand::DoChange(); },
        [this] { DeleteSelectionCommand::AfterDo(); });
}

bool DeleteSelectionCommand::UndoRemoval()
{
    return RunStep(
        Bracket{}, [this] { return DeleteSelectionCommand::UndoChange(); },
        [this] { DeleteSelectionCommand::AfterUndo(); });
}

bool DeleteSelectionCommand::DoChange()
{
    AppTrace(kLogModel, "DeleteSelectionCommand::Do() (%p)", static_cast<const void*>(this));
    m_cut_range = m_range;
    Paragraph* const start = m_cut_range.start.paragraph;
    Paragraph* const end = m_cut_range.end.paragraph;
    m_to_end = end->GetNext() == nullptr && !Screenplay::CutLeavesItsEnd(m_cut_range, m_typing_delete);
    ClearMisspellingsInRange(m_cut_range);
    m_saved_mark = start->GetMarkAt(m_cut_range.start.offset);
    m_start_state.Save(*start);
    m_end_state.Save(*end);
    SpellingThread* spelling = m_screenplay->spelling_thread.get();
    Paragraph* checking = spelling != nullptr ? spelling->GetNextParagraph() : nullptr;
    const bool spelling_was_inside =
        checking == nullptr || IsInside(ScriptPosition(checking, 0), m_cut_range);

    if (m_typing_delete)
        Collaboration().SendTypeDelete(m_cut_range);
    else
        Collaboration().SendDelete(m_cut_range);
    UpdateTouched(m_cut_range);

    PrepareNewRoot();
    m_screenplay->CutSelection(m_cut_range, m_selection.get(), m_typing_delete);
    // A cut that ends inside its last paragraph keeps that paragraph: its
    // head comes back joined to it, not as paragraphs of their own.
    m_paragraphs_went = m_cut_range.start.offset == 0 && !start->IsInDocument() && !end->IsInDocument();
    if (m_new_root != nullptr && m_screenplay->root == m_new_root) {
        m_screenplay->SetRoot(m_new_root);
        m_screenplay->ReorderAfterCut(m_new_root, 1, 1);
        m_screenplay->edit.SetCaret(ScriptPosition(m_new_root, 0));
    }
    SettleAfterCut(spelling_was_inside);
    return true;
}

void DeleteSelectionCommand::AfterDo()
{
    if (Collaboration().IsConnected() && m_caret_after.paragraph != nullptr &&
        std::find(m_touched.begin(), m_touched.end(), m_caret_after.paragraph) == m_touched.end())
        m_touched.push_back(m_caret_after.paragraph);
    m_removed = true;
}

// The caret, spell checking, navigation and the revision mark after the
// text is gone.
void DeleteSelectionCommand::SettleAfterCut(bool spelling_was_inside)
{
    if (m_viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        if (!m_screenplay->edit.caret.IsValid())
            m_screenplay->edit.SetCaret(ScriptPosition(m_screenplay->root, 0));
        m_caret_after = m_screenplay->edit.caret;
    } else {
        m_caret_after = ScriptPosition(m_screenplay->root, 0);
    }
    SpellingThread* spelling = m_screenplay->spelling_thread.get();
    if (spelling != nullptr && spelling_was_inside)
        spelling->MarkDirty(m_caret_after.paragraph, false);
    RebuildNavigation();
    m_screenplay->MarkRevisedAt(m_caret_after, m_screenplay->revision, false);
    if (m_caret_after.paragraph != nullptr && !m_caret_after.paragraph->Extras().marks.empty())
        Collaboration().SendMarks(ScriptRange(m_caret_after));
}

void DeleteSelectionCommand::RebuildNavigation()
{
    if (m_no_repaint)
        return;
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

bool DeleteSelectionCommand::UndoChange()
{
    AppTrace(kLogModel, "DeleteSelectionCommand::Undo() (%p)", static_cast<const void*>(this));
    Paragraph* const caret_paragraph = m_caret_after.paragraph;
    if (!caret_paragraph->Extras().marks.empty()) {
        caret_paragraph->RemoveMarkAt(m_caret_after.offset);
        Collaboration().SendMarks(ScriptRange(m_caret_after));
    }
    ScriptPosition at = m_caret_after;
    if (m_to_end && at.offset == 0 && caret_paragraph->GetLength() == 0)
        at.offset = 1;
    if (m_new_root != nullptr) {
        at = ScriptPosition();
        SpellingThread* spelling = m_screenplay->spelling_thread.get();
        if (spelling != nullptr && spelling->GetNextParagraph() == m_new_root)
            spelling->MarkDirty(nullptr, false);
        m_new_root->Unlink();
        m_screenplay->root = nullptr;
    }
    ScriptRange paste(at);
    m_screenplay->PasteSelection(paste, *m_selection, nullptr);
    // The paste joins the pieces' text, not their marks and page breaks:
    // the end paragraphs get theirs back as they stood before the removal
    // (the mark at the range start among them).
    m_start_state.Restore(*m_range.start.paragraph);
    if (m_range.end.paragraph != m_range.start.paragraph)
        m_end_state.Restore(*m_range.end.paragraph);
    // Paragraphs the cut took off the end of the script whole come back as
    // paragraphs of their own: counted from the end of the one before them,
    // so that the others do not join the first of them to their last one.
    Paragraph* before = m_paragraphs_went && m_to_end && m_new_root == nullptr
                            ? m_cut_range.start.paragraph->GetPrevious()
                            : nullptr;
    if (before != nullptr)
        Collaboration().SendInsertWhole(
            ScriptRange(ScriptPosition(before, before->GetLength()), m_cut_range.end));
    else if (m_typing_delete)
        Collaboration().SendInsertWhole(m_cut_range);
    else
        Collaboration().SendInsert(m_cut_range, false);
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetSelection(m_range);
        m_screenplay->edit.SetCaret(m_range.start);
    }
    RebuildNavigation();
    return true;
}

void DeleteSelectionCommand::AfterUndo()
{
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetCaret(ScriptPosition());
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    }
    UpdateTouched(m_range);
    m_removed = false;
}

void ScriptEditor::DoDeleteSelection()
{
    EndTyping(false, false);
    if (m_script.viewer == nullptr)
        return;
    const ScriptRange range = m_script.edit.SmartSelection();
    if (range.IsValid() && !range.IsEmpty())
        m_processor->Submit(new DeleteSelectionCommand(&m_script, range, _("Delete"), false));
}
