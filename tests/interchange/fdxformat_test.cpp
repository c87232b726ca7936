#include "interchange/fdxformat.h"

#include "fdx_test_helpers.h"
#include "foundation/xmlwriter.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <chrono>

namespace {

TEST(FDXFormatTest, ColoursAreWrittenWithEachChannelTwiceAndReadFromItsHighByte)
{
    EXPECT_EQ(FormatFDXColor(wxColour(255, 0, 0)), "#FFFF00000000");
    EXPECT_EQ(FormatFDXColor(wxColour(0x12, 0x34, 0x56)), "#121234345656");
    const struct {
        const char* text;
        wxColour colour;
    } cases[] = {
        {"#FFFF00000000", wxColour(255, 0, 0)},
        {"#ABCDEF123456", wxColour(0xAB, 0xEF, 0x34)},
        {"#abcdef123456", wxColour(0xAB, 0xEF, 0x34)},
        {"#FF0000", *wxBLACK},
        {"XFFFF00000000", *wxBLACK},
        {"#GGGG00000000", *wxBLACK},
        {"", *wxBLACK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFDXColor(c.text), c.colour) << c.text;
}

// The element as the writer saves it.
std::string Saved(const wxXmlNode& element)
{
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(element));
    wxMemoryOutputStream out;
    EXPECT_TRUE(WriteXmlDocument(doc, out, -1));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

TEST(FDXFormatTest, LinesOfNotesGoIntoParagraphsAndComeBack)
{
    wxXmlNode note(wxXML_ELEMENT_NODE, "ScriptNote");
    AddFDXParagraphLines(&note, "a\n\nb\n");
    int paragraphs = 0;
    for (const wxXmlNode* child = note.GetChildren(); child != nullptr; child = child->GetNext())
        ++paragraphs;
    EXPECT_EQ(paragraphs, 3) << "a trailing line feed adds no paragraph";
    EXPECT_EQ(CollectFDXParagraphText(TreeElement(Saved(note))), "a\n\nb");

    wxXmlNode leading(wxXML_ELEMENT_NODE, "Summary");
    AddFDXParagraphLines(&leading, "\nb");
    EXPECT_EQ(CollectFDXParagraphText(TreeElement(Saved(leading))), "b") << "nothing goes before the first text";

    wxXmlNode parent(wxXML_ELEMENT_NODE, "Paragraph");
    AddFDXTextNode(&parent, wxString());
    EXPECT_EQ(parent.GetChildren(), nullptr);
}

TEST(FDXFormatTest, DepthIsCountedOutsideCommentsDeclarationsAndQuotedValues)
{
    const struct {
        const char* xml;
        int depth;
    } cases[] = {
        {"<a><b><c/></b></a>", 3},
        {"<a><b/><b/></a>", 2},
        {"<a x='>'><b y=\"/>\"><c/></b></a>", 3},
        {"<!-- </a></a> --><a><b><c/></b></a>", 3},
        {"<a><![CDATA[</a></a>]]><b><c/></b></a>", 3},
        {"<?pi </a></a> ?><a><b><c/></b></a>", 3},
        {"<!DOCTYPE a [<!ENTITY e '</a></a>'><!-- ] > --><?p ]>?>]><a><b><c/></b></a>", 3},
        {"<a><b>text > more</b></a>", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureXmlDepth(c.xml, 100), c.depth) << c.xml;
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<a>";
    EXPECT_EQ(MeasureXmlDepth(deep, 64), 65) << "counting stops past the limit";
}

// The parsers leave entities unexpanded: a file cannot make them fetch
// another file, nor grow a few lines into gigabytes.
TEST(FDXFormatTest, EntitiesAreNeverExpanded)
{
    const wxString secret = WriteTestFile("secret.txt", "TOPSECRET");
    const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY x SYSTEM \"file://" +
                                 std::string(secret.utf8_str()) + "\">]>\n" +
                                 "<FinalDraft><Content><Paragraph><Text>&x;</Text></Paragraph></Content></FinalDraft>";
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>\n<FinalDraft><Content><Paragraph><Text>&l9;</Text></Paragraph></Content></FinalDraft>";
    const std::string markup = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY m \"<Paragraph><Text>in</Text></Paragraph>\">]>\n"
                               "<FinalDraft><Content><Paragraph><Text>x</Text></Paragraph>&m;</Content></FinalDraft>";
    // Outside files are read into the reader's tree, the template into the
    // toolkit's: neither expands an entity.
    const auto check = [](const auto* root, auto text_of) {
        int paragraphs = 0;
        for (const auto* p = root->GetChildren()->GetChildren(); p != nullptr; p = p->GetNext())
            paragraphs += p->GetName() == "Paragraph" ? 1 : 0;
        EXPECT_EQ(paragraphs, 1) << "no elements come out of an entity";
        const wxString content = text_of(root->GetChildren()->GetChildren()->GetChildren());
        EXPECT_EQ(content.Find("TOPSECRET"), wxNOT_FOUND);
        EXPECT_LT(content.length(), 1000u);
    };
    for (const std::string& bytes : {external, laughs, markup}) {
        const auto start = std::chrono::steady_clock::now();
        XmlTree tree;
        if (LoadFDXBytes(bytes, tree) == FDXLoad::kLoaded)
            check(tree.GetRoot(), [](const XmlTreeNode* text) { return FDXElementText(text); });
        wxXmlDocument doc;
        if (LoadFDXBytes(bytes, doc, true) == FDXLoad::kLoaded)
            check(doc.GetRoot(), WrittenText);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(FDXFormatTest, TheTemplateIsFoundWithThePlatformsSeparator)
{
    SourceDataFolder resources;
    const wxFileName path(FDXTemplatePath());
    EXPECT_EQ(path.GetFullName(), "Final Draft.fdx.template");
    EXPECT_EQ(path.GetDirs().Last(), "templates");
    EXPECT_TRUE(path.FileExists());
    wxXmlDocument doc;
    ASSERT_EQ(LoadFDXFile(path.GetFullPath(), doc, false), FDXLoad::kLoaded);
    EXPECT_EQ(doc.GetRoot()->GetName(), kFDXRoot);
}

}  // namespace
