#include "interchange/highland.h"

#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

namespace {

class HighlandImportTest : public ::testing::Test {
protected:
    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
};

wxString WriteHighland(const std::vector<std::pair<wxString, std::string>>& entries)
{
    const wxString path = wxFileName(MakeTestFolder(), "doc.highland").GetFullPath();
    wxFFileOutputStream file(path, "wb");
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries) {
        zip.PutNextEntry(name);
        zip.Write(bytes.data(), bytes.size());
    }
    zip.Close();
    return path;
}

TEST_F(HighlandImportTest, HighlandReadsTheFountainEntryInAnyFolder)
{
    const wxString path = WriteHighland({{"doc.textbundle/info.json", "{}"},
                                         {"doc.textbundle/text.fountain",
                                          "Title: Boxed\n\nINT. BOX - DAY\n\nDark.\n"}});
    HighlandImporter importer(*screenplay, path);
    ASSERT_TRUE(importer.Run());
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "Boxed");
    EXPECT_EQ(DescribeScript(*screenplay)[0], (ElementText{1, "INT. BOX - DAY"}));
}

// A text bundle may keep the script as "text.md"; with both entries the
// Fountain one is the script.
TEST_F(HighlandImportTest, TheTextMayBeAMarkdownEntryAndTheFountainEntryWins)
{
    const std::string markdown = "INT. BOX - DAY\n\nDark.\n";
    const std::string fountain = "EXT. FIELD - NIGHT\n\nGrass.\n";
    struct Case {
        const char* name;
        std::vector<std::pair<wxString, std::string>> entries;
        ElementText first;
    };
    const Case cases[] = {
        {"markdown only", {{"doc.textbundle/info.json", "{}"}, {"doc.textbundle/text.md", markdown}},
         {1, "INT. BOX - DAY"}},
        {"markdown first", {{"doc.textbundle/text.md", markdown}, {"doc.textbundle/text.fountain", fountain}},
         {1, "EXT. FIELD - NIGHT"}},
        {"fountain first", {{"doc.textbundle/text.fountain", fountain}, {"doc.textbundle/text.md", markdown}},
         {1, "EXT. FIELD - NIGHT"}},
    };
    for (const Case& c : cases) {
        auto script = std::make_unique<Screenplay>(nullptr);
        HighlandImporter importer(*script, WriteHighland(c.entries));
        ASSERT_TRUE(importer.Run()) << c.name;
        EXPECT_EQ(DescribeScript(*script)[0], c.first) << c.name;
    }
}

TEST_F(HighlandImportTest, BinaryJunkInTheEntryStillGivesAScript)
{
    std::string junk;
    for (int i = 0; i < 20000; ++i)
        junk += static_cast<char>((i * 131) % 256);
    HighlandImporter importer(*screenplay, WriteHighland({{"text.fountain", junk}}));
    EXPECT_TRUE(importer.Run());
    EXPECT_NE(screenplay->root, nullptr);
}

TEST_F(HighlandImportTest, AnEntryThatUnpacksBeyondAnyScriptIsRefused)
{
    // A few hundred kilobytes of archive that unpack to more than 64 MiB.
    const std::string line = std::string(1023, 'a') + "\n";
    std::string huge;
    huge.reserve(65u * 1024u * 1024u + line.size());
    while (huge.size() <= 65u * 1024u * 1024u)
        huge += line;
    HighlandImporter importer(*screenplay, WriteHighland({{"text.fountain", huge}}));
    EXPECT_FALSE(importer.Run());
}

TEST_F(HighlandImportTest, HighlandFailsWithoutTheEntryOrArchive)
{
    HighlandImporter wrong_case(*screenplay, WriteHighland({{"doc/Text.Fountain", "x"}}));
    EXPECT_FALSE(wrong_case.Run());
    HighlandImporter none(*screenplay, WriteHighland({{"../../etc/passwd", "root"}}));
    EXPECT_FALSE(none.Run());
    HighlandImporter not_zip(*screenplay, WriteTestFile("junk.highland", "PK\x03\x04 not really"));
    EXPECT_FALSE(not_zip.Run());
    HighlandImporter empty(*screenplay, WriteTestFile("empty.highland", ""));
    EXPECT_FALSE(empty.Run());
}

}  // namespace
