// Annotations beside a paragraph's text: its note, its synopsis with the
// synopsis colour label, and its bookmark. Each command changes one
// paragraph, keeps what it overwrote, refreshes the views that show the
// annotation, brings the caret to the paragraph and reports the paragraph
// to the collaboration session.
#pragma once

#include "commands/scriptcommand.h"

#include <wx/colour.h>
#include <wx/string.h>

// The shared Do and Undo of the annotation commands. The paragraph must be
// linked into the chain the view shows; the history's order keeps it there
// whenever this command is done or undone.
class AnnotationCommand : public ScriptCommand {
protected:
    AnnotationCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph);

    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

    // Saves what the change overwrites, then writes the new values.
    virtual void Apply() = 0;
    // Writes the saved values back.
    virtual void Restore() = 0;
    // Brings the views that show this annotation up to date.
    virtual void RefreshViews() {}

    Paragraph* m_paragraph;

private:
    // The caret to the start of the paragraph, unless it is in it already
    // and always is false.
    void ShowParagraph(bool always);
};

// "Create Note" and "Edit Note": the note's text, and the note flag set.
class EditNoteCommand : public AnnotationCommand {
public:
    EditNoteCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph, const wxString& text);

private:
    void Apply() override;
    void Restore() override;

    wxString m_text;
    wxString m_old_text;
    bool m_old_has_note = false;
};

class DeleteNoteCommand : public AnnotationCommand {
public:
    DeleteNoteCommand(Screenplay* screenplay, Paragraph* paragraph);

private:
    void Apply() override;
    void Restore() override;

    wxString m_saved_text;
    bool m_saved_has_note = false;
};

// "Add Synopsis" and "Edit Synopsis". The colour applied is the one the
// paragraph holds when the command is made (the synopsis editor shows its
// choice on the paragraph while it is open); Undo gives the paragraph the
// colour to restore.
class EditSynopsisCommand : public AnnotationCommand {
public:
    EditSynopsisCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph,
                        const wxString& text, const wxColour& restore_colour);

private:
    void Apply() override;
    void Restore() override;
    void RefreshViews() override;

    wxString m_text;
    wxString m_old_text;
    bool m_old_has_synopsis = false;
    wxColour m_apply_colour;
    wxColour m_restore_colour;
};

// Empties the synopsis and clears its flag; the colour stays.
class DeleteSynopsisCommand : public AnnotationCommand {
public:
    DeleteSynopsisCommand(Screenplay* screenplay, Paragraph* paragraph);

private:
    void Apply() override;
    void Restore() override;
    void RefreshViews() override;

    wxString m_saved_text;
    bool m_saved_has_synopsis = false;
    wxColour m_saved_colour;
};

// The synopsis colour alone, with or without a synopsis.
class SynopsisColorCommand : public AnnotationCommand {
public:
    SynopsisColorCommand(Screenplay* screenplay, Paragraph* paragraph, const wxColour& colour);

private:
    void Apply() override;
    void Restore() override;
    void RefreshViews() override;

    wxColour m_colour;
    wxColour m_old_colour;
};

// "Bookmark" and "Delete Bookmark" (the empty name).
class BookmarkCommand : public AnnotationCommand {
public:
    BookmarkCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph, const wxString& text);

private:
    void Apply() override;
    void Restore() override;

    wxString m_text;
    wxString m_old_text;
};
