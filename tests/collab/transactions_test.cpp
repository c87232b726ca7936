#include "collab_fixture.h"

#include "commands/scriptcommandprocessor.h"
#include "harness/modal_answers.h"
#include "model/selection.h"
#include "records/findspec.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {


// A script whose session sends through a TransactionSender to a sink.
struct SendingScript {
    explicit SendingScript(const std::vector<FixtureParagraph>& paragraphs = Scene())
        : s(paragraphs), session(*s, sink)
    {
        s->session = &session;
    }
    ScriptEditor& Editor() { return s.script_editor; }
    void CaretAt(size_t paragraph, int32_t offset)
    {
        s->edit.SetCaret(s.At(paragraph, offset));
        s->edit.ClearSelection();
    }
    void Type(const wxString& text)
    {
        for (wxUniChar c : text)
            Editor().DoTyping(wxString(c), false);
    }
    std::vector<std::string> Headers() const
    {
        std::vector<std::string> headers;
        for (const SentTransaction& t : sink.sent)
            headers.push_back(t.header.utf8_string());
        return headers;
    }

    CommandScript s;
    RecordingSink sink;
    SenderSession session;
};

// The selection a payload holds.
struct PayloadFlags {
    bool leading;
    bool trailing;
    size_t paragraphs;
};
PayloadFlags FlagsOf(Screenplay& script, const wxString& payload)
{
    Selection selection(&script);
    selection.SetFromXMLString(payload);
    return {selection.leading, selection.trailing, selection.paragraphs.size()};
}

wxString RootName(const wxString& payload)
{
    wxStringInputStream stream(payload);
    wxXmlDocument document;
    if (!document.Load(stream) || document.GetRoot() == nullptr)
        return "(none)";
    return document.GetRoot()->GetName();
}

// ---- Typing runs

TEST(TransactionSender, ATypingRunSendsTypingAtItsStartAndTheTypedTextWhenItEnds)
{
    SendingScript t;
    t.CaretAt(1, 4);
    t.Type("abc");
    ASSERT_EQ(t.Headers(), std::vector<std::string>({"TYPING/0/p1/0/1/4/1/4"}));
    EXPECT_FALSE(t.sink.sent[0].queued);
    EXPECT_EQ(t.sink.sent[0].frames, PayloadFrames::None);
    EXPECT_TRUE(t.sink.pending.empty());
    t.Editor().EndTyping(false, false);
    // The typed text travels with its format, as an insertion within the
    // paragraph.
    ASSERT_EQ(t.Headers(), std::vector<std::string>({"TYPING/0/p1/0/1/4/1/4", "INSERT/1/p1/0/1/4/1/7"}));
    const SentTransaction& typed = t.sink.sent[1];
    EXPECT_EQ(RootName(typed.payload), "xmlselection");
    EXPECT_TRUE(typed.payload.Contains(">abc<"));
    EXPECT_EQ(typed.frames, PayloadFrames::ZData);
    EXPECT_TRUE(typed.queued);
    // TYPING took a number of its own although it is never queued.
    EXPECT_EQ(t.sink.pending, std::vector<wxString>({"INSERT/1/p1/0/1/4/1/7"}));
    EXPECT_EQ(t.sink.seq, 2);
}

TEST(TransactionSender, TheEndOfARunSendsWhatTheRunDid)
{
    struct Case {
        const char* what;
        std::function<void(SendingScript&)> run;
        std::vector<std::string> headers;
        std::vector<std::string> payloads;
    };
    const Case cases[] = {
        {"nothing left typed",
         [](SendingScript& t) {
             t.Type("a");
             t.Editor().DoTypingDelete(true);
         },
         {"TYPING/0/p1/0/1/4/1/4", "TYPED/1/p1/0/1/4/1/4"},
         {"", ""}},
        {"deletions forward",
         [](SendingScript& t) {
             t.Editor().DoTypingDelete(false);
             t.Editor().DoTypingDelete(false);
         },
         {"TYPING/0/p1/0/1/4/1/4", "TYPEDEL/1/p1/0/1/4/1/6"},
         {"", ""}},
        {"backspaces, then typing",
         [](SendingScript& t) {
             t.Editor().DoTypingDelete(true);
             t.Editor().DoTypingDelete(true);
             t.Type("xy");
         },
         // The typed key ends the deletion run and opens a typing run.
         {"TYPING/0/p1/0/1/4/1/4", "TYPEDEL/1/p1/0/1/2/1/4", "TYPING/2/p1/0/1/2/1/2", "INSERT/3/p1/0/1/2/1/4"},
         {"", "", "", "(xml)"}},
        {"typing, then a deletion forward in the same run",
         [](SendingScript& t) {
             t.Type("ab");
             t.Editor().DoTypingDelete(false);
         },
         {"TYPING/0/p1/0/1/4/1/4", "INSERT/1/p1/0/1/4/1/6", "TYPEDEL/2/p1/0/1/6/1/7"},
         {"", "(xml)", ""}},
        {"a run in a chosen format",
         [](SendingScript& t) {
             auto bold = std::make_unique<ScriptStyle>(t.s.script.get(), 0);
             bold->weight = kWeightBold;
             bold->set_mask |= kStyleWeight;
             t.s->typing_format = std::move(bold);
             t.Type("ab");
         },
         {"TYPING/0/p1/0/1/4/1/4", "INSERT/1/p1/0/1/4/1/6"},
         {"", "(xml)"}},
    };
    for (const Case& c : cases) {
        SendingScript t;
        t.CaretAt(1, 4);
        c.run(t);
        t.Editor().EndTyping(false, false);
        EXPECT_EQ(t.Headers(), c.headers) << c.what;
        for (size_t i = 0; i < c.payloads.size() && i < t.sink.sent.size(); ++i) {
            if (c.payloads[i] == "(xml)")
                EXPECT_EQ(RootName(t.sink.sent[i].payload), "xmlselection") << c.what;
            else
                EXPECT_EQ(t.sink.sent[i].payload, wxString::FromUTF8(c.payloads[i])) << c.what;
        }
    }
}

TEST(TransactionSender, UndoAndRedoOfARunSendItsDeletionAndItsText)
{
    SendingScript t;
    t.CaretAt(1, 4);
    t.Type("ab");
    t.Editor().DoTypingDelete(false);
    t.Editor().EndTyping(false, false);
    t.sink.sent.clear();
    ASSERT_TRUE(t.Editor().Processor().Undo());
    EXPECT_EQ(t.sink.Kinds(), std::vector<std::string>({"TYPEDEL", "INSERT"}));
    t.sink.sent.clear();
    ASSERT_TRUE(t.Editor().Processor().Redo());
    EXPECT_EQ(t.sink.Kinds(), std::vector<std::string>({"TYPEDEL", "INSERT"}));
}

// ---- Removals, insertions and modifications

TEST(TransactionSender, ADeletionIsCountedBeforeTheCutAndTheJoinedMarksFollow)
{
    SendingScript t;
    t.s.Para(3)->SetMark(6, 1, "Bob");
    // What the script held when the header left.
    size_t paragraphs_at_send = 0;
    struct CountingSink : RecordingSink {
        Screenplay* script = nullptr;
        size_t* count = nullptr;
        void SendTransaction(const wxString& kind, const wxString& fields, const wxString& payload,
                             PayloadFrames frames, bool queued) override
        {
            if (kind == "DELETE")
                *count = ChainOf(script->root).size();
            RecordingSink::SendTransaction(kind, fields, payload, frames, queued);
        }
    } sink;
    sink.script = t.s.script.get();
    sink.count = &paragraphs_at_send;
    SenderSession session(*t.s, sink);
    t.s->session = &session;
    t.s.Select(t.s.At(1, 5), t.s.At(3, 3));
    t.Editor().DoDeleteSelection();
    ASSERT_EQ(sink.Kinds(), std::vector<std::string>({"DELETE", "MARKS"}));
    EXPECT_EQ(sink.sent[0].header, "DELETE/0/p1/0/1/5/3/3");
    EXPECT_EQ(sink.sent[0].payload, "");
    EXPECT_EQ(sink.sent[0].frames, PayloadFrames::None);
    EXPECT_EQ(paragraphs_at_send, 5u);
    // The joined paragraph holds the mark that was at 6 in "We should go.",
    // three characters after the cut's end.
    EXPECT_EQ(sink.sent[1].header, "MARKS/1/p1/0/1/5/1/5");
    EXPECT_EQ(sink.sent[1].payload, "8/1/Bob");
    EXPECT_EQ(sink.pending.size(), 2u);
}

TEST(TransactionSender, InsertAndModifyFlagsFollowTheRangeShape)
{
    struct Case {
        const char* what;
        const char* kind;
        size_t first, last;
        int32_t from, to;  // -1: the paragraph's length
        bool whole;
        bool leading, trailing;
        size_t paragraphs;
    };
    const Case cases[] = {
        {"insert inside one paragraph", "INSERT", 1, 1, 2, 6, false, true, false, 1},
        {"insert of a whole middle paragraph", "INSERT", 1, 1, 0, -1, false, false, false, 1},
        {"insert of the whole last paragraph", "INSERT", 4, 4, 0, -1, false, true, false, 1},
        {"insert with the whole flag", "INSERT", 1, 1, 0, -1, true, true, false, 1},
        {"insert ending inside its last paragraph", "INSERT", 1, 2, 0, 2, false, false, true, 2},
        {"insert of whole paragraphs", "INSERT", 1, 2, 0, -1, false, false, false, 2},
        {"insert reaching the chain's end", "INSERT", 3, 4, 0, -1, false, false, true, 2},
        {"insert starting inside", "INSERT", 1, 2, 3, -1, false, true, false, 2},
        {"modify of whole paragraphs", "MODIFY", 1, 2, 0, -1, false, false, false, 2},
        {"modify ending one before the end", "MODIFY", 1, 2, 0, 3, false, false, true, 2},
        {"modify starting inside", "MODIFY", 1, 2, 1, -1, false, true, false, 2},
    };
    for (const Case& c : cases) {
        SendingScript t;
        Paragraph* last = t.s.Para(c.last);
        const ScriptRange range(t.s.At(c.first, c.from), ScriptPosition(last, c.to < 0 ? last->GetLength() : c.to));
        if (std::string(c.kind) == "INSERT")
            t.session.sender.SendInsert(range, c.whole);
        else
            t.session.sender.SendModify(range);
        ASSERT_EQ(t.sink.sent.size(), 1u) << c.what;
        const SentTransaction& sent = t.sink.sent[0];
        EXPECT_EQ(sent.kind, c.kind) << c.what;
        EXPECT_EQ(sent.frames, PayloadFrames::ZData) << c.what;
        const PayloadFlags flags = FlagsOf(*t.s, sent.payload);
        EXPECT_EQ(flags.leading, c.leading) << c.what;
        EXPECT_EQ(flags.trailing, c.trailing) << c.what;
        EXPECT_EQ(flags.paragraphs, c.paragraphs) << c.what;
    }
}

TEST(TransactionSender, EnterSendsTheNewParagraphAsAnInsertThatJoinsOnBothSides)
{
    struct Case {
        size_t paragraph;
        int32_t offset;
        bool leading;
    };
    // In the middle of the text, at the start (the new empty paragraph goes
    // before) and in an empty paragraph (the new one goes after it).
    for (const Case& c : {Case{1, 4, true}, Case{1, 0, false}, Case{5, 0, true}}) {
        SendingScript t(c.paragraph == 5 ? std::vector<FixtureParagraph>{{Element::Action, "a"},
                                                                          {Element::Action, ""}, {Element::Action, ""},
                                                                          {Element::Action, ""}, {Element::Action, ""},
                                                                          {Element::Action, ""}}
                                         : Scene());
        t.CaretAt(c.paragraph, c.offset);
        t.Editor().DoTypingParagraph();
        ASSERT_EQ(t.sink.Kinds(), std::vector<std::string>({"INSERT"}));
        const PayloadFlags flags = FlagsOf(*t.s, t.sink.sent[0].payload);
        EXPECT_TRUE(flags.trailing);
        EXPECT_EQ(flags.leading, c.leading) << c.paragraph << "@" << c.offset;
    }
}

// ---- Fields and payloads of the other kinds

TEST(TransactionSender, WholeParagraphMarksAndDocumentKindsCarryTheirPayloads)
{
    SendingScript t;
    Paragraph* p = t.s.Para(1);
    // An editor name that holds the field separator travels escaped; an
    // offset after a character beyond U+FFFF counts two units for it.
    p->GetLeaf(0)->text = wxString::FromUTF8("R\xF0\x9F\x98\x80in");
    p->SetMark(2, 1, "A/B 100%");
    p->SetMark(0, 2, "Cy");
    t.session.sender.SendPara(p);
    t.session.sender.SendMarks(ScriptRange(ScriptPosition(p, 0)));
    t.session.sender.SendSettings("Page Layout/Margins");
    t.session.sender.SendSpelling();
    t.session.sender.SendStyles();
    t.session.sender.SendLists(false);
    ASSERT_EQ(t.Headers(), std::vector<std::string>({"PARA/0/p1/0/1/0/1/5", "MARKS/1/p1/0/1/0/1/0",
                                                     "SETTINGS/2/p1/Page Layout/Margins", "SPELLING/3/p1",
                                                     "STYLES/4/p1", "LISTS/5/p1"}));
    EXPECT_EQ(RootName(t.sink.sent[0].payload), "para");
    EXPECT_EQ(t.sink.sent[1].payload, "0/2/Cy/3/1/A%2FB 100%25");
    EXPECT_EQ(t.sink.sent[1].frames, PayloadFrames::Data);
    const char* roots[] = {"allsettings", "spelling", "styles", "lists"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(RootName(t.sink.sent[2 + i].payload), roots[i]);
        EXPECT_EQ(t.sink.sent[2 + i].frames, PayloadFrames::ZData);
    }
    EXPECT_TRUE(t.sink.sent[2].payload.Contains("<settings ")) << t.sink.sent[2].payload;
    EXPECT_TRUE(t.sink.sent[2].payload.Contains("<settings_private")) << t.sink.sent[2].payload;
    // The item name that holds "/" reaches the receivers cut at it.
    EXPECT_EQ(HeaderFields(t.sink.sent[2].header)[3], "Page Layout");
}

// ---- When nothing is sent

TEST(TransactionSender, NothingLeavesWhileTheSessionMayNotSendOrWhileMuted)
{
    SendingScript t;
    const ScriptRange range(t.s.At(1, 0), t.s.At(1, 4));
    t.sink.may_send = false;
    t.session.sender.SendDelete(range);
    t.session.sender.SendTyping(range.start);
    t.sink.may_send = true;
    t.session.sender.SetMuted(true);
    t.session.sender.SetMuted(true);
    t.session.sender.SetMuted(false);
    t.session.sender.SendInsert(range, false);
    t.session.sender.SendLists(false);
    EXPECT_TRUE(t.sink.sent.empty());
    EXPECT_EQ(t.sink.seq, 0);
    t.session.sender.SetMuted(false);
    EXPECT_FALSE(t.session.sender.IsMuted());
    t.session.sender.SendDelete(range);
    EXPECT_EQ(t.Headers(), std::vector<std::string>({"DELETE/0/p1/0/1/0/1/4"}));
}

TEST(TransactionSender, ReplaceAllSendsOnlyItsSnapshotInDoAndUndo)
{
    SendingScript t({{Element::Action, "bob and bob"}, {Element::Character, "BOB"}, {Element::Action, "bob!"}});
    FindSpec spec;
    spec.text = "bob";
    spec.forward = true;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxOK);
        ASSERT_TRUE(t.Editor().DoReplace(spec, "Robert", true));
    }
    EXPECT_EQ(t.session.snapshots, 1);
    ASSERT_TRUE(t.Editor().Processor().Undo());
    EXPECT_EQ(t.session.snapshots, 2);
    EXPECT_TRUE(t.sink.sent.empty()) << t.Headers().front();
    EXPECT_FALSE(t.session.sender.IsMuted());
}

}  // namespace
