// Page numbering and locked pages: the document's page-numbering settings,
// locking, relocking and unlocking the page numbers of the whole script,
// and the edits of single pages (a new number for one page, renumbering
// from a page on, unlocking one page).
//
// Paragraphs are remembered by their chain index: when a command is undone
// every later command has been undone before it, so the chain is as the
// command's Do left it.
#pragma once

#include "commands/scriptcommand.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A paragraph's locked break as it was.
struct LockedPageBreak {
    uint32_t paragraph = 0;  // chain index
    int32_t break_at = 0;
    wxString break_onto;
};

class PageNumberingCommand : public ScriptCommand {
public:
    PageNumberingCommand(Screenplay* screenplay, const wxString& start, int mode);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    wxString m_pagenumber_start;
    int m_pagenumber_mode;
    wxString m_old_start;
    int m_old_mode = 0;
};

// Locks every paragraph to the page it starts on and the page it breaks
// onto; a relock only raises locked numbers, never lowers them.
class LockPagesCommand : public ScriptCommand {
public:
    explicit LockPagesCommand(Screenplay* screenplay);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    bool m_was_locked = false;
    std::vector<uint32_t> m_changed_paras;  // chain indexes, in chain order
    std::vector<wxString> m_old_numbers;    // parallel to m_changed_paras
    std::vector<LockedPageBreak> m_old_breaks;
};

class UnlockPagesCommand : public ScriptCommand {
public:
    explicit UnlockPagesCommand(Screenplay* screenplay);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    std::vector<wxString> m_old_numbers;  // one per paragraph, in chain order
    std::vector<LockedPageBreak> m_old_breaks;
};

// The page fields of one paragraph as they were, or the new values given
// to SetPageFields.
struct ModifiedPageNumber {
    wxString page_number;
    bool page_break = false;
    int32_t break_at = 0;
    wxString break_onto;
};
using ModifiedPageNumbers = std::vector<ModifiedPageNumber>;

// What the single-page edits share: walking the paragraphs of a page,
// changing their page fields and putting recorded fields back. A page
// range is a page's start and end position in the page table.
class ModifyPageNumberCommand {
public:
    explicit ModifyPageNumberCommand(Screenplay* screenplay) : m_screenplay(screenplay) {}

    // Gives the page the number text: the paragraphs that start on it take
    // it as their page_number, a paragraph continued from the page before
    // as its break_onto. Records the old fields when a list is given.
    void SetPageNumber(const ScriptRange& page, const wxString& number, ModifiedPageNumbers* list);
    // The same walk, setting all four fields from the values (a continued
    // paragraph: only its break, break_onto from the values' page_number).
    void SetPageFields(const ScriptRange& page, const ModifiedPageNumber& values,
                       ModifiedPageNumbers& list);
    // Gives the page's paragraphs, in order, the recorded fields from the
    // index on; returns the index after the last one used.
    size_t RestorePageNumbers(const ScriptRange& page, size_t index, const ModifiedPageNumbers& list);

protected:
    Screenplay* m_screenplay;
};

class EditPageNumberCommand : public ScriptCommand, public ModifyPageNumberCommand {
public:
    EditPageNumberCommand(Screenplay* screenplay, int page, const wxString& number);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;
    using ScriptCommand::m_screenplay;
    EditPageNumberCommand(Screenplay* screenplay, int page, const wxString& number,
                          const wxString& name);
    // Changes the page's fields, recording them in m_modified.
    virtual void ChangePage();

    int m_page;  // 1-based
    wxString m_number;
    ModifiedPageNumbers m_modified;
};

// Removes the locked number and break of the page's own paragraphs and the
// break of a paragraph continued from the page before.
class UnlockCurrentPageCommand : public EditPageNumberCommand {
public:
    UnlockCurrentPageCommand(Screenplay* screenplay, int page);

protected:
    void ChangePage() override;
};

// Numbers the pages from the first one given to the last consecutively:
// the first takes the text, each later one the leading number of the text
// before it plus one.
class RenumberPagesCommand : public ScriptCommand, public ModifyPageNumberCommand {
public:
    RenumberPagesCommand(Screenplay* screenplay, int first_page, const wxString& number);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    using ScriptCommand::m_screenplay;

    int m_first_page;
    wxString m_number;
    ModifiedPageNumbers m_modified;
    // The pages Do walked, as chain indexes and offsets, in order, each
    // with the index of its first record in m_modified.
    struct WalkedPage {
        uint32_t start_index;
        int32_t start_offset;
        uint32_t end_index;
        int32_t end_offset;
        size_t first_entry;
    };
    std::vector<WalkedPage> m_walked;
};
