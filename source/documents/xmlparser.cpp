#include "documents/xmlparser.h"

#include "documents/expatparser.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Nearly every name, value and text of a document is short ASCII, which
// needs no decoding: it is widened in place of going through the converter.
wxString FromUtf8(const char* text, size_t length)
{
    constexpr size_t kShort = 256;
    if (length <= kShort) {
        wchar_t wide[kShort];
        size_t i = 0;
        while (i < length && static_cast<unsigned char>(text[i]) < 0x80) {
            wide[i] = static_cast<wchar_t>(text[i]);
            ++i;
        }
        if (i == length)
            return wxString(wide, length);
    }
    return wxString::FromUTF8Unchecked(text, length);
}

wxString FromUtf8(const char* text)
{
    return text != nullptr ? FromUtf8(text, std::strlen(text)) : wxString();
}

// Element and attribute names repeat all through a document: the first
// few hundred are converted once each.
class NameCache {
public:
    // The name as a string; valid until the next call.
    const wxString& Get(const char* name)
    {
        const std::string_view key(name);
        const auto found = m_names.find(key);
        if (found != m_names.end())
            return found->second;
        if (m_names.size() == kMaxNames) {
            m_other = FromUtf8(key.data(), key.size());
            return m_other;
        }
        return m_names.emplace(std::string(key), FromUtf8(key.data(), key.size())).first->second;
    }

private:
    static constexpr size_t kMaxNames = 256;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, wxString, Hash, std::equal_to<>> m_names;
    wxString m_other;
};

// Whether the text holds nothing but the blanks that lay out XML.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\n\r") == std::string::npos;
}

// What the parser's events build: the element being filled, its last child
// (new children go after it, so appending stays constant time), and the
// character data being gathered, which becomes a node once it ends so that
// the node's content is set once.
struct TreeBuilder {
    XML_Parser parser = nullptr;
    XmlBlanks blanks = XmlBlanks::kKeep;
    wxXmlNode* node = nullptr;
    wxXmlNode* last_child = nullptr;
    // The CDATA section being read, or null.
    wxXmlNode* cdata = nullptr;
    std::string text;
    bool gathering = false;
    int text_line = 0;
    NameCache names;
    const wxString text_name = wxS("text");
    int depth = 0;
    bool too_deep = false;
    wxString version;
    wxString encoding = "UTF-8";
    wxXmlDoctype doctype;

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }

    // Ends the character data gathered; element_follows when an element
    // starts right after it.
    void EndText(bool element_follows)
    {
        if (cdata != nullptr) {
            if (!text.empty())
                cdata->SetContent(FromUtf8(text.data(), text.size()));
            cdata = nullptr;
        } else if (gathering && !IsLayoutBlank(element_follows)) {
            Append(new wxXmlNode(wxXML_TEXT_NODE, text_name, FromUtf8(text.data(), text.size()),
                                 text_line));
        }
        text.clear();
        gathering = false;
    }

    // Blanks next to an element are the writer's indentation.
    bool IsLayoutBlank(bool element_follows) const
    {
        if (blanks != XmlBlanks::kDropBetweenElements)
            return false;
        const bool element_before = last_child != nullptr && last_child->GetType() == wxXML_ELEMENT_NODE;
        return (element_follows || element_before) && IsBlank(text);
    }

    void Append(wxXmlNode* child)
    {
        node->InsertChildAfter(child, last_child);
        last_child = child;
    }
};

TreeBuilder& Builder(void* data)
{
    return *static_cast<TreeBuilder*>(data);
}

void OnStartElement(void* data, const char* name, const char** attributes)
{
    TreeBuilder& b = Builder(data);
    b.EndText(true);
    if (++b.depth > kMaxXmlDepth) {
        b.too_deep = true;
        XML_StopParser(b.parser, XML_FALSE);
        return;
    }
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, b.names.Get(name), wxString(), b.Line());
    wxXmlAttribute* last = nullptr;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        auto* attribute = new wxXmlAttribute(b.names.Get(a[0]), FromUtf8(a[1]));
        if (last == nullptr)
            element->SetAttributes(attribute);
        else
            last->SetNext(attribute);
        last = attribute;
    }
    b.Append(element);
    b.node = element;
    b.last_child = nullptr;
}

void OnEndElement(void* data, const char*)
{
    TreeBuilder& b = Builder(data);
    b.EndText(false);
    --b.depth;
    b.last_child = b.node;
    b.node = b.node->GetParent();
}

void OnText(void* data, const char* text, int length)
{
    TreeBuilder& b = Builder(data);
    if (b.cdata == nullptr && !b.gathering) {
        b.gathering = true;
        b.text_line = b.Line();
    }
    b.text.append(text, static_cast<size_t>(length));
}

void OnStartCdata(void* data)
{
    TreeBuilder& b = Builder(data);
    b.EndText(false);
    b.cdata = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxString(), b.Line());
    b.Append(b.cdata);
}

void OnEndCdata(void* data)
{
    Builder(data).EndText(false);
}

void OnComment(void* data, const char* text)
{
    TreeBuilder& b = Builder(data);
    b.EndText(false);
    b.Append(new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), FromUtf8(text), b.Line()));
}

void OnInstruction(void* data, const char* target, const char* text)
{
    TreeBuilder& b = Builder(data);
    b.EndText(false);
    b.Append(new wxXmlNode(wxXML_PI_NODE, FromUtf8(target), FromUtf8(text), b.Line()));
}

void OnStartDoctype(void* data, const char* name, const char* system_id, const char* public_id,
                    int)
{
    Builder(data).doctype = wxXmlDoctype(FromUtf8(name), FromUtf8(system_id), FromUtf8(public_id));
}

// The XML declaration reaches the default handler: its version and
// encoding are kept with the document. (Setting a default handler also
// leaves internal entities unexpanded, as the toolkit's loader does.)
void OnDefault(void* data, const char* text, int length)
{
    if (length <= 6 || std::string(text, 6) != "<?xml ")
        return;
    TreeBuilder& b = Builder(data);
    const wxString declaration = wxString::FromUTF8Unchecked(text, static_cast<size_t>(length));
    const auto value_of = [&declaration](const wxString& key, wxString& value) {
        const int at = declaration.Find(key);
        if (at == wxNOT_FOUND || static_cast<size_t>(at) + key.length() >= declaration.length())
            return;
        const wxUniChar quote = declaration[at + key.length()];
        value = declaration.Mid(at + key.length() + 1).BeforeFirst(quote);
    };
    value_of("encoding=", b.encoding);
    value_of("version=", b.version);
}

const ExpatEvents kDocumentTreeEvents = {
    .start_element = OnStartElement,
    .end_element = OnEndElement,
    .text = OnText,
    .start_cdata = OnStartCdata,
    .end_cdata = OnEndCdata,
    .comment = OnComment,
    .instruction = OnInstruction,
    .start_doctype = OnStartDoctype,
    .other = OnDefault,
};

}  // namespace

std::unique_ptr<wxXmlDocument> ParseXmlText(const char* text, size_t length, XmlBlanks blanks)
{
    if (XmlTextTooLong(length, INT_MAX))
        return nullptr;
    TreeBuilder builder;
    ExpatParser parser(kDocumentTreeEvents, &builder);
    if (parser.Get() == nullptr)
        return nullptr;
    auto root = std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString());
    builder.parser = parser.Get();
    builder.blanks = blanks;
    builder.node = root.get();
    if (!parser.Parse(text, length)) {
        if (builder.too_deep)
            parser.LogError(wxString::Format("elements nested deeper than %d", kMaxXmlDepth));
        else
            parser.LogError();
        return nullptr;
    }
    auto document = std::make_unique<wxXmlDocument>();
    document->SetDocumentNode(root.release());
    if (!builder.version.empty())
        document->SetVersion(builder.version);
    if (!builder.encoding.empty())
        document->SetFileEncoding(builder.encoding);
    document->SetDoctype(builder.doctype);
    if (document->GetRoot() == nullptr)
        return nullptr;
    return document;
}
