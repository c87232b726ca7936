#include "model/stylecolour.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// A style colour gives back the colour it was made from: validity, the
// three channels and alpha, also for the black and white it hands out as
// the toolkit's shared colours.
TEST(StyleColour, GivesBackTheColourItHolds)
{
    const std::vector<wxColour> colours = {wxColour(),
                                           wxColour(0, 0, 0),
                                           wxColour(255, 255, 255),
                                           wxColour(0, 0, 0, 128),
                                           wxColour(255, 255, 255, 0),
                                           wxColour(0x12, 0xAB, 0xEF),
                                           wxColour(1, 2, 3, 4)};
    for (const wxColour& colour : colours) {
        SCOPED_TRACE(colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) + wxString::Format(" %d", colour.Alpha())
                                   : wxString("invalid"));
        const StyleColour held(colour);
        const wxColour back = held;
        EXPECT_EQ(back.IsOk(), colour.IsOk());
        EXPECT_TRUE(back == colour);
        if (colour.IsOk()) {
            EXPECT_EQ(back.Alpha(), colour.Alpha());
        }
        EXPECT_TRUE(held == colour);
    }
}

// Equality is the toolkit colour's: two invalid colours are equal, an
// invalid one never equals a valid one, and alpha counts.
TEST(StyleColour, ComparesAsTheToolkitColourDoes)
{
    const std::vector<std::pair<StyleColour, StyleColour>> cases = {
        {StyleColour(), StyleColour()},
        {StyleColour(), StyleColour(0, 0, 0)},
        {StyleColour(0, 0, 0), StyleColour(0, 0, 0, 254)},
        {StyleColour(10, 20, 30), StyleColour(10, 20, 31)},
        {StyleColour(10, 20, 30), StyleColour(wxColour(10, 20, 30))},
    };
    for (const auto& [a, b] : cases) {
        const bool toolkit = a.ToColour() == b.ToColour();
        EXPECT_EQ(a == b, toolkit);
        EXPECT_EQ(a != b, !toolkit);
    }
}
