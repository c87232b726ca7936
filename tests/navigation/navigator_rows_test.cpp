#include "navigation/navigatorrows.h"

#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

namespace {

// Scenes A (level 0) with children B and C (level 1), then E and D (level
// 0); B's dialogue carries a synopsis.
class OutlineFixture : public ::testing::Test {
protected:
    OutlineFixture()
    {
        screenplay = std::make_unique<Screenplay>(&view);
        p = FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. A"},
                                          {Element::Action, "a"},
                                          {Element::SceneHeading, "INT. B"},
                                          {Element::Dialogue, "b"},
                                          {Element::SceneHeading, "INT. C"},
                                          {Element::SceneHeading, "INT. E"},
                                          {Element::Action, "e"},
                                          {Element::SceneHeading, "INT. D"}});
        p[2]->outline_level = 1;
        p[4]->outline_level = 1;
        p[3]->has_synopsis = true;
        p[3]->SetSynopsis("B's turn");
        // A stale flag on the last scene must go.
        p[7]->has_outline_children = true;
    }

    NavigatorRows Rows(int32_t mode = kNavigatorScenesOnly)
    {
        return BuildNavigatorRows(*screenplay, screenplay->root, mode, ScriptRange()).rows;
    }

    FakeViewer view;
    std::unique_ptr<Screenplay> screenplay;
    std::vector<Paragraph*> p;
};

TEST_F(OutlineFixture, RowsNestScenesMarkFoldersAndAddSynopsisRowsOnlyInTheSynopsisViews)
{
    const NavigatorRows rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    const Paragraph* order[] = {p[0], p[2], p[4], p[5], p[7]};
    const int levels[] = {0, 1, 1, 0, 0};
    const bool folders[] = {true, false, false, false, false};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].paragraph, order[i]);
        EXPECT_TRUE(rows[i].scene_row);
        EXPECT_EQ(rows[i].level, levels[i]);
        EXPECT_EQ(rows[i].folder, folders[i]);
        EXPECT_EQ(rows[i].paragraph->has_outline_children, folders[i]);
    }
    EXPECT_EQ(Rows(kNavigatorScenesAndContent).size(), 5u);

    for (int32_t mode : {kNavigatorScenesAndSynopsis, kNavigatorSynopsisFirst}) {
        const NavigatorRows with_synopsis = Rows(mode);
        ASSERT_EQ(with_synopsis.size(), 6u);
        EXPECT_EQ(with_synopsis[2].paragraph, p[3]);
        EXPECT_FALSE(with_synopsis[2].scene_row);
        EXPECT_EQ(with_synopsis[2].level, 1);
    }
}

TEST_F(OutlineFixture, ARangeEndingAtTheStartOfTheNextHeadingSelectsOnlyTheFirstScenesRows)
{
    NavigatorBuild build = BuildNavigatorRows(*screenplay, screenplay->root, kNavigatorScenesAndSynopsis,
                                              ScriptRange(ScriptPosition(p[2], 0), ScriptPosition(p[4], 0)));
    EXPECT_EQ(build.select, (RowSpan{1, 2}));
    build = BuildNavigatorRows(*screenplay, screenplay->root, kNavigatorScenesOnly,
                               ScriptRange(ScriptPosition(p[0], 0), ScriptPosition(p[7], 1)));
    EXPECT_EQ(build.select, (RowSpan{0, 4}));
    // Paragraphs no longer in the script select nothing.
    build = BuildNavigatorRows(*screenplay, screenplay->root, kNavigatorScenesOnly, ScriptRange());
    EXPECT_EQ(build.select, RowSpan());
}

TEST(NavigatorTiming, EachSceneCountsWholeEighthsAtAMinuteAPage)
{
    struct Case {
        double fraction;
        uint32_t seconds;
    } cases[] = {{0.03, 7}, {1.0, 60}, {2.5, 150}, {0.0625, 7}, {0.19, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(SecondsOfPageFraction(c.fraction), c.seconds) << c.fraction;

    // Text before the first heading is a chunk of its own.
    FakeViewer view;
    Screenplay screenplay(&view);
    const std::vector<Paragraph*> p = FillScreenplay(screenplay, {{Element::Action, "Before."},
                                                                   {Element::SceneHeading, "INT. ONE"},
                                                                   {Element::Action, "x"},
                                                                   {Element::SceneHeading, "INT. TWO"}});
    const double fractions[] = {0.01, 0.5, 0.5, 2.5};
    for (size_t i = 0; i < p.size(); ++i)
        p[i]->page_fraction = fractions[i];
    const NavigatorBuild build = BuildNavigatorRows(screenplay, screenplay.root, 0, ScriptRange());
    ASSERT_EQ(build.rows.size(), 2u);
    EXPECT_EQ(build.rows[0].paragraph, p[1]);
    EXPECT_EQ(build.total_seconds, 7u + 60u + 150u);
}

TEST(NavigatorScrolling, OffsetsStayInRangeAndTheCurrentRowComesFullyIntoView)
{
    EXPECT_EQ(ClampNavigatorScroll(800, 10, 350, 100), 700);
    EXPECT_EQ(ClampNavigatorScroll(650, 10, 350, 100), 650);
    EXPECT_EQ(ClampNavigatorScroll(300, 2, 350, 100), 0);
    EXPECT_EQ(ClampNavigatorScroll(-5, 10, 350, 100), 0);

    struct Case {
        int current, offset, want_current, want_offset;
    } cases[] = {
        {4, 0, 4, 200},    // one row more than strictly needed
        {4, 450, 4, 400},  // above the view: its top
        {4, 100, 4, 100},  // already in view
        {12, 0, 9, 700},   // clamped to the last row
        {-3, 300, 0, 0},
    };
    for (const Case& c : cases) {
        const CurrentAndOffset got = EnsureRowVisible(c.current, c.offset, 10, 400, 100);
        EXPECT_EQ(got.current, c.want_current) << c.current << " at " << c.offset;
        EXPECT_EQ(got.offset, c.want_offset) << c.current << " at " << c.offset;
    }

    EXPECT_EQ(VisibleRows(150, 10, 350, 100, false), (RowSpan{1, 4}));
    EXPECT_EQ(VisibleRows(150, 10, 350, 100, true), (RowSpan{2, 4}));
    EXPECT_EQ(VisibleRows(0, 2, 350, 100, false), (RowSpan{0, 1}));
    EXPECT_EQ(VisibleRows(120, 10, 350, 100, true), (RowSpan{2, 3}));
}

TEST_F(OutlineFixture, SelectionsGrowOverFolderContentsAndSynopsisRowsAndCoverTheirScenes)
{
    const NavigatorRows rows = Rows(kNavigatorScenesAndSynopsis);  // A B b C E D
    EXPECT_EQ(SelectedRows(-1, 3), RowSpan());
    EXPECT_EQ(SelectedRows(2, -1), (RowSpan{2, 2}));
    EXPECT_EQ(SelectedRows(2, 5), (RowSpan{2, 5}));
    EXPECT_EQ(SelectedRows(5, 2), (RowSpan{2, 5}));

    EXPECT_EQ(ExpandSelection(rows, {0, 0}, false), (RowSpan{0, 0}));
    EXPECT_EQ(ExpandSelection(rows, {0, 0}, true), (RowSpan{0, 3}));  // the folder's subtree
    EXPECT_EQ(ExpandSelection(rows, {1, 1}, true), (RowSpan{1, 2}));  // B and its synopsis row
    EXPECT_EQ(ExpandSelection(rows, {3, 4}, false), (RowSpan{3, 4}));

    // A folder's range runs to the end of its last nested scene.
    ScriptRange range = NavigatorSelectedRange(*screenplay, rows, {0, 1});
    EXPECT_EQ(range.start, ScriptPosition(p[0], 0));
    EXPECT_EQ(range.end, ScriptPosition(p[4], p[4]->GetLength()));
    range = NavigatorSelectedRange(*screenplay, rows, {4, 4});
    EXPECT_EQ(range.start, ScriptPosition(p[5], 0));
    EXPECT_EQ(range.end, ScriptPosition(p[6], 1));
    // A synopsis row alone is its paragraph.
    range = NavigatorSelectedRange(*screenplay, rows, {2, 2});
    EXPECT_EQ(range.start, ScriptPosition(p[3], 0));
    EXPECT_EQ(range.end, ScriptPosition(p[3], 1));
    EXPECT_TRUE(IsForwardRange(range));
    EXPECT_FALSE(IsForwardRange(ScriptRange(ScriptPosition(p[3], 1), ScriptPosition(p[3], 1))));
    EXPECT_FALSE(IsForwardRange(ScriptRange(ScriptPosition(p[4], 0), ScriptPosition(p[3], 1))));
}

// Drops on rows A B C E D (R 100, L 20, a tall view), dragging the last
// row D pressed at x 5.
TEST_F(OutlineFixture, DropsLandBetweenScenesOrInsideFoldersByThePointersColumn)
{
    const NavigatorRows rows = Rows();
    const int R = 100, L = 20, V = 1000;
    const RowSpan dragged{4, 4};
    auto drop = [&](int x, int y) {
        const DropFeedback feedback =
            FindDropPlace(*screenplay, rows, x, y, 0, V, R, L, 5, dragged, 4, DropFeedback());
        return std::make_pair(feedback, ResolveDrop(rows, feedback, dragged));
    };

    // Between C and E, a level to the right: the last child of A.
    auto [feedback, target] = drop(30, 290);
    EXPECT_EQ(feedback.row, 3);
    EXPECT_EQ(feedback.folder_first, 0);
    EXPECT_EQ(feedback.folder_last, 2);
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(p[5], 0));
    EXPECT_EQ(target.level, 1);

    // The same boundary at the left edge: before E at the top level.
    std::tie(feedback, target) = drop(5, 310);
    EXPECT_EQ(feedback.folder_first, -1);
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(p[5], 0));
    EXPECT_EQ(target.level, 0);

    // Above the first row's middle: before A.
    std::tie(feedback, target) = drop(5, 20);
    EXPECT_EQ(feedback.row, 0);
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(p[0], 0));

    // Under the dragged last row itself: a level change in place, to the
    // top level.
    std::tie(feedback, target) = drop(5, 480);
    EXPECT_EQ(feedback.row, 5);
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(p[7], 0));
    EXPECT_EQ(target.level, 0);

    // More than half a row below the last row: no drop line, refused.
    std::tie(feedback, target) = drop(5, 680);
    EXPECT_GT(feedback.row, 5);
    EXPECT_FALSE(target.accepted);
}

TEST_F(OutlineFixture, DroppingOtherRowsUnderTheLastRowAppendsAndOwnBlockDropsAreRefused)
{
    const NavigatorRows rows = Rows();
    const RowSpan b_row{1, 1};
    DropFeedback below_last{5, -1, -1};
    DropTarget target = ResolveDrop(rows, below_last, b_row);
    ASSERT_TRUE(target.accepted);
    EXPECT_EQ(target.position, ScriptPosition(p[7], p[7]->GetLength()));
    EXPECT_EQ(target.level, 0);

    // Rows dropped on themselves at their own level change nothing.
    EXPECT_FALSE(ResolveDrop(rows, DropFeedback{1, -1, -1}, b_row).accepted);
    EXPECT_FALSE(ResolveDrop(rows, DropFeedback{4, -1, -1}, RowSpan{4, 4}).accepted);
    // Into a folder of level 0 above a row of level 2 would be shallower.
    NavigatorRows deeper = rows;
    deeper[2].level = 2;
    EXPECT_FALSE(ResolveDrop(deeper, DropFeedback{2, 0, 2}, RowSpan{4, 4}).accepted);
}

}  // namespace
