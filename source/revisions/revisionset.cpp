#include "revisions/revisionset.h"

#include "foundation/applog.h"
#include "foundation/version.h"
#include "model/revisionlist.h"
#include "model/xml_util.h"
#include "reports/tagset.h"

#include <wx/wfstream.h>
#include <wx/xml/xml.h>

const char kRevisionSetExtension[] = "revisionset";

wxString RevisionSetTypeText()
{
    return wxString::Format("%s %s", "Orvane", "revision set");
}

namespace {

// The levels of one "revision_colors" element.
RevisionList ReadLevels(const wxXmlNode* list)
{
    RevisionList levels;
    for (const wxXmlNode* node = list->GetChildren(); node != nullptr; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "revision_color")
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

}  // namespace

RevisionSetRead ReadRevisionSet(wxInputStream& stream, RevisionList& levels)
{
    // The parser's own complaints about a damaged file go to the log; the
    // writer gets the caller's message.
    LogTargetGuard log;
    wxXmlDocument document;
    if (!document.Load(stream, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) || document.GetRoot() == nullptr)
        return RevisionSetRead::kNotXml;
    const wxXmlNode* root = document.GetRoot();
    if (root->GetAttribute("type") != RevisionSetTypeText())
        return RevisionSetRead::kNotRevisionSet;
    for (const wxXmlNode* list = root->GetChildren(); list != nullptr; list = list->GetNext()) {
        if (list->GetType() == wxXML_ELEMENT_NODE && list->GetName() == "revision_colors")
            levels = ReadLevels(list);
    }
    return RevisionSetRead::kRead;
}

RevisionSetRead ReadRevisionSetFile(const wxString& path, RevisionList& levels)
{
    LogTargetGuard log;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        return RevisionSetRead::kNotXml;
    return ReadRevisionSet(stream, levels);
}

bool WriteRevisionSetFile(const wxString& path, const RevisionList& levels)
{
    // A failure is the caller's message to the writer.
    LogTargetGuard log;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "document");
    AddXmlAttr(root, "type", RevisionSetTypeText());
    AddXmlAttr(root, "version", wxString::Format("%d", GetFileFormatVersion()));
    AddRevisionColorsElement(root, levels.names, levels.colour_indexes, levels.marks);
    wxXmlDocument document;
    document.SetVersion("1.0");
    document.SetFileEncoding("UTF-8");
    document.SetRoot(root);
    return SaveXmlReplacing(document, path);
}
