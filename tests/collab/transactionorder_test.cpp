// Crossing a text change with a change written over text (bold, italic,
// case) at the ends of its range. The writing replaces its first paragraph
// whole when the range starts at the paragraph's beginning, and its last
// when the range reaches the paragraph's end; text put in or joined there
// by the other change would be lost in the copies that take the writing
// last, and kept in the one that made it first.
#include "collab/transactionorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

OrderedEdit Edit(OrderedEdit::Kind kind, TextSpot start, TextSpot end)
{
    OrderedEdit edit;
    edit.kind = kind;
    edit.start = start;
    edit.end = end;
    return edit;
}

using Kind = OrderedEdit::Kind;

struct BoundaryCase {
    const char* what;
    OrderedEdit text;
    OrderedEdit other;  // the change written over text, or the pasted paragraphs
    bool meets;
};

TEST(TransactionOrder, TextChangedWhereAFormatWritesItsParagraphWholeMeetsTheFormat)
{
    // Bold over paragraph 1 from offset 3 to the end of paragraph 6, whose
    // text is two characters long; and over paragraph 2 from its start.
    const OrderedEdit to_end = Edit(Kind::Modify, {1, 3}, {6, 2});
    const OrderedEdit from_start = Edit(Kind::Modify, {2, 0}, {2, 4});
    const BoundaryCase cases[] = {
        {"the next paragraph joined at the end", Edit(Kind::Remove, {6, 2}, {7, 0}), to_end, true},
        {"text typed at the end", Edit(Kind::Insert, {6, 2}, {6, 3}), to_end, true},
        {"text typed at the start of a whole first paragraph", Edit(Kind::Insert, {2, 0}, {2, 1}), from_start, true},
        {"the paragraph joined to the one before", Edit(Kind::Remove, {1, 5}, {2, 0}), from_start, true},
        {"text typed inside", Edit(Kind::Insert, {3, 1}, {3, 2}), to_end, true},
        {"text typed at a start inside its paragraph", Edit(Kind::Insert, {1, 3}, {1, 4}), to_end, false},
        {"text typed after the range", Edit(Kind::Insert, {7, 0}, {7, 1}), to_end, false},
        {"text removed before the range", Edit(Kind::Remove, {0, 1}, {0, 4}), to_end, false},
    };
    for (const BoundaryCase& c : cases) {
        // The format placed after the text change is refused; placed before
        // it, the copy that made the text change first cannot make the
        // format by its own transaction.
        EXPECT_EQ(CrossEdits(c.text, c.other).laterKept, !c.meets) << c.what;
        EXPECT_EQ(CrossEdits(c.other, c.text).earlierApplies, !c.meets) << c.what;
        EXPECT_TRUE(CrossEdits(c.other, c.text).laterKept) << c.what;
    }
}



// Scenes pasted into a paragraph where another writer typed or joined text
// at the same moment: the pasted paragraphs do not say what followed their
// place, so the copy that made the other change first rebuilds in the
// relay's order rather than paste them over its own text. Text changed in
// other paragraphs is only moved.
TEST(TransactionOrder, ParagraphsPastedWhereOtherTextChangedAtTheirPlaceAreNotPastedInPlace)
{
    const OrderedEdit scenes = Edit(Kind::Insert, {4, 2}, {8, 3});
    const BoundaryCase cases[] = {
        {"a letter typed at the place", Edit(Kind::Insert, {4, 2}, {4, 3}), scenes, true},
        {"the next paragraph joined at the place", Edit(Kind::Remove, {4, 2}, {5, 0}), scenes, true},
        {"the paragraph joined to the one before", Edit(Kind::Remove, {3, 7}, {4, 2}), scenes, true},
        {"a letter typed before the place", Edit(Kind::Insert, {4, 1}, {4, 2}), scenes, true},
        {"a letter typed in the paragraph before", Edit(Kind::Insert, {3, 1}, {3, 2}), scenes, false},
        {"a letter typed in the paragraph after", Edit(Kind::Insert, {5, 1}, {5, 2}), scenes, false},
        {"a word taken in the paragraph after", Edit(Kind::Remove, {5, 1}, {5, 4}), scenes, false},
        {"a word pasted at the place", Edit(Kind::Insert, {4, 2}, {4, 3}), Edit(Kind::Insert, {4, 2}, {4, 6}), false},
    };
    for (const BoundaryCase& c : cases) {
        EXPECT_EQ(CrossEdits(c.other, c.text).earlierApplies, !c.meets) << c.what;
        EXPECT_TRUE(CrossEdits(c.other, c.text).laterKept) << c.what;
    }
}

}  // namespace

namespace {

// Two writers typing at one place at the same moment: whichever of the two
// insertions the relay places first, the same writer's text comes first in
// every copy, so that a writer who goes on typing where their last words
// ended keeps them whole around the other's.
TEST(TransactionOrder, InsertionsAtOnePlaceGoInTheOrderOfTheirWriters)
{
    auto insert = [](const char* sender, int64_t length) {
        OrderedEdit edit = Edit(Kind::Insert, {3, 5}, {3, 5 + length});
        edit.sender = sender;
        return edit;
    };
    struct Case {
        const char* earlier;
        const char* later;
        TextSpot earlierAt;  // where each goes once crossed
        TextSpot laterAt;
    };
    // Ann's two letters and Cid's four, both typed at offset 5.
    const Case cases[] = {
        {"p1", "p3", {3, 5}, {3, 7}},
        {"p3", "p1", {3, 7}, {3, 5}},
    };
    for (const Case& c : cases) {
        const OrderedEdit earlier = insert(c.earlier, c.earlier[1] == '1' ? 2 : 4);
        const OrderedEdit later = insert(c.later, c.later[1] == '1' ? 2 : 4);
        const CrossedEdits crossed = CrossEdits(earlier, later);
        ASSERT_EQ(crossed.earlier.size(), 1u);
        EXPECT_EQ(crossed.earlier[0].start, c.earlierAt) << c.earlier << " placed first";
        EXPECT_EQ(crossed.later.start, c.laterAt) << c.earlier << " placed first";
        EXPECT_TRUE(crossed.laterKept);
    }
    // A paragraph break at that place keeps the relay's order: the letter
    // of the first writer by name placed after it goes into the new
    // paragraph.
    OrderedEdit enter = Edit(Kind::Insert, {3, 5}, {4, 0});
    enter.sender = "p3";
    const CrossedEdits crossed = CrossEdits(enter, insert("p1", 2));
    EXPECT_EQ(crossed.later.start, (TextSpot{4, 0}));
    EXPECT_EQ(crossed.earlier[0].start, (TextSpot{3, 5}));
}

// What a writer makes before learning that a change of theirs was refused
// is counted without it, each change in turn: the refused change moves over
// every one before the next.
TEST(TransactionOrder, ChangesMadeOnTopOfARefusedOneAreCountedWithoutIt)
{
    struct Case {
        const char* what;
        OrderedEdit refused;
        std::vector<OrderedEdit> made;
        std::vector<OrderedEdit> without;
    };
    const Case cases[] = {
        {"two keys typed where a refused removal across a break began",
         Edit(Kind::Remove, {2, 5}, {3, 1}),
         {Edit(Kind::Insert, {2, 5}, {2, 6}), Edit(Kind::Insert, {2, 6}, {2, 7})},
         {Edit(Kind::Insert, {2, 5}, {2, 6}), Edit(Kind::Insert, {2, 6}, {2, 7})}},
        {"scenes pasted over refused words, undone and redone",
         Edit(Kind::Remove, {2, 0}, {2, 7}),
         {Edit(Kind::Insert, {2, 0}, {6, 0}), Edit(Kind::Remove, {2, 0}, {6, 0}), Edit(Kind::Insert, {2, 0}, {2, 7}),
          Edit(Kind::Remove, {2, 0}, {2, 7}), Edit(Kind::Insert, {2, 0}, {6, 0})},
         {Edit(Kind::Insert, {2, 0}, {6, 0}), Edit(Kind::Remove, {2, 0}, {6, 0}), Edit(Kind::Insert, {2, 0}, {2, 7}),
          Edit(Kind::Remove, {2, 0}, {2, 7}), Edit(Kind::Insert, {2, 0}, {6, 0})}},
        {"two letters removed before refused ones, then a key typed right after them",
         Edit(Kind::Insert, {1, 3}, {1, 6}),
         {Edit(Kind::Remove, {1, 0}, {1, 2}), Edit(Kind::Insert, {1, 4}, {1, 5})},
         {Edit(Kind::Remove, {1, 0}, {1, 2}), Edit(Kind::Insert, {1, 1}, {1, 2})}},
    };
    for (const Case& c : cases) {
        OrderedEdit refused = c.refused;
        ASSERT_EQ(c.made.size(), c.without.size());
        for (size_t i = 0; i < c.made.size(); ++i) {
            OrderedEdit edit = c.made[i];
            ASSERT_TRUE(WithoutRefused(edit, refused)) << c.what << ", change " << i;
            EXPECT_EQ(edit.start, c.without[i].start) << c.what << ", change " << i;
            EXPECT_EQ(edit.end, c.without[i].end) << c.what << ", change " << i;
        }
    }
}

}  // namespace
