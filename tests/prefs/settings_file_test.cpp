#include "prefs/settings_file.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <string>
#include <sys/stat.h>

namespace {

wxString Cleaned(const std::string& bytes)
{
    const wxString path = MakeTestFolder() + "/settings.conf";
    {
        wxFFile file(path, "wb");
        file.Write(bytes.data(), bytes.size());
    }
    wxString text;
    EXPECT_TRUE(ReadSettingsText(path, &text));
    return text;
}

TEST(SettingsFile, CleaningKeepsEachGroupAndEntryOnce)
{
    struct Case {
        std::string file;
        std::string cleaned;
    };
    const Case cases[] = {
        // Well-formed text stays as it is.
        {"Name=A\n[Colors]\nHighlight=#FFFF00\n", "Name=A\n[Colors]\nHighlight=#FFFF00\n"},
        // A group met again (in any case) continues the first; the last
        // value of an entry wins.
        {"[Colors]\nHighlight=#111111\nA=1\n[colors]\nhighlight=#222222\n",
         "[Colors]\nhighlight=#222222\nA=1\n"},
        // Entries under a broken header go with it, not into the group before.
        {"[Warnings]\nBackup=1\n[Warnings]]\nBackup=0\n[a/../b]\nBackup=0\n[x\\]\nBackup=0\n",
         "[Warnings]\nBackup=1\n"},
        {"[]\nA=1\n[/]\nB=1\n[.]\nC=1\n[ok/]\nD=1\n", ""},
        // Lines without a name or "=", comments, blank lines and paths in
        // entry names are dropped; carriage returns end lines.
        {"=1\n \\ =2\nno equals\n; note\n# note\n\n  a/b=3\r\nName=x\r\n", "Name=x\n"},
        // Bytes that are not UTF-8 read as Latin-1; zero bytes are dropped.
        {std::string("Name=\xE9t\xE9\0!\n", 11), "Name=\xC3\xA9t\xC3\xA9!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Cleaned(c.file).utf8_string(), c.cleaned);
    }
}

TEST(SettingsFile, MissingFileIsNotRead)
{
    wxString text = "left over";
    EXPECT_FALSE(ReadSettingsText(MakeTestFolder() + "/none.conf", &text));
    EXPECT_TRUE(text.empty());
}

TEST(SettingsFile, WriteReplacesTheFileWithOwnerOnlyUtf8)
{
    const wxString path = MakeTestFolder() + "/settings.conf";
    ASSERT_TRUE(WriteSettingsText(path, "Name=old\n"));
    ASSERT_EQ(chmod(path.fn_str(), 0644), 0);
    ASSERT_TRUE(WriteSettingsText(path, wxString::FromUTF8("Name=\xC3\xA9\n")));
    EXPECT_EQ(ReadFileBytes(path), "Name=\xC3\xA9\n");
    struct stat info {};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SettingsFile, WriteIntoAMissingFolderFails)
{
    EXPECT_FALSE(WriteSettingsText(MakeTestFolder() + "/no/such/settings.conf", "Name=x\n"));
}

}  // namespace
