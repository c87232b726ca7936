#include "model/screenplay.h"

#include "model/spellthread.h"
#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"

#include <gtest/gtest.h>

namespace {

TEST(PadNumberLabel, LeadingDigitsArePaddedToTheWidth)
{
    struct Case {
        const char* label;
        int width;
        const char* padded;
    };
    const Case cases[] = {
        {"7", 3, "007"},     {"12A", 3, "012A"}, {"1234", 3, "1234"}, {"A12", 3, "000A12"},
        {"", 3, ""},         {"7", 0, "7"},      {"123", 3, "123"},   {"XIV", 2, "00XIV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Screenplay::PadNumberLabel(c.label, c.width), c.padded) << c.label << "/" << c.width;
}

// "Hello world" at revision 2 throughout, with marks at 0, 6 and 10.
class RevisedText : public ::testing::Test {
protected:
    RevisedText()
    {
        screenplay = BuildScreenplay({{Element::Action, "Hello world"}, {Element::Action, "Again here"}});
        first = screenplay->root;
        second = first->GetNext();
        for (Paragraph* p : {first, second}) {
            p->GetLeaf(0)->EditFormat().SetRevision(2);
            p->GetLeaf(0)->EditFormat().revision_by = "Anna";
            p->GetLeaf(0)->EditFormat().set_mask |= kStyleRevisionBy;
            for (int32_t at : {0, 6, 9})
                p->SetMark(at, 2, "Anna");
        }
    }

    static std::vector<uint32_t> Levels(const Paragraph* p)
    {
        std::vector<uint32_t> levels;
        for (size_t i = 0; i < p->GetLeafCount(); ++i)
            levels.push_back(p->GetLeaf(i)->format->revision);
        return levels;
    }
    static std::vector<int32_t> MarkOffsets(const Paragraph* p)
    {
        std::vector<int32_t> offsets;
        for (const ParagraphMark& mark : p->Extras().marks)
            offsets.push_back(mark.at);
        std::sort(offsets.begin(), offsets.end());
        return offsets;
    }

    std::unique_ptr<Screenplay> screenplay;
    Paragraph* first = nullptr;
    Paragraph* second = nullptr;
};

TEST_F(RevisedText, ClearingTheMiddleOfAParagraphLeavesTheRestRevised)
{
    screenplay->ClearRevisionMarks(ScriptRange(ScriptPosition(first, 3), ScriptPosition(first, 7)), true);
    ASSERT_EQ(first->GetLeafCount(), 3u);
    EXPECT_EQ(first->GetLeaf(0)->text, "Hel");
    EXPECT_EQ(first->GetLeaf(1)->text, "lo w");
    EXPECT_EQ(first->GetLeaf(2)->text, "orld");
    EXPECT_EQ(Levels(first), (std::vector<uint32_t>{2, 0, 2}));
    EXPECT_FALSE(first->GetLeaf(1)->format->IsSet(kStyleRevision));
    EXPECT_EQ(MarkOffsets(first), (std::vector<int32_t>{0, 9}));
    EXPECT_EQ(Levels(second), std::vector<uint32_t>{2});
}

TEST_F(RevisedText, ClearingAcrossParagraphsCoversEachPiece)
{
    screenplay->ClearRevisionMarks(ScriptRange(ScriptPosition(first, 6), ScriptPosition(second, 5)), false);
    EXPECT_EQ(Levels(first), (std::vector<uint32_t>{2, 0}));
    EXPECT_EQ(first->GetLeaf(1)->text, "world");
    EXPECT_EQ(MarkOffsets(first), std::vector<int32_t>{0});
    EXPECT_EQ(Levels(second), (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(second->GetLeaf(0)->text, "Again");
    EXPECT_EQ(MarkOffsets(second), (std::vector<int32_t>{6, 9}));
}

TEST_F(RevisedText, ClearingAWholeParagraphJoinsItsRunsAgain)
{
    screenplay->ClearRevisionMarks(ScriptRange(ScriptPosition(second, 0), ScriptPosition(second, 10)), true);
    ASSERT_EQ(second->GetLeafCount(), 1u);
    EXPECT_EQ(second->GetLeaf(0)->text, "Again here");
    EXPECT_EQ(second->GetLeaf(0)->format->revision, 0u);
    EXPECT_TRUE(second->Extras().marks.empty());
    screenplay->ClearRevisionMarks(ScriptRange(ScriptPosition(), ScriptPosition(second, 2)), true);
}

TEST(ApplyFormatToRange, OnlyRangesInsideOneParagraphAreFormatted)
{
    auto screenplay = BuildScreenplay({{Element::Action, "abcdef"}, {Element::Action, "ghi"}});
    Paragraph* p = screenplay->root;
    ScriptStyle bold(nullptr, 0);
    bold.weight = kWeightBold;
    bold.set_mask |= kStyleWeight;

    screenplay->ApplyFormatToRange(bold, ScriptRange(ScriptPosition(p, 2), ScriptPosition(p->GetNext(), 1)), 0, false);
    EXPECT_EQ(p->GetLeafCount(), 1u);

    screenplay->ApplyFormatToRange(bold, ScriptRange(ScriptPosition(p, 2), ScriptPosition(p, 4)), 0, false);
    p->MergeLeaves();
    ASSERT_EQ(p->GetLeafCount(), 3u);
    EXPECT_EQ(p->GetLeaf(1)->text, "cd");
    EXPECT_EQ(p->GetLeaf(1)->format->weight, kWeightBold);
    EXPECT_EQ(p->GetLeaf(2)->format->weight, kWeightNormal);

    // An empty range formats the run that typing there will use.
    Paragraph* q = p->GetNext();
    screenplay->ApplyFormatToRange(bold, ScriptRange(ScriptPosition(q, 1)), 0, false);
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition(q, 1)).weight, kWeightBold);
    EXPECT_EQ(q->GetText(), "ghi");
}

TEST(RecheckSpelling, EveryParagraphIsCheckedAgainFromTheStart)
{
    FakeViewer view;
    auto screenplay = BuildScreenplay({{Element::Action, "Teh cat"}, {Element::Action, "sat"}}, &view);
    for (Paragraph* p : ChainOf(screenplay->root)) {
        p->spelling_checked = true;
        p->EditExtras().misspellings.push_back({0, 2});
    }
    screenplay->spelling_thread->MarkDirty(nullptr, false);

    screenplay->RecheckSpelling(true);
    for (Paragraph* p : ChainOf(screenplay->root)) {
        EXPECT_FALSE(p->spelling_checked);
        EXPECT_EQ(p->Extras().misspellings.size(), 1u);
    }
    EXPECT_EQ(screenplay->spelling_thread->GetNextParagraph(), screenplay->root);

    screenplay->RecheckSpelling(false);
    for (Paragraph* p : ChainOf(screenplay->root))
        EXPECT_TRUE(p->Extras().misspellings.empty());
}

TEST(DeleteAllParagraphs, TheChainGoesAndItsSlotIsEmptied)
{
    Screenplay screenplay(nullptr);
    Paragraph* head = new Paragraph(&screenplay, nullptr);
    for (int i = 0; i < 5; ++i)
        new Paragraph(&screenplay, GetLastInChain(head));
    screenplay.DeleteAllParagraphs(&head);
    EXPECT_EQ(head, nullptr);
    EXPECT_FALSE(screenplay.bulk_loading);
    EXPECT_NE(screenplay.root, nullptr);
}

TEST(SetRoot, TheViewForgetsItsPreviousCaret)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    Paragraph* other = new Paragraph(&screenplay, nullptr);
    Paragraph* old = screenplay.root;
    screenplay.edit.last_caret = ScriptPosition(old, 0);
    screenplay.SetRoot(other);
    EXPECT_EQ(screenplay.root, other);
    EXPECT_EQ(screenplay.edit.last_caret, ScriptPosition());
    screenplay.SetRoot(old);
    delete other;
}

}  // namespace
