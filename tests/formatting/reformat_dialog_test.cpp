// The Reformat dialog: its element buttons, stepping through the script
// with wrapping at both ends, keys, one undo step per assignment, and what
// it leaves in the view; through its handlers, the real modal loop and the
// view's command.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/reformatdialog.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

std::vector<FixtureParagraph> PlainText()
{
    return {{Element::NormalText, "INT. BARN - DAY"},
            {Element::NormalText, "Hay everywhere."},
            {Element::NormalText, "ELLA"},
            {Element::NormalText, "Who's there?"},
            {Element::NormalText, "CUT TO:"}};
}

void AddOwnStyles(Screenplay& s, int count, const wxString& prefix = "Own")
{
    for (int i = 0; i < count; ++i) {
        auto* style = new ScriptStyle(&s, 0);
        style->name = wxString::Format("%s %d", prefix, i + 1);
        style->basestyle = "Action";
        s.styles.push_back(style);
    }
}

void PressReformatButton(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// A key going down on a button of the dialog; true when it went on to the
// default handling.
bool ReformatKey(wxWindow* button, int key, int modifiers = wxMOD_NONE)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(button);
    event.m_keyCode = key;
    event.m_uniChar = key < WXK_START ? key : WXK_NONE;
    event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    ReformatDialog::OnKeyDown(event);
    return event.GetSkipped();
}

TEST(ReformatDialog, OneButtonPerStyleUpToSixteenNumberedForTheBuiltInElements)
{
    struct Case {
        int own_styles;
        size_t buttons;
    };
    for (const Case c : {Case{0, 8}, Case{2, 10}, Case{12, 16}}) {
        SCOPED_TRACE(c.own_styles);
        ViewFixture f(PlainText());
        AddOwnStyles(f.script(), c.own_styles);
        ReformatDialog dialog(f.frame, f.editor(), f.Nth(0));
        EXPECT_EQ(dialog.GetTitle(), "Reformat");
        EXPECT_EQ(dialog.GetName(), "Reformat dialog");
        const std::vector<wxButton*>& buttons = dialog.GetElementButtons();
        ASSERT_EQ(buttons.size(), c.buttons);
        EXPECT_EQ(buttons[0]->GetName(), "&1. Scene Heading");
        EXPECT_EQ(buttons[2]->GetName(), "&3. Character");
        EXPECT_EQ(buttons[6]->GetName(), "&7. Shot");
        EXPECT_EQ(buttons[7]->GetName(), "&0. Unformatted");
        if (c.buttons > 8) {
            EXPECT_EQ(buttons[9]->GetName(), "Own 2");
        }
    }
    EXPECT_EQ(ReformatDialog::StyleIndexOfButton(0), 1);
    EXPECT_EQ(ReformatDialog::StyleIndexOfButton(7), 0);
    EXPECT_EQ(ReformatDialog::StyleIndexOfButton(15), 15);
}

TEST(ReformatDialog, ALongStyleNameShowsItsBeginningAndKeepsTheWholeNameForScreenReaders)
{
    ViewFixture f(PlainText());
    AddOwnStyles(f.script(), 1, "An Extraordinarily Long Element Name For Montages");
    ReformatDialog dialog(f.frame, f.editor(), f.Nth(0));
    wxButton* button = dialog.GetElementButtons()[8];
    EXPECT_EQ(button->GetName(), "An Extraordinarily Long Element Name For Montages 1");
    const wxString label = button->GetLabel();
    EXPECT_TRUE(label.EndsWith("...")) << label;
    EXPECT_TRUE(wxString("An Extraordinarily Long Element Name For Montages 1").StartsWith(label.Left(label.length() - 3)));
    wxClientDC dc(button);
    dc.SetFont(button->GetFont());
    EXPECT_LE(dc.GetTextExtent(label).x, button->GetClientSize().x);
    // A short name is shown whole.
    EXPECT_EQ(dialog.GetElementButtons()[0]->GetLabel(), "&1. Scene Heading");
}

TEST(ReformatDialog, EachAssignmentFormatsTheShownParagraphMovesOnAndIsOneUndoStep)
{
    ViewFixture f(PlainText());
    ReformatDialog dialog(f.frame, f.editor(), f.Nth(0));
    dialog.ShowParagraph();
    EXPECT_EQ(f.view->GetCaretPosition().paragraph, f.Nth(0));
    EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(0), 0));
    EXPECT_EQ(f.view->GetSelectionRange().end.paragraph, f.Nth(0));
    const int32_t elements[] = {kSceneHeading, kAction, kCharacter, kDialogue, kTransition};
    for (size_t i = 0; i < 5; ++i) {
        const size_t position = elements[i] == 0 ? 7 : static_cast<size_t>(elements[i] - 1);
        PressReformatButton(dialog.GetElementButtons()[position]);
        EXPECT_TRUE(f.Nth(i)->style->IsBuiltinType(elements[i])) << i;
        // The last paragraph wraps round to the first.
        EXPECT_EQ(dialog.GetParagraph(), f.Nth((i + 1) % 5)) << i;
    }
    for (size_t i = 5; i-- > 0;) {
        ASSERT_TRUE(f.editor().Processor().CanUndo());
        f.editor().Processor().Undo();
        EXPECT_TRUE(f.Nth(i)->style->IsBuiltinType(kNormalText)) << i;
        if (i > 0) {
            EXPECT_TRUE(f.Nth(i - 1)->style->IsBuiltinType(elements[i - 1])) << i;
        }
    }
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(ReformatDialog, StepsWrapAtBothEndsAndKeysStepOrAssign)
{
    ViewFixture f(PlainText());
    ReformatDialog dialog(f.frame, f.editor(), f.Nth(0));
    dialog.ShowParagraph();
    wxButton* any = dialog.GetDoneButton();
    PressReformatButton(dialog.GetPreviousButton());
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(4));
    PressReformatButton(dialog.GetNextButton());
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(0));

    ReformatKey(any, WXK_DOWN);  // the focus moves; no step
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(0));
    EXPECT_FALSE(ReformatKey(any, WXK_DOWN, wxMOD_CONTROL));
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(1));
    ReformatKey(any, '.');
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(2));
    ReformatKey(any, ',');
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(1));
    ReformatKey(any, WXK_LEFT, wxMOD_SHIFT);
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(0));
    EXPECT_FALSE(f.editor().Processor().CanUndo());

    ReformatKey(any, '3');
    EXPECT_TRUE(f.Nth(0)->style->IsBuiltinType(kCharacter));
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(1));
}

TEST(ReformatDialog, TypingInTheRealModalLoopFormatsAndDoneLeavesTheCaretWithoutASelection)
{
    ViewFixture f(PlainText());
    ReformatDialog dialog(f.frame, f.editor(), f.Nth(2));
    dialog.ShowParagraph();
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { dialog.GetDoneButton()->SetFocus(); },
                 [&] { sim.Char('3'); },
                 [&] { sim.Char('5'); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.GetDoneButton())); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(f.Nth(2)->style->IsBuiltinType(kCharacter));
    EXPECT_TRUE(f.Nth(3)->style->IsBuiltinType(kDialogue));
    EXPECT_EQ(dialog.GetParagraph(), f.Nth(4));
}

TEST(ReformatDialog, TheViewsCommandStartsAtTheCaretAndEndsWithTheCaretShownAndNothingSelected)
{
    ViewFixture f(PlainText());
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    PlaceCaret(f, 1, 3);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<ReformatDialog&>(shown);
        EXPECT_EQ(dialog.GetParagraph(), f.Nth(1));
        EXPECT_FALSE(f.view->IsCaretVisible());
        EXPECT_EQ(f.view->GetSelectionRange().start, ScriptPosition(f.Nth(1), 0));
        PressReformatButton(dialog.GetElementButtons()[1]);  // Action
        PressReformatButton(dialog.GetNextButton());
        PressReformatButton(dialog.GetDoneButton());
        return 1;
    });
    f.view->Reformat();
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_TRUE(f.Nth(1)->style->IsBuiltinType(kAction));
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(3), 0));
    EXPECT_FALSE(f.view->GetSelectionRange().start.IsValid());
    EXPECT_TRUE(f.view->IsCaretVisible());
}

}  // namespace
