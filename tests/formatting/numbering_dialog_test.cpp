// The numbering dialog: which starts and formats it takes, what OK
// submits for one element or several, and how the view reaches it.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/numberingdialog.h"
#include "foundation/globalhook.h"
#include "foundation/numberlabel.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

void PressNumberingOk(NumberingDialog& dialog)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.ProcessWindowEvent(click);
}

void ClickNumberingBox(NumberingDialog& dialog, wxCheckBox* box, bool on)
{
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(on ? 1 : 0);
    dialog.ProcessWindowEvent(click);
}

std::unique_ptr<Screenplay> NumberingScript()
{
    return BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"}, {Element::Action, "Rain."}});
}

TEST(NumberingDialog, StartsAndFormatsAreCheckedAndOkSubmitsOneUndoStep)
{
    struct Case {
        int scheme;
        const char* start;
        const char* format;
        const char* refused_caption;  // null when accepted
        const char* stored_start;
    };
    const Case cases[] = {
        {0, "12A", "#", nullptr, "12A"},
        {0, "A12", "#", "Number Error", nullptr},
        {0, "0", "#", nullptr, "0"},
        {0, "-3", "#", nullptr, "-3"},
        {0, "10000", "#", "Number Error", nullptr},
        {4, "xiv", "#", nullptr, "XIV"},
        {4, "14", "#", "Number Error", nullptr},
        {5, " iv(B) ", "#", nullptr, "iv"},
        {0, "5", "Scene \\#", "Number Format", nullptr},
        {0, "5", "\\##", nullptr, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.format);
        auto s = NumberingScript();
        ScriptEditor s_editor(*s);
        const ScriptStyle before = *s->styles[1];
        ScopedModalAnswers answers;
        NumberingDialog dialog(nullptr, s_editor, 1);
        EXPECT_EQ(dialog.GetTitle(), "Scene Numbering");
        ClickNumberingBox(dialog, dialog.GetShowBox(), true);
        dialog.GetModeChoice()->SetSelection(c.scheme);
        dialog.GetStartField()->ChangeValue(c.start);
        dialog.GetFormatField()->ChangeValue(c.format);
        if (c.refused_caption)
            answers.AnswerNextMessage(wxOK);
        PressNumberingOk(dialog);
        if (c.refused_caption) {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].caption, c.refused_caption);
            EXPECT_EQ(dialog.GetReturnCode(), 0);
            EXPECT_EQ(s_editor.Processor().GetCommands().size(), 0u);
            continue;
        }
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        const ScriptStyle& after = *s->styles[1];
        EXPECT_TRUE(after.numbering);
        EXPECT_EQ(after.number_start.str(), c.stored_start);
        EXPECT_EQ(after.number_format.str(), c.format);
        EXPECT_TRUE(after.IsSet(kStyleNumbering));
        ASSERT_EQ(s_editor.Processor().GetCommands().size(), 1u);
        EXPECT_EQ(s_editor.Processor().GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Scene Numbering");
        s_editor.Processor().Undo();
        EXPECT_TRUE(*s->styles[1] == before);
    }
}

TEST(NumberingDialog, NothingIsCheckedWhileNumberingIsOffAndOkWithoutAChangeStillSubmits)
{
    auto s = NumberingScript();
    ScriptEditor s_editor(*s);
    ScopedModalAnswers answers;
    {
        NumberingDialog dialog(nullptr, s_editor, 1);
        ClickNumberingBox(dialog, dialog.GetShowBox(), false);
        dialog.GetStartField()->ChangeValue("nonsense");
        dialog.GetFormatField()->ChangeValue("none");
        PressNumberingOk(dialog);
        EXPECT_EQ(s->styles[1]->number_start.str(), "nonsense");
        EXPECT_FALSE(s->styles[1]->numbering);
    }
    NumberingDialog again(nullptr, s_editor, 1);
    PressNumberingOk(again);
    EXPECT_EQ(s_editor.Processor().GetCommands().size(), 2u);
    EXPECT_TRUE(answers.Messages().empty());
}

TEST(NumberingDialog, SidesAndResetAfterAreStoredAndAtLeastOneSideStaysChosen)
{
    auto s = NumberingScript();
    ScriptEditor s_editor(*s);
    ScopedModalAnswers answers;
    NumberingDialog dialog(nullptr, s_editor, 1);
    ClickNumberingBox(dialog, dialog.GetShowBox(), true);
    ClickNumberingBox(dialog, dialog.GetLeftBox(), false);
    ClickNumberingBox(dialog, dialog.GetRightBox(), false);
    EXPECT_TRUE(dialog.GetLeftBox()->GetValue());
    EXPECT_FALSE(dialog.GetLeftBox()->IsEnabled());
    // The reset list leaves out the element itself: "Action" is style 2.
    wxChoice* reset = dialog.GetResetChoice();
    EXPECT_EQ(reset->GetString(0), "");
    reset->SetStringSelection(s->styles[2]->name.str());
    PressNumberingOk(dialog);
    EXPECT_EQ(s->styles[1]->number_position, 1);
    EXPECT_EQ(s->styles[1]->number_reset_after, 2u);

    NumberingDialog again(nullptr, s_editor, 1);
    EXPECT_EQ(again.GetResetChoice()->GetStringSelection(), s->styles[2]->name.str());
    again.GetResetChoice()->SetSelection(0);
    PressNumberingOk(again);
    EXPECT_EQ(s->styles[1]->number_reset_after, 0u);
}

TEST(NumberingDialog, TheElementFormCollectsEditsOfSeveralElementsIntoOneStep)
{
    auto s = NumberingScript();
    ScriptEditor s_editor(*s);
    ScopedModalAnswers answers;
    NumberingDialog dialog(nullptr, s_editor, -1);
    EXPECT_EQ(dialog.GetTitle(), "Element Numbering");
    wxChoice* elements = dialog.GetElementChoice();
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->GetString(0), s->styles[2]->name.str());
    auto choose = [&](int index) {
        elements->SetSelection(index - 2);
        wxCommandEvent chosen(wxEVT_CHOICE, elements->GetId());
        chosen.SetEventObject(elements);
        chosen.SetInt(index - 2);
        dialog.ProcessWindowEvent(chosen);
    };
    choose(2);
    ClickNumberingBox(dialog, dialog.GetShowBox(), true);
    dialog.GetModeChoice()->SetSelection(4);
    dialog.GetStartField()->ChangeValue("ii");
    choose(3);
    EXPECT_EQ(dialog.GetElementIndex(), 3);
    EXPECT_EQ(dialog.GetModeChoice()->GetSelection(), 0);
    ClickNumberingBox(dialog, dialog.GetShowBox(), true);
    dialog.GetStartField()->ChangeValue("A1");
    // The refused start keeps element 3 chosen.
    answers.AnswerNextMessage(wxOK);
    choose(4);
    EXPECT_EQ(elements->GetSelection(), 1);
    EXPECT_EQ(dialog.GetElementIndex(), 3);
    dialog.GetStartField()->ChangeValue("7");
    // Parenthetical cannot be numbered.
    choose(4);
    EXPECT_FALSE(dialog.GetShowBox()->GetValue());
    EXPECT_FALSE(dialog.GetShowBox()->IsEnabled());
    PressNumberingOk(dialog);

    EXPECT_EQ(s_editor.Processor().GetCommands().size(), 1u);
    EXPECT_TRUE(s->styles[2]->numbering);
    EXPECT_EQ(s->styles[2]->number_mode, kNumberModeRomanUpper);
    EXPECT_EQ(s->styles[2]->number_start.str(), "II");
    EXPECT_EQ(s->styles[3]->number_start.str(), "7");
    EXPECT_FALSE(s->styles[4]->numbering);
    s_editor.Processor().Undo();
    EXPECT_FALSE(s->styles[2]->numbering);
    EXPECT_FALSE(s->styles[3]->numbering);
}

TEST(NumberingDialog, TheElementFormWithTheCaretNowhereDoesNothingUntilAnElementIsChosen)
{
    auto s = NumberingScript();
    ScriptEditor s_editor(*s);
    ScopedModalAnswers answers;
    NumberingDialog dialog(nullptr, s_editor, -1);
    EXPECT_EQ(dialog.GetElementChoice()->GetSelection(), wxNOT_FOUND);
    PressNumberingOk(dialog);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(s_editor.Processor().GetCommands().size(), 0u);
}

TEST(NumberingDialog, TickingShowNumberingAndClickingOkInTheRealDialogNumbersScenes)
{
    auto s = NumberingScript();
    ScriptEditor s_editor(*s);
    NumberingDialog dialog(nullptr, s_editor, 1);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(dialog, {[&] {
                                                     sim.MouseMove(ScreenCentre(dialog.GetShowBox()));
                                                     sim.MouseClick();
                                                 },
                                                 [&] {},
                                                 [&] {
                                                     sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK)));
                                                     sim.MouseClick();
                                                 }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(s->styles[1]->numbering);
    EXPECT_EQ(s_editor.Processor().GetCommands().size(), 1u);
}

TEST(NumberingDialog, TheViewsElementNumberingCommandRunsTheProgramsDialogOnTheCaretsElement)
{
    ViewFixture f({{Element::SceneHeading, "INT. HALL - DAY"}, {Element::Action, "Rain."}});
    PlaceCaret(f, 1, 0);
    AppViewDialogs app_dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&app_dialogs);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& shown) {
            auto& dialog = dynamic_cast<NumberingDialog&>(shown);
            EXPECT_EQ(dialog.GetElementIndex(), 2);
            ClickNumberingBox(dialog, dialog.GetShowBox(), true);
            PressNumberingOk(dialog);
            return dialog.GetReturnCode();
        });
        f.view->ElementNumbering(-1);
    }
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_TRUE(f.script().styles[2]->numbering);
}

}  // namespace
