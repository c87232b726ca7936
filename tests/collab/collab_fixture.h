// What the transaction tests share: a sink that records what a sender
// sends, a session that hands the commands' sends to a TransactionSender,
// an apply target that records what applying asks of the session and the
// view, and a pair of equal scripts, one edited by commands and one that
// receives the transactions.
#pragma once

#include "collab/transactionapply.h"
#include "collab/transactions.h"
#include "commands/command_fixture.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"

#include <wx/file.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <random>
#include <string>
#include <vector>

// The script most cases start from.
inline std::vector<FixtureParagraph> Scene()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We should go."},
            {Element::Action, "She waits."}};
}

// A random place in the script's body, and a random range between two.
inline ScriptPosition RandomPlaceIn(Screenplay& script, std::mt19937& random)
{
    const std::vector<Paragraph*> chain = ChainOf(script.root);
    Paragraph* p = chain[std::uniform_int_distribution<size_t>(0, chain.size() - 1)(random)];
    return ScriptPosition(p, std::uniform_int_distribution<int32_t>(0, p->GetLength())(random));
}

inline ScriptRange RandomRangeIn(Screenplay& script, std::mt19937& random)
{
    ScriptPosition a = RandomPlaceIn(script, random);
    ScriptPosition b = RandomPlaceIn(script, random);
    if (b.IsBefore(a))
        std::swap(a, b);
    return ScriptRange(a, b);
}

// One change of text through a writer's own commands, of the kinds that
// writers make together; kind 0 to 10: typing (0, 1), deleting and typing,
// Enter, deleting a selection, pasting, an element, a format (7, 8), upper
// case, Enter and typing. The caret stands where the change is to be made.
// What it did, in words.
inline std::string MakeTextEdit(ScriptEditor& editor, Screenplay& script, int kind, std::mt19937& random)
{
    static const char* const words[] = {"rain", "Mud ", "x", "DOOR", "é ü", "and then"};
    static const char* const elements[] = {"Action", "Character", "Dialogue", "Scene Heading", "Transition", "Shot"};
    const auto select = [&script](const ScriptRange& range) {
        script.edit.selection = range;
        script.edit.caret = range.end;
    };
    std::string what;
    switch (kind) {
    case 0:
    case 1: {
        const char* word = words[random() % 6];
        what = std::string("type \"") + word + "\"";
        for (wxUniChar c : wxString::FromUTF8(word))
            editor.DoTyping(wxString(c), false);
        break;
    }
    case 2: {
        const int n = static_cast<int>(random() % 4) + 1;
        const bool backward = random() % 2 == 0;
        what = std::to_string(n) + (backward ? " backspaces" : " deletes") + " and typing";
        for (int i = 0; i < n; ++i)
            editor.DoTypingDelete(backward);
        editor.DoTyping("z", false);
        break;
    }
    case 3:
        what = "Enter";
        editor.DoTypingParagraph();
        break;
    case 4:
        what = "delete a selection";
        select(RandomRangeIn(script, random));
        editor.DoDeleteSelection();
        break;
    case 5: {
        const bool scenes = random() % 2 == 0;
        what = scenes ? "paste scenes" : "paste a word";
        editor.DoEditFountain(RandomRangeIn(script, random), scenes ? "Sun\n\nINT. CAR - DAY\n\nBOB\nHi." : "gone",
                              false);
        break;
    }
    case 6: {
        const char* element = elements[random() % 6];
        what = std::string("element ") + element;
        editor.DoScriptStyleByName(element);
        break;
    }
    case 7:
    case 8: {
        const int style = static_cast<int>(random() % 3);
        what = style == 0 ? "bold" : style == 1 ? "italic" : "underline";
        select(RandomRangeIn(script, random));
        if (style == 0)
            editor.DoSelectionBold();
        else if (style == 1)
            editor.DoSelectionItalic();
        else
            editor.DoSelectionUnderline();
        break;
    }
    case 10:
        what = "Enter and typing";
        editor.DoTypingParagraph();
        editor.DoTyping("Go", false);
        break;
    case 9:
        what = "upper case";
        select(RandomRangeIn(script, random));
        editor.DoSelectionCase(false, true);
        break;
    default:
        break;
    }
    return what;
}

// One transaction as the session would write it.
struct SentTransaction {
    wxString kind;
    wxString fields;
    wxString payload;
    PayloadFrames frames = PayloadFrames::None;
    bool queued = false;
    wxString header;  // "<kind>/<seq>/<id>[/<fields>]"
};

class RecordingSink : public TransactionSink {
public:
    bool MaySendTransactions() const override { return may_send; }
    void SendTransaction(const wxString& kind, const wxString& fields, const wxString& payload, PayloadFrames frames,
                         bool queued) override
    {
        wxString header = wxString::Format("%s/%d/%s", kind, seq++, participant);
        if (!fields.empty())
            header += "/" + fields;
        sent.push_back({kind, fields, payload, frames, queued, header});
        if (queued)
            pending.push_back(header);
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const SentTransaction& t : sent)
            kinds.push_back(t.kind.utf8_string());
        return kinds;
    }

    bool may_send = true;
    int seq = 0;
    wxString participant = "p1";
    std::vector<SentTransaction> sent;
    std::vector<wxString> pending;
};

// A connected session whose sends go through a TransactionSender; holding
// sends back mutes the sender, and a snapshot is only counted.
class SenderSession : public FakeSession {
public:
    SenderSession(Screenplay& screenplay, TransactionSink& sink) : sender(screenplay, sink) {}
    void SetSendingHeld(bool held) override { sender.SetMuted(held); }
    void SendDelete(const ScriptRange& r) override { sender.SendDelete(r); }
    void SendDeleteKeepingFirst(const ScriptRange& r) override { sender.SendDeleteKeepingFirst(r); }
    void SendTypeDelete(const ScriptRange& r) override { sender.SendTypeDelete(r); }
    void SendInsert(const ScriptRange& r, bool whole) override { sender.SendInsert(r, whole); }
    void SendNewParagraph(const ScriptRange& r) override { sender.SendNewParagraph(r); }
    void SendModify(const ScriptRange& r) override { sender.SendModify(r); }
    void SendPara(const Paragraph* p) override { sender.SendPara(p); }
    void SendMarks(const ScriptRange& r) override { sender.SendMarks(r); }
    void SendTyped(const ScriptRange& r) override { sender.SendTyped(r); }
    void SendTyping(const ScriptPosition& p) override { sender.SendTyping(p); }
    void SendSettings(const wxString& name) override { sender.SendSettings(name); }
    void SendStyles() override { sender.SendStyles(); }
    void SendLists(bool flag) override { sender.SendLists(flag); }
    void SendSpelling() override { sender.SendSpelling(); }
    void SendSync(bool) override { ++snapshots; }

    TransactionSender sender;
    int snapshots = 0;
};

// Records what applying asks of the session and the view.
class RecordingTarget : public ApplyTarget {
public:
    bool IsSyncing() const override { return syncing; }
    wxString GetEditorName(const wxString&) const override { return editor; }
    wxString GetParticipantName(const wxString& id) const override { return "Name of " + id; }
    void ShowNotice(const wxString&, const wxString& text, const ScriptPosition&, bool) override
    {
        notices.push_back(text.utf8_string());
    }
    void AddTypingLock(Paragraph* paragraph, const wxString& id) override
    {
        RemoveTypingLocks(id);
        if (paragraph != nullptr)
            locks.push_back({paragraph, id});
    }
    void RemoveTypingLocks(const wxString& id) override
    {
        std::erase_if(locks, [&id](const auto& lock) { return lock.second == id; });
    }
    void SetLockedByOther(bool locked) override { locked_by_other = locked; }
    void MarkEdited(Paragraph* paragraph, const wxString&) override { edited.push_back(paragraph); }
    void ForgetParagraphs(const std::vector<Paragraph*>& removed) override
    {
        for (Paragraph* p : removed) {
            std::erase(edited, p);
            std::erase_if(locks, [p](const auto& lock) { return lock.first == p; });
        }
        forgotten += removed.size();
    }
    void FreezeView() override { ++freezes; }
    void ThawView() override { --freezes; }
    void RepaintView() override { ++repaints; }
    void RelayoutAll() override { ++relayouts; }
    void RefreshNavigation() override {}
    void RefreshListPanels() override { ++list_refreshes; }
    void TitlePageClosed() override {}
    void MarkDocumentModified() override { ++modified; }

    bool syncing = false;
    wxString editor = "Ann";
    std::vector<std::string> notices;
    std::vector<std::pair<Paragraph*, wxString>> locks;
    std::vector<Paragraph*> edited;
    bool locked_by_other = false;
    int freezes = 0;
    int repaints = 0;
    int relayouts = 0;
    int list_refreshes = 0;
    int modified = 0;
    size_t forgotten = 0;
};

inline std::vector<wxString> HeaderFields(const wxString& header)
{
    std::vector<wxString> fields;
    for (const wxString& field : wxSplit(header, '/', '\0'))
        fields.push_back(field);
    return fields;
}

// The document as both sides must have it: the body without the caret's
// place and the document's own identity.
// Not strict, the paragraphs' last-editor stamps are left out (an undo
// puts back the names it saved after its transactions left, which the
// receivers cannot know), and neighbouring runs of one format count as one
// (a receiver joins them where a command may have left them apart).
inline wxString ComparableXml(Screenplay& script, bool strict = true)
{
    wxString text = WithoutCaret(DocumentXml(script));
    if (!strict) {
        wxRegEx("<para edited_by=\"[^\"]*\"").ReplaceAll(&text, "<para");
        // "<text A>x</text><text A>y</text>" becomes "<text A>xy</text>".
        size_t from = 0;
        for (size_t join = text.find("</text><text", from); join != wxString::npos;
             join = text.find("</text><text", from)) {
            const size_t open = text.rfind("<text", join);
            const size_t open_end = text.find('>', open);
            const size_t next_end = text.find('>', join + 7);
            const wxString first = text.substr(open + 5, open_end - open - 5);
            const wxString second = text.substr(join + 12, next_end - join - 12);
            if (first == second && !first.EndsWith("/"))
                text.erase(join, next_end + 1 - join);
            else
                from = join + 1;
        }
    }
    wxRegEx(" (draft_)?uuid=\"[^\"]*\"").ReplaceAll(&text, wxString());
    // One element a line, so that a difference shows short.
    text.Replace("><", ">\n<");
    return text;
}

// A script edited by commands whose session sends through a recording
// sink, and a copy of it that receives the transactions. Every paragraph
// starts as last edited by the writer both sides know, so that the names
// that commands stamp and put back agree on both sides.
struct SharedPair {
    explicit SharedPair(const std::vector<FixtureParagraph>& paragraphs)
        : name("Name", "Ann"), local(paragraphs), remote(paragraphs), session(*local, sink),
          applier(*remote, target)
    {
        for (CommandScript* s : {&local, &remote}) {
            for (Paragraph* p = (*s)->root; p != nullptr; p = p->GetNext())
                p->SetEditedBy("Ann");
            for (Paragraph* p = (*s)->title_page->GetRoot(); p != nullptr; p = p->GetNext())
                p->SetEditedBy("Ann");
        }
        local->session = &session;
    }
    ScriptEditor& Editor() { return local.script_editor; }
    // Applies what was sent since the last call; the headers that could not
    // be placed.
    int Deliver()
    {
        int refused = 0;
        for (; delivered < sink.sent.size(); ++delivered) {
            const SentTransaction& t = sink.sent[delivered];
            if (!applier.Apply(HeaderFields(t.header), t.payload)) {
                ++refused;
                refused_headers.push_back(t.header.utf8_string());
            }
        }
        return refused;
    }
    bool Converged() { return Difference().empty(); }
    std::string Difference(bool strict = true)
    {
        const wxString a = ComparableXml(*local, strict);
        const wxString b = ComparableXml(*remote, strict);
        if (getenv("COLLAB_DUMP") != nullptr && a != b) {
            wxFile("/tmp/collab_local.xml", wxFile::write).Write(a);
            wxFile("/tmp/collab_remote.xml", wxFile::write).Write(b);
        }
        return FirstDifference(a, b).utf8_string();
    }

    ScopedPref name;
    CommandScript local;
    CommandScript remote;
    RecordingSink sink;
    SenderSession session;
    RecordingTarget target;
    TransactionApplier applier;
    size_t delivered = 0;
    std::vector<std::string> refused_headers;
};
