#include "interchange/textexport.h"

#include "interchange_helpers.h"
#include "model/paginator.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

class TextExportTest : public ::testing::Test {
protected:
    wxArrayString ExportLines(FormattedTextExporter& exporter)
    {
        EXPECT_TRUE(exporter.Run());
        return wxSplit(wxString::FromUTF8(ReadFileBytes(path)), '\n', '\0');
    }
    int Indent(Element element)
    {
        const ScriptStyle style = screenplay->ResolveStyle(*screenplay->styles[static_cast<size_t>(element)]);
        return static_cast<int>(TenthsToCharacters(style.leftindent));
    }
    wxString Blanks(int n) { return wxString(' ', static_cast<size_t>(std::max(0, n))); }

    std::unique_ptr<Screenplay> screenplay = std::make_unique<Screenplay>(nullptr);
    wxString path = wxFileName(MakeTestFolder(), "out.txt").GetFullPath();
};

TEST_F(TextExportTest, UnformattedWritesOneLinePerParagraph)
{
    FillScreenplay(*screenplay, {{Element::NormalText, ""},
                                 {Element::Parenthetical, "beat"},
                                 {Element::NormalText, ""},
                                 {Element::Action, "Caf\xc3\xa9"}});
    UnformattedTextExporter exporter(*screenplay, path);
    ASSERT_TRUE(exporter.Run());
    EXPECT_EQ(ReadFileBytes(path), "beat\n\nCaf\xc3\xa9\n");
}

TEST_F(TextExportTest, FormattedLaysOutElementsInColumns)
{
    screenplay->cont_text = "(CONT'D)";
    screenplay->dialogue_continues = true;
    FillScreenplay(*screenplay, {{Element::SceneHeading, "int. hall - day"},
                                 {Element::Character, "ANNA"},
                                 {Element::Parenthetical, "quietly"},
                                 {Element::Dialogue, "Go."},
                                 {Element::Action, "She waits."},
                                 {Element::Character, "Anna"},
                                 {Element::Dialogue, "Now."},
                                 {Element::SceneHeading, "EXT. YARD"},
                                 {Element::Character, "ANNA"}});
    FormattedTextExporter exporter(*screenplay, path, false, false);
    const wxArrayString lines = ExportLines(exporter);
    auto has = [&](const wxString& line) { return lines.Index(line) != wxNOT_FOUND; };
    const bool heading_caps = screenplay->ResolveStyle(screenplay->root->style).HasEffect(kEffectAllCaps);
    EXPECT_TRUE(has(Blanks(Indent(Element::SceneHeading)) + (heading_caps ? "INT. HALL - DAY" : "int. hall - day")));
    EXPECT_TRUE(has(Blanks(Indent(Element::Parenthetical)) + "(quietly)"));
    EXPECT_TRUE(has(Blanks(Indent(Element::Character)) + "ANNA (CONT'D)") ||
                has(Blanks(Indent(Element::Character)) + "Anna (CONT'D)"));
    // A scene heading ends the speaker's run.
    EXPECT_EQ(lines[lines.size() - 2], Blanks(Indent(Element::Character)) + "ANNA");
    EXPECT_EQ(lines.Last(), "");
}

TEST_F(TextExportTest, WrapBreaksAtBlanksCutsLongWordsAndKeepsLineBreaks)
{
    FillScreenplay(*screenplay, {{Element::Action, ""}});
    const ScriptStyle style = screenplay->ResolveStyle(screenplay->root->style);
    const int width = static_cast<int>(TenthsToCharacters(screenplay->page_width - screenplay->margin_left -
                                                          screenplay->margin_right - style.leftindent -
                                                          style.rightindent));
    ASSERT_GT(width, 10);
    const wxString word(wxUniChar('w'), static_cast<size_t>(width + 5));
    screenplay->root->GetLeaf(0)->text = word + "\nshort line\n" + wxString("ab ") + word;
    FormattedTextExporter exporter(*screenplay, path, false, false);
    const wxArrayString lines = ExportLines(exporter);
    const wxString indent = Blanks(Indent(Element::Action));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], indent + word.Left(static_cast<size_t>(width)));
    EXPECT_EQ(lines[1], indent + "wwwww");
    EXPECT_EQ(lines[2], indent + "short line");
    EXPECT_EQ(lines[3], indent + "ab");
    EXPECT_EQ(lines[4], indent + word.Left(static_cast<size_t>(width)));
}

TEST_F(TextExportTest, AvidPutsSceneNumbersInBothMargins)
{
    FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HALL - DAY"}, {Element::Action, "Rain."}});
    screenplay->margin_left = 381;  // 1.5 inches
    screenplay->root->SetNumberLabel("12");
    AvidTextExporter exporter(*screenplay, path);
    const wxArrayString lines = ExportLines(exporter);
    const wxString heading = Blanks(Indent(Element::SceneHeading)) + "INT. HALL - DAY";
    const int text_width = static_cast<int>(TenthsToCharacters(screenplay->page_width - 381 - screenplay->margin_right));
    const wxString expected = Blanks(11) + "12  " + heading +
                              Blanks(text_width + 1 - static_cast<int>(heading.length())) + "  12";
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[lines.size() - 2], Blanks(15 + Indent(Element::Action)) + "Rain.");
}

TEST_F(TextExportTest, AvidHeadersCarryThePagesOfThePaginatedScript)
{
    FillScreenplay(*screenplay, GeneratedParagraphs(3));
    screenplay->paginator->Finish();
    const size_t pages = screenplay->paginator->GetPages().GetCount();
    ASSERT_GE(pages, 3u);
    AvidTextExporter exporter(*screenplay, path);
    const wxArrayString lines = ExportLines(exporter);
    wxArrayString headers;
    for (const wxString& line : lines) {
        if (line.StartsWith("\f"))
            headers.Add(line.AfterLast(' '));
    }
    // The first page has no header (header_first_page is off by default);
    // every later page starts with a form feed and its number.
    ASSERT_EQ(headers.size(), pages - 1);
    for (size_t i = 0; i < headers.size(); ++i)
        EXPECT_EQ(headers[i], wxString::Format("%zu.", i + 2));
}

TEST_F(TextExportTest, WritingIntoAFolderThatCannotTakeItFailsAndLeavesNoFile)
{
    const wxString folder = MakeTestFolder();
    UnformattedTextExporter missing(*screenplay, folder + "/missing/out.txt");
    EXPECT_FALSE(missing.Run());

    const wxString locked = folder + "/locked";
    ASSERT_TRUE(wxFileName::Mkdir(locked));
    ASSERT_EQ(chmod(locked.fn_str(), 0500), 0);
    if (access(locked.fn_str(), W_OK) != 0) {  // a superuser may write anyway
        UnformattedTextExporter read_only(*screenplay, locked + "/out.txt");
        EXPECT_FALSE(read_only.Run());
        wxString name;
        EXPECT_FALSE(wxDir(locked).GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN));
    }
    chmod(locked.fn_str(), 0700);
}

}  // namespace
