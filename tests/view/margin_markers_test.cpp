// The scene and alternates markers drawn into a bitmap at twice the zoom:
// a grey disc (never the square's corners), the omitted scene's white X,
// the darker hovered part of an expanded alternates marker, and the
// context's scale, pen and brush as they were.
#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"
#include "view/marginicons.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gtest/gtest.h>

namespace {

constexpr double kZoom = 2.0;

// Draws the marker at (4, 4) view units on white and returns the image.
wxImage Draw(void (*draw)(wxDC&, const ScriptIcon&), const ScriptIcon& icon)
{
    wxBitmap bitmap(120, 120, 24);
    wxImage image;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(kZoom, kZoom);
        const wxPen pen(*wxRED, 3);
        dc.SetPen(pen);
        dc.SetBrush(*wxBLUE_BRUSH);
        draw(dc, icon);
        double sx = 0, sy = 0;
        dc.GetUserScale(&sx, &sy);
        EXPECT_EQ(sx, kZoom);
        EXPECT_EQ(sy, kZoom);
        EXPECT_EQ(dc.GetPen().GetColour(), *wxRED);
        EXPECT_EQ(dc.GetBrush().GetColour(), *wxBLUE);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool IsWhite(const wxColour& c)
{
    return c.Red() > 240 && c.Green() > 240 && c.Blue() > 240;
}

bool IsGrey(const wxColour& c, int level, int tolerance = 12)
{
    return std::abs(c.Red() - level) <= tolerance && std::abs(c.Green() - level) <= tolerance &&
           std::abs(c.Blue() - level) <= tolerance;
}

// The marker's square in device pixels.
struct Square {
    int x, y, side;
    int Centre() const { return x + side / 2; }
};

Square DeviceSquare(const ScriptIcon& icon)
{
    return {static_cast<int>(icon.x * kZoom), static_cast<int>(icon.y * kZoom), static_cast<int>(icon.width * kZoom)};
}

TEST(MarginMarkers, SceneMarkersAreGreyDiscsAndTheOmittedOneCarriesAnX)
{
    auto s = BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"}});
    const wxSize size = GetSceneVersionIconSize();
    for (const int kind : {int(kIconOmittedScene), int(kIconSceneVersionsOnly)}) {
        SCOPED_TRACE(kind);
        const ScriptIcon icon{kind, s->root, 4, 4, size.x, size.y, 0};
        const wxImage image = Draw(&DrawSceneVersionIcon, icon);
        const Square square = DeviceSquare(icon);
        EXPECT_TRUE(IsWhite(At(image, square.x + 1, square.y + 1))) << "a disc leaves the corners";
        const int c = square.Centre();
        const int quarter = square.side / 4;
        // On the X's stroke a quarter out from the centre; off it straight
        // above the centre.
        const wxColour on_stroke = At(image, c - quarter / 2 - 1, c - quarter / 2 - 1);
        const wxColour above = At(image, c, c - quarter);
        EXPECT_TRUE(IsGrey(above, 0xC0)) << above.GetAsString(wxC2S_HTML_SYNTAX);
        if (kind == kIconOmittedScene)
            EXPECT_TRUE(IsWhite(on_stroke)) << on_stroke.GetAsString(wxC2S_HTML_SYNTAX);
        else
            EXPECT_TRUE(IsGrey(on_stroke, 0xC0)) << on_stroke.GetAsString(wxC2S_HTML_SYNTAX);
    }
}

TEST(MarginMarkers, TheExpandedAlternatesMarkerFillsItsHoveredPartDarker)
{
    auto s = BuildScreenplay({{Element::Action, "B"}});
    Paragraph* p = s->root;
    for (const char* text : {"A", "C"}) {
        auto* alt = new Paragraph(s.get());
        alt->GetLeaf(0)->text = text;
        p->EditNested().alts.push_back(alt);
    }
    const int b = GetAltIconSize().x;
    EXPECT_FALSE(IsAltIconExpanded(ScriptIcon{kIconAlternates, p, 4, 4, b, b, 0}));
    for (const int hovered : {3, 4}) {
        SCOPED_TRACE(hovered);
        const ScriptIcon icon{kIconAlternates, p, 4, 4, 2 * b, 2 * b, hovered};
        EXPECT_TRUE(IsAltIconExpanded(icon));
        const wxImage image = Draw(&DrawAltIcon, icon);
        const Square square = DeviceSquare(icon);
        const int part = square.side / 2;
        // Inside each lower disc, off its plus or minus.
        const int r = part / 2 - 2;
        const wxColour add = At(image, square.x + part / 2 + r / 2, square.y + part + part / 2 + r / 2);
        const wxColour remove = At(image, square.x + part + part / 2 + r / 2, square.y + part + part / 2 + r / 2);
        const wxColour darker = hovered == 3 ? add : remove;
        const wxColour plain = hovered == 3 ? remove : add;
        EXPECT_TRUE(IsGrey(plain, 0xC0)) << plain.GetAsString(wxC2S_HTML_SYNTAX);
        EXPECT_TRUE(IsGrey(darker, 0x9A, 16)) << darker.GetAsString(wxC2S_HTML_SYNTAX);
        // The plus of part 3 crosses its centre in white.
        EXPECT_TRUE(IsWhite(At(image, square.x + part / 2, square.y + part + part / 2)));
    }
}

}  // namespace
