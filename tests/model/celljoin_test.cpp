#include "model/layoutcell.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/printoptions.h"

#include <gtest/gtest.h>

namespace {

// Changes a cell's format as layout does: the cell gets a record of its own.
template <class Change>
void ChangeFormat(LayoutCell& cell, Change change)
{
    ScriptStyle format = cell.format;
    change(format);
    cell.format = SharedStyle::Make(format);
}

// Flush cells of one line: each starts where the one before it ends.
LayoutArray Line(std::initializer_list<const char*> texts)
{
    LayoutArray cells;
    int32_t x = 100;
    for (const char* text : texts) {
        LayoutCell cell;
        SetCellText(cell, text);
        cell.x = x;
        cell.width = 10 * static_cast<int32_t>(GetCellText(cell).length());
        x += cell.width;
        cells.Add(cell);
    }
    return cells;
}

class JoinAdjacentCellsTest : public ::testing::Test {
protected:
    JoinAdjacentCellsTest()
    {
        screenplay.show_revisions = kShowRevisionsCurrent;
        screenplay.revision = 2;
    }
    Screenplay screenplay{nullptr};
    PrintOptions options;
};

TEST_F(JoinAdjacentCellsTest, CellsDifferingOnlyInAHiddenRevisionBecomeOne)
{
    LayoutArray cells = Line({"Hello ", "there", "!"});
    ChangeFormat(cells[1], [](ScriptStyle& f) {
        f.SetRevision(1);  // level 1 is not shown: only the current level 2 is
        f.revision_by = "Ann";
        f.set_mask |= kStyleRevisionBy;
    });
    screenplay.layout.JoinAdjacentCells(cells, options);
    ASSERT_EQ(cells.GetCount(), 1u);
    EXPECT_EQ(GetCellText(cells[0]), "Hello there!");
    EXPECT_EQ(cells[0].width, 120);
}

TEST_F(JoinAdjacentCellsTest, VisibleRevisionKeepsItsOwnCell)
{
    LayoutArray cells = Line({"Hello ", "there"});
    ChangeFormat(cells[1], [](ScriptStyle& f) { f.SetRevision(2); });
    screenplay.layout.JoinAdjacentCells(cells, options);
    ASSERT_EQ(cells.GetCount(), 2u);
    EXPECT_EQ(cells[1].format->revision, 2u);
}

TEST_F(JoinAdjacentCellsTest, ColoursJoinOnlyWhenTheOutputDoesNotShowThem)
{
    struct Case {
        bool black_and_white;
        bool include_highlighting;
        bool text_colour;  // else the background differs
        size_t cells;
    };
    const Case cases[] = {
        {false, true, false, 2u},  // highlighting printed: stays apart
        {false, false, false, 1u}, // highlighting not printed
        {false, false, true, 2u},  // text colour printed
        {true, true, true, 1u},    // black and white: no colours at all
        {true, true, false, 1u},
    };
    for (const Case& c : cases) {
        LayoutArray cells = Line({"plain ", "marked"});
        if (c.text_colour)
            ChangeFormat(cells[1], [](ScriptStyle& f) { f.SetTextColour(*wxRED); });
        else
            ChangeFormat(cells[1], [](ScriptStyle& f) { f.SetBackgroundColour(*wxYELLOW); });
        options.black_and_white = c.black_and_white;
        options.include_highlighting = c.include_highlighting;
        screenplay.layout.JoinAdjacentCells(cells, options);
        EXPECT_EQ(cells.GetCount(), c.cells)
            << c.black_and_white << c.include_highlighting << c.text_colour;
    }
}

TEST_F(JoinAdjacentCellsTest, GapsFixedSizesAndRealDifferencesAreNeverJoined)
{
    LayoutArray gap = Line({"one", "two"});
    gap[1].x += 1;
    screenplay.layout.JoinAdjacentCells(gap, options);
    EXPECT_EQ(gap.GetCount(), 2u);

    LayoutArray image = Line({"one", " "});
    image[1].size_fixed = 1;
    screenplay.layout.JoinAdjacentCells(image, options);
    EXPECT_EQ(image.GetCount(), 2u);

    LayoutArray bold = Line({"one", "two", "three"});
    ChangeFormat(bold[1], [](ScriptStyle& f) {
        f.weight = kWeightBold;
        f.set_mask |= kStyleWeight;
    });
    screenplay.layout.JoinAdjacentCells(bold, options);
    ASSERT_EQ(bold.GetCount(), 3u);
    EXPECT_EQ(GetCellText(bold[2]), "three");
}

// A joined cell still shows one stretch of one paragraph: added text
// beside a paragraph's cell joins it without changing its range, and cells
// of two paragraphs stay apart.
TEST_F(JoinAdjacentCellsTest, AJoinedCellKeepsOneParagraphsRange)
{
    Paragraph first(&screenplay);
    Paragraph second(&screenplay);
    struct Case {
        const char* name;
        Paragraph* left;
        Paragraph* right;
        size_t cells;
        int32_t end_offset;  // of the first cell after the join
    };
    const Case cases[] = {
        {"one paragraph", &first, &first, 1u, 9},
        {"added text after it", &first, nullptr, 1u, 4},
        {"added text before it", nullptr, &first, 1u, 0},
        {"two paragraphs", &first, &second, 2u, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutArray cells = Line({"Hello", "there"});
        cells[0].range_start = ScriptPosition(c.left, 0);
        cells[0].end_offset = c.left != nullptr ? 4 : 0;
        cells[1].range_start = ScriptPosition(c.right, 5);
        cells[1].end_offset = c.right != nullptr ? 9 : 0;
        screenplay.layout.JoinAdjacentCells(cells, options);
        ASSERT_EQ(cells.GetCount(), c.cells);
        EXPECT_EQ(cells[0].RangeEnd(), ScriptPosition(c.left, c.end_offset));
        EXPECT_EQ(GetCellText(cells[0]), c.cells == 1 ? "Hellothere" : "Hello");
    }
}

TEST(FindVisibleTagCategory, OnlyCompleteTagsOfShownCategoriesAreVisible)
{
    Screenplay screenplay(nullptr);
    screenplay.tag_categories.clear();
    screenplay.tag_categories.push_back(TagCategory("Props", "#FF0000", "uuid-props", true));
    screenplay.tag_categories.push_back(TagCategory("Cast", "#00FF00", "uuid-cast", false));
    int index = 7;
    EXPECT_TRUE(screenplay.layout.FindVisibleTagCategory("gun", "uuid-props", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(screenplay.layout.FindVisibleTagCategory("Ann", "uuid-cast", index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(screenplay.layout.FindVisibleTagCategory("gun", "uuid-unknown", index));
    EXPECT_FALSE(screenplay.layout.FindVisibleTagCategory("", "uuid-props", index));
    EXPECT_EQ(index, -1);
}

}  // namespace
