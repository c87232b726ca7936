#include "foundation/colours.h"

#include "prefs/prefs.h"

#include <gtest/gtest.h>

namespace {

std::string Describe(const wxColour& colour)
{
    if (!colour.IsOk())
        return "invalid";
    return wxString::Format("(%d, %d, %d, %d)", colour.Red(), colour.Green(), colour.Blue(),
                            colour.Alpha())
        .ToStdString();
}

#define EXPECT_COLOUR(actual, expected) EXPECT_EQ(Describe(actual), Describe(expected))

TEST(ColoursTest, HighlightTableAndTheUsersHighlightBeyondIt)
{
    const char* const names[] = {"Yellow", "Green", "Cyan",  "Blue",
                                 "Purple", "Magenta", "Red", "Tangerine"};
    const char* const colours[] = {"#FFFF00", "#00FF00", "#00FFFF", "#3399FF",
                                   "#9999FF", "#FF66FF", "#FF0000", "#FF9933"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_COLOUR(GetHighlightColour(i), wxColour(colours[i]));
        EXPECT_EQ(GetHighlightColourName(i), names[i]);
    }

    const wxColour saved = GetPrefs().GetColour("Colors/Highlight");
    GetPrefs().SetColour("Colors/Highlight", wxColour(12, 34, 56));
    EXPECT_COLOUR(GetHighlightColour(8), wxColour(12, 34, 56));
    EXPECT_COLOUR(GetHighlightColour(-1), wxColour(12, 34, 56));
    GetPrefs().SetColour("Colors/Highlight", saved);
    EXPECT_EQ(GetHighlightColourName(8), "");
    EXPECT_EQ(GetHighlightColourName(-1), "");
}

TEST(ColoursTest, RevisionLevelsArePaleTintsAndWhiteBeyondTheTable)
{
    const char* const names[] = {"White",     "Blue", "Pink",   "Yellow", "Green",
                                 "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};
    for (int level = 0; level < 10; ++level) {
        EXPECT_EQ(GetRevisionColourName(level), names[level]);
        // The lightness is raised to the top: the brightest channel is 255.
        const wxColour tint = GetRevisionColour(level);
        EXPECT_EQ(std::max({tint.Red(), tint.Green(), tint.Blue()}), 255) << level;
        EXPECT_EQ(tint.Alpha(), wxALPHA_OPAQUE);
    }
    // Blue #ABDCF0 keeps its hue and saturation and becomes paler.
    const wxColour blue = GetRevisionColour(1);
    EXPECT_LT(blue.Red(), blue.Green());
    EXPECT_LT(blue.Green(), blue.Blue());
    EXPECT_GT(blue.Red(), 0xAB);
    EXPECT_GT(blue.Green(), 0xDC);

    for (int level : {0, 10, -1}) {
        EXPECT_COLOUR(GetRevisionColour(level), *wxWHITE);
        EXPECT_EQ(GetRevisionColourName(level), "White");
    }
}

TEST(ColoursTest, RevisedTextSynopsisAndCollaboratorTables)
{
    EXPECT_COLOUR(GetRevisionTextColourByIndex(0), *wxBLACK);
    EXPECT_COLOUR(GetRevisionTextColourByIndex(1), wxColour("#0000FF"));
    EXPECT_COLOUR(GetRevisionTextColourByIndex(9), wxColour("#DB9370"));
    EXPECT_COLOUR(GetRevisionTextColourByIndex(10), *wxBLACK);
    EXPECT_COLOUR(GetRevisionTextColourByIndex(-1), *wxBLACK);

    EXPECT_COLOUR(GetSynopsisColour(0), wxColour("#40A0FF"));
    EXPECT_COLOUR(GetSynopsisColour(7), wxColour("#FFFF40"));
    EXPECT_FALSE(GetSynopsisColour(8).IsOk());
    EXPECT_FALSE(GetSynopsisColour(-1).IsOk());

    EXPECT_COLOUR(GetCollaboratorColour(0), wxColour("#D8E8FF"));
    EXPECT_COLOUR(GetCollaboratorColour(7), wxColour("#F4FFD8"));
    EXPECT_FALSE(GetCollaboratorColour(8).IsOk());
    EXPECT_FALSE(GetCollaboratorColour(-1).IsOk());
}

TEST(ColoursTest, LightnessAndSaturationWorkInHsv)
{
    // (204, 102, 51) has V 0.8: doubling it caps V at 1, not 1.6.
    const wxColour brighter = AdjustColourLightness(wxColour(204, 102, 51, 90), 2.0);
    EXPECT_EQ(brighter.Red(), 255);
    EXPECT_NEAR(brighter.Green(), 127, 1);
    EXPECT_NEAR(brighter.Blue(), 64, 1);
    EXPECT_EQ(brighter.Alpha(), wxALPHA_OPAQUE);

    const wxColour darker = AdjustColourLightness(*wxWHITE, 0.5);
    EXPECT_NEAR(darker.Red(), 127, 1);
    EXPECT_EQ(darker.Red(), darker.Green());
    EXPECT_EQ(darker.Green(), darker.Blue());
    EXPECT_COLOUR(AdjustColourLightness(wxColour(204, 102, 51), -1.0), *wxBLACK);

    EXPECT_COLOUR(AdjustColourSaturation(wxColour(204, 102, 51), 0.0), wxColour(204, 204, 204));
    EXPECT_COLOUR(AdjustColourSaturation(wxColour(204, 102, 51), 1.0), wxColour(204, 102, 51));

    EXPECT_FALSE(AdjustColourLightness(wxColour(), 1.35).IsOk());
    EXPECT_FALSE(AdjustColourSaturation(wxColour(), 0.5).IsOk());
}

TEST(ColoursTest, BlendTruncatesEachHalfAndClampsTheFraction)
{
    EXPECT_COLOUR(BlendColours(*wxBLACK, *wxWHITE, 0.5), wxColour(127, 127, 127));
    EXPECT_COLOUR(BlendColours(*wxWHITE, *wxBLACK, 0.5), wxColour(127, 127, 127));
    const wxColour first(10, 200, 30, 40);
    const wxColour second(250, 0, 90, 60);
    EXPECT_COLOUR(BlendColours(first, second, 1.0), wxColour(10, 200, 30));
    EXPECT_COLOUR(BlendColours(first, second, 2.0), wxColour(10, 200, 30));
    EXPECT_COLOUR(BlendColours(first, second, 0.0), wxColour(250, 0, 90));
    EXPECT_COLOUR(BlendColours(first, second, -1.0), wxColour(250, 0, 90));
    // 90 × 0.75 = 67.5 and 30 × 0.25 = 7.5, each truncated.
    EXPECT_COLOUR(BlendColours(first, second, 0.25), wxColour(189, 50, 74));

    EXPECT_COLOUR(BlendColours(wxColour(), second, 0.5), second);
    EXPECT_FALSE(BlendColours(first, wxColour(), 0.5).IsOk());
    EXPECT_FALSE(BlendColours(wxColour(), wxColour(), 0.5).IsOk());
}

TEST(ColoursTest, ScaleBrightnessMovesTowardBlackOrWhite)
{
    const wxColour colour(200, 100, 50);
    struct Case {
        double percentage;
        wxColour expected;
    } const cases[] = {
        {150, wxColour(227, 177, 152)}, {50, wxColour(100, 50, 25)}, {0, *wxBLACK},
        {0.5, *wxBLACK},                {-20, *wxBLACK},             {200, *wxWHITE},
        {350, *wxWHITE},                {199, wxColour(254, 253, 252)},
    };
    for (const Case& c : cases)
        EXPECT_COLOUR(ScaleColourBrightness(colour, c.percentage), c.expected) << c.percentage;

    const wxColour translucent(200, 100, 50, 80);
    EXPECT_COLOUR(ScaleColourBrightness(translucent, 100), translucent);
    EXPECT_EQ(ScaleColourBrightness(translucent, 50).Alpha(), wxALPHA_OPAQUE);
}

TEST(ColoursTest, ColoursEqualComparesAlphaToo)
{
    EXPECT_TRUE(ColoursEqual(wxColour(1, 2, 3), wxColour(1, 2, 3)));
    EXPECT_FALSE(ColoursEqual(wxColour(1, 2, 3), wxColour(1, 2, 4)));
    EXPECT_FALSE(ColoursEqual(wxColour(1, 2, 3, 255), wxColour(1, 2, 3, 254)));
    EXPECT_TRUE(ColoursEqual(wxColour(), wxColour()));
}

}  // namespace
