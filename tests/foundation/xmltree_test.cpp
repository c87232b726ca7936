#include "foundation/xmltree.h"

#include "interchange/interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

// A tree as one line: an element as name{attributes}[children], a text as
// T"text", a CDATA section as C"text". Comments and processing
// instructions do not show.
std::string TextOutline(bool cdata, const wxString& text)
{
    return (cdata ? "C\"" : "T\"") + text.utf8_string() + "\"";
}

// The outline of the toolkit's tree (read with the texts of blanks kept).
std::string Outline(const wxXmlNode* node);

std::string ChildOutlines(const wxXmlNode* node)
{
    std::string out;
    for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_COMMENT_NODE && child->GetType() != wxXML_PI_NODE)
            out += Outline(child);
    }
    return out;
}

std::string Outline(const wxXmlNode* node)
{
    if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
        return TextOutline(node->GetType() == wxXML_CDATA_SECTION_NODE, node->GetContent());
    std::string out = node->GetName().utf8_string() + "{";
    for (const wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext())
        out += a->GetName().utf8_string() + "=" + a->GetValue().utf8_string() + (a->GetNext() ? "," : "");
    return out + "}[" + ChildOutlines(node) + "]";
}

// The tree's outline, with those of the attributes named that it has, each
// looked up by name as the readers find them; every child's parent is
// checked on the way.
std::string TreeOutline(const XmlTreeNode* node, std::initializer_list<const char*> names)
{
    if (!node->IsElement())
        return TextOutline(node->GetType() == XmlNodeType::kCdata, node->GetContent());
    EXPECT_EQ(node->GetContent(), wxString());
    std::string out = std::string(node->GetName().View()) + "{";
    bool first = true;
    for (const char* name : names) {
        wxString value;
        if (!node->GetAttribute(name, &value))
            continue;
        out += (first ? "" : ",") + std::string(name) + "=" + value.utf8_string();
        first = false;
    }
    out += "}[";
    for (const XmlTreeNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        EXPECT_EQ(child->GetParent(), node);
        out += TreeOutline(child, names);
    }
    return out + "]";
}

XmlTree::Result Parse(XmlTree& tree, const std::string& text, int max_depth = 100)
{
    return tree.Parse(text.data(), text.size(), max_depth);
}

// The documents the readers meet, each read into the tree as the toolkit
// reads it with blank texts kept, and as written here.
TEST(XmlTreeTest, DocumentsReadAsTheToolkitReadsThem)
{
    const struct {
        const char* name;
        std::string xml;
        const char* outline;
    } cases[] = {
        {"nesting", "<a><b><c/></b><d></d><b/></a>", "a{}[b{}[c{}[]]d{}[]b{}[]]"},
        {"attributes with escapes and non-ASCII",
         "<a x=\"1 &amp; &lt;2&gt;\" y='&quot;\xC3\xA9&#x263A;&#65;' z=\"\"/>",
         "a{x=1 & <2>,y=\"\xC3\xA9\xE2\x98\xBA" "A,z=}[]"},
        {"attribute values normalized", "<a x=\"l1\nl2\tt&#10;\"/>", "a{x=l1 l2 t\n}[]"},
        {"texts of blanks stay", "<a> <b> </b>\n\t<c/>\n</a>", "a{}[T\" \"b{}[T\" \"]T\"\n\t\"c{}[]T\"\n\"]"},
        {"text with references and line ends",
         "<a>x &amp; y&#x263A;\r\nz&#13;</a>", "a{}[T\"x & y\xE2\x98\xBA\nz\r\"]"},
        {"CDATA beside text", "<a>x<![CDATA[<y>&amp; ]]>z<![CDATA[]]></a>", "a{}[T\"x\"C\"<y>&amp; \"T\"z\"C\"\"]"},
        {"comments and instructions end a text",
         "<?xml version=\"1.0\"?><!-- c --><a>x<!-- c -->y<?pi data?>z</a><!-- e -->",
         "a{}[T\"x\"T\"y\"T\"z\"]"},
        {"declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\xE9\">\xE9</a>",
         "a{x=\xC3\xA9}[T\"\xC3\xA9\"]"},
        {"encoding through the toolkit", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>",
         "a{}[T\"\xE2\x82\xAC\"]"},
        {"internal entity left out",
         "<!DOCTYPE a [<!ENTITY e \"<b>in</b>\">]><a>x&e;y</a>", "a{}[T\"xy\"]"},
        {"document type kept out", "<!DOCTYPE a SYSTEM \"a.dtd\"><a/>", "a{}[]"},
    };
    for (const auto& c : cases) {
        wxXmlDocument doc;
        wxMemoryInputStream in(c.xml.data(), c.xml.size());
        ASSERT_TRUE(doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES)) << c.name;
        XmlTree tree;
        ASSERT_EQ(Parse(tree, c.xml), XmlTree::Result::kParsed) << c.name;
        EXPECT_EQ(TreeOutline(tree.GetRoot(), {"x", "y", "z"}), c.outline) << c.name;
        EXPECT_EQ(Outline(doc.GetRoot()), c.outline) << c.name << ": the toolkit's tree";
        EXPECT_EQ(tree.GetRoot()->GetParent(), nullptr);
        EXPECT_EQ(tree.GetRoot()->GetNext(), nullptr);
    }
}

TEST(XmlTreeTest, NamesAndAttributesAreLookedUpByTheirAsciiNames)
{
    XmlTree tree;
    ASSERT_EQ(Parse(tree, "<Text Style=\"Bold\" Styles=\"x\" Font=\"\">t</Text>"), XmlTree::Result::kParsed);
    const XmlTreeNode* text = tree.GetRoot();
    EXPECT_TRUE(text->IsElementNamed("Text"));
    for (const char* other : {"Tex", "TextX", "text", ""})
        EXPECT_FALSE(text->IsElementNamed(other)) << other;
    EXPECT_FALSE(text->GetChildren()->IsElementNamed("")) << "a text is no element";
    EXPECT_EQ(text->GetChildren()->GetName(), wxString());

    wxString value = "kept";
    EXPECT_FALSE(text->GetAttribute("Styl", &value));
    EXPECT_FALSE(text->GetAttribute("Size", &value));
    EXPECT_EQ(value, "kept") << "an absent attribute leaves the value alone";
    EXPECT_TRUE(text->GetAttribute("Font", &value));
    EXPECT_EQ(value, wxString()) << "an empty attribute is present";
    EXPECT_EQ(text->GetAttribute("Style"), "Bold");
    EXPECT_EQ(text->GetAttribute("Styles"), "x");
    EXPECT_EQ(text->GetAttribute("Size", "12"), "12");
    EXPECT_EQ(text->GetAttribute("Style", "12"), "Bold");
}

// Texts longer than a block of the tree's store, and more nodes than its
// first guess holds, keep every byte and link.
TEST(XmlTreeTest, LongTextsAndManyNodesAreKeptWhole)
{
    const std::string long_text(200000, 'q');
    std::string xml = "<r><t a=\"" + std::string(100000, 'v') + "\">" + long_text + "</t>";
    for (int i = 0; i < 20000; ++i)
        xml += "<p n=\"" + std::to_string(i) + "\">" + std::to_string(i) + "</p>";
    xml += "</r>";
    XmlTree tree;
    ASSERT_EQ(Parse(tree, xml), XmlTree::Result::kParsed);
    const XmlTreeNode* t = tree.GetRoot()->GetChildren();
    EXPECT_EQ(t->GetChildren()->Content().View(), long_text);
    EXPECT_EQ(t->GetAttribute("a").length(), 100000u);
    int count = 0;
    for (const XmlTreeNode* p = t->GetNext(); p != nullptr; p = p->GetNext(), ++count) {
        ASSERT_EQ(p->GetAttribute("n"), wxString::Format("%d", count));
        ASSERT_EQ(p->GetChildren()->GetContent(), wxString::Format("%d", count));
    }
    EXPECT_EQ(count, 20000);

    XmlTree moved = std::move(tree);
    EXPECT_EQ(moved.GetRoot()->GetChildren()->GetNext()->GetAttribute("n"), "0") << "moving keeps the links";
    ASSERT_EQ(Parse(moved, "<s>new</s>"), XmlTree::Result::kParsed);
    EXPECT_EQ(TreeOutline(moved.GetRoot(), {}), "s{}[T\"new\"]") << "parsing again replaces the tree";
}

TEST(XmlTreeTest, MalformedAndTruncatedTextsAreRefusedAndLeaveNoTree)
{
    XmlTree tree;
    for (const char* bad : {"", "<r>", "<r></s>", "no xml", "<r/><r/>", "<!-- only -->", "<r a=\"1\" a=\"2\"/>",
                            "<r>&undeclared;</r>", "<r>\xC3</r>", "<r>&#0;</r>", "<r x=\"<\"/>"}) {
        ASSERT_EQ(Parse(tree, "<ok/>"), XmlTree::Result::kParsed);
        EXPECT_EQ(Parse(tree, bad), XmlTree::Result::kNotXml) << bad;
        EXPECT_EQ(tree.GetRoot(), nullptr) << bad;
    }
    const std::string whole =
        "<?xml version=\"1.0\"?><a x=\"1\"><b>t&amp;t</b><![CDATA[c]]><!-- n --><c y='2'/></a>";
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(tree.Parse(whole.data(), length, 100), XmlTree::Result::kNotXml) << whole.substr(0, length);
        EXPECT_EQ(tree.GetRoot(), nullptr);
    }
}

// A document cannot make the parser read another file nor grow a few
// lines into gigabytes: entities it declares are never expanded.
TEST(XmlTreeTest, EntitiesAreNeverExpanded)
{
    const wxString secret = WriteTestFile("secret.txt", "TOPSECRET");
    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><r a=\"x\">&l9;</r>";
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret.utf8_string() + "\">]><r a=\"x\">&x;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + secret.utf8_string() + "\"><r a=\"x\">&x;</r>",
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + secret.utf8_string() + "\">%p;]><r a=\"x\"></r>",
        laughs,
    };
    for (const std::string& xml : cases) {
        const auto start = std::chrono::steady_clock::now();
        XmlTree tree;
        const XmlTree::Result result = Parse(tree, xml);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (result != XmlTree::Result::kParsed)
            continue;
        EXPECT_EQ(TreeOutline(tree.GetRoot(), {"a"}), "r{a=x}[]") << xml;
    }
}

TEST(XmlTreeTest, NestingBeyondTheLimitStopsTheParser)
{
    const auto nested = [](int depth, const char* tail) {
        std::string text;
        for (int k = 0; k < depth; ++k)
            text += "<e>";
        text += tail;
        for (int k = 0; k < depth; ++k)
            text += "</e>";
        return text;
    };
    XmlTree tree;
    EXPECT_EQ(Parse(tree, nested(64, "x"), 64), XmlTree::Result::kParsed);
    EXPECT_EQ(Parse(tree, nested(65, "x"), 64), XmlTree::Result::kTooDeep);
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_EQ(Parse(tree, nested(65, "<unclosed"), 64), XmlTree::Result::kTooDeep)
        << "the parser stops where the limit is passed";
    std::string endless;
    for (int k = 0; k < 1000000; ++k)
        endless += "<e>";
    EXPECT_EQ(Parse(tree, endless, 64), XmlTree::Result::kTooDeep);
}

}  // namespace
