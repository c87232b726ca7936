// A compact, read-only XML tree for readers that walk a document once: the
// program's own documents, clipboard fragments and collaboration payloads,
// and large outside files. The toolkit's tree makes a string conversion and
// an allocation for every name, attribute and text, and frees them one by
// one again; here the parser (Expat) fills a few arenas that the tree owns:
// the nodes lie in one array and link to each other by offsets, and names,
// attribute values and texts are kept as parsed, in UTF-8, in large blocks.
// A string becomes a wxString only when a reader asks for it, and freeing
// the tree frees a few blocks.
//
// The tree holds elements, text (white space kept unless the parse drops
// the blanks between elements: a text of blanks only is a node too) and
// CDATA sections. Comments and processing instructions are dropped; they
// end a text, as they would in the toolkit's tree, so the texts on either
// side of one stay two nodes. Entities are never
// expanded: a reference to an entity the document declares (internal or
// external) is dropped, while the predefined ones ("&amp;") and character
// references are read.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

enum class XmlNodeType : uint8_t { kElement, kText, kCdata };

// Elements nested deeper than this are refused in the program's own
// documents.
constexpr int kMaxXmlDepth = 1000;

// What becomes of character data that is nothing but blanks (space, tab,
// line break). Kept, it is a text node. Dropped between elements, a blank
// text that follows an element or is followed by one leaves no node: that
// is the indentation a writer lays elements out with, which readers of
// element content step over anyway; a blank text that is an element's only
// content (a run of spaces) stays.
enum class XmlBlanks { kKeep, kDropBetweenElements };

// A name or text kept in the tree's blocks, in UTF-8.
struct XmlTreeText {
    const char* data = nullptr;
    uint32_t size = 0;

    std::string_view View() const { return {data, size}; }
    wxString ToString() const;
    // Whether every byte is ASCII, so that each byte is one character.
    bool IsAscii() const;
    // Readers that want a string take one as they would from the toolkit's
    // tree.
    operator wxString() const { return ToString(); }
    // Whether the text is the ASCII text `ascii`, compared byte for byte.
    bool Is(const char* ascii) const;
    // Whether the text is the wide text, compared without converting
    // either while both are ASCII.
    bool Is(const wchar_t* wide, size_t length) const;

    bool operator==(const char* ascii) const { return Is(ascii); }
    bool operator==(const wchar_t* wide) const;
    bool operator==(const wxString& text) const { return Is(text.wc_str(), text.length()); }
};

struct XmlTreeAttribute {
    XmlTreeText name;
    XmlTreeText value;
};

class XmlTreeNode {
public:
    XmlNodeType GetType() const { return m_type; }
    bool IsElement() const { return m_type == XmlNodeType::kElement; }
    // An element's name; empty for a text or CDATA node.
    const XmlTreeText& GetName() const { return m_name; }
    // Whether the node is an element named `ascii`.
    bool IsElementNamed(const char* ascii) const { return IsElement() && m_name.Is(ascii); }

    // Null where there is none.
    const XmlTreeNode* GetChildren() const { return Link(m_first_child); }
    const XmlTreeNode* GetNext() const { return Link(m_next); }
    const XmlTreeNode* GetParent() const { return Link(m_parent); }

    // The value of the element's attribute of that name; null when it has
    // none. A name is compared as XmlTreeText compares it, with no string
    // built for it.
    const XmlTreeText* FindAttribute(const char* ascii) const;
    const XmlTreeText* FindAttribute(const wchar_t* name) const;
    const XmlTreeText* FindAttribute(const wxString& name) const;

    template <typename Name>
    bool HasAttribute(const Name& name) const
    {
        return FindAttribute(name) != nullptr;
    }
    // Whether the element has the attribute; its value goes to value (left
    // alone when it is absent).
    template <typename Name>
    bool GetAttribute(const Name& name, wxString* value) const
    {
        const XmlTreeText* found = FindAttribute(name);
        if (found != nullptr)
            *value = found->ToString();
        return found != nullptr;
    }
    // The attribute's value; fallback when it is absent.
    template <typename Name>
    wxString GetAttribute(const Name& name, const wxString& fallback = wxString()) const
    {
        const XmlTreeText* found = FindAttribute(name);
        return found == nullptr ? fallback : found->ToString();
    }

    // A text or CDATA node's text; empty for an element.
    wxString GetContent() const { return m_content.ToString(); }
    const XmlTreeText& Content() const { return m_content; }

private:
    friend class XmlTree;
    friend struct XmlTreeBuilder;

    const XmlTreeNode* Link(int32_t offset) const { return offset == 0 ? nullptr : this + offset; }
    template <typename Name>
    const XmlTreeText* Find(const Name& name) const;

    XmlTreeText m_name;
    XmlTreeText m_content;
    const XmlTreeAttribute* m_attributes = nullptr;
    uint32_t m_attribute_count = 0;
    // Offsets to the linked nodes in the tree's array; 0 for none.
    int32_t m_parent = 0;
    int32_t m_first_child = 0;
    int32_t m_next = 0;
    XmlNodeType m_type = XmlNodeType::kElement;
};

class XmlTree {
public:
    enum class Result { kParsed, kNotXml, kTooDeep };

    XmlTree() = default;
    XmlTree(XmlTree&&) = default;
    XmlTree& operator=(XmlTree&&) = default;
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    struct Options {
        int max_depth = kMaxXmlDepth;
        XmlBlanks blanks = XmlBlanks::kKeep;
        // Whether a tree too deep is logged as a text that is not XML is;
        // otherwise it is the caller's to report.
        bool log_too_deep = false;
        // Whether the parser's complaints stay out of the application log.
        bool quiet = false;
    };

    // Replaces the tree by the document in the text. Not XML when the text
    // is not well-formed (the parser's message goes to the application log);
    // too deep when elements nest deeper than max_depth, where the parser
    // stops. The tree is empty unless the text was parsed.
    Result Parse(const char* text, size_t length, int max_depth)
    {
        return Parse(text, length, Options{.max_depth = max_depth});
    }
    Result Parse(const char* text, size_t length, const Options& options);
    // The same for a text held as a string, parsed from its UTF-8 form.
    Result ParseText(const wxString& text, const Options& options);

    // The root element; null for an empty tree.
    const XmlTreeNode* GetRoot() const { return m_nodes.empty() ? nullptr : m_nodes.data(); }

private:
    friend struct XmlTreeBuilder;

    void Clear();
    // A copy of the bytes in the blocks.
    XmlTreeText Store(const char* data, size_t size);
    // Room for count attributes in the blocks.
    XmlTreeAttribute* StoreAttributes(size_t count);
    void* Allocate(size_t size, size_t alignment);

    std::vector<XmlTreeNode> m_nodes;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_left = 0;
};
