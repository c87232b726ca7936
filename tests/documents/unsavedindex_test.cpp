// The recovery index shared by running copies of the program: each copy
// changes only its own lines, under a lock, from the index on disk.
#include "documents/unsavedindex.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

wxString ReadIndexText(const wxString& path)
{
    wxString text;
    wxFFile(path, "rb").ReadAll(&text, wxConvUTF8);
    return text;
}

wxArrayString Lines(std::initializer_list<wxString> lines)
{
    wxArrayString array;
    for (const wxString& line : lines)
        array.Add(line);
    return array;
}

void WriteIndexText(const wxString& path, const wxString& text)
{
    wxFFile file(path, "wb");
    file.Write(text, wxConvUTF8);
}

TEST(UnsavedIndex, ACopyReplacesOnlyItsOwnLines)
{
    const wxString index = MakeTestFolder() + "/unsaved.index";
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 101, Lines({"/a.orvane\t/auto/a-1.orvane.autosave"})));
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 202, Lines({"/b.orvane\t/auto/b-1.orvane.autosave"})));
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 101, Lines({"/a.orvane\t/auto/a-2.orvane.autosave",
                                                               "\t/auto/Untitled-2.orvane.autosave"})));
    EXPECT_EQ(ReadIndexText(index),
              "instance 202\r\n/b.orvane\t/auto/b-1.orvane.autosave\r\n"
              "instance 101\r\n/a.orvane\t/auto/a-2.orvane.autosave\r\n"
              "\t/auto/Untitled-2.orvane.autosave\r\n");

    // A copy that quits with nothing unsaved leaves the other's lines.
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 101, wxArrayString()));
    EXPECT_EQ(ReadIndexText(index), "instance 202\r\n/b.orvane\t/auto/b-1.orvane.autosave\r\n");
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 202, wxArrayString()));
    EXPECT_EQ(ReadIndexText(index), "");
}

TEST(UnsavedIndex, AStartTakesTheLinesOfCopiesThatNoLongerRun)
{
    const wxString index = MakeTestFolder() + "/unsaved.index";
    // Lines of an older version (no owner), of a running copy (101), of a
    // killed copy (202), and of an ended process whose id this one got.
    WriteIndexText(index,
                   "/old.orvane\t/auto/old.orvane.autosave\r\n\r\n"
                   "instance 101\r\n/a.orvane\t/auto/a.orvane.autosave\r\n"
                   "instance 202\r\n/b.orvane\t/auto/b.orvane.autosave\r\n"
                   "instance 303\r\n\t/auto/Untitled.orvane.autosave\r\n");
    const auto running = [](long id) { return id == 101 || id == 303; };
    const wxArrayString taken = TakeOrphanedUnsavedIndexLines(index, 303, running);
    EXPECT_EQ(wxJoin(taken, '|', '\0'),
              "/old.orvane\t/auto/old.orvane.autosave||/b.orvane\t/auto/b.orvane.autosave|"
              "\t/auto/Untitled.orvane.autosave");
    EXPECT_EQ(ReadIndexText(index), "instance 101\r\n/a.orvane\t/auto/a.orvane.autosave\r\n");

    // A running copy's own rewrite never drops the lines of a killed one.
    WriteIndexText(index, "instance 202\r\n/b.orvane\t/auto/b.orvane.autosave\r\n");
    ASSERT_TRUE(ReplaceOwnUnsavedIndexLines(index, 101, wxArrayString()));
    EXPECT_EQ(ReadIndexText(index), "instance 202\r\n/b.orvane\t/auto/b.orvane.autosave\r\n");

    const wxString missing = MakeTestFolder() + "/unsaved.index";
    EXPECT_TRUE(TakeOrphanedUnsavedIndexLines(missing, 303, running).empty());
    EXPECT_FALSE(wxFileName::FileExists(missing));
}

// Processes that rewrite their lines at the same time lose none of each
// other's: each change reads the index under the lock.
TEST(UnsavedIndex, ConcurrentCopiesLoseNoneOfEachOthersLines)
{
    const wxString index = MakeTestFolder() + "/unsaved.index";
    constexpr int kCopies = 4;
    constexpr int kRewrites = 40;
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const long owner = 1000 + copy;
            bool written = true;
            for (int n = 0; n < kRewrites; ++n) {
                written = ReplaceOwnUnsavedIndexLines(
                              index, owner,
                              Lines({wxString::Format("/doc%d.orvane\t/auto/doc%d-%d.orvane.autosave",
                                                      copy, copy, n)})) &&
                          written;
            }
            _exit(written ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const wxString text = ReadIndexText(index);
    for (int copy = 0; copy < kCopies; ++copy) {
        EXPECT_NE(text.Find(wxString::Format("instance %d\r\n/doc%d.orvane\t/auto/doc%d-%d.orvane.autosave\r\n",
                                             1000 + copy, copy, copy, kRewrites - 1)),
                  wxNOT_FOUND)
            << text;
    }
}

}  // namespace
