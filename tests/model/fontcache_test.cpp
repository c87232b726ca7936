#include "model/fontcache.h"

#include "harness/wx_test_environment.h"
#include "layout_fake_viewer.h"
#include "model/layoutcell.h"
#include "model/paginator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ScriptStyle MakeFormat(const wxString& face, int size, ScriptFontWeight weight = kWeightNormal,
                       ScriptFontStyle slant = kSlantUpright)
{
    ScriptStyle style(nullptr, 0);
    style.font = face;
    style.size = size;
    style.weight = weight;
    style.slant = slant;
    return style;
}

class FontCacheTest : public ::testing::Test {
protected:
    FakeLayoutViewer viewer;
    Screenplay script{&viewer};
    wxDC& dc = viewer.dc();

    // Makes the table's font for the style the context's font.
    wxFont Use(const ScriptStyle& style)
    {
        const wxFont font = script.layout.font_table.GetFont(style);
        dc.SetFont(font);
        return font;
    }
};

}  // namespace

TEST_F(FontCacheTest, OneNativeFontPerKeyWhateverTheUnderline)
{
    ScriptStyle bold = MakeFormat("Courier Prime", 12, kWeightBold);
    EXPECT_EQ(ScriptFontTable::MakeKey(bold), "12-90-700-0-Courier Prime");

    const wxFont first = script.layout.font_table.GetFont(bold);
    bold.underline = 1;
    const wxFont second = script.layout.font_table.GetFont(bold);
    EXPECT_TRUE(first.IsOk());
    EXPECT_EQ(first.GetRefData(), second.GetRefData());
    EXPECT_FALSE(second.GetUnderlined());
    EXPECT_EQ(script.layout.font_table.GetCount(), 1u);

    // Copies of the table share the cache.
    ScriptFontTable copy = script.layout.font_table;
    EXPECT_EQ(copy.GetFont(bold).GetRefData(), first.GetRefData());

    // A table whose data is gone answers an invalid font, which measures
    // as the context measures it.
    ScriptFontTable empty;
    empty.UnRef();
    EXPECT_FALSE(empty.GetFont(bold).IsOk());
    EXPECT_EQ(empty.GetCount(), 0u);

    // The table can be made by its class name.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("ScriptFontTable"));
    EXPECT_NE(wxDynamicCast(made.get(), ScriptFontTable), nullptr);

    const wxFont italic = script.layout.font_table.GetFont(MakeFormat("Courier Prime", 12, kWeightBold,
                                                                      kSlantItalic));
    EXPECT_NE(italic.GetRefData(), first.GetRefData());
    EXPECT_EQ(script.layout.font_table.GetCount(), 2u);
}

TEST_F(FontCacheTest, ScriptFacesGetTheFixedWidthFamilyAtAnySizeOrWeight)
{
    const struct {
        const char* face;
        int size;
        ScriptFontWeight weight;
    } cases[] = {
        {"Courier Prime", 14, kWeightBold}, {"Fixedsys", 10, kWeightNormal},
        {"Nimbus Mono PS", 18, kWeightBold}, {"Final Screenplay", 12, kWeightNormal},
        {"Source Code Pro", 9, kWeightNormal},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptFontFamily(c.face), wxFONTFAMILY_TELETYPE) << c.face;
        const wxFont font = script.layout.font_table.GetFont(MakeFormat(c.face, c.size, c.weight));
        EXPECT_EQ(font.GetPointSize(), c.size) << c.face;
        EXPECT_EQ(font.GetWeight(), c.weight == kWeightBold ? wxFONTWEIGHT_BOLD
                                                             : wxFONTWEIGHT_NORMAL)
            << c.face;
    }
    EXPECT_EQ(ScriptFontFamily("DejaVu Sans"), wxFONTFAMILY_DEFAULT);
    EXPECT_EQ(ScriptFontFamily("courier"), wxFONTFAMILY_DEFAULT);  // names match by case
}

TEST_F(FontCacheTest, CachedFontsMeasureThroughTheirMemo)
{
    const wxFont font = Use(MakeFormat("DejaVu Sans", 12));
    ASSERT_NE(script.layout.font_table.FindMemo(dc.GetFont()), nullptr);
    EXPECT_EQ(script.layout.font_table.FindMemo(wxFont(wxFontInfo(12).FaceName("DejaVu Sans"))),
              nullptr);

    // The memo answers what the context measures.
    wxCoord w = 0;
    dc.GetTextExtent("Wavy lines", &w, nullptr);
    LayoutCell proportional;
    for (int round = 0; round < 2; ++round) {
        int width = 0;
        script.layout.GetTextExtent(dc, "Wavy lines", &width, nullptr, nullptr, nullptr, nullptr,
                                    &proportional);
        EXPECT_EQ(width, w);
    }
}

TEST_F(FontCacheTest, NoBreakSpaceMeasuresAsASpace)
{
    Use(MakeFormat("DejaVu Sans", 12));
    LayoutCell proportional;
    const wxString nbsp = wxString("A") + wxUniChar(0x00A0) + "B";
    EXPECT_EQ(script.layout.GetTextSize(dc, nbsp, &proportional).x,
              script.layout.GetTextSize(dc, "A B", &proportional).x);
    EXPECT_EQ(script.layout.GetTextSize(dc, nbsp).x, script.layout.GetTextSize(dc, "A B").x);
    EXPECT_EQ(script.layout.GetCharSize(dc, 0x2011).x, script.layout.GetCharSize(dc, '-').x);
}

TEST_F(FontCacheTest, ProportionalTextIsMeasuredUnscaledAndTheScaleIsKept)
{
    Use(MakeFormat("DejaVu Sans", 12));
    LayoutCell proportional;
    const int plain = script.layout.GetTextSize(dc, "Kerning, AVATAR", &proportional).x;
    dc.SetUserScale(2.0, 2.0);
    const int scaled = script.layout.GetTextSize(dc, "Kerning, AVATAR and more", &proportional).x;
    double sx = 0;
    double sy = 0;
    dc.GetUserScale(&sx, &sy);
    dc.SetUserScale(1.0, 1.0);
    EXPECT_EQ(sx, 2.0);
    EXPECT_EQ(sy, 2.0);
    EXPECT_EQ(scaled, script.layout.GetTextSize(dc, "Kerning, AVATAR and more", &proportional).x);
    EXPECT_GT(scaled, plain);
}

TEST_F(FontCacheTest, TextWithoutACellIsTheSumOfItsCharacters)
{
    Use(MakeFormat("DejaVu Sans", 12));
    const wxString text = "AVAWAY To.";
    int sum = 0;
    for (wxUniChar ch : text)
        sum += script.layout.GetCharSize(dc, ch).x;
    EXPECT_EQ(script.layout.GetTextSize(dc, text).x, sum);
    EXPECT_EQ(script.layout.GetTextSize(dc, wxString()).x, 0);
}

TEST_F(FontCacheTest, RememberedSumsBelongToTheirFont)
{
    // The same text asked again with another font, and with the first one
    // again, answers for the font asked: each font remembers its own sums.
    const wxFont small = script.layout.font_table.GetFont(MakeFormat("DejaVu Sans", 10));
    const wxFont large = script.layout.font_table.GetFont(MakeFormat("DejaVu Sans", 20, kWeightBold));
    const wxString text = "(MORE)";
    for (int round = 0; round < 2; ++round) {
        for (const wxFont* font : {&small, &large}) {
            int sum = 0;
            int char_height = 0;
            int char_descent = 0;
            for (wxUniChar ch : text) {
                int w = 0;
                script.layout.GetCharExtent(dc, ch, &w, &char_height, &char_descent, nullptr, font);
                sum += w;
            }
            int width = 0;
            int height = 0;
            int descent = 0;
            script.layout.GetTextExtent(dc, text, &width, &height, &descent, nullptr, font);
            EXPECT_EQ(width, sum) << font->GetPointSize();
            EXPECT_EQ(height, char_height) << font->GetPointSize();
            EXPECT_EQ(descent, char_descent) << font->GetPointSize();
        }
    }
    EXPECT_LT(script.layout.GetTextSize(dc, text).x, 1000);
    int small_width = 0;
    int large_width = 0;
    script.layout.GetTextExtent(dc, text, &small_width, nullptr, nullptr, nullptr, &small);
    script.layout.GetTextExtent(dc, text, &large_width, nullptr, nullptr, nullptr, &large);
    EXPECT_GT(large_width, small_width);
}

TEST_F(FontCacheTest, FixedPitchCellsAnswerTheirSpaceWidthAndTheGridLine)
{
    Use(MakeFormat("Nimbus Mono PS", 12));
    LayoutCell cell;
    cell.fixed_pitch = 1;
    cell.char_width = 7;  // whatever the cell says, not what the font measures
    int height = 0;
    int descent = -1;
    int width = 0;
    script.layout.GetTextExtent(dc, wxString::FromUTF8("ÉTÉ 1999 — mmm"), &width, &height, &descent,
                                nullptr, nullptr, &cell);
    EXPECT_EQ(width, 7 * 14);
    EXPECT_EQ(height, GetGridMetrics(script).LineHeight(script.normal_linesperinch));
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord zero_descent = 0;
    dc.GetTextExtent("0", &w, &h, &zero_descent);
    EXPECT_EQ(descent, zero_descent);

    LayoutCell image;
    image.size_fixed = 1;
    image.width = 321;
    image.height = 123;
    EXPECT_EQ(script.layout.GetTextSize(dc, " ", &image), wxSize(321, 123));
}

TEST_F(FontCacheTest, DualDialogueColumns)
{
    const GridMetrics grid = GetGridMetrics(script);
    const int text_width = script.page_width - script.margin_left - script.margin_right;
    ScriptStyle dialogue = *script.styles[kDialogue];
    ScriptStyle parenthetical = *script.styles[kParenthetical];
    EXPECT_EQ(script.layout.GetColumnWidth(dialogue),
              grid.X(text_width - dialogue.leftindent - dialogue.rightindent));

    script.paginator->dual_cursor.flag = 1;
    const int column = grid.X(static_cast<int>(text_width * 0.475));
    EXPECT_EQ(script.layout.GetDualDialogueIndent(dialogue), 0);
    EXPECT_EQ(script.layout.GetColumnWidth(dialogue), column);
    EXPECT_GT(script.layout.GetDualDialogueIndent(parenthetical), 0);

    // A Parenthetical is three spaces narrower, never below an inch.
    OwnBitmapDC fresh;
    int spaces = 0;
    script.layout.GetTextExtent(fresh, "   ", &spaces);
    const int indent_tenths = static_cast<int>(
        text_width * double(parenthetical.leftindent - dialogue.leftindent) /
        (text_width - dialogue.rightindent - dialogue.leftindent) * 0.475);
    EXPECT_EQ(script.layout.GetColumnWidth(parenthetical),
              std::max(grid.X(static_cast<int>(text_width * 0.475 - indent_tenths)) - spaces,
                       grid.ppi_x));
    script.page_width = script.margin_left + script.margin_right + 300;
    EXPECT_EQ(script.layout.GetColumnWidth(parenthetical), grid.ppi_x);
    EXPECT_EQ(script.layout.GetColumnWidth(dialogue), grid.X(254));
}

TEST_F(FontCacheTest, RightColumnStartsAtFiftyTwoPointFivePercent)
{
    const GridMetrics grid = GetGridMetrics(script);
    const int text_width = script.page_width - script.margin_left - script.margin_right;
    const ScriptStyle dialogue = *script.styles[kDialogue];
    const int pen = 37;
    const int x = grid.X(script.margin_left + dialogue.leftindent) + pen;
    EXPECT_EQ(script.layout.AdjustDualDialogueX(x, dialogue), x);
    script.paginator->dual_cursor.flag = 2;
    EXPECT_EQ(script.layout.AdjustDualDialogueX(x, dialogue),
              grid.X(script.margin_left) + grid.X(static_cast<int>(text_width * 0.525)) + pen);
    script.paginator->dual_cursor.flag = 1;
    EXPECT_EQ(script.layout.AdjustDualDialogueX(x, dialogue), grid.X(script.margin_left) + pen);
}

TEST_F(FontCacheTest, DialogueAcrossTheWholeWidthGivesNoDualIndent)
{
    // The proportion divides by Dialogue's width; a Dialogue without width
    // leaves deeper elements unindented rather than dividing by zero.
    const int text_width = script.page_width - script.margin_left - script.margin_right;
    script.styles[kDialogue]->leftindent = 100;
    script.styles[kDialogue]->rightindent = text_width - 100;
    ScriptStyle deeper = *script.styles[kParenthetical];
    deeper.leftindent = 500;
    script.paginator->dual_cursor.flag = 1;
    EXPECT_EQ(script.layout.GetDualDialogueIndent(deeper), 0);
}
