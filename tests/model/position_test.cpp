#include "model/position.h"

#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

namespace {

// A screenplay whose chain holds "ab", "" and "cde".
class PositionTest : public ::testing::Test {
protected:
    PositionTest()
    {
        first = m_screenplay.root;
        first->GetLeaf(0)->text = "ab";
        empty = new Paragraph(&m_screenplay, first);
        last = new Paragraph(&m_screenplay, empty);
        last->GetLeaf(0)->text = "cde";
    }

    Screenplay m_screenplay{nullptr};
    Paragraph* first;
    Paragraph* empty;
    Paragraph* last;
};

TEST_F(PositionTest, NextMovesOnAndStopsAtTheEnd)
{
    ScriptPosition at(first, 1);
    EXPECT_TRUE(at.Next());
    EXPECT_EQ(at, ScriptPosition(first, 2));
    EXPECT_TRUE(at.Next());  // the end of one paragraph, then the start of the next
    EXPECT_EQ(at, ScriptPosition(empty, 0));
    EXPECT_TRUE(at.Next());
    EXPECT_EQ(at, ScriptPosition(last, 0));

    ScriptPosition end(last, 3);
    EXPECT_FALSE(end.Next());
    EXPECT_EQ(end, ScriptPosition(last, 3));
    ScriptPosition beyond(last, 7);
    EXPECT_FALSE(beyond.Next());
    EXPECT_EQ(beyond.offset, 3);
}

TEST_F(PositionTest, PreviousMovesBackAndStopsAtTheStart)
{
    ScriptPosition at(last, 0);
    EXPECT_TRUE(at.Previous());
    EXPECT_EQ(at, ScriptPosition(empty, 0));
    EXPECT_TRUE(at.Previous());
    EXPECT_EQ(at, ScriptPosition(first, 2));

    ScriptPosition start(first, 0);
    EXPECT_FALSE(start.Previous());
    EXPECT_EQ(start, ScriptPosition(first, 0));
}

TEST_F(PositionTest, PositionsOutsideAScreenplayDoNotMove)
{
    Paragraph ownerless(nullptr, nullptr);
    ownerless.GetLeaf(0)->text = "abc";
    ScriptPosition at(&ownerless, 1);
    EXPECT_FALSE(at.IsValid());
    EXPECT_FALSE(at.Next());
    EXPECT_FALSE(at.Previous());
    EXPECT_EQ(at.offset, 1);
    ScriptPosition none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Next());
}

TEST_F(PositionTest, OrderFollowsTheParagraphIndex)
{
    Paragraph other_chain(&m_screenplay, nullptr);
    other_chain.index = empty->index;
    struct Case {
        ScriptPosition a;
        ScriptPosition b;
        bool a_at_or_after_b;
    };
    const Case cases[] = {
        {{last, 0}, {first, 2}, true},
        {{first, 2}, {last, 0}, false},
        {{first, 2}, {first, 2}, true},
        {{first, 1}, {first, 2}, false},
        {{empty, 0}, {&other_chain, 0}, false},
        {{&other_chain, 0}, {empty, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a >= c.b, c.a_at_or_after_b) << c.a.offset << " " << c.b.offset;
}

TEST_F(PositionTest, RangesValidAndEmpty)
{
    Paragraph ownerless(nullptr, nullptr);
    struct Case {
        ScriptRange range;
        bool valid;
        bool is_empty;
    };
    const Case cases[] = {
        {{{first, 2}, {empty, 0}}, true, false},  // across a paragraph end
        {{{first, 1}, {first, 1}}, true, true},
        {{{first, 1}, {first, 2}}, true, false},
        {{{first, 2}, {first, 1}}, false, true},
        {{{last, 0}, {first, 1}}, false, true},
        {{{first, 0}, {&ownerless, 0}}, false, true},
        {ScriptRange(ScriptPosition(last, 2)), true, true},
        {ScriptRange(), false, true},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.range.IsValid(), c.valid) << "row " << row;
        EXPECT_EQ(c.range.IsEmpty(), c.is_empty) << "row " << row;
        ++row;
    }
    const std::unique_ptr<ScriptRange> copy = cases[0].range.Clone();
    EXPECT_EQ(copy->start, cases[0].range.start);
    EXPECT_EQ(copy->end, cases[0].range.end);
}

}  // namespace
