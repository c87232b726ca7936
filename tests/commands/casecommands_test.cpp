#include "command_fixture.h"

#include "commands/casecommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"

namespace {

TEST(ChangeCase, ChangesLettersAloneAndStartsTitleWordsOnlyAfterABlank)
{
    struct Case {
        const char* text;
        int32_t mode;
        const char* expected;
    };
    const Case cases[] = {
        {"rain-soaked o'brien\tx 42!", kCaseUpper, "RAIN-SOAKED O'BRIEN\tX 42!"},
        {"RAIN-Soaked O'BRIEN 42!", kCaseLower, "rain-soaked o'brien 42!"},
        {"RAIN-SOAKED O'BRIEN\tX", kCaseTitle, "Rain-soaked O'brien\tx"},
        {"the big  sky", kCaseTitle, "The Big  Sky"},
        // A span that starts inside a word still starts with a capital.
        {"rise", kCaseTitle, "Rise"},
        {"\xC3\xA4rger \xC3\xBC" "ber", kCaseUpper, "\xC3\x84RGER \xC3\x9C" "BER"},
        {"1, 2... 3?", kCaseUpper, "1, 2... 3?"},
    };
    for (const Case& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        const wxString changed = ChangeCase(text, c.mode);
        EXPECT_EQ(changed.utf8_string(), c.expected) << c.text;
        EXPECT_EQ(changed.length(), text.length());
    }
}

TEST(SelectionCaseCommand, CycleGoesUpperTitleLowerAndToggleAlternates)
{
    CommandScript s({{Element::Action, "the night train leaves"}});
    s.Select(s.At(0, 4), s.At(0, 15));
    const char* cycle[] = {"the NIGHT TRAIN leaves", "the Night Train leaves", "the night train leaves"};
    for (const char* expected : cycle) {
        ASSERT_TRUE(s.script_editor.DoSelectionCase(true, false));
        EXPECT_EQ(Texts(*s)[0], expected);
        EXPECT_EQ(s->edit.selection.start, s.At(0, 4)) << "the span stays selected";
        EXPECT_EQ(s->edit.selection.end, s.At(0, 15));
    }
    const char* toggle[] = {"the NIGHT TRAIN leaves", "the night train leaves"};
    for (const char* expected : toggle) {
        ASSERT_TRUE(s.script_editor.DoSelectionCase(false, false));
        EXPECT_EQ(Texts(*s)[0], expected);
    }
    // Any lower-case letter makes the toggle upper-case the span.
    s.Select(s.At(0, 0), s.At(0, 9));
    s.Para(0)->GetLeaf(0)->text = "THE NIGHt train leaves";
    ASSERT_TRUE(s.script_editor.DoSelectionCase(false, false));
    EXPECT_EQ(Texts(*s)[0], "THE NIGHT train leaves");

    // The key handler forces upper case whatever the span holds.
    s.Select(s.At(0, 0), s.At(0, 22));
    ASSERT_TRUE(s.script_editor.DoSelectionCase(true, true));
    EXPECT_EQ(Texts(*s)[0], "THE NIGHT TRAIN LEAVES");
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Change Case");
}

TEST(SelectionCaseCommand, KeepsRunsAndFormatsAndUndoRestoresTheExactText)
{
    CommandScript s({{Element::Action, "quiet Night falls"}});
    Paragraph* p = s.Para(0);
    p->SplitLeaf(8);
    p->SplitLeaf(3);
    p->GetLeaf(1)->EditFormat().weight = kWeightBold;
    p->GetLeaf(1)->EditFormat().set_mask |= kStyleWeight;
    p->InsertLeaf(TextLeaf("", ScriptStyle(nullptr, 0)), 2);
    s.Select(s.At(0, 1), s.At(0, 14));

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoSelectionCase(false, false); });
    ASSERT_EQ(p->GetLeafCount(), 4u);
    EXPECT_EQ(p->GetLeaf(0)->text, "qUI");
    EXPECT_EQ(p->GetLeaf(1)->text, "ET NI");
    EXPECT_EQ(p->GetLeaf(2)->text, "");
    EXPECT_EQ(p->GetLeaf(3)->text, "GHT FAlls");
    EXPECT_TRUE(p->GetLeaf(1)->format->IsSet(kStyleWeight));
    EXPECT_FALSE(p->GetLeaf(3)->format->IsSet(kStyleWeight));
}

TEST(SelectionCaseCommand, SendsOneModifyOfTheSpanOnceSendingIsReleased)
{
    RecordingScript s({{Element::Action, "quiet night"}});
    RecordingSession session;
    s->session = &session;
    s.Select(s.At(0, 6), s.At(0, 11));

    ASSERT_TRUE(s.script_editor.DoSelectionCase(false, false));
    EXPECT_EQ(session.sending_switches, 2) << "held, then released";
    EXPECT_FALSE(session.sending_held);
    ASSERT_EQ(session.modified.size(), 1u);
    EXPECT_EQ(session.modified[0].start, s.At(0, 6));
    EXPECT_EQ(session.modified[0].end, s.At(0, 11));

    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Texts(*s)[0], "quiet NIGHT");
    EXPECT_EQ(session.touched, std::vector<Paragraph*>{s.Para(0)});
}

TEST(SelectionCaseCommand, MakesNothingWithoutASpanInsideOneParagraph)
{
    CommandScript s(Repeat(Element::Action, "rain falls", 2));
    const ScriptRange selections[] = {
        ScriptRange(s.At(0, 2), s.At(1, 4)),  // over two paragraphs
        ScriptRange(s.At(0, 2), s.At(0, 2)),  // empty
        ScriptRange(s.At(0, 6), s.At(0, 1)),  // backwards
        ScriptRange(),
    };
    for (const ScriptRange& selection : selections) {
        s.Select(selection.start, selection.end);
        EXPECT_FALSE(s.script_editor.DoSelectionCase(true, false));
        EXPECT_FALSE(s.script_editor.DoSelectionCase(false, true));
    }
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"rain falls", "rain falls"}));
}

TEST(AutoCapitalizeCommand, UpperCasesOneLowerCaseLetterAndUndoPutsItBack)
{
    CommandScript s({{Element::Action, "he left. she stayed 2"}});
    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAutoCapitalize(s.At(0, 9)); });
    EXPECT_EQ(Texts(*s)[0], "he left. She stayed 2");
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Autocapitalize");

    // Nothing for a capital, a blank, a digit, the end or no paragraph.
    const ScriptPosition nothing[] = {s.At(0, 9), s.At(0, 8), s.At(0, 20), s.At(0, 21), ScriptPosition()};
    for (const ScriptPosition& position : nothing)
        EXPECT_FALSE(s.script_editor.DoAutoCapitalize(position)) << position.offset;
    EXPECT_EQ(Texts(*s)[0], "he left. She stayed 2");
}

TEST(AutoCapitalizeCommand, FindsTheLetterBehindAnEmptyRun)
{
    CommandScript s({{Element::Action, "he left. she"}});
    Paragraph* p = s.Para(0);
    p->SplitLeaf(9);
    p->InsertLeaf(TextLeaf("", ScriptStyle(nullptr, 0)), 1);

    ExpectExactUndoRedo(*s, [&] { return s.script_editor.DoAutoCapitalize(s.At(0, 9)); });
    EXPECT_EQ(p->GetLeaf(2)->text, "She");
}

}  // namespace
