// Commands of the outline views: the whole text of one paragraph replaced
// (an index card's heading edited in place), and one level of folder
// nesting removed below a folder of the navigator.
#pragma once

#include "commands/linecommands.h"
#include "commands/scriptcommand.h"
#include "model/textleaf.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class Paragraph;

class EditParagraphCommand : public ScriptCommand, public ParagraphRevisionMarker {
public:
    EditParagraphCommand(Screenplay* screenplay, Paragraph* paragraph, const wxString& text);

protected:
    // Do's change is this paragraph, wherever the caret is: the writer's
    // name goes on it and its pages are laid out again.
    Bracket DoBracket() override;
    Bracket UndoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

private:
    Paragraph* m_paragraph;
    wxString m_new_text;
    TextLeaves m_saved_runs;  // the runs before Do
};

// Scenes inside the folder move up one level; other paragraphs inside it
// that carry a level lose it.
class FlattenFolderCommand : public ScriptCommand {
public:
    // range: from the folder's paragraph to its last paragraph.
    FlattenFolderCommand(Screenplay* screenplay, const ScriptRange& range);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    // Touched list, navigator and index cards after a change of levels.
    void AfterLevelsChanged();

    int32_t m_folder_level = 0;
    std::vector<Paragraph*> m_changed;
    std::vector<int32_t> m_old_levels;  // same index as m_changed
};
