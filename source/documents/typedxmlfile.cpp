#include "documents/typedxmlfile.h"

#include "documents/documentstreams.h"
#include "foundation/applog.h"
#include "foundation/version.h"
#include "foundation/xmltree.h"
#include "foundation/xmlwriter.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <optional>

namespace {

// Sends the toolkit's complaints where the format wants them for as long
// as it lives.
class TypedXmlComplaintsScope {
public:
    explicit TypedXmlComplaintsScope(XmlComplaints complaints)
    {
        if (complaints == XmlComplaints::kToLog)
            m_log.emplace();
        else
            m_quiet.emplace();
    }

private:
    std::optional<LogTargetGuard> m_log;
    std::optional<wxLogNull> m_quiet;
};

}  // namespace

TypedXmlRead ReadTypedXml(wxInputStream& stream, const TypedXmlFormat& format, const ReadXmlList& read_list)
{
    TypedXmlComplaintsScope complaints(format.complaints);
    // A read error keeps what came; the parser judges it.
    std::string text;
    ReadStreamWithin(stream, UINT64_MAX, text);
    XmlTree document;
    const XmlTree::Options options{.quiet = format.complaints == XmlComplaints::kSilent};
    if (document.Parse(text.data(), text.size(), options) != XmlTree::Result::kParsed)
        return TypedXmlRead::kNotXml;
    const XmlTreeNode* root = document.GetRoot();
    if (root->GetAttribute("type") != format.type)
        return TypedXmlRead::kWrongType;
    const XmlTreeNode* last = nullptr;
    for (const XmlTreeNode* node = root->GetChildren(); node != nullptr; node = node->GetNext()) {
        if (node->IsElement() && node->GetName() == format.list)
            last = node;
    }
    if (last != nullptr)
        read_list(*last);
    return TypedXmlRead::kRead;
}

TypedXmlRead ReadTypedXmlFile(const wxString& path, const TypedXmlFormat& format, const ReadXmlList& read_list)
{
    TypedXmlComplaintsScope complaints(format.complaints);
    if (format.largest != 0) {
        const wxULongLong size = wxFileName::GetSize(path);
        if (size != wxInvalidSize && size > format.largest)
            return TypedXmlRead::kWrongType;
    }
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return TypedXmlRead::kNotXml;
    return ReadTypedXml(stream, format, read_list);
}

bool SaveXmlReplacing(const wxXmlDocument& document, const wxString& path)
{
    wxTempFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    if (!WriteXmlDocument(document, file, 2) || !file.IsOk()) {
        file.Discard();
        return false;
    }
    if (file.Commit())
        return true;
    // A target that could not be replaced leaves no temporary file behind.
    file.Discard();
    return false;
}

bool WriteTypedXmlFile(const wxString& path, const TypedXmlFormat& format,
                       const std::function<void(wxXmlNode& root)>& add_content)
{
    TypedXmlComplaintsScope complaints(format.complaints);
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "document");
    root->AddAttribute("type", format.type);
    root->AddAttribute("version", wxString::Format("%d", GetFileFormatVersion()));
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("UTF-8");
    document.SetRoot(root);
    add_content(*root);
    return SaveXmlReplacing(document, path);
}
