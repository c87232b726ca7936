#include "foundation/xmlwriter.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

std::string Bytes(const wxMemoryOutputStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string WrittenByToolkit(const wxXmlDocument& document, int step)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(document.Save(stream, step));
    return Bytes(stream);
}

std::string WrittenByUs(const wxXmlDocument& document, int step)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(WriteXmlDocument(document, stream, step));
    return Bytes(stream);
}

// Every kind of node the program's documents hold, and every character the
// writers escape, in names, attributes and text, beside text outside ASCII.
const char kEverything[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- a comment before the root -->\n"
    "<root a=\"1\" quote=\"&quot;&lt;&gt;&amp;'\" blanks=\"x&#9;y&#10;z&#13;\">\n"
    "  <empty/>\n"
    "  <text>Caf\xC3\xA9 \xE2\x80\x99quoted\xE2\x80\x99 &lt;b&gt; &amp; \"q\" 'a' \xF0\x9F\x8E\xAC &#13;end</text>\n"
    "  <mixed>before<inner k=\"v\">in</inner>after</mixed>\n"
    "  <nested><a><b><c/></b></a></nested>\n"
    "  <![CDATA[raw <stuff> & more]]>\n"
    "  <?target some instructions?>\n"
    "  <!-- inner comment -->\n"
    "  <last>  spaced  </last>\n"
    "</root>\n";

wxXmlDocument Parse(const char* text, int flags)
{
    wxXmlDocument document;
    wxStringInputStream input(wxString::FromUTF8(text));
    EXPECT_TRUE(document.Load(input, wxS("UTF-8"), flags));
    return document;
}

TEST(XmlWriter, WritesTheToolkitsTextByteForByte)
{
    for (const int flags : {wxXMLDOC_NONE, wxXMLDOC_KEEP_WHITESPACE_NODES}) {
        const wxXmlDocument document = Parse(kEverything, flags);
        for (const int step : {-1, 0, 2, 4}) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", step " << step);
            EXPECT_EQ(WrittenByUs(document, step), WrittenByToolkit(document, step));
        }
    }
}

TEST(XmlWriter, ATreeBuiltInMemoryIsWrittenAsTheToolkitWritesIt)
{
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, wxS("document"));
    root->AddAttribute(wxS("name"), wxString::FromUTF8("\xC3\x85sa \"&\" <x>"));
    auto* text = new wxXmlNode(root, wxXML_ELEMENT_NODE, wxS("t"));
    new wxXmlNode(text, wxXML_TEXT_NODE, wxString(), wxString::FromUTF8("line\nnext\r\n\xE2\x80\x94"));
    new wxXmlNode(root, wxXML_ELEMENT_NODE, wxS("e"));
    wxXmlDocument document;
    document.SetRoot(root);
    EXPECT_EQ(WrittenByUs(document, 2), WrittenByToolkit(document, 2));
}

TEST(XmlWriter, ADocumentWithoutRootIsNotWritten)
{
    wxXmlDocument document;
    wxMemoryOutputStream stream;
    EXPECT_FALSE(WriteXmlDocument(document, stream, 2));
    EXPECT_EQ(stream.GetLength(), 0u);
}

TEST(XmlWriter, WhatItWritesReadsBackToTheSameText)
{
    const wxXmlDocument document = Parse(kEverything, wxXMLDOC_KEEP_WHITESPACE_NODES);
    const std::string written = WrittenByUs(document, -1);
    const wxXmlDocument again = Parse(written.c_str(), wxXMLDOC_KEEP_WHITESPACE_NODES);
    EXPECT_EQ(WrittenByUs(again, -1), written);
}

}  // namespace
