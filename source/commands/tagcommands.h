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

// A change to the tags of the whole script: it is not checked, its Undo
// is refused in a collaboration session, and the whole document goes to the
// session; an Undo with nothing to put back is neither checked nor sent.
class ScriptTagCommand : public ScriptCommand {
public:
    using ScriptCommand::ScriptCommand;

protected:
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override;
    void AfterDo() override;
    void AfterUndo() override;

    // Where the command changed a tag.
    std::vector<ScriptRange> m_changed_ranges;
};

// Tags the names as whole words outside Dialogue, in any letter case,
// everywhere or only in the first paragraph of each scene that names them.
class TagAllCommand : public ScriptTagCommand {
public:
    TagAllCommand(Screenplay* screenplay, const wxArrayString& names, const wxString& category,
                  const wxString& name, bool all_occurrences);

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    // Tags the occurrences of the names in one paragraph.
    void TagParagraph(Paragraph* p, const wxString& text, std::vector<TagInfo>& scene);
    void TagOccurrence(Paragraph* p, const wxString& name, int32_t start, int32_t end);
    void Finish();

    wxArrayString m_names;
    wxString m_category;
    bool m_all_occurrences;
    // Per tagged occurrence (in m_changed_ranges): the runs it covered
    // before.
    std::vector<std::unique_ptr<TextLeaves>> m_saved_runs;
};

// Takes every tag of one category off the runs that carry it.
class UntagAllCommand : public ScriptTagCommand {
public:
    UntagAllCommand(Screenplay* screenplay, const wxString& category, const wxString& name);

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    wxString m_category;
    // Per run that lost its tag (in m_changed_ranges): the tag it had.
    std::vector<TagInfo> m_removed_tags;
};

// Gives every tag of a category whose label matches the old label in any
// letter case the new label; Undo writes the old label as given.
class RetagCommand : public ScriptTagCommand {
public:
    RetagCommand(Screenplay* screenplay, const wxString& old_label, const wxString& new_label,
                 const wxString& category);

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    wxString m_old_label;
    wxString m_new_label;
    wxString m_category;
};
