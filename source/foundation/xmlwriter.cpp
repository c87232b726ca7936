#include "foundation/xmlwriter.h"

#include <wx/sstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

// The document is built in memory and handed to the stream in large
// pieces: a stream call per small string would cost more than the text.
class XmlText {
public:
    explicit XmlText(wxOutputStream& stream) : m_stream(stream) { m_out.reserve(kFlushAt + 4096); }

    void Raw(const char* text) { m_out += text; }
    void Raw(char c) { m_out += c; }
    void Plain(const wxString& text) { Append(text, false, false); }
    void Escaped(const wxString& text, bool attribute) { Append(text, true, attribute); }
    void Indent(int columns)
    {
        m_out += '\n';
        m_out.append(static_cast<size_t>(columns), ' ');
    }

    bool Flush()
    {
        if (!m_out.empty()) {
            m_stream.Write(m_out.data(), m_out.size());
            m_out.clear();
        }
        return m_stream.IsOk();
    }
    bool FlushIfFull() { return m_out.size() < kFlushAt || Flush(); }

private:
    static constexpr size_t kFlushAt = 1 << 16;

    void Append(const wxString& text, bool escape, bool attribute)
    {
        for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
            const wxUniChar c = *it;
            const wxUint32 code = c.GetValue();
            if (code < 0x80) {
                if (!escape || !AppendEscape(static_cast<char>(code), attribute))
                    m_out += static_cast<char>(code);
            } else {
                AppendUtf8(code);
            }
        }
    }

    // The escapes the toolkit's writer uses: the markup characters, a
    // carriage return everywhere, and in attribute values the quote and
    // the blanks an attribute would otherwise lose.
    bool AppendEscape(char c, bool attribute)
    {
        switch (c) {
        case '<': m_out += "&lt;"; return true;
        case '>': m_out += "&gt;"; return true;
        case '&': m_out += "&amp;"; return true;
        case '\r': m_out += "&#xD;"; return true;
        default: break;
        }
        if (!attribute)
            return false;
        switch (c) {
        case '"': m_out += "&quot;"; return true;
        case '\t': m_out += "&#x9;"; return true;
        case '\n': m_out += "&#xA;"; return true;
        default: return false;
        }
    }

    void AppendUtf8(wxUint32 code)
    {
        if (code < 0x800) {
            m_out += static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            m_out += static_cast<char>(0xE0 | (code >> 12));
            m_out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            m_out += static_cast<char>(0xF0 | (code >> 18));
            m_out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            m_out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        m_out += static_cast<char>(0x80 | (code & 0x3F));
    }

    wxOutputStream& m_stream;
    std::string m_out;
};

bool WriteNode(XmlText& out, const wxXmlNode* node, int indent, int step)
{
    switch (node->GetType()) {
    case wxXML_CDATA_SECTION_NODE:
        out.Raw("<![CDATA[");
        out.Plain(node->GetContent());
        out.Raw("]]>");
        break;
    case wxXML_TEXT_NODE:
        if (node->GetNoConversion())
            out.Plain(node->GetContent());
        else
            out.Escaped(node->GetContent(), false);
        break;
    case wxXML_ELEMENT_NODE: {
        out.Raw('<');
        out.Plain(node->GetName());
        for (const wxXmlAttribute* attr = node->GetAttributes(); attr != nullptr; attr = attr->GetNext()) {
            out.Raw(' ');
            out.Plain(attr->GetName());
            out.Raw("=\"");
            out.Escaped(attr->GetValue(), true);
            out.Raw('"');
        }
        const wxXmlNode* child = node->GetChildren();
        if (child == nullptr) {
            out.Raw("/>");
            break;
        }
        out.Raw('>');
        const wxXmlNode* last = nullptr;
        for (; child != nullptr; child = child->GetNext()) {
            if (step >= 0 && child->GetType() != wxXML_TEXT_NODE)
                out.Indent(indent + step);
            if (!WriteNode(out, child, indent + step, step))
                return false;
            last = child;
        }
        if (step >= 0 && last->GetType() != wxXML_TEXT_NODE)
            out.Indent(indent);
        out.Raw("</");
        out.Plain(node->GetName());
        out.Raw('>');
        break;
    }
    case wxXML_COMMENT_NODE:
        out.Raw("<!--");
        out.Plain(node->GetContent());
        out.Raw("-->");
        break;
    case wxXML_PI_NODE:
        out.Raw("<?");
        out.Plain(node->GetName());
        out.Raw(' ');
        out.Plain(node->GetContent());
        out.Raw("?>");
        break;
    default:
        break;
    }
    return out.FlushIfFull();
}

}  // namespace

bool WriteXmlDocument(const wxXmlDocument& document, wxOutputStream& stream, int indent_step)
{
    if (!document.IsOk())
        return false;
    XmlText out(stream);
    out.Raw("<?xml version=\"");
    out.Plain(document.GetVersion());
    out.Raw("\" encoding=\"");
    // The bytes are UTF-8 whatever encoding the document was read from.
    const wxString encoding = document.GetFileEncoding();
    if (encoding.CmpNoCase(wxS("UTF-8")) == 0)
        out.Plain(encoding);
    else
        out.Raw("UTF-8");
    out.Raw("\"?>\n");
    const wxXmlDoctype& doctype = document.GetDoctype();
    if (!doctype.GetRootName().empty()) {
        out.Plain(doctype.GetFullString());
        out.Raw('\n');
    }
    for (const wxXmlNode* node = document.GetDocumentNode()->GetChildren(); node != nullptr;
         node = node->GetNext()) {
        if (!WriteNode(out, node, 0, indent_step))
            return false;
        out.Raw('\n');
    }
    return out.Flush();
}

wxString XmlDocumentText(wxXmlNode* root, int indent_step)
{
    wxXmlDocument document;
    document.SetVersion(wxS("1.0"));
    document.SetFileEncoding(wxS("UTF-8"));
    document.SetRoot(root);
    wxString text;
    wxStringOutputStream stream(&text, wxConvUTF8);
    WriteXmlDocument(document, stream, indent_step);
    return text;
}
