// Drag and drop: the drag sources of the script view and of notes, the
// drop entry points, and the drop commands.
#include "commands/dragdropcommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/messagebox.h"
#include "foundation/vlxmldataobject.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/intl.h>

#include <algorithm>
#include <utility>

namespace {

bool IsScriptFormat(const wxDataFormat& format)
{
    return format == wxDataFormat(ClipboardFormatName(kDropFormat)) ||
           format == wxDataFormat(ClipboardFormatName(kNavigatorFormat)) ||
           format == wxDataFormat(ClipboardFormatName(kCardsFormat));
}

bool IsTextFormat(const wxDataFormat& format)
{
    const wxDataFormatId type = format.GetType();
    return type == wxDF_TEXT || type == wxDF_OEMTEXT || type == wxDF_UNICODETEXT;
}

bool IsMove(int drag_result)
{
    return drag_result == wxDragMove;
}

// The drop would land inside the moved text, after its start: inserting
// there and then removing the source would take the inserted text too.
bool LandsInsideSource(const ScriptPosition& drop, const ScriptRange& source)
{
    return !source.IsEmpty() && source.start.IsBefore(drop) && source.end >= drop;
}

}  // namespace

// ---- DragDropCommand

DragDropCommand::DragDropCommand(Screenplay* screenplay, const wxDataObjectComposite& composite,
                                 const VLXmlDataObject* xml, const wxTextDataObject* text,
                                 const ScriptPosition& drop, const ScriptRange& source, bool from_script)
    : PasteCommand(screenplay, ScriptRange(), _("Drag and Drop"), false,
                   ClipboardFormatName(kClippingFormat), kPastePlain),
      m_drop_pos(drop),
      m_source_range(source),
      m_from_script(from_script)
{
    if (!source.IsEmpty())
        m_selection = std::make_unique<Selection>(screenplay);
    const wxDataFormat format = composite.GetReceivedFormat();
    if (IsScriptFormat(format)) {
        wxString fragment = xml != nullptr ? xml->GetText() : wxString();
        if (source.start.paragraph != nullptr && source.start.paragraph->owner == screenplay &&
            source.IsValid())
            fragment = screenplay->drag_xml;
        if (!fragment.empty()) {
            m_paste.SetFromXMLString(fragment);
            m_data_ok = !m_paste.paragraphs.empty();
        }
    } else if (IsTextFormat(format)) {
        m_paste.SetFromTextString(text != nullptr ? text->GetText()
                                                  : xml != nullptr ? xml->GetText() : wxString());
        m_data_ok = true;
    }
    screenplay->PreparePastedParagraphs(m_paste.paragraphs);
    screenplay->drag_xml.clear();
}

bool DragDropCommand::RunPaste(bool undo)
{
    std::swap(m_saved_editors, m_paste_editors);
    m_range = ScriptRange(m_drop_pos);
    const bool result = undo ? UndoPaste() : DoPaste();
    std::swap(m_saved_editors, m_paste_editors);
    return result;
}

bool DragDropCommand::RunDeletion(bool undo)
{
    std::swap(m_saved_editors, m_deletion_editors);
    m_range = m_source_range;
    const bool result = undo ? UndoRemoval() : DoRemoval();
    std::swap(m_saved_editors, m_deletion_editors);
    return result;
}

ScriptCommand::Bracket DragDropCommand::DoBracket()
{
    if (!m_data_ok)
        return {kCheckOnly, kNoCheck};
    return {kCheckOnly, kTouched, {&m_touched, &m_pasted_paras}};
}

bool DragDropCommand::DoDrop()
{
    return RunStep(DragDropCommand::DoBracket(), [this] { return DragDropCommand::DoChange(); });
}

bool DragDropCommand::UndoDrop()
{
    return RunStep(DragDropCommand::UndoBracket(), [this] { return DragDropCommand::UndoChange(); });
}

bool DragDropCommand::DoChange()
{
    if (!m_data_ok)
        return true;
    m_source_deleted = !m_source_range.IsEmpty();
    m_deleted_first = false;
    if (m_source_deleted) {
        m_no_repaint = true;
        if (m_drop_pos.IsBefore(m_source_range.start)) {
            RunDeletion(false);
            m_deleted_first = true;
        }
    }
    if (!m_from_script)
        m_no_repaint = true;
    RunPaste(false);
    if (m_source_deleted && !m_deleted_first) {
        if (!m_from_script)
            m_no_repaint = true;
        // The caret keeps its distance from the end of its paragraph, in
        // which the removal may have shortened the text before it.
        ScriptPosition caret = m_pasted_range.end;
        const int32_t from_end = caret.paragraph->GetLength() - caret.offset;
        RunDeletion(false);
        caret.offset = std::max(0, caret.paragraph->GetLength() - from_end);
        m_screenplay->edit.SetCaret(caret);
    }
    return true;
}

bool DragDropCommand::UndoChange()
{
    if (!m_data_ok)
        return true;
    if (!m_source_deleted) {
        RunPaste(true);
    } else {
        m_no_repaint = true;
        if (m_deleted_first) {
            RunPaste(true);
            RunDeletion(true);
        } else {
            RunDeletion(true);
            m_screenplay->edit.SetSelection(m_source_range);
            RunPaste(true);
        }
        if (m_viewer != nullptr) {
            m_screenplay->edit.SetSelection(m_source_range);
            m_screenplay->edit.SetCaret(ScriptPosition());
        }
    }
    return true;
}

namespace {

// After scenes were inserted behind a paragraph, their range starts at the
// paragraph that follows it, so that an Undo takes whole paragraphs out.
void StartAtWholeParagraph(ScriptRange& pasted)
{
    if (pasted.start.IsValid() && pasted.start.offset > 0 && pasted.start.paragraph->GetNext() != nullptr)
        pasted.start = ScriptPosition(pasted.start.paragraph->GetNext(), 0);
}

// Puts the caret there, scrolls it into view and reports it.
void ShowCaretAt(Screenplay& screenplay, const ScriptPosition& caret)
{
    screenplay.edit.SetCaret(caret);
    screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretShown));
    screenplay.changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretHidden));
}

void HoldDrawing(Screenplay& screenplay, bool hold)
{
    screenplay.changes.Publish(
        ScriptChange::Of(hold ? ScriptChange::Kind::HoldDrawing : ScriptChange::Kind::ResumeDrawing));
}

}  // namespace

// ---- NavigatorDragDropCommand

bool NavigatorDragDropCommand::DoChange()
{
    HoldDrawing(*m_screenplay, true);
    const bool done = DoDrop();
    StartAtWholeParagraph(m_pasted_range);
    if (m_pasted_range.start.IsValid())
        ShowCaretAt(*m_screenplay, m_pasted_range.start);
    HoldDrawing(*m_screenplay, false);
    m_screenplay->changes.Publish(ScriptChange::ScenesMovedTo(m_pasted_range));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    return done;
}

bool NavigatorDragDropCommand::UndoChange()
{
    // The undo rebuilds the outline itself: the rows to select are named
    // before it runs.
    m_screenplay->changes.Publish(ScriptChange::ScenesMovedTo(m_source_range));
    HoldDrawing(*m_screenplay, true);
    const bool undone = UndoDrop();
    HoldDrawing(*m_screenplay, false);
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    }
    return undone;
}

// ---- IndexCardsDragDropCommand

bool IndexCardsDragDropCommand::DoChange()
{
    ScriptPosition caret = m_drop_pos;
    const bool moved_back = caret.Previous();
    HoldDrawing(*m_screenplay, true);
    const bool done = DoDrop();
    StartAtWholeParagraph(m_pasted_range);
    if (!moved_back)
        caret = ScriptPosition(m_screenplay->root, 0);
    else
        caret.Next();
    ShowCaretAt(*m_screenplay, caret);
    HoldDrawing(*m_screenplay, false);
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CardsFocused));
    return done;
}

bool IndexCardsDragDropCommand::UndoChange()
{
    HoldDrawing(*m_screenplay, true);
    const bool undone = UndoDrop();
    HoldDrawing(*m_screenplay, false);
    if (m_viewer != nullptr) {
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CardsFocused));
    }
    return undone;
}

// ---- NoteDragDropCommand

NoteDragDropCommand::NoteDragDropCommand(Screenplay* screenplay, Paragraph* source, Paragraph* target,
                                         int drag_result)
    : ScriptCommand(screenplay, _("Drag and Drop Note")),
      m_source(source),
      m_target(target),
      m_source_note(source->Extras().note),
      m_drag_result(drag_result)
{
}

void NoteDragDropCommand::Finish(Paragraph* caret_paragraph)
{
    if (m_viewer == nullptr)
        return;
    m_screenplay->edit.ClearSelection();
    m_screenplay->edit.SetCaret(ScriptPosition(caret_paragraph, 0));
    m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
}

bool NoteDragDropCommand::DoChange()
{
    m_target_had_note = m_target->has_note;
    m_target_note = m_target->Extras().note;
    m_target->has_note = true;
    if (m_source != m_target)
        m_target->SetNote(m_source_note);
    Collaboration().SendPara(m_target);
    if (IsMove(m_drag_result)) {
        m_source->has_note = false;
        m_source->SetNote(wxString());
        Collaboration().SendPara(m_source);
        if (Collaboration().IsConnected())
            m_source_paras = {m_source};
    }
    Finish(m_target);
    if (Collaboration().IsConnected())
        m_target_paras = {m_target};
    return true;
}

bool NoteDragDropCommand::UndoChange()
{
    m_target->has_note = m_target_had_note;
    m_target->SetNote(m_target_note);
    Collaboration().SendPara(m_target);
    if (IsMove(m_drag_result)) {
        m_source->has_note = true;
        m_source->SetNote(m_source_note);
        Collaboration().SendPara(m_source);
    }
    Finish(m_source);
    return true;
}

// ---- Drag sources and drop entry points of Screenplay

void ScriptEditor::DoDragSelection()
{
    if (m_script.viewer == nullptr || m_script.edit.selection.IsEmpty())
        return;
    const ScriptRange range = EditState::ApplySmartSelection(m_script.edit.selection);
    Selection dragged(&m_script);
    dragged.CopyFrom(range);
    m_script.drag_xml = dragged.ToXMLString(true);
    wxString text = dragged.GetTextString(false);
    text.Replace(wxS("\n"), wxS("\r\n"));
    wxDataObjectComposite data;
    data.Add(new VLXmlDataObject(m_script.drag_xml, ClipboardFormatName(kDropFormat)), true);
    data.Add(new wxTextDataObject(text));
    const int result = m_script.viewer->RunDrag(data);
    if (IsMove(result) && m_script.edit.drag_pending) {
        const ScriptRange source = EditState::ApplySmartSelection(m_script.edit.selection);
        if (!source.IsEmpty())
            m_processor->Submit(new DeleteSelectionCommand(&m_script, source, _("Drag and Drop"), false));
    } else {
        m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    }
    m_script.edit.drag_pending = false;
}

void ScriptEditor::DoDragDrop(const wxDataObjectComposite& composite, int drag_result,
                            const ScriptPosition& position, const VLXmlDataObject* xml,
                            const wxTextDataObject* text)
{
    if (m_script.viewer == nullptr)
        return;
    const bool from_this_view = m_script.edit.drag_pending;
    m_script.edit.drag_pending = false;
    if (!position.IsValid())
        return;
    ScriptRange source;
    if (from_this_view) {
        const ScriptRange selection = m_script.edit.selection;
        if (selection.IsValid() && position >= selection.start && selection.end >= position) {
            m_script.edit.SetCaret(position);
            return;
        }
        if (IsMove(drag_result))
            source = EditState::ApplySmartSelection(selection);
    } else {
        m_script.edit.ClearSelection();
    }
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::DropFinished));
    m_processor->Submit(new DragDropCommand(&m_script, composite, xml, text, position, source, true));
}

namespace {

// The source of a scene drop: the selected scenes for a move, else empty;
// an empty range on an empty paragraph takes that paragraph.
ScriptRange SceneDropSource(int drag_result, const ScriptRange& selected)
{
    if (!IsMove(drag_result))
        return ScriptRange();
    ScriptRange source = selected;
    if (source.start == source.end && source.start.IsValid() && source.start.offset == 0 &&
        source.start.paragraph->GetLength() == 0)
        source.end.offset = 1;
    return source;
}

}  // namespace

void ScriptEditor::DoNavigatorDragDrop(const wxDataObjectComposite& composite, int drag_result,
                                     const ScriptPosition& position, const VLXmlDataObject* xml,
                                     int outline_level, const ScriptRange* selected)
{
    if (selected == nullptr || !position.IsValid())
        return;
    const ScriptRange source = SceneDropSource(drag_result, *selected);
    if (LandsInsideSource(position, source))
        return;
    auto* command = new NavigatorDragDropCommand(&m_script, composite, xml, nullptr, position, source, false);
    command->SetOutlineLevel(outline_level);
    m_processor->Submit(command);
}

void ScriptEditor::DoIndexCardsDragDrop(const wxDataObjectComposite& composite, int drag_result,
                                      const ScriptPosition& position, const VLXmlDataObject* xml)
{
    if (m_script.viewer == nullptr || !m_script.edit.cards_dragging)
        return;
    m_script.edit.cards_dragging = false;
    if (!position.IsValid())
        return;
    const ScriptRange source = SceneDropSource(drag_result, m_script.edit.cards.selected);
    if (LandsInsideSource(position, source))
        return;
    m_processor->Submit(
        new IndexCardsDragDropCommand(&m_script, composite, xml, nullptr, position, source, false));
}

void ScriptEditor::DoNoteDrag()
{
    if (m_script.viewer == nullptr || m_script.edit.note_drag == nullptr)
        return;
    wxTextDataObject data{wxString()};
    data.SetFormat(wxDataFormat(ClipboardFormatName(kNoteFormat)));
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::DragStarting));
    m_script.viewer->RunDrag(data);
    m_script.changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    m_script.edit.note_drag = nullptr;
}

void ScriptEditor::DoNoteDragDrop(Paragraph* source, Paragraph* target, int drag_result)
{
    if (source == nullptr || target == nullptr || !source->has_note || source == target ||
        source->owner != target->owner)
        return;
    if (target->has_note) {
        ShowMessageBox(_("Cannot drag a note on to an existing note."), _("Drag and Drop Note"), wxOK);
        return;
    }
    m_processor->Submit(new NoteDragDropCommand(&m_script, source, target, drag_result));
}
