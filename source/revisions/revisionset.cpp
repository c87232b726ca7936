#include "revisions/revisionset.h"

#include "documents/typedxmlfile.h"
#include "foundation/xmltree.h"
#include "model/revisionlist.h"
#include "model/xml_util.h"

#include <wx/xml/xml.h>

const char kRevisionSetExtension[] = "revisionset";

wxString RevisionSetTypeText()
{
    return wxString::Format("%s %s", "Orvane", "revision set");
}

namespace {

// The levels of one "revision_colors" element.
RevisionList ReadLevels(const XmlTreeNode* list)
{
    RevisionList levels;
    for (const XmlTreeNode* node = list->GetChildren(); node != nullptr; node = node->GetNext()) {
        if (!node->IsElement() || node->GetName() != "revision_color")
            continue;
        wxString name, colour;
        if (!node->GetAttribute("name", &name) || !node->GetAttribute("color_index", &colour))
            continue;
        const bool first = levels.names.empty();
        levels.names.Add(name);
        levels.colour_indexes.push_back(ParseXmlInt(colour));
        levels.marks.Add(GetXmlText(node, "mark", first ? wxString() : wxString("*")));
    }
    return levels;
}

// Damaged files are logged; an empty "revision_colors" empties the levels.
const TypedXmlFormat& RevisionSetFormat()
{
    static const TypedXmlFormat format{RevisionSetTypeText(), "revision_colors", XmlComplaints::kToLog, 0};
    return format;
}

RevisionSetRead RevisionSetResult(TypedXmlRead read)
{
    return read == TypedXmlRead::kRead     ? RevisionSetRead::kRead
           : read == TypedXmlRead::kNotXml ? RevisionSetRead::kNotXml
                                           : RevisionSetRead::kNotRevisionSet;
}

}  // namespace

RevisionSetRead ReadRevisionSet(wxInputStream& stream, RevisionList& levels)
{
    return RevisionSetResult(
        ReadTypedXml(stream, RevisionSetFormat(), [&levels](const XmlTreeNode& list) { levels = ReadLevels(&list); }));
}

RevisionSetRead ReadRevisionSetFile(const wxString& path, RevisionList& levels)
{
    return RevisionSetResult(ReadTypedXmlFile(path, RevisionSetFormat(),
                                              [&levels](const XmlTreeNode& list) { levels = ReadLevels(&list); }));
}

bool WriteRevisionSetFile(const wxString& path, const RevisionList& levels)
{
    return WriteTypedXmlFile(path, RevisionSetFormat(), [&levels](wxXmlNode& root) {
        AddRevisionColorsElement(&root, levels.names, levels.colour_indexes, levels.marks);
    });
}
