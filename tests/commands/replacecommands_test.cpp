#include "command_fixture.h"
#include "commands/scripteditor.h"
#include "harness/scoped_pref.h"

#include "commands/replacecommands.h"
#include "harness/modal_answers.h"
#include "model/paragraph.h"
#include "records/findspec.h"
#include "prefs/prefs.h"

namespace {

FindSpec Spec(const wxString& text, bool forward = true, bool match_case = false)
{
    FindSpec spec;
    spec.text = text;
    spec.forward = forward;
    spec.match_case = match_case;
    return spec;
}

// The writer's name and smart quotes as a test sets them, put back after.
struct ReplacePrefs {
    explicit ReplacePrefs(bool smart_quotes = false) : quotes("Smart quotes", smart_quotes) {}
    ScopedPref name{"Name", "Kim"};
    ScopedPref quotes;
};

// A connected session that records the transactions it is asked to send.
class ReplaceKindsSession : public FakeSession {
public:
    void SendDelete(const ScriptRange& range) override { sent.push_back("DELETE " + Span(range)); }
    void SendTypeDelete(const ScriptRange& range) override { sent.push_back("TYPEDEL " + Span(range)); }
    void SendInsert(const ScriptRange& range, bool) override { sent.push_back("INSERT " + Span(range)); }
    void SendPara(const Paragraph* p) override { sent.push_back(wxString::Format("PARA %u", p->index)); }
    void SendSync(bool) override { sent.push_back("SYNC"); }

    static wxString Span(const ScriptRange& range)
    {
        return wxString::Format("%u:%d-%u:%d", range.start.paragraph->index, range.start.offset,
                                range.end.paragraph->index, range.end.offset);
    }
    std::vector<wxString> sent;
};

bool ReplaceAll(CommandScript& s, const FindSpec& spec, const wxString& replacement,
                unsigned expected_count)
{
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxOK);
    const bool done = s.script_editor.DoReplace(spec, replacement, true);
    EXPECT_EQ(answers.Messages().size(), 1u);
    if (!answers.Messages().empty()) {
        EXPECT_EQ(answers.Messages()[0].message,
                  wxString::Format("Replaced %u occurrence(s) of \"%s\".", expected_count, spec.text));
        EXPECT_EQ(answers.Messages()[0].caption, "Replace All");
    }
    return done;
}

// Replace All that takes away the last cue of a listed character moves its
// list entry with the change: to the new name, or away when it was
// replaced with nothing. Undo puts the entry back.
TEST(Replace, ReplaceAllOfTheLastCuesOfACharacterMovesItsListEntry)
{
    ReplacePrefs prefs;
    const struct {
        const char* replacement;
        std::vector<wxString> expected;
    } cases[] = {
        {"", {"Bob"}},
        {"Sarah", {"Sarah", "Bob"}},
        {"Bob", {"Bob"}},
    };
    for (const auto& c : cases) {
        CommandScript s({{Element::Character, "SANDRA"}, {Element::Dialogue, "Hi, Sandra here."},
                         {Element::Character, "BOB"}, {Element::Dialogue, "Sandra?"}});
        s->characters = wxArrayString();
        for (const char* name : {"Sandra", "Bob"})
            s->characters.Add(name);
        s->UpdateCharacterList();
        s->character_data[0].gender = "Female";
        // As the find window leaves it: the first occurrence found.
        s.Select(s.At(0, 0), s.At(0, 6));
        ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("Sandra"), c.replacement, 3); });
        EXPECT_EQ(std::vector<wxString>(s->characters.begin(), s->characters.end()), c.expected)
            << c.replacement;
        if (wxString(c.replacement) == "Sarah") {
            EXPECT_EQ(s->character_data[0].gender, "Female") << "the details move with the entry";
        }
    }

    // A name that still has a cue, or that is retained, keeps its entry.
    CommandScript s({{Element::Character, "SANDRA"}, {Element::Dialogue, "Hi."}, {Element::Character, "SANDRA (V.O.)"},
                     {Element::Dialogue, "Sandra!"}});
    s->characters.Add("Sandra");
    s->UpdateCharacterList();
    FindSpec whole = Spec("Sandra", true, true);
    ReplaceAll(s, whole, "Sue", 1);
    EXPECT_EQ(s->characters.size(), 1u);
    s->character_data[0].retain = true;
    ReplaceAll(s, Spec("Sandra"), "", 2);
    EXPECT_EQ(s->characters.size(), 1u);
}

TEST(Replace, TheReplacementTakesTheFormatOfTheRunWhereTheOldTextBegan)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Action, "x"}});
    s.Para(0)->FromMarkedText("Call <b>Bob</b> now, <i>Bo</i><b>b</b> later");
    // As the find window leaves it: the occurrence found is selected.
    s.Select(s.At(0, 5), s.At(0, 8));
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoReplace(Spec("bob"), "Robert", false); });
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "Call <b>Robert</b> now, <i>Bo</i><b>b</b> later");
    EXPECT_EQ(s->edit.caret, s.At(0, 11));
    s.Select(s.At(0, 17), s.At(0, 20));
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoReplace(Spec("bob"), "Robert", false); });
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "Call <b>Robert</b> now, <i>Robert</i> later")
        << "text over two runs takes the first run's format";
    EXPECT_TRUE(s->IsModified());
}

TEST(Replace, SmartQuotesCurlTheStraightQuotesOfTheReplacement)
{
    ReplacePrefs prefs(true);
    const struct {
        const char* text;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"say X now", "\"hi\"", "say \u201chi\u201d now"},
        {"X now", "\"hi", "\u201chi now"},
        {"(X)", "'a'", "(\u2018a\u2019)"},
        {"aX", "'s", "a\u2019s"},
        {"-X", "\"", "-\u201c"},
    };
    for (const auto& c : cases) {
        CommandScript s({{Element::Action, c.text}});
        const int32_t x = s.Para(0)->GetText().Find('X');
        s.Select(s.At(0, x), s.At(0, x + 1));
        ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoReplace(Spec("X", true, true), wxString::FromUTF8(c.replacement), false); });
        EXPECT_EQ(s.Para(0)->GetText(), wxString::FromUTF8(c.expected)) << c.text;
    }
    GetPrefs().SetBool("Smart quotes", false);
    CommandScript s({{Element::Action, "say X"}});
    s.script_editor.DoReplace(Spec("X"), "\"hi\"", false);
    EXPECT_EQ(s.Para(0)->GetText(), "say \"hi\"") << "without the preference quotes stay straight";
}

TEST(Replace, ReplaceAllGoesRoundTheScriptOnceFromTheCaret)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Action, "a cat"}, {Element::Action, "no match"}, {Element::Action, "a bat a"}});
    s.Select(s.At(1, 4), s.At(1, 5));
    ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("a", true, true), "aa", 6); });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"aa caat", "no maatch", "aa baat aa"}))
        << "a replacement holding the find text is not replaced again";
    std::vector<int32_t> progress;
    for (const ScriptChange& change : s.changes.Of(ScriptChange::Kind::Replacing))
        progress.push_back(change.percent);
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress[progress.size() - 2], 100);
    EXPECT_EQ(progress.back(), -1) << "the status line and the gauge are cleared at the end";

    CommandScript none({{Element::Action, "text"}});
    const wxString before = DocumentXml(*none);
    EXPECT_TRUE(ReplaceAll(none, Spec("zz"), "y", 0));
    EXPECT_EQ(DocumentXml(*none), before);
}

// An empty find text matches nothing: neither Replace nor Replace All makes
// a step, changes the text or reports a count.
TEST(Replace, AnEmptyFindTextIsRefused)
{
    ReplacePrefs prefs;
    for (const bool all : {true, false}) {
        CommandScript s({{Element::Action, "a cat"}});
        s.Select(s.At(0, 2), s.At(0, 2));
        const wxString before = DocumentXml(*s);
        const int changes = s.script_editor.Processor().GetChangeCount();
        ScopedModalAnswers answers;
        EXPECT_FALSE(s.script_editor.DoReplace(Spec(""), "x", all)) << all;
        EXPECT_TRUE(answers.Messages().empty()) << all;
        EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes) << all;
        EXPECT_FALSE(s.script_editor.CanUndo()) << all;
        EXPECT_EQ(DocumentXml(*s), before) << all;
    }
}

TEST(Replace, AnEmptyReplacementRemovesEveryOccurrenceInEitherDirection)
{
    ReplacePrefs prefs;
    for (const bool forward : {true, false}) {
        CommandScript s({{Element::Action, "um, well um"}, {Element::Dialogue, "umum"}});
        if (forward)
            s.Select(s.At(0, 9), s.At(0, 11));
        else
            s.Select(s.At(0, 0), s.At(0, 2));
        ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("um", forward), "", 4); });
        EXPECT_EQ(Texts(*s), (std::vector<std::string>{", well ", ""})) << forward;

        // An occurrence that moves up into the place of the first one is
        // replaced too.
        CommandScript adjacent({{Element::Action, "xyxyx"}});
        adjacent.Select(adjacent.At(0, 0), adjacent.At(0, 2));
        ExpectExactUndoRedo(*adjacent, [&] { return ReplaceAll(adjacent, Spec("xy", forward), "", 2); });
        EXPECT_EQ(adjacent.Para(0)->GetText(), "x") << forward;
    }
}

TEST(Replace, UndoOfReplaceAllPutsBackRunsAndWriters)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Action, "x"}, {Element::Action, "x"}});
    s.Para(0)->FromMarkedText("The <b>dog</b> and <i>do</i>g");
    s.Para(1)->FromMarkedText("dog");
    s.Para(0)->SetEditedBy("Ann");
    s.Para(1)->SetEditedBy("Bo");
    s.Select(s.At(0, 4), s.At(0, 7));
    ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("dog"), "cat", 3); });
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Kim");
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "The <b>dog</b> and <i>do</i>g");
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Ann");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Bo");
    EXPECT_EQ(s->edit.caret, s.At(0, 7)) << "after the first occurrence's old text";
}

TEST(Replace, OneReplaceSearchingBackwardLeavesTheCaretBeforeTheReplacedText)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Action, "one"}, {Element::Action, "ab ab"}});
    s->edit.caret = s.At(1, 5);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoReplace(Spec("ab", false), "xyz", false); });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"one", "ab xyz"}));
    EXPECT_EQ(s->edit.caret, s.At(1, 2));
    EXPECT_FALSE(s->edit.selection.IsValid());

    // At the very start of a paragraph the caret goes to the end of the
    // paragraph before.
    s->edit.caret = s.At(1, 2);
    s.script_editor.DoReplace(Spec("ab", false), "c", false);
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"one", "c xyz"}));
    EXPECT_EQ(s->edit.caret, s.At(0, 3));
}

TEST(Replace, RevisionMarksInRemovedTextComeBackOnUndo)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Action, "x"}});
    s.Para(0)->FromMarkedText("ab<mark=\"2\">cd ef<mark=\"3\">gh");
    s->revision_mode = true;
    s->revision = 1;
    s->has_revisions = true;
    s.Select(s.At(0, 1), s.At(0, 4));
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoReplace(Spec("bcd"), "", false); });
    EXPECT_EQ(s.Para(0)->GetText(), "a efgh");
    ASSERT_EQ(s.Para(0)->Extras().marks.size(), 2u) << "the removed mark goes, the empty replacement marks its place";
    EXPECT_EQ(s.Para(0)->GetMarkAt(1).revision, 1u);
    EXPECT_EQ(s.Para(0)->GetMarkAt(4).revision, 3u) << "the mark after it stays on its character";

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "ab<mark=\"2\">cd ef<mark=\"3\">gh");

    // Several removals in one paragraph, undone together.
    s.Para(0)->FromMarkedText("x<mark=\"2\">yx<mark=\"3\">yx");
    s.script_editor.Processor().ClearCommands();
    s.Select(s.At(0, 0), s.At(0, 2));
    ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("xy"), "", 2); });
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "x<mark=\"2\">yx<mark=\"3\">yx");
}

TEST(Replace, ALockedBreakMovesWithItsTextAndTheParagraphTravelsWhole)
{
    ReplacePrefs prefs;
    ReplaceKindsSession session;
    CommandScript s({{Element::Action, "one two three four"}, {Element::Action, "two"}});
    s->session = &session;
    s.Para(0)->page_break = true;
    s.Para(0)->break_at = 8;
    s.Select(s.At(0, 4), s.At(0, 7));
    ExpectExactUndoRedo(*s, [&] { return ReplaceAll(s, Spec("two", true, true), "seven", 2); });
    EXPECT_EQ(s.Para(0)->break_at, 10) << "the break stays before \"three\"";
    // The replaced text goes by removals that keep their paragraph, even
    // when they take its whole text (as the Undo's does here).
    const std::vector<wxString> done = {"PARA 0", "INSERT 1:0-1:5", "TYPEDEL 1:5-1:8", "SYNC"};
    const std::vector<wxString> undone = {"TYPEDEL 1:0-1:5", "INSERT 1:0-1:3", "PARA 0", "SYNC"};
    std::vector<wxString> expected = done;
    expected.insert(expected.end(), undone.begin(), undone.end());
    expected.insert(expected.end(), done.begin(), done.end());
    EXPECT_EQ(session.sent, expected) << "Do, Undo and Redo";
}

TEST(Replace, UndoOfReplaceAllIsRefusedDuringASession)
{
    ReplacePrefs prefs;
    FakeSession session;
    CommandScript s({{Element::Action, "red red"}});
    s->session = &session;
    ReplaceAll(s, Spec("red"), "blue", 2);
    const wxString after = DocumentXml(*s);
    session.refuse_undo = true;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);

    // A single Replace is a range command: its undo is checked, not
    // refused, and a collision keeps it.
    s.script_editor.Processor().ClearCommands();
    s->edit.caret = s.At(0, 0);
    ASSERT_TRUE(s.script_editor.DoReplace(Spec("blue"), "red", false));
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(session.touched, std::vector<Paragraph*>{s.Para(0)});
    EXPECT_EQ(s.Para(0)->GetText(), "red blue");
    session.allow = true;
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->GetText(), "blue blue");
}

// ---- Character name change

CharacterData Details(const wxString& name, const wxString& gender, bool retain = false)
{
    CharacterData data;
    data.name = name;
    data.gender = gender;
    data.espeak_voice = gender + " voice";
    data.retain = retain;
    return data;
}

void SetCharacters(Screenplay& s, const std::vector<CharacterData>& entries)
{
    s.characters.Clear();
    s.character_data = entries;
    for (const CharacterData& data : entries)
        s.characters.Add(data.name);
}

bool Rename(CommandScript& s, const wxString& old_name, const wxString& new_name, unsigned expected_count)
{
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxOK);
    const bool done = s.script_editor.DoChangeCharacterName(old_name, new_name);
    EXPECT_EQ(answers.Messages().size(), 1u);
    if (!answers.Messages().empty()) {
        EXPECT_EQ(answers.Messages()[0].message, wxString::Format("Changed %u occurrence(s).", expected_count));
        EXPECT_EQ(answers.Messages()[0].caption, "Change Character Name");
    }
    return done;
}

TEST(ChangeCharacterName, ChangesTheNameWhereItStandsForTheCharacterOnly)
{
    ReplacePrefs prefs;
    CommandScript s({
        {Element::Character, "BOB"},
        {Element::Dialogue, "Hi, bob."},
        {Element::Character, "Bob (V.O.)"},
        {Element::Action, "Bob enters. BOBBY, JIMBOB and BOB2 stay."},
        {Element::Action, "BOB waves at BOB"},
        {Element::Character, "BOB AND JIM"},
        {Element::SceneHeading, "INT. BOB'S HOUSE - bob's room"},
        {Element::Action, "He sees BOBs"},
    });
    SetCharacters(*s, {Details("BOB", "male"), Details("JIM", "male")});
    s->edit.caret = s.At(0, 3);  // where Undo puts it: after the first name
    ExpectExactUndoRedo(*s, [&] { return Rename(s, "BOB", "Alan", 6); });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{
                             "ALAN",
                             "Hi, bob.",
                             "Alan (V.O.)",
                             "Bob enters. BOBBY, JIMBOB and BOB2 stay.",
                             "ALAN waves at ALAN",
                             "BOB AND JIM",
                             "INT. ALAN'S HOUSE - Alan's room",
                             "He sees BOBs",
                         }));
    EXPECT_EQ(s->characters, Strings({"Alan", "JIM"}));
    EXPECT_EQ(s->character_data[0].name, "Alan");
    EXPECT_EQ(s->character_data[0].espeak_voice, "male voice") << "the details move with the name";
    EXPECT_EQ(s->edit.caret, s.At(6, 24)) << "after the last name put in";
    EXPECT_GT(s.changes.Count(ScriptChange::Kind::Lists), 0) << "the characters list shows the new name";

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->characters, Strings({"BOB", "JIM"}));
    EXPECT_EQ(s.Para(4)->GetText(), "BOB waves at BOB");
    EXPECT_EQ(s->edit.caret, s.At(0, 3));
}

TEST(ChangeCharacterName, ANameAlreadyInTheListKeepsItsEntryThroughUndo)
{
    ReplacePrefs prefs;
    CommandScript s({{Element::Character, "BOB"}, {Element::Dialogue, "Hi."}, {Element::Character, "ALAN"}});
    SetCharacters(*s, {Details("JIM", "male"), Details("BOB", "male"), Details("ALAN", "female", true)});
    s->edit.caret = s.At(0, 3);
    ExpectExactUndoRedo(*s, [&] { return Rename(s, "Bob", "ALAN", 1); });
    EXPECT_EQ(s->characters, Strings({"JIM", "ALAN"})) << "no second entry";
    EXPECT_EQ(s->character_data[1].gender, "female");

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->characters, Strings({"JIM", "BOB", "ALAN"}));
    EXPECT_EQ(s->character_data[1].gender, "male");
    EXPECT_EQ(s->character_data[2].gender, "female") << "the character that had the name stays itself";
    EXPECT_TRUE(s->character_data[2].retain);
}

TEST(ChangeCharacterName, NoOccurrenceStillRenamesTheListEntryAndUndoIsRefusedInASession)
{
    ReplacePrefs prefs;
    FakeSession session;
    CommandScript s({{Element::Action, "Nobody here."}});
    s->session = &session;
    SetCharacters(*s, {Details("ZED", "male", true)});
    ExpectExactUndoRedo(*s, [&] { return Rename(s, "ZED", "ZOE", 0); });
    EXPECT_EQ(s->characters, Strings({"ZOE"}));
    session.refuse_undo = true;
    const wxString after = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
}

}  // namespace
