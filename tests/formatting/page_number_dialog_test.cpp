// The page numbering dialog: which starts it takes, what its OK and its
// header-and-footer button submit, and how the view reaches it.
#include "app/viewdialogset.h"
#include "commands/editor_of.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/pagenumberdialog.h"
#include "foundation/globalhook.h"
#include "foundation/numberlabel.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

void PressPageNumberButton(PageNumberDialog& dialog, wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    dialog.ProcessWindowEvent(click);
}

size_t PageNumberUndoSteps(Screenplay& s)
{
    return EditorOf(s).Processor().GetCommands().size();
}

TEST(PageNumberDialog, StartsBelowTenThousandAreSubmittedAsTypedAndOneUndoRestores)
{
    struct Case {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"9999", true}, {"10000", false}, {"-3", true}, {"abc", true}, {" 12A", true}, {"  +10000x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto s = BuildScreenplay({{Element::Action, "Rain."}});
        ScriptEditor s_editor(*s);
        s->pagenumber_start = "1";
        s->pagenumber_mode = 0;
        ScopedModalAnswers answers;
        PageNumberDialog dialog(nullptr, s_editor);
        EXPECT_EQ(dialog.GetStartField()->GetValue(), "1");
        dialog.GetStartField()->ChangeValue(c.typed);
        dialog.GetModeChoice()->SetSelection(2);
        if (!c.accepted)
            answers.AnswerNextMessage(wxOK);
        PressPageNumberButton(dialog, dialog.FindWindow(wxID_OK));
        if (!c.accepted) {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].caption, "Page Number Error");
            EXPECT_EQ(answers.Messages()[0].message, "Starting page number is not a valid number.");
            EXPECT_EQ(dialog.GetReturnCode(), 0);
            EXPECT_EQ(PageNumberUndoSteps(*s), 0u);
            EXPECT_EQ(s->pagenumber_start, "1");
            continue;
        }
        EXPECT_TRUE(answers.Messages().empty());
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
        EXPECT_EQ(s->pagenumber_start, c.typed);
        EXPECT_EQ(s->pagenumber_mode, kNumberModePrefix);
        ASSERT_EQ(PageNumberUndoSteps(*s), 1u);
        EXPECT_EQ(s_editor.Processor().GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Page Numbering");
        s_editor.Processor().Undo();
        EXPECT_EQ(s->pagenumber_start, "1");
        EXPECT_EQ(s->pagenumber_mode, 0u);
    }
}

TEST(PageNumberDialog, TheListShowsTheSchemeAndItsItemReplacesTheWholeModeWord)
{
    struct Case {
        uint32_t mode;
        int item;
    };
    const Case cases[] = {{0, 0},
                          {kNumberModeMixedSuffix, 1},
                          {kNumberModePrefix, 2},
                          {kNumberModeReversedPrefix | kNumberModeSkipIO, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto s = BuildScreenplay({{Element::Action, "Rain."}});
        ScriptEditor s_editor(*s);
        s->pagenumber_mode = c.mode;
        ScopedModalAnswers answers;
        PageNumberDialog dialog(nullptr, s_editor);
        EXPECT_EQ(dialog.GetModeChoice()->GetCount(), 4u);
        EXPECT_EQ(dialog.GetModeChoice()->GetSelection(), c.item);
        // OK without a change still submits its step.
        PressPageNumberButton(dialog, dialog.FindWindow(wxID_OK));
        EXPECT_EQ(PageNumberUndoSteps(*s), 1u);
        EXPECT_EQ(s->pagenumber_mode, c.mode & ~kNumberModeSkipIO);
    }
}

TEST(PageNumberDialog, TheHeaderAndFooterButtonSubmitsFirstAndRefusesWithTheDialogOpen)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    s->pagenumber_start = "1";
    ScopedModalAnswers answers;
    PageNumberDialog dialog(nullptr, s_editor);
    dialog.GetStartField()->ChangeValue("12000");
    answers.AnswerNextMessage(wxOK);
    PressPageNumberButton(dialog, dialog.GetHeaderFooterButton());
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(PageNumberUndoSteps(*s), 0u);

    dialog.GetStartField()->ChangeValue("5");
    PressPageNumberButton(dialog, dialog.GetHeaderFooterButton());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_SETUP);
    EXPECT_EQ(PageNumberUndoSteps(*s), 1u);
    EXPECT_EQ(s->pagenumber_start, "5");
}

TEST(PageNumberDialog, TypingAStartAndClickingOkInTheRealDialogChangesTheScript)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    s->pagenumber_start = "1";
    PageNumberDialog dialog(nullptr, s_editor);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] {
                     dialog.GetStartField()->SetFocus();
                     dialog.GetStartField()->SelectAll();
                 },
                 [&] { sim.Text("42"); },
                 [&] {
                     sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK)));
                     sim.MouseClick();
                 }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(s->pagenumber_start, "42");
    EXPECT_EQ(PageNumberUndoSteps(*s), 1u);
}

TEST(PageNumberDialog, TheViewsPageNumberingCommandRunsTheProgramsDialog)
{
    ViewFixture f({{Element::Action, "Rain."}});
    f.script().pagenumber_start = "1";
    AppViewDialogs app_dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&app_dialogs);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& shown) {
            auto& dialog = dynamic_cast<PageNumberDialog&>(shown);
            EXPECT_EQ(dialog.GetTitle(), "Page Numbering");
            dialog.GetStartField()->ChangeValue("7");
            PressPageNumberButton(dialog, dialog.FindWindow(wxID_OK));
            return dialog.GetReturnCode();
        });
        f.view->PageNumbering();
    }
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_EQ(f.script().pagenumber_start, "7");
}

}  // namespace
