// Marking text as revised, and the pages it marks for layout.
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

class MarkRevised : public ::testing::Test {
protected:
    MarkRevised() : script(BuildPaged(GeneratedParagraphs(4), viewer))
    {
        script->paginator->Finish();
        script->revision_mode = true;
        script->revision = 2;
        paragraph = ChainOf(script->root).at(80);
        page = script->FindPageIndex(paragraph);
    }
    size_t DirtyPages() const
    {
        size_t dirty = 0;
        const PageInfoArray& pages = script->paginator->GetPages();
        for (size_t i = 0; i < pages.GetCount(); ++i)
            dirty += pages.Item(i).dirty ? 1 : 0;
        return dirty;
    }

    PagesViewer viewer;
    std::unique_ptr<Screenplay> script;
    Paragraph* paragraph = nullptr;
    int32_t page = -1;
};

TEST_F(MarkRevised, MarkedTextIsRevisedAndItsPagesAreLaidOutAgain)
{
    ASSERT_GT(page, 0);
    ASSERT_EQ(DirtyPages(), 0u);
    script->MarkRangeRevised(ScriptRange(ScriptPosition(paragraph, 0), ScriptPosition(paragraph, 4)), 0,
                             false);
    EXPECT_EQ(paragraph->GetLeaf(0)->format->revision, 2u);
    const PageInfoArray& pages = script->paginator->GetPages();
    EXPECT_TRUE(pages.Item(static_cast<size_t>(page)).dirty);
    EXPECT_FALSE(pages.Item(0).dirty);
}

TEST_F(MarkRevised, KeepingThePagesLeavesTheTableAlone)
{
    script->MarkRangeRevised(ScriptRange(ScriptPosition(paragraph, 0), ScriptPosition(paragraph, 4)), 0,
                             true);
    EXPECT_EQ(paragraph->GetLeaf(0)->format->revision, 2u);
    EXPECT_EQ(DirtyPages(), 0u);
}

TEST_F(MarkRevised, AMarginMarkAtOnePositionMarksItsPage)
{
    script->MarkRevisedAt(ScriptPosition(paragraph, 1), 0, false);
    EXPECT_EQ(paragraph->GetMarkAt(1).revision, 2u);
    EXPECT_TRUE(script->paginator->GetPages().Item(static_cast<size_t>(page)).dirty);
}

}  // namespace
