#include "model/selection.h"

#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "run_formats.h"
#include "xml_fixtures.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

namespace {

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_made = FillScreenplay(m_screenplay, {{Element::SceneHeading, "INT. HALL - DAY"},
                                               {Element::Action, "Anna waits by the door."},
                                               {Element::Character, "anna"},
                                               {Element::Parenthetical, "softly"},
                                               {Element::Dialogue, "Come in."}});
    }
    ScriptRange Range(int from_para, int from, int to_para, int to)
    {
        return ScriptRange(ScriptPosition(m_made[from_para], from), ScriptPosition(m_made[to_para], to));
    }
    static wxString Texts(const Selection& s)
    {
        wxString out;
        for (const Paragraph* p : s.paragraphs)
            out += "[" + p->GetText() + "]";
        return out;
    }

    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer, &m_viewer};
    std::vector<Paragraph*> m_made;
};

TEST_F(SelectionTest, CopyOfPartOfOneParagraph)
{
    m_made[1]->SetMark(6, 2, "");
    m_made[1]->SetMark(20, 2, "");
    m_made[1]->EditNested().alts.push_back(new Paragraph(&m_screenplay));
    Selection s(&m_screenplay);
    s.CopyFrom(Range(1, 5, 1, 16));
    EXPECT_EQ(Texts(s), "[waits by th]");
    EXPECT_TRUE(s.leading);
    EXPECT_FALSE(s.trailing);
    ASSERT_EQ(s.paragraphs[0]->Extras().marks.size(), 1u);
    EXPECT_EQ(s.paragraphs[0]->Extras().marks[0].at, 1);
    EXPECT_TRUE(s.paragraphs[0]->Nested().alts.empty());
    EXPECT_EQ(s.paragraphs[0]->GetNext(), nullptr);
}

TEST_F(SelectionTest, CopyAcrossParagraphs)
{
    m_made[2]->EditNested().alts.push_back(new Paragraph(&m_screenplay));
    m_made[0]->SetNumber("1");
    m_made[2]->SetPageNumber("2");
    Selection s(&m_screenplay);
    s.CopyFrom(Range(0, 4, 3, 2));
    EXPECT_EQ(Texts(s), "[ HALL - DAY][Anna waits by the door.][anna][so]");
    EXPECT_FALSE(s.leading);
    EXPECT_FALSE(s.trailing);
    EXPECT_EQ(s.paragraphs[2]->Nested().alts.size(), 1u);
    EXPECT_TRUE(s.paragraphs[0]->Extras().number.empty());
    EXPECT_TRUE(s.paragraphs[2]->Extras().page_number.empty());

    m_screenplay.styles[kSceneHeading]->number_locked = true;
    m_screenplay.pages_locked = true;
    s.CopyFrom(Range(0, 0, 2, 4));
    EXPECT_EQ(s.paragraphs[0]->Extras().number, "1");
    EXPECT_EQ(s.paragraphs[2]->Extras().page_number, "2");
}

TEST_F(SelectionTest, EmptyAndInvalidRanges)
{
    Selection s(&m_screenplay);
    s.CopyFrom(Range(2, 2, 2, 2));
    EXPECT_EQ(Texts(s), "[]");
    EXPECT_TRUE(s.leading);
    s.CopyFrom(Range(3, 0, 1, 0));
    EXPECT_TRUE(s.paragraphs.empty());
    EXPECT_FALSE(s.leading);
    Paragraph detached(nullptr);
    s.CopyFrom(ScriptRange(ScriptPosition(&detached, 0), ScriptPosition(m_made[0], 1)));
    EXPECT_TRUE(s.paragraphs.empty());
}

TEST_F(SelectionTest, PlainText)
{
    Selection s(&m_screenplay);
    s.SetFromTextString("\r\nword\r\rsecond\n");
    ASSERT_EQ(s.paragraphs.size(), 4u);
    EXPECT_EQ(s.GetTextString(false), "word\n\nsecond");
    s.SetFromTextString("");
    EXPECT_EQ(s.GetTextString(false), "\n");
    EXPECT_TRUE(s.leading);

    s.SetFromTextString("one\r\ntwo\rthree\n");
    EXPECT_EQ(Texts(s), "[one][two][three]");
    EXPECT_FALSE(s.leading);
    s.SetFromTextString("   word \t");
    EXPECT_EQ(Texts(s), "[word]");
    EXPECT_TRUE(s.leading);

    s.CopyFrom(Range(2, 0, 3, 6));
    EXPECT_EQ(s.GetTextString(true), "ANNA\n(softly)");
    EXPECT_EQ(s.GetTextString(false), "anna\nsoftly");
}

TEST_F(SelectionTest, PlainTextRecognitionGivesParagraphs)
{
    Selection s(&m_screenplay);
    s.SetFromPlainText("First line\nsame paragraph\n\n<b>Bold</b> one", true, true);
    ASSERT_EQ(s.paragraphs.size(), 2u);
    EXPECT_EQ(s.paragraphs[0]->GetText(), "First line same paragraph");
    EXPECT_EQ(s.paragraphs[1]->GetLeaf(0)->format->weight, kWeightBold);
    EXPECT_FALSE(s.leading);
    Selection one(&m_screenplay);
    one.SetFromPlainText("only", false, false);
    EXPECT_TRUE(one.leading);
}

TEST_F(SelectionTest, FragmentRoundTrip)
{
    Selection s(&m_screenplay);
    s.CopyFrom(Range(1, 5, 4, 4));
    s.trailing = true;
    const wxString xml = s.ToXMLString(true);
    EXPECT_TRUE(xml.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(xml.Contains("uuid=\"" + m_screenplay.uuid + "\""));
    EXPECT_TRUE(xml.Contains("\n  <para"));

    Selection back(&m_screenplay);
    back.SetFromXMLString(xml + " trailing garbage");
    EXPECT_EQ(Texts(back), Texts(s));
    EXPECT_TRUE(back.trailing);
    EXPECT_FALSE(back.leading);
    EXPECT_TRUE(back.paragraphs[3]->style->IsBuiltinType(kDialogue));

    EXPECT_FALSE(s.ToXMLString(false).Contains("uuid="));
    for (const char* bad : {"", "no markup", "<other/>", "<xmlselection><para></xmlselection>"}) {
        back.SetFromXMLString(bad);
        EXPECT_TRUE(back.paragraphs.empty()) << bad;
    }
}

TEST_F(SelectionTest, ImagesTravelWithTheFragment)
{
    const wxString source_folder = MakeTestFolder();
    m_viewer.cache_folder = source_folder;
    {
        wxFFile file(wxFileName(source_folder, "pic.png").GetFullPath(), "wb");
        file.Write(std::string("\x89PNG-bytes", 10).data(), 10);
    }
    m_made[1]->AppendLeaf(ImageLeaf("pic.png", 1000));
    m_made[2]->AppendLeaf(ImageLeaf("pic.png", 1000));
    m_made[2]->AppendLeaf(ImageLeaf("missing.png", 1000));
    Selection s(&m_screenplay);
    s.CopyFrom(Range(1, 0, 2, 5));
    const wxString xml = s.ToXMLString(true);
    ParsedXml parsed = ParseXml(xml);
    const XmlTreeNode* first = parsed.root()->GetChildren();
    while (!first->IsElement())
        first = first->GetNext();
    EXPECT_EQ(first->GetName(), "image");
    EXPECT_FALSE(xml.Contains("name=\"missing.png\""));
    EXPECT_EQ(xml.find("<image name=", xml.find("<image name=") + 1), wxString::npos);

    // Read back into the same document: nothing to store.
    Selection same(&m_screenplay);
    same.SetFromXMLString(xml);
    EXPECT_EQ(same.paragraphs.size(), 2u);

    DocumentViewer other_viewer;
    other_viewer.cache_folder = MakeTestFolder();
    Screenplay other(&other_viewer, &other_viewer);
    Selection foreign(&other);
    foreign.SetFromXMLString(xml);
    const wxString stored = wxFileName(other_viewer.cache_folder, "pic.png").GetFullPath();
    EXPECT_EQ(ReadFileBytes(stored), std::string("\x89PNG-bytes", 10));

    // An existing file is kept, and names that are not plain file names
    // never reach the file system.
    wxString hostile = xml;
    hostile.Replace("name=\"pic.png\"", "name=\"../escaped.png\"");
    Selection again(&other);
    again.SetFromXMLString(hostile);
    wxFileName parent = wxFileName::DirName(other_viewer.cache_folder);
    parent.RemoveLastDir();
    EXPECT_FALSE(wxFileName::FileExists(wxFileName(parent.GetPath(), "escaped.png").GetFullPath()));
    EXPECT_EQ(ReadFileBytes(stored), std::string("\x89PNG-bytes", 10));
}

}  // namespace
