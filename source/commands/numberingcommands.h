// Commands that change element numbering: the numbering rules of element
// styles, locking and unlocking an element's numbers (storing them in its
// paragraphs), renumbering from one paragraph on and editing one number.
#pragma once

#include "commands/layoutcommands.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class Paragraph;
class ScriptStyle;

// One element style's numbering rules. Whether its numbers are locked is
// not part of them: rules and locking change independently.
struct NumberingInfo : ScriptNumbering {
    NumberingInfo();
    // The rules of the style at index.
    static NumberingInfo From(const ScriptStyle& style, int32_t index);
    // Writes the rules, all but the style's own number_locked, and marks
    // the numbering group as set.
    void ApplyTo(ScriptStyle& style) const;

    int32_t style_index = 1;
};

// The paragraphs of an element, in chain order: those whose style is, or
// derives from, the element style at the index.
Paragraph* FirstOfElement(const Screenplay& screenplay, int32_t index);
Paragraph* NextOfElement(const Screenplay& screenplay, int32_t index, const Paragraph* p);

class ElementNumberingCommand : public RelayoutCommand {
public:
    ElementNumberingCommand(Screenplay* screenplay, const std::vector<NumberingInfo>& infos,
                            const wxString& name);

protected:
    bool DoChange() override;
    bool UndoChange() override;

private:
    std::vector<NumberingInfo> m_new_infos;
    std::vector<NumberingInfo> m_old_infos;
    // Per old info: whether its style had the numbering group set, so that
    // Undo leaves the style as it was.
    std::vector<bool> m_old_group_set;
};

class LockElementCommand : public ScriptCommand {
public:
    LockElementCommand(Screenplay* screenplay, int32_t style_index, const wxString& name);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    // Stores a number in every paragraph of the element that has none; on
    // a relock, paragraphs before the first stored number stay without.
    bool DoChange() override;
    // Clears exactly the numbers Do stored; a first lock also unlocks.
    bool UndoChange() override;

private:
    int32_t m_style_index;
    bool m_relock = false;
    bool m_group_was_set = false;
    std::vector<Paragraph*> m_numbered;  // in chain order
};

class UnlockElementCommand : public ScriptCommand {
public:
    UnlockElementCommand(Screenplay* screenplay, int32_t style_index, const wxString& name);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    void RefreshView();

    int32_t m_style_index;
    bool m_group_was_set = false;
    wxArrayString m_numbers;  // in walk order
};

class RenumberElementsCommand : public RelayoutCommand {
public:
    // Lays the script out again from its first page.
    RenumberElementsCommand(Screenplay* screenplay, int32_t style_index, Paragraph* start,
                            const wxString& start_text, const wxString& name);

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    Bracket UndoBracket() override { return {kCheckOnly, kUndoRefusal}; }
    // The first paragraph gets the start text as typed, the following ones
    // the decimal numbers after the start text's leading integer.
    bool DoChange() override;
    bool UndoChange() override;

private:
    Paragraph* FirstParagraph() const;

    int32_t m_style_index;
    Paragraph* m_start;
    wxString m_start_text;
    wxArrayString m_numbers;  // in walk order
};

class EditElementNumberCommand : public RelayoutCommand {
public:
    EditElementNumberCommand(Screenplay* screenplay, Paragraph* paragraph, const wxString& number);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    void Publish();

    Paragraph* m_paragraph;
    wxString m_new_number;
    wxString m_old_number;
};
