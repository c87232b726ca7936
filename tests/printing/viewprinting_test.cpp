#include "printing_fixture.h"

#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "printing/outputnames.h"
#include "printing/printdialog.h"
#include "printing/viewprinting.h"
#include "printing/vlprintout.h"

#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/print.h>

#include <functional>

namespace {

// The printer and the watermark question stood in for, and every folder
// the output was shown in.
class ViewPrintingTest : public ::testing::Test {
protected:
    ViewPrintingTest()
    {
        m_previous_run = ViewPrinting::SetPrinterRun(
            [this](wxWindow*, VLPrintout& printout, wxPrintDialogData&, bool& cancelled) {
                printout.OnPreparePrinting();
                printed_pages.push_back(printout.GetPrintedPageCount());
                printed_titles.push_back(printout.GetTitle());
                modes_while_printing.push_back(fixture->view->GetViewMode());
                const bool ok = printer_answers.empty() || printer_answers.front();
                if (!printer_answers.empty())
                    printer_answers.erase(printer_answers.begin());
                cancelled = !ok;
                return ok;
            });
        m_previous_prompt = ViewPrinting::SetWatermarkPrompt([this](wxWindow*) { return watermark_answer; });
        m_previous_launcher = SetFolderLauncher([this](const wxString& folder) {
            shown_folders.push_back(folder);
            return true;
        });
    }
    ~ViewPrintingTest() override
    {
        ViewPrinting::SetPrinterRun(m_previous_run);
        ViewPrinting::SetWatermarkPrompt(m_previous_prompt);
        SetFolderLauncher(m_previous_launcher);
    }

    void UseScript(int mode, int pages = 3)
    {
        fixture = std::make_unique<PrintingView>(GeneratedParagraphs(pages), mode);
    }
    ViewPrinting& printing() { return ViewPrinting::Of(*fixture->view); }

    // Answers the print dialog with OK, the file dialog with the path.
    void AnswerDialogs(ScopedModalAnswers& answers, const wxString& path)
    {
        answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
        answers.AnswerNextDialog([path](wxDialog& dialog) { return AnswerFileDialog(dialog, path); });
    }

    FakeMainWindow main;
    std::unique_ptr<PrintingView> fixture;
    TempFolder folder;
    std::vector<size_t> printed_pages;
    std::vector<wxString> printed_titles;
    std::vector<int> modes_while_printing;
    std::vector<bool> printer_answers;
    WatermarkAnswer watermark_answer;
    std::vector<wxString> shown_folders;

private:
    ViewPrinting::PrinterRun m_previous_run;
    ViewPrinting::WatermarkPrompt m_previous_prompt;
    FolderLauncher m_previous_launcher;
};

TEST_F(ViewPrintingTest, PrintInContinuousModePrintsNormalPagesAndReturns)
{
    UseScript(kViewNormal);
    const uint32_t normal_pages = fixture->script().pagecount;
    fixture->view->SetViewMode(kViewContinuous);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Print");
        return wxID_OK;
    });
    printing().Print();
    ASSERT_EQ(printed_pages.size(), 1u);
    EXPECT_EQ(printed_pages[0], normal_pages);
    EXPECT_EQ(modes_while_printing[0], kViewNormal);
    EXPECT_EQ(printed_titles[0], "Fixture");
    EXPECT_EQ(fixture->view->GetViewMode(), kViewContinuous);
}

TEST_F(ViewPrintingTest, CancelledPrintDialogPrintsNothingAndReturnsTheMode)
{
    UseScript(kViewContinuous);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    printing().Print();
    EXPECT_TRUE(printed_pages.empty());
    EXPECT_EQ(fixture->view->GetViewMode(), kViewContinuous);
}

TEST_F(ViewPrintingTest, IncludedTitlePageIsPrintedBeforeTheScript)
{
    UseScript(kViewNormal);
    const uint32_t script_pages = fixture->script().pagecount;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto* title = wxDynamicCast(dialog.FindWindow(PrintDialog::ID_TITLE_PAGE), wxCheckBox);
        title->SetValue(true);
        return wxID_OK;
    });
    printing().Print();
    ASSERT_EQ(printed_pages.size(), 1u);
    EXPECT_EQ(printed_pages[0], script_pages + 1);
    EXPECT_TRUE(fixture->script().IsShowingScript());
}

TEST_F(ViewPrintingTest, BatchPdfWritesOneFilePerWatermarkLineInOrder)
{
    UseScript(kViewNormal);
    watermark_answer = {WatermarkAnswer::kPdf, "\n  Blue \n\nCopy 2"};
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Batch Watermark PDF");
        return wxID_OK;
    });
    answers.AnswerNextDialog(
        [this](wxDialog& dialog) { return AnswerFileDialog(dialog, folder.File("Pilot.pdf")); });
    printing().BatchWatermark();
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Pilot - Blue.pdf")));
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Pilot - Copy 2.pdf")));
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Pilot.pdf")));
    ASSERT_EQ(shown_folders.size(), 1u);
    EXPECT_EQ(shown_folders[0], folder.path);
}

TEST_F(ViewPrintingTest, BatchPdfLeavesAnExistingFileOnNoAndStopsOnCancel)
{
    UseScript(kViewNormal);
    const wxString second = folder.File("Pilot - Two.pdf");
    wxFFile(second, "w").Write("kept");
    const wxArrayString lines = ViewPrinting::SplitWatermarks("One\nTwo\nThree");
    {
        ScopedModalAnswers answers;
        AnswerDialogs(answers, folder.File("Pilot.pdf"));
        answers.AnswerNextMessage(wxID_NO);
        printing().BatchWatermarkPDF(lines);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, "Overwrite existing 'Pilot - Two.pdf'?");
    }
    EXPECT_EQ(ReadWholeFile(second), "kept");
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Pilot - One.pdf")));
    EXPECT_TRUE(wxFileName::FileExists(folder.File("Pilot - Three.pdf")));
    EXPECT_EQ(shown_folders.size(), 1u);

    wxRemoveFile(folder.File("Pilot - Three.pdf"));
    ScopedModalAnswers answers;
    AnswerDialogs(answers, folder.File("Pilot.pdf"));
    answers.AnswerNextMessage(wxID_YES);
    answers.AnswerNextMessage(wxID_CANCEL);
    printing().BatchWatermarkPDF(lines);
    EXPECT_EQ(ReadWholeFile(second), "kept");
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Pilot - Three.pdf")));
    EXPECT_EQ(shown_folders.size(), 1u);
}

TEST_F(ViewPrintingTest, BatchPrintStopsAtTheFirstCopyNotPrinted)
{
    UseScript(kViewNormal);
    CapturedLog log;
    printer_answers = {true, false, true};
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Batch Watermark Print");
        return wxID_OK;
    });
    printing().BatchWatermarkPrint(ViewPrinting::SplitWatermarks("Blue\nPink\nGreen"));
    ASSERT_EQ(printed_titles.size(), 2u);
    EXPECT_EQ(printed_titles[0], "Fixture - Blue");
    EXPECT_EQ(printed_titles[1], "Fixture - Pink");
    EXPECT_EQ(log.Count("ScriptViewer::DoPrint(): Printing cancelled"), 1u);
}

TEST_F(ViewPrintingTest, BatchWithoutWatermarkLinesSaysSo)
{
    UseScript(kViewContinuous);
    watermark_answer = {WatermarkAnswer::kPdf, " \n\t\n"};
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    printing().BatchWatermark();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "You must specify one or more watermarks.");
    EXPECT_EQ(answers.Messages()[0].caption, "No Watermarks");
    EXPECT_EQ(fixture->view->GetViewMode(), kViewContinuous);
}

TEST_F(ViewPrintingTest, CreatePdfOntoAnUnwritablePathWarnsAndReturnsTheMode)
{
    UseScript(kViewContinuous);
    // Not even root creates files in /proc.
    ScopedModalAnswers answers;
    AnswerDialogs(answers, "/proc/Pilot.pdf");
    answers.AnswerNextMessage(wxID_OK);
    printing().CreatePDF();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Unable to write to '/proc/Pilot.pdf'\n\nCheck that the file is not currently in use.");
    EXPECT_EQ(answers.Messages()[0].caption, "Create PDF");
    EXPECT_EQ(fixture->view->GetViewMode(), kViewContinuous);
}

TEST_F(ViewPrintingTest, CreatePdfWritesTheChosenFile)
{
    UseScript(kViewNormal);
    ScopedModalAnswers answers;
    AnswerDialogs(answers, folder.File("Pilot.pdf"));
    printing().CreatePDF();
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(RunTool({"pdfinfo", folder.File("Pilot.pdf")}).output.Contains("Pages:"));
}

TEST_F(ViewPrintingTest, PaperFollowsTheDocumentsPageSize)
{
    UseScript(kViewNormal, 1);
    EXPECT_EQ(printing().GetPrintData().GetPaperId(), wxPAPER_LETTER);
    SetPaper(*fixture, 2100, 2970);
    EXPECT_EQ(printing().GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_TRUE(printing().GetPrintData().GetCollate());
    // A size no paper has keeps the paper chosen before.
    SetPaper(*fixture, 2000, 2000);
    EXPECT_EQ(printing().GetPrintData().GetPaperId(), wxPAPER_A4);
}

TEST_F(ViewPrintingTest, PreviewShowsNormalPagesWhileTheViewStaysContinuous)
{
    UseScript(kViewContinuous);
    printing().PrintPreview();
    EXPECT_EQ(fixture->view->GetViewMode(), kViewContinuous);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window))
            preview = frame;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    preview->Close(true);
    wxTheApp->ProcessIdle();
}

}  // namespace
