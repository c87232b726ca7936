#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The texts of a script's paragraphs, "[one][two]".
wxString ChainTextsOf(const Screenplay& screenplay)
{
    wxString out;
    for (const Paragraph* p : ChainOf(screenplay.root))
        out += "[" + p->GetText() + "]";
    return out;
}

// A script's paragraphs as saved.
wxString ChainXmlOf(Screenplay& screenplay)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "paragraphs");
    screenplay.SaveParagraphs(&node);
    return XmlText(&node);
}

class CutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_made = FillScreenplay(m_screenplay, {{Element::Action, "Alpha one."},
                                               {Element::Character, "BETA"},
                                               {Element::Dialogue, "Gamma three."},
                                               {Element::Action, "Delta."}});
    }
    ScriptRange Range(int from_para, int from, int to_para, int to)
    {
        return ScriptRange(ScriptPosition(m_made[from_para], from), ScriptPosition(m_made[to_para], to));
    }
    wxString ChainTexts() const { return ChainTextsOf(m_screenplay); }
    wxString ChainXml() { return ChainXmlOf(m_screenplay); }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer};
    std::vector<Paragraph*> m_made;
};

TEST_F(CutTest, FromInsideOneParagraphToInsideAnother)
{
    m_screenplay.pages_locked = true;
    m_made[2]->page_break = true;
    m_made[2]->break_at = 8;
    m_made[2]->SetBreakOnto("3");
    m_made[2]->SetMark(9, 2, "");
    Selection out(&m_screenplay);
    m_screenplay.CutSelection(Range(0, 6, 2, 6), &out, false);
    EXPECT_EQ(ChainTexts(), "[Alpha three.][Delta.]");
    ASSERT_EQ(out.paragraphs.size(), 3u);
    EXPECT_EQ(out.paragraphs[0]->GetText(), "one.");
    EXPECT_EQ(out.paragraphs[1], m_made[1]);
    EXPECT_EQ(out.paragraphs[2], m_made[2]);
    EXPECT_EQ(out.paragraphs[2]->GetText(), "Gamma ");
    EXPECT_TRUE(out.leading);
    EXPECT_TRUE(out.trailing);
    EXPECT_TRUE(m_made[0]->page_break);
    EXPECT_EQ(m_made[0]->break_at, 8);  // the "r" of "three" again
    ASSERT_EQ(m_made[0]->Extras().marks.size(), 1u);
    EXPECT_EQ(m_made[0]->Extras().marks[0].at, 9);
    EXPECT_EQ(m_screenplay.edit.caret, ScriptPosition(m_made[0], 6));
    EXPECT_EQ(m_made[3]->index, 1u);
}

TEST_F(CutTest, WholeParagraphAndKeepFirst)
{
    Selection out(&m_screenplay);
    m_screenplay.CutSelection(Range(1, 0, 1, 4), &out, false);
    ASSERT_EQ(out.paragraphs.size(), 1u);
    EXPECT_EQ(out.paragraphs[0], m_made[1]);
    EXPECT_FALSE(out.leading);
    EXPECT_EQ(ChainTexts(), "[Alpha one.][Gamma three.][Delta.]");

    Selection kept(&m_screenplay);
    m_screenplay.CutSelection(Range(3, 0, 3, 6), &kept, true);
    EXPECT_TRUE(kept.leading);
    EXPECT_EQ(kept.paragraphs[0]->GetText(), "Delta.");
    EXPECT_EQ(ChainTexts(), "[Alpha one.][Gamma three.][]");
}

TEST_F(CutTest, CutAtTheStartPutsTheCaretThere)
{
    Selection out(&m_screenplay);
    m_screenplay.CutSelection(Range(0, 0, 1, 4), &out, false);
    EXPECT_EQ(m_screenplay.root, m_made[2]);
    EXPECT_EQ(m_screenplay.edit.caret, ScriptPosition(m_made[2], 0));
    EXPECT_EQ(m_made[2]->index, 0u);

    Selection all(&m_screenplay);
    m_screenplay.CutSelection(ScriptRange(ScriptPosition(m_made[2], 0), ScriptPosition(m_made[3], 6)), &all, false);
    ASSERT_NE(m_screenplay.root, nullptr);
    EXPECT_EQ(ChainTexts(), "[]");
}

// A cut from a paragraph's start to the start of the next takes one
// paragraph, also when the next one is empty (a forward Delete in an empty
// paragraph before another); a paste puts the chain back as it was.
TEST(CutAndPaste, ACutUpToTheStartOfAnEmptyParagraphLeavesIt)
{
    struct Case {
        const char* second;
        const char* third;
        const char* left;
    } cases[] = {{"", "", "[Alpha][][Delta]"}, {"x", "", "[Alpha][][Delta]"}, {"", "y", "[Alpha][y][Delta]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.second << "', '" << c.third << "'");
        DocumentViewer viewer;
        Screenplay screenplay(&viewer);
        auto made = FillScreenplay(screenplay, {{Element::Action, "Alpha"},
                                                {Element::Action, c.second},
                                                {Element::Action, c.third},
                                                {Element::Action, "Delta"}});
        const wxString before = ChainXmlOf(screenplay);
        Selection out(&screenplay);
        screenplay.CutSelection(ScriptRange(ScriptPosition(made[1], 0), ScriptPosition(made[2], 0)), &out, false);
        EXPECT_EQ(ChainTextsOf(screenplay), c.left);
        EXPECT_EQ(made[3]->index, 2u);
        ScriptRange at(ScriptPosition(made[2], 0));
        screenplay.PasteSelection(at, out, nullptr);
        EXPECT_EQ(FirstDifference(ChainXmlOf(screenplay), before).ToStdString(), "");
    }
}

TEST(CutAndPaste, PastingACutBackRestoresTheChain)
{
    struct Case {
        int from_para, from, to_para, to;
    } cases[] = {{0, 6, 2, 6}, {0, 0, 2, 6}, {1, 0, 2, 12}, {0, 2, 0, 7}, {2, 0, 3, 3}, {1, 2, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_para << ":" << c.from << "-" << c.to_para << ":" << c.to);
        DocumentViewer viewer;
        Screenplay screenplay(&viewer);
        auto made = FillScreenplay(screenplay, {{Element::Action, "Alpha one."},
                                                {Element::Character, "BETA"},
                                                {Element::Dialogue, "Gamma three."},
                                                {Element::Action, "Delta."}});
        made[1]->SetMark(1, 1, "");
        made[2]->SetMark(8, 3, "");  // kept where the cut leaves text
        const wxString before = ChainXmlOf(screenplay);
        Selection out(&screenplay);
        screenplay.CutSelection(ScriptRange(ScriptPosition(made[c.from_para], c.from),
                                            ScriptPosition(made[c.to_para], c.to)), &out, false);
        // Back at the cut's start: where the caret went, or the start of
        // the paragraph after it when the cut began at a paragraph's start.
        ScriptRange at(screenplay.edit.caret);
        if (c.from == 0 && at.start.offset > 0)
            at.start = ScriptPosition(at.start.paragraph->GetNext(), 0);
        screenplay.PasteSelection(at, out, nullptr);
        EXPECT_EQ(FirstDifference(ChainXmlOf(screenplay), before).ToStdString(), "");
    }
}

}  // namespace

namespace {

// The text a cut takes, as one range: where it takes paragraphs whole with
// their breaks, up to the next paragraph's start; a cut of that range
// leaves the same chain as a cut of the range itself.
TEST(CutExtent, ReachesTheNextParagraphWhereTheCutTakesParagraphsWhole)
{
    struct Case {
        const char* what;
        int from_para, from, to_para, to;
        bool keep_first;
        int extent_para, extent;  // where the extent ends, or starts when before the range
        const char* left;
    } cases[] = {
        {"the whole text of one paragraph", 1, 0, 1, 4, false, 2, 0, "[Alpha one.][Gamma three.][Delta.]"},
        {"whole paragraphs", 0, 0, 1, 4, false, 2, 0, "[Gamma three.][Delta.]"},
        {"from a start into a paragraph", 0, 0, 2, 5, false, 2, 5, "[ three.][Delta.]"},
        {"from inside a paragraph", 0, 3, 1, 4, false, 1, 4, "[Alp][Gamma three.][Delta.]"},
        {"up to a paragraph's start", 0, 0, 2, 0, false, 2, 0, "[Gamma three.][Delta.]"},
        {"a typing removal keeps its paragraph", 1, 0, 1, 4, true, 1, 4, "[Alpha one.][][Gamma three.][Delta.]"},
        {"the last paragraph", 3, 0, 3, 6, false, 2, 12, "[Alpha one.][BETA][Gamma three.]"},
        {"whole paragraphs to the end", 1, 0, 3, 6, false, 0, 10, "[Alpha one.]"},
        {"into the last paragraph", 2, 0, 3, 2, false, 3, 2, "[Alpha one.][BETA][lta.]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool extended : {false, true}) {
            DocumentViewer viewer;
            Screenplay screenplay(&viewer);
            auto made = FillScreenplay(screenplay, {{Element::Action, "Alpha one."},
                                                    {Element::Character, "BETA"},
                                                    {Element::Dialogue, "Gamma three."},
                                                    {Element::Action, "Delta."}});
            const ScriptRange range(ScriptPosition(made[c.from_para], c.from), ScriptPosition(made[c.to_para], c.to));
            const ScriptRange extent = screenplay.CutExtent(range, c.keep_first);
            const bool from_before = c.extent_para < c.from_para;
            EXPECT_EQ(extent.start, from_before ? ScriptPosition(made[c.extent_para], c.extent) : range.start);
            EXPECT_EQ(extent.end, from_before ? range.end : ScriptPosition(made[c.extent_para], c.extent));
            Selection out(&screenplay);
            screenplay.CutSelection(extended ? extent : range, &out, c.keep_first);
            EXPECT_EQ(ChainTextsOf(screenplay), c.left) << (extended ? "cut by its extent" : "cut by the range");
        }
    }
}

}  // namespace
