// Final Draft XML files opened by name into the notebook (as the command
// line and the open dialog do), a failed import, and Save As to ".fdx".
#include "documents/notebook_fixture.h"
#include "foundation/folders.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/ffile.h>
#include <wx/xml/xml.h>

namespace {

class FDXOpenTest : public OpenDocumentsTest {
protected:
    wxString Write(const wxString& name, const std::string& bytes)
    {
        const wxString path = folder + "/" + name;
        wxFFile(path, "wb").Write(bytes.data(), bytes.size());
        return path;
    }
};

const char kFdxScript[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft><Content>"
                       "<Paragraph Type=\"Scene Heading\"><Text>INT. LIGHTHOUSE - NIGHT</Text></Paragraph>"
                       "<Paragraph Type=\"Character\"><Text>MARA</Text></Paragraph>"
                       "<Paragraph Type=\"Dialogue\"><Text>Dark again.</Text></Paragraph>"
                       "</Content></FinalDraft>";

TEST_F(FDXOpenTest, AFinalDraftFileOpensByItsExtensionInAnyCase)
{
    for (const char* name : {"Keeper.fdx", "Keeper2.FDX", "Template.fdxt"}) {
        const size_t tabs = notebook->GetPageCount();
        ASSERT_TRUE(notebook->OpenDocument(Write(name, kFdxScript))) << name;
        Document* document = notebook->GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetName(), wxFileName(name).GetName());
        EXPECT_TRUE(document->GetFilePath().empty()) << "an import is a new, untitled script";
        Screenplay& script = *document->GetScreenplay();
        EXPECT_EQ(script.root->GetText(), "INT. LIGHTHOUSE - NIGHT");
        EXPECT_EQ(script.root->GetNext()->GetNext()->GetText(), "Dark again.");
        EXPECT_NE(script.characters.Index("MARA"), wxNOT_FOUND) << "the lists come from the script";
        EXPECT_GE(notebook->GetPageCount(), tabs);
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(FDXOpenTest, AFailedImportSaysSoAndLeavesNoTab)
{
    Open(MakeNativeFile("Pilot"));
    ExpectImportRefused(Write("Broken.fdx", "<FinalDraft><Content><Paragraph><Text>cut off"));
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Pilot");
}

TEST_F(FDXOpenTest, SaveAsWithTheFinalDraftExtensionExportsACopy)
{
    const wxString previous = SetProgramDataFolder(SourceTreePath("resources"));
    Document* document = Open(MakeNativeFile("Pilot", "The lamp goes out."));
    document->SetModified(true);
    const wxString own = document->GetFilePath();
    answers.AnswerNextMessage(wxID_OK);
    const bool saved = document->SaveToChosenPath(folder + "/Copy.FDX", false, false);
    SetProgramDataFolder(previous);
    ASSERT_TRUE(saved);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Export a copy to Final Draft (.fdx) instead of saving as '.orvane'?");
    EXPECT_EQ(document->GetFilePath(), own);
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_TRUE(document->IsModified());
    wxXmlDocument written;
    ASSERT_TRUE(written.Load(folder + "/Copy.FDX"));
    EXPECT_EQ(written.GetRoot()->GetName(), "FinalDraft");
}

}  // namespace
