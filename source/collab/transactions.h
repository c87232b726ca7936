// The sending side of a shared session's transactions: every change of the
// local script goes to the other participants as a header line ("<kind>/
// <sequence>/<participant>" and the kind's fields) preceded by the data the
// change carries. TransactionSender builds the fields and the payload of
// each kind from the screenplay; the session (a TransactionSink) writes the
// frames, numbers the headers and keeps the queue of unconfirmed ones.
//
// Positions leave the program in UTF-16 units, converted here at the
// boundary; inside, offsets are wxString indices.
#pragma once

#include <wx/string.h>

#include <cstdint>

class Paragraph;
class Screenplay;
class Selection;
struct ScriptPosition;
struct ScriptRange;

// How the payload of a transaction travels ahead of its header.
enum class PayloadFrames { None, Data, ZData };

// The transaction kinds as they appear in the header's first field.
namespace TransactionKind {
inline constexpr const char* kDelete = "DELETE";
inline constexpr const char* kTypeDelete = "TYPEDEL";
inline constexpr const char* kInsert = "INSERT";
inline constexpr const char* kModify = "MODIFY";
inline constexpr const char* kPara = "PARA";
inline constexpr const char* kMarks = "MARKS";
inline constexpr const char* kTyped = "TYPED";
inline constexpr const char* kTyping = "TYPING";
inline constexpr const char* kSettings = "SETTINGS";
inline constexpr const char* kSpelling = "SPELLING";
inline constexpr const char* kStyles = "STYLES";
inline constexpr const char* kLists = "LISTS";
}  // namespace TransactionKind

// Editor names in a marks text may hold the field separator: "%" and "/"
// travel as "%25" and "%2F".
wxString EscapeMarkEditor(const wxString& name);
wxString UnescapeMarkEditor(const wxString& field);

// Where the sender's transactions go: the session.
class TransactionSink {
public:
    virtual ~TransactionSink() = default;
    // Connected, approved, not resynchronising and not muted.
    virtual bool MaySendTransactions() const = 0;
    // Writes the payload frames (Data: "DATA/" pieces; ZData: compressed),
    // then the header "<kind>/<seq>/<participant id>" followed by "/" and the
    // fields when fields is not empty; increments the sequence counter;
    // queues the header and the uncompressed payload when queued.
    virtual void SendTransaction(const wxString& kind, const wxString& fields, const wxString& payload,
                                 PayloadFrames frames, bool queued) = 0;
};

// Turns each change of the screenplay into one transaction for the sink.
// Each Send* does nothing while muted or while the sink may not send.
class TransactionSender {
public:
    TransactionSender(Screenplay& screenplay, TransactionSink& sink);
    TransactionSender(const TransactionSender&) = delete;
    TransactionSender& operator=(const TransactionSender&) = delete;

    // The deleted text, counted before the cut; no payload.
    void SendDelete(const ScriptRange& range);
    // The same for a removal that leaves the first paragraph of the range.
    void SendDeleteKeepingFirst(const ScriptRange& range);
    // Text deleted in a typing run, counted before the deletion.
    void SendTypeDelete(const ScriptRange& range);
    // The inserted text as selection XML, counted after the insertion;
    // whole marks the first paragraph as one to merge at the insertion point.
    void SendInsert(const ScriptRange& range, bool whole);
    void SendInsertWhole(const ScriptRange& range) { SendInsert(range, true); }
    // The paragraph made by Enter.
    void SendNewParagraph(const ScriptRange& range);
    // The changed text as selection XML.
    void SendModify(const ScriptRange& range);
    // One whole paragraph as its "para" document.
    void SendPara(const Paragraph* paragraph);
    // The marks of the range's start paragraph.
    void SendMarks(const ScriptRange& range);
    // The typed text of a range within one paragraph.
    void SendTyped(const ScriptRange& range);
    // The start of a typing run; numbered but never queued.
    void SendTyping(const ScriptPosition& position);
    // The page, numbering and view settings, under the changed item's name.
    void SendSettings(const wxString& name);
    void SendStyles();
    // The production lists. The flag is accepted for the callers' sake and
    // changes nothing.
    void SendLists(bool flag = false);
    // The document's learned and ignored words and its language.
    void SendSpelling();

    // Muting holds every single transaction back while an operation makes
    // many inner changes and then sends one summary (the session's
    // SetSendingHeld). Holds nest: the sender is muted until every
    // SetMuted(true) has had its SetMuted(false).
    void SetMuted(bool muted);
    bool IsMuted() const { return m_mute_depth > 0; }

    // The header fields of a range: title-page flag, start paragraph index,
    // start offset, end paragraph index, end offset (offsets in UTF-16 units).
    static wxString FormatRange(const Screenplay& screenplay, const ScriptRange& range);
    // The marks text of a paragraph: "offset/level/editor" per mark, joined by "/".
    static wxString FormatMarks(const Paragraph& paragraph);

private:
    bool MaySend() const;
    void SendRangeOnly(const char* kind, const ScriptRange& range);
    void SendSelection(const char* kind, const ScriptRange& range, Selection& selection);
    void SendElement(const char* kind, const wxString& fields, const wxString& root_name);

    Screenplay& m_screenplay;
    TransactionSink& m_sink;
    int m_mute_depth = 0;
};
