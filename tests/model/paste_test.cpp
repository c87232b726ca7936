#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "run_formats.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class PasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_made = FillScreenplay(m_screenplay, {{Element::Action, "Head and tail."},
                                               {Element::Dialogue, "Next one."}});
    }
    wxString ChainTexts() const
    {
        wxString out;
        for (const Paragraph* p : ChainOf(m_screenplay.root))
            out += "[" + p->GetText() + "]";
        return out;
    }
    void ExpectNumbered() const
    {
        uint32_t index = 0;
        for (const Paragraph* p : ChainOf(m_screenplay.root))
            EXPECT_EQ(p->index, index++);
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer};
    std::vector<Paragraph*> m_made;
};

TEST_F(PasteTest, OneFragmentGoesInline)
{
    m_made[0]->SetMark(9, 2, "");
    Selection s(&m_screenplay);
    s.SetFromTextString("NEW");
    ScriptRange range(ScriptPosition(m_made[0], 5));
    m_screenplay.PasteSelection(range, s, nullptr);
    EXPECT_EQ(ChainTexts(), "[Head NEWand tail.][Next one.]");
    EXPECT_EQ(range.start, ScriptPosition(m_made[0], 5));
    EXPECT_EQ(range.end, ScriptPosition(m_made[0], 8));
    ASSERT_EQ(m_made[0]->Extras().marks.size(), 1u);
    EXPECT_EQ(m_made[0]->Extras().marks[0].at, 12);

    Selection front(&m_screenplay);
    front.SetFromTextString("X");
    ScriptRange start(ScriptPosition(m_made[1], 0));
    m_screenplay.PasteSelection(start, front, nullptr);
    EXPECT_EQ(m_made[1]->GetText(), "XNext one.");
}

TEST_F(PasteTest, WholeParagraphsSplitTheParagraphIntoTheSpare)
{
    m_screenplay.pages_locked = true;
    m_made[0]->page_break = true;
    m_made[0]->break_at = 10;
    m_made[0]->SetBreakOnto("2");
    Selection s(&m_screenplay);
    s.SetFromTextString("one\ntwo");
    auto* spare = new Paragraph(&m_screenplay);
    ScriptRange range(ScriptPosition(m_made[0], 5));
    m_screenplay.PasteSelection(range, s, spare);
    EXPECT_EQ(ChainTexts(), "[Head ][one][two][and tail.][Next one.]");
    EXPECT_TRUE(s.paragraphs.empty());
    EXPECT_EQ(range.start, ScriptPosition(m_made[0], 5));
    EXPECT_EQ(range.end, ScriptPosition(spare, 0));
    EXPECT_TRUE(spare->style->IsBuiltinType(kAction));
    EXPECT_FALSE(m_made[0]->page_break);
    EXPECT_TRUE(spare->page_break);
    EXPECT_EQ(spare->break_at, 5);  // still before the "t" of "tail"
    EXPECT_EQ(spare->Extras().break_onto, "2");
    ExpectNumbered();
}

TEST_F(PasteTest, TailIsNeverLostWithoutASpare)
{
    Selection s(&m_screenplay);
    s.SetFromTextString("one\ntwo");
    ScriptRange range(ScriptPosition(m_made[0], 5));
    m_screenplay.PasteSelection(range, s, nullptr);
    EXPECT_EQ(ChainTexts(), "[Head ][one][two][and tail.][Next one.]");
    ExpectNumbered();
}

TEST_F(PasteTest, FragmentsRejoinTheTextAroundTheCut)
{
    // What a cut from the middle of the first paragraph to the middle of
    // the second leaves: a leading head fragment and a trailing fragment.
    Selection s(&m_screenplay);
    s.SetFromTextString("and tail.\nNext");
    s.leading = true;
    s.trailing = true;
    m_made[0]->SetLeaves(m_made[0]->CopyLeaves(0, 5));
    m_made[0]->AppendLeaves(m_made[1]->CopyLeaves(4, -1));
    delete m_made[1];
    ScriptRange range(ScriptPosition(m_made[0], 5));
    m_screenplay.PasteSelection(range, s, nullptr);
    EXPECT_EQ(ChainTexts(), "[Head and tail.][Next one.]");
    EXPECT_EQ(range.end.offset, 4);
    ExpectNumbered();

    // A cut that began at a paragraph start pasted back there.
    Selection trailing(&m_screenplay);
    trailing.SetFromTextString("Whole\nNe");
    trailing.leading = false;
    trailing.trailing = true;
    Paragraph* second = m_screenplay.root->GetNext();
    second->SetLeaves(second->CopyLeaves(2, -1));
    ScriptRange back(ScriptPosition(second, 0));
    m_screenplay.PasteSelection(back, trailing, nullptr);
    EXPECT_EQ(ChainTexts(), "[Head and tail.][Whole][Next one.]");
}

TEST_F(PasteTest, PasteIntoAnEmptyScriptMakesTheFirstParagraph)
{
    FillScreenplay(m_screenplay, {});
    Selection s(&m_screenplay);
    s.SetFromTextString("a\nb");
    Paragraph* first = s.paragraphs[0];
    ScriptRange range(ScriptPosition(m_screenplay.root, 0));
    m_screenplay.PasteSelection(range, s, nullptr);
    EXPECT_EQ(m_screenplay.root, first);
    EXPECT_EQ(ChainTexts(), "[a][b][]");
    ExpectNumbered();

    Selection empty(&m_screenplay);
    m_screenplay.PasteSelection(range, empty, nullptr);
    EXPECT_EQ(ChainTexts(), "[a][b][]");
}

}  // namespace
