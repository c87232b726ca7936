// Older binary Final Draft files opened by name into the notebook (as the
// command line and the open dialog do), and one without the signature.
#include "documents/notebook_fixture.h"
#include "interchange/interchange_helpers.h"

namespace {

using FDROpenTest = OpenDocumentsTest;

// A binary head with the signature and a font name, then three paragraphs
// ended by carriage returns.
const std::string kFdrScript = std::string("\xFD\0\0\0Courier\0", 12) +
                            "INT. LIGHTHOUSE - NIGHT\rMARA\rDark again.\r";

TEST_F(FDROpenTest, AnOlderFinalDraftFileOpensByItsExtensionInAnyCase)
{
    for (const char* name : {"Keeper.fdr", "Keeper2.FDR", "Template.fdt"}) {
        ASSERT_TRUE(notebook->OpenDocument(WriteTestFile(name, kFdrScript))) << name;
        Document* document = notebook->GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetName(), wxFileName(name).GetName());
        EXPECT_TRUE(document->GetFilePath().empty()) << "an import is a new, untitled script";
        // The new script's own empty paragraph stays after the imported ones.
        const std::vector<ElementText> expected = {{kSceneHeading, "INT. LIGHTHOUSE - NIGHT"},
                                                   {kCharacter, "MARA"},
                                                   {kDialogue, "Dark again."},
                                                   {kNormalText, ""}};
        EXPECT_EQ(DescribeScript(*document->GetScreenplay()), expected) << name;
        EXPECT_NE(document->GetScreenplay()->characters.Index("MARA"), wxNOT_FOUND)
            << "the lists come from the script";
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(FDROpenTest, AFileWithoutTheSignatureSaysSoAndLeavesNoTab)
{
    Open(MakeNativeFile("Pilot"));
    ExpectImportRefused(WriteTestFile("Plain.fdr", "INT. LIGHTHOUSE - NIGHT\rMARA\r"));
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Pilot");
}

}  // namespace
