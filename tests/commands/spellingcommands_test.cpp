#include "command_fixture.h"

#include "commands/scripteditor.h"
#include "fixtures/test_dictionary.h"
#include "model/spelling.h"
#include "commands/spellingcommands.h"
#include "model/paragraph.h"
#include "prefs/prefs.h"

namespace {

// A script checked against a tiny dictionary, with the writer's name and
// the autocorrection settings as a test sets them, put back after.
struct SpellingScript : CommandScript {
    explicit SpellingScript(const std::vector<FixtureParagraph>& paragraphs) : CommandScript(paragraphs)
    {
        GetPrefs().SetString("Name", "Kim");
        script->spelling_interface->ChangeDictionary(
            WriteTestDictionary("xx_COMMANDS", {"the", "The", "receive", "it", "I", "cat"}));
    }
    ~SpellingScript()
    {
        GetPrefs().SetString("Name", "");
        GetPrefs().SetBool("Autocorrect", false);
        GetPrefs().SetBool("Autocorrect double capitals", true);
    }
};

TEST(SpellingChange, TheContextMenusSuggestionReplacesTheWordKeepingItsFormat)
{
    SpellingScript s({{Element::Action, "x"}});
    s.Para(0)->FromMarkedText("I <b>recieve</b> it");
    s.Para(0)->SetMisspellings({{2, 8}});
    s->edit.caret = s.At(0, 4);
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoSpellingSuggestion("receive"); });
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "I <b>receive</b> it");
    EXPECT_EQ(s->edit.caret, s.At(0, 9)) << "right after the new word";
    EXPECT_TRUE(s.Para(0)->Extras().misspellings.empty());
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Kim");
    EXPECT_TRUE(s->IsModified());

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "I <b>recieve</b> it");
    EXPECT_EQ(s->edit.caret, s.At(0, 4)) << "where it was";

    s->edit.caret = s.At(0, 1);
    EXPECT_FALSE(s.script_editor.DoSpellingSuggestion("receive")) << "no misspelling holds the caret";
}

TEST(SpellingChange, AnEmptyCorrectionOrAWordOverTwoParagraphsChangesNothing)
{
    SpellingScript s({{Element::Action, "one teh"}, {Element::Action, "two"}});
    const wxString before = DocumentXml(*s);
    const ScriptRange across(s.At(0, 4), s.At(1, 1));
    const ScriptRange word(s.At(0, 4), s.At(0, 7));
    for (const auto& [range, text] : {std::pair{across, wxString("the")}, std::pair{word, wxString()}}) {
        EXPECT_TRUE(s.script_editor.DoSpellingChange(range, text, ScriptPosition()));
        EXPECT_EQ(DocumentXml(*s), before);
        EXPECT_TRUE(s.script_editor.Processor().Undo()) << "it still stands in the history";
    }
}

TEST(SpellingChange, ACollisionInASessionRefusesTheUndo)
{
    SpellingScript s({{Element::Action, "one teh"}});
    FakeSession session;
    s->session = &session;
    ASSERT_TRUE(s.script_editor.DoSpellingChange(ScriptRange(s.At(0, 4), s.At(0, 7)), "the", ScriptPosition()));
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->GetText(), "one the");
    EXPECT_EQ(session.touched, std::vector<Paragraph*>{s.Para(0)});
}

// What the spelling dialog does for each change: the word is replaced in
// the paragraph at once, and its range, the new word and the removed runs
// are kept for the command.
struct DialogChanges {
    std::vector<ScriptRange> ranges;
    wxArrayString words;
    std::vector<TextLeaves> removed;

    void Change(const ScriptPosition& at, int32_t length, const wxString& word)
    {
        Paragraph* p = at.paragraph;
        ranges.emplace_back(at, ScriptPosition(p, at.offset + length));
        words.Add(word);
        TextLeaf* leaf = p->GetLeafAt(at.offset);
        const LeafIndex index = p->GetLeafIndex(at.offset);
        leaf->text.insert(static_cast<size_t>(at.offset - index.start), word);
        const int32_t r = static_cast<int32_t>(word.length());
        removed.push_back(p->CutLeaves(at.offset + r, at.offset + r + length));
        p->MergeLeaves();
    }
};

TEST(CheckSpelling, TheDialogsChangesAreOneStep)
{
    SpellingScript s({{Element::Action, "x"}, {Element::Dialogue, "tha cat"}});
    s.Para(0)->FromMarkedText("I <i>recieve</i> teh cat");
    s.Para(0)->SetEditedBy("Ann");
    s.Para(1)->SetEditedBy("Bo");
    // Undo leaves the caret after the first word, Redo after the last one,
    // where the dialog left it.
    s->edit.caret = s.At(0, 9);
    ExpectExactUndoRedo(*s, [&] {
        DialogChanges dialog;
        dialog.Change(s.At(0, 2), 7, "receive");
        dialog.Change(s.At(0, 10), 3, "the");
        dialog.Change(s.At(1, 0), 3, "the");
        s->edit.caret = s.At(1, 3);
        return s.script_editor.DoCheckSpelling(dialog.ranges, dialog.words, dialog.removed);
    });
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "I <i>receive</i> the cat");
    EXPECT_EQ(s.Para(1)->GetText(), "the cat");
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Kim");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Kim");

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "I <i>recieve</i> teh cat");
    EXPECT_EQ(s.Para(1)->GetText(), "tha cat");
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Ann");
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Bo");
    ASSERT_TRUE(s.script_editor.Processor().Redo());
    EXPECT_EQ(s.Para(0)->ToMarkedText(), "I <i>receive</i> the cat");
}

TEST(CheckSpelling, ClosingWithoutChangesSubmitsNothingAndLeavesTheCaretAtTheSelection)
{
    SpellingScript s({{Element::Action, "one two"}});
    s.Select(s.At(0, 4), s.At(0, 7));
    const int changes = s.script_editor.Processor().GetChangeCount();
    EXPECT_FALSE(s.script_editor.DoCheckSpelling({}, {}, {}));
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
    EXPECT_EQ(s->edit.caret, s.At(0, 4));
    EXPECT_FALSE(s->edit.selection.IsValid());
}

TEST(CheckSpelling, UndoIsRefusedDuringASession)
{
    SpellingScript s({{Element::Action, "teh"}});
    FakeSession session;
    s->session = &session;
    DialogChanges dialog;
    dialog.Change(s.At(0, 0), 3, "the");
    ASSERT_TRUE(s.script_editor.DoCheckSpelling(dialog.ranges, dialog.words, dialog.removed));
    session.refuse_undo = true;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->GetText(), "the");
}

TEST(Autocorrect, TheWordJustEndedIsCorrectedAsAStepOfItsOwn)
{
    const struct {
        Element element;
        const char* text;  // as typed, caret at the end
        const char* typed;
        bool autocorrect;
        bool double_capitals;
        const char* expected;
        const char* why;
    } cases[] = {
        {Element::Action, "I teh ", " ", true, true, "I the ", "the first suggestion"},
        {Element::Action, "I teh ", " ", false, true, "I teh ", "autocorrection is off"},
        {Element::Action, "THe ", " ", false, true, "The ", "double capitals, even without autocorrection"},
        {Element::Action, "THe ", " ", false, false, "THe ", "double capitals off too"},
        {Element::Action, "Teh ", " ", true, true, "Teh ", "a character's name as written"},
        {Element::Action, "teh ", " ", true, true, "the ", "not the character's name as written"},
        {Element::Character, "TEH ", " ", true, true, "TEH ", "a name in capitals in a capitals element"},
        {Element::Action, "I teh'", "'", true, true, "I teh'", "an apostrophe does not end a word"},
        {Element::Action, "I teh\u2019", "\u2019", true, true, "I teh\u2019", "nor does a curly one"},
        {Element::Action, "I x ", " ", true, true, "I x ", "a word of one letter"},
        {Element::Action, "the cat ", " ", true, true, "the cat ", "spelled right"},
    };
    for (const auto& c : cases) {
        SpellingScript s({{c.element, c.text}});
        GetPrefs().SetBool("Autocorrect", c.autocorrect);
        GetPrefs().SetBool("Autocorrect double capitals", c.double_capitals);
        s->characters = wxArrayString(1, "Teh");
        const wxString text = wxString::FromUTF8(c.text);
        ScriptPosition caret = s.At(0, static_cast<int32_t>(text.length()));
        s->edit.caret = caret;
        const bool corrected = s.script_editor.AutocorrectTyping(wxString::FromUTF8(c.typed), caret);
        EXPECT_EQ(s.Para(0)->GetText(), wxString::FromUTF8(c.expected)) << c.why;
        EXPECT_EQ(corrected, s.Para(0)->GetText() != text) << c.why;
        EXPECT_EQ(s->edit.caret, s.At(0, s.Para(0)->GetLength())) << c.why;
    }
}

TEST(Autocorrect, ACorrectionOfAnotherLengthMovesTheCaretAndUndoesAlone)
{
    SpellingScript s({{Element::Action, "I recive it"}});
    GetPrefs().SetBool("Autocorrect", true);
    ScriptPosition caret = s.At(0, 9);  // after the space just typed
    s->edit.caret = caret;
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.AutocorrectTyping(" ", caret); });
    EXPECT_EQ(s.Para(0)->GetText(), "I receive it");
    EXPECT_EQ(caret, s.At(0, 10));
    EXPECT_EQ(s->edit.caret, s.At(0, 10));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->GetText(), "I recive it");
    EXPECT_EQ(s->edit.caret, s.At(0, 9));
}

TEST(Autocorrect, TypingCorrectsTheWordItEndsAndOtherwiseKeepsOneRun)
{
    SpellingScript s({{Element::Action, ""}});
    GetPrefs().SetBool("Autocorrect", true);
    s->edit.caret = s.At(0, 0);
    for (const char c : std::string("the cat "))
        s.script_editor.DoTyping(wxString(c), false);
    s.script_editor.EndTyping(false, false);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), 1) << "words spelled right keep the run whole";

    for (const char c : std::string("teh "))
        s.script_editor.DoTyping(wxString(c), false);
    s.script_editor.EndTyping(false, false);
    EXPECT_EQ(s.Para(0)->GetText(), "the cat the ");
    EXPECT_EQ(s->edit.caret, s.At(0, 12));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->GetText(), "the cat teh ") << "the correction is a step of its own";
}

}  // namespace
