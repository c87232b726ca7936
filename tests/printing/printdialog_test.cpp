#include "printing_fixture.h"

#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "printing/printdialog.h"
#include "printing/watermarkprompt.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace {

class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : fixture(GeneratedParagraphs(5), kViewNormal) {}

    template <typename T>
    T* Control(wxWindow& dialog, int id)
    {
        return wxDynamicCast(dialog.FindWindow(id), T);
    }

    PrintingView fixture;
};

TEST_F(PrintDialogTest, TitlesItselfByModeAndBatchAndClearsTheBatchAsItOpens)
{
    struct Case {
        bool pdf;
        bool batch;
        const char* title;
    };
    const Case cases[] = {{false, false, "Print"},
                          {true, false, "Create PDF"},
                          {false, true, "Batch Watermark Print"},
                          {true, true, "Batch Watermark PDF"}};
    for (const Case& c : cases) {
        PrintDialog dialog(fixture.frame, fixture.editor(), "any", c.pdf);
        dialog.SetBatch(c.batch);
        dialog.SetWatermark("Blue");
        ScopedModalAnswers answers;
        wxString title;
        bool password_shown = false;
        answers.AnswerNextDialog([&](wxDialog& shown) {
            title = shown.GetTitle();
            password_shown = shown.FindWindow(PrintDialog::ID_PASSWORD) != nullptr;
            return wxID_CANCEL;
        });
        dialog.ShowModal();
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(password_shown, c.pdf) << c.title;
        EXPECT_FALSE(dialog.IsBatch()) << c.title;
    }
}

TEST_F(PrintDialogTest, PageRangeGivesItsPageCount)
{
    PrintDialog dialog(fixture.frame, fixture.editor(), "Print", false);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    dialog.ShowModal();
    const uint32_t pages = fixture.script().pagecount;
    ASSERT_GE(pages, 4u);
    EXPECT_TRUE(dialog.IsAllPages());
    EXPECT_EQ(dialog.GetPageCount(), pages);

    Control<wxRadioButton>(dialog, PrintDialog::ID_PAGE_RANGE)->SetValue(true);
    Control<wxSpinCtrl>(dialog, PrintDialog::ID_FROM)->SetValue(2);
    Control<wxSpinCtrl>(dialog, PrintDialog::ID_TO)->SetValue(3);
    EXPECT_FALSE(dialog.IsAllPages());
    EXPECT_EQ(dialog.GetPageCount(), 2u);
    const OutputChoices choices = dialog.GetChoices();
    EXPECT_EQ(choices.first_page, 2u);
    EXPECT_EQ(choices.last_page, 3u);
    Control<wxSpinCtrl>(dialog, PrintDialog::ID_FROM)->SetValue(3);
    Control<wxSpinCtrl>(dialog, PrintDialog::ID_TO)->SetValue(2);
    EXPECT_EQ(dialog.GetPageCount(), 0u);
}

TEST_F(PrintDialogTest, DifferingPasswordsKeepTheDialogOpen)
{
    PrintDialog dialog(fixture.frame, fixture.editor(), "Create PDF", true);
    Control<wxTextCtrl>(dialog, PrintDialog::ID_PASSWORD)->SetValue("one");
    Control<wxTextCtrl>(dialog, PrintDialog::ID_CONFIRM)->SetValue("two");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.ProcessWindowEvent(ok);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_FALSE(dialog.IsModal());
    Control<wxTextCtrl>(dialog, PrintDialog::ID_CONFIRM)->SetValue("one");
    EXPECT_EQ(dialog.GetChoices().password, "one");
}

// End to end on the real dialog in its real modal loop: the simulator
// ticks the title page and black and white, then clicks OK.
TEST_F(PrintDialogTest, ClickedChoicesAreTheResult)
{
    PrintDialog dialog(fixture.frame, fixture.editor(), "Print", false);
    dialog.SetTitle(dialog.MakeTitle());
    wxUIActionSimulator simulator;
    const int result = RunWithSimulator(
        dialog, {[&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(PrintDialog::ID_TITLE_PAGE))); },
                 [&] { simulator.MouseClick(); },
                 [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(PrintDialog::ID_BLACK_AND_WHITE))); },
                 [&] { simulator.MouseClick(); },
                 [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { simulator.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog.IncludeTitlePage());
    EXPECT_TRUE(dialog.GetPrintOptions().black_and_white);
    EXPECT_TRUE(dialog.GetPrintOptions().include_highlighting);
}

// End to end: typed watermarks, then the Print button.
TEST_F(PrintDialogTest, WatermarkPromptTakesTypedLinesAndThePrintButton)
{
    WatermarkPrompt prompt(fixture.frame);
    wxUIActionSimulator simulator;
    const int result = RunWithSimulator(
        prompt, {[&] { simulator.MouseMove(ScreenCentre(prompt.FindWindow(WatermarkPrompt::ID_TEXT))); },
                 [&] { simulator.MouseClick(); },
                 [&] { simulator.Text("Blue"); },
                 [&] { simulator.MouseMove(ScreenCentre(prompt.FindWindow(WatermarkPrompt::ID_PRINT))); },
                 [&] { simulator.MouseClick(); }});
    EXPECT_EQ(result, WatermarkPrompt::ID_PRINT);
    EXPECT_EQ(prompt.GetText(), "Blue");
}

}  // namespace
