#include "reports/tagset.h"

#include "documents/typedxmlfile.h"
#include "foundation/xmltree.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

const char kTagSetExtension[] = "tagset";

wxString TagSetTypeText()
{
    return wxString::Format("%s %s", "Orvane", "tag set");
}

namespace {

// A category of the file, or false when the element lacks an attribute.
bool ReadCategory(const XmlTreeNode* node, TagCategoryArray& out)
{
    wxString name, color, uuid, show;
    if (!node->GetAttribute("name", &name) || !node->GetAttribute("color", &color) ||
        !node->GetAttribute("uuid", &uuid) || !node->GetAttribute("show", &show))
        return false;
    out.emplace_back(name, color, uuid, show == "true");
    return true;
}

// Damaged files are no message of the log's, and a file far beyond the few
// kilobytes of a tag set is not read into memory. An empty "tag_categories"
// empties the list.
const TypedXmlFormat& TagSetFormat()
{
    static const TypedXmlFormat format{TagSetTypeText(), "tag_categories", XmlComplaints::kSilent,
                                       8 * 1024 * 1024};
    return format;
}

TagSetRead TagSetResult(TypedXmlRead read)
{
    return read == TypedXmlRead::kRead     ? TagSetRead::kRead
           : read == TypedXmlRead::kNotXml ? TagSetRead::kNotXml
                                           : TagSetRead::kNotTagSet;
}

// The categories of one "tag_categories" element.
TagCategoryArray ReadCategories(const XmlTreeNode& list)
{
    TagCategoryArray categories;
    for (const XmlTreeNode* node = list.GetChildren(); node != nullptr; node = node->GetNext()) {
        if (node->IsElement() && node->GetName() == "tag_category")
            ReadCategory(node, categories);
    }
    return categories;
}

}  // namespace

TagSetRead ReadTagSet(wxInputStream& stream, TagCategoryArray& categories)
{
    return TagSetResult(ReadTypedXml(stream, TagSetFormat(),
                                     [&categories](const XmlTreeNode& list) { categories = ReadCategories(list); }));
}

TagSetRead ReadTagSetFile(const wxString& path, TagCategoryArray& categories)
{
    return TagSetResult(ReadTypedXmlFile(path, TagSetFormat(),
                                         [&categories](const XmlTreeNode& list) { categories = ReadCategories(list); }));
}

bool WriteTagSetFile(const wxString& path, const TagCategoryArray& categories)
{
    return WriteTypedXmlFile(path, TagSetFormat(), [&categories](wxXmlNode& root) {
        wxXmlNode* list = AddXmlChild(&root, "tag_categories");
        for (const TagCategory& category : categories) {
            wxXmlNode* node = AddXmlChild(list, "tag_category");
            AddXmlAttr(node, "name", category.name);
            AddXmlAttr(node, "color", category.color);
            AddXmlTrueFalse(node, "show", category.show);
            AddXmlAttr(node, "uuid", category.uuid);
        }
    });
}
