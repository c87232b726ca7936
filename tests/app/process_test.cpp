// The program as separate processes: a crash after an autosave, and a
// second start that hands its document to the running instance.
#include "app/program_process.h"
#include "documents/document.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_document_view.h"

#include <wx/dir.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <random>

namespace {

wxString MakeDocument(const wxString& folder, const wxString& name)
{
    ScopedTestDocumentViews views;
    const wxString path = folder + "/" + name + ".orvane";
    Document document(nullptr, name);
    FillScreenplay(*document.GetScreenplay(), {{Element::Action, "Words worth keeping."}});
    EXPECT_TRUE(document.Save(path));
    return path;
}

bool HasLine(const wxArrayString& lines, const wxString& line)
{
    return lines.Index(line) != wxNOT_FOUND;
}

// A start after a crash offers the autosaved work of the document "Pilot":
// the copy opens modified, under its document's name and path.
void ExpectRecoveryAtTheNextStart(const wxString& home, const wxString& folder, const wxString& document)
{
    ProgramProcess next(home, home + "/next.txt");
    ASSERT_TRUE(next.Start({}, folder));
    ASSERT_FALSE(next.WaitForLine("started").empty()) << wxJoin(next.ReportLines(), '\n');
    const wxArrayString lines = next.ReportLines();
    EXPECT_TRUE(HasLine(lines, "message\tUnsaved Work Found")) << wxJoin(lines, '\n');
    EXPECT_TRUE(HasLine(lines, "tab\tPilot\t" + document + "\t1")) << wxJoin(lines, '\n');
    next.Kill();
}

TEST(ProgramProcessTest, WorkAutosavedBeforeACrashIsOfferedAtTheNextStart)
{
    ASSERT_TRUE(wxFileName::FileExists(ProgramPath())) << ProgramPath();
    const wxString home = MakeTestFolder();
    const wxString folder = MakeTestFolder();
    const wxString document = MakeDocument(folder, "Pilot");

    ProgramProcess crashing(home, home + "/first.txt");
    ASSERT_TRUE(crashing.Start({document.utf8_string()}, folder, {{"ORVANE_TEST_AUTOSAVE", "1"}}));
    const wxString autosaved = crashing.WaitForLine("autosaved\t");
    ASSERT_FALSE(autosaved.empty()) << wxJoin(crashing.ReportLines(), '\n');
    const wxString copy = autosaved.AfterFirst('\t');
    const long crashed_id = crashing.Pid();
    crashing.Kill();
    ASSERT_TRUE(wxFileName::FileExists(copy));
    const wxString index = home + "/data/Orvane/autosave/unsaved.index";
    wxString text;
    ASSERT_TRUE(wxFFile(index, "rb").ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text, wxString::Format("instance %ld\r\n", crashed_id) + document + "\t" + copy + "\r\n");

    ExpectRecoveryAtTheNextStart(home, folder, document);
    ASSERT_TRUE(wxFFile(index, "rb").ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text, "") << "the index was consumed";
}

// A second copy of the program (its own window, as "Multiple windows" has
// it) that quits normally leaves the first copy's recovery lines: when the
// first is killed after that, the next start still offers its work.
TEST(ProgramProcessTest, ASecondCopyThatQuitsLeavesTheFirstCopysRecovery)
{
    const wxString home = MakeTestFolder();
    const wxString folder = MakeTestFolder();
    const wxString document = MakeDocument(folder, "Pilot");
    const wxString index = home + "/data/Orvane/autosave/unsaved.index";

    ProgramProcess first(home, home + "/first.txt");
    ASSERT_TRUE(first.Start({document.utf8_string()}, folder, {{"ORVANE_TEST_AUTOSAVE", "1"}}));
    const wxString autosaved = first.WaitForLine("autosaved\t");
    ASSERT_FALSE(autosaved.empty()) << wxJoin(first.ReportLines(), '\n');
    wxString first_lines;
    ASSERT_TRUE(wxFFile(index, "rb").ReadAll(&first_lines, wxConvUTF8));
    ASSERT_TRUE(first_lines.Contains(document + "\t" + autosaved.AfterFirst('\t') + "\r\n"));
    wxString text;

    ProgramProcess second(home, home + "/second.txt");
    ASSERT_TRUE(second.Start({}, folder, {{"ORVANE_TEST_QUIT", "1"}}));
    EXPECT_EQ(second.WaitForExit(), 0) << wxJoin(second.ReportLines(), '\n');
    EXPECT_TRUE(HasLine(second.ReportLines(), "started")) << "the second copy had a window";
    EXPECT_FALSE(HasLine(second.ReportLines(), "message\tUnsaved Work Found"))
        << "the running copy's work is not the second copy's to recover";
    ASSERT_TRUE(wxFFile(index, "rb").ReadAll(&text, wxConvUTF8));
    EXPECT_EQ(text, first_lines);

    first.Kill();
    ExpectRecoveryAtTheNextStart(home, folder, document);
}

// Under a file-size limit (ulimit -f) a save that meets it is a failed save
// like one on a full disk: the program goes on with the edit, says why, and
// leaves the old file and no temporary file.
TEST(ProgramProcessTest, ASavePastTheFileSizeLimitFailsAndTheProgramGoesOn)
{
    const wxString home = MakeTestFolder();
    const wxString folder = MakeTestFolder();
    const wxString path = folder + "/Long.orvane";
    {
        // Letters at random do not compress: the file outgrows the limit.
        std::mt19937 random(7);
        std::string words;
        for (int k = 0; k < 60000; ++k)
            words += static_cast<char>(k % 9 == 8 ? ' ' : 'a' + random() % 26);
        ScopedTestDocumentViews views;
        Document document(nullptr, "Long");
        FillScreenplay(*document.GetScreenplay(), {{Element::Action, words}});
        ASSERT_TRUE(document.Save(path));
    }
    const std::string old_bytes = ReadFileBytes(path);
    ASSERT_GT(old_bytes.size(), 30000u);

    ProgramProcess saving(home, home + "/report.txt");
    {
        // Only the process started inherits the limit.
        rlimit old_limit {};
        getrlimit(RLIMIT_FSIZE, &old_limit);
        rlimit limit = old_limit;
        limit.rlim_cur = 16384;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool started = saving.Start({path.utf8_string()}, folder, {{"ORVANE_TEST_SAVE", "1"}});
        setrlimit(RLIMIT_FSIZE, &old_limit);
        ASSERT_TRUE(started);
    }
    EXPECT_EQ(saving.WaitForLine("saved\t"), "saved\t0") << wxJoin(saving.ReportLines(), '\n');
    EXPECT_TRUE(HasLine(saving.ReportLines(), "message\tOrvane")) << wxJoin(saving.ReportLines(), '\n');
    EXPECT_TRUE(saving.IsRunning());
    saving.Kill();
    EXPECT_EQ(ReadFileBytes(path), old_bytes);
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u) << wxJoin(files, '\n');
}

TEST(ProgramProcessTest, SecondStartHandsItsDocumentToTheRunningWindow)
{
    const wxString home = MakeTestFolder();
    const wxString folder = MakeTestFolder();
    const wxString first_document = MakeDocument(folder, "First");
    const wxString second_document = MakeDocument(folder, wxString::FromUTF8("Caf\xC3\xA9"));
    WriteProgramSettings(home, {{"Multiple windows", "0"}});

    ProgramProcess running(home, home + "/running.txt");
    ASSERT_TRUE(running.Start({first_document.utf8_string()}, folder));
    ASSERT_FALSE(running.WaitForLine("started").empty()) << wxJoin(running.ReportLines(), '\n');

    struct stat info = {};
    ASSERT_EQ(stat((home + "/data/Orvane/handover").utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "only the user may enter the channel's folder";

    // Started in the document's folder with a relative path.
    ProgramProcess second(home, home + "/second.txt");
    ASSERT_TRUE(second.Start({"Caf\xC3\xA9.orvane"}, folder));
    EXPECT_EQ(second.WaitForExit(), 0) << "the second start ends by itself, opening nothing";
    EXPECT_TRUE(second.ReportLines().Index("started") == wxNOT_FOUND)
        << "the second start opens no window";
    EXPECT_EQ(running.WaitForLine("handed over\t"), "handed over\t" + second_document + "\t1");
    const wxArrayString lines = running.ReportLines();
    EXPECT_TRUE(HasLine(lines, "raised"));
    EXPECT_TRUE(HasLine(lines, wxString::FromUTF8("tab\tCaf\xC3\xA9\t") + second_document + "\t0"))
        << wxJoin(lines, '\n');

    // Without a document the running window only comes to the front.
    ProgramProcess third(home, home + "/third.txt");
    ASSERT_TRUE(third.Start({}, folder));
    EXPECT_EQ(third.WaitForExit(), 0);
    EXPECT_FALSE(running.WaitForLine("handed over\t\t0").empty()) << wxJoin(running.ReportLines(), '\n');

    // A missing file is the running window's to report: the hand-over
    // itself succeeded.
    ProgramProcess fourth(home, home + "/fourth.txt");
    ASSERT_TRUE(fourth.Start({"missing.orvane"}, folder));
    EXPECT_EQ(fourth.WaitForExit(), 0);
    EXPECT_FALSE(running.WaitForLine("handed over\t" + folder + "/missing.orvane").empty())
        << wxJoin(running.ReportLines(), '\n');
    running.Kill();
}

}  // namespace
