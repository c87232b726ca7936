#include "printing_fixture.h"

#include "foundation/folders.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "printing/pdfprotect.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// The generated 120-page script, laid out once for every case here.
class PdfOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_view = new PrintingView(GeneratedParagraphs(120), kViewNormal); }
    static void TearDownTestSuite()
    {
        delete s_view;
        s_view = nullptr;
    }

    static PrintingView* s_view;
    TempFolder folder;
};

PrintingView* PdfOutputTest::s_view = nullptr;

// The unprotected files of protected exports waiting in the cache.
wxArrayString PlainPdfFiles()
{
    wxArrayString files;
    const wxString folder = PlainPdfFolder();
    if (!folder.empty())
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}

// Files of the folder whose names start with a dot.
wxArrayString HiddenFiles(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, ".*", wxDIR_FILES | wxDIR_HIDDEN);
    return files;
}

TEST_F(PdfOutputTest, WritesEveryPageAsLaidOutOnLetterPaper)
{
    const wxString path = folder.File("Pilot.pdf");
    PDFOutput output(s_view->script(), OutputChoices(), path);
    ASSERT_TRUE(output.Export(wxString()));

    EXPECT_EQ(PdfPageCount(path), static_cast<long>(s_view->script().pagecount));
    EXPECT_GE(s_view->script().pagecount, 100u);
    EXPECT_TRUE(PdfPageSize(path).StartsWith("612 x 792 pts")) << PdfPageSize(path);
    for (int page : {1, 2, 57, static_cast<int>(s_view->script().pagecount)})
        EXPECT_EQ(WithoutSpace(PdfPageText(path, page)), LaidOutText(s_view->script(), page))
            << "page " << page;

    const wxString info = RunTool({"pdfinfo", path}).output;
    EXPECT_TRUE(info.Contains("Title:           Fixture")) << info;
    EXPECT_TRUE(info.Contains("Creator:         Orvane")) << info;
    // Every font is embedded and subset.
    const wxString fonts = RunTool({"pdffonts", path}).output;
    wxArrayString lines = wxSplit(fonts, '\n');
    ASSERT_GE(lines.size(), 3u) << fonts;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        EXPECT_TRUE(lines[i].Contains(" yes yes ")) << lines[i];
        EXPECT_NE(lines[i].Find('+'), wxNOT_FOUND) << lines[i];
    }
}

TEST_F(PdfOutputTest, ChosenRangeAndA4Paper)
{
    PrintingView small(GeneratedParagraphs(3), kViewNormal);
    SetPaper(small, 2100, 2970);
    OutputChoices choices;
    choices.all_pages = false;
    choices.first_page = 2;
    choices.last_page = 3;
    const wxString path = folder.File("range.pdf");
    ASSERT_TRUE(PDFOutput(small.script(), choices, path).Export(wxString()));
    EXPECT_EQ(PdfPageCount(path), 2);
    EXPECT_TRUE(PdfPageSize(path).StartsWith("595.276 x 841.89 pts (A4)")) << PdfPageSize(path);
    EXPECT_EQ(WithoutSpace(PdfPageText(path, 1)), LaidOutText(small.script(), 2));
}

// Poppler's text extraction skips diagonal text: the watermark shows as the
// font it is drawn in, which the script's pages do not use.
TEST_F(PdfOutputTest, WatermarkIsDrawnInItsOwnFont)
{
    OutputChoices choices;
    choices.all_pages = false;
    choices.first_page = 1;
    choices.last_page = 2;
    const wxString plain = folder.File("plain.pdf");
    const wxString marked = folder.File("marked.pdf");
    ASSERT_TRUE(PDFOutput(s_view->script(), choices, plain).Export(wxString()));
    ASSERT_TRUE(PDFOutput(s_view->script(), choices, marked).Export("CONFIDENTIAL"));
    const auto font_lines = [](const wxString& path) {
        return wxSplit(RunTool({"pdffonts", path}).output, '\n').size();
    };
    EXPECT_EQ(font_lines(marked), font_lines(plain) + 1);
    // The page's own text is unchanged.
    for (int page : {1, 2}) {
        wxString text = WithoutSpace(PdfPageText(marked, page));
        text.Replace("CONFIDENTIAL", "");
        EXPECT_EQ(text, WithoutSpace(PdfPageText(plain, page))) << page;
    }
}

TEST_F(PdfOutputTest, PasswordProtectedFileOpensOnlyWithThePassword)
{
    const wxString path = folder.File("secret.pdf");
    CapturedLog log;
    const wxString password = "tr0ub4dor&3";
    OutputChoices choices;
    choices.all_pages = false;
    choices.last_page = 1;
    choices.password = password;
    ASSERT_TRUE(PDFOutput(s_view->script(), choices, path).Export(wxString()));

    // qpdf exits with 0 when a file needs a password and 2 when it does not.
    EXPECT_EQ(RunTool({"qpdf", "--requires-password", path}).code, 0);
    const wxString right = folder.File("right.txt");
    const wxString wrong = folder.File("wrong.txt");
    wxFFile(right, "w").Write(password);
    wxFFile(wrong, "w").Write("guess");
    EXPECT_EQ(RunTool({"qpdf", "--password-file=" + right, "--check", path}).code, 0);
    EXPECT_NE(RunTool({"qpdf", "--password-file=" + wrong, "--check", path}).code, 0);
    EXPECT_EQ(log.Count(password.ToStdString()), 0u);
    // The writer's password opens the file as its reader, not as its owner:
    // the permissions hold for it.
    const wxString encryption = RunTool({"qpdf", "--password-file=" + right, "--show-encryption", path}).output;
    EXPECT_TRUE(encryption.Contains("Supplied password is user password")) << encryption;
    EXPECT_TRUE(encryption.Contains("modify anything: not allowed")) << encryption;
    // Nothing is left beside the file or in the cache.
    wxArrayString files;
    wxDir::GetAllFiles(folder.path, &files, "*.pdf*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(PlainPdfFiles().empty());
}

// The unprotected file of a protected export holds the script in clear: it
// is written in the private cache folder, never beside the target, and is
// gone when the export fails.
TEST_F(PdfOutputTest, AFailedProtectedExportLeavesNoUnprotectedFile)
{
    const wxString taken = folder.File("taken.pdf");
    ASSERT_TRUE(wxFileName::Mkdir(taken, 0700));
    OutputChoices choices;
    choices.all_pages = false;
    choices.last_page = 2;
    choices.password = "tr0ub4dor&3";
    EXPECT_FALSE(PDFOutput(s_view->script(), choices, taken).Export(wxString()));
    EXPECT_TRUE(PlainPdfFiles().empty());
    EXPECT_TRUE(HiddenFiles(folder.path).empty());
    struct stat info {};
    ASSERT_EQ(stat(PlainPdfFolder().fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

constexpr char kKilledExportTarget[] = "ORVANE_TEST_KILLED_EXPORT_TARGET";
constexpr char kKilledExportData[] = "ORVANE_TEST_KILLED_EXPORT_DATA";

// Runs as the child of the test below, which sets the variables; does
// nothing otherwise. A protected export stopped part-way through by the
// file-size limit: the system kills the process when the unprotected file
// grows past it.
TEST_F(PdfOutputTest, KilledExportProbe)
{
    const char* target = std::getenv(kKilledExportTarget);
    const char* data = std::getenv(kKilledExportData);
    if (target == nullptr || data == nullptr)
        return;
    // This child never reaches its own clean-up.
    ForceRmDir(wxFileName(MakeTestFolder()).GetPath(), true);
    ScopedEnv home("XDG_DATA_HOME", wxString::FromUTF8(data));
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    const rlimit small{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &small);
    OutputChoices choices;
    choices.password = "tr0ub4dor&3";
    PDFOutput(s_view->script(), choices, wxString::FromUTF8(target)).Export(wxString());
    ADD_FAILURE() << "the export ran to its end";
}

TEST_F(PdfOutputTest, AKilledProtectedExportLeavesNothingAfterTheNextStart)
{
    const wxString target = folder.File("secret.pdf");
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env[kKilledExportTarget] = target;
    env.env[kKilledExportData] = wxString::FromUTF8(std::getenv("XDG_DATA_HOME"));
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const char* argv[] = {self, "--gtest_filter=PdfOutputTest.KilledExportProbe", nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS, nullptr, &env);

    // The killed export's unprotected file waits in the private cache
    // folder, with nothing beside the target.
    ASSERT_EQ(PlainPdfFiles().size(), 1u);
    EXPECT_TRUE(HiddenFiles(folder.path).empty());
    struct stat info {};
    ASSERT_EQ(stat(PlainPdfFiles()[0].fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The next start removes it, but not the file of an export running now.
    const PlainPdfFile running;
    ASSERT_FALSE(running.GetPath().empty());
    RemoveAbandonedPlainPdfFiles();
    EXPECT_EQ(PlainPdfFiles(), wxArrayString(1, &running.GetPath()));
}

TEST_F(PdfOutputTest, BookmarksBecomeTheOutlineAndLinksStayLinks)
{
    PrintingView small(GeneratedParagraphs(3), kViewNormal);
    Screenplay& script = small.script();
    Paragraph* target = small.Nth(40);
    target->SetBookmark("Finale");
    ScriptStyle web(nullptr, 0);
    web.link = "https://example.org/a'b";
    web.set_mask = kStyleLink;
    ScriptStyle inner(nullptr, 0);
    inner.link = "Finale";
    inner.set_mask = kStyleLink;
    const auto whole = [](Paragraph* p) {
        return ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, p->GetLength()));
    };
    script.ApplyFormatToRange(web, whole(small.Nth(1)), 0, true);
    script.ApplyFormatToRange(inner, whole(small.Nth(2)), 0, true);
    script.InvalidatePages(0, nullptr);
    script.paginator->Finish();

    const wxString path = folder.File("links.pdf");
    ASSERT_TRUE(PDFOutput(script, OutputChoices(), path).Export(wxString()));
    const wxString plain = folder.File("plain.pdf");
    ASSERT_EQ(RunTool({"qpdf", "--qdf", "--object-streams=disable", path, plain}).code, 0);
    const wxString body = ReadWholeFile(plain);
    EXPECT_TRUE(body.Contains("/Outlines")) << "no outline";
    EXPECT_TRUE(body.Contains("(Finale)")) << "no outline entry";
    EXPECT_TRUE(body.Contains("/URI (https://example.org/a'b)")) << "no web link";
    EXPECT_TRUE(body.Contains("/Dest")) << "no link to the bookmark";
}

TEST_F(PdfOutputTest, FileBelowARegularFileFails)
{
    const wxString blocker = folder.File("file");
    wxFFile(blocker, "w").Write("x");
    EXPECT_FALSE(PDFOutput(s_view->script(), OutputChoices(), blocker + "/out.pdf").Export(wxString()));
}

}  // namespace
