// Drag and drop: dropped script text, scenes moved in the navigator or the
// index cards, and notes moved from one paragraph to another.
//
// A move inside one document is one command that inserts at the drop
// point and removes the dragged text, always changing the later place
// first, so that one Undo puts both back. A drop from elsewhere only
// inserts; the source removes its own text when the drag ends as a move.
#pragma once

#include "commands/pastecommands.h"

#include <wx/arrstr.h>

#include <vector>

class VLXmlDataObject;
class wxDataObjectComposite;
class wxTextDataObject;

class DragDropCommand : public PasteCommand {
public:
    // The paragraphs come from the format the composite received: the
    // program's script formats give their fragment (for a move inside this
    // document the fragment this document's drag wrote), text gives one
    // paragraph per line. source is the dragged text to remove, or empty.
    DragDropCommand(Screenplay* screenplay, const wxDataObjectComposite& composite,
                    const VLXmlDataObject* xml, const wxTextDataObject* text,
                    const ScriptPosition& drop, const ScriptRange& source, bool from_script);

    bool IsDataOk() const { return m_data_ok; }

protected:
    // Only checked: the insertion and the removal bracket themselves. A
    // drop without data is not even checked and does nothing.
    Bracket DoBracket() override;
    Bracket UndoBracket() override { return DragDropCommand::DoBracket(); }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override {}
    void AfterUndo() override {}

    // The drop or its undo as one step of a command built on this one.
    bool DoDrop();
    bool UndoDrop();

    bool m_data_ok = false;
    ScriptPosition m_drop_pos;
    ScriptRange m_source_range;
    bool m_from_script;
    bool m_source_deleted = false;
    bool m_deleted_first = false;

private:
    // The insertion and the removal each stamp and restore their own
    // paragraphs' editors.
    bool RunPaste(bool undo);
    bool RunDeletion(bool undo);

    wxArrayString m_paste_editors;
    wxArrayString m_deletion_editors;
};

// Scenes dropped on the navigator: the caret goes to them and their rows
// are selected after the navigator is rebuilt.
class NavigatorDragDropCommand : public DragDropCommand {
public:
    using DragDropCommand::DragDropCommand;

protected:
    Bracket DoBracket() override { return {kCheckOnly, kTouched, {&m_touched, &m_pasted_paras}}; }
    Bracket UndoBracket() override { return DoBracket(); }
    bool DoChange() override;
    bool UndoChange() override;
};

// Scenes dropped among the index cards: the caret goes to their start.
class IndexCardsDragDropCommand : public DragDropCommand {
public:
    using DragDropCommand::DragDropCommand;

protected:
    Bracket DoBracket() override { return {kCheckOnly, kTouched, {&m_touched, &m_pasted_paras}}; }
    Bracket UndoBracket() override { return DoBracket(); }
    bool DoChange() override;
    bool UndoChange() override;
};

// A note moved (or, with the copy result, copied) from one paragraph to
// another that has none.
class NoteDragDropCommand : public ScriptCommand {
public:
    NoteDragDropCommand(Screenplay* screenplay, Paragraph* source, Paragraph* target, int drag_result);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kTouched, {&m_target_paras, &m_source_paras}}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    void Finish(Paragraph* caret_paragraph);

    Paragraph* m_source;
    Paragraph* m_target;
    wxString m_source_note;
    bool m_target_had_note = false;
    wxString m_target_note;
    int m_drag_result;
    ParagraphList m_source_paras;
    ParagraphList m_target_paras;
};
