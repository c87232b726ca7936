// The page layout dialog: the paper list and the size fields that follow
// each other, the ranges OK refuses, the record it writes, and the view's
// command that hands the record to one undoable step, after which the
// pages on screen and in a PDF have the new paper and spacing.
#include "app/viewdialogset.h"
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/dialog_events.h"
#include "formatting/pagelayoutdialog.h"
#include "foundation/globalhook.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "model/layoutsettings.h"
#include "model/screenplay.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "printing/printing_fixture.h"
#include "view/viewdialogs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {



// Every field of the record as one text, for a readable difference.
std::string Describe(const PageLayoutSettings& s)
{
    return wxString::Format("%d x %d, margins %d %d %d %d, sentences %d, %g lines per inch, spacing %g",
                            s.page_width, s.page_height, s.margin_top, s.margin_bottom, s.margin_left,
                            s.margin_right, s.break_on_sentences, s.normal_linesperinch, s.element_spacing)
        .utf8_string();
}

TEST(PageLayoutDialog, ThePaperListAndTheSizeFieldsFollowEachOther)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScopedPref units("Units of measurement", kUnitInches);
    PageLayoutSettings settings = *s;
    settings.page_width = 2159;
    settings.page_height = 2794;
    PageLayoutDialog dialog(nullptr, *s, settings);
    EXPECT_EQ(dialog.GetTitle(), "Page Layout");
    ASSERT_EQ(dialog.GetPaperChoice()->GetCount(), 4u);
    EXPECT_EQ(dialog.GetPaperChoice()->GetString(0), "Custom size");
    EXPECT_EQ(dialog.GetPaperChoice()->GetSelection(), 1) << "US Letter";
    EXPECT_EQ(dialog.GetWidthField()->GetValue(), FormatMeasurement(2159, kUnitInches));

    // Within a millimetre still selects the paper; beyond it is custom.
    dialog.GetWidthField()->SetValue("8.5");
    dialog.GetHeightField()->SetValue("10.98");
    EXPECT_EQ(dialog.GetPaperChoice()->GetSelection(), 1);
    dialog.GetHeightField()->SetValue("11.1");
    EXPECT_EQ(dialog.GetPaperChoice()->GetSelection(), 0);
    dialog.GetHeightField()->SetValue("35.56 cm");
    EXPECT_EQ(dialog.GetPaperChoice()->GetSelection(), 2) << "US Legal, typed in another unit";

    Pick(dialog.GetPaperChoice(), 3);
    EXPECT_EQ(dialog.GetWidthField()->GetValue(), FormatMeasurement(2100, kUnitInches));
    EXPECT_EQ(dialog.GetHeightField()->GetValue(), FormatMeasurement(2970, kUnitInches));
    dialog.GetWidthField()->SetValue("7");
    Pick(dialog.GetPaperChoice(), 0);
    EXPECT_EQ(dialog.GetWidthField()->GetValue(), "7") << "choosing Custom size keeps the typed size";
}

TEST(PageLayoutDialog, TheSpacingListsShowTheScreenplaysValuesAndOKWritesEveryField)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScopedPref units("Units of measurement", kUnitInches);
    s->normal_linesperinch = 6.25;
    s->element_spacing = 1.15;
    PageLayoutSettings settings = *s;
    PageLayoutDialog dialog(nullptr, *s, settings);
    EXPECT_EQ(dialog.GetLineSpacingChoice()->GetStringSelection(), "Normal spacing");
    EXPECT_EQ(dialog.GetElementSpacingChoice()->GetStringSelection(), "Loose spacing");
    dialog.GetTopField()->ChangeValue("2 cm");
    dialog.GetLeftField()->ChangeValue(dialog.GetWidthField()->GetValue());
    dialog.GetBreakBox()->SetValue(!settings.break_on_sentences);
    const bool broken = !settings.break_on_sentences;
    PressOK(dialog);
    EXPECT_EQ(settings.margin_top, 200);
    EXPECT_EQ(settings.margin_left, settings.page_width) << "a margin of the page's width is accepted";
    EXPECT_DOUBLE_EQ(settings.normal_linesperinch, 6.0);
    EXPECT_DOUBLE_EQ(settings.element_spacing, 1.15);
    EXPECT_EQ(settings.break_on_sentences, broken);

    s->normal_linesperinch = 5.5;
    s->element_spacing = 0.75;
    PageLayoutDialog loose(nullptr, *s, settings);
    EXPECT_EQ(loose.GetLineSpacingChoice()->GetStringSelection(), "Loose spacing");
    EXPECT_EQ(loose.GetElementSpacingChoice()->GetStringSelection(), "Very tight spacing");
}

TEST(PageLayoutDialog, RefusesValuesOutOfRangeWithTheirMessagesAndLeavesTheRecordAlone)
{
    struct Case {
        const char* what;
        std::function<void(PageLayoutDialog&)> edit;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty width", [](PageLayoutDialog& d) { d.GetWidthField()->ChangeValue(""); },
         "Page width is not a valid value."},
        {"text as width", [](PageLayoutDialog& d) { d.GetWidthField()->ChangeValue("wide"); },
         "Page width is not a valid value."},
        {"width above 10000", [](PageLayoutDialog& d) { d.GetWidthField()->ChangeValue("1000.1 mm"); },
         "Page width is not a valid value."},
        {"negative height", [](PageLayoutDialog& d) { d.GetHeightField()->ChangeValue("-1"); },
         "Page height is not a valid value."},
        {"top margin above the height",
         [](PageLayoutDialog& d) {
             d.GetHeightField()->ChangeValue("100 mm");
             d.GetTopField()->ChangeValue("100.1 mm");
         },
         "Top margin is not a valid value."},
        {"bottom margin above the height",
         [](PageLayoutDialog& d) {
             d.GetHeightField()->ChangeValue("100 mm");
             d.GetBottomField()->ChangeValue("101 mm");
         },
         "Bottom margin is not a valid value."},
        {"left margin above the width", [](PageLayoutDialog& d) { d.GetLeftField()->ChangeValue("9 in"); },
         "Left margin is not a valid value."},
        {"negative right margin", [](PageLayoutDialog& d) { d.GetRightField()->ChangeValue("-0.1"); },
         "Right margin is not a valid value."},
    };
    ScopedPref units("Units of measurement", kUnitInches);
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageLayoutSettings settings = *s;
        const PageLayoutSettings before = settings;
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        PageLayoutDialog dialog(nullptr, *s, settings);
        dialog.Show();
        c.edit(dialog);
        PressOK(dialog);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, c.message);
        EXPECT_EQ(answers.Messages()[0].caption, "Page Layout Error");
        EXPECT_NE(answers.Messages()[0].style & wxICON_EXCLAMATION, 0);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_EQ(Describe(settings), Describe(before));
        dialog.Hide();
    }
}

// The view's command on a script of a few pages: the dialog answered with
// A4, a deeper top margin and loose spacing.
TEST(PageLayoutDialog, TheViewsCommandLaysThePagesOutAgainOnScreenAndInPdfAndUndoRestoresTheDocument)
{
    PrintingView f(GeneratedParagraphs(4), kViewNormal);
    ScopedPref units("Units of measurement", kUnitMillimetres);
    TempFolder folder;
    const wxString before = DocumentXml(f.script());
    const uint32_t letter_pages = f.script().pagecount;
    const wxString letter_pdf = folder.File("letter.pdf");
    ASSERT_TRUE(PDFOutput(f.script(), OutputChoices(), letter_pdf).Export(wxString()));
    EXPECT_TRUE(PdfPageSize(letter_pdf).StartsWith("612 x 792 pts")) << PdfPageSize(letter_pdf);

    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<PageLayoutDialog&>(shown);
        Pick(dialog.GetPaperChoice(), 3);
        dialog.GetTopField()->ChangeValue("50 mm");
        Pick(dialog.GetLineSpacingChoice(), 2);
        Pick(dialog.GetElementSpacingChoice(), 4);
        PressOK(dialog);
        return wxID_OK;
    });
    f.view->PageLayout();
    GlobalHook<ViewDialogs>::Set(previous);
    f.script().paginator->Finish();

    EXPECT_EQ(f.script().page_width, 2100);
    EXPECT_EQ(f.script().page_height, 2970);
    EXPECT_EQ(f.script().margin_top, 500);
    EXPECT_DOUBLE_EQ(f.script().normal_linesperinch, 5.5);
    EXPECT_DOUBLE_EQ(f.script().element_spacing, 1.3);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Page Layout");
    EXPECT_GT(f.script().pagecount, letter_pages) << "fewer lines fit on each page";
    const wxString a4_pdf = folder.File("a4.pdf");
    ASSERT_TRUE(PDFOutput(f.script(), OutputChoices(), a4_pdf).Export(wxString()));
    EXPECT_TRUE(PdfPageSize(a4_pdf).StartsWith("595.")) << PdfPageSize(a4_pdf);
    EXPECT_TRUE(PdfPageSize(a4_pdf).Contains(" x 841.") || PdfPageSize(a4_pdf).Contains(" x 842"))
        << PdfPageSize(a4_pdf);
    EXPECT_EQ(PdfPageCount(a4_pdf), static_cast<long>(f.script().pagecount));
    EXPECT_EQ(WithoutSpace(PdfPageText(a4_pdf, 2)), LaidOutText(f.script(), 2));

    ASSERT_TRUE(f.editor().Processor().Undo());
    EXPECT_EQ(DocumentXml(f.script()), before);
    EXPECT_EQ(f.script().pagecount, letter_pages);
}

TEST(PageLayoutDialog, CancelLeavesTheRecordAndTheScreenplayAlone)
{
    ViewFixture f({{Element::Action, "Rain."}});
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    const wxString before = DocumentXml(f.script());
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        dynamic_cast<PageLayoutDialog&>(shown).GetLeftField()->ChangeValue("3");
        return wxID_CANCEL;
    });
    f.view->PageLayout();
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_EQ(DocumentXml(f.script()), before);
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(PageLayoutDialog, TypingAMarginAndClickingOKInTheRealModalLoopWritesTheRecord)
{
    ViewFixture f({{Element::Action, "Rain."}});
    ScopedPref units("Units of measurement", kUnitInches);
    PageLayoutSettings settings = f.script();
    PageLayoutDialog dialog(f.frame, f.script(), settings);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] {
                     dialog.GetLeftField()->SetFocus();
                     dialog.GetLeftField()->SelectAll();
                 },
                 [&] { sim.Text("2"); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(settings.margin_left, ToTenthsOfMillimetre(2.0, kUnitInches));
}

}  // namespace

namespace {

// Values the dialog accepts at the edges of its ranges: a page of no size,
// and margins that together are wider than the page. The script is still
// laid out to its end, and Undo gives the old pages back.
TEST(PageLayoutDialog, AcceptedEdgeValuesStillLayTheScriptOut)
{
    struct Edge {
        const char* what;
        const char* width;
        const char* height;
        const char* top;
        const char* bottom;
        const char* left;
        const char* right;
    };
    const Edge edges[] = {
        {"no page at all", "0", "0", "0", "0", "0", "0"},
        {"margins wider than the page", "100 mm", "100 mm", "100 mm", "100 mm", "100 mm", "100 mm"},
    };
    ScopedPref units("Units of measurement", kUnitMillimetres);
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.what);
        PrintingView f(GeneratedParagraphs(2), kViewNormal);
        const wxString before = DocumentXml(f.script());
        const uint32_t pages = f.script().pagecount;
        PageLayoutSettings settings = f.script();
        {
            PageLayoutDialog dialog(nullptr, f.script(), settings);
            dialog.GetWidthField()->ChangeValue(edge.width);
            dialog.GetHeightField()->ChangeValue(edge.height);
            dialog.GetTopField()->ChangeValue(edge.top);
            dialog.GetBottomField()->ChangeValue(edge.bottom);
            dialog.GetLeftField()->ChangeValue(edge.left);
            dialog.GetRightField()->ChangeValue(edge.right);
            PressOK(dialog);
        }
        f.editor().DoPageLayout(settings);
        f.script().paginator->Finish();
        EXPECT_GE(f.script().pagecount, 1u);
        ASSERT_TRUE(f.editor().Processor().Undo());
        f.script().paginator->Finish();
        EXPECT_EQ(DocumentXml(f.script()), before);
        EXPECT_EQ(f.script().pagecount, pages);
    }
}

}  // namespace
