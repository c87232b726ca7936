#include "documents/xmlparser.h"

#include "foundation/applog.h"

#include <wx/strconv.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <expat.h>

#include <climits>
#include <string>

namespace {

wxString FromUtf8(const char* text)
{
    return text != nullptr ? wxString::FromUTF8Unchecked(text) : wxString();
}

// What the parser's events build: the element being filled, its last child
// (new children go after it, so appending stays constant time), and the
// text or CDATA node that character data goes into, gathered first so that
// the node's content is set once.
struct TreeBuilder {
    XML_Parser parser = nullptr;
    wxXmlNode* node = nullptr;
    wxXmlNode* last_child = nullptr;
    wxXmlNode* text_node = nullptr;
    std::string text;
    int depth = 0;
    bool too_deep = false;
    wxString version;
    wxString encoding = "UTF-8";
    wxXmlDoctype doctype;

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }

    void EndText()
    {
        if (text_node != nullptr && !text.empty())
            text_node->SetContent(wxString::FromUTF8Unchecked(text.data(), text.size()));
        text.clear();
        text_node = nullptr;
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
    b.EndText();
    if (++b.depth > kMaxXmlDepth) {
        b.too_deep = true;
        XML_StopParser(b.parser, XML_FALSE);
        return;
    }
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, FromUtf8(name), wxString(), b.Line());
    wxXmlAttribute* last = nullptr;
    for (const char** a = attributes; *a != nullptr; a += 2) {
        auto* attribute = new wxXmlAttribute(FromUtf8(a[0]), FromUtf8(a[1]));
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
    b.EndText();
    --b.depth;
    b.last_child = b.node;
    b.node = b.node->GetParent();
}

void OnText(void* data, const char* text, int length)
{
    TreeBuilder& b = Builder(data);
    if (b.text_node == nullptr) {
        b.text_node = new wxXmlNode(wxXML_TEXT_NODE, "text", wxString(), b.Line());
        b.Append(b.text_node);
    }
    b.text.append(text, static_cast<size_t>(length));
}

void OnStartCdata(void* data)
{
    TreeBuilder& b = Builder(data);
    b.EndText();
    b.text_node = new wxXmlNode(wxXML_CDATA_SECTION_NODE, "cdata", wxString(), b.Line());
    b.Append(b.text_node);
}

void OnEndCdata(void* data)
{
    Builder(data).EndText();
}

void OnComment(void* data, const char* text)
{
    TreeBuilder& b = Builder(data);
    b.EndText();
    b.Append(new wxXmlNode(wxXML_COMMENT_NODE, "comment", FromUtf8(text), b.Line()));
}

void OnInstruction(void* data, const char* target, const char* text)
{
    TreeBuilder& b = Builder(data);
    b.EndText();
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

// Single-byte encodings that the parser does not know itself, through the
// toolkit's converters.
int OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(name);
    info->map[0] = 0;
    for (int byte = 1; byte < 256; ++byte) {
        const char in[2] = {static_cast<char>(byte), '\0'};
        wchar_t out[4] = {};
        info->map[byte] = conv.MB2WC(out, in, 4) == wxCONV_FAILED ? -1 : static_cast<int>(out[0]);
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

void UseToolkitEncodings(XML_ParserStruct* parser)
{
    XML_SetUnknownEncodingHandler(parser, OnUnknownEncoding, nullptr);
}

std::unique_ptr<wxXmlDocument> ParseXmlText(const char* text, size_t length)
{
    if (length > static_cast<size_t>(INT_MAX)) {
        AppLog("XML parsing error: the text is too long");
        return nullptr;
    }
    auto* root = new wxXmlNode(wxXML_DOCUMENT_NODE, wxString());
    TreeBuilder builder;
    builder.parser = XML_ParserCreate(nullptr);
    builder.node = root;
    XML_Parser parser = builder.parser;
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, OnStartElement, OnEndElement);
    XML_SetCharacterDataHandler(parser, OnText);
    XML_SetCdataSectionHandler(parser, OnStartCdata, OnEndCdata);
    XML_SetCommentHandler(parser, OnComment);
    XML_SetProcessingInstructionHandler(parser, OnInstruction);
    XML_SetStartDoctypeDeclHandler(parser, OnStartDoctype);
    XML_SetDefaultHandler(parser, OnDefault);
    UseToolkitEncodings(parser);
    const bool parsed = XML_Parse(parser, text, static_cast<int>(length), XML_TRUE) != 0;
    if (!parsed) {
        const wxString reason = builder.too_deep
                                    ? wxString::Format("elements nested deeper than %d",
                                                       kMaxXmlDepth)
                                    : wxString(XML_ErrorString(XML_GetErrorCode(parser)));
        AppLog(wxString::Format("XML parsing error: '%s' at line %d", reason, builder.Line()));
    }
    XML_ParserFree(parser);
    if (!parsed) {
        delete root;
        return nullptr;
    }
    auto document = std::make_unique<wxXmlDocument>();
    document->SetDocumentNode(root);
    if (!builder.version.empty())
        document->SetVersion(builder.version);
    if (!builder.encoding.empty())
        document->SetFileEncoding(builder.encoding);
    document->SetDoctype(builder.doctype);
    if (document->GetRoot() == nullptr)
        return nullptr;
    return document;
}
