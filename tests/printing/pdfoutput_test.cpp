#include "printing_fixture.h"

#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"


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
    // Nothing is left beside the file.
    wxArrayString files;
    wxDir::GetAllFiles(folder.path, &files, "*.pdf*", wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 1u);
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
