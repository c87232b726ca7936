// Element highlighting on paper: printed and PDF pages tint a highlighted
// character's cue and speech only when the print option asks for it.
#include "printing_fixture.h"

#include "foundation/colours.h"
#include "model/pageinfo.h"
#include "printing/outputchoices.h"
#include "printing/outputpage.h"
#include "printing/pdfoutput.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

const wxColour kRuleColour(255, 0, 0);

void AddMaraRule(Screenplay& script)
{
    HighlightRule rule;
    rule.type = HighlightRule::kCharacterCues;
    rule.text = "MARA";
    rule.colour = kRuleColour;
    script.highlight_rules.push_back(rule);
}

int TintPixels(const wxImage& image, int tolerance)
{
    const wxColour tint = BlendColours(kRuleColour, *wxWHITE, 0.5);
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += std::abs(image.GetRed(x, y) - tint.Red()) <= tolerance &&
                             std::abs(image.GetGreen(x, y) - tint.Green()) <= tolerance &&
                             std::abs(image.GetBlue(x, y) - tint.Blue()) <= tolerance
                         ? 1
                         : 0;
    return count;
}

wxImage DrawOutputPage(Screenplay& script, const PrintOptions& options)
{
    OutputPageDrawer drawer(script, options);
    const double scale = 850.0 / drawer.PageWidth();
    wxBitmap bitmap(850, static_cast<int>(drawer.PageHeight() * scale) + 1, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        drawer.DrawPage(dc, *script.paginator->GetPage(1), scale, wxString());
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

TEST(ElementHighlightingOutput, PrintedPagesAreTintedOnlyWhenTheOptionIsChosen)
{
    PrintingView fixture(SmallScript(), kViewNormal);
    AddMaraRule(fixture.script());
    PrintOptions options;
    EXPECT_EQ(TintPixels(DrawOutputPage(fixture.script(), options), 0), 0);
    options.element_highlighting = true;
    // The cue and its line of dialogue.
    EXPECT_GT(TintPixels(DrawOutputPage(fixture.script(), options), 0), 500);
    options.black_and_white = true;
    EXPECT_EQ(TintPixels(DrawOutputPage(fixture.script(), options), 0), 0);
}

TEST(ElementHighlightingOutput, PdfPagesAreTintedOnlyWhenTheOptionIsChosen)
{
    PrintingView fixture(SmallScript(), kViewNormal);
    AddMaraRule(fixture.script());
    TempFolder folder;
    const auto tinted = [&](bool chosen) {
        OutputChoices choices;
        choices.options.element_highlighting = chosen;
        const wxString pdf = folder.File(chosen ? "tinted.pdf" : "plain.pdf");
        EXPECT_TRUE(PDFOutput(fixture.script(), choices, pdf).Export(wxString()));
        const wxString png = folder.File(chosen ? "tinted" : "plain");
        EXPECT_EQ(RunTool({"pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, png}).code, 0);
        wxImage image;
        EXPECT_TRUE(image.LoadFile(png + ".png", wxBITMAP_TYPE_PNG));
        return image.IsOk() ? TintPixels(image, 3) : -1;
    };
    EXPECT_EQ(tinted(false), 0);
    EXPECT_GT(tinted(true), 100);
}

}  // namespace
