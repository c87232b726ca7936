// Element style commands: one paragraph attribute set as the paragraphs'
// own override (alignment, keep with next, page break before), and the move
// of paragraphs to another element, which drops their overrides and the
// character formatting of their text.
#pragma once

#include "commands/scriptcommand.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class Screenplay;
struct ParagraphMark;

// Announces that what the navigator's rows and the index cards show
// (elements, synopses) changed: they rebuild.
void RefreshOutlineViews(Screenplay& screenplay);

// Sets the one attribute that the sample carries in every paragraph of the
// range, keeping each paragraph's element and its other overrides. An
// override that would change nothing is dropped. Every Undo returns the
// paragraphs to their styles before the first Do.
class ScriptStyleCommand : public ScriptCommand {
protected:
    ScriptStyleCommand(Screenplay* screenplay, const wxString& name, const ScriptRange& range);

    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    // Refreshes the views of the styles and tells the session.
    void AfterDo() override;
    void AfterUndo() override { AfterDo(); }

    // Built with the defaults, no owner; the subclass sets one attribute
    // and its set-mask bit.
    ScriptStyle m_sample;

private:
    void Refresh();

    std::vector<ScriptStyle> m_saved_styles;
    bool m_saved = false;
};

// align: kAlignLeft, kAlignCentre, kAlignRight or kAlignJustify.
class AlignmentCommand : public ScriptStyleCommand {
public:
    AlignmentCommand(Screenplay* screenplay, const ScriptRange& range, int32_t align);
};

class KeepWithNextCommand : public ScriptStyleCommand {
public:
    KeepWithNextCommand(Screenplay* screenplay, const ScriptRange& range, bool keep);
};

class PageBreakCommand : public ScriptStyleCommand {
public:
    PageBreakCommand(Screenplay* screenplay, const ScriptRange& range, bool page_break);
};

// Moves the paragraphs of the range to the element of that name ("Normal
// Text" when no style has it): their own overrides, element numbers and
// character formats go (image runs stay images), scene starts take the
// outline level of the scene before them. Undo puts styles, numbers,
// outline levels, runs and revision marks back.
class ScriptStyleByNameCommand : public ScriptCommand {
public:
    ScriptStyleByNameCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& element);
    ~ScriptStyleByNameCommand() override;

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    // Refresh the views of the styles and tell the session.
    void AfterDo() override;
    void AfterUndo() override;

private:
    void ChangeParagraph(Paragraph* p);
    ScriptRange WholeParagraphs() const;

    wxString m_element_name;
    std::vector<ScriptStyle> m_saved_styles;
    wxArrayString m_saved_numbers;
    std::vector<int32_t> m_saved_levels;
    std::vector<TextLeaves> m_saved_runs;
    // Revision marking in revision mode may add margin marks.
    std::vector<std::vector<ParagraphMark>> m_saved_marks;
};
