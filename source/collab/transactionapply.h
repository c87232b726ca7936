// The receiving side of a shared session's transactions: applies one
// transaction of another participant (its header fields and the payload
// that came before it) to the local copy of the script, keeps the local
// caret and selection on their text, and tells the session and the view
// what they must show.
#pragma once

#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;
struct ScriptPosition;
struct ScriptRange;

// What applying needs of the session and the view.
class ApplyTarget {
public:
    virtual ~ApplyTarget() = default;
    // A resynchronisation or replay runs: no notices, no repaint.
    virtual bool IsSyncing() const = 0;
    // The editor name of the participant (written into the paragraphs it
    // changes); empty when the participant is unknown.
    virtual wxString GetEditorName(const wxString& participant_id) const = 0;
    // The participant's name as the notices show it.
    virtual wxString GetParticipantName(const wxString& participant_id) const = 0;
    // A notice (finished text) in the participant's colour; `at` is the
    // place of the change (may be invalid: the usual place), `at_text` asks
    // for the point of that position in the script rather than the usual
    // popup point.
    virtual void ShowNotice(const wxString& participant_id, const wxString& text, const ScriptPosition& at,
                            bool at_text) = 0;
    // Removes every typing lock of the participant, then locks the paragraph
    // for it when one is given.
    virtual void AddTypingLock(Paragraph* paragraph, const wxString& participant_id) = 0;
    virtual void RemoveTypingLocks(const wxString& participant_id) = 0;
    // Another participant no longer holds the session (false, after every
    // kind but TYPING, which locks only its paragraph).
    virtual void SetLockedByOther(bool locked) = 0;
    // Records that the participant changed the paragraph just now (its
    // edited_by already names the participant's editor).
    virtual void MarkEdited(Paragraph* paragraph, const wxString& participant_id) = 0;
    // The paragraphs a removal took out of the script; they are freed as
    // soon as this returns. Typing locks on them go; they count as changed
    // by the sender (records name paragraphs by serial, never by address).
    virtual void ForgetParagraphs(const std::vector<Paragraph*>& removed) = 0;
    virtual void FreezeView() = 0;
    virtual void ThawView() = 0;
    virtual void RepaintView() = 0;
    // Pagination restarted at the caret's page, everything drawn again,
    // caret, ruler, format panel and navigator refreshed (settings, styles).
    virtual void RelayoutAll() = 0;
    // The text changed: the navigator and, when shown, the index cards.
    virtual void RefreshNavigation() = 0;
    // The production lists changed: the three list panels.
    virtual void RefreshListPanels() = 0;
    // A transaction closed the title page again: the index cards, when
    // shown, are rebuilt.
    virtual void TitlePageClosed() = 0;
    virtual void MarkDocumentModified() = 0;
};

// Applies incoming transactions to one screenplay.
class TransactionApplier {
public:
    TransactionApplier(Screenplay& screenplay, ApplyTarget& target);
    TransactionApplier(const TransactionApplier&) = delete;
    TransactionApplier& operator=(const TransactionApplier&) = delete;

    // fields: the header split at "/" (kind, sequence, sender, then the
    // kind's fields); payload: the uncompressed payload text. False when the
    // transaction cannot be placed in the local copy: a start paragraph that
    // is not there (an INSERT may start one past the last paragraph), a
    // field that is missing or no number, an offset outside its paragraph,
    // or a modification of more paragraphs than follow its start. The local
    // copy is unchanged then and the session resynchronises. A kind that is
    // not a transaction returns true and changes nothing. The sequence
    // counter is the session's: it continues from fields[1] after a
    // transaction that was placed.
    bool Apply(const std::vector<wxString>& fields, const wxString& payload);

    // The notice of a kind with the sender's name and the typed text (cut
    // to 29 characters and "..." when longer than 32) or the item name put
    // in; empty for MARKS and for what is not a transaction.
    static wxString NoticeText(const wxString& kind, const wxString& name, const wxString& detail);

private:
    Screenplay& m_screenplay;
    ApplyTarget& m_target;
};
