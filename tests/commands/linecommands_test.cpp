#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/linecommands.h"
#include "commands/scripteditor.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "prefs/prefs.h"

#include <functional>

namespace {

const ScriptStyle& ElementStyle(Screenplay& s, BuiltinElement element)
{
    return *s.styles[static_cast<size_t>(element)];
}

// The number of laid-out lines of a paragraph.
int LinesOf(Screenplay& s, Paragraph* p)
{
    s.paginator->Finish();
    int lines = 0;
    const PageInfoArray& pages = s.paginator->GetPages();
    for (size_t n = 0; n < pages.GetCount(); ++n) {
        const LayoutArray& cells = pages.Item(n).layout;
        for (size_t i = 0; i < cells.GetCount(); ++i) {
            if (cells[i].text_cell != 0 && cells[i].range_start.paragraph == p)
                lines = std::max<int>(lines, cells[i].line_index);
        }
    }
    return lines;
}

struct RevisionMode {
    explicit RevisionMode(Screenplay& s)
    {
        GetPrefs().SetString("Name", "Kim");
        s.revision_mode = true;
        s.revision = 2;
    }
    ~RevisionMode() { GetPrefs().SetString("Name", ""); }
};

TEST(AdjustIndentationCommand, TheRightIndentKeepsTheLineBetweenThePageEdgeAndAMinimum)
{
    CommandScript s({{Element::Action, "Rain falls."}});
    const int32_t usable = s->page_width - s->margin_left - s->margin_right;
    struct Case {
        int32_t left, right, expected;
    };
    const Case cases[] = {
        {100, usable, usable - 100 - 25},          // at least 25 of line stay
        {0, usable - 10, usable - 25},
        {0, -s->margin_right - 50, -s->margin_right},  // no further than the page edge
        {0, -20, -20},
        {200, 300, 300},
    };
    for (const Case& c : cases) {
        s.script_editor.DoAdjustIndentation(c.left, c.right);
        EXPECT_EQ(s.Para(0)->style->rightindent, c.expected) << c.left << "," << c.right;
        EXPECT_EQ(s.Para(0)->style->leftindent, c.left);
    }
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Adjust Line Length");
}

TEST(AdjustIndentationCommand, IndentsOfTheElementAreNoOverridesAndUndoIsExact)
{
    CommandScript s({{Element::Dialogue, "Rain."}, {Element::Dialogue, "Wind."}});
    const ScriptStyle& dialogue = ElementStyle(*s, kDialogue);
    s.Para(0)->style.Change([&](ScriptStyle& changed) {
        changed.leftindent = 500;
        changed.set_mask |= kStyleLeftIndent;
    });
    s.Select(s.At(0, 0), s.At(1, 5));

    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoAdjustIndentation(dialogue.leftindent, dialogue.rightindent);
        return true;
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(s.Para(i)->style->IsSet(kStyleLeftIndent | kStyleRightIndent)) << i;
    }
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->style->leftindent, 500);
    EXPECT_TRUE(s.Para(0)->style->IsSet(kStyleLeftIndent));
    EXPECT_FALSE(s.Para(0)->style->IsSet(kStyleRightIndent)) << "equal to the element's";

    ASSERT_TRUE(s.script_editor.Processor().Redo());
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoAdjustIndentation(300, 400);
        return true;
    });
    EXPECT_EQ(s.Para(1)->style->leftindent, 300);
    EXPECT_TRUE(s.Para(1)->style->IsSet(kStyleLeftIndent | kStyleRightIndent));
}

TEST(AdjustIndentationCommand, TheCaretEndsInTheLastParagraphOrStaysInItsOwn)
{
    CommandScript s({{Element::Action, "One."}, {Element::Action, "Two."}, {Element::Action, "Three."}});
    s.Select(s.At(0, 1), s.At(2, 2));
    s->edit.caret = s.At(0, 1);
    s.script_editor.DoAdjustIndentation(100, 100);
    EXPECT_EQ(s->edit.caret, s.At(2, 6));

    s->edit.selection = ScriptRange();
    s->edit.caret = s.At(1, 2);
    s.script_editor.DoAdjustIndentation(200, 200);
    EXPECT_EQ(s->edit.caret, s.At(1, 2));
    EXPECT_EQ(s.Para(1)->style->leftindent, 200);
    EXPECT_EQ(s.Para(0)->style->leftindent, 100);
}

TEST(AdjustIndentationCommand, RevisionModeMarksTheParagraphStarts)
{
    CommandScript s({{Element::Action, "One."}, {Element::Action, "Two."}});
    RevisionMode revisions(*s);
    s.Para(1)->SetMark(0, 1, "Ann");
    s.Select(s.At(0, 0), s.At(1, 4));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoAdjustIndentation(100, 100);
        return true;
    });
    EXPECT_EQ(s.Para(0)->GetMarkAt(0).revision, 2u);
    EXPECT_EQ(s.Para(1)->GetMarkAt(0).revision, 2u);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s.Para(0)->Extras().marks.size(), 0u);
    EXPECT_EQ(s.Para(1)->GetMarkAt(0).edited_by, "Ann");
}

// A Dialogue line holds 37 letters: the last line "ab" would fit on the
// line above when that line were one letter longer.
const std::string kOneLetterShort = std::string(35, 'x') + " ab";

// A view whose ruler shows or hides, with or without the selection's own
// indents.
using RulerViewer = CommandViewer;

// Changing indents from an expanded ruler must not fold it up: only where
// the ruler is hidden or the selection has no indents of its own may it
// show or hide itself.
TEST(LineCommands, TheRulerPanelChangesOnlyWhereTheSelectionHasNoIndentsShown)
{
    struct Case {
        const char* name;
        bool ruler_shown;
        bool own_indents;
        std::function<void(Screenplay&)> command;
        bool panel_may_change;
    };
    const auto adjust = [](Screenplay& s) { EditorOf(s).DoAdjustIndentation(100, 100); };
    const auto auto_adjust = [](Screenplay& s) { EditorOf(s).DoAutoAdjustLines(25, ""); };
    const Case cases[] = {
        {"adjust on the shown ruler", true, true, adjust, false},
        {"adjust with the ruler hidden", false, false, adjust, false},
        {"auto adjust on the shown ruler", true, true, auto_adjust, false},
        {"auto adjust with the ruler hidden", false, true, auto_adjust, true},
        {"auto adjust without own indents", true, false, auto_adjust, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptOnViewer<RulerViewer> s({{Element::Action, "Rain."}, {Element::Dialogue, kOneLetterShort}});
        s.viewer.ruler_shown = c.ruler_shown;
        s.viewer.own_indents = c.own_indents;
        c.command(*s);
        EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Indents), c.panel_may_change ? 1 : 0);
        EXPECT_EQ(s.changes.Count(ScriptChange::Kind::Ruler), c.panel_may_change ? 0 : 1)
            << "the ruler measures the indents again";
    }
}

TEST(AutoAdjustLinesCommand, WidensAParagraphWhoseShortLastLineThenMovesUp)
{
    CommandScript s({{Element::Action, "Rain."},
                     {Element::Dialogue, kOneLetterShort},
                     {Element::Dialogue, std::string(36, 'x') + " ab"},
                     {Element::Dialogue, std::string(20, 'x') + "\nab"}});
    const int32_t element_right = ElementStyle(*s, kDialogue).rightindent;
    ASSERT_EQ(LinesOf(*s, s.Para(1)), 2);
    s->edit.caret = s.At(0, 2);
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoAutoAdjustLines(25, "");
        return true;
    });
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Auto Adjust Lines");
    EXPECT_TRUE(s.Para(1)->style->IsSet(kStyleRightIndent));
    EXPECT_EQ(s.Para(1)->style->rightindent, element_right - 25);
    EXPECT_EQ(LinesOf(*s, s.Para(1)), 1) << "a line saved";
    EXPECT_FALSE(s.Para(2)->style->IsSet(kStyleRightIndent)) << "two letters short";
    EXPECT_FALSE(s.Para(3)->style->IsSet(kStyleRightIndent)) << "a forced line break";
    EXPECT_EQ(s->edit.caret, s.At(1, 38));
}

TEST(AutoAdjustLinesCommand, LooksOnlyAtTheSelectionAndTheNamedElement)
{
    const std::string action = std::string(58, 'x') + " ab";  // an Action line holds 60
    CommandScript s({{Element::Action, action}, {Element::Dialogue, kOneLetterShort},
                     {Element::Action, action}});
    s.script_editor.DoAutoAdjustLines(25, "Dialogue");
    EXPECT_FALSE(s.Para(0)->style->IsSet(kStyleRightIndent));
    EXPECT_TRUE(s.Para(1)->style->IsSet(kStyleRightIndent));
    EXPECT_FALSE(s.Para(2)->style->IsSet(kStyleRightIndent));

    s.Select(s.At(2, 0), s.At(2, 3));
    s.script_editor.DoAutoAdjustLines(25, "");
    EXPECT_FALSE(s.Para(0)->style->IsSet(kStyleRightIndent)) << "outside the selection";
    EXPECT_TRUE(s.Para(2)->style->IsSet(kStyleRightIndent));
}

TEST(AutoAdjustLinesCommand, UndoRestoresTheOwnIndentAsItWasStored)
{
    CommandScript s({{Element::Dialogue, kOneLetterShort}});
    RevisionMode revisions(*s);
    // An own indent once set to the element's value is no longer the
    // paragraph's own, but its value stays stored.
    s.Para(0)->style.Change([&](ScriptStyle& changed) {
        changed.rightindent = ElementStyle(*s, kDialogue).rightindent;
    });
    s.Para(0)->SetMark(0, 1, "Ann");
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoAutoAdjustLines(25, "");
        return true;
    });
    EXPECT_EQ(s.Para(0)->GetMarkAt(0).revision, 2u);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_FALSE(s.Para(0)->style->IsSet(kStyleRightIndent));
    EXPECT_EQ(s.Para(0)->GetMarkAt(0).edited_by, "Ann");
}

TEST(AutoAdjustLinesCommand, UndoIsRefusedDuringASession)
{
    FakeSession session;
    session.refuse_undo = true;
    CommandScript s({{Element::Dialogue, kOneLetterShort}});
    s->session = &session;
    s.script_editor.DoAutoAdjustLines(25, "");
    const wxString after = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
}

TEST(DualDialogCommand, PairsACueWithTheNextCueAfterItsSpeech)
{
    CommandScript s({{Element::Character, "ANN"},
                     {Element::Parenthetical, "(quietly)"},
                     {Element::Dialogue, "Hello."},
                     {Element::Character, "BOB"},
                     {Element::Dialogue, "Hi."},
                     {Element::Character, "CY"},
                     {Element::Dialogue, "Hey."}});
    s.Para(3)->style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDualDialogue(s.Para(0));
        return true;
    });
    EXPECT_TRUE(s.Para(0)->style->dualdialogue);
    EXPECT_FALSE(s.Para(3)->style->dualdialogue);
    EXPECT_FALSE(s.Para(5)->style->IsSet(kStyleDualDialogue)) << "only the next cue";
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Dual Dialogue");

    s.script_editor.DoDualDialogue(s.Para(0));
    EXPECT_FALSE(s.Para(0)->style->dualdialogue) << "a second time switches it off";

    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDualDialogue(s.Para(5));
        return true;
    });
    EXPECT_TRUE(s.Para(5)->style->dualdialogue) << "the last cue has no partner in reach";
}

TEST(DualDialogCommand, UndoInRevisionModePutsTheMarkAndTheCaretBack)
{
    CommandScript s({{Element::Character, "ANN"}, {Element::Dialogue, "Hello."}});
    RevisionMode revisions(*s);
    s.Para(0)->SetMark(0, 1, "Ann");
    s->edit.caret = s.At(0, 2);
    s.script_editor.DoDualDialogue(s.Para(0));
    EXPECT_EQ(s.Para(0)->GetMarkAt(0).revision, 2u);
    s->edit.caret = s.At(1, 3);
    s->edit.selection = ScriptRange(s.At(1, 0), s.At(1, 3));
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    const ParagraphMark mark = s.Para(0)->GetMarkAt(0);
    EXPECT_EQ(mark.revision, 1u);
    EXPECT_EQ(mark.edited_by, "Ann");
    EXPECT_EQ(s.Para(0)->Extras().marks.size(), 1u);
    EXPECT_EQ(s->edit.caret, s.At(0, 2));
    EXPECT_FALSE(s->edit.selection.IsValid());
}

TEST(DualDialogCommand, UndoPutsTheMarkBackOnTheCueWhenTheCaretWasElsewhere)
{
    CommandScript s({{Element::Character, "ANN"}, {Element::Dialogue, "Hello."}});
    RevisionMode revisions(*s);
    s.Select(s.At(0, 0), s.At(1, 3));
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoDualDialogue(s.Para(0));
        return true;
    });
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_TRUE(s.Para(0)->Extras().marks.empty());
    EXPECT_TRUE(s.Para(1)->Extras().marks.empty());
}

TEST(DualDialogCommand, NothingForACueOutsideTheChainOrInAColumn)
{
    CommandScript s({{Element::Character, "ANN"}, {Element::Dialogue, "Hello."}});
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.Para(0)->style.Change([&](ScriptStyle& changed) {
        changed.column = 1;
        changed.set_mask |= kStyleColumn;
    });
    s.script_editor.DoDualDialogue(s.Para(0));
    Paragraph detached(nullptr);
    s.script_editor.DoDualDialogue(&detached);
    s.script_editor.DoDualDialogue(nullptr);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
}

}  // namespace

namespace {

TEST(LineCommands, UndoAndRedoAskTheSessionFirst)
{
    const std::function<void(CommandScript&)> commands[] = {
        [](CommandScript& s) { s.script_editor.DoAdjustIndentation(100, 100); },
        [](CommandScript& s) { s.script_editor.DoDualDialogue(s.Para(0)); },
    };
    for (const auto& command : commands) {
        FakeSession session;
        CommandScript s({{Element::Character, "ANN"}, {Element::Dialogue, "Hello."}});
        s->session = &session;
        command(s);
        const wxString after = DocumentXml(*s);
        session.allow = false;
        EXPECT_FALSE(s.script_editor.Processor().Undo());
        EXPECT_EQ(DocumentXml(*s), after);
        ASSERT_FALSE(session.touched.empty());
        EXPECT_EQ(session.touched[0], s.Para(0));

        session.allow = true;
        ASSERT_TRUE(s.script_editor.Processor().Undo());
        const wxString before = DocumentXml(*s);
        session.allow = false;
        EXPECT_FALSE(s.script_editor.Processor().Redo());
        EXPECT_EQ(DocumentXml(*s), before);
    }
}

}  // namespace
