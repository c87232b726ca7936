// Notes on paper and in PDF: only when the print options include them, as
// an icon and the note's text in the left margin, and in PDF also as a text
// annotation.
#include "printing_fixture.h"

#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "printing/outputchoices.h"
#include "printing/outputnotes.h"
#include "printing/outputpage.h"
#include "printing/pdfoutput.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// The first page of a small generated script, with a note on its second
// and its fifth paragraph.
class OutputNotesTest : public ::testing::Test {
protected:
    OutputNotesTest() : fixture(GeneratedParagraphs(3), kViewNormal)
    {
        for (size_t n : {1, 4}) {
            Paragraph* p = fixture.Nth(n);
            p->has_note = true;
            p->EditExtras().note = n == 1 ? "Zebrafinch<br>kettle" : "Quokka";
        }
    }

    OutputChoices Choices(bool notes) const
    {
        OutputChoices choices;
        choices.all_pages = false;
        choices.first_page = 1;
        choices.last_page = 1;
        choices.options.include_notes = notes;
        return choices;
    }

    PrintingView fixture;
    TempFolder folder;
};

// The page drawn onto white paper at one pixel a view unit.
wxImage DrawFirstPage(Screenplay& script, bool notes)
{
    PrintOptions options;
    options.include_notes = notes;
    OutputPageDrawer drawer(script, options);
    wxBitmap bitmap(drawer.PageWidth(), drawer.PageHeight(), 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawer.DrawPage(dc, *script.paginator->GetPage(1), 1.0, wxString());
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

// Pixels of the note icon's yellow inside the rectangle.
int YellowPixels(const wxImage& image, const wxRect& rect)
{
    int count = 0;
    for (int y = rect.y; y < rect.GetBottom(); ++y)
        for (int x = rect.x; x < rect.GetRight(); ++x)
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 218 && image.GetBlue(x, y) == 108)
                ++count;
    return count;
}

// Dark pixels (text) inside the rectangle.
int DarkPixels(const wxImage& image, const wxRect& rect)
{
    int count = 0;
    for (int y = rect.y; y < rect.GetBottom(); ++y)
        for (int x = rect.x; x < rect.GetRight(); ++x)
            if (image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160)
                ++count;
    return count;
}

}  // namespace

TEST_F(OutputNotesTest, EachNotedParagraphGetsOneIconLevelWithItsFirstLineInTheLeftMargin)
{
    Screenplay& script = fixture.script();
    const PageInfo& page = *script.paginator->GetPage(1);
    const int ppi = fixture.view->GetHorizontalPixelsPerInch();
    const std::vector<OutputNote> notes = FindPageNotes(script, page, ppi, fixture.view->GetYScaleAdjust());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, "Zebrafinch\nkettle");
    EXPECT_EQ(notes[1].text, "Quokka");
    EXPECT_LT(notes[0].icon.y, notes[1].icon.y);
    const int margin = static_cast<int>(script.margin_left / 254.0 * ppi);
    for (const OutputNote& note : notes)
        EXPECT_LE(note.icon.GetRight(), margin);
    // Level with the paragraph's first cell.
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& cell = page.layout[i];
        if (cell.text_cell != 0 && cell.range_start.paragraph == fixture.Nth(4) && cell.range_start.offset == 0) {
            EXPECT_NEAR(notes[1].icon.y, cell.y * fixture.view->GetYScaleAdjust(), 1.0);
        }
    }
}

TEST_F(OutputNotesTest, ThePrintedPageDrawsTheNotesOnlyWhenChosen)
{
    Screenplay& script = fixture.script();
    const int ppi = fixture.view->GetHorizontalPixelsPerInch();
    const int margin = static_cast<int>(script.margin_left / 254.0 * ppi);
    const wxImage without = DrawFirstPage(script, false);
    const wxImage with = DrawFirstPage(script, true);
    const wxRect left_margin(0, 0, margin - 2, with.GetHeight());
    EXPECT_EQ(YellowPixels(without, left_margin), 0);
    EXPECT_EQ(DarkPixels(without, left_margin), 0);
    // Two icons of 16 by 16 (the yellow inside their highlight, less the
    // turned-up corner), and their texts.
    EXPECT_GE(YellowPixels(with, left_margin), 2 * 50);
    EXPECT_GT(DarkPixels(with, left_margin), 20);
    // The script's text is the same with or without the notes.
    const wxRect text_area(margin, 0, with.GetWidth() - margin, with.GetHeight());
    EXPECT_EQ(DarkPixels(with, text_area), DarkPixels(without, text_area));
}

TEST_F(OutputNotesTest, ThePdfCarriesTheNotesOnlyWhenChosen)
{
    const wxString plain = folder.File("plain.pdf");
    const wxString noted = folder.File("noted.pdf");
    ASSERT_TRUE(PDFOutput(fixture.script(), Choices(false), plain).Export(wxString()));
    ASSERT_TRUE(PDFOutput(fixture.script(), Choices(true), noted).Export(wxString()));

    const wxString plain_text = RunTool({"pdftotext", "-raw", plain, "-"}).output;
    const wxString noted_text = RunTool({"pdftotext", "-raw", noted, "-"}).output;
    EXPECT_FALSE(plain_text.Contains("Zebrafinch")) << plain_text;
    EXPECT_TRUE(noted_text.Contains("Zebrafinch")) << noted_text;
    EXPECT_TRUE(noted_text.Contains("Quokka")) << noted_text;

    // Each note is also a text annotation holding its whole text.
    const wxString plain_qdf = folder.File("plain-qdf.pdf");
    const wxString noted_qdf = folder.File("noted-qdf.pdf");
    ASSERT_EQ(RunTool({"qpdf", "--qdf", "--object-streams=disable", plain, plain_qdf}).code, 0);
    ASSERT_EQ(RunTool({"qpdf", "--qdf", "--object-streams=disable", noted, noted_qdf}).code, 0);
    EXPECT_FALSE(ReadWholeFile(plain_qdf).Contains("/Subtype /Text"));
    const wxString body = ReadWholeFile(noted_qdf);
    EXPECT_TRUE(body.Contains("/Contents (Zebrafinch\\nkettle)")) << "no annotation for the first note";
    EXPECT_TRUE(body.Contains("/Contents (Quokka)")) << "no annotation for the second note";
    EXPECT_EQ(RunTool({"qpdf", "--check", noted}).code, 0);
}

TEST_F(OutputNotesTest, AProtectedPdfKeepsItsNotes)
{
    OutputChoices choices = Choices(true);
    choices.password = "secret words";
    const wxString path = folder.File("protected.pdf");
    ASSERT_TRUE(PDFOutput(fixture.script(), choices, path).Export(wxString()));
    const wxString decrypted = folder.File("decrypted.pdf");
    const wxString password_file = folder.File("password.txt");
    {
        wxFFile file(password_file, "w");
        file.Write("secret words");
    }
    ASSERT_EQ(RunTool({"qpdf", "--password-file=" + password_file, "--decrypt", "--qdf",
                       "--object-streams=disable", path, decrypted})
                  .code,
              0);
    EXPECT_TRUE(ReadWholeFile(decrypted).Contains("/Contents (Quokka)"));
}
