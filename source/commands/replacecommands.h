// Replacing a stretch of text by another string without disturbing the
// formats around it: find and replace ("Replace", "Replace All") and the
// renaming of a character throughout a script.
#pragma once

#include "commands/scriptcommand.h"
#include "model/paragraph.h"
#include "model/position.h"
#include "model/textleaf.h"
#include "records/characterdata.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

struct FindSpec;

// Mix-in of the commands that swap text inside one paragraph. Replace puts
// the replacement in the format of the run where the old text began and
// hands back the removed runs; Restore undoes one Replace. Calls must pair
// up in reverse order (the last Replace is restored first), as an undo
// history keeps them: each Replace remembers the paragraph's revision marks
// and locked page break, and the matching Restore puts them back exactly.
class LeafReplacer {
public:
    explicit LeafReplacer(ScriptCommand* owner) : m_owner(owner) {}

    // The range must lie within one paragraph; the result is owned by the
    // caller.
    TextLeaves Replace(const ScriptRange& range, const wxString& replacement);
    // Undoes the Replace whose replacement of the given length begins at
    // the position, putting the removed runs back.
    void Restore(const ScriptPosition& position, int32_t replacement_length,
                 const TextLeaves& removed);

    // Everything replaced or restored since the last clear.
    const ScriptRange& GetAffectedRange() const { return m_affected; }
    bool HasAffectedRange() const { return m_affected.start.paragraph != nullptr; }
    void ClearAffectedRange() { m_affected = ScriptRange(); }

private:
    struct SavedParagraph {
        ParagraphMarkArray marks;
        int32_t break_at = 0;
    };

    void Widen(const ScriptPosition& from, const ScriptPosition& to);

    ScriptCommand* m_owner;
    std::vector<SavedParagraph> m_saved;  // one per Replace not yet restored
    ScriptRange m_affected;
};

// "Replace" (the next occurrence) and "Replace All" of the find and
// replace window.
class ReplaceCommand : public ScriptCommand, public LeafReplacer {
public:
    ReplaceCommand(Screenplay* screenplay, const wxString& name, const FindSpec& spec,
                   const wxString& replacement, bool replace_all);
    ~ReplaceCommand() override;

protected:
    // The first Do finds what it replaces and is not checked; a redo
    // replaces the kept occurrences and is checked like any range command.
    Bracket DoBracket() override;
    // Replace All changes the whole document: its undo asks for the undo
    // refusal too.
    Bracket UndoBracket() override;
    bool DoChange() override;
    bool UndoChange() override;
    // Replace All tells the session in one transaction, once the pages are
    // laid out.
    void AfterDo() override;
    void AfterUndo() override;

    // Replaces at the position with the text and stamps the writer on the
    // paragraph (its earlier name kept for Undo); keep records the
    // occurrence and its removed runs.
    void ReplaceAt(const ScriptPosition& at, const wxString& text, bool keep);
    // Puts every kept occurrence back, last first, and places the caret.
    void RestoreAll();
    // The caret's paragraph laid out again once the bracket has closed.
    void PublishCaretParagraph();
    // Holds or releases the collaboration session's single transactions.
    void HoldSending(bool held);
    // Moves the list entry of from_name (its place and details) to to_name;
    // an empty to_name only takes the entry away.
    void RenameInLists(const wxString& to_name, const wxString& from_name);
    // Undoes RenameInLists: the entries it took away come back at their
    // places with their details, and only an entry it made goes.
    void PutListsBack();

    wxString m_find_text;
    wxString m_replacement;
    bool m_forward = true;
    bool m_match_case = false;
    bool m_whole_words = false;
    bool m_replace_all = false;
    wxString m_element;
    bool m_done = false;
    ScriptPosition m_final_position;
    std::vector<ScriptPosition> m_positions;
    std::vector<TextLeaves> m_removed_runs;

private:
    // Whether some Character paragraph of the script is a cue of name.
    bool HasCueOf(const wxString& name) const;
    // The first Do: finds and replaces the next occurrence, or every one.
    void ReplaceFound();
    // A redo: replaces the kept occurrences again.
    void ReplaceKept();
    FindSpec MakeFindSpec() const;
    // Where the caret goes for the next search position: a valid place
    // even when a backward search stands before a paragraph's start.
    static ScriptPosition CaretPlace(const ScriptPosition& search);
    // Whether the search came round to the first occurrence again.
    bool CameRound(const ScriptPosition& match, const ScriptPosition& from,
                   const ScriptPosition& first) const;

    unsigned m_count = 0;  // occurrences the first Do replaced
    // Replace All took away the last cue of a listed character: its list
    // entry moves to the replacement (or goes) with the change.
    bool m_moves_list_entry = false;
    // The list entries that the last RenameInLists took away, to be put
    // back by Undo.
    struct ListEntry {
        size_t index;
        wxString name;
        CharacterData data;
    };
    std::vector<ListEntry> m_removed_entries;
    bool m_inserted = false;
};

// "Change Character Name": the old name becomes the new one in every cue of
// that character and every mention of it in the script, and the
// character's list entry and details move to the new name.
class ChangeCharacterNameCommand : public ReplaceCommand {
public:
    ChangeCharacterNameCommand(Screenplay* screenplay, const wxString& old_name,
                               const wxString& new_name);
    ~ChangeCharacterNameCommand() override;

protected:
    Bracket DoBracket() override { return {kRelayout, kNoCheck}; }
    Bracket UndoBracket() override { return {kRelayout, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override;

private:
    void FirstDo();
    void Redo();
    // The occurrence of the old name at the offset of the paragraph's text
    // is no part of a longer word.
    bool StandsAlone(const wxString& text, int32_t at) const;
    // It is written as the character's name (capitals, the exact name, or
    // an element shown in capitals) and is not in another character's cue.
    bool NamesCharacter(const Paragraph* p, const wxString& text, int32_t at) const;

    wxArrayString m_replacements_used;
};
