// Scene omission and scene versions. Omitting, unomitting and reverting a
// scene swap a run of paragraphs for another detached chain and back; the
// base keeps whichever chain is out of the document. The version list of a
// scene heading (add, relabel, delete) changes through three small commands
// that touch only the heading.
#pragma once

#include "commands/scriptcommand.h"

#include <wx/string.h>

#include <cstddef>

class Paragraph;

class ParagraphReplacerCommand : public ScriptCommand {
public:
    // The replaced chain runs from offset 0 of first to the end of last;
    // the paragraphs around it are taken now.
    ParagraphReplacerCommand(Screenplay* screenplay, const wxString& name, Paragraph* first,
                             Paragraph* last);

protected:
    // Takes the old chain out and links the chain that starts at new_first
    // in its place; marks it revised and tells the session.
    void ReplaceParagraphs(Paragraph* new_first);
    // Takes the new chain out and links the old one back.
    void RestoreParagraphs();
    // Renumbers and lays out the pages from the paragraph before p, and
    // puts the caret at its start.
    void RefreshAfterReplace(Paragraph* p);

    const ScriptRange& OldRange() const { return m_range; }
    const ScriptRange& NewRange() const { return m_new_range; }
    bool IsInPlace() const { return m_in_place; }

private:
    // Puts first..last in the place of the chain part old_first..old_last,
    // between the paragraphs around the replaced chain.
    void LinkChain(Paragraph* old_first, Paragraph* old_last, Paragraph* first, Paragraph* last);

    Paragraph* m_para_before;
    Paragraph* m_para_after;
    ScriptRange m_new_range;
    bool m_in_place = false;
};

// Replaces a scene by a one-line placeholder that holds the scene.
class OmitSceneCommand : public ParagraphReplacerCommand {
public:
    OmitSceneCommand(Screenplay* screenplay, Paragraph* first, Paragraph* last);
    ~OmitSceneCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_placeholder;  // owned while not in the script
};

// Puts the scene that a placeholder holds back in the placeholder's place.
class UnomitSceneCommand : public ParagraphReplacerCommand {
public:
    UnomitSceneCommand(Screenplay* screenplay, Paragraph* placeholder);
    ~UnomitSceneCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_placeholder;  // owned while out of the script
};

// Replaces a scene by a copy of one of its versions; the version list
// moves to the copy's heading while the copy stands in the script.
class RevertSceneVersionCommand : public ParagraphReplacerCommand {
public:
    RevertSceneVersionCommand(Screenplay* screenplay, Paragraph* heading, size_t index);
    ~RevertSceneVersionCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_heading;
    size_t m_index;
    Paragraph* m_copy = nullptr;  // null when the index named no version
};

// Appends a copy of the scene to its heading's versions.
class AddSceneVersionCommand : public ScriptCommand {
public:
    AddSceneVersionCommand(Screenplay* screenplay, Paragraph* heading, const wxString& label);
    ~AddSceneVersionCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_copy;  // owned while not in the heading's list
    wxString m_label;
    bool m_added = false;
};

class EditSceneVersionLabelCommand : public ScriptCommand {
public:
    EditSceneVersionLabelCommand(Screenplay* screenplay, Paragraph* heading, size_t index,
                                 const wxString& label);

protected:
    // A label that is not there is neither checked nor changed.
    Bracket DoBracket() override;
    Bracket UndoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_heading;
    size_t m_index;
    wxString m_new_label;
    wxString m_old_label;
};

class DeleteSceneVersionCommand : public ScriptCommand {
public:
    DeleteSceneVersionCommand(Screenplay* screenplay, Paragraph* heading, size_t index);
    ~DeleteSceneVersionCommand() override;

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* m_heading;
    size_t m_index;
    Paragraph* m_removed = nullptr;  // owned while removed
    wxString m_removed_label;
    bool m_removed_flag = false;
};
