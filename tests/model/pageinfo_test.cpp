#include "model/pageinfo.h"

#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PageInfo, CopyKeepsCellsIconsCountersAndLabelsAfterTheOriginalIsGone)
{
    auto original = std::make_unique<PageInfo>();
    LayoutCell cell;
    SetCellText(cell, "INT. HOUSE - DAY");
    cell.y = 120;
    original->layout.Add(cell);
    ScriptIcon icon;
    icon.kind = 2;
    icon.width = 16;
    original->icons.Add(icon);
    original->element_numbers.Reset(2);
    original->element_numbers.SetNumber(1, 7);
    original->element_numbers.SetLabel(1, "7A");
    original->label = "12A";
    original->pagenumber = 4;

    const std::unique_ptr<PageInfo> copy = original->Clone();
    original.reset();

    ASSERT_EQ(copy->layout.GetCount(), 1u);
    EXPECT_EQ(GetCellText(copy->layout[0]), "INT. HOUSE - DAY");
    EXPECT_EQ(copy->layout[0].y, 120);
    ASSERT_EQ(copy->icons.GetCount(), 1u);
    EXPECT_EQ(copy->icons.Item(0).kind, 2);
    EXPECT_EQ(copy->icons.Item(0).width, 16);
    EXPECT_EQ(copy->element_numbers.Number(1), 7);
    EXPECT_EQ(copy->element_numbers.Label(1), "7A");
    EXPECT_EQ(copy->label, "12A");
    EXPECT_EQ(copy->pagenumber, 4u);
}

// Pages of scripts that number nothing hold no record; the entries still
// count and read 0 and empty. Clearing the labels keeps the counters, and
// a copy takes the other page's entries whether or not either has a record.
TEST(ElementNumbers, EntriesReadZeroAndEmptyUntilSet)
{
    ElementNumbers numbers;
    numbers.Reset(4);
    ASSERT_EQ(numbers.size(), 4u);
    numbers.SetNumber(2, 0);
    numbers.SetLabel(2, "");
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(numbers.Number(k), 0);
        EXPECT_TRUE(numbers.Label(k).empty());
    }

    numbers.SetNumber(2, 12);
    numbers.SetLabel(2, "12A");
    numbers.SetLabel(3, "3");
    numbers.ClearLabels(5);
    ASSERT_EQ(numbers.size(), 5u);
    EXPECT_EQ(numbers.Number(2), 12);
    EXPECT_EQ(numbers.Number(4), 0);
    EXPECT_TRUE(numbers.Label(2).empty());
    EXPECT_TRUE(numbers.Label(3).empty());

    ElementNumbers none;
    none.Reset(3);
    ElementNumbers copy = numbers;
    EXPECT_EQ(copy.Number(2), 12);
    copy = none;
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy.Number(2), 0);
    none = numbers;
    EXPECT_EQ(none.size(), 5u);
    EXPECT_EQ(none.Number(2), 12);
    numbers.Reset(5);
    EXPECT_EQ(numbers.Number(2), 0);
    EXPECT_EQ(none.Number(2), 12);
}

TEST(PageInfo, EmptyPageHasNumberZeroNoCellsAndNoLabel)
{
    const PageInfo& empty = GetEmptyPage();
    EXPECT_EQ(empty.pagenumber, 0u);
    EXPECT_TRUE(empty.layout.IsEmpty());
    EXPECT_TRUE(empty.label.empty());
    EXPECT_EQ(empty.start.paragraph, nullptr);
}

TEST(PageInfo, ArrayStoresCopiesAndRemovesStretches)
{
    PageInfoArray pages;
    PageInfo page;
    for (uint32_t n = 1; n <= 4; ++n) {
        page.pagenumber = n;
        pages.Add(page);
    }
    page.pagenumber = 9;
    EXPECT_EQ(pages.Item(3).pagenumber, 4u);  // the caller's page stayed its own
    pages.Insert(page, 1, 2);
    ASSERT_EQ(pages.GetCount(), 6u);
    EXPECT_EQ(pages.Item(2).pagenumber, 9u);
    pages.RemoveAt(1, 2);
    pages.RemoveAt(10, 1);  // past the end: nothing
    ASSERT_EQ(pages.GetCount(), 4u);
    EXPECT_EQ(pages.Item(1).pagenumber, 2u);
}

TEST(PageInfo, FindPageIndexGivesTheFirstPageThatHoldsTheParagraph)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 3), viewer);
    EXPECT_EQ(script->FindPageIndex(script->root), -1);  // empty table

    std::vector<Paragraph*> chain = ChainOf(script->root);
    PageInfoArray& pages = script->paginator->GetPages();
    PageInfo page;
    page.start = ScriptPosition(chain[0], 0);
    page.end = ScriptPosition(chain[0], 4);
    pages.Add(page);
    page.start = ScriptPosition(chain[1], 0);
    page.end = ScriptPosition(chain[1], 2);
    pages.Add(page);
    page.start = ScriptPosition(chain[1], 3);
    page.end = ScriptPosition(chain[2], 1);
    pages.Add(page);
    EXPECT_EQ(script->FindPageIndex(chain[0]), 0);
    EXPECT_EQ(script->FindPageIndex(chain[1]), 1);
    EXPECT_EQ(script->FindPageIndex(chain[2]), 2);
    pages.Item(1).start = ScriptPosition();  // a page without progress holds nothing
    EXPECT_EQ(script->FindPageIndex(chain[1]), 2);
}

}  // namespace
