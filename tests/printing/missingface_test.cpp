// A script from another program that names a fixed-pitch face this machine
// lacks is laid out, drawn and written to PDF in the program's screenplay
// face, while it keeps the name it came with.
#include "printing_fixture.h"

#include "fixtures/script_generator.h"
#include "foundation/installedfaces.h"
#include "interchange/fdximport.h"
#include "model/fontcache.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"

#include <string>

namespace {

constexpr char kMissingFace[] = "Courier Prime";

std::string EscapedXml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The generated script of about that many pages as a Final Draft file
// whose element settings and runs all name the face.
std::string GeneratedFDX(int pages, const std::string& face)
{
    static const char* const kTypes[] = {"General",       "Scene Heading", "Action",     "Character",
                                         "Parenthetical", "Dialogue",      "Transition", "Shot"};
    const std::string font = " Font=\"" + face + "\"";
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                      "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"5\">\n";
    for (const char* type : kTypes)
        out += std::string("<ElementSettings Type=\"") + type + "\"><FontSpec" + font +
               " Size=\"12\" Style=\"\"/></ElementSettings>\n";
    out += "<Content>\n";
    for (const GeneratedParagraph& p : GenerateScript(pages)) {
        out += std::string("<Paragraph Type=\"") + kTypes[static_cast<int>(p.element)] + "\"><Text" + font +
               ">" + EscapedXml(p.text) + "</Text></Paragraph>\n";
    }
    out += "</Content>\n</FinalDraft>\n";
    return out;
}

void ImportInto(PrintingView& view, const wxString& path)
{
    FDXImporter importer(view.script(), path);
    ASSERT_TRUE(importer.Run());
    view.view->SetupMetrics();
    view.script().paginator->Reset();
    view.script().paginator->Finish();
}

TEST(MissingFaceTest, AScriptNamingAMissingFixedPitchFacePaginatesAndPrintsInTheScreenplayFace)
{
    if (IsFaceInstalled(kMissingFace))
        GTEST_SKIP() << kMissingFace << " is installed here";
    TempFolder folder;
    const wxString missing_path = folder.File("missing.fdx");
    const wxString plain_path = folder.File("plain.fdx");
    wxFFile(missing_path, "wb").Write(GeneratedFDX(120, kMissingFace));
    wxFFile(plain_path, "wb").Write(GeneratedFDX(120, kFDXDefaultFace));

    PrintingView missing({{Element::NormalText, ""}}, kViewNormal);
    PrintingView plain({{Element::NormalText, ""}}, kViewNormal);
    ImportInto(missing, missing_path);
    ImportInto(plain, plain_path);

    // The document keeps the face the file named, so that it goes back out
    // under that name.
    EXPECT_EQ(missing.script().styles[kDialogue]->font, kMissingFace);
    EXPECT_EQ(missing.Nth(3)->GetLeaf(0)->format->font, kMissingFace);
    EXPECT_EQ(DrawingFace(kMissingFace), ScreenplayFace());
    EXPECT_EQ(DrawingFace("No Such Sans"), "No Such Sans");

    ASSERT_GE(plain.script().pagecount, 100u);
    EXPECT_EQ(missing.script().pagecount, plain.script().pagecount);
    for (uint32_t page : {1u, 50u, plain.script().pagecount})
        EXPECT_EQ(LaidOutText(missing.script(), page), LaidOutText(plain.script(), page)) << page;

    // The PDF embeds the screenplay face, never a proportional stand-in.
    const wxString pdf = folder.File("missing.pdf");
    OutputChoices choices;
    choices.all_pages = false;
    choices.first_page = 1;
    choices.last_page = 3;
    ASSERT_TRUE(PDFOutput(missing.script(), choices, pdf).Export(wxString()));
    const wxString fonts = RunTool({"pdffonts", pdf}).output;
    wxString expected = ScreenplayFace();
    expected.Replace(" ", "");
    EXPECT_TRUE(fonts.Contains(expected)) << fonts;
    EXPECT_FALSE(fonts.Contains("Sans")) << fonts;
}

}  // namespace
