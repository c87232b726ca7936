#include "foundation/xmltree.h"

#include "foundation/expatparser.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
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

bool XmlTreeText::IsAscii() const
{
    return std::all_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

wxString XmlTreeText::ToString() const
{
    // Most of a document is ASCII, which widens byte by byte; the
    // toolkit's decoder, which measures and converts through a buffer of
    // its own, takes the rest.
    if (!IsAscii())
        return wxString::FromUTF8Unchecked(data, size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    thread_local std::wstring wide;
    wide.assign(bytes, bytes + size);
    return wxString(wide.data(), wide.size());
}

bool XmlTreeText::Is(const char* ascii) const
{
    for (uint32_t i = 0; i < size; ++i) {
        if (ascii[i] != data[i])
            return false;  // also where ascii ends first
    }
    return ascii[size] == '\0';
}

bool XmlTreeText::Is(const wchar_t* wide, size_t length) const
{
    for (uint32_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= 0x80)
            return ToString().IsSameAs(wxString(wide, length));
        if (i == length || static_cast<wchar_t>(byte) != wide[i])
            return false;
    }
    return length == size;
}

bool XmlTreeText::operator==(const wchar_t* wide) const
{
    return Is(wide, std::wcslen(wide));
}

template <typename Name>
const XmlTreeText* XmlTreeNode::Find(const Name& name) const
{
    for (uint32_t i = 0; i < m_attribute_count; ++i) {
        if (m_attributes[i].name == name)
            return &m_attributes[i].value;
    }
    return nullptr;
}

const XmlTreeText* XmlTreeNode::FindAttribute(const char* ascii) const
{
    return Find(ascii);
}

const XmlTreeText* XmlTreeNode::FindAttribute(const wchar_t* name) const
{
    return Find(name);
}

const XmlTreeText* XmlTreeNode::FindAttribute(const wxString& name) const
{
    return Find(name);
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
// child (new children go after it), and the character data being gathered,
// which becomes a text node once it ends (or the content of the CDATA node
// it is in) so that its text is stored once.
struct XmlTreeBuilder {
    struct Open {
        size_t element;
        size_t last_child = SIZE_MAX;  // SIZE_MAX while it has none
        // Whether the last thing in it is a child element; a comment or
        // processing instruction, though left out, comes between too.
        bool after_element = false;
    };

    XmlTreeBuilder(XmlTree& tree_, const XmlTree::Options& options_) : tree(tree_), options(options_) {}

    XmlTree& tree;
    const XmlTree::Options& options;
    XML_Parser parser = nullptr;
    bool too_deep = false;
    std::vector<Open> open;
    // The CDATA section being read, or SIZE_MAX.
    size_t cdata = SIZE_MAX;
    bool gathering = false;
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
        parent.after_element = type == XmlNodeType::kElement;
        return index;
    }

    // Blanks next to an element are the writer's indentation.
    bool IsLayoutBlank(bool element_follows) const
    {
        if (options.blanks != XmlBlanks::kDropBetweenElements)
            return false;
        const bool element_before = !open.empty() && open.back().after_element;
        return (element_follows || element_before) &&
               text.find_first_not_of(" \t\n\r") == std::string::npos;
    }

    // Ends the character data gathered; element_follows when an element
    // starts right after it.
    void EndText(bool element_follows)
    {
        if (cdata != SIZE_MAX) {
            tree.m_nodes[cdata].m_content = tree.Store(text.data(), text.size());
            cdata = SIZE_MAX;
        } else if (gathering && !IsLayoutBlank(element_follows)) {
            const size_t index = Append(XmlNodeType::kText);
            tree.m_nodes[index].m_content = tree.Store(text.data(), text.size());
        }
        text.clear();
        gathering = false;
    }

    // A comment or processing instruction: left out of the tree, it still
    // parts the texts on either side.
    void Skipped()
    {
        EndText(false);
        if (!open.empty())
            open.back().after_element = false;
    }

    // A new element, open until its end tag; refused beyond the depth
    // limit, which stops the parser.
    void StartElement(const char* name, const char** attributes)
    {
        EndText(true);
        if (static_cast<int>(open.size()) >= options.max_depth) {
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
        open.push_back({index});
    }

    void EndElement()
    {
        EndText(false);
        open.pop_back();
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
    TreeBuilderOf(data).EndElement();
}

void OnTreeText(void* data, const char* text, int length)
{
    XmlTreeBuilder& b = TreeBuilderOf(data);
    if (b.cdata == SIZE_MAX)
        b.gathering = true;
    b.text.append(text, static_cast<size_t>(length));
}

void OnTreeStartCdata(void* data)
{
    XmlTreeBuilder& b = TreeBuilderOf(data);
    b.EndText(false);
    b.cdata = b.Append(XmlNodeType::kCdata);
}

void OnTreeEndCdata(void* data)
{
    TreeBuilderOf(data).EndText(false);
}

void OnTreeComment(void* data, const char*)
{
    TreeBuilderOf(data).Skipped();
}

void OnTreeInstruction(void* data, const char*, const char*)
{
    TreeBuilderOf(data).Skipped();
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
    .end_cdata = OnTreeEndCdata,
    .comment = OnTreeComment,
    .instruction = OnTreeInstruction,
    .other = OnTreeDefault,
};

}  // namespace

XmlTree::Result XmlTree::Parse(const char* text, size_t length, const Options& options)
{
    Clear();
    if (XmlTextTooLong(length, kMaxTextLength))
        return Result::kNotXml;
    m_nodes.reserve(length / 32);
    XmlTreeBuilder builder(*this, options);
    ExpatParser parser(kCompactTreeEvents, &builder);
    if (parser.Get() == nullptr)
        return Result::kNotXml;
    builder.parser = parser.Get();
    builder.open.reserve(static_cast<size_t>(std::clamp(options.max_depth, 0, 1024)));
    if (parser.Parse(text, length))
        return Result::kParsed;
    if (!options.quiet) {
        if (!builder.too_deep)
            parser.LogError();
        else if (options.log_too_deep)
            parser.LogError(wxString::Format("elements nested deeper than %d", options.max_depth));
    }
    Clear();
    return builder.too_deep ? Result::kTooDeep : Result::kNotXml;
}

XmlTree::Result XmlTree::ParseText(const wxString& text, const Options& options)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Parse(utf8.data(), utf8.length(), options);
}
