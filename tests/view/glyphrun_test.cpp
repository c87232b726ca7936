#include "view/glyphrun.h"

#include <wx/font.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TableCase {
    const char* what;
    const char* text;  // UTF-8
    bool from_table;   // whether the font's table shapes it
};

// Texts that look alike to the table's test for plain text and some that
// must go to Pango, each shaped with and without the tables, natural and
// at an imposed pitch, for the screen and fitted for paper.
const TableCase kTexts[] = {
    {"plain ASCII", "INT. KITCHEN - NIGHT (1984) \"Where's Bob?\" {a|b} ~50% @home", true},
    {"accented Latin", "Ça va? Où est le café, señor Müller? Ærøskøbing ŁÓDŹ", true},
    {"spaces at both ends", "   she waits   ", true},
    {"typographic punctuation",
     "\xE2\x80\x9CYes\xE2\x80\x9D \xE2\x80\x94 it\xE2\x80\x99s 5\xE2\x82\xAC\xE2\x80\xA6", true},
    {"a Latin letter the face lacks (fallback font)", "ab\xC6\x80" "cd", false},
    {"combining marks", "cafe\xCC\x81 n\xCC\x83o", false},
    {"right to left", "he said \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D twice", false},
    {"a tab", "NAME\tROLE", false},
    {"the fraction slash", "1\xE2\x81\x84" "2 cup", false},
};

class GlyphRunTable : public testing::TestWithParam<const char*> {};

TEST_P(GlyphRunTable, ShapesPlainTextExactlyAsPangoAndLeavesTheRestToIt)
{
    const wxFont font(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxString::FromUTF8(GetParam()));
    ASSERT_TRUE(font.IsOk());
    for (const bool fit : {false, true}) {
        GlyphRunPainter pango;
        pango.SetPlainTextTables(false);
        pango.SetFitGlyphsToAdvances(fit);
        GlyphRunPainter tabled;
        tabled.SetFitGlyphsToAdvances(fit);
        for (const TableCase& entry : kTexts) {
            for (const int pitch : {0, 10}) {
                SCOPED_TRACE(wxString::Format("%s, pitch %d, fit %d", entry.what, pitch, fit));
                const wxString text = wxString::FromUTF8(entry.text);
                const size_t before = tabled.GetTableRuns();
                EXPECT_EQ(tabled.Describe(font, text, pitch).utf8_string(),
                          pango.Describe(font, text, pitch).utf8_string());
                EXPECT_EQ(tabled.GetTableRuns() - before, entry.from_table ? 1u : 0u);
            }
        }
        EXPECT_EQ(pango.GetTableRuns(), 0u);
    }
}

// The script face and a plain monospaced one both shape glyph by glyph.
INSTANTIATE_TEST_SUITE_P(Faces, GlyphRunTable, testing::Values("Nimbus Mono PS", "Liberation Mono"));

TEST(GlyphRunTable, AFaceThatKernsIsAlwaysShapedByPango)
{
    const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Liberation Sans");
    GlyphRunPainter pango;
    pango.SetPlainTextTables(false);
    GlyphRunPainter tabled;
    for (const char* text : {"AVATAR Ty", "To Wa"})
        EXPECT_EQ(tabled.Describe(font, text).utf8_string(),
                  pango.Describe(font, text).utf8_string());
    EXPECT_EQ(tabled.GetTableRuns(), 0u);
}

// Plain lines are put together from the table each time, so scrolling a
// long script keeps nothing per line; what Pango laid out is remembered.
TEST(GlyphRunTable, OnlyWhatPangoLaysOutIsRemembered)
{
    const wxFont font(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Nimbus Mono PS");
    GlyphRunPainter painter;
    const std::vector<int> first = painter.Advances(font, "INT. KITCHEN - NIGHT");
    const std::vector<int> second = painter.Advances(font, "She waits.");
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(second.size(), 10u);
    EXPECT_EQ(painter.Advances(font, "INT. KITCHEN - NIGHT"), first);
    EXPECT_EQ(painter.GetMemoSize(), 0u);
    painter.Advances(font, "NAME\tROLE");
    painter.Advances(font, "NAME\tROLE");
    EXPECT_EQ(painter.GetMemoSize(), 1u);
    EXPECT_EQ(painter.GetTableRuns(), 3u);
}

}  // namespace
