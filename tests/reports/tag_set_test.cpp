// Tag-set files: what is written, what a save and load keep, and the files
// the reader refuses or reads only in part.
#include "reports/tagset.h"
#include "reports/tagging_fixture.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/mstream.h>

namespace {

TagSetRead ReadText(const std::string& text, TagCategoryArray& categories)
{
    wxMemoryInputStream stream(text.data(), text.size());
    return ReadTagSet(stream, categories);
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"Orvane tag set\" version=\"42\">";

TEST(TagSetTest, SavedFileListsEveryCategoryAndReadsBackTheSame)
{
    const TagCategoryArray categories = {TagCategory("Cast", "#FF0000", "uuid-cast"),
                                         TagCategory("Props & \"Things\" <x>", "#3366CC", "uuid-props", false),
                                         TagCategory("", "red", "uuid-empty")};
    const wxString path = wxFileName::CreateTempFileName("tags-set");
    ASSERT_TRUE(WriteTagSetFile(path, categories));
    wxFFile in(path, "rb");
    wxString text;
    in.ReadAll(&text, wxConvUTF8);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<document type=\"Orvane tag set\" version=\"42\">\n"
              "  <tag_categories>\n"
              "    <tag_category name=\"Cast\" color=\"#FF0000\" show=\"true\" uuid=\"uuid-cast\"/>\n"
              "    <tag_category name=\"Props &amp; &quot;Things&quot; &lt;x&gt;\" color=\"#3366CC\" show=\"false\" "
              "uuid=\"uuid-props\"/>\n"
              "    <tag_category name=\"\" color=\"red\" show=\"true\" uuid=\"uuid-empty\"/>\n"
              "  </tag_categories>\n"
              "</document>\n");
    TagCategoryArray read = {TagCategory("Old", "#000000", "old")};
    ASSERT_EQ(ReadTagSetFile(path, read), TagSetRead::kRead);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, categories[i].name);
        EXPECT_EQ(read[i].color, categories[i].color);
        EXPECT_EQ(read[i].uuid, categories[i].uuid);
        EXPECT_EQ(read[i].show, categories[i].show);
    }
    wxRemoveFile(path);
}

TEST(TagSetTest, ATargetThatCannotBeReplacedFailsAndStaysAsItWas)
{
    // A folder with a file in it stands where the file should go.
    const wxString target = wxFileName::CreateTempFileName("tags-set");
    wxRemoveFile(target);
    ASSERT_TRUE(wxFileName::Mkdir(target));
    wxFFile(target + "/inside", "wb").Write(wxString("kept"));
    EXPECT_FALSE(WriteTagSetFile(target, {TagCategory("Cast", "#FF0000", "c")}));
    EXPECT_TRUE(wxFileExists(target + "/inside"));
    EXPECT_FALSE(WriteTagSetFile("/no-such-folder/tags.tagset", {}));
    wxFileName::Rmdir(target, wxPATH_RMDIR_RECURSIVE);
}

TEST(TagSetTest, AHugeFileIsRefusedUnreadAndChangesNothing)
{
    const wxString path = wxFileName::CreateTempFileName("tags-huge");
    {
        wxFile huge(path, wxFile::write);
        ASSERT_TRUE(huge.IsOpened());
        huge.Seek(20 * 1024 * 1024);
        huge.Write("x", 1);
    }
    TagCategoryArray categories = {TagCategory("Kept", "#123456", "kept")};
    EXPECT_EQ(ReadTagSetFile(path, categories), TagSetRead::kNotTagSet);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].name, "Kept");
    wxRemoveFile(path);
}

TEST(TagSetTest, DamagedForeignAndPartialFiles)
{
    struct Case {
        const char* name;
        std::string text;
        TagSetRead result;
        std::vector<std::string> names;  // the list afterwards
    };
    const std::vector<Case> cases = {
        {"not XML", "Cast,#FF0000", TagSetRead::kNotXml, {"Kept"}},
        {"empty", "", TagSetRead::kNotXml, {"Kept"}},
        {"truncated", std::string(kHead) + "<tag_categories><tag_category name=\"Ca", TagSetRead::kNotXml, {"Kept"}},
        {"another kind of set",
         "<document type=\"Orvane revision set\"><tag_categories><tag_category name=\"A\" color=\"\" uuid=\"u\" "
         "show=\"true\"/></tag_categories></document>",
         TagSetRead::kNotTagSet,
         {"Kept"}},
        {"type differing in case", "<document type=\"orvane tag set\"/>", TagSetRead::kNotTagSet, {"Kept"}},
        {"no type", "<document/>", TagSetRead::kNotTagSet, {"Kept"}},
        {"no category list", std::string(kHead) + "</document>", TagSetRead::kRead, {"Kept"}},
        {"entries without a uuid are skipped",
         std::string(kHead) + "<tag_categories><tag_category name=\"A\" color=\"#FF0000\" show=\"true\"/>"
                              "<tag_category name=\"B\" color=\"#FF0000\" show=\"true\" uuid=\"b\"/>"
                              "</tag_categories></document>",
         TagSetRead::kRead,
         {"B"}},
        {"only entries without a uuid",
         std::string(kHead) + "<tag_categories><tag_category name=\"A\" color=\"\" show=\"true\"/></tag_categories>"
                              "</document>",
         TagSetRead::kRead,
         {}},
        {"the last of two lists",
         std::string(kHead) + "<tag_categories><tag_category name=\"A\" color=\"\" show=\"true\" uuid=\"a\"/>"
                              "</tag_categories><other/><tag_categories><tag_category name=\"C\" color=\"\" "
                              "show=\"true\" uuid=\"c\"/></tag_categories></document>",
         TagSetRead::kRead,
         {"C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagCategoryArray categories = {TagCategory("Kept", "#123456", "kept")};
        EXPECT_EQ(ReadText(c.text, categories), c.result);
        std::vector<std::string> names;
        for (const TagCategory& category : categories)
            names.push_back(category.name.utf8_string());
        EXPECT_EQ(names, c.names);
    }
}

TEST(TagSetTest, ShowIsSetOnlyByTrueAndAnEmptyUuidGetsANewOne)
{
    TagCategoryArray categories;
    ASSERT_EQ(ReadText(std::string(kHead) +
                           "<tag_categories>"
                           "<tag_category name=\"A\" color=\"#FF0000\" show=\"TRUE\" uuid=\"\"/>"
                           "<tag_category name=\"B\" color=\"#FF0000\" show=\"1\" uuid=\"\"/>"
                           "<tag_category name=\"C\" color=\"#FF0000\" show=\"true\" uuid=\"c\"/>"
                           "</tag_categories></document>",
                       categories),
              TagSetRead::kRead);
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_FALSE(categories[0].show);
    EXPECT_FALSE(categories[1].show);
    EXPECT_TRUE(categories[2].show);
    EXPECT_EQ(categories[0].uuid.length(), 36u);
    EXPECT_NE(categories[0].uuid, categories[1].uuid);
    EXPECT_EQ(categories[2].uuid, "c");
}

}  // namespace
