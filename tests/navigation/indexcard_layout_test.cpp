// The index cards' grid without a window: slots and folder grouping, card
// places and hit tests, key moves, drop targets and the printed sheet.
#include "navigation/indexcardlayout.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <vector>

namespace {

struct Scene {
    bool folder;
    bool act;
    int level;
};

IndexCardGrid MakeGrid(const std::vector<Scene>& scenes, int width, bool organize)
{
    std::vector<CardScene> cards;
    uint32_t index = 0;
    for (const Scene& scene : scenes) {
        CardScene card;
        card.folder = scene.folder;
        card.act = scene.act;
        card.level = scene.level;
        card.index = index;
        index += 3;
        cards.push_back(card);
    }
    IndexCardGrid grid;
    grid.SetResolution(96, 96);
    grid.SetScenes(cards);
    grid.Layout(width, organize, true);
    return grid;
}

std::vector<Scene> Plain(int count)
{
    return std::vector<Scene>(static_cast<size_t>(count), Scene{false, false, 0});
}

// Which scene each slot holds (-1 for an empty slot).
std::vector<int> Slots(const IndexCardGrid& grid)
{
    std::vector<int> slots;
    for (int n = 0; n < grid.SlotCount(); ++n)
        slots.push_back(grid.IsCard(n) ? static_cast<int>(grid.SceneAt(n)->index / 3) : -1);
    return slots;
}

}  // namespace

TEST(IndexCardLayoutTest, CardSizeColumnsAndCentringFollowTheWidth)
{
    IndexCardGrid grid = MakeGrid(Plain(3), 1000, true);
    EXPECT_EQ(grid.CardWidth(), 480);
    EXPECT_EQ(grid.CardHeight(), 288);
    EXPECT_EQ(grid.Gap(), 48);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.LeftOffset(), 236);
    EXPECT_EQ(grid.Rows(), 3);
    grid.Layout(1100, true, true);
    EXPECT_EQ(grid.Columns(), 2);
    EXPECT_EQ(grid.LeftOffset(), 22);
    EXPECT_EQ(grid.Rows(), 2);
    // A window narrower than one card still has one column and no
    // negative offset.
    grid.Layout(100, true, true);
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.LeftOffset(), 0);
    EXPECT_EQ(grid.CardPosition(1), wxPoint(24, 24 + 336));
    EXPECT_EQ(grid.CardPosition(3), wxPoint(-1, -1));
}

TEST(IndexCardLayoutTest, FoldersShallowerScenesAndActsStartNewRows)
{
    // A plain scene, a folder with two scenes inside, a scene back at the
    // top level, and an act.
    const std::vector<Scene> outline = {{false, false, 0}, {true, false, 0}, {false, false, 1},
                                        {false, false, 1}, {false, false, 0}, {false, true, 0}};
    IndexCardGrid grid = MakeGrid(outline, 4 * 528, true);
    ASSERT_EQ(grid.Columns(), 4);
    EXPECT_EQ(Slots(grid), (std::vector<int>{0, -1, -1, -1, 1, 2, 3, -1, 4, -1, -1, -1, 5}));
    EXPECT_EQ(grid.Rows(), 4);
    // Off: no empty slots at all; on again: they come back.
    EXPECT_TRUE(grid.Group(false));
    EXPECT_EQ(Slots(grid), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(grid.Group(true));
    EXPECT_EQ(grid.SlotCount(), 13);
    // One column needs no empty slots; regrouping follows the width.
    EXPECT_TRUE(grid.Layout(500, true, true));
    EXPECT_EQ(grid.SlotCount(), 6);
    EXPECT_FALSE(grid.Group(true));
}

TEST(IndexCardLayoutTest, HitTestsFindCardsAndTheCardNearAPoint)
{
    // Two columns, folder grouping leaves slot 1 empty.
    IndexCardGrid grid = MakeGrid({{false, false, 0}, {true, false, 0}, {false, false, 1}}, 1100, true);
    ASSERT_EQ(Slots(grid), (std::vector<int>{0, -1, 1, 2}));
    const wxPoint first = grid.CardPosition(0);
    EXPECT_EQ(first, wxPoint(46, 24));
    EXPECT_EQ(grid.CardAtPoint(first, 0), 0);
    EXPECT_EQ(grid.CardAtPoint(first + wxPoint(479, 287), 0), 0);
    EXPECT_EQ(grid.CardAtPoint(first + wxPoint(480, 0), 0), -1);  // the gap
    EXPECT_EQ(grid.CardAtPoint(grid.CardPosition(1) + wxPoint(10, 10), 0), -1);  // empty slot
    // Scrolled by one row, the second row lies at the top.
    EXPECT_EQ(grid.CardAtPoint(first + wxPoint(10, 10), 336), 1 + 1);

    // The empty tail of the first row and its right margin give the row's
    // last card; the space left of a card gives that card; below the
    // last row nothing.
    EXPECT_EQ(grid.FindCardNearPoint(grid.CardPosition(1) + wxPoint(100, 100), 0), 0);
    EXPECT_EQ(grid.FindCardNearPoint(wxPoint(1090, 100), 0), 0);
    EXPECT_EQ(grid.FindCardNearPoint(wxPoint(2, 400), 0), 2);
    EXPECT_EQ(grid.FindCardNearPoint(wxPoint(600, 400), 0), 3);
    EXPECT_EQ(grid.FindCardNearPoint(wxPoint(100, 2000), 0), -1);

    EXPECT_EQ(grid.FindCardForIndex(0), 0);
    EXPECT_EQ(grid.FindCardForIndex(4), 2);  // inside the second scene
    EXPECT_EQ(grid.FindCardForIndex(100), 3);
}

TEST(IndexCardLayoutTest, KeysMoveThroughTheSlots)
{
    // Five cards in three columns; a screen shows two rows.
    const IndexCardGrid grid = MakeGrid(Plain(5), 3 * 528, true);
    ASSERT_EQ(grid.Columns(), 3);
    const int screen = 2 * grid.RowPitch();
    struct Case {
        int key;
        int from;
        int to;
    };
    const Case cases[] = {
        {WXK_HOME, 3, 0},  {WXK_END, 0, 4},    {WXK_LEFT, 0, -1},    {WXK_RIGHT, 4, 5},
        {WXK_UP, 1, 1},    {WXK_UP, 4, 1},     {WXK_DOWN, 1, 4},     {WXK_DOWN, 2, 5},
        {WXK_DOWN, 4, 4},  {WXK_PAGEUP, 4, -2}, {WXK_PAGEDOWN, 0, 7}, {'A', 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.MoveForKey(c.key, c.from, screen), c.to) << "key " << c.key << " from " << c.from;
    // Moves past either end are pulled back to a slot.
    EXPECT_EQ(grid.ClampSlot(5), 4);
    EXPECT_EQ(grid.ClampSlot(-1), 0);

    // Right skips the empty tail of a folder's row; a move that lands on an
    // empty slot steps back to the card before it.
    const IndexCardGrid grouped =
        MakeGrid({{false, false, 0}, {true, false, 0}, {false, false, 1}}, 3 * 528, true);
    ASSERT_EQ(Slots(grouped), (std::vector<int>{0, -1, -1, 1, 2}));
    EXPECT_EQ(grouped.MoveForKey(WXK_RIGHT, 0, screen), 3);
    EXPECT_EQ(grouped.BackToCard(grouped.MoveForKey(WXK_UP, 4, screen)), 0);
}

TEST(IndexCardLayoutTest, DropsThatWouldLeaveScenesInPlaceAreRefused)
{
    const IndexCardGrid grid = MakeGrid(Plain(4), 4 * 528, false);
    const CardSpan first{0, 0};
    // The first card onto the right half of the last: the end.
    EXPECT_EQ(grid.DropTargetSlot(3, false, first), 4);
    EXPECT_EQ(grid.DropTargetSlot(3, true, first), 3);
    // Next to itself, on either side: no move and no marker.
    EXPECT_EQ(grid.DropTargetSlot(1, true, first), -1);
    EXPECT_FALSE(grid.DrawsDropMarker(1, true, first));
    const CardSpan middle{1, 2};
    EXPECT_EQ(grid.DropTargetSlot(0, false, middle), -1);
    EXPECT_EQ(grid.DropTargetSlot(3, true, middle), -1);
    EXPECT_EQ(grid.DropTargetSlot(0, true, middle), 0);
    EXPECT_TRUE(grid.DrawsDropMarker(3, false, middle));
    EXPECT_EQ(grid.DropTargetSlot(-1, true, first), -1);

    // In a folder's empty tail the drop goes on to the next card.
    const IndexCardGrid grouped =
        MakeGrid({{false, false, 0}, {true, false, 0}, {false, false, 1}, {false, false, 1}}, 3 * 528, true);
    ASSERT_EQ(Slots(grouped), (std::vector<int>{0, -1, -1, 1, 2, 3}));
    EXPECT_EQ(grouped.DropTargetSlot(0, false, CardSpan{5, 5}), 3);
    EXPECT_EQ(grouped.DropTargetSlot(0, false, CardSpan{3, 3}), -1);
}

TEST(IndexCardLayoutTest, PrintedCardsFillTheSheet)
{
    // 8 by 10.5 inches at 600 dots per inch, seen from a 96 pixel screen.
    const wxSize page(4800, 6300);
    const CardPrintLayout full = ComputeCardPrintLayout(480, 288, 48, 13, page, {600, 600}, {96, 96}, 1.0);
    EXPECT_EQ(full.columns, 1);
    EXPECT_EQ(full.rows, 3);
    EXPECT_EQ(full.per_page, 3);
    EXPECT_EQ(full.pages, 5);
    EXPECT_DOUBLE_EQ(full.scale_x, 6.25);
    EXPECT_EQ(full.left, (768 - 480) / 2);
    EXPECT_EQ(full.top, (1008 - 2 * 48 - 3 * 288) / 2);
    const CardPrintLayout half = ComputeCardPrintLayout(480, 288, 48, 13, page, {600, 600}, {96, 96}, 0.5);
    EXPECT_EQ(half.columns, 2);
    EXPECT_EQ(half.rows, 6);
    EXPECT_EQ(half.per_page, 12);
    EXPECT_EQ(half.pages, 2);

    // 13 cards at six to a page: three pages, the last with one card.
    CardPrintLayout six = full;
    six.columns = 2;
    six.per_page = 6;
    six.pages = (13 + 5) / 6;
    EXPECT_EQ(six.pages, 3);
    const CardSpan last = CardsOfPage(six, 3, 13);
    EXPECT_EQ(last.first, 12);
    EXPECT_EQ(last.last, 12);
    EXPECT_EQ(CardsOfPage(six, 4, 13).first, -1);
    EXPECT_EQ(PrintedCardPosition(six, 3, 480, 288, 48), wxPoint(six.left + 528, six.top + 336));

    // A card larger than the sheet is shrunk to fit it.
    const CardPrintLayout tiny = ComputeCardPrintLayout(480, 288, 48, 1, {300, 300}, {96, 96}, {96, 96}, 1.0);
    EXPECT_EQ(tiny.columns, 1);
    EXPECT_NEAR(tiny.scale_x, 300.0 / 528, 1e-9);
    EXPECT_EQ(tiny.pages, 1);
}
