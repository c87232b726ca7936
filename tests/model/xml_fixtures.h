// Helpers for the document-body tests: the view they use, and XML parsed
// from and written to text.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "foundation/xmltree.h"
#include "harness/string_arrays.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>

// The view of the document-body tests: its document_version and
// cache_folder state the document's format version and cache folder.
using DocumentViewer = FakeViewer;

// The root element of a parsed XML text, as the readers take it (blank
// texts kept); the tree stays alive with it. Null when the text does not
// parse.
struct ParsedXml {
    XmlTree tree;
    const XmlTreeNode* root() const { return tree.GetRoot(); }
};

inline ParsedXml ParseXml(const wxString& text)
{
    ParsedXml parsed;
    parsed.tree.ParseText(text, XmlTree::Options{});
    return parsed;
}

// The toolkit's tree of an XML text, for looking into or changing what was
// written.
struct ToolkitXml {
    std::unique_ptr<wxXmlDocument> document = std::make_unique<wxXmlDocument>();
    wxXmlNode* root() const { return document->GetRoot(); }
};

inline ToolkitXml ParseToolkitXml(const wxString& text)
{
    ToolkitXml parsed;
    wxStringInputStream stream(text);
    parsed.document->Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES);
    return parsed;
}

// The element as XML text (a copy of it becomes a document's root).
inline wxString XmlText(const wxXmlNode* node)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(*node));
    wxString text;
    wxStringOutputStream stream(&text);
    document.Save(stream, wxXML_NO_INDENTATION);
    return text;
}

// An element built or written in memory, written out and parsed again for
// the readers.
inline ParsedXml ParseXml(const wxXmlNode* node)
{
    return ParseXml(XmlText(node));
}

// The attribute names of an element, in order, joined by blanks.
inline wxString AttributeNames(const wxXmlNode* node)
{
    wxString names;
    for (const wxXmlAttribute* a = node->GetAttributes(); a != nullptr; a = a->GetNext())
        names += (names.empty() ? "" : " ") + a->GetName();
    return names;
}

inline wxXmlNode* NewElement(const wxString& name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

// The first line where two XML texts differ, both sides, or empty when
// they are equal: readable failure output for round trips.
inline wxString FirstDifference(const wxString& a, const wxString& b)
{
    wxArrayString left = wxSplit(a, '\n', '\0');
    wxArrayString right = wxSplit(b, '\n', '\0');
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const wxString l = i < left.size() ? left[i] : wxString("(end)");
        const wxString r = i < right.size() ? right[i] : wxString("(end)");
        if (l != r)
            return wxString::Format("line %zu:\n%s\n%s", i + 1, l, r);
    }
    return wxString();
}
