#include "model/linebreak.h"

#include "foundation/charclass.h"
#include "layout_fake_viewer.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <vector>

namespace {

struct BreakCase {
    const char* text;  // UTF-8
    int index;
    bool allowed;
    const char* why;
};

// The neighbours as LayoutSingleCell passes them, with the line-start marker
// before the first character.
bool BreakAfter(const wxString& text, int index)
{
    const wxUniChar prev = index > 0 ? text[index - 1] : wxUniChar(kLineStartMarker);
    const wxUniChar next =
        index + 1 < static_cast<int>(text.length()) ? text[index + 1] : wxUniChar(0);
    return CanBreakLine(text[index], prev, next, text, index);
}

class LineBreakTest : public ::testing::Test {
protected:
    FakeLayoutViewer viewer;
    Screenplay script{&viewer, &viewer};
    PageInfo page;

    // Lays the root paragraph out on a fresh page; returns the cell texts.
    std::vector<wxString> LayOut()
    {
        page.layout.Clear();
        page.pagenumber = 1;
        wxPoint pen;
        ScriptPosition position(script.root, 0);
        script.layout.LayoutParagraph(viewer.dc(), pen, page, position, 0);
        std::vector<wxString> texts;
        for (size_t i = 0; i < page.layout.GetCount(); ++i)
            texts.push_back(GetCellText(page.layout[i]));
        return texts;
    }
    int ColumnWidth(int element) { return script.layout.GetColumnWidth(*script.styles[element]); }
    int LeftEdge(int element)
    {
        return GetGridMetrics(script).X(script.margin_left + script.styles[element]->leftindent);
    }
};

}  // namespace

TEST(CanBreakLine, Rules)
{
    const BreakCase cases[] = {
        {"word -- word", 4, false, "space before a spaced double dash"},
        {"word --, word", 4, false, "space before a double dash and punctuation"},
        {"word - word", 4, false, "space before a lone hyphen"},
        {"word --", 4, false, "space before a final double dash"},
        {"word -", 4, false, "space before a final hyphen"},
        {"word -x", 4, true, "space before a hyphen and one last character"},
        {"word -xy", 4, true, "space before a hyphen that starts a word"},
        {"one two", 3, true, "plain space"},
        {"and/or", 3, true, "slash between words"},
        {"and /or", 4, false, "slash after a space"},
        {"/or", 0, false, "slash first"},
        {"well-known", 4, true, "hyphen between letters"},
        {"-known", 0, false, "hyphen first"},
        {"a--b", 1, false, "inside a double dash"},
        {"a--b", 2, true, "after a double dash"},
        {"Wait...then", 6, true, "ellipsis before a letter"},
        {"Wait...,", 6, false, "ellipsis before a comma"},
        {"Wait...", 6, true, "ellipsis at the end"},
        {"a.b", 1, false, "single period"},
        {"a\nb", 1, true, "line feed"},
        {"abc", 1, false, "letter"},
        {"中文", 0, true, "between ideographs"},
        {"中。", 0, false, "ideograph before an ideographic full stop"},
        {"中，", 0, false, "ideograph before a fullwidth comma"},
        {"กา", 0, false, "Thai before a vowel sign"},
        {"ะก", 0, true, "Thai after sara a"},
        {"ัก", 0, false, "Thai mai han-akat"},
    };
    for (const BreakCase& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(BreakAfter(text, c.index), c.allowed) << c.why;
    }
    EXPECT_TRUE(CanBreakLine(' ', 0, 0, wxString(), 0)) << "space in an empty text";
}

TEST_F(LineBreakTest, AWordWiderThanTheColumnBreaksAtTheColumnEdge)
{
    SetParagraph(script, script.root, kAction, wxString('x', 75));
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 2u);
    const int per_line = ColumnWidth(kAction) / page.layout[0].char_width;
    EXPECT_EQ(lines[0], wxString('x', per_line));
    EXPECT_EQ(lines[1], wxString('x', 75 - per_line));
    EXPECT_EQ(page.layout[0].width, per_line * page.layout[0].char_width);
    EXPECT_EQ(page.layout[0].fixed_pitch, 1);
}

// Plain characters pass the walk in blocks: wherever the line's last break
// falls, and whatever the characters before it, the line ends there. Texts
// of one length follow each other, so each cell slot is laid over a text
// of the same length.
TEST_F(LineBreakTest, ALineEndsAtItsLastBreakWhereverItFalls)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOut();
    const int per_line = ColumnWidth(kAction) / page.layout[0].char_width;
    const wxUniChar fillers[] = {'a', ',', wxUniChar(0x00E9)};
    const wxUniChar breaks[] = {' ', '-', '/', wxUniChar(0x00AD)};
    for (int k = 1; k <= per_line - 2; ++k) {
        for (const wxUniChar brk : breaks) {
            for (const wxUniChar filler : fillers) {
                const wxString first = wxString(filler, k) + brk;
                const wxString second = wxString('b', per_line - 1);
                SetParagraph(script, script.root, kAction, first + second);
                const std::vector<wxString> lines = LayOut();
                ASSERT_EQ(lines.size(), 2u) << k;
                EXPECT_EQ(lines[0], first) << k;
                EXPECT_EQ(lines[1], second) << k;
                EXPECT_EQ(page.layout[0].width, (k + 1) * page.layout[0].char_width) << k;
            }
        }
    }
}

TEST_F(LineBreakTest, IdeographicPunctuationKeepsTheCharacterBeforeIt)
{
    SetParagraph(script, script.root, kAction, wxString('x', 80));
    const int per_line = static_cast<int>(LayOut()[0].length());
    SetParagraph(script, script.root, kAction,
                 wxString('x', per_line) + wxUniChar(0x3001) + "yz");
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], wxString('x', per_line - 1));
    EXPECT_EQ(lines[1], wxString("x") + wxUniChar(0x3001) + "yz");
}

TEST_F(LineBreakTest, TrailingSpacesHangPastTheColumn)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOut();
    const int per_line = ColumnWidth(kAction) / page.layout[0].char_width;
    const wxString first = wxString('a', per_line - 1) + "   ";
    SetParagraph(script, script.root, kAction, first + "bbb");
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], "bbb");
    EXPECT_GT(page.layout[0].width, ColumnWidth(kAction));
    EXPECT_EQ(page.layout[1].x, LeftEdge(kAction));
}

TEST_F(LineBreakTest, EmptyParagraphGivesOneHalfSpaceCell)
{
    SetParagraph(script, script.root, kAction, wxString());
    ASSERT_EQ(LayOut().size(), 1u);
    const LayoutCell& fixed = page.layout[0];
    EXPECT_TRUE(GetCellText(fixed).empty());
    EXPECT_EQ(fixed.width, fixed.char_width / 2);
    EXPECT_EQ(fixed.first_line, 1);
    EXPECT_EQ(fixed.last_line, 1);

    // A proportional face measures the empty text: no width.
    script.root->style.Change([&](ScriptStyle& changed) { changed.SetFaceName("DejaVu Sans"); });
    ASSERT_EQ(LayOut().size(), 1u);
    EXPECT_EQ(page.layout[0].fixed_pitch, 0);
    EXPECT_EQ(page.layout[0].width, 0);
}

TEST_F(LineBreakTest, ANegativeFirstLineIndentNeverHangsLayout)
{
    // A word wider than the column on a continuation line once wrapped
    // forever: at pen 0 the pen always lay right of a negative indent.
    script.styles[kAction]->firstlineindent = -254;
    SetParagraph(script, script.root, kAction, "short " + wxString('x', 130));
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "short ");
    EXPECT_EQ(page.layout[0].x, LeftEdge(kAction) - GetGridMetrics(script).X(254));
    EXPECT_EQ(page.layout[1].x, LeftEdge(kAction));
    wxString joined;
    for (size_t i = 1; i < lines.size(); ++i)
        joined += lines[i];
    EXPECT_EQ(joined, wxString('x', 130));
}

TEST_F(LineBreakTest, ARunThatDoesNotFitAfterABreakMovesWhole)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOut();
    const int per_line = ColumnWidth(kAction) / page.layout[0].char_width;
    Paragraph* p = script.root;
    p->GetLeaf(0)->text = wxString('a', per_line - 6) + " ";
    AppendBoldRun(p, "wonderful");
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "wonderful");
    EXPECT_EQ(page.layout[1].format->weight, kWeightBold);
    EXPECT_EQ(page.layout[1].x, LeftEdge(kAction));
    EXPECT_EQ(page.layout[1].line_number, 2);
}

TEST_F(LineBreakTest, AWordMovedAcrossRunsKeepsEachRunsCapitals)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOut();
    const int per_line = ColumnWidth(kAction) / page.layout[0].char_width;
    Paragraph* p = script.root;
    p->GetLeaf(0)->text = wxString('a', per_line - 8) + " ";
    ScriptStyle capitals(nullptr, 0);
    capitals.AddEffects(kEffectAllCaps);
    p->AppendLeaf(TextLeaf("wonder", capitals));
    AppendBoldRun(p, "ful");
    const std::vector<wxString> lines = LayOut();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "WONDER");
    EXPECT_EQ(lines[2], "ful");
    EXPECT_EQ(page.layout[1].line_number, 2);
    EXPECT_EQ(page.layout[2].line_number, 2);
}

TEST(MakeLayoutCapitals, FollowsTheCaseRulesOfEveryCharacter)
{
    const char* const texts[] = {"", "int. house - day", "Ça va? straße ÿ ωμέγα 中文 x\ty",
                                 "ALREADY UPPER 123 !@#"};
    wxString capitals = "left over";
    for (const char* text : texts) {
        const wxString original = wxString::FromUTF8(text);
        wxString expected = original;
        MakeUpperCase(expected);
        MakeLayoutCapitals(original, capitals);
        EXPECT_EQ(capitals, expected) << text;
    }
}

TEST_F(LineBreakTest, ColumnNarrowerThanASpaceConsumesTheRangeAndLogs)
{
    CapturedLog log;
    ScriptStyle& action = *script.styles[kAction];
    action.rightindent = script.page_width - script.margin_left - script.margin_right -
                         action.leftindent - 10;
    SetParagraph(script, script.root, kAction, "Nothing fits here");
    const std::vector<wxString> lines = LayOut();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].empty());
    EXPECT_EQ(page.layout[0].width, page.layout[0].char_width / 2);
    // The cell covers the whole text, one past its end.
    EXPECT_EQ(page.layout[0].end_offset, 17);
    EXPECT_EQ(log.Count("LayoutSingleCell(): bad linetextwidth <= spacewidth"), 1u);
}

TEST_F(LineBreakTest, AnImageWiderThanTheColumnKeepsItsProportions)
{
    wxInitAllImageHandlers();
    viewer.cache_folder = MakeTestFolder();
    ASSERT_TRUE(wxImage(1800, 300).SaveFile(viewer.cache_folder + "/wide.png",
                                            wxBITMAP_TYPE_PNG));
    ScriptStyle image_format(nullptr, 0);
    image_format.set_mask |= kStyleImage;
    SetParagraph(script, script.root, kAction, wxString());
    TextLeaf& run = *script.root->GetLeaf(0);
    run.text = " ";
    run.SetFormat(image_format);
    run.image_name = "wide.png";
    run.scale = 1000;

    ASSERT_EQ(LayOut().size(), 1u);
    const LayoutCell& cell = page.layout[0];
    const GridMetrics grid = GetGridMetrics(script);
    const int natural_width = grid.ppi_x * 1800 / 150;
    const int natural_height = grid.ppi_y * 300 / 150;
    EXPECT_EQ(cell.size_fixed, 1);
    EXPECT_EQ(cell.ImageName(), "wide.png");
    EXPECT_EQ(cell.width, ColumnWidth(kAction));
    EXPECT_EQ(cell.height, ColumnWidth(kAction) * natural_height / natural_width);
    EXPECT_EQ(cell.line_height, cell.height);
    EXPECT_EQ(cell.x, LeftEdge(kAction));

    // Alone at the start of an indented first line the image stays there:
    // on the next line it would come back to the same place.
    script.styles[kAction]->firstlineindent = 254;
    ASSERT_EQ(LayOut().size(), 1u);
    EXPECT_EQ(page.layout[0].x, LeftEdge(kAction) + grid.X(254));
    EXPECT_EQ(page.layout[0].width, ColumnWidth(kAction));
    script.styles[kAction]->firstlineindent = 0;

    // A name that does not load is laid out as the text of its run.
    run.image_name = "../outside.png";
    script.layout.ClearImages();
    ASSERT_EQ(LayOut().size(), 1u);
    EXPECT_EQ(page.layout[0].size_fixed, GetMissingImage()->IsOk() ? 1 : 0);
}
