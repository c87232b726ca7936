// HTML, Celtx, Adobe Story and Movie Magic files opened by name into the
// notebook (as the command line and the open dialog do), and the
// document's HTML and EPUB exports.
#include "documents/notebook_fixture.h"
#include "foundation/folders.h"
#include "interchange/html_test_helpers.h"

#include <wx/choicdlg.h>

namespace {

using ForeignOpenTest = OpenDocumentsTest;

const std::string kHtml = "<p class=\"scene\">INT. HALL</p><p class=\"character\">ANNA</p>";
const std::string kProject =
    "<RDF><cx:Document cx:localFile=\"s.html\" dc:title=\"S\">"
    "<cx:doctype RDF:resource=\"ScriptDocument\"/></cx:Document></RDF>";
const std::string kStory = "<AdobeStory><document><stream name=\"body\"><section><scene>"
                           "<paragraph element=\"SceneHeading\"><textRun>INT. HALL</textRun></paragraph>"
                           "<paragraph element=\"Character\"><textRun>ANNA</textRun></paragraph>"
                           "</scene></section></stream></document></AdobeStory>";

TEST_F(ForeignOpenTest, EachFormatOpensByItsExtension)
{
    const wxString folder = MakeTestFolder();
    const wxString files[] = {
        WriteTestFile("Hall.html", kHtml),
        WriteTestFile("Hall2.HTM", kHtml),
        WriteTestFile("Hall3.cxscript", kHtml),
        WriteZip(folder + "/Hall4.celtx", {{"project.rdf", kProject}, {"s.html", kHtml}}),
        WriteTestFile("Hall5.astx", kStory),
        WriteZip(folder + "/Hall6.stdoc", {{"document.xml", kStory}}),
    };
    for (const wxString& path : files) {
        ASSERT_TRUE(notebook->OpenDocument(path)) << path;
        Document* document = notebook->GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->GetFilePath().empty()) << "an import is a new, untitled script";
        const auto script = DescribeScript(*document->GetScreenplay());
        ASSERT_GE(script.size(), 2u) << path;
        EXPECT_EQ(script[0], (ElementText{kSceneHeading, "INT. HALL"})) << path;
        EXPECT_EQ(script[1], (ElementText{kCharacter, "ANNA"})) << path;
        EXPECT_NE(document->GetScreenplay()->characters.Index("ANNA"), wxNOT_FOUND) << path;
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(ForeignOpenTest, AMovieMagicFileIsNeverReadAndLeavesNoTab)
{
    Open(MakeNativeFile("Pilot"));
    ExpectImportRefused(WriteTestFile("Empty.mmsw", ""));
    ExpectImportRefused(WriteTestFile("Script.MMSW", "INT. HALL\n"));
    ExpectImportRefused(WriteTestFile("Broken.celtx", "not a zip"));
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Pilot");
}

TEST_F(ForeignOpenTest, TheDocumentsExportsAddTheirExtension)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    Document* document = Open(MakeNativeFile("Pilot"));
    ASSERT_NE(document, nullptr);
    const wxString bare = wxFileName(MakeTestFolder(), "Pilot").GetFullPath();
    ASSERT_TRUE(document->ExportAsHTML(bare));
    EXPECT_TRUE(wxFileName::FileExists(bare + ".html"));
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    ASSERT_TRUE(document->ExportAsEPUB(bare));
    EXPECT_TRUE(wxFileName::FileExists(bare + ".epub"));
    SetProgramDataFolder(previous);
}

}  // namespace
