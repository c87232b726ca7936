// The Image Size dialog on a real view: the slider and the percentage field
// follow each other, the picture's run takes the trial scale live, every
// way out puts the opening scale back, and OK leaves one undoable command.
#include "view_fixture.h"

#include "commands/scriptcommandprocessor.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/scriptlayout.h"
#include "view/imagedialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

// The fixture's document with a picture folder of its own.
class PictureDocument : public FakeViewDocument {
public:
    wxString GetCacheFolder() override { return folder; }
    wxString folder;
};

// A view whose second paragraph (Action) holds "ab", a picture 600 pixels
// wide (4 inches at natural size, the column is 6) at the given scale, and
// "cd".
class ImageDialogTest : public ::testing::Test {
protected:
    explicit ImageDialogTest(int32_t scale = 1000) : f(SmallScript())
    {
        pictures.folder = MakeTestFolder();
        wxImage picture(600, 100);
        picture.SaveFile(wxFileName(pictures.folder, "wide.png").GetFullPath(), wxBITMAP_TYPE_PNG);
        f.script().document_facts = &pictures;
        Paragraph* p = f.Nth(1);
        ScriptStyle text = p->GetLeaf(0)->format;
        ScriptStyle image = text;
        image.set_mask |= kStyleImage;
        TextLeaves leaves;
        leaves.Add(TextLeaf("ab", text));
        TextLeaf* run = leaves.Add(TextLeaf(" ", image));
        run->image_name = "wide.png";
        run->scale = scale;
        leaves.Add(TextLeaf("cd", text));
        p->SetLeaves(leaves);
        f.script().paginator->Finish();
    }
    ~ImageDialogTest() override { f.script().document_facts = &f.document; }

    TextLeaf* Run() { return f.Nth(1)->GetLeaf(1); }
    ScriptRange Range() { return ScriptRange(At(f, 1, 2), At(f, 1, 3)); }

    // Moves the slider as the toolkit does: the value, then its event.
    static void Slide(ImageDialog& dialog, int value)
    {
        dialog.GetSlider()->SetValue(value);
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, dialog.GetSlider()->GetId(), value, wxHORIZONTAL);
        event.SetEventObject(dialog.GetSlider());
        dialog.GetSlider()->ProcessWindowEvent(event);
    }

    // Presses a button inside the dialog's modal loop, where it may end it.
    static int PressInLoop(ImageDialog& dialog, int id)
    {
        return RunWithSimulator(dialog, {[&] { PressButton(dialog, id); }});
    }

    ViewFixture f;
    PictureDocument pictures;
};

TEST_F(ImageDialogTest, OpensWithTheRunsScaleAndTheControlsAsTheWriterSeesThem)
{
    Run()->scale = 565;
    ImageDialog dialog(f.frame, f.view, Range(), Run());
    EXPECT_EQ(dialog.GetTitle(), "Image Size");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetSlider()->GetName(), "Slider");
    EXPECT_EQ(dialog.GetSlider()->GetMin(), 100);
    EXPECT_EQ(dialog.GetSlider()->GetMax(), 2000);
    EXPECT_EQ(dialog.GetSlider()->GetPageSize(), 190);
    EXPECT_EQ(dialog.GetSlider()->GetValue(), 565);
    EXPECT_EQ(dialog.GetSizeField()->GetValue(), "56.5%");
    EXPECT_EQ(dialog.GetSizeField()->GetName(), "Size text control");
    EXPECT_EQ(dynamic_cast<wxStaticText*>(dialog.FindWindow(ImageDialog::ID_STATICTEXT_MIN))->GetLabel(), "10%");
    EXPECT_EQ(dynamic_cast<wxStaticText*>(dialog.FindWindow(ImageDialog::ID_STATICTEXT_MAX))->GetLabel(), "200%");
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(ok->GetName(), "OK button");
    EXPECT_EQ(dialog.GetDefaultItem(), ok);
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetName(), "Cancel button");
    // The slider and both buttons take part in the program's tab order; the
    // field does not.
    const std::vector<wxWindow*> order{dialog.GetSlider(), ok, dialog.FindWindow(wxID_CANCEL)};
    EXPECT_EQ(dialog.tabOrder, order);
    EXPECT_DOUBLE_EQ(dialog.GetOpeningScale(), 0.565);
    EXPECT_EQ(Run()->scale, 565);
}

TEST_F(ImageDialogTest, TypedPercentagesSetTheSliderAndThePictureAndStayAsTyped)
{
    ImageDialog dialog(f.frame, f.view, Range(), Run());
    struct Case {
        const char* typed;
        int slider;
        int32_t run_scale;
    };
    const Case cases[] = {
        {"50%", 500, 500}, {"50", 500, 500}, {" 75.5% ", 755, 755}, {"75 %", 1000, 1000}, {"5", 100, 100},
        {"250%", 2000, 2000}, {"abc", 1000, 1000}, {"", 1000, 1000}, {"12x", 1000, 1000},
        {"112", 1120, 1120}, {"13.7", 137, 137},
    };
    for (const Case& c : cases) {
        dialog.GetSizeField()->SetValue(c.typed);
        EXPECT_EQ(dialog.GetSlider()->GetValue(), c.slider) << c.typed;
        EXPECT_EQ(Run()->scale, c.run_scale) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.GetScale(), c.run_scale / 1000.0) << c.typed;
        EXPECT_EQ(dialog.GetSizeField()->GetValue(), c.typed);
    }
}

TEST_F(ImageDialogTest, TheSliderWritesTheFieldAndPreviewsEveryStep)
{
    ImageDialog dialog(f.frame, f.view, Range(), Run());
    for (int value : {2000, 101, 1119, 100}) {
        Slide(dialog, value);
        EXPECT_EQ(dialog.GetSizeField()->GetValue(), wxString::FromCDouble(value / 10.0, 1) + "%") << value;
        // Every thousandth the slider offers reaches the run unchanged.
        EXPECT_EQ(Run()->scale, value);
    }
    Slide(dialog, 2000);
    EXPECT_EQ(dialog.GetSizeField()->GetValue(), "200.0%");
}

TEST_F(ImageDialogTest, TheFieldTurnsRedWhileThePictureIsWiderThanItsColumn)
{
    ImageDialog dialog(f.frame, f.view, Range(), Run());
    const ScriptStyle element = f.script().ResolveStyle(f.Nth(1)->style);
    const int column = f.script().layout.GetColumnWidth(element);
    const int ppi = f.view->GetHorizontalPixelsPerInch();
    ASSERT_LT(600 * ppi / 150, column) << "the picture fits at natural size";
    ASSERT_GT(1200 * ppi / 150, column) << "and not at twice that";
    EXPECT_EQ(dialog.GetSizeField()->GetForegroundColour(), *wxBLACK);
    Slide(dialog, 2000);
    EXPECT_EQ(dialog.GetSizeField()->GetForegroundColour(), *wxRED);
    dialog.GetSizeField()->SetValue("90");
    EXPECT_EQ(dialog.GetSizeField()->GetForegroundColour(), *wxBLACK);
}

TEST_F(ImageDialogTest, CancelAndOKPutTheOpeningScaleBackAndOnlyOKsCallerChangesTheDocument)
{
    const size_t commands = f.editor().Processor().GetCommands().GetCount();
    {
        ImageDialog dialog(f.frame, f.view, Range(), Run());
        Slide(dialog, 1500);
        ASSERT_EQ(Run()->scale, 1500);
        EXPECT_EQ(PressInLoop(dialog, wxID_CANCEL), wxID_CANCEL);
        EXPECT_EQ(Run()->scale, 1000);
    }
    {
        ImageDialog dialog(f.frame, f.view, Range(), Run());
        Slide(dialog, 1500);
        EXPECT_EQ(PressInLoop(dialog, wxID_OK), wxID_OK);
        EXPECT_EQ(Run()->scale, 1000);
        EXPECT_DOUBLE_EQ(dialog.GetScale(), 1.5);
    }
    EXPECT_EQ(f.editor().Processor().GetCommands().GetCount(), commands);
}

// A run whose stored scale lies outside 10% to 200% opens clamped: the
// preview shows the limit, and that limit is what a way out puts back.
class ImageDialogOutOfRangeTest : public ImageDialogTest {
protected:
    ImageDialogOutOfRangeTest() : ImageDialogTest(3000) {}
};

TEST_F(ImageDialogOutOfRangeTest, AScaleBeyondTheLimitsOpensAtTheNearestLimit)
{
    ImageDialog dialog(f.frame, f.view, Range(), Run());
    EXPECT_EQ(dialog.GetSizeField()->GetValue(), "300.0%");
    EXPECT_EQ(dialog.GetSlider()->GetValue(), 2000);
    EXPECT_EQ(Run()->scale, 2000);
    EXPECT_DOUBLE_EQ(dialog.GetOpeningScale(), 2.0);
}

TEST_F(ImageDialogTest, ARunThatIsNoImageStillOpensWithoutTheWidthWarning)
{
    TextLeaf* text = f.Nth(1)->GetLeaf(0);
    ImageDialog dialog(f.frame, f.view, ScriptRange(At(f, 1, 0), At(f, 1, 1)), text);
    Slide(dialog, 2000);
    EXPECT_EQ(dialog.GetSizeField()->GetForegroundColour(), *wxBLACK);
}

// The view's Image Size command with the real dialog, driven by the
// desktop's own mouse and keys: the typed size becomes one undoable step.
TEST_F(ImageDialogTest, TypingASizeIntoTheRealDialogMakesOneUndoableImageSizeCommand)
{
    PlaceCaret(f, 1, 3);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<ImageDialog&>(shown);
        wxUIActionSimulator simulator;
        return RunWithSimulator(
            dialog, {[&] { simulator.MouseMove(ScreenCentre(dialog.GetSizeField())); },
                     [&] { simulator.MouseDblClick(); },
                     [&] { dialog.GetSizeField()->SelectAll(); },
                     [&] { simulator.Text("50"); },
                     [&] { EXPECT_EQ(Run()->scale, 500) << "the picture shows the trial size"; },
                     [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                     [&] { simulator.MouseClick(); }});
    });
    f.view->ImageSize();
    EXPECT_EQ(Run()->scale, 500);
    ASSERT_NE(f.editor().Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Image Size");
    f.editor().Processor().Undo();
    EXPECT_EQ(Run()->scale, 1000);
}

}  // namespace
