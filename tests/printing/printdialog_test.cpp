#include "printing_fixture.h"

#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "printing/printdialog.h"
#include "printing/viewprinting.h"
#include "view/multilineinput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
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

// The dialog is kept from one job to the next and its form changes with
// the job (the watermark line shows only for a batch): shown, each form is
// exactly as tall as its contents, with no empty strip under the buttons.
TEST_F(PrintDialogTest, EachShowingIsAsTallAsItsContents)
{
    for (const bool pdf : {false, true}) {
        PrintDialog dialog(fixture.frame, fixture.editor(), "any", pdf);
        for (const bool batch : {false, true, false}) {
            SCOPED_TRACE(testing::Message() << "pdf " << pdf << ", batch " << batch);
            dialog.SetBatch(batch);
            dialog.SetWatermark("Blue");
            ScopedModalAnswers answers;
            int spare = -1;
            answers.AnswerNextDialog([&](wxDialog& shown) {
                return RunWithSimulator(shown, {[] {},
                                                [&] {
                                                    spare = shown.GetClientSize().y -
                                                            shown.GetSizer()->CalcMin().y;
                                                    shown.EndModal(wxID_CANCEL);
                                                }});
            });
            dialog.ShowModal();
            EXPECT_EQ(spare, 0);
        }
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

// End to end: the batch watermark question is the multi-line prompt with
// PDF and Print; a typed blank line enables them but makes no watermark.
TEST_F(PrintDialogTest, BatchWatermarkAsksOnTheMultiLinePromptAndRefusesBlankLines)
{
    ScopedModalAnswers answers;
    int result = 0;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto* prompt = dynamic_cast<MultilineInput*>(&dialog);
        if (prompt == nullptr) {
            ADD_FAILURE() << "not the multi-line prompt";
            return static_cast<int>(wxID_CANCEL);
        }
        EXPECT_EQ(prompt->GetTitle(), "Batch Watermark");
        wxString text = prompt->GetPrompt()->GetLabel();
        text.Replace("\n", " ");  // wrapped to the field's width
        EXPECT_EQ(text, "Enter one or more watermarks. A copy will be generated for each line.");
        EXPECT_EQ(prompt->GetOKButton()->GetLabel(), "PDF");
        EXPECT_EQ(prompt->GetSecondButton()->GetLabel(), "Print");
        EXPECT_FALSE(prompt->GetOKButton()->IsEnabled());
        wxUIActionSimulator simulator;
        result = RunWithSimulator(
            dialog, {[&] { simulator.MouseMove(ScreenCentre(prompt->GetField())); },
                     [&] { simulator.MouseClick(); },
                     [&] { simulator.Text("  "); },
                     [&] { simulator.MouseMove(ScreenCentre(prompt->GetSecondButton())); },
                     [&] { simulator.MouseClick(); }});
        return result;
    });
    answers.AnswerNextMessage(wxOK);
    ViewPrinting::Of(*fixture.view).BatchWatermark();
    EXPECT_EQ(result, wxID_APPLY);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "You must specify one or more watermarks.");
    EXPECT_EQ(answers.Messages()[0].caption, "No Watermarks");
}

}  // namespace
