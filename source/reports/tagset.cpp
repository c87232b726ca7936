#include "reports/tagset.h"

#include "foundation/version.h"
#include "foundation/xmlwriter.h"
#include "model/xml_util.h"

#include <wx/buffer.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

const char kTagSetExtension[] = "tagset";

wxString TagSetTypeText()
{
    return wxString::Format("%s %s", "Orvane", "tag set");
}

namespace {

// A category of the file, or false when the element lacks an attribute.
bool ReadCategory(const wxXmlNode* node, TagCategoryArray& out)
{
    wxString name, color, uuid, show;
    if (!node->GetAttribute("name", &name) || !node->GetAttribute("color", &color) ||
        !node->GetAttribute("uuid", &uuid) || !node->GetAttribute("show", &show))
        return false;
    out.emplace_back(name, color, uuid, show == "true");
    return true;
}

}  // namespace

TagSetRead ReadTagSet(wxInputStream& stream, TagCategoryArray& categories)
{
    // The parser's complaints about a damaged file are the caller's message,
    // not the log's.
    wxLogNull quiet;
    wxXmlDocument document;
    if (!document.Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || document.GetRoot() == nullptr)
        return TagSetRead::kNotXml;
    const wxXmlNode* root = document.GetRoot();
    if (root->GetAttribute("type") != TagSetTypeText())
        return TagSetRead::kNotTagSet;
    bool found = false;
    TagCategoryArray loaded;
    for (const wxXmlNode* list = root->GetChildren(); list != nullptr; list = list->GetNext()) {
        if (list->GetType() != wxXML_ELEMENT_NODE || list->GetName() != "tag_categories")
            continue;
        found = true;
        loaded.clear();
        for (const wxXmlNode* node = list->GetChildren(); node != nullptr; node = node->GetNext()) {
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "tag_category")
                ReadCategory(node, loaded);
        }
    }
    if (found)
        categories = std::move(loaded);
    return TagSetRead::kRead;
}

TagSetRead ReadTagSetFile(const wxString& path, TagCategoryArray& categories)
{
    // A tag set is a few kilobytes; a file far beyond that is no tag set and
    // is not read into memory.
    const wxULongLong kLargestTagSet = 8 * 1024 * 1024;
    wxLogNull quiet;
    const wxULongLong size = wxFileName::GetSize(path);
    if (size != wxInvalidSize && size > kLargestTagSet)
        return TagSetRead::kNotTagSet;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return TagSetRead::kNotXml;
    return ReadTagSet(stream, categories);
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

bool WriteTagSetFile(const wxString& path, const TagCategoryArray& categories)
{
    // A failure is the caller's message to the writer.
    wxLogNull quiet;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "document");
    AddXmlAttr(root, "type", TagSetTypeText());
    AddXmlAttr(root, "version", wxString::Format("%d", GetFileFormatVersion()));
    wxXmlNode* list = AddXmlChild(root, "tag_categories");
    for (const TagCategory& category : categories) {
        wxXmlNode* node = AddXmlChild(list, "tag_category");
        AddXmlAttr(node, "name", category.name);
        AddXmlAttr(node, "color", category.color);
        AddXmlTrueFalse(node, "show", category.show);
        AddXmlAttr(node, "uuid", category.uuid);
    }
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("UTF-8");
    document.SetRoot(root);
    return SaveXmlReplacing(document, path);
}
