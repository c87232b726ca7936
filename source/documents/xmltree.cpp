#include "documents/xmltree.h"

#include "documents/expatparser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The blocks the names and texts go into; a longer piece gets a block of
// its own.
constexpr size_t kBlockSize = 64 * 1024;
// The longest text parsed: every name and text of the tree, in UTF-8 even
// from a single-byte encoding, stays shorter than 4 GB.
constexpr size_t kMaxTextLength = size_t{1} << 30;

}  // namespace

bool XmlTreeText::Is(const char* ascii) const
{
    for (uint32_t i = 0; i < size; ++i) {
        if (ascii[i] != data[i])
            return false;  // also where ascii ends first
    }
    return ascii[size] == '\0';
}

const XmlTreeText* XmlTreeNode::FindAttribute(const char* ascii) const
{
    for (uint32_t i = 0; i < m_attribute_count; ++i) {
        if (m_attributes[i].name.Is(ascii))
            return &m_attributes[i].value;
    }
    return nullptr;
}

bool XmlTreeNode::GetAttribute(const char* ascii, wxString* value) const
{
    const XmlTreeText* found = FindAttribute(ascii);
    if (found == nullptr)
        return false;
    *value = found->ToString();
    return true;
}

wxString XmlTreeNode::GetAttribute(const char* ascii, const wxString& fallback) const
{
    const XmlTreeText* found = FindAttribute(ascii);
    return found == nullptr ? fallback : found->ToString();
}

void XmlTree::Clear()
{
    m_nodes.clear();
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}

void* XmlTree::Allocate(size_t size, size_t alignment)
{
    const size_t pad = (alignment - reinterpret_cast<uintptr_t>(m_free) % alignment) % alignment;
    if (m_free == nullptr || pad + size > m_left) {
        if (size > kBlockSize / 4) {
            // A block of its own; the current one stays in use.
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            return m_blocks.back().get();
        }
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        m_free = m_blocks.back().get();
        m_left = kBlockSize;
        return Allocate(size, alignment);
    }
    char* at = m_free + pad;
    m_free = at + size;
    m_left -= pad + size;
    return at;
}

XmlTreeText XmlTree::Store(const char* data, size_t size)
{
    if (size == 0)
        return XmlTreeText{"", 0};
    auto* copy = static_cast<char*>(Allocate(size, 1));
    std::memcpy(copy, data, size);
    return XmlTreeText{copy, static_cast<uint32_t>(size)};
}

XmlTreeAttribute* XmlTree::StoreAttributes(size_t count)
{
    auto* attributes = static_cast<XmlTreeAttribute*>(
        Allocate(count * sizeof(XmlTreeAttribute), alignof(XmlTreeAttribute)));
    std::uninitialized_value_construct_n(attributes, count);
    return attributes;
}

// What the parser's events build: the open elements, each with its last
// child (new children go after it), and the text or CDATA node that
// character data goes into, gathered first so that its text is stored
// once.
struct XmlTreeBuilder {
    struct Open {
        size_t element;
        size_t last_child;  // SIZE_MAX while it has none
    };

    XmlTreeBuilder(XmlTree& tree_, int max_depth_) : tree(tree_), max_depth(max_depth_) {}

    XmlTree& tree;
    XML_Parser parser = nullptr;
    int max_depth;
    bool too_deep = false;
    std::vector<Open> open;
    size_t text_node = SIZE_MAX;
    std::string text;

    // Appends a node of that type to the innermost open element (as the
    // root when none is open) and returns its index.
    size_t Append(XmlNodeType type)
    {
        std::vector<XmlTreeNode>& nodes = tree.m_nodes;
        const size_t index = nodes.size();
        nodes.emplace_back().m_type = type;
        if (open.empty())
            return index;
        Open& parent = open.back();
        const auto offset = [](size_t to, size_t from) {
            return static_cast<int32_t>(static_cast<ptrdiff_t>(to) - static_cast<ptrdiff_t>(from));
        };
        nodes[index].m_parent = offset(parent.element, index);
        if (parent.last_child == SIZE_MAX)
            nodes[parent.element].m_first_child = offset(index, parent.element);
        else
            nodes[parent.last_child].m_next = offset(index, parent.last_child);
        parent.last_child = index;
        return index;
    }

    void EndText()
    {
        if (text_node == SIZE_MAX)
            return;
        tree.m_nodes[text_node].m_content = tree.Store(text.data(), text.size());
        text.clear();
        text_node = SIZE_MAX;
    }

    void StartText(XmlNodeType type)
    {
        EndText();
        text_node = Append(type);
    }

    // A new element, open until its end tag; refused beyond the depth
    // limit, which stops the parser.
    void StartElement(const char* name, const char** attributes)
    {
        EndText();
        if (static_cast<int>(open.size()) >= max_depth) {
            too_deep = true;
            XML_StopParser(parser, XML_FALSE);
            return;
        }
        const size_t index = Append(XmlNodeType::kElement);
        size_t count = 0;
        while (attributes[2 * count] != nullptr)
            ++count;
        XmlTreeAttribute* stored = count == 0 ? nullptr : tree.StoreAttributes(count);
        for (size_t i = 0; i < count; ++i) {
            const char* attribute_name = attributes[2 * i];
            const char* value = attributes[2 * i + 1];
            stored[i].name = tree.Store(attribute_name, std::strlen(attribute_name));
            stored[i].value = tree.Store(value, std::strlen(value));
        }
        XmlTreeNode& element = tree.m_nodes[index];
        element.m_name = tree.Store(name, std::strlen(name));
        element.m_attributes = stored;
        element.m_attribute_count = static_cast<uint32_t>(count);
        open.push_back({index, SIZE_MAX});
    }
};

namespace {

XmlTreeBuilder& TreeBuilderOf(void* data)
{
    return *static_cast<XmlTreeBuilder*>(data);
}

void OnTreeStartElement(void* data, const char* name, const char** attributes)
{
    TreeBuilderOf(data).StartElement(name, attributes);
}

void OnTreeEndElement(void* data, const char*)
{
    XmlTreeBuilder& b = TreeBuilderOf(data);
    b.EndText();
    b.open.pop_back();
}

void OnTreeText(void* data, const char* text, int length)
{
    XmlTreeBuilder& b = TreeBuilderOf(data);
    if (b.text_node == SIZE_MAX)
        b.StartText(XmlNodeType::kText);
    b.text.append(text, static_cast<size_t>(length));
}

void OnTreeStartCdata(void* data)
{
    TreeBuilderOf(data).StartText(XmlNodeType::kCdata);
}

// Ends the text or CDATA section: for the end of a CDATA section, and for
// a comment or processing instruction, which the tree leaves out.
void OnTreeEndText(void* data)
{
    TreeBuilderOf(data).EndText();
}

void OnTreeComment(void* data, const char*)
{
    OnTreeEndText(data);
}

void OnTreeInstruction(void* data, const char*, const char*)
{
    OnTreeEndText(data);
}

// With a default handler the parser leaves internal entities unexpanded,
// handing their references here, where they are dropped; the XML
// declaration and the document type come here too.
void OnTreeDefault(void*, const char*, int) {}

const ExpatEvents kCompactTreeEvents = {
    .start_element = OnTreeStartElement,
    .end_element = OnTreeEndElement,
    .text = OnTreeText,
    .start_cdata = OnTreeStartCdata,
    .end_cdata = OnTreeEndText,
    .comment = OnTreeComment,
    .instruction = OnTreeInstruction,
    .other = OnTreeDefault,
};

}  // namespace

XmlTree::Result XmlTree::Parse(const char* text, size_t length, int max_depth)
{
    Clear();
    if (XmlTextTooLong(length, kMaxTextLength))
        return Result::kNotXml;
    m_nodes.reserve(length / 32);
    XmlTreeBuilder builder(*this, max_depth);
    ExpatParser parser(kCompactTreeEvents, &builder);
    if (parser.Get() == nullptr)
        return Result::kNotXml;
    builder.parser = parser.Get();
    builder.open.reserve(static_cast<size_t>(std::clamp(max_depth, 0, 1024)));
    if (parser.Parse(text, length))
        return Result::kParsed;
    // The depth limit is the caller's to report.
    if (!builder.too_deep)
        parser.LogError();
    Clear();
    return builder.too_deep ? Result::kTooDeep : Result::kNotXml;
}
