// The reader's XML tree: any bytes parsed as the FDX import parses a file.
// A parsed tree must link every child to its parent, hold UTF-8 only, and
// read as the toolkit's own tree of the same text reads (blank texts kept,
// comments and processing instructions left out).
#include "foundation/xmltree.h"
#include "fuzz_support.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

std::string Utf8(const XmlTreeText& text)
{
    const std::string bytes(text.View());
    if (!bytes.empty() && wxString::FromUTF8(bytes.data(), bytes.size()).empty())
        FuzzFail("xml_tree", "a text that is no UTF-8", bytes);
    return bytes;
}

// An element as name{attributes}[children], a text as T"text", a CDATA
// section as C"text"; attributes as the names the toolkit's tree gives,
// each looked up in the reader's tree.
std::string Outline(const XmlTreeNode* node, const wxXmlNode* names)
{
    if (!node->IsElement())
        return (node->GetType() == XmlNodeType::kText ? "T\"" : "C\"") + Utf8(node->Content()) + "\"";
    std::string out = std::string(node->GetName().View()) + "{";
    for (const wxXmlAttribute* a = names->GetAttributes(); a != nullptr; a = a->GetNext()) {
        wxString value;
        const std::string name = a->GetName().utf8_string();
        out += name + "=" + (node->GetAttribute(name.c_str(), &value) ? value.utf8_string() : "(none)") + ",";
    }
    out += "}[";
    const wxXmlNode* other = names->GetChildren();
    for (const XmlTreeNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetParent() != node)
            FuzzFail("xml_tree", "a child not linked to its parent", out);
        while (other != nullptr && (other->GetType() == wxXML_COMMENT_NODE || other->GetType() == wxXML_PI_NODE))
            other = other->GetNext();
        if (other == nullptr)
            FuzzFail("xml_tree", "more children than the toolkit's tree has", out);
        out += Outline(child, other);
        other = other->GetNext();
    }
    return out + "]";
}

std::string Outline(const wxXmlNode* node)
{
    if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
        return (node->GetType() == wxXML_TEXT_NODE ? "T\"" : "C\"") + node->GetContent().utf8_string() + "\"";
    std::string out = node->GetName().utf8_string() + "{";
    for (const wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext())
        out += a->GetName().utf8_string() + "=" + a->GetValue().utf8_string() + ",";
    out += "}[";
    for (const wxXmlNode* child = node->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() != wxXML_COMMENT_NODE && child->GetType() != wxXML_PI_NODE)
            out += Outline(child);
    }
    return out + "]";
}

}  // namespace

ORVANE_FUZZ_TARGET(xml_tree)
{
    XmlTree tree;
    const bool parsed = tree.Parse(reinterpret_cast<const char*>(data), size, 64) == XmlTree::Result::kParsed;
    NoteFuzzInputRead(parsed);
    if (!parsed) {
        if (tree.GetRoot() != nullptr)
            FuzzFail("xml_tree", "a tree left after a refusal");
        return 0;
    }
    const XmlTreeNode* root = tree.GetRoot();
    if (root == nullptr || root->GetParent() != nullptr || root->GetNext() != nullptr)
        FuzzFail("xml_tree", "no single root");
    wxLogNull quiet;
    wxXmlDocument doc;
    wxMemoryInputStream in(data, size);
    if (!doc.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || doc.GetRoot() == nullptr)
        FuzzFail("xml_tree", "parsed, but the toolkit refuses it", std::string(reinterpret_cast<const char*>(data), size));
    const std::string mine = Outline(root, doc.GetRoot());
    const std::string theirs = Outline(doc.GetRoot());
    if (mine != theirs)
        FuzzFail("xml_tree", "another tree than the toolkit's", mine + "\n" + theirs);
    return 0;
}
