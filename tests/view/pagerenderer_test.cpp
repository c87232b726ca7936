#include "foundation/theme.h"
#include "foundation/colours.h"
#include "commands/scripteditor.h"
#include "harness/wx_test_environment.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "view/glyphrun.h"
#include "view/marginicons.h"
#include "view/pagerenderer.h"
#include "view_fixture.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool IsColour(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 0)
{
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

// The device x of the first inked column of each glyph of a run of
// separated bars, drawn at the zoom.
std::vector<int> InkStarts(GlyphRunPainter& glyphs, const wxFont& font, const wxString& text, double zoom)
{
    wxBitmap bitmap(2000, 200, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(zoom, zoom);
    glyphs.Draw(dc, font, *wxBLACK, text, 10, 10);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    std::vector<int> starts;
    bool inked = false;
    for (int x = 0; x < image.GetWidth(); ++x) {
        bool column = false;
        for (int y = 0; y < image.GetHeight() && !column; ++y)
            column = image.GetRed(x, y) < 128;
        if (column && !inked)
            starts.push_back(x);
        inked = column;
    }
    return starts;
}

TEST(GlyphRunPainter, GlyphsSitAtTheAdvancesMeasuredAtOneToOneAtEveryZoom)
{
    GlyphRunPainter glyphs;
    const wxFont font(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Liberation Sans");
    const wxString text = "l  il  ll W  i  l";
    const std::vector<int> one = InkStarts(glyphs, font, text, 1.0);
    const std::vector<int> two = InkStarts(glyphs, font, text, 2.0);
    ASSERT_EQ(one.size(), two.size());
    ASSERT_GE(one.size(), 5u);
    for (size_t i = 0; i < one.size(); ++i)
        EXPECT_NEAR(two[i], 2 * one[i], 2) << i;

    // The advances add up to the width the toolkit measures for the text.
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    const std::vector<int>& advances = glyphs.Advances(font, text);
    ASSERT_EQ(advances.size(), text.length());
    int sum = 0;
    for (int a : advances)
        sum += a;
    EXPECT_NEAR(sum, dc.GetTextExtent(text).x, 1);
}

TEST(GlyphRunPainter, ARunWiderThanAPageHasAnAdvanceForEveryCharacter)
{
    GlyphRunPainter glyphs;
    const wxFont font(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      "Nimbus Mono PS");
    const wxString text(wxUniChar('M'), 400);
    const std::vector<int>& advances = glyphs.Advances(font, text);
    ASSERT_EQ(advances.size(), 400u);
    for (int a : advances)
        EXPECT_EQ(a, advances[0]);
    EXPECT_GT(advances[0], 0);
    // Imposed pitch for text measured character by character.
    const std::vector<int>& fixed = glyphs.Advances(font, "abc", 13);
    EXPECT_EQ(fixed, std::vector<int>({13, 13, 13}));
}

TEST(PageRenderer, PagesShowPaperOnTheBackdropWithTextOnThem)
{
    ViewFixture f(SmallScript(), kViewPage);
    const wxImage image = f.Paint();
    const wxRect page = f.view->GetPageRect(1);
    // Paper at the page's top-left inside, backdrop left of the page.
    EXPECT_TRUE(IsColour(image, page.x + 5, page.y + 5, *wxWHITE));
    if (page.x > 3) {
        EXPECT_TRUE(IsColour(image, page.x - 3, page.y + 5, GetThemeBackdropColour(), 2));
    }
    // Some ink on the first text line of the page.
    const LayoutCell& cell = f.script().paginator->GetPage(1)->layout[0];
    const wxPoint origin = f.view->Geometry().PageOrigin(1);
    bool ink = false;
    for (int x = origin.x; x < origin.x + f.view->Geometry().PageWidth() && !ink; ++x)
        for (int y = origin.y; y < origin.y + cell.y + 2 * cell.height && !ink; ++y)
            ink = image.GetRed(x, y) < 100;
    EXPECT_TRUE(ink);
}

TEST(PageRenderer, SelectionBlockUsesTheHighlightColour)
{
    ViewFixture f(SmallScript(), kViewPage);
    Paragraph* action = f.Nth(1);
    f.view->SetSelectionRange(ScriptRange(ScriptPosition(action, 0), ScriptPosition(action, 4)));
    const wxImage image = f.Paint();
    const wxPoint start = f.view->ScriptPositionToPoint(ScriptPosition(action, 0), false);
    const wxPoint end = f.view->ScriptPositionToPoint(ScriptPosition(action, 4), false);
    const wxColour highlight = GetSelectionHighlightColour();
    int selected = 0;
    for (int x = start.x; x < end.x; ++x)
        for (int y = start.y; y < start.y + f.view->LineHeight(); ++y)
            selected += IsColour(image, x, y, highlight, 1) ? 1 : 0;
    EXPECT_GT(selected, (end.x - start.x) * f.view->LineHeight() / 3);
    // Nothing selected past the end of the range on that line.
    int after = 0;
    for (int x = end.x + 3; x < end.x + 40; ++x)
        after += IsColour(image, x, start.y + 2, highlight, 1) ? 1 : 0;
    EXPECT_EQ(after, 0);
}

TEST(PageRenderer, SpellingZigzagIsRedBelowTheWord)
{
    ViewFixture f(SmallScript(), kViewPage);
    Paragraph* action = f.Nth(1);
    action->EditExtras().misspellings.push_back(ParagraphRange{0, 3});
    const wxImage image = f.Paint();
    const wxPoint start = f.view->ScriptPositionToPoint(ScriptPosition(action, 0), false);
    const wxPoint end = f.view->ScriptPositionToPoint(ScriptPosition(action, 4), false);
    int red = 0;
    for (int x = start.x; x < end.x; ++x)
        for (int y = start.y; y < start.y + 2 * f.view->LineHeight(); ++y)
            red += IsColour(image, x, y, *wxRED, 40) ? 1 : 0;
    EXPECT_GT(red, (end.x - start.x) / 2);
}

TEST(PageRenderer, NoteAndBookmarkLineUpLeftOfTheText)
{
    ViewFixture f(SmallScript(), kViewPage);
    Paragraph* heading = f.script().root;
    heading->has_note = true;
    heading->SetNote("Check the weather.");
    heading->SetBookmark("opening");
    f.Paint();
    const ScriptIconArray* icons = f.view->GetPageIcons(1);
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->GetCount(), 2u);
    const ScriptIcon& bookmark = icons->Item(0);
    const ScriptIcon& note = icons->Item(1);
    EXPECT_EQ(bookmark.kind, kIconBookmark);
    EXPECT_EQ(note.kind, kIconNote);
    const wxPoint origin = f.view->Geometry().PageOrigin(1);
    const int text_x = origin.x + f.script().paginator->GetPage(1)->layout[0].x;
    EXPECT_EQ(bookmark.x + bookmark.width, text_x);
    EXPECT_EQ(note.x + note.width, bookmark.x);
    EXPECT_EQ(note.width, GetScriptIconSize().x);
}

// The margin icons draw in device pixels over the zoom with an outline as
// wide as the zoom's whole part (at least 1), and leave the context's user
// scale, pen and brush as they found them.
TEST(PageRenderer, MarginIconsDrawInDevicePixelsAndLeaveTheContextAsTheyFoundIt)
{
    struct ZoomCase {
        double zoom;
        int outline;
    };
    const wxColour grey(96, 96, 96);
    for (const ZoomCase& c : {ZoomCase{0.75, 1}, ZoomCase{1, 1}, ZoomCase{2, 2}}) {
        SCOPED_TRACE(c.zoom);
        wxBitmap bitmap(120, 120, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const wxPen pen(*wxBLUE, 3);
        const wxBrush brush(*wxGREEN);
        dc.SetPen(pen);
        dc.SetBrush(brush);
        dc.SetUserScale(c.zoom, c.zoom);
        DrawSynopsisColorLabel(dc, wxPoint(20, 20), GetSynopsisColour(1));
        ScriptIcon note{kIconNote, nullptr, 0, 30, 16, 16, 0};
        DrawNoteIcon(dc, note, 0);
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        EXPECT_EQ(sx, c.zoom);
        EXPECT_EQ(sy, c.zoom);
        EXPECT_EQ(dc.GetPen().GetColour(), *wxBLUE);
        EXPECT_EQ(dc.GetPen().GetWidth(), 3);
        EXPECT_EQ(dc.GetBrush().GetColour(), *wxGREEN);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        // The label: a 12 x zoom square inset 2 x zoom, outlined in grey as
        // wide as the zoom's whole part, at least 1.
        const int left = static_cast<int>(20 * c.zoom + 2 * c.zoom);
        const int side = static_cast<int>(12 * c.zoom);
        auto at = [&](int x, int y) {
            return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
                .GetAsString(wxC2S_HTML_SYNTAX)
                .utf8_string();
        };
        auto hex = [](const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); };
        // A wide outline straddles the square's edge.
        const int outer = left - c.outline / 2;
        EXPECT_EQ(at(outer - 1, left + side / 2), hex(*wxWHITE));
        for (int i = 0; i < c.outline; ++i)
            EXPECT_EQ(at(outer + i, left + side / 2), hex(grey)) << i;
        EXPECT_EQ(at(left + c.outline, left + side / 2), hex(GetSynopsisColour(1)));
        EXPECT_EQ(at(left + side / 2, left + side / 2), hex(GetSynopsisColour(1)));
        // The note's body is its yellow.
        const int w = static_cast<int>(16 * c.zoom);
        EXPECT_EQ(at(w / 2 + c.outline + 1, static_cast<int>(30 * c.zoom) + w / 4 + 1), hex(wxColour(255, 218, 108)));
    }
}

TEST(PageRenderer, IconsOfAParagraphAnEditFreedAreNeverRead)
{
    ViewFixture f(SmallScript(), kViewPage);
    Paragraph* action = f.Nth(1);
    action->has_note = true;
    f.Paint();
    ASSERT_EQ(f.view->GetPageIcons(1)->GetCount(), 1u);
    // Delete the paragraph outright, as an edit does, and lay its page out
    // again in place.
    f.view->SetSelectionRange(ScriptRange(ScriptPosition(action, 0), ScriptPosition(f.Nth(2), 0)));
    f.editor().DoDeleteSelection();
    f.script().paginator->Finish();
    const ScriptIconArray* icons = f.view->GetPageIcons(1);
    if (icons != nullptr) {
        EXPECT_EQ(icons->GetCount(), 0u);
    }
    f.Paint();  // under AddressSanitizer a read of the freed paragraph fails here
    EXPECT_EQ(f.view->GetPageIcons(1)->GetCount(), 0u);
}

TEST(PageRenderer, InvisiblesShowOnlyWhenAsked)
{
    ViewFixture f(SmallScript(), kViewPage);
    const wxImage plain = f.Paint();
    GetPrefs().SetBool("Show invisibles", true);
    const wxImage marked = f.Paint();
    GetPrefs().SetBool("Show invisibles", false);
    int differ = 0;
    for (int y = 0; y < plain.GetHeight(); ++y)
        for (int x = 0; x < plain.GetWidth(); ++x)
            differ += plain.GetRed(x, y) != marked.GetRed(x, y) ? 1 : 0;
    EXPECT_GT(differ, 20);
}

TEST(PageRenderer, ContinuousModeIsOneSheetWithoutOutlines)
{
    ViewFixture f(GeneratedParagraphs(3), kViewContinuous);
    const wxImage image = f.Paint();
    int grey = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        grey += IsColour(image, 2, y, wxColour(192, 192, 192)) ? 1 : 0;
    EXPECT_EQ(grey, 0);
    EXPECT_TRUE(IsColour(image, 2, 2, *wxWHITE));
}

// The rows of a page drawn for paper in which one stretch of dark pixels
// runs across at least the given width: the underline and strike-through
// lines, which no glyph comes near.
std::vector<int> RowsCrossedBy(ViewFixture& f, const PageInfo& page, int width, bool printer)
{
    const ViewGeometry geometry = f.view->Geometry();
    wxBitmap bitmap(geometry.client_width, geometry.client_height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(geometry.zoom, geometry.zoom);
        PaintRequest request;
        request.printing = true;
        request.printer = printer;
        GlyphRunPainter glyphs;
        PageInfo drawn = page;
        PageRenderer(f.script(), geometry, request, glyphs, dc).RenderText(drawn, false);
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    std::vector<int> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = 0; x < image.GetWidth(); ++x) {
            run = image.GetRed(x, y) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= width)
            rows.push_back(y);
    }
    return rows;
}

TEST(PageRenderer, OnAPrinterUnderlineAndStrikeThroughSitOneUnitLower)
{
    ViewFixture f(SmallScript(), kViewPage);
    ASSERT_EQ(f.view->Geometry().zoom, 1.0);
    const PageInfo& laid_out = *f.script().paginator->GetPage(1);
    size_t index = 0;
    while (index < laid_out.layout.GetCount() && laid_out.layout[index].range_start.paragraph != f.Nth(1))
        ++index;
    ASSERT_LT(index, laid_out.layout.GetCount());
    const int width = laid_out.layout[index].width * 9 / 10;
    struct Case {
        const char* what;
        int underline;
        uint64_t effects;
    };
    const Case cases[] = {{"underline", 1, 0}, {"strike-through", 0, kEffectStrikethrough}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageInfo page = laid_out;
        ScriptStyle format = page.layout[index].format;
        format.underline = c.underline;
        format.effects = c.effects;
        page.layout[index].format = SharedStyle::Make(format);
        const std::vector<int> preview = RowsCrossedBy(f, page, width, false);
        const std::vector<int> printed = RowsCrossedBy(f, page, width, true);
        ASSERT_EQ(preview.size(), 1u);
        ASSERT_EQ(printed.size(), 1u) << "one unit thick on paper too";
        EXPECT_EQ(printed[0], preview[0] + 1);
    }
}

}  // namespace
