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
    original->element_numbers = {0, 7};
    original->element_labels = wxArrayString();
    original->element_labels.Add("");
    original->element_labels.Add("7A");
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
    EXPECT_EQ(copy->element_numbers[1], 7);
    EXPECT_EQ(copy->element_labels[1], "7A");
    EXPECT_EQ(copy->label, "12A");
    EXPECT_EQ(copy->pagenumber, 4u);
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
