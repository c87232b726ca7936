#include "view/glyphrun.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>
#include <pango/pangocairo.h>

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

// What Pango itself draws for the text laid out on a 1:1 context of its
// own, each glyph as wide as the painter's advance, with its left edge at x
// and the top of its line at y.
void DrawAsPango(cairo_t* cr, const wxFont& font, const wxString& text, const std::vector<int>& advances,
                 int x, int y)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(surface);
    PangoContext* context = pango_cairo_create_context(measure);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    const std::string utf8 = text.utf8_string();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    ASSERT_NE(line->runs, nullptr);
    ASSERT_EQ(line->runs->next, nullptr);
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    PangoGlyphString* glyphs = pango_glyph_string_copy(run->glyphs);
    ASSERT_EQ(static_cast<size_t>(glyphs->num_glyphs), advances.size());
    for (int i = 0; i < glyphs->num_glyphs; ++i)
        glyphs->glyphs[i].geometry.width = advances[static_cast<size_t>(i)] * PANGO_SCALE;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x, y + static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE);
    pango_cairo_show_glyph_string(cr, run->item->analysis.font, glyphs);
    cairo_restore(cr);
    pango_glyph_string_free(glyphs);
    g_object_unref(layout);
    g_object_unref(context);
    cairo_destroy(measure);
    cairo_surface_destroy(surface);
}

// Plain text goes to cairo without Pango's renderer, placed as it places
// the same glyphs: the same pixels at every zoom and at odd places.
TEST(GlyphRunPainter, DrawsPlainTextPixelForPixelAsPangoDoes)
{
    const wxFont font(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Nimbus Mono PS");
    const wxString text = wxString::FromUTF8("INT. KITCHEN - NIGHT (1984) \"Ça va?\" she asks.");
    GlyphRunPainter painter;
    const std::vector<int> advances = painter.Advances(font, text);
    for (const double zoom : {1.0, 1.5, 0.75, 2.0 / 3.0}) {
        for (const int y : {7, 10}) {
            SCOPED_TRACE(wxString::Format("zoom %g, y %d", zoom, y));
            wxBitmap ours(640, 60, 24);
            wxBitmap pango(640, 60, 24);
            for (wxBitmap* bitmap : {&ours, &pango}) {
                wxMemoryDC dc(*bitmap);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                dc.SetUserScale(zoom, zoom);
                if (bitmap == &ours) {
                    painter.Draw(dc, font, *wxBLACK, text, 13, y);
                    continue;
                }
                wxGraphicsContext* gc = dc.GetGraphicsContext();
                ASSERT_NE(gc, nullptr);
                DrawAsPango(static_cast<cairo_t*>(gc->GetNativeContext()), font, text, advances, 13, y);
            }
            const wxImage a = ours.ConvertToImage();
            const wxImage b = pango.ConvertToImage();
            size_t inked = 0;
            size_t differing = 0;
            for (int py = 0; py < a.GetHeight(); ++py) {
                for (int px = 0; px < a.GetWidth(); ++px) {
                    inked += a.GetRed(px, py) < 128 ? 1 : 0;
                    differing += a.GetRed(px, py) != b.GetRed(px, py) ? 1 : 0;
                }
            }
            EXPECT_GT(inked, 200u);
            EXPECT_EQ(differing, 0u);
        }
    }
}

}  // namespace
