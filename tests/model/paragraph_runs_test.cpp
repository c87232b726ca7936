#include "model/paragraph.h"

#include "prefs/prefs.h"
#include "run_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A detached paragraph whose runs hold the texts, in the given formats.
class Runs {
public:
    Runs(const std::vector<const char*>& texts, const std::vector<ScriptStyle>& formats = {})
    {
        TextLeaves leaves;
        for (size_t i = 0; i < texts.size(); ++i)
            leaves.Add(TextLeaf(texts[i], i < formats.size() ? formats[i] : ScriptStyle()));
        p.SetLeaves(leaves);
    }
    std::vector<wxString> Texts() const
    {
        std::vector<wxString> texts;
        for (size_t i = 0; i < p.GetLeafCount(); ++i)
            texts.push_back(p.GetLeaf(i)->text.ToString());
        return texts;
    }
    Paragraph p{nullptr, nullptr};
};

using Texts = std::vector<wxString>;

std::vector<int32_t> Offsets(const ParagraphMarkArray& marks)
{
    std::vector<int32_t> offsets;
    for (const ParagraphMark& mark : marks)
        offsets.push_back(mark.at);
    return offsets;
}

using Offsets_ = std::vector<int32_t>;

TEST(ParagraphRuns, TextAndLengthJoinTheRuns)
{
    Runs runs({"ab", "", "cd"});
    runs.p.AppendLeaf(ImageLeaf("pic.png", 1000));
    EXPECT_EQ(runs.p.GetText(), "abcd ");
    EXPECT_EQ(runs.p.GetLength(), 5);
    EXPECT_EQ(runs.p.GetLeafAt(4)->GetImageName(), "pic.png");
    EXPECT_EQ(runs.p.GetLeafAt(99), runs.p.GetLeaf(3));
    EXPECT_EQ(runs.p.GetLeafIndex(2).index, 1u);
}

TEST(ParagraphRuns, SplitLeaf)
{
    Runs inside({"abcd"}, {BoldFormat()});
    TextLeaf* second = inside.p.SplitLeaf(1);
    EXPECT_EQ(inside.Texts(), (Texts{"a", "bcd"}));
    EXPECT_EQ(second, inside.p.GetLeaf(1));
    EXPECT_EQ(second->format, BoldFormat());

    // At the start of a run that run becomes empty and the new one holds
    // all of its text.
    Runs boundary({"ab", "cd"});
    second = boundary.p.SplitLeaf(2);
    EXPECT_EQ(boundary.Texts(), (Texts{"ab", "", "cd"}));
    EXPECT_EQ(second->text, "cd");

    Runs end({"ab"});
    end.p.SplitLeaf(2);
    EXPECT_EQ(end.Texts(), (Texts{"ab", ""}));
}

TEST(ParagraphRuns, MergeLeaves)
{
    struct Case {
        const char* what;
        std::vector<const char*> texts;
        std::vector<ScriptStyle> formats;
        Texts merged;
    };
    const ScriptStyle plain;
    const std::vector<Case> cases = {
        {"two empty runs keep one", {"", ""}, {}, {""}},
        {"equal bold runs join", {"ab", "cd"}, {BoldFormat(), BoldFormat()}, {"abcd"}},
        {"different formats stay apart", {"ab", "cd"}, {plain, BoldFormat()}, {"ab", "cd"}},
        {"empty runs go", {"ab", "", "cd", ""}, {plain, BoldFormat(), plain, BoldFormat()}, {"abcd"}},
        {"three in a row", {"a", "b", "c"}, {}, {"abc"}},
    };
    for (const Case& c : cases) {
        Runs runs(c.texts, c.formats);
        runs.p.MergeLeaves();
        EXPECT_EQ(runs.Texts(), c.merged) << c.what;
    }

    Runs images({});
    *images.p.GetLeaf(0) = ImageLeaf("a.png", 1000);
    images.p.AppendLeaf(ImageLeaf("a.png", 1000));
    TextLeaf text(" ", images.p.GetLeaf(0)->format);
    text.text = "x";
    images.p.AppendLeaf(text);
    images.p.MergeLeaves();
    EXPECT_EQ(images.p.GetLeafCount(), 3u);
}

TEST(ParagraphRuns, CopyCutAndReplaceRuns)
{
    Runs runs({"abc", "def"}, {ScriptStyle(), BoldFormat()});
    const TextLeaves copy = runs.p.CopyLeaves(2, -1);
    EXPECT_EQ(GetLeavesLength(copy), 4);
    EXPECT_EQ(copy[1].format, BoldFormat());

    const TextLeaves cut = runs.p.CutLeaves(1, 4);
    EXPECT_EQ(GetLeavesLength(cut), 3);
    EXPECT_EQ(runs.Texts(), (Texts{"a", "ef"}));

    runs.p.InsertLeaves(cut, 1);
    EXPECT_EQ(runs.p.GetText(), "abcdef");
    runs.p.MergeLeaves();
    EXPECT_EQ(runs.Texts(), (Texts{"abc", "def"}));

    runs.p.AppendLeaves(cut);
    EXPECT_EQ(runs.p.GetText(), "abcdefbcd");
    runs.p.SetLeaves(cut);
    EXPECT_EQ(runs.p.GetText(), "bcd");
    runs.p.SetLeaves(TextLeaves());
    EXPECT_EQ(runs.p.GetLeafCount(), 1u);
    EXPECT_TRUE(runs.p.GetText().empty());

    Runs cleared({"ab", "cd"}, {BoldFormat(), BoldFormat()});
    cleared.p.ClearText();
    ASSERT_EQ(cleared.p.GetLeafCount(), 1u);
    EXPECT_EQ(cleared.p.GetLeaf(0)->format->set_mask, 0u);
}

TEST(ParagraphRuns, DebugText)
{
    struct Case {
        std::vector<const char*> texts;
        int32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {{"ab", "cd"}, -1, "ab|cd"}, {{"ab", "cd"}, 1, "a*b|cd"}, {{"ab", "cd"}, 2, "ab|*cd"},
        {{"ab", "cd"}, 4, "ab|cd*"}, {{"ab", "cd"}, 9, "ab|cd*"}, {{"", "ab"}, 0, "*|ab"},
        {{"ab", "", "cd"}, 2, "ab||*cd"},
    };
    for (const Case& c : cases) {
        Runs runs(c.texts);
        EXPECT_EQ(runs.p.GetDebugText(c.offset), c.expected) << c.offset;
    }
}

// A paragraph of ten characters with marks at the given offsets.
class Marks {
public:
    explicit Marks(const std::vector<int32_t>& offsets)
    {
        p.GetLeaf(0)->text = "0123456789";
        for (int32_t at : offsets)
            p.EditExtras().marks.push_back(ParagraphMark{at, 1, "Ann"});
    }
    std::vector<int32_t> Offsets() const { return ::Offsets(p.Extras().marks); }
    Paragraph p{nullptr, nullptr};
};

TEST(ParagraphMarks, SetMarkReplacesOrRemoves)
{
    Marks marks({2, 5});
    marks.p.SetMark(5, 3, "Bob");
    EXPECT_EQ(marks.Offsets(), (Offsets_{2, 5}));
    EXPECT_EQ(marks.p.GetMarkAt(5).revision, 3u);
    EXPECT_EQ(marks.p.GetMarkAt(5).edited_by, "Bob");
    marks.p.SetMark(2, 0, "Bob");
    EXPECT_EQ(marks.Offsets(), (Offsets_{5}));
    marks.p.SetMark(7, 0, "Bob");
    EXPECT_EQ(marks.Offsets(), (Offsets_{5}));

    const ParagraphMark none = marks.p.GetMarkAt(7);
    EXPECT_EQ(none.at, 0);
    EXPECT_EQ(none.revision, 0u);
    EXPECT_TRUE(none.edited_by.empty());

    marks.p.RestoreMark(ParagraphMark{5, 0, ""});
    EXPECT_TRUE(marks.p.Extras().marks.empty());
    marks.p.SetMarkBy(1, 4, "Cy");
    EXPECT_EQ(marks.p.GetMarkAt(1).edited_by, "Cy");
}

TEST(ParagraphMarks, SetMarkForUserNamesTheUser)
{
    const wxString name = GetPrefs().GetString("Name");
    GetPrefs().SetString("Name", "Dana");
    Marks marks({});
    marks.p.SetMarkForUser(3, 2);
    EXPECT_EQ(marks.p.GetMarkAt(3).edited_by, "Dana");
    GetPrefs().SetString("Name", name);
}

TEST(ParagraphMarks, OneMarkPerOffsetHowEverMarksAreAdded)
{
    Marks marks({2});
    marks.p.EditExtras().marks.push_back(ParagraphMark{4, 0, ""});  // a level-0 mark, as a file may hold
    const ParagraphMarkArray added = {{2, 5, "Bob"}, {4, 6, "Bob"}, {7, 2, "Bob"}, {7, 3, "Cy"}};
    EXPECT_EQ(marks.p.AddMarks(added), 4u);
    std::vector<int32_t> offsets = marks.Offsets();
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(offsets, (Offsets_{2, 4, 7}));
    EXPECT_EQ(marks.p.GetMarkAt(2).revision, 1u);  // an existing mark stays
    EXPECT_EQ(marks.p.GetMarkAt(4).revision, 6u);  // a level-0 mark is replaced
    EXPECT_EQ(marks.p.GetMarkAt(7).revision, 2u);  // the first of the list wins

    marks.p.SetMarks(added);
    EXPECT_EQ(marks.Offsets(), (Offsets_{2, 4, 7}));
    EXPECT_EQ(marks.p.GetMarkAt(7).edited_by, "Bob");
}

TEST(ParagraphMarks, TakeAndCopyMarksInRange)
{
    Marks take({1, 2, 5, 9, 10, 12});
    ParagraphMarkArray taken = take.p.TakeMarks(5, 2);
    EXPECT_EQ(Offsets(taken), (Offsets_{5}));
    EXPECT_EQ(take.Offsets(), (Offsets_{1, 2, 9, 10, 12}));

    // An end at or past the length takes everything at or past the length,
    // in the reverse of the marks' order.
    taken = take.p.TakeMarks(9, 10);
    EXPECT_EQ(Offsets(taken), (Offsets_{12, 10, 9}));
    EXPECT_EQ(take.Offsets(), (Offsets_{1, 2}));

    Marks copy({1, 2, 5, 9});
    EXPECT_EQ(Offsets(copy.p.CopyMarksInRange(2, 5)), (Offsets_{5, 2}));
    EXPECT_EQ(Offsets(copy.p.CopyMarksInRange(9, 5)), (Offsets_{9}));
    EXPECT_EQ(copy.Offsets(), (Offsets_{1, 2, 5, 9}));
}

TEST(ParagraphMarks, KeepValidateAndShift)
{
    Marks keep({1, 2, 4, 5});
    keep.p.KeepMarksInRange(2, 4);
    EXPECT_EQ(keep.Offsets(), (Offsets_{2, 4}));
    Marks remove({1, 2, 4, 5});
    remove.p.RemoveMarksInRange(2, 4);
    EXPECT_EQ(remove.Offsets(), (Offsets_{2, 4}));

    Marks validate({-1, 0, 10, 11});
    validate.p.ValidateMarks();
    EXPECT_EQ(validate.Offsets(), (Offsets_{0, 10}));

    Marks shift({1, 4, 6});
    shift.p.ShiftMarks(3, 4);
    EXPECT_EQ(shift.Offsets(), (Offsets_{1, 7, 9}));
    ShiftMarkPositions(shift.p.EditExtras().marks, -1, 0);
    EXPECT_EQ(shift.Offsets(), (Offsets_{0, 6, 8}));
}

}  // namespace

namespace {

// "Hello world" in two runs with marks at 0, 3 and 8, a locked break on the
// "w" (6) and a misspelling over "world" (6..10).
struct Edited {
    Edited() : runs({"Hello ", "world"})
    {
        for (int32_t at : {0, 3, 8})
            runs.p.SetMark(at, 1, "Kim");
        runs.p.page_break = true;
        runs.p.break_at = 6;
        runs.p.EditExtras().misspellings.push_back(ParagraphRange{6, 10});
    }
    Offsets_ MarkOffsets() const
    {
        Offsets_ offsets = Offsets(runs.p.Extras().marks);
        std::sort(offsets.begin(), offsets.end());
        return offsets;
    }
    Runs runs;
};

TEST(ParagraphText, EditsKeepMarksBreakAndMisspellingsOnTheirCharacters)
{
    struct Case {
        int32_t from, to;
        const char* text;
        const char* result;
        Offsets_ marks;
        int32_t break_at;
        size_t misspellings;  // the one left starts at misspelling_at
        int32_t misspelling_at;
    };
    const Case cases[] = {
        {0, 0, ">>", ">>Hello world", {2, 5, 10}, 8, 1, 8},   // insertion before all
        {5, 5, "!", "Hello! world", {0, 3, 9}, 7, 1, 7},
        {11, 11, "!", "Hello world!", {0, 3, 8}, 6, 1, 6},    // at the end nothing moves
        {1, 4, "", "Ho world", {0, 5}, 3, 1, 3},              // removal takes the mark at 3
        {5, 8, "", "Hellorld", {0, 3, 5}, 5, 0, 0},           // a break inside goes to the end
        {2, 4, "LL", "HeLLo world", {0, 8}, 6, 1, 6},         // same length: the break stays
    };
    for (const Case& c : cases) {
        Edited e;
        const Paragraph::TextEdit edit = e.runs.p.ReplaceText(c.from, c.to, c.text);
        EXPECT_EQ(e.runs.p.GetText(), c.result) << c.result;
        EXPECT_EQ(GetLeavesLength(edit.removed), c.to - c.from) << c.result;
        EXPECT_EQ(e.MarkOffsets(), c.marks) << c.result;
        EXPECT_EQ(e.runs.p.break_at, c.break_at) << c.result;
        ASSERT_EQ(e.runs.p.Extras().misspellings.size(), c.misspellings) << c.result;
        if (c.misspellings > 0) {
            EXPECT_EQ(e.runs.p.Extras().misspellings[0].first, c.misspelling_at) << c.result;
        }
    }
}

TEST(ParagraphText, ImageRunsTakeNoTextAndJoiningContinuesTheRunBefore)
{
    ScriptStyle image;
    image.set_mask |= kStyleImage;
    Runs at_image({"Look", " "}, {ScriptStyle(), image});
    at_image.p.InsertText(5, "x");
    EXPECT_EQ(at_image.Texts(), (Texts{"Look", " ", "x"}));
    EXPECT_FALSE(at_image.p.GetLeaf(2)->IsImage());

    Runs join({"ab", "cd"}, {ScriptStyle(), BoldFormat()});
    EXPECT_TRUE(join.p.InsertText(2, "x", true).joined);
    EXPECT_EQ(join.Texts(), (Texts{"abx", "cd"}));
    EXPECT_FALSE(join.p.InsertText(3, "y").joined);
    EXPECT_EQ(join.Texts(), (Texts{"abx", "ycd"}));
}

TEST(ParagraphText, BackspaceAndDeleteTreatTheMarkAtTheCaretDifferently)
{
    Edited backspace;
    EXPECT_EQ(backspace.runs.p.RemoveCharacter(3, true), 'l');
    EXPECT_EQ(backspace.MarkOffsets(), (Offsets_{0, 7}));
    EXPECT_EQ(backspace.runs.p.break_at, 5);
    Edited del;
    EXPECT_EQ(del.runs.p.RemoveCharacter(2, false), 'l');
    EXPECT_EQ(del.MarkOffsets(), (Offsets_{0, 7}));
    EXPECT_EQ(del.runs.p.break_at, 5);
    EXPECT_EQ(del.runs.p.Extras().misspellings[0].first, 5);
    EXPECT_EQ(del.runs.p.RemoveCharacter(99, false), wxUniChar(0));
}

}  // namespace
