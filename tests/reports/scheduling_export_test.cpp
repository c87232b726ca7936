// The Open Scheduling Format export of the small tagged script against its
// golden file; the one scene of a script without headings; a target that
// cannot be replaced stays as it was.
#include "documents/document.h"
#include "fixtures/test_document_view.h"
#include "reports/schedulingexport.h"
#include "reports/tagging_fixture.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

namespace {

class SchedulingExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = wxFileName::CreateTempFileName("tags-osf");
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder);
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }
    wxString ReadAll(const wxString& path)
    {
        wxFFile in(path, "rb");
        wxString text;
        in.ReadAll(&text, wxConvUTF8);
        return text;
    }

    wxString folder;
};

TEST_F(SchedulingExportTest, EveryScenesWithItsCastAndTagsAndEveryCategory)
{
    auto screenplay = BuildTaggedScript();
    screenplay->uuid = "0c7a3f1e-5d2b-4c8e-9a61-2f4b7d9e0a13";
    screenplay->pagecount = 3;
    const wxString path = folder + "/plan.xml";
    SchedulingExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Export());

    wxXmlDocument document;
    ASSERT_TRUE(document.Load(path)) << "well-formed";
    const wxXmlNode* root = document.GetRoot();
    EXPECT_EQ(root->GetAttribute("type"), "Open Scheduling Export Format");
    const wxXmlNode* scenes = root->GetChildren()->GetNext();
    ASSERT_EQ(scenes->GetName(), "scenes");
    int count = 0;
    for (const wxXmlNode* scene = scenes->GetChildren(); scene != nullptr; scene = scene->GetNext())
        ++count;
    EXPECT_EQ(count, 3) << "three scenes; the cue before the first heading makes none";
    ExpectGolden("scheduling.xml", ReadAll(path));
}

TEST_F(SchedulingExportTest, AScriptWithoutHeadingsOrCuesIsOneSceneOfOneEighth)
{
    auto screenplay = BuildScreenplay({{Element::Action, "A lamp."}});
    screenplay->tag_categories.clear();
    const wxString path = folder + "/one.xml";
    SchedulingExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Export());
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const wxXmlNode* scenes = document.GetRoot()->GetChildren()->GetNext();
    const wxXmlNode* scene = scenes->GetChildren();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetNext(), nullptr);
    EXPECT_EQ(scene->GetAttribute("scene_heading"), "NONE");
    EXPECT_EQ(scene->GetAttribute("length_eighths"), "1/8");
    EXPECT_EQ(scene->GetAttribute("length_time"), "0:07");
    EXPECT_EQ(scene->GetChildren(), nullptr) << "no cast, no tags";
    const wxXmlNode* categories = scenes->GetNext();
    EXPECT_EQ(categories->GetName(), "tag_categories");
    EXPECT_EQ(categories->GetChildren(), nullptr);
}

TEST_F(SchedulingExportTest, ATargetThatCannotBeReplacedIsLeftAsItWas)
{
    auto screenplay = BuildTaggedScript();
    // A folder with a file in it stands where the file should go.
    const wxString target = folder + "/busy.xml";
    wxFileName::Mkdir(target);
    wxFFile(target + "/inside", "wb").Write(wxString("kept"));
    SchedulingExporter exporter(*screenplay, target);
    EXPECT_FALSE(exporter.Export());
    EXPECT_TRUE(wxDirExists(target));
    EXPECT_EQ(ReadAll(target + "/inside"), "kept");
    wxArrayString left;
    wxDir::GetAllFiles(folder, &left);
    EXPECT_EQ(left.size(), 1u) << "no temporary file is left behind";
}

TEST_F(SchedulingExportTest, TheDocumentsEntryAddsTheExtensionOnlyToANameWithout)
{
    ScopedTestDocumentViews views;
    Document document(nullptr, "Plan");
    FillScreenplay(*document.GetScreenplay(), {{Element::SceneHeading, "INT. ROOM - DAY"}});
    ASSERT_TRUE(ExportAsScheduling(document, folder + "/plan"));
    EXPECT_TRUE(wxFileExists(folder + "/plan.xml"));
    EXPECT_FALSE(wxFileExists(folder + "/plan"));
    ASSERT_TRUE(ExportAsScheduling(document, folder + "/plan.osf"));
    EXPECT_TRUE(wxFileExists(folder + "/plan.osf"));
}

}  // namespace
