// The multi-line prompt on its own: which buttons it has, when they are
// enabled, and the end code of each.
#include "harness/modal_simulation.h"
#include "view/multilineinput.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

class MultilineInputTest : public ::testing::Test {
protected:
    MultilineInputTest() : parent(new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(10, 10), wxSize(600, 400))) {}
    ~MultilineInputTest() override { parent->Destroy(); }

    // Types into the field as the toolkit does (the text event included).
    static void Type(MultilineInput& dialog, const wxString& text) { dialog.GetField()->SetValue(text); }

    wxFrame* parent;
};

TEST_F(MultilineInputTest, RequiredTextEnablesBothActionButtonsOnlyWhileTheFieldHoldsAny)
{
    MultilineInput dialog(parent, "Prompt", "Caption", true, "PDF", "Print");
    EXPECT_EQ(dialog.GetTitle(), "Caption");
    EXPECT_EQ(dialog.GetName(), "MultilineInput");
    struct Step {
        const char* text;
        bool enabled;
    };
    // Blanks and line breaks count as text: the caller judges them.
    for (const Step& step : {Step{"", false}, Step{"A", true}, Step{"", false}, Step{" \n", true}}) {
        Type(dialog, step.text);
        EXPECT_EQ(dialog.GetOKButton()->IsEnabled(), step.enabled) << '"' << step.text << '"';
        EXPECT_EQ(dialog.GetSecondButton()->IsEnabled(), step.enabled) << '"' << step.text << '"';
    }
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetName(), "Cancel button");
    EXPECT_TRUE(dialog.FindWindow(wxID_CANCEL)->IsEnabled());

    MultilineInput free(parent, "Prompt", "Caption", false, "PDF", "Print");
    EXPECT_TRUE(free.GetOKButton()->IsEnabled());
    EXPECT_TRUE(free.GetSecondButton()->IsEnabled());
}

TEST_F(MultilineInputTest, WithoutLabelsOnlyOKAndCancelExistAndOKReadsOK)
{
    MultilineInput dialog(parent, "Prompt", "Caption", false);
    EXPECT_EQ(dialog.GetSecondButton(), nullptr);
    EXPECT_EQ(dialog.FindWindow(wxID_APPLY), nullptr);
    EXPECT_EQ(dialog.GetOKButton()->GetLabel(), "OK");
    EXPECT_EQ(dialog.GetOKButton()->GetName(), "OK");
    EXPECT_EQ(dialog.GetDefaultItem(), dialog.GetOKButton());
    // OK sits left of Cancel in the button row.
    EXPECT_LT(dialog.GetOKButton()->GetPosition().x, dialog.FindWindow(wxID_CANCEL)->GetPosition().x);
}

TEST_F(MultilineInputTest, ALongPromptWrapsWithinTheFieldWidth)
{
    const wxString words = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
                           "fifteen sixteen seventeen eighteen nineteen twenty";
    MultilineInput dialog(parent, words, "Caption", false);
    const int width = dialog.ConvertDialogToPixels(wxSize(150, 0)).GetWidth();
    EXPECT_LE(dialog.GetPrompt()->GetBestSize().GetWidth(), width);
    EXPECT_GT(dialog.GetPrompt()->GetLabel().Freq('\n'), 0u);
    EXPECT_EQ(dialog.GetField()->GetSize(), dialog.ConvertDialogToPixels(wxSize(150, 80)));
}

// End to end in the real modal loop: typed lines, then each button.
TEST_F(MultilineInputTest, EachButtonEndsTheDialogWithItsOwnCodeAndTheTypedTextStays)
{
    for (int button : {wxID_OK, wxID_APPLY, wxID_CANCEL}) {
        MultilineInput dialog(parent, "Prompt", "Caption", true, "PDF", "Print");
        wxUIActionSimulator simulator;
        const int result = RunWithSimulator(
            dialog, {[&] { simulator.MouseMove(ScreenCentre(dialog.GetField())); },
                     [&] { simulator.MouseClick(); },
                     [&] { simulator.Text("Blue"); },
                     [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(button))); },
                     [&] { simulator.MouseClick(); }});
        EXPECT_EQ(result, button);
        EXPECT_EQ(dialog.GetField()->GetValue(), "Blue");
    }
}

}  // namespace
