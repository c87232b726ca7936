// The start-up font warm-up: it runs on a thread of its own beside the
// toolkit thread, and text measured on the toolkit thread afterwards comes
// out exactly as it did before.
#include "app/fontwarmup.h"
#include "model/layoutgrid.h"
#include "model/measuringcontext.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/dc.h>

#include <array>
#include <memory>

namespace {

struct MeasuredFaces {
    LayoutGrid grid;
    // The sample in the script face upright, bold, italic and bold italic.
    std::array<wxSize, 4> extents;
};

MeasuredFaces MeasureScriptFaces()
{
    std::unique_ptr<wxDC> dc = CreateTextMeasuringContext();
    MeasuredFaces measured;
    measured.grid = MeasureLayoutGrid(*dc, 2159, 2794);
    const wxString face = GetPrefs().GetString("Default font");
    size_t n = 0;
    for (const wxFontWeight weight : {wxFONTWEIGHT_NORMAL, wxFONTWEIGHT_BOLD}) {
        for (const wxFontStyle style : {wxFONTSTYLE_NORMAL, wxFONTSTYLE_ITALIC}) {
            const wxFont font(12, wxFONTFAMILY_TELETYPE, style, weight, false, face);
            wxCoord w = 0;
            wxCoord h = 0;
            dc->GetTextExtent(wxS("INT. HOUSE - DAY (CONT'D) 0123456789 quick brown fox"), &w,
                              &h, nullptr, nullptr, &font);
            measured.extents[n++] = wxSize(w, h);
        }
    }
    return measured;
}

TEST(FontWarmUpTest, MeasuringOnTheToolkitThreadIsTheSameAfterTheWarmUp)
{
    const MeasuredFaces before = MeasureScriptFaces();
    FontWarmUp warm_up;
    warm_up.Start(GetPrefs().GetString("Default font"));
    // A second start while the first runs neither starts another thread
    // nor ends the program.
    warm_up.Start(GetPrefs().GetString("Default font"));
    warm_up.Finish();
    warm_up.Finish();
    const MeasuredFaces after = MeasureScriptFaces();
    EXPECT_EQ(before.grid.pixels_per_inch_x, after.grid.pixels_per_inch_x);
    EXPECT_EQ(before.grid.pixels_per_inch_y, after.grid.pixels_per_inch_y);
    EXPECT_EQ(before.grid.face, after.grid.face);
    EXPECT_EQ(before.extents, after.extents);
    EXPECT_GT(after.extents[0].x, 0);
}

TEST(FontWarmUpTest, StartsAgainAfterFinishingAndIsWaitedForWhenDestroyed)
{
    FontWarmUp warm_up;
    warm_up.Start(wxS("No Such Face Anywhere"));
    warm_up.Finish();
    // Started again and left running: the destructor waits for the thread.
    warm_up.Start(GetPrefs().GetString("Default font"));
}

}  // namespace
