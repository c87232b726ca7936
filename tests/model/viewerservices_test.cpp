#include "model/viewerservices.h"

#include "fixtures/screenplay_builder.h"
#include "model/screenplay.h"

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

}  // namespace
