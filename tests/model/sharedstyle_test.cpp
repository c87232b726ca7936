#include "model/sharedstyle.h"

#include "pages_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(SharedStylePool, EqualStylesShareOneRecordAndAnyDifferenceGetsItsOwn)
{
    Screenplay script(nullptr);
    SharedStylePool pool;
    ScriptStyle plain(&script, 0);
    const SharedStyle first = pool.Share(plain);
    EXPECT_TRUE(pool.Share(ScriptStyle(plain)).IsSameRecord(first));

    ScriptStyle bold = plain;
    bold.weight = kWeightBold;
    ScriptStyle named = plain;
    named.name = "Lyrics";
    ScriptStyle other_owner(nullptr, 0);
    ScriptStyle builtin(&script, 3);
    for (const ScriptStyle* differing : {&bold, &named, &other_owner, &builtin}) {
        const SharedStyle shared = pool.Share(*differing);
        EXPECT_FALSE(shared.IsSameRecord(first));
        EXPECT_EQ(shared->owner, differing->owner);
        EXPECT_EQ(shared->name.str(), differing->name.str());
        EXPECT_EQ(shared->builtin_index, differing->builtin_index);
        EXPECT_TRUE(*shared == *differing);
    }
    EXPECT_EQ(pool.GetCount(), 5u);
}

TEST(SharedStylePool, RecordsOutliveThePoolAndUnheldOnesAreDroppedAsItGrows)
{
    SharedStyle kept;
    {
        SharedStylePool pool;
        ScriptStyle style(nullptr, 0);
        kept = pool.Share(style);
        // Many formats come and go, each held by nothing once made.
        for (int32_t size = 1; size < 500; ++size) {
            style.size = size;
            pool.Share(style);
        }
        EXPECT_LT(pool.GetCount(), 100u);
        style.size = 12;
        EXPECT_TRUE(pool.Share(style).IsSameRecord(kept));
    }
    EXPECT_EQ(kept->size, 12);
    EXPECT_EQ(kept->owner, nullptr);
}

TEST(SharedStylePool, ManyHeldStylesAreEachFoundAgain)
{
    // Styles that differ only in what the lookup's hash leaves out (the
    // column) or in names of one length and the same end characters.
    SharedStylePool pool;
    std::vector<SharedStyle> held;
    ScriptStyle style(nullptr, 0);
    for (int32_t n = 0; n < 300; ++n) {
        style.column = n;
        style.name = n % 2 == 0 ? "aXb" : "aYb";
        held.push_back(pool.Share(style));
    }
    EXPECT_EQ(pool.GetCount(), 300u);
    for (int32_t n = 299; n >= 0; --n) {
        style.column = n;
        style.name = n % 2 == 0 ? "aXb" : "aYb";
        const SharedStyle found = pool.Share(style);
        ASSERT_TRUE(found.IsSameRecord(held[static_cast<size_t>(n)])) << n;
        EXPECT_EQ(found->column, n);
    }
}

TEST(SharedStyle, AnEmptyHandleReadsAsANewStyle)
{
    const SharedStyle blank;
    const ScriptStyle fresh(nullptr, 0);
    EXPECT_TRUE(*blank == fresh);
    EXPECT_EQ(blank->font.str(), fresh.font.str());
    EXPECT_EQ(blank->owner, nullptr);
    EXPECT_FALSE(blank->IsBuiltin());
    EXPECT_TRUE(SharedStyle::Make(fresh) == blank);
}

TEST(SharedStyle, CellsOfOneFormatShareItsRecord)
{
    PagesViewer viewer;
    std::unique_ptr<Screenplay> script =
        BuildPaged(Repeat(Element::Action, "She walks to the door and waits there for a long while.", 80),
                   viewer);
    script->paginator->Finish();
    const PageInfoArray& pages = script->paginator->GetPages();
    ASSERT_GT(pages.GetCount(), 1u);
    const LayoutCell& first = pages.Item(0).layout[0];
    size_t text_cells = 0;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const LayoutArray& cells = pages.Item(i).layout;
        for (size_t j = 0; j < cells.GetCount(); ++j) {
            if (cells[j].text_cell == 0 || cells[j].range_start.paragraph == nullptr)
                continue;
            ++text_cells;
            EXPECT_TRUE(cells[j].format.IsSameRecord(first.format)) << i << " " << j;
        }
    }
    EXPECT_GE(text_cells, 80u);
    EXPECT_TRUE(first.format->IsBuiltinType(kAction));
    EXPECT_EQ(first.format->owner, script.get());
}
