// Breakdown tagging over the whole script: tagging every occurrence of
// names, removing every tag of a category, and renaming a tag's label.
// Each walks the current chain, changes run formats in place and sends the
// whole document to a collaboration session, whose Undo it refuses.
#pragma once

#include "commands/scriptcommand.h"
#include "model/position.h"
#include "model/textleaf.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

// A breakdown tag as a run carries it.
struct TagInfo {
    wxString label;
    wxString category;  // the uuid of a tag category
};

// Tags the names as whole words outside Dialogue, in any letter case,
// everywhere or only in the first paragraph of each scene that names them.
class TagAllCommand : public ScriptCommand {
public:
    TagAllCommand(Screenplay* screenplay, const wxArrayString& names, const wxString& category,
                  const wxString& name, bool all_occurrences);

protected:
    // Every tag of the script changes: no check, the undo refusal on Undo;
    // an Undo with nothing to put back is neither checked nor bracketed.
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // The whole document goes to the session.
    void AfterDo() override;
    void AfterUndo() override;

private:
    // Tags the occurrences of the names in one paragraph.
    void TagParagraph(Paragraph* p, const wxString& text, std::vector<TagInfo>& scene);
    void TagOccurrence(Paragraph* p, const wxString& name, int32_t start, int32_t end);
    void Finish();

    wxArrayString m_names;
    wxString m_category;
    bool m_all_occurrences;
    // Per tagged occurrence: the runs it covered before, and where it is.
    std::vector<std::unique_ptr<TextLeaves>> m_saved_runs;
    std::vector<ScriptRange> m_tagged_ranges;
};

// Takes every tag of one category off the runs that carry it.
class UntagAllCommand : public ScriptCommand {
public:
    UntagAllCommand(Screenplay* screenplay, const wxString& category, const wxString& name);

protected:
    // Every tag of the script changes: no check, the undo refusal on Undo;
    // an Undo with nothing to put back is neither checked nor bracketed.
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // The whole document goes to the session.
    void AfterDo() override;
    void AfterUndo() override;

private:
    wxString m_category;
    // Per run that lost its tag: where its text is, and the tag it had.
    std::vector<ScriptRange> m_untagged_ranges;
    std::vector<TagInfo> m_removed_tags;
};

// Gives every tag of a category whose label matches the old label in any
// letter case the new label; Undo writes the old label as given.
class RetagCommand : public ScriptCommand {
public:
    RetagCommand(Screenplay* screenplay, const wxString& old_label, const wxString& new_label,
                 const wxString& category);

protected:
    // Every tag of the script changes: no check, the undo refusal on Undo;
    // an Undo with nothing to put back is neither checked nor bracketed.
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // The whole document goes to the session.
    void AfterDo() override;
    void AfterUndo() override;

private:
    wxString m_old_label;
    wxString m_new_label;
    wxString m_category;
    std::vector<ScriptRange> m_retagged_ranges;
};
