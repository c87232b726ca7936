#include "command_fixture.h"
#include "commands/scripteditor.h"
#include "harness/scoped_pref.h"

#include "commands/typingcommands.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/spellthread.h"
#include "prefs/prefs.h"
#include "view/typingtimer.h"

#include <cstring>

namespace {

// A view that says whether a position lies in a line already laid out.
using TypingViewer = CommandViewer;

// A session that records the typing transactions sent to it.
class TypingSession : public FakeSession {
public:
    bool IsTypingLocked(const Paragraph* paragraph) const override { return paragraph == locked; }
    void SendTyping(const ScriptPosition& p) override { sent.push_back("TYPING " + Position(p)); }
    void SendTyped(const ScriptRange& r) override { Note("TYPED", r); }
    void SendTypeDelete(const ScriptRange& r) override { Note("TYPEDEL", r); }
    void SendInsert(const ScriptRange& r, bool whole) override { Note(whole ? "INSERT whole" : "INSERT", r); }
    void SendDelete(const ScriptRange& r) override { Note("DELETE", r); }

    const Paragraph* locked = nullptr;
    std::vector<std::string> sent;

private:
    void Note(const std::string& what, const ScriptRange& r)
    {
        sent.push_back(what + " " + Position(r.start) + "-" + Position(r.end));
    }
};

// A paged script on the typing viewer, caret at the start.
struct TypingScript {
    TypingViewer viewer;
    std::unique_ptr<Screenplay> script;
    ScriptEditor script_editor;
    ChangeLog changes;

    explicit TypingScript(const std::vector<FixtureParagraph>& paragraphs)
        : script(BuildPaged(paragraphs, viewer)), script_editor(*script), changes(*script)
    {
        script->edit.caret = ScriptPosition(script->root, 0);
    }
    Screenplay* operator->() { return script.get(); }
    Screenplay& operator*() { return *script; }
    Paragraph* Para(size_t index) { return ChainOf(script->root).at(index); }
    ScriptPosition At(size_t index, int32_t offset) { return ScriptPosition(Para(index), offset); }
    void CaretAt(size_t index, int32_t offset)
    {
        script->edit.caret = At(index, offset);
        script->edit.selection = ScriptRange();
    }
    void Type(const wxString& text)
    {
        for (wxUniChar c : text)
            script_editor.DoTyping(wxString(c), false);
    }
    void Keys(bool backward, int times)
    {
        for (int i = 0; i < times; ++i)
            script_editor.DoTypingDelete(backward);
    }
    wxString UndoName() { return script_editor.Processor().GetCurrentCommand()->GetName(); }
    int Steps()
    {
        return static_cast<int>(script_editor.Processor().GetCommands().GetCount());
    }
};

std::vector<FixtureParagraph> TypingScene()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We wait here."}};
}

// The writer's name for the test; smart quotes come back as they were.
struct PreferencesGuard {
    ScopedPref name{"Name", "Kim"};
    ScopedPref quotes{"Smart quotes", GetPrefs().GetBool("Smart quotes")};
};

// ---- Typing runs

TEST(Typing, OneRunIsOneUndoStepAndTheTimerEndsIt)
{
    TypingScript s(TypingScene());
    TypingTimer timer(&s.script_editor);
    s.CaretAt(1, 4);
    const wxString before = DocumentXml(*s);
    s.Type(" hard");
    timer.Restart();
    EXPECT_EQ(s.Steps(), 1);
    EXPECT_EQ(Texts(*s)[1], "Rain hard hammers the roof.");
    EXPECT_EQ(s->edit.caret, s.At(1, 9));
    StepTimer(timer);
    EXPECT_EQ(s.script_editor.m_typing_command, nullptr) << "the timer closed the run";
    s.Type("!");
    EXPECT_EQ(s.Steps(), 2) << "typing after the timeout opens a new run";
    EXPECT_EQ(s.UndoName(), "Typing");

    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[1], "Rain hard hammers the roof.");
    s.script_editor.Undo();
    EXPECT_EQ(DocumentXml(*s), before);
    EXPECT_FALSE(s->IsModified());
    s.script_editor.Redo();
    s.script_editor.Redo();
    EXPECT_EQ(Texts(*s)[1], "Rain hard! hammers the roof.");
    EXPECT_TRUE(s->IsModified());
}

TEST(Typing, RunsAreExactlyUndoneAndRedoneWithFormatsMarksAndBreaks)
{
    struct Case {
        const char* what;
        const char* marked;  // the paragraph before typing
        int caret;
        bool revision_mode;
        const char* typed;
        const char* after;  // marked text after the run
    };
    const Case cases[] = {
        {"at the end", "Rain.", 5, false, " Wind.", "Rain. Wind."},
        {"inside a bold run", "Rain <b>hard</b>.", 7, false, "xx", "Rain <b>haxxrd</b>."},
        {"after a bold run", "Rain <b>hard</b>.", 9, false, "y", "Rain <b>hardy</b>."},
        {"before a mark", "Rain <mark=\"1\">hard.", 5, false, "so ", "Rain so <mark=\"1\">hard."},
        {"revised", "Rain hard.", 5, true, "so ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypingScript s(TypingScene());
        s->revision_mode = c.revision_mode;
        s->revision = c.revision_mode ? 1 : 0;
        s.Para(1)->FromMarkedText(c.marked);
        s.Para(1)->page_break = true;
        s.Para(1)->break_at = 8;
        s.CaretAt(1, c.caret);
        ExpectExactUndoRedo(*s, [&] {
            s.Type(c.typed);
            return s.script_editor.CanUndo();
        });
        if (c.after != nullptr)
            EXPECT_EQ(s.Para(1)->ToMarkedText(), c.after);
        else
            EXPECT_EQ(s->GetCharacterFormatAt(s.At(1, 6)).revision, 1u);
        EXPECT_EQ(s.Para(1)->break_at, 8 + static_cast<int32_t>(strlen(c.typed)) * (c.caret <= 8 ? 1 : 0));
    }
}

// A character above U+00FF typed into a run of narrower characters changes
// how the run stores them, and nothing else: the text, its length, the
// cells that show it and undo go on as for any character.
TEST(Typing, AWideCharacterTypedMidWordIsOneCharacterOfItsRun)
{
    TypingScript s(TypingScene());
    s.CaretAt(1, 2);
    const wxString before = DocumentXml(*s);
    const wxString wide(wxUniChar(0x4E2D));
    const wxString typed = "Ra" + wide + "in hammers the roof.";
    s.Type(wide);
    s.script_editor.EndTyping(false, false);

    Paragraph& p = *s.Para(1);
    ASSERT_EQ(p.GetLeafCount(), 1u);
    EXPECT_TRUE(p.GetLeaf(0)->text.IsWide());
    EXPECT_EQ(p.GetText(), typed);
    EXPECT_EQ(p.GetLength(), 23);
    EXPECT_EQ(p.GetCharacter(2), wxUniChar(0x4E2D));
    EXPECT_EQ(p.GetCharacter(3), wxUniChar('i'));
    EXPECT_EQ(s->edit.caret, s.At(1, 3));

    s->paginator->Finish();
    const LayoutArray& cells = s->paginator->GetPage(1)->layout;
    wxString shown;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        const LayoutCell& cell = cells[i];
        if (cell.text_cell == 0 || cell.range_start.paragraph != &p)
            continue;
        shown += GetCellText(cell);
        EXPECT_EQ(cell.text_hash, HashCellText(GetCellChars(cell)));
    }
    EXPECT_EQ(shown, typed);

    s.script_editor.Undo();
    EXPECT_EQ(DocumentXml(*s), before);
    EXPECT_EQ(p.GetLength(), 22);
    s.script_editor.Redo();
    EXPECT_EQ(p.GetText(), typed);
}

TEST(Typing, UndoAfterRedoPutsTheWriterBack)
{
    PreferencesGuard prefs;
    TypingScript s(TypingScene());
    s.Para(1)->SetEditedBy("Ann");
    s.CaretAt(1, 4);
    s.Type("ab");
    s.script_editor.EndTyping(false, false);
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Kim");
    for (int round = 0; round < 2; ++round) {
        s.script_editor.Undo();
        EXPECT_EQ(s.Para(1)->Extras().edited_by, "Ann") << round;
        s.script_editor.Redo();
        EXPECT_EQ(s.Para(1)->Extras().edited_by, "Kim") << round;
    }
}

TEST(Typing, TypingOverASelectionRemovesItAndUndoPutsItBackSelected)
{
    TypingScript s(TypingScene());
    s->edit.selection = ScriptRange(s.At(1, 5), s.At(2, 2));
    s->edit.caret = s.At(2, 2);
    ExpectExactUndoRedo(*s, [&] {
        s.Type("Ok");
        return s.script_editor.CanUndo();
    });
    EXPECT_EQ(Texts(*s)[1], "Rain OkNA");
    EXPECT_EQ(s.Steps(), 1);
    s.script_editor.Undo();
    EXPECT_EQ(s->edit.selection.start, s.At(1, 5));
    EXPECT_EQ(s->edit.selection.end, s.At(2, 2));
    EXPECT_EQ(s->edit.caret, s.At(2, 2));
    EXPECT_EQ(Texts(*s).size(), 4u);
}

TEST(Typing, SmartQuotesOpenAtTheStartAndAfterOpenersAndCloseElsewhere)
{
    PreferencesGuard prefs;
    GetPrefs().SetBool("Smart quotes", true);
    struct Case {
        const char* text;
        int caret;
        wxUniChar typed;
        wxUniChar expected;
    };
    const Case cases[] = {
        {"", 0, '"', 0x201C},     {"Hi", 2, '"', 0x201D},  {"(", 1, '"', 0x201C},
        {"a-", 2, '\'', 0x2018},  {"Bob", 3, '\'', 0x2019}, {"x [", 3, '"', 0x201C},
    };
    for (const Case& c : cases) {
        TypingScript s({{Element::Action, c.text}});
        s.CaretAt(0, c.caret);
        s.script_editor.DoTyping(wxString(c.typed), false);
        EXPECT_EQ(s.Para(0)->GetText()[static_cast<size_t>(c.caret)], c.expected) << c.text;
    }
    GetPrefs().SetBool("Smart quotes", false);
    TypingScript s({{Element::Action, "Bob"}});
    s.CaretAt(0, 3);
    s.script_editor.DoTyping("'", false);
    EXPECT_EQ(s.Para(0)->GetText(), "Bob'") << "off: straight quotes stay";
}

TEST(Typing, SmartQuotesTypedTogetherFollowTheTextTypedBeforeThem)
{
    PreferencesGuard prefs;
    GetPrefs().SetBool("Smart quotes", true);
    TypingScript s({{Element::Action, "Say"}});
    s.CaretAt(0, 3);
    s.script_editor.DoTyping(" \"no\"", false);
    EXPECT_EQ(s.Para(0)->GetText(), wxString::FromUTF8("Say \u201Cno\u201D"));
}

TEST(Typing, ALineFeedOrASentenceEndRelaysTheParagraphOutOtherKeysRedrawIt)
{
    struct Case {
        const char* text;
        bool break_on_sentences;
        bool in_line;
        bool relayout;
    };
    const Case cases[] = {
        {"a", true, false, false}, {"\n", true, false, true}, {".", true, false, true},
        {".", false, false, false}, {" ", true, true, true},   {" ", true, false, false},
        {"ab", true, false, true},
    };
    for (const Case& c : cases) {
        TypingScript s(TypingScene());
        s->break_on_sentences = c.break_on_sentences;
        s.viewer.in_line = c.in_line;
        s.CaretAt(1, 4);
        s.script_editor.DoTyping(c.text, false);
        EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Text), c.relayout ? 1 : 0) << c.text << c.break_on_sentences;
        EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Typed), c.relayout ? 0 : 1) << c.text << c.break_on_sentences;
    }
}

TEST(Typing, TypingAfterAnImageStartsANewRun)
{
    TypingScript s(TypingScene());
    Paragraph* p = s.Para(1);
    TextLeaves runs;
    runs.Add(TextLeaf("Look ", ScriptStyle(nullptr, 0)));
    TextLeaf image(" ", ScriptStyle(nullptr, 0));
    image.EditFormat().set_mask |= kStyleImage;
    image.image_name = "barn.png";
    runs.Add(image);
    runs.Add(TextLeaf("here", ScriptStyle(nullptr, 0)));
    p->SetLeaves(runs);
    s.CaretAt(1, 6);
    ExpectExactUndoRedo(*s, [&] {
        s.Type("x");
        return s.script_editor.CanUndo();
    });
    ASSERT_EQ(p->GetLeafCount(), 3u);
    EXPECT_TRUE(p->GetLeaf(1)->IsImage());
    EXPECT_EQ(p->GetLeaf(2)->text, "xhere");
}

TEST(Typing, NothingHappensOnALockedViewForControlCharactersOrInALockedParagraph)
{
    TypingScript s(TypingScene());
    TypingSession session;
    s->session = &session;
    s.CaretAt(1, 0);
    s.script_editor.DoTyping("", false);
    s.script_editor.DoTyping("\t", false);
    s->edit.locked = true;
    s.script_editor.DoTyping("a", false);
    s->edit.locked = false;
    session.locked = s.Para(1);
    s.script_editor.DoTyping("a", false);
    EXPECT_EQ(s.Steps(), 0);
    EXPECT_EQ(Texts(*s)[1], "Rain hammers the roof.");
}

TEST(Typing, TheRunTellsTheSessionWhatItTyped)
{
    struct Case {
        uint32_t revision;
        const char* typed;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        // Typed text goes out with its format, in a revision or not.
        {0, "ab", {"TYPING 1@4", "INSERT whole 1@4-1@6"}},
        {1, "ab", {"TYPING 1@4", "INSERT whole 1@4-1@6"}},
        {0, "", {"TYPING 1@4", "TYPED 1@4-1@4"}},
    };
    for (const Case& c : cases) {
        TypingScript s(TypingScene());
        TypingSession session;
        s->session = &session;
        s->revision = c.revision;
        s.CaretAt(1, 4);
        if (*c.typed == 0) {
            s.script_editor.DoTyping("a", false);
            s.script_editor.DoTypingDelete(true);
        } else {
            s.Type(c.typed);
        }
        s.script_editor.EndTyping(false, false);
        EXPECT_EQ(session.sent, c.sent) << c.typed << c.revision;
    }
}

// ---- Deletion runs and paragraph joins

TEST(TypingDelete, ARunOfDeletionsIsOneStepThatRestoresTheRunsWithTheirFormats)
{
    struct Case {
        const char* what;
        int caret;
        int backspaces;
        int deletes;
        const char* after;
    };
    const Case cases[] = {
        {"backward", 9, 3, 0, "Rain h."},
        {"forward", 5, 0, 3, "Rain d."},
        {"both", 7, 1, 2, "Rain h."},
        {"across runs", 7, 4, 0, "Raird."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypingScript s(TypingScene());
        s.Para(1)->FromMarkedText("Rain <b>hard</b>.");
        s.Para(1)->SetMark(2, 1, "Ann");
        s.Para(1)->SetMark(6, 1, "Ann");
        s.Para(1)->SetMark(8, 1, "Bo");
        s.CaretAt(1, c.caret);
        ExpectExactUndoRedo(*s, [&] {
            s.Keys(true, c.backspaces);
            s.Keys(false, c.deletes);
            return s.script_editor.CanUndo();
        });
        EXPECT_EQ(s.Steps(), 1);
        EXPECT_EQ(s.UndoName(), "Delete Typing");
        EXPECT_EQ(Texts(*s)[1], c.after);
    }
}

TEST(TypingDelete, ADeletionRunAfterAnUndonePasteLeavesTheSpellCheckerOnALiveParagraph)
{
    TypingScript s(TypingScene());
    s.script_editor.DoEditFountain(ScriptRange(s.At(1, 4), s.At(1, 4)), "Sun\n\nINT. CAR - DAY\n\nMud", false);
    ASSERT_TRUE(s.script_editor.CanUndo());
    Paragraph* pasted = s.Para(3);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    // The checker is left on a paragraph that the undone paste took out of
    // the chain; the run below clears the redo history, which frees it.
    s->spelling_thread->MarkDirty(pasted, false);
    s.CaretAt(1, 8);
    s.Keys(true, 1);
    s.script_editor.EndTyping(false, false);
    Paragraph* next = s->spelling_thread->GetNextParagraph();
    EXPECT_TRUE(next == nullptr || next->IsInDocument());
    EXPECT_EQ(Texts(*s)[1], "Rain hamers the roof.");
}

TEST(TypingDelete, BackspacesWithinTypedTextShortenTheTypedText)
{
    TypingScript s(TypingScene());
    s.CaretAt(1, 4);
    ExpectExactUndoRedo(*s, [&] {
        s.Type("ab");
        s.Keys(true, 2);
        s.Type("c");
        return s.script_editor.CanUndo();
    });
    EXPECT_EQ(s.Steps(), 1);
    EXPECT_EQ(Texts(*s)[1], "Rainc hammers the roof.");
}

TEST(TypingDelete, ATypedCharacterEndsADeletionRun)
{
    TypingScript s(TypingScene());
    s.CaretAt(1, 4);
    s.Keys(true, 2);
    s.Type("xy");
    EXPECT_EQ(s.Steps(), 2);
    EXPECT_EQ(Texts(*s)[1], "Raxy hammers the roof.");
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[1], "Ra hammers the roof.");
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[1], "Rain hammers the roof.");
}

TEST(TypingDelete, RemovingALineFeedRelaysTheParagraphOut)
{
    TypingScript s({{Element::Action, "One\nTwo"}});
    s.CaretAt(0, 4);
    s.script_editor.DoTypingDelete(true);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Text), 1);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Typed), 0);
    s.script_editor.DoTypingDelete(true);
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Typed), 1);
    EXPECT_EQ(Texts(*s)[0], "OnTwo");
}

TEST(TypingDelete, AtParagraphBoundariesJoinsOrRemovesAnEmptyParagraphAsOneStep)
{
    struct Case {
        const char* what;
        std::vector<FixtureParagraph> script;
        size_t paragraph;
        int offset;
        bool backward;
        std::vector<std::string> after;
        Element element;  // of the paragraph holding the caret afterwards
    };
    const Case cases[] = {
        {"backspace joins", TypingScene(), 2, 0, true,
         {"INT. BARN - NIGHT", "Rain hammers the roof.ANNA", "We wait here."}, Element::Action},
        {"delete joins", TypingScene(), 1, 22, false,
         {"INT. BARN - NIGHT", "Rain hammers the roof.ANNA", "We wait here."}, Element::Action},
        {"backspace after an empty paragraph",
         {{Element::Action, "Rain."}, {Element::Action, ""}, {Element::Dialogue, "Go."}}, 2, 0, true,
         {"Rain.", "Go."}, Element::Dialogue},
        {"delete in an empty paragraph",
         {{Element::Action, "Rain."}, {Element::Action, ""}, {Element::Dialogue, "Go."}}, 1, 0, false,
         {"Rain.", "Go."}, Element::Dialogue},
    };
    PreferencesGuard prefs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypingScript s(c.script);
        for (size_t i = 0; i < c.script.size(); ++i)
            s.Para(i)->SetEditedBy(wxString::Format("writer %zu", i));
        s.CaretAt(c.paragraph, c.offset);
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoTypingDelete(c.backward);
            return s.script_editor.CanUndo();
        });
        EXPECT_EQ(Texts(*s), c.after);
        EXPECT_EQ(s.UndoName(), "Typing");
        EXPECT_TRUE(s->edit.caret.paragraph->style->IsBuiltinType(static_cast<int32_t>(c.element)));
    }
}

TEST(TypingDelete, BackspaceAtTheScriptStartAndDeleteAtItsEndDoNothing)
{
    TypingScript s(TypingScene());
    s.CaretAt(0, 0);
    s.script_editor.DoTypingDelete(true);
    s.CaretAt(3, 13);
    s.script_editor.DoTypingDelete(false);
    EXPECT_EQ(s.Steps(), 0);
    EXPECT_EQ(Texts(*s).size(), 4u);
}

// ---- The open run and the history

TEST(TypingRun, ClearingTheHistoryDuringARunLeavesNoOpenCommandBehind)
{
    TypingScript s(TypingScene());
    s.CaretAt(1, 4);
    s.Type("ab");
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        s.script_editor.ClearUndoHistory();
    }
    EXPECT_EQ(s.script_editor.m_typing_command, nullptr);
    EXPECT_FALSE(s.script_editor.CanUndo());
    // Typing on opens a new run whose end and undo work as usual.
    s.Type("c");
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[1], "Rainab hammers the roof.");

    // The collaboration cut of the done part deletes the open command too.
    s.Type("d");
    s.script_editor.Processor().ClearUndoCommands();
    EXPECT_EQ(s.script_editor.m_typing_command, nullptr);
    s.script_editor.EndTyping(false, false);

    // And so does the screenplay going away during a run.
    s.Type("e");
}

TEST(TypingRun, TheRunGoesOnOnlyWhileTheCaretStandsWhereItsTextEnds)
{
    using Step = void (*)(TypingScript&);
    const Step type_ab = [](TypingScript& s) { s.Type("ab"); };
    const struct {
        const char* name;
        Step first;   // at offset 4
        Step second;  // at offset 14, the caret moved there forwards
        const char* after_first;
        const char* after_both;
    } cases[] = {
        {"type, type", type_ab, [](TypingScript& s) { s.Type("c"); }, "Rainab hammers the roof.",
         "Rainab hammersc the roof."},
        {"type, delete", type_ab, [](TypingScript& s) { s.Keys(false, 1); }, "Rainab hammers the roof.",
         "Rainab hammersthe roof."},
        {"type, backspace", type_ab, [](TypingScript& s) { s.Keys(true, 1); }, "Rainab hammers the roof.",
         "Rainab hammer the roof."},
        {"delete, delete", [](TypingScript& s) { s.Keys(false, 2); }, [](TypingScript& s) { s.Keys(false, 1); },
         "Rainammers the roof.", "Rainammers theroof."},
    };
    for (const auto& c : cases) {
        TypingScript s(TypingScene());
        s.CaretAt(1, 4);
        c.first(s);
        s.CaretAt(1, 14);
        c.second(s);
        EXPECT_EQ(s.Steps(), 2) << c.name;
        EXPECT_EQ(Texts(*s)[1], c.after_both) << c.name;
        s.script_editor.Undo();
        EXPECT_EQ(Texts(*s)[1], c.after_first) << c.name;
        s.script_editor.Undo();
        EXPECT_EQ(Texts(*s)[1], "Rain hammers the roof.") << c.name;
        s.script_editor.Redo();
        s.script_editor.Redo();
        EXPECT_EQ(Texts(*s)[1], c.after_both) << c.name;
    }
}

TEST(TypingRun, AnotherCommandEndsTheRunFirst)
{
    TypingScript s(TypingScene());
    s.CaretAt(1, 4);
    s.Type("ab");
    s->edit.selection = ScriptRange(s.At(0, 0), s.At(0, 4));
    s.script_editor.DoDeleteSelection();
    EXPECT_EQ(s.Steps(), 2);
    s.script_editor.Undo();
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s)[1], "Rain hammers the roof.");
    EXPECT_EQ(Texts(*s)[0], "INT. BARN - NIGHT");
}

}  // namespace
