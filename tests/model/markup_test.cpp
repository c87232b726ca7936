#include "model/markup.h"

#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "run_formats.h"

#include <gtest/gtest.h>

namespace {

class MarkupTest : public ::testing::Test {
protected:
    Paragraph* NewParagraph()
    {
        m_paragraph = std::make_unique<Paragraph>(&m_screenplay);
        return m_paragraph.get();
    }
    // A second paragraph read from marked text, so that it can be compared
    // with the one that wrote it.
    Paragraph* FromMarked(const wxString& text)
    {
        m_read = std::make_unique<Paragraph>(&m_screenplay);
        m_read->FromMarkedText(text);
        return m_read.get();
    }

    Screenplay m_screenplay{nullptr};
    std::unique_ptr<Paragraph> m_paragraph;
    std::unique_ptr<Paragraph> m_read;
};

TEST_F(MarkupTest, EscapedTextReadsBackAsOneRun)
{
    Paragraph* p = NewParagraph();
    p->GetLeaf(0)->text = "a<b & c>d\ne";
    const wxString marked = p->ToMarkedText();
    EXPECT_EQ(marked, "a&lt;b &amp; c&gt;d<br/>e");
    Paragraph* back = FromMarked(marked);
    ASSERT_EQ(back->GetLeafCount(), 1u);
    EXPECT_EQ(back->GetLeaf(0)->text, "a<b & c>d\ne");
    EXPECT_EQ(FromMarked("x<br>y")->GetText(), "x\ny");
}

TEST_F(MarkupTest, FormatsNestAroundTheirRun)
{
    ScriptStyle bold_italic = BoldFormat();
    bold_italic.slant = kSlantItalic;
    bold_italic.set_mask |= kStyleSlant;
    Paragraph* p = NewParagraph();
    *p->GetLeaf(0) = TextLeaf("hey", bold_italic);
    p->AppendLeaf(TextLeaf(" you", ScriptStyle()));
    EXPECT_EQ(p->ToMarkedText(), "<b><i>hey</i></b> you");

    ScriptStyle sized;
    sized.SetFaceName(GetPrefs().GetString("Default font"));
    sized.size = 14;
    sized.set_mask |= kStyleSize;
    sized.SetRevision(3);
    sized.SetTextColour(wxColour(255, 0, 0));
    *p->GetLeaf(0) = TextLeaf("x", sized);
    EXPECT_EQ(p->ToMarkedText(), "<size=\"14\"><color=\"#FF0000\"><rev=\"3\">x</rev></color></size> you");
}

TEST_F(MarkupTest, OldParagraphTextReadsIntoRuns)
{
    Paragraph* p = FromMarked("He &amp; she<br/><b>run</b>");
    ASSERT_EQ(p->GetLeafCount(), 3u);
    EXPECT_EQ(p->GetLeaf(0)->text, "He & she\n");
    EXPECT_EQ(p->GetLeaf(0)->format->set_mask, 0u);
    EXPECT_EQ(p->GetLeaf(1)->text, "run");
    EXPECT_EQ(p->GetLeaf(1)->format->weight, kWeightBold);
    EXPECT_EQ(p->GetLeaf(2)->text, "");
    EXPECT_EQ(p->GetLeaf(2)->format->set_mask, 0u);
}

TEST_F(MarkupTest, MarksLandOnTheirCharacters)
{
    struct Case {
        const char* marked;
        int32_t at;
        uint32_t revision;
    } cases[] = {
        {"a<mark=\"2\">b", 1, 2},
        {"x&amp;y<mark=\"2\">z", 3, 2},
        {"ab<mark=\"12\">", 2, 12},
        {"ab<mark=\"123\">", 2, 12},
        {"ab<mark>cdefghij", 2, 0},
        {"<mark=\"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        Paragraph* p = FromMarked(c.marked);
        ASSERT_EQ(p->Extras().marks.size(), 1u);
        EXPECT_EQ(p->Extras().marks[0].at, c.at);
        EXPECT_EQ(p->Extras().marks[0].revision, c.revision);
    }
}

TEST_F(MarkupTest, MarkedTextNeverGivesTwoMarksAtOneOffset)
{
    Paragraph* p = FromMarked("ab<mark=\"2\"><mark=\"5\">c<mark>d");
    ASSERT_EQ(p->Extras().marks.size(), 2u);
    EXPECT_EQ(p->GetMarkAt(2).revision, 5u);
    EXPECT_EQ(p->GetMarkAt(3).at, 3);
}

TEST_F(MarkupTest, MarksAreWrittenBeforeTheirCharacter)
{
    Paragraph* p = NewParagraph();
    p->GetLeaf(0)->text = "ab&c";
    p->SetMark(2, 3, "");
    p->SetMark(3, 1, "");
    const wxString marked = p->ToMarkedText();
    EXPECT_EQ(marked, "ab<mark=\"3\">&amp;<mark=\"1\">c");
    Paragraph* back = FromMarked(marked);
    ASSERT_EQ(back->Extras().marks.size(), 2u);
    EXPECT_EQ(back->Extras().marks[0].at, 2);
    EXPECT_EQ(back->Extras().marks[1].at, 3);

    *p->GetLeaf(0) = TextLeaf("ab", BoldFormat());
    p->SetMarks({});
    p->SetMark(0, 2, "");
    EXPECT_EQ(p->ToMarkedText(), "<b><mark=\"2\">ab</b>");

    *p->GetLeaf(0) = TextLeaf("a\nb", ScriptStyle());
    p->SetMarks({});
    p->SetMark(1, 4, "");
    p->SetMark(2, 5, "");
    EXPECT_EQ(p->ToMarkedText(), "a<mark=\"4\"><br/><mark=\"5\">b");
}

TEST_F(MarkupTest, UnknownTagsAndValuesWithOddCharacters)
{
    Paragraph* p = FromMarked("ab<blink>cd");
    ASSERT_EQ(p->GetLeafCount(), 2u);  // any tag after text starts a run
    EXPECT_EQ(p->GetText(), "abcd");
    EXPECT_EQ(p->GetLeaf(1)->format->set_mask, 0u);

    ScriptStyle format;
    const wxString tag = "<font=\"Fa\"ce>x\">";
    EXPECT_EQ(ApplyMarkupTag(tag, 0, format, ScriptStyle()), 13u);
    EXPECT_EQ(format.font, "Face");
}

TEST_F(MarkupTest, ClosingTagsReturnToTheParagraphStyle)
{
    ScriptStyle style;
    style.size = 18;
    style.color = wxColour(0, 0, 255);
    ScriptStyle format;
    ApplyMarkupTag("<size=\"9\">", 0, format, style);
    EXPECT_EQ(format.size, 9);
    EXPECT_TRUE(format.IsSet(kStyleSize));
    ApplyMarkupTag("</size>", 0, format, style);
    EXPECT_EQ(format.size, 18);
    EXPECT_FALSE(format.IsSet(kStyleSize));
    ApplyMarkupTag("<tag_label=\"gun\">", 0, format, style);
    ApplyMarkupTag("<tag_category=\"u\">", 0, format, style);
    ApplyMarkupTag("</tag_category>", 0, format, style);
    EXPECT_TRUE(format.tag_label.empty());
    EXPECT_FALSE(format.IsSet(kStyleTag));
    ApplyMarkupTag("<strike>", 0, format, style);
    EXPECT_TRUE(format.IsSet(kStyleEffects));
    ApplyMarkupTag("</strike>", 0, format, style);
    EXPECT_FALSE(format.IsSet(kStyleEffects));
}

TEST_F(MarkupTest, StripAndMeasure)
{
    wxString text = "<font=\"A>B\">x</font><b>y</b><font=\"C\">z</font>";
    StripMarkupTag(text, GetMarkupTag(kTagFont));
    EXPECT_EQ(text, "x<b>y</b>z");

    const wxString marked = "<b>a</b><br/>&amp;<i>b</i>";
    EXPECT_EQ(GetOpeningTagLength(marked, 0), 3u);
    EXPECT_EQ(GetOpeningTagLength(marked, 8), 0u);  // <br/> is a character
    EXPECT_EQ(GetClosingTagLength(marked, 4), 4u);
    EXPECT_EQ(GetTagRunLength(marked, 4), 4u);
    EXPECT_EQ(GetTrailingClosingTagsLength("<b><i>x</i></b>", 14), 8u);
    EXPECT_EQ(GetMarkedTextIndex(marked, 0), 0u);
    EXPECT_EQ(GetMarkedTextIndex(marked, 1), 4u);
    EXPECT_EQ(GetMarkedTextIndex(marked, 3), 18u);
    EXPECT_EQ(GetMarkedTextIndex(marked, 4), 22u);
    EXPECT_EQ(GetMarkedTextIndex(marked, 9), marked.length());

    wxString markup = "<b>x</i></b>";
    InsertBeforeClosingTags(markup, "</u>");
    EXPECT_EQ(markup, "<b>x</u></i></b>");
    wxString empty;
    InsertBeforeClosingTags(empty, "</u>");
    EXPECT_EQ(empty, "</u>");
}

}  // namespace
