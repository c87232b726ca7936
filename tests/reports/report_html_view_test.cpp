// The report window's view measures each word once per font and page: a
// page laid out in it is the same, pixel for pixel, as in the toolkit's own
// HTML window, also for the second page it is given.
#include "reports/reporthtmlview.h"
#include "reports/reportviewer.h"
#include "reports/tagging_fixture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>

namespace {

// The page as the view laid it out, drawn whole.
wxImage DrawnPage(wxHtmlWindow& view, const wxString& html)
{
    view.SetPage(html);
    wxHtmlContainerCell* page = view.GetInternalRepresentation();
    wxBitmap bitmap(page->GetWidth(), page->GetHeight());
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxHtmlRenderingInfo info;
        page->Draw(dc, 0, 0, 0, page->GetHeight(), info);
    }
    return bitmap.ConvertToImage();
}

// How many bytes of the two pictures differ; -1 when their sizes do.
long DifferingBytes(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    const size_t count = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight()) * 3;
    long differing = 0;
    for (size_t i = 0; i < count; ++i)
        differing += a.GetData()[i] != b.GetData()[i];
    return differing;
}

class ReportHtmlViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "views", wxDefaultPosition, wxSize(700, 500));
        plain = new wxHtmlWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 400));
        measured = new ReportHtmlView(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 400), wxHW_SCROLLBAR_AUTO,
                                      "report view");
    }
    void TearDown() override { frame->Destroy(); }

    void ExpectSameLayout(const wxString& html, const char* what)
    {
        const wxImage expected = DrawnPage(*plain, html);
        const wxImage shown = DrawnPage(*measured, html);
        EXPECT_GT(expected.GetHeight(), 20) << what;
        EXPECT_EQ(DifferingBytes(expected, shown), 0) << what;
        EXPECT_EQ(measured->ToText(), plain->ToText()) << what;
    }

    wxFrame* frame = nullptr;
    wxHtmlWindow* plain = nullptr;
    ReportHtmlView* measured = nullptr;
};

TEST_F(ReportHtmlViewTest, TaggingReportsAreLaidOutAsInThePlainView)
{
    auto screenplay = BuildTaggedScript();
    const std::vector<int> shown = {0, 1, 3};
    for (bool by_tag : {true, false}) {
        auto* report = new ReportViewer(nullptr, *screenplay);
        report->CollectSceneInfo();
        if (by_tag)
            report->TaggingReportByTag(shown);
        else
            report->TaggingReportByScene(shown);
        ExpectSameLayout(report->GetHtml(), by_tag ? "by tag" : "by scene");
        delete report;
    }
}

TEST_F(ReportHtmlViewTest, WordsRepeatedInOtherFontsAndSizesOnALaterPage)
{
    // The same words plain, bold, underlined, larger and wrapped in a
    // narrow cell: each font measures them anew.
    const wxString words = "Cast Props Cast WALTER, TOM, Cast ";
    wxString first = "<html><body><p>" + words + "<b>" + words + "</b><u>" + words + "</u></p>";
    for (int i = 0; i < 20; ++i)
        first += "<table width=\"30%\"><tr><td bgcolor=\"#FFCCCC\"><b><u>" + words + "</u></b></td></tr></table>";
    first += "</body></html>";
    ExpectSameLayout(first, "first page");
    const wxString second = "<html><body><font size=\"+2\">" + words + "<b>" + words + "</b></font><p><small>" +
                            words + "</small></p><pre>" + words + "</pre></body></html>";
    ExpectSameLayout(second, "second page, other sizes");
}

}  // namespace
