#include "printing_fixture.h"

#include "printing/vlprintout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The share of dark pixels of an image: text drawn on white paper.
double DarkShare(const wxImage& image)
{
    const unsigned char* rgb = image.GetData();
    const long count = static_cast<long>(image.GetWidth()) * image.GetHeight();
    long dark = 0;
    for (long i = 0; i < count; ++i)
        if (rgb[3 * i] < 128 && rgb[3 * i + 1] < 128 && rgb[3 * i + 2] < 128)
            ++dark;
    return static_cast<double>(dark) / count;
}

TEST(VLPrintoutTest, DrawsEachPageOntoAMemoryContextAtThePapersScale)
{
    PrintingView fixture(GeneratedParagraphs(3), kViewNormal);
    VLPrintout printout(fixture.script(), nullptr, "Pilot");
    printout.SetMode(VLPrintout::kScriptPages);
    // US Letter at 100 pixels per inch.
    wxBitmap bitmap(850, 1100, 24);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(850, 1100);
    printout.SetPaperRectPixels(wxRect(0, 0, 850, 1100));
    printout.SetPageSizeMM(216, 279);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(100, 100);
    printout.OnPreparePrinting();
    ASSERT_EQ(printout.GetPrintedPageCount(), fixture.script().pagecount);
    int min_page = 0;
    int max_page = 0;
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&min_page, &max_page, &from, &to);
    EXPECT_EQ(max_page, static_cast<int>(fixture.script().pagecount));
    EXPECT_FALSE(printout.HasPage(max_page + 1));

    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.OnBeginPrinting();
    EXPECT_TRUE(fixture.view->IsPrinting());
    ASSERT_TRUE(printout.OnPrintPage(1));
    printout.OnEndPrinting();
    EXPECT_FALSE(fixture.view->IsPrinting());
    dc.SelectObject(wxNullBitmap);
    const wxImage page = bitmap.ConvertToImage();
    // Text fills the page between its margins and nothing lies outside them.
    EXPECT_GT(DarkShare(page), 0.01);
    EXPECT_EQ(DarkShare(page.GetSubImage(wxRect(0, 0, 850, 60))), 0.0);
    EXPECT_EQ(DarkShare(page.GetSubImage(wxRect(800, 0, 50, 1100))), 0.0);
}

}  // namespace
