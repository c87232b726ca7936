// The element style dialog on a real screenplay in a script view: what it
// shows of an element, what its OK stores as one undoable step, what it
// refuses, the question on switching elements, the create form, and a run
// of its real modal loop driven by the input simulator.
#include "app/viewdialogset.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/dialog_events.h"
#include "formatting/modifystyledialog.h"
#include "foundation/globalhook.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

const std::vector<FixtureParagraph> kScene = {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                              {Element::Action, "Rain hammers the roof."},
                                              {Element::Character, "MARA"},
                                              {Element::Dialogue, "We wait."}};


// Selects an item and raises the choice's event, as picking it does.


const ScriptStyle& StyleAt(ViewFixture& f, int index)
{
    return *f.script().styles[static_cast<size_t>(index)];
}

int TextWidth(Screenplay& s)
{
    return s.page_width - s.margin_right - s.margin_left;
}

TEST(ModifyStyleDialog, ShowsTheChosenElementAndElementZeroAsUnformattedText)
{
    ViewFixture f(kScene);
    ScopedPref units("Units of measurement", kUnitInches);
    ModifyStyleDialog dialog(nullptr, f.editor(), kCharacter, nullptr);
    const ScriptStyle& character = StyleAt(f, kCharacter);
    EXPECT_EQ(dialog.GetTitle(), "Modify Element Style");
    EXPECT_EQ(dialog.GetName(), "Modify Element Style dialog");
    EXPECT_EQ(dialog.GetElementChoice()->GetString(0), "Unformatted Text");
    EXPECT_EQ(dialog.GetElementChoice()->GetSelection(), kCharacter);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Character");
    EXPECT_TRUE(dialog.GetNameField()->IsEnabled());
    EXPECT_EQ(dialog.GetLeftIndentField()->GetValue(), FormatMeasurement(character.leftindent, kUnitInches));
    EXPECT_EQ(dialog.GetUppercaseBox()->GetValue(), (character.effects & kEffectAllCaps) != 0);
    // Built-in elements keep their base; the base list holds the eight.
    EXPECT_FALSE(dialog.GetBaseChoice()->IsEnabled());
    EXPECT_EQ(dialog.GetBaseChoice()->GetCount(), 8u);
    EXPECT_EQ(dialog.GetEnterChoice()->GetStringSelection(), wxString(character.style_enter));
    EXPECT_EQ(dialog.GetEnterChoice()->GetString(dialog.GetEnterChoice()->GetCount() - 1), " ");
    EXPECT_EQ(dialog.GetPreviewText(), wxString::Format("%s %d pt", wxString(character.font), character.size)
                                           .Upper());

    Pick(dialog.GetElementChoice(), 0);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Unformatted Text");
    EXPECT_FALSE(dialog.GetNameField()->IsEnabled());
    // An element without an Enter element shows the blank item.
    Pick(dialog.GetElementChoice(), kAction);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Action");
}

TEST(ModifyStyleDialog, OKStoresTheEditedValuesAsOneStepThatUndoRestoresExactly)
{
    ViewFixture f(kScene);
    ScopedPref units("Units of measurement", kUnitInches);
    ExpectExactUndoRedo(f.script(), [&f] {
        ModifyStyleDialog dialog(nullptr, f.editor(), kAction, nullptr);
        dialog.GetLeftIndentField()->ChangeValue("0.5");
        dialog.GetRightIndentField()->ChangeValue("2.54 cm");
        Pick(dialog.GetAlignmentChoice(), 3);
        Pick(dialog.GetColumnChoice(), 2);
        Pick(dialog.GetSpaceBeforeChoice(), 3);
        Pick(dialog.GetLineSpacingChoice(), 2);
        dialog.GetKeepWithNextBox()->SetValue(true);
        dialog.GetActBreakBox()->SetValue(true);
        Click(dialog.GetUppercaseBox(), true);
        Pick(dialog.GetEnterChoice(), kShot);
        // Its own element as the Tab element names none.
        Pick(dialog.GetTabAfterChoice(), kAction);
        PressOK(dialog);
        EXPECT_FALSE(dialog.IsShown());
        return true;
    });
    // After Undo and Redo: what OK stored.
    const ScriptStyle& action = StyleAt(f, kAction);
    EXPECT_EQ(action.leftindent, ToTenthsOfMillimetre(0.5, kUnitInches));
    EXPECT_EQ(action.rightindent, 254);
    EXPECT_EQ(action.align, kAlignJustify);
    EXPECT_EQ(action.column, 2);
    EXPECT_DOUBLE_EQ(action.spacebefore, 1.5);
    EXPECT_DOUBLE_EQ(action.linespacing, 2.0);
    EXPECT_TRUE(action.keepwithnext);
    EXPECT_TRUE(action.actbreak);
    EXPECT_NE(action.effects & kEffectAllCaps, 0u);
    EXPECT_EQ(wxString(action.style_enter), "Shot");
    EXPECT_EQ(wxString(action.style_tab_after), "");
    const uint32_t bits = kStyleLeftIndent | kStyleRightIndent | kStyleAlign | kStyleColumn | kStyleSpaceBefore |
                          kStyleLineSpacing | kStyleKeepWithNext | kStyleActBreak | kStyleEffects;
    EXPECT_EQ(action.set_mask & bits, bits);
    ASSERT_NE(f.editor().Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Modify Element Style");
}

TEST(ModifyStyleDialog, OKWithoutAChangeSubmitsNothingAndValuesOutsideTheListsCountAsAChange)
{
    ViewFixture f(kScene);
    {
        ModifyStyleDialog dialog(nullptr, f.editor(), kDialogue, nullptr);
        PressOK(dialog);
    }
    EXPECT_FALSE(f.editor().Processor().CanUndo());

    // Space before 3 and line spacing 1.25 are in neither list: the
    // dialog shows "0" and "1", and OK stores what it shows.
    ScriptStyle odd(StyleAt(f, kDialogue));
    odd.spacebefore = 3.0;
    odd.linespacing = 1.25;
    odd.align = 9;
    f.editor().DoModifyStyle(kDialogue, odd, wxString());
    ModifyStyleDialog dialog(nullptr, f.editor(), kDialogue, nullptr);
    EXPECT_EQ(dialog.GetSpaceBeforeChoice()->GetStringSelection(), "0");
    EXPECT_EQ(dialog.GetLineSpacingChoice()->GetStringSelection(), "1");
    EXPECT_EQ(dialog.GetAlignmentChoice()->GetStringSelection(), "Left");
    PressOK(dialog);
    EXPECT_DOUBLE_EQ(StyleAt(f, kDialogue).spacebefore, 0.0);
    EXPECT_DOUBLE_EQ(StyleAt(f, kDialogue).linespacing, 1.0);
    EXPECT_EQ(StyleAt(f, kDialogue).align, kAlignLeft);
}

// One refused value: the message, the caption and nothing stored.
struct Refusal {
    const char* what;
    int element;
    std::function<void(ModifyStyleDialog&, Screenplay&)> edit;
    const char* message;
    const char* caption;
};

TEST(ModifyStyleDialog, RefusesBadNamesAndIndentsWithTheirMessagesAndStoresNothing)
{
    const std::vector<Refusal> refusals = {
        {"empty name", kAction, [](ModifyStyleDialog& d, Screenplay&) { d.GetNameField()->ChangeValue("   "); },
         "Element name cannot be empty.", "Modify Element Error"},
        {"name of another element in other case and blanks", kAction,
         [](ModifyStyleDialog& d, Screenplay&) { d.GetNameField()->ChangeValue(" dialogue "); },
         "Element name is already in use.", "Modify Element Error"},
        {"Unformatted Text", kAction,
         [](ModifyStyleDialog& d, Screenplay&) { d.GetNameField()->ChangeValue("UNFORMATTED text"); },
         "Element name is already in use.", "Modify Element Error"},
        {"non-numeric left indent", kAction,
         [](ModifyStyleDialog& d, Screenplay&) { d.GetLeftIndentField()->ChangeValue("wide"); },
         "Left indent is not a valid value.", "Modify Element Style Error"},
        {"left indent one tenth beyond the left margin", kAction,
         [](ModifyStyleDialog& d, Screenplay& s) {
             d.GetLeftIndentField()->ChangeValue(FormatMeasurement(-s.margin_left - 1, kUnitMillimetres));
         },
         "Left indent is not a valid value.", "Modify Element Style Error"},
        {"empty right indent", kAction, [](ModifyStyleDialog& d, Screenplay&) { d.GetRightIndentField()->ChangeValue(""); },
         "Right indent is not a valid value.", "Modify Element Style Error"},
        {"first line indent wider than the text", kAction,
         [](ModifyStyleDialog& d, Screenplay& s) {
             d.GetFirstIndentField()->ChangeValue(FormatMeasurement(TextWidth(s) + 10, kUnitMillimetres));
         },
         "First line indent is not a valid value.", "Modify Element Style Error"},
        {"indents leaving 25 tenths", kAction,
         [](ModifyStyleDialog& d, Screenplay& s) {
             d.GetLeftIndentField()->ChangeValue(FormatMeasurement(500, kUnitMillimetres));
             d.GetRightIndentField()->ChangeValue(FormatMeasurement(TextWidth(s) - 525, kUnitMillimetres));
         },
         "Left and right indents together cannot be greater than the text width.", "Modify Element Style Error"},
    };
    ScopedPref units("Units of measurement", kUnitMillimetres);
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        ViewFixture f(kScene);
        const wxString before = DocumentXml(f.script());
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        ModifyStyleDialog dialog(nullptr, f.editor(), refusal.element, nullptr);
        dialog.Show();
        refusal.edit(dialog, f.script());
        PressOK(dialog);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, refusal.message);
        EXPECT_EQ(answers.Messages()[0].caption, refusal.caption);
        EXPECT_NE(answers.Messages()[0].style & wxICON_EXCLAMATION, 0);
        EXPECT_TRUE(dialog.IsShown()) << "the dialog stays open";
        EXPECT_FALSE(f.editor().Processor().CanUndo());
        EXPECT_EQ(DocumentXml(f.script()), before);
        dialog.Hide();
    }
}

TEST(ModifyStyleDialog, AcceptsTheEdgesOfTheIndentRangesAndANameAsTyped)
{
    ScopedPref units("Units of measurement", kUnitMillimetres);
    ViewFixture f(kScene);
    const int32_t user = AddUserStyle(f.script(), "Insert", "Action");
    ModifyStyleDialog dialog(nullptr, f.editor(), user, nullptr);
    dialog.GetNameField()->ChangeValue(" Insert Shot ");
    dialog.GetLeftIndentField()->ChangeValue(FormatMeasurement(-f.script().margin_left, kUnitMillimetres));
    dialog.GetFirstIndentField()->ChangeValue("-500 mm");
    dialog.GetRightIndentField()->ChangeValue("0");
    PressOK(dialog);
    const ScriptStyle& style = StyleAt(f, user);
    EXPECT_EQ(wxString(style.name), " Insert Shot ");
    EXPECT_EQ(style.leftindent, -f.script().margin_left);
    EXPECT_EQ(style.firstlineindent, -5000);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Modify Element Style");

    // Indents that leave 26 tenths of the text width pass.
    ModifyStyleDialog narrow(nullptr, f.editor(), kAction, nullptr);
    narrow.GetLeftIndentField()->ChangeValue(FormatMeasurement(500, kUnitMillimetres));
    narrow.GetRightIndentField()->ChangeValue(FormatMeasurement(TextWidth(f.script()) - 526, kUnitMillimetres));
    PressOK(narrow);
    EXPECT_EQ(StyleAt(f, kAction).leftindent, 500);
    EXPECT_EQ(StyleAt(f, kAction).rightindent, TextWidth(f.script()) - 526);
}

TEST(ModifyStyleDialog, AUserElementBasedOnAnotherShowsNoBaseAndKeepsItUntilOneIsChosen)
{
    ViewFixture f(kScene);
    AddUserStyle(f.script(), "Insert", "Action");
    const int32_t nested = AddUserStyle(f.script(), "Close Insert", "Insert", "Close Insert");
    {
        ModifyStyleDialog dialog(nullptr, f.editor(), nested, nullptr);
        EXPECT_TRUE(dialog.GetBaseChoice()->IsEnabled());
        EXPECT_EQ(dialog.GetBaseChoice()->GetSelection(), wxNOT_FOUND);
        // Its own element on Enter names none: OK stores an empty name.
        EXPECT_EQ(dialog.GetEnterChoice()->GetSelection(), nested);
        PressOK(dialog);
    }
    EXPECT_EQ(wxString(StyleAt(f, nested).basestyle), "Insert");
    EXPECT_EQ(wxString(StyleAt(f, nested).style_enter), "");
    {
        ModifyStyleDialog dialog(nullptr, f.editor(), nested, nullptr);
        EXPECT_EQ(dialog.GetEnterChoice()->GetStringSelection(), " ");
        Pick(dialog.GetBaseChoice(), kDialogue);
        PressOK(dialog);
    }
    EXPECT_EQ(wxString(StyleAt(f, nested).basestyle), "Dialogue");
}

TEST(ModifyStyleDialog, ARenamedBuiltInElementKeepsItsParagraphsAndUndoGivesTheOldNameBack)
{
    ViewFixture f(kScene);
    const wxString before = DocumentXml(f.script());
    {
        ModifyStyleDialog dialog(nullptr, f.editor(), kCharacter, nullptr);
        dialog.GetNameField()->ChangeValue("Speaker");
        PressOK(dialog);
    }
    EXPECT_EQ(wxString(StyleAt(f, kCharacter).name), "Speaker");
    EXPECT_EQ(wxString(f.Nth(2)->style->basestyle), "Speaker");
    EXPECT_TRUE(f.Nth(2)->style->IsBuiltinType(kCharacter));
    EXPECT_EQ(f.Nth(2)->style->GetBaseStyle(), &StyleAt(f, kCharacter));
    ASSERT_TRUE(f.editor().Processor().Undo());
    EXPECT_EQ(DocumentXml(f.script()), before);
    EXPECT_EQ(wxString(f.Nth(2)->style->basestyle), "Character");
}

TEST(ModifyStyleDialog, SwitchingWithEditsAsksAndCancelNoAndYesDoWhatTheySay)
{
    ViewFixture f(kScene);
    ScopedPref units("Units of measurement", kUnitInches);
    ScopedModalAnswers answers;
    ModifyStyleDialog dialog(nullptr, f.editor(), kAction, nullptr);
    Pick(dialog.GetAlignmentChoice(), 1);

    answers.AnswerNextMessage(wxID_CANCEL);
    Pick(dialog.GetElementChoice(), kShot);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Do you want to save changes to Action?");
    EXPECT_EQ(answers.Messages()[0].caption, "Element Style Modified");
    EXPECT_EQ(dialog.GetElementChoice()->GetSelection(), kAction);
    EXPECT_EQ(dialog.GetAlignmentChoice()->GetSelection(), 1) << "the edit is kept";

    answers.AnswerNextMessage(wxID_NO);
    Pick(dialog.GetElementChoice(), kShot);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Shot");
    EXPECT_EQ(StyleAt(f, kAction).align, kAlignLeft);
    EXPECT_FALSE(f.editor().Processor().CanUndo());

    Pick(dialog.GetAlignmentChoice(), 2);
    dialog.GetNameField()->ChangeValue("Insert");
    answers.AnswerNextMessage(wxID_YES);
    Pick(dialog.GetElementChoice(), kTransition);
    EXPECT_EQ(StyleAt(f, kShot).align, kAlignRight);
    EXPECT_EQ(dialog.GetElementChoice()->GetString(kShot), "Insert");
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Modify Element Style");

    // A save on switching passes the checks of OK: a refused value stays
    // out of the screenplay and the element shown stays.
    dialog.GetLeftIndentField()->ChangeValue("x");
    answers.AnswerNextMessage(wxID_YES);
    answers.AnswerNextMessage(wxID_OK);
    Pick(dialog.GetElementChoice(), kAction);
    EXPECT_EQ(answers.Messages().back().message, "Left indent is not a valid value.");
    EXPECT_EQ(dialog.GetElementChoice()->GetSelection(), kTransition);
    EXPECT_EQ(dialog.GetNameField()->GetValue(), "Transition");
}

TEST(ModifyStyleDialog, UppercaseChangesThePreviewAtOnce)
{
    ViewFixture f(kScene);
    ModifyStyleDialog dialog(nullptr, f.editor(), kAction, nullptr);
    const ScriptStyle& action = StyleAt(f, kAction);
    const wxString text = wxString::Format("%s %d pt", wxString(action.font), action.size);
    EXPECT_EQ(dialog.GetPreviewText(), text);
    Click(dialog.GetUppercaseBox(), true);
    EXPECT_EQ(dialog.GetPreviewText(), text.Upper());
    EXPECT_TRUE(dialog.GetWorkingStyle().IsSet(kStyleEffects));
    Click(dialog.GetUppercaseBox(), false);
    EXPECT_EQ(dialog.GetPreviewText(), text);
    EXPECT_FALSE(dialog.GetWorkingStyle().IsSet(kStyleEffects));
}

TEST(ModifyStyleDialog, CancellingTheFontDialogChangesNothing)
{
    ViewFixture f(kScene);
    ModifyStyleDialog dialog(nullptr, f.editor(), kAction, nullptr);
    const ScriptStyle before = dialog.GetWorkingStyle();
    const wxString shown = dialog.GetPreviewText();
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    PressButton(dialog.GetFontButton());
    EXPECT_TRUE(dialog.GetWorkingStyle() == before);
    EXPECT_EQ(dialog.GetPreviewText(), shown);
    PressOK(dialog);
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(ModifyStyleDialog, ANonstandardFontIsKeptOnlyWhenTheWriterSaysSo)
{
    ViewFixture f(kScene);
    ScriptStyle odd(StyleAt(f, kAction));
    ScopedModalAnswers answers;
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        ModifyStyleDialog dialog(nullptr, f.editor(), kAction, nullptr);
        // What the font dialog would hand back: a larger size.
        const_cast<ScriptStyle&>(dialog.GetWorkingStyle()).size = 14;
        answers.AnswerNextMessage(answer);
        PressOK(dialog);
        EXPECT_EQ(answers.Messages().back().caption, "Nonstandard Font");
        EXPECT_EQ(StyleAt(f, kAction).size, answer == wxID_OK ? 14 : 12);
    }
}

TEST(ModifyStyleDialog, TheCreateFormTakesOverABaseAndLeavesTheScreenplayToItsOpener)
{
    ViewFixture f(kScene);
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    const size_t count = f.script().styles.size();
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<ModifyStyleDialog&>(shown);
        EXPECT_EQ(dialog.GetTitle(), "Create Element");
        EXPECT_FALSE(dialog.GetElementChoice()->IsShown());
        EXPECT_EQ(dialog.GetNameField()->GetValue(), "New Element");
        EXPECT_TRUE(dialog.GetBaseChoice()->IsEnabled());
        EXPECT_EQ(dialog.GetBaseChoice()->GetSelection(), 0);
        dialog.GetNameField()->ChangeValue("Lyrics");
        Pick(dialog.GetBaseChoice(), kDialogue);
        // The base's attributes come over; the typed name stays.
        EXPECT_EQ(dialog.GetNameField()->GetValue(), "Lyrics");
        EXPECT_FALSE(dialog.GetWorkingStyle().IsBuiltin());
        Pick(dialog.GetAlignmentChoice(), 1);
        PressOK(dialog);
        EXPECT_EQ(dialog.GetWorkingStyle().builtin_index, -1);
        return wxID_OK;
    });
    f.view->CreateStyle();
    GlobalHook<ViewDialogs>::Set(previous);
    ASSERT_EQ(f.script().styles.size(), count + 1);
    const ScriptStyle& lyrics = *f.script().styles.back();
    const ScriptStyle& dialogue = StyleAt(f, kDialogue);
    EXPECT_EQ(wxString(lyrics.name), "Lyrics");
    EXPECT_EQ(wxString(lyrics.basestyle), "Dialogue");
    EXPECT_EQ(lyrics.leftindent, dialogue.leftindent);
    EXPECT_EQ(lyrics.align, kAlignCentre);
    EXPECT_FALSE(lyrics.IsBuiltin());
    // The new element is no command of its own.
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(ModifyStyleDialog, TheCreateFormRefusesTheNameOfAnExistingElement)
{
    ViewFixture f(kScene);
    ScriptStyle record(StyleAt(f, 0));
    record.name = "New Element";
    const auto count = static_cast<int32_t>(f.script().styles.size());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    ModifyStyleDialog dialog(nullptr, f.editor(), count, &record);
    dialog.Show();
    dialog.GetNameField()->ChangeValue("SHOT");
    PressOK(dialog);
    EXPECT_EQ(answers.Messages().back().message, "Element name is already in use.");
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(wxString(record.name), "New Element");
    dialog.Hide();

    // Unedited, the opener's name is checked all the same.
    AddUserStyle(f.script(), "New Element", "Action");
    answers.AnswerNextMessage(wxID_OK);
    ModifyStyleDialog again(nullptr, f.editor(), count + 1, &record);
    again.Show();
    PressOK(again);
    EXPECT_EQ(answers.Messages().back().message, "Element name is already in use.");
    EXPECT_TRUE(again.IsShown());
    again.Hide();
}

TEST(ModifyStyleDialog, TypingAnIndentAndClickingOKInTheRealModalLoopReachesTheScreenplay)
{
    ViewFixture f(kScene);
    ScopedPref units("Units of measurement", kUnitInches);
    ModifyStyleDialog dialog(f.frame, f.editor(), kTransition, nullptr);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] {
                     dialog.GetRightIndentField()->SetFocus();
                     dialog.GetRightIndentField()->SelectAll();
                 },
                 [&] { sim.Text("0.75"); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.GetKeepWithNextBox())); },
                 [&] { sim.MouseClick(); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(StyleAt(f, kTransition).rightindent, ToTenthsOfMillimetre(0.75, kUnitInches));
    EXPECT_TRUE(StyleAt(f, kTransition).keepwithnext);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Modify Element Style");
}

}  // namespace
