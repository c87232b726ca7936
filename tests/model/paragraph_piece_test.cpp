// Splitting a paragraph's end off with its marks and joining it back: the
// one operation pair that paste, cut and typing Enter share.
#include "model/paragraph.h"

#include "run_formats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MarkOffsets = std::vector<int32_t>;

MarkOffsets PieceOffsets(const ParagraphMarkArray& marks)
{
    MarkOffsets offsets;
    for (const ParagraphMark& mark : marks)
        offsets.push_back(mark.at);
    return offsets;
}

std::vector<uint32_t> PieceLevels(const ParagraphMarkArray& marks)
{
    std::vector<uint32_t> levels;
    for (const ParagraphMark& mark : marks)
        levels.push_back(mark.revision);
    return levels;
}

// "abc" plain then "def" bold, with a mark of level at+1 at each offset.
void FillPieceParagraph(Paragraph& p, const MarkOffsets& offsets)
{
    TextLeaves leaves;
    leaves.Add(TextLeaf("abc", ScriptStyle()));
    leaves.Add(TextLeaf("def", BoldFormat()));
    p.SetLeaves(leaves);
    ParagraphMarkArray marks;
    for (int32_t at : offsets)
        marks.push_back(ParagraphMark{at, static_cast<uint32_t>(at + 1), wxS("Ann")});
    p.SetMarks(marks);
}

TEST(ParagraphPiece, CutTakesTheMarksFromTheOffsetOnAndAppendingPutsThemBack)
{
    struct Case {
        const char* name;
        MarkOffsets marks;
        int32_t offset;
        const char* left_text;
        MarkOffsets left_marks;
        MarkOffsets piece_marks;  // counted from the piece's start
    };
    const Case cases[] = {
        {"marks before the split stay", {0, 1}, 4, "abcd", {0, 1}, {}},
        {"marks after the split go, counted from it", {4, 5}, 2, "ab", {}, {2, 3}},
        {"a mark at the split goes with its character", {3}, 3, "abc", {}, {0}},
        {"marks across the split part", {1, 3, 5}, 3, "abc", {1}, {0, 2}},
        {"a mark at the end goes with an empty piece", {2, 6}, 6, "abcdef", {2}, {0}},
        {"all marks go from the start", {0, 3, 6}, 0, "", {}, {0, 3, 6}},
        {"no marks", {}, 3, "abc", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paragraph p(nullptr);
        FillPieceParagraph(p, c.marks);
        const ParagraphMarkArray marks_before = p.Extras().marks;
        const wxString runs_before = p.GetDebugText(-1);

        ParagraphPiece piece = p.CutPiece(c.offset);
        EXPECT_EQ(p.GetText(), c.left_text);
        EXPECT_EQ(PieceOffsets(p.Extras().marks), c.left_marks);
        EXPECT_EQ(PieceOffsets(piece.marks), c.piece_marks);
        EXPECT_EQ(GetLeavesLength(piece.runs), 6 - c.offset);
        EXPECT_GE(p.GetLeafCount(), 1u);

        p.AppendPiece(piece);
        EXPECT_EQ(p.GetDebugText(-1), runs_before);
        EXPECT_EQ(PieceOffsets(p.Extras().marks), PieceOffsets(marks_before));
        EXPECT_EQ(PieceLevels(p.Extras().marks), PieceLevels(marks_before));
    }
}

TEST(ParagraphPiece, AppendingKeepsTheMarkAlreadyAtTheJoin)
{
    Paragraph head(nullptr);
    head.AppendLeaf(TextLeaf("xy", ScriptStyle()));
    head.SetMark(2, 7, wxS("Bo"));
    Paragraph tail(nullptr);
    FillPieceParagraph(tail, {0, 4});

    head.AppendPiece(tail.CutPiece(0));
    EXPECT_EQ(head.GetText(), "xyabcdef");
    EXPECT_EQ(PieceOffsets(head.Extras().marks), (MarkOffsets{2, 6}));
    EXPECT_EQ(head.GetMarkAt(2).revision, 7u);  // the head's own mark wins
    EXPECT_EQ(head.GetMarkAt(6).revision, 5u);
    // Runs of one format meet and merge; the bold run stays apart.
    EXPECT_EQ(head.GetDebugText(-1), "xyabc|def");
}

TEST(ParagraphPiece, ALevelZeroMarkAtTheJoinGivesWayToThePiecesMark)
{
    Paragraph head(nullptr);
    head.AppendLeaf(TextLeaf("xy", ScriptStyle()));
    head.SetMarks({ParagraphMark{2, 0, wxString()}});
    Paragraph tail(nullptr);
    FillPieceParagraph(tail, {0});

    head.AppendPiece(tail.CutPiece(0));
    EXPECT_EQ(head.GetMarkAt(2).revision, 1u);
    EXPECT_EQ(head.Extras().marks.size(), 1u);
}

}  // namespace
