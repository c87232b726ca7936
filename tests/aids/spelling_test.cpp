#include "aids/spelling.h"
#include "aids/spellthread.h"

#include "fixtures/screenplay_builder.h"

#include <gtest/gtest.h>

namespace {

TEST(SpellingThread, MarkDirtyMovesTheCheckBackUnlessItIsAlreadyEarlier)
{
    auto screenplay = BuildScreenplay({{Element::Action, "one"}, {Element::Action, "two"},
                                       {Element::Action, "three"}});
    const std::vector<Paragraph*> p = ChainOf(screenplay->root);
    SpellingThread& check = *screenplay->spelling_thread;
    for (Paragraph* q : p)
        q->spelling_checked = true;

    check.MarkDirty(p[2], false);
    EXPECT_EQ(check.GetNextParagraph(), p[2]);
    EXPECT_FALSE(p[2]->spelling_checked);
    check.MarkDirty(p[1], true);
    EXPECT_EQ(check.GetNextParagraph(), p[1]) << "p[1] comes earlier";
    check.MarkDirty(p[2], true);
    EXPECT_EQ(check.GetNextParagraph(), p[1]) << "the check stays at the earlier paragraph";
    EXPECT_FALSE(p[2]->spelling_checked) << "but the paragraph is checked again";
    check.MarkDirty(p[2], false);
    EXPECT_EQ(check.GetNextParagraph(), p[2]);
    check.MarkDirty(nullptr, false);
    EXPECT_EQ(check.GetNextParagraph(), nullptr);
    EXPECT_TRUE(p[0]->spelling_checked);
}

TEST(Misspellings, ClearedFromAnOffsetOn)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Teh cat sat on teh mat"}});
    Paragraph* p = screenplay->root;
    p->misspellings = {{0, 2}, {8, 10}, {15, 17}};
    p->spelling_checked = true;
    ClearMisspellings(p, 9);
    ASSERT_EQ(p->misspellings.size(), 1u);
    EXPECT_EQ(p->misspellings[0].last, 2);
    EXPECT_FALSE(p->spelling_checked);
    ClearMisspellings(p, 0);
    EXPECT_TRUE(p->misspellings.empty());
    ClearMisspellings(nullptr, 0);
}

}  // namespace
