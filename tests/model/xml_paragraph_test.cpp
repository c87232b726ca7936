#include "model/paragraph.h"

#include "model/screenplay.h"
#include "model/xml_util.h"
#include "run_formats.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class ParagraphXmlTest : public ::testing::Test {
protected:
    Paragraph* Make(Element element, const wxString& text)
    {
        m_made.push_back(std::make_unique<Paragraph>(&m_screenplay));
        SetParagraph(m_screenplay, m_made.back().get(), element, text);
        return m_made.back().get();
    }
    wxXmlNode* Written(Paragraph* p)
    {
        m_node.reset(NewElement("para"));
        p->WriteXml(m_node.get());
        return m_node.get();
    }
    Paragraph* Read(const XmlTreeNode* node)
    {
        m_made.push_back(std::make_unique<Paragraph>(&m_screenplay));
        m_made.back()->ReadXml(node, &m_screenplay);
        return m_made.back().get();
    }
    Paragraph* Read(const wxXmlNode* node)
    {
        ParsedXml parsed = ParseXml(node);
        return Read(parsed.root());
    }
    Paragraph* ReadText(const wxString& xml)
    {
        ParsedXml parsed = ParseXml(xml);
        return Read(parsed.root());
    }
    static int CountChildren(const wxXmlNode* node, const wxString& name)
    {
        int count = 0;
        for (const wxXmlNode* c = node->GetChildren(); c != nullptr; c = c->GetNext())
            count += c->GetName() == name ? 1 : 0;
        return count;
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
    std::vector<std::unique_ptr<Paragraph>> m_made;
    std::unique_ptr<wxXmlNode> m_node;
};

TEST_F(ParagraphXmlTest, RunsRoundTripWithEmptyRunsLeftOut)
{
    Paragraph* empty = Make(Element::Action, "");
    EXPECT_EQ(CountChildren(Written(empty), "text"), 1);
    Paragraph* back = Read(m_node.get());
    EXPECT_EQ(back->GetLeafCount(), 1u);
    EXPECT_EQ(back->GetText(), "");

    Paragraph* mixed = Make(Element::Dialogue, "");
    ScriptStyle italic;
    italic.slant = kSlantItalic;
    italic.set_mask |= kStyleSlant;
    *mixed->GetLeaf(0) = TextLeaf("Bold", BoldFormat());
    mixed->AppendLeaf(TextLeaf("", italic));
    mixed->AppendLeaf(TextLeaf(" plain  ", ScriptStyle()));
    EXPECT_EQ(CountChildren(Written(mixed), "text"), 2);
    back = Read(m_node.get());
    ASSERT_EQ(back->GetLeafCount(), 2u);
    EXPECT_EQ(back->GetLeaf(0)->format->weight, kWeightBold);
    EXPECT_EQ(back->GetLeaf(1)->text, " plain  ");
    EXPECT_TRUE(back->style->IsBuiltinType(kDialogue));

    // ASCII runs are read straight from the file's bytes, the others
    // through the decoder; both come back as they were, stored narrow
    // until a character needs four bytes.
    Paragraph* accents = Make(Element::Action, "");
    *accents->GetLeaf(0) = TextLeaf("ASCII & <tags> ", ScriptStyle());
    accents->AppendLeaf(TextLeaf(wxString::FromUTF8("caf\xC3\xA9 "), BoldFormat()));
    accents->AppendLeaf(TextLeaf(wxString::FromUTF8("\xF0\x9F\x98\x80"), italic));
    back = Read(Written(accents));
    ASSERT_EQ(back->GetLeafCount(), 3u);
    EXPECT_EQ(back->GetLeaf(0)->text, "ASCII & <tags> ");
    EXPECT_FALSE(back->GetLeaf(0)->text.IsWide());
    EXPECT_EQ(back->GetLeaf(1)->text, wxString::FromUTF8("caf\xC3\xA9 "));
    EXPECT_FALSE(back->GetLeaf(1)->text.IsWide());
    EXPECT_EQ(back->GetLeaf(2)->text, wxString::FromUTF8("\xF0\x9F\x98\x80"));
    EXPECT_TRUE(back->GetLeaf(2)->text.IsWide());
}

TEST_F(ParagraphXmlTest, ImageRunsAndNormalisation)
{
    Paragraph* p = Make(Element::Action, "");
    *p->GetLeaf(0) = ImageLeaf("pic.png", 500);
    p->AppendLeaf(TextLeaf("after", ScriptStyle()));
    wxXmlNode* node = Written(p);
    const wxXmlNode* image = node->GetChildren()->GetNext();
    EXPECT_EQ(image->GetName(), "image");
    EXPECT_EQ(image->GetAttribute("scale"), "0.500");
    EXPECT_EQ(m_screenplay.used_images.Index("pic.png"), 0);

    m_screenplay.used_images.clear();
    Paragraph* back = Read(node);
    ASSERT_EQ(back->GetLeafCount(), 2u);
    EXPECT_TRUE(back->GetLeaf(0)->IsImage());
    EXPECT_EQ(back->GetLeaf(0)->scale, 500);
    EXPECT_EQ(m_screenplay.used_images.Index("pic.png"), 0);

    Paragraph* joined = ReadText("<para><style/><text>ab</text><text>cd</text></para>");
    EXPECT_EQ(joined->GetLeafCount(), 1u);
    EXPECT_EQ(joined->GetText(), "abcd");
}

TEST_F(ParagraphXmlTest, ImageNamesFromDocumentsArePlainFileNames)
{
    for (const char* name : {"../escape.png", "/etc/passwd", "dir/pic.png"}) {
        SCOPED_TRACE(name);
        Paragraph* p = ReadText(wxString::Format("<para><image src='%s'/></para>", name));
        EXPECT_TRUE(p->GetLeaf(0)->image_name.empty());
        EXPECT_EQ(m_screenplay.used_images.Index(name), wxNOT_FOUND);
    }
    Paragraph* unscaled = ReadText("<para><image src='a.png'/></para>");
    EXPECT_EQ(unscaled->GetLeaf(0)->scale, 1000);
}

TEST_F(ParagraphXmlTest, LockedPageDataOnlyWhileLocked)
{
    Paragraph* p = Make(Element::Action, "Some words here");
    p->SetPageNumber("3A");
    p->page_break = true;
    p->break_at = 5;
    p->SetBreakOnto("4");
    EXPECT_EQ(AttributeNames(Written(p)), "");
    m_screenplay.pages_locked = true;
    EXPECT_EQ(AttributeNames(Written(p)), "page_number page_break break_at break_onto");
    m_screenplay.pages_locked = false;
    Paragraph* back = Read(m_node.get());
    EXPECT_EQ(back->Extras().page_number, "3A");
    EXPECT_TRUE(back->page_break);
    EXPECT_EQ(back->break_at, 5);
    EXPECT_EQ(back->Extras().break_onto, "4");
}

TEST_F(ParagraphXmlTest, SavedOffsetsCountUtf16Units)
{
    const wxString text = wxString::FromUTF8("a\xF0\x9F\x98\x80" "bc");  // a, U+1F600, b, c
    ASSERT_EQ(text.length(), 4u);
    Paragraph* p = Make(Element::Action, text);
    p->SetMark(2, 3, "Dana");
    m_screenplay.pages_locked = true;
    p->page_break = true;
    p->break_at = 3;
    wxXmlNode* node = Written(p);
    EXPECT_EQ(node->GetAttribute("break_at"), "4");
    const wxXmlNode* mark = FindXmlChild(FindXmlChild(node, "marks"), "mark");
    EXPECT_EQ(mark->GetAttribute("at"), "3");
    Paragraph* back = Read(node);
    EXPECT_EQ(back->break_at, 3);
    ASSERT_EQ(back->Extras().marks.size(), 1u);
    EXPECT_EQ(back->Extras().marks[0].at, 2);
    EXPECT_EQ(back->Extras().marks[0].edited_by, "Dana");
}

TEST_F(ParagraphXmlTest, MarksOfLevelZeroAreLeftOutAndMarksSorted)
{
    Paragraph* p = Make(Element::Action, "abcdefg");
    p->EditExtras().marks.push_back({5, 2, ""});
    p->EditExtras().marks.push_back({1, 0, ""});
    wxXmlNode* marks = FindXmlChild(Written(p), "marks");
    EXPECT_EQ(CountChildren(marks, "mark"), 1);
    EXPECT_FALSE(marks->GetChildren()->HasAttribute("edited_by"));
    EXPECT_EQ(p->Extras().marks[0].at, 1);
    Paragraph* zero = ReadText("<para><text>abc</text><marks><mark at='1' revision='0'/></marks></para>");
    EXPECT_TRUE(zero->Extras().marks.empty());
}

TEST_F(ParagraphXmlTest, AlternatesSkipTheParagraphsOwnPosition)
{
    struct Case {
        int32_t current;
        const char* indices;
    } cases[] = {{1, "0 2 3"}, {0, "1 2 3"}};
    for (const Case& c : cases) {
        Paragraph* p = Make(Element::Action, "main");
        for (const char* text : {"one", "two", "three"}) {
            auto* alt = new Paragraph(&m_screenplay);
            alt->GetLeaf(0)->text = text;
            p->EditNested().alts.push_back(alt);
        }
        p->EditNested().current_alt = c.current;
        wxXmlNode* alts = FindXmlChild(FindXmlChild(Written(p), "versions"), "alts");
        wxString indices;
        for (const wxXmlNode* a = alts->GetChildren(); a != nullptr; a = a->GetNext())
            indices += (indices.empty() ? "" : " ") + a->GetAttribute("index");
        EXPECT_EQ(indices, c.indices);
        Paragraph* back = Read(m_node.get());
        EXPECT_EQ(back->Nested().current_alt, c.current);
        ASSERT_EQ(back->Nested().alts.size(), 3u);
        EXPECT_EQ(back->Nested().alts[2]->GetText(), "three");
    }
}

TEST_F(ParagraphXmlTest, OmittedScenesAndVersionsOnlyOnSceneHeadings)
{
    Paragraph* heading = Make(Element::SceneHeading, "INT. HALL - DAY");
    heading->EditNested().omitted = new Paragraph(&m_screenplay);
    heading->Nested().omitted->GetLeaf(0)->text = "Gone";
    new Paragraph(&m_screenplay, heading->Nested().omitted);
    heading->EditNested().scene_versions.push_back(new Paragraph(&m_screenplay));
    heading->EditNested().scene_version_labels.Add("v2");
    wxXmlNode* versions = FindXmlChild(Written(heading), "versions");
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(CountChildren(FindXmlChild(versions, "omitted"), "para"), 2);
    Paragraph* back = Read(m_node.get());
    ASSERT_NE(back->Nested().omitted, nullptr);
    EXPECT_EQ(back->Nested().omitted->GetText(), "Gone");
    ASSERT_NE(back->Nested().omitted->GetNext(), nullptr);
    EXPECT_EQ(back->Nested().scene_version_labels[0], "v2");

    Paragraph* action = Make(Element::Action, "x");
    action->EditNested().omitted = new Paragraph(&m_screenplay);
    EXPECT_EQ(FindXmlChild(Written(action), "versions"), nullptr);
}

TEST_F(ParagraphXmlTest, OutlineLevelOnlyWhereAScenStarts)
{
    Paragraph* action = ReadText(
        "<para><style basestyle='Action'/><text>x</text><orvane_data outline_level='2'/></para>");
    EXPECT_EQ(action->outline_level, 0);
    Paragraph* heading = ReadText(
        "<para><style basestyle='Scene Heading'/><text>x</text>"
        "<orvane_data outline_level='3' linked='true'/></para>");
    EXPECT_EQ(heading->outline_level, 1);
    heading->outline_level = 2;
    EXPECT_EQ(FindXmlChild(Written(heading), "orvane_data")->GetAttribute("outline_level"), "2");
}

TEST_F(ParagraphXmlTest, AttributesOfOlderDocumentsAndAnnotations)
{
    Paragraph* p = ReadText("<para number='' scene_number='5' synopsis='' note='a&lt;br&gt;b'/>");
    EXPECT_EQ(p->Extras().number, "5");
    EXPECT_TRUE(p->has_synopsis);
    EXPECT_TRUE(p->has_note);
    EXPECT_EQ(p->Extras().note, "a\nb");
    EXPECT_EQ(p->GetLeafCount(), 1u);

    Paragraph* numbered = Make(Element::SceneHeading, "INT. X");
    numbered->SetNumber("12");
    EXPECT_FALSE(Written(numbered)->HasAttribute("number"));
    m_screenplay.styles[kSceneHeading]->numbering = true;
    EXPECT_EQ(Written(numbered)->GetAttribute("number"), "12");
}

TEST_F(ParagraphXmlTest, ParagraphRevisionMovesOntoTheText)
{
    const wxString xml = "<para><style basestyle='Action' revision='3'/><text>changed</text></para>";
    Paragraph* quiet = ReadText(xml);
    EXPECT_FALSE(quiet->style->IsSet(kStyleRevision));
    EXPECT_EQ(quiet->GetLeaf(0)->format->revision, 0u);

    m_screenplay.revision_mode = true;
    m_screenplay.revision = 1;
    Paragraph* marked = ReadText(xml);
    EXPECT_EQ(marked->style->revision, 0u);
    EXPECT_EQ(marked->GetLeaf(0)->format->revision, 3u);
}

TEST_F(ParagraphXmlTest, Version19TextIsMarkedText)
{
    m_viewer.document_version = 19;
    Paragraph* p = ReadText(
        "<para><style basestylename='Action'/><text>He &amp;amp; she&lt;br/&gt;&lt;b&gt;run&lt;/b&gt;</text></para>");
    ASSERT_EQ(p->GetLeafCount(), 3u);
    EXPECT_EQ(p->GetLeaf(0)->text, "He & she\n");
    EXPECT_EQ(p->GetLeaf(1)->format->weight, kWeightBold);
    EXPECT_TRUE(p->style->IsBuiltinType(kAction));
}

TEST_F(ParagraphXmlTest, DamagedElementsNeverBreakReading)
{
    const char* damaged[] = {
        "<para break_at='99999999999999999999' page_break='yes'><style builtin='1' builtin_index='-7'/>"
        "<image scale='1e308'/><text/><marks><mark at='-5' revision='abc'/><mark at='999999'/></marks>"
        "<versions><alts><alt/><alt index='x'><versions><omitted/></versions></alt></alts>"
        "<scene_versions><version/></scene_versions></versions><unknown><para/></unknown></para>",
        "<para><text><b>nested element</b></text><marks><mark revision='2' at='2'/></marks></para>",
        "<para synopsis_color='not a colour'><style basestyle='No Such Style'/></para>",
    };
    for (const char* xml : damaged) {
        SCOPED_TRACE(xml);
        Paragraph* p = ReadText(xml);
        EXPECT_GE(p->GetLeafCount(), 1u);
        Written(p);
    }
}

TEST_F(ParagraphXmlTest, ReplaceFromXmlStartsFromACleanParagraph)
{
    Paragraph* p = Make(Element::SceneHeading, "old");
    p->has_note = true;
    p->SetNote("n");
    p->outline_level = 2;
    p->EditNested().alts.push_back(new Paragraph(&m_screenplay));
    ParsedXml parsed = ParseXml("<para><style basestyle='Action'/></para>");
    p->ReplaceFromXml(parsed.root(), &m_screenplay);
    EXPECT_FALSE(p->has_note);
    EXPECT_TRUE(p->Nested().alts.empty());
    EXPECT_EQ(p->GetText(), "");
    EXPECT_EQ(p->GetLeafCount(), 1u);
    EXPECT_TRUE(p->style->IsBuiltinType(kAction));
}

}  // namespace
