#include "model/textleaf.h"

#include "run_formats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs with the given texts, alternately plain and bold.
TextLeaves Runs(const std::vector<const char*>& texts)
{
    TextLeaves leaves;
    for (size_t i = 0; i < texts.size(); ++i)
        leaves.Add(TextLeaf(texts[i], i % 2 == 0 ? ScriptStyle() : BoldFormat()));
    return leaves;
}

std::vector<wxString> Texts(const TextLeaves& leaves)
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < leaves.GetCount(); ++i)
        texts.push_back(leaves[i].text.ToString());
    return texts;
}

TEST(TextLeaf, AnImageIsOneSpaceWithTheImageBit)
{
    const TextLeaf image = ImageLeaf("a.png", 500);
    EXPECT_TRUE(image.IsImage());
    EXPECT_EQ(image.GetImageName(), "a.png");
    EXPECT_EQ(image.GetLength(), 1);

    TextLeaf text = image;
    text.text = "two";
    EXPECT_FALSE(text.IsImage());
    EXPECT_TRUE(text.GetImageName().empty());
    EXPECT_EQ(text.scale, 500);

    const TextLeaf fresh;
    EXPECT_TRUE(fresh.text.empty());
    EXPECT_EQ(fresh.format->set_mask, 0u);
    EXPECT_TRUE(fresh.image_name.empty());
}

// Runs of one format share its record; changing one run's format leaves
// every other run as it was, whichever way the change is made.
TEST(TextLeaf, RunsShareEqualFormatsAndChangeAlone)
{
    TextLeaf a("one", BoldFormat());
    TextLeaf b("two", BoldFormat());
    const TextLeaf copy = a;
    EXPECT_TRUE(a.format.IsSameRecord(b.format));
    EXPECT_TRUE(a.format.IsSameRecord(copy.format));

    a.ChangeFormat([](ScriptStyle& format) { format.underline = 1; });
    EXPECT_EQ(a.format->underline, 1);
    EXPECT_EQ(b.format->underline, 0);
    EXPECT_EQ(copy.format->underline, 0);
    EXPECT_EQ(a.format->weight, kWeightBold);

    b.EditFormat().slant = kSlantItalic;
    EXPECT_EQ(b.format->slant, kSlantItalic);
    EXPECT_EQ(copy.format->slant, kSlantUpright);

    // Back to the shared format: the record of the unchanged runs again.
    a.SetFormat(BoldFormat());
    EXPECT_TRUE(a.format.IsSameRecord(copy.format));
}

TEST(TextLeaf, FindLeafIndex)
{
    struct Case {
        std::vector<const char*> runs;
        int32_t offset;
        size_t index;
        int32_t start;
    };
    const Case cases[] = {
        {{"ab", "", "cd"}, 2, 1, 2},  // a boundary belongs to the empty run before it
        {{"ab", "", "cd"}, 1, 0, 0},  {{"ab", "", "cd"}, 4, 2, 2},
        {{"ab", "", "cd"}, 99, 2, 2}, {{"ab", "cd"}, 2, 1, 2},
        {{"ab", "cd"}, 0, 0, 0},      {{"", "", "ab"}, 0, 0, 0},
        {{"abc"}, 2, 0, 0},           {{"abc"}, 9, 0, 0},
        {{"ab", ""}, 2, 1, 2},
    };
    for (const Case& c : cases) {
        const LeafIndex found = FindLeafIndex(Runs(c.runs), c.offset);
        EXPECT_EQ(found.index, c.index) << "offset " << c.offset;
        EXPECT_EQ(found.start, c.start) << "offset " << c.offset;
    }
}

TEST(TextLeaf, CopyLeavesInRange)
{
    struct Case {
        int32_t from;
        int32_t to;
        std::vector<wxString> texts;
    };
    const Case cases[] = {
        {1, 5, {"bc", "de"}},
        {0, 6, {"abc", "def"}},
        {3, 6, {"def"}},
        {2, 2, {}},
        {4, 2, {}},
        {5, 1, {}},
        {2, 1, {}},  // an end before the start inside one run
        {1, -1, {"bc", "def"}},
    };
    const TextLeaves leaves = Runs({"abc", "def"});
    for (const Case& c : cases) {
        const TextLeaves copy = CopyLeavesInRange(leaves, c.from, c.to);
        EXPECT_EQ(Texts(copy), c.texts) << c.from << ".." << c.to;
    }
    const TextLeaves copy = CopyLeavesInRange(leaves, 1, 5);
    EXPECT_EQ(copy[0].format, ScriptStyle());
    EXPECT_EQ(copy[1].format, BoldFormat());
    EXPECT_EQ(Texts(leaves), (std::vector<wxString>{"abc", "def"}));
}

TEST(TextLeaf, CopiesOfImagesAreImages)
{
    TextLeaves leaves = Runs({"ab"});
    leaves.Add(ImageLeaf("pic.png", 500));
    leaves.Add(TextLeaf("cd", ScriptStyle()));
    const TextLeaves copy = CopyLeavesInRange(leaves, 1, 4);
    ASSERT_EQ(copy.GetCount(), 3u);
    EXPECT_TRUE(copy[1].IsImage());
    EXPECT_EQ(copy[1].image_name, "pic.png");
    EXPECT_EQ(copy[1].scale, 500);
    EXPECT_TRUE(copy[0].image_name.empty());
}

TEST(TextLeaf, CutLeavesInRange)
{
    struct Case {
        int32_t from;
        int32_t to;
        std::vector<wxString> cut;
        std::vector<wxString> left;
    };
    const Case cases[] = {
        {1, 5, {"bc", "de"}, {"a", "f"}},
        {0, 4, {"abc", "d"}, {"", "ef"}},
        {0, 6, {"abc", "def"}, {"", ""}},
        {3, 6, {"def"}, {"abc", ""}},
        {4, 5, {"e"}, {"abc", "df"}},
        {2, 2, {}, {"abc", "def"}},
        {2, -1, {"c", "def"}, {"ab", ""}},
    };
    for (const Case& c : cases) {
        TextLeaves leaves = Runs({"abc", "def"});
        const TextLeaves cut = CutLeavesInRange(leaves, c.from, c.to);
        EXPECT_EQ(Texts(cut), c.cut) << c.from << ".." << c.to;
        EXPECT_EQ(Texts(leaves), c.left) << c.from << ".." << c.to;
    }
    TextLeaves leaves = Runs({"abc", "def"});
    const TextLeaves cut = CutLeavesInRange(leaves, 1, 5);
    EXPECT_EQ(cut[1].format, BoldFormat());
}

TEST(TextLeaf, ListsOwnAndCopyTheirRuns)
{
    TextLeaves leaves = Runs({"ab", "cd"});
    TextLeaf* kept = leaves.Item(1);
    leaves.Insert(TextLeaf("x", ScriptStyle()), 0);
    leaves.Insert(TextLeaf("y", ScriptStyle()), 99);
    EXPECT_EQ(leaves.Item(2), kept);  // runs are not moved in memory
    EXPECT_EQ(Texts(leaves), (std::vector<wxString>{"x", "ab", "cd", "y"}));
    EXPECT_EQ(GetLeavesLength(leaves), 6);

    const std::unique_ptr<TextLeaves> clone = leaves.Clone();
    leaves[1].text = "changed";
    EXPECT_EQ((*clone)[1].text, "ab");
    TextLeaves assigned;
    assigned = *clone;
    EXPECT_NE(assigned.Item(0), clone->Item(0));

    std::unique_ptr<TextLeaf> taken = leaves.Detach(0);
    EXPECT_EQ(taken->text, "x");
    EXPECT_EQ(leaves.GetCount(), 3u);
    DeleteTextLeaves(leaves);
    EXPECT_TRUE(leaves.IsEmpty());
}

// A list holds one run in place and an array for more: runs keep their
// addresses and order across every change between the two.
TEST(TextLeaf, ListsGoFromOneRunToManyAndBack)
{
    TextLeaves leaves;
    TextLeaf* first = leaves.Add(TextLeaf("a", ScriptStyle()));
    EXPECT_EQ(leaves.Item(0), first);
    leaves.Insert(TextLeaf("0", ScriptStyle()), 0);
    for (const char* text : {"b", "c", "d", "e"})
        leaves.Add(TextLeaf(text, ScriptStyle()));
    EXPECT_EQ(leaves.Item(1), first);
    EXPECT_EQ(&leaves.Last(), leaves.Item(5));
    EXPECT_EQ(Texts(leaves), (std::vector<wxString>{"0", "a", "b", "c", "d", "e"}));

    TextLeaves moved = std::move(leaves);
    EXPECT_TRUE(leaves.IsEmpty());
    EXPECT_EQ(leaves.GetCount(), 0u);
    for (size_t index : {5u, 0u, 3u, 1u})
        moved.RemoveAt(index);
    EXPECT_EQ(Texts(moved), (std::vector<wxString>{"a", "c"}));
    const std::unique_ptr<TextLeaf> taken = moved.Detach(1);
    EXPECT_EQ(taken->text, "c");
    EXPECT_EQ(moved.GetCount(), 1u);
    EXPECT_EQ(moved.Item(0), first);
    moved.Add(TextLeaf("f", ScriptStyle()));
    EXPECT_EQ(Texts(moved), (std::vector<wxString>{"a", "f"}));

    const TextLeaves& same = moved;
    moved = same;
    EXPECT_EQ(Texts(moved), (std::vector<wxString>{"a", "f"}));
    moved = Runs({"x"});
    EXPECT_EQ(Texts(moved), (std::vector<wxString>{"x"}));
    moved.RemoveAt(0);
    EXPECT_TRUE(moved.IsEmpty());
    leaves = Runs({"p", "q", "r"});
    EXPECT_EQ(Texts(TextLeaves(leaves)), (std::vector<wxString>{"p", "q", "r"}));
}

}  // namespace
