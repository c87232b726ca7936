// Older binary Final Draft files opened by name into the notebook (as the
// command line and the open dialog do), and one without the signature.
#include "documents/notebook_fixture.h"
#include "interchange/interchange_helpers.h"

namespace {

using FDROpenTest = OpenDocumentsTest;

// A binary head with the signature and a font name, then three paragraphs
// ended by carriage returns.
const std::string kScript = std::string("\xFD\0\0\0Courier\0", 12) +
                            "INT. LIGHTHOUSE - NIGHT\rMARA\rDark again.\r";

TEST_F(FDROpenTest, AnOlderFinalDraftFileOpensByItsExtensionInAnyCase)
{
    for (const char* name : {"Keeper.fdr", "Keeper2.FDR", "Template.fdt"}) {
        ASSERT_TRUE(notebook->OpenDocument(WriteTestFile(name, kScript))) << name;
        Document* document = notebook->GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetName(), wxFileName(name).GetName());
        EXPECT_TRUE(document->GetFilePath().empty()) << "an import is a new, untitled script";
        const std::vector<ElementText> expected = {{kSceneHeading, "INT. LIGHTHOUSE - NIGHT"},
                                                   {kCharacter, "MARA"},
                                                   {kDialogue, "Dark again."}};
        std::vector<ElementText> script = DescribeScript(*document->GetScreenplay());
        script.resize(std::min(script.size(), expected.size()));
        EXPECT_EQ(script, expected) << name;
        EXPECT_NE(document->GetScreenplay()->characters.Index("MARA"), wxNOT_FOUND)
            << "the lists come from the script";
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(FDROpenTest, AFileWithoutTheSignatureSaysSoAndLeavesNoTab)
{
    Open(MakeNativeFile("Pilot"));
    const size_t tabs = notebook->GetPageCount();
    const wxString path = WriteTestFile("Plain.fdr", "INT. LIGHTHOUSE - NIGHT\rMARA\r");
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(notebook->OpenDocument(path));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Unable to import document '" + path + "'.\n\nThe file may be of an incorrect or unknown type.");
    EXPECT_EQ(notebook->GetPageCount(), tabs);
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Pilot");
}

}  // namespace
