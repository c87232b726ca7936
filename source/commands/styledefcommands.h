// Commands that change document-wide definitions: one element style (with
// everything that depends on it), the removal of a writer's own element,
// and the element-highlighting rules.
#pragma once

#include "commands/scriptcommand.h"
#include "records/highlightrule.h"
#include "model/scriptstyle.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

class ModifyStyleCommand : public ScriptCommand {
public:
    ModifyStyleCommand(Screenplay* screenplay, int32_t style_index, const ScriptStyle& style,
                       const wxString& name);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    // Replaces the style and carries the change to the user elements based
    // on it, to the paragraphs of a renamed element and, for "Normal Text",
    // to the fonts of the other elements and of header and footer.
    bool DoChange() override;
    bool UndoChange() override;

private:
    // Saves a copy of the style at the index before it changes.
    void Save(int32_t index);
    void ChangeBaseName(const wxString& from);
    void ChangeDocumentFont(const ScriptStyle& old_normal);
    // Lays pages out again at once through the caret's page, the rest in
    // the background, and brings the view and its panels up to date.
    void RepaginateToCaret();
    void AfterChange();

    int32_t m_style_index;
    ScriptStyle m_new_style;
    bool m_name_changed = false;
    std::vector<ScriptStyle> m_saved_styles;  // in the order changed
    std::vector<int32_t> m_saved_indices;     // one per saved style
    ScriptStyle m_saved_header{nullptr, 0};
    ScriptStyle m_saved_footer{nullptr, 0};
};

// Removes a writer's own element style. Its paragraphs and the elements
// based on it keep its name and look like "Normal Text" until it is back.
class DeleteStyleCommand : public ScriptCommand {
public:
    DeleteStyleCommand(Screenplay* screenplay, int32_t style_index);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    void ResetParagraphStyles();

    int32_t m_style_index;
    ScriptStyle m_saved_style{nullptr, 0};
};

class ConfigureHighlightingCommand : public ScriptCommand {
public:
    ConfigureHighlightingCommand(Screenplay* screenplay, const std::vector<HighlightRule>& rules);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    std::vector<HighlightRule> m_new_rules;
    std::vector<HighlightRule> m_old_rules;
};
