#include "commands/notecommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "commands/stylecommands.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <functional>

// ---- AnnotationCommand

AnnotationCommand::AnnotationCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph)
    : ScriptCommand(screenplay, name), m_paragraph(paragraph)
{
}

bool AnnotationCommand::DoChange()
{
    Apply();
    RefreshViews();
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    ShowParagraph(false);
    Collaboration().SendPara(m_paragraph);
    UpdateTouched(ScriptRange(ScriptPosition(m_paragraph, 0)));
    return true;
}

bool AnnotationCommand::UndoChange()
{
    Restore();
    RefreshViews();
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    ShowParagraph(true);
    Collaboration().SendPara(m_paragraph);
    return true;
}

void AnnotationCommand::ShowParagraph(bool always)
{
    if (m_viewer == nullptr)
        return;
    if (!always && m_screenplay->edit.caret.paragraph == m_paragraph)
        return;
    m_screenplay->edit.SetCaret(ScriptPosition(m_paragraph, 0));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretPlaced));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
}

// ---- Notes

EditNoteCommand::EditNoteCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph,
                                 const wxString& text)
    : AnnotationCommand(screenplay, name, paragraph), m_text(text)
{
}

void EditNoteCommand::Apply()
{
    m_old_text = m_paragraph->Extras().note;
    m_old_has_note = m_paragraph->has_note;
    m_paragraph->SetNote(m_text);
    m_paragraph->has_note = true;
}

void EditNoteCommand::Restore()
{
    m_paragraph->SetNote(m_old_text);
    m_paragraph->has_note = m_old_has_note;
}

DeleteNoteCommand::DeleteNoteCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AnnotationCommand(screenplay, _("Delete Note"), paragraph)
{
}

void DeleteNoteCommand::Apply()
{
    m_saved_text = m_paragraph->Extras().note;
    m_saved_has_note = m_paragraph->has_note;
    m_paragraph->SetNote(wxString());
    m_paragraph->has_note = false;
}

void DeleteNoteCommand::Restore()
{
    m_paragraph->SetNote(m_saved_text);
    m_paragraph->has_note = m_saved_has_note;
}

// ---- Synopses

EditSynopsisCommand::EditSynopsisCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph,
                                         const wxString& text, const wxColour& restore_colour)
    : AnnotationCommand(screenplay, name, paragraph), m_text(text),
      m_apply_colour(paragraph->Extras().synopsis_color), m_restore_colour(restore_colour)
{
}

void EditSynopsisCommand::Apply()
{
    m_old_text = m_paragraph->Extras().synopsis;
    m_old_has_synopsis = m_paragraph->has_synopsis;
    m_paragraph->SetSynopsis(m_text);
    m_paragraph->SetSynopsisColour(m_apply_colour);
    m_paragraph->has_synopsis = true;
}

void EditSynopsisCommand::Restore()
{
    m_paragraph->SetSynopsis(m_old_text);
    m_paragraph->SetSynopsisColour(m_restore_colour);
    m_paragraph->has_synopsis = m_old_has_synopsis;
}

void EditSynopsisCommand::RefreshViews()
{
    RefreshOutlineViews(*m_screenplay);
}

DeleteSynopsisCommand::DeleteSynopsisCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AnnotationCommand(screenplay, _("Delete Synopsis"), paragraph)
{
}

void DeleteSynopsisCommand::Apply()
{
    m_saved_text = m_paragraph->Extras().synopsis;
    m_saved_has_synopsis = m_paragraph->has_synopsis;
    m_saved_colour = m_paragraph->Extras().synopsis_color;
    m_paragraph->SetSynopsis(wxString());
    m_paragraph->has_synopsis = false;
}

void DeleteSynopsisCommand::Restore()
{
    m_paragraph->SetSynopsis(m_saved_text);
    m_paragraph->has_synopsis = m_saved_has_synopsis;
    m_paragraph->SetSynopsisColour(m_saved_colour);
}

void DeleteSynopsisCommand::RefreshViews()
{
    RefreshOutlineViews(*m_screenplay);
}

SynopsisColorCommand::SynopsisColorCommand(Screenplay* screenplay, Paragraph* paragraph,
                                           const wxColour& colour)
    : AnnotationCommand(screenplay, _("Synopsis Color"), paragraph), m_colour(colour)
{
}

void SynopsisColorCommand::Apply()
{
    m_old_colour = m_paragraph->Extras().synopsis_color;
    m_paragraph->SetSynopsisColour(m_colour);
}

void SynopsisColorCommand::Restore()
{
    m_paragraph->SetSynopsisColour(m_old_colour);
}

void SynopsisColorCommand::RefreshViews()
{
    m_screenplay->changes.Publish(ScriptChange::OutlineAt(ScriptPosition(m_paragraph, 0)));
}

// ---- Bookmarks

BookmarkCommand::BookmarkCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph,
                                 const wxString& text)
    : AnnotationCommand(screenplay, name, paragraph), m_text(text)
{
}

void BookmarkCommand::Apply()
{
    m_old_text = m_paragraph->Extras().bookmark;
    m_paragraph->SetBookmark(m_text);
}

void BookmarkCommand::Restore()
{
    m_paragraph->SetBookmark(m_old_text);
}

// ---- Builders

namespace {

// The callers hand a paragraph of the shown chain; one that is missing or
// not linked into a script is refused rather than changed.
bool SubmitAnnotation(ScriptEditor& editor, Paragraph* paragraph,
                      const std::function<AnnotationCommand*()>& make)
{
    if (paragraph == nullptr || paragraph->owner != &editor.Script())
        return false;
    return editor.Processor().Submit(make(), true);
}

}  // namespace

bool ScriptEditor::DoCreateNote(Paragraph* p, const wxString& text)
{
    return SubmitAnnotation(*this, p, [&] { return new EditNoteCommand(&m_script, _("Create Note"), p, text); });
}

bool ScriptEditor::DoEditNote(Paragraph* p, const wxString& text)
{
    return SubmitAnnotation(*this, p, [&] { return new EditNoteCommand(&m_script, _("Edit Note"), p, text); });
}

bool ScriptEditor::DoDeleteNote(Paragraph* p)
{
    return SubmitAnnotation(*this, p, [&] { return new DeleteNoteCommand(&m_script, p); });
}

bool ScriptEditor::DoCreateSynopsis(Paragraph* p, const wxString& text)
{
    return SubmitAnnotation(*this, p, [&] {
        return new EditSynopsisCommand(&m_script, _("Add Synopsis"), p, text, DefaultSynopsisColour());
    });
}

bool ScriptEditor::DoEditSynopsis(Paragraph* p, const wxString& text, const wxColour& restore_colour)
{
    return SubmitAnnotation(*this, p, [&] {
        return new EditSynopsisCommand(&m_script, _("Edit Synopsis"), p, text, restore_colour);
    });
}

bool ScriptEditor::DoDeleteSynopsis(Paragraph* p)
{
    return SubmitAnnotation(*this, p, [&] { return new DeleteSynopsisCommand(&m_script, p); });
}

bool ScriptEditor::DoSynopsisColor(Paragraph* p, const wxColour& colour)
{
    return SubmitAnnotation(*this, p, [&] { return new SynopsisColorCommand(&m_script, p, colour); });
}

bool ScriptEditor::DoBookmark(Paragraph* p, const wxString& text)
{
    return SubmitAnnotation(*this, p, [&] { return new BookmarkCommand(&m_script, _("Bookmark"), p, text); });
}

bool ScriptEditor::DoDeleteBookmark(Paragraph* p)
{
    return SubmitAnnotation(*this, p, [&] {
        return new BookmarkCommand(&m_script, _("Delete Bookmark"), p, wxString());
    });
}
