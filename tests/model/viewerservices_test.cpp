#include "model/viewerservices.h"

#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerServices, GridMetricsFollowTheViewsPixelsPerInch)
{
    struct Case {
        int horizontal_ppi;
        int vertical_ppi;
        double lines_per_inch;
        int line_height;
        int char_width;
        int page_width;   // US Letter, 2159 tenths
        int margin_top;   // 266 tenths
    };
    const Case cases[] = {
        {100, 96, 6.0, 16, 10, 850, 100},
        {140, 132, 6.0, 22, 14, 1190, 138},
        {100, 96, 5.5, 17, 10, 850, 100},
    };
    Screenplay screenplay(nullptr);
    screenplay.page_width = 2159;
    for (const Case& c : cases) {
        FakeViewer view;
        view.horizontal_ppi = c.horizontal_ppi;
        view.vertical_ppi = c.vertical_ppi;
        screenplay.normal_linesperinch = c.lines_per_inch;
        EXPECT_EQ(view.LineHeight(screenplay), c.line_height) << c.vertical_ppi;
        EXPECT_EQ(view.NormalCharWidth(screenplay), c.char_width) << c.horizontal_ppi;
        EXPECT_EQ(view.ConvertXToPixels(screenplay.page_width), c.page_width);
        EXPECT_EQ(view.ConvertYToPixels(266), c.margin_top);
        EXPECT_EQ(view.ConvertXToPixels(-127), -c.horizontal_ppi / 2) << "toward zero";
    }
}

TEST(ViewerServices, SmartSelectionTakesOneBlankAfterWholeWords)
{
    auto screenplay = BuildScreenplay({{Element::Action, "one two  three x"},
                                       {Element::Action, "four five "}});
    Paragraph* first = screenplay->root;
    Paragraph* second = first->GetNext();
    struct Case {
        const char* what;
        Paragraph* start;
        int32_t from;
        Paragraph* end;
        int32_t to;
        int32_t expected_to;
    };
    const Case cases[] = {
        {"first word", first, 0, first, 3, 4},
        {"part of a word", first, 1, first, 3, 3},
        {"ends inside a word", first, 0, first, 2, 2},
        {"two blanks follow", first, 4, first, 7, 7},
        {"blank already taken", first, 0, first, 4, 4},
        {"word after a blank", first, 9, first, 14, 15},
        {"at the paragraph's end", first, 15, first, 16, 16},
        {"across paragraphs", first, 5, second, 4, 5},
        {"the blank ends the paragraph", second, 5, second, 9, 9},
        {"empty range", first, 3, first, 3, 3},
    };
    const bool was = GetPrefs().GetBool("Smart selection");
    GetPrefs().SetBool("Smart selection", true);
    for (const Case& c : cases) {
        const ScriptRange range(ScriptPosition(c.start, c.from), ScriptPosition(c.end, c.to));
        const ScriptRange smart = ViewerServices::ApplySmartSelection(range);
        EXPECT_EQ(smart.start, range.start) << c.what;
        EXPECT_EQ(smart.end, ScriptPosition(c.end, c.expected_to)) << c.what;
    }
    GetPrefs().SetBool("Smart selection", false);
    const ScriptRange word(ScriptPosition(first, 0), ScriptPosition(first, 3));
    EXPECT_EQ(ViewerServices::ApplySmartSelection(word).end, word.end) << "setting off";
    GetPrefs().SetBool("Smart selection", was);
}

}  // namespace
