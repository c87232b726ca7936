#include "interchange/celtximport.h"

#include "foundation/xmltree.h"
#include "foundation/applog.h"
#include "foundation/dialoghost.h"
#include "interchange/htmlimport.h"
#include "interchange/ziparchive.h"
#include "view/viewchooser.h"

#include <wx/intl.h>

namespace {

// A project list nests a few levels; deeper files are no project.
constexpr int kMaxProjectDepth = 64;

int ChooseScriptByDialog(const wxArrayString& titles)
{
    DialogHost* host = GetDialogHost();
    return RunViewChooser(host != nullptr ? host->GetWindow() : nullptr,
                          _("Select a screenplay to open:"), _("Import Celtx Screenplay"), titles, 0);
}

bool IsScriptDoctype(const XmlTreeNode* node)
{
    if (!node->IsElementNamed("cx:doctype"))
        return false;
    const wxString resource = node->GetAttribute("RDF:resource");
    return resource.Contains("ScriptDocument") || resource.Contains("TheatreDocument");
}

}  // namespace

bool ReadCeltxProject(const std::string& rdf, CeltxScripts& scripts)
{
    XmlTree tree;
    if (tree.Parse(rdf.data(), rdf.size(), kMaxProjectDepth) != XmlTree::Result::kParsed ||
        tree.GetRoot() == nullptr)
        return false;
    for (const XmlTreeNode* document = tree.GetRoot()->GetChildren(); document != nullptr;
         document = document->GetNext()) {
        wxString entry;
        if (!document->IsElementNamed("cx:Document") || !document->GetAttribute("cx:localFile", &entry))
            continue;
        const wxString title = document->GetAttribute("dc:title");
        for (const XmlTreeNode* child = document->GetChildren(); child != nullptr; child = child->GetNext()) {
            if (IsScriptDoctype(child)) {
                scripts.titles.Add(title);
                scripts.entries.Add(entry);
            }
        }
    }
    return true;
}

bool CeltxImporter::Import()
{
    LogTargetGuard guard;
    std::string bytes;
    if (ReadZipEntry(m_file_name, "project.rdf", bytes) != ZipEntryRead::kRead)
        return false;
    CeltxScripts scripts;
    if (!ReadCeltxProject(bytes, scripts) || scripts.entries.empty())
        return false;
    int chosen = 0;
    if (scripts.entries.size() > 1)
        chosen = ChooseScriptByDialog(scripts.titles);
    if (chosen < 0 || static_cast<size_t>(chosen) >= scripts.entries.size())
        return false;
    if (ReadZipEntry(m_file_name, scripts.entries[static_cast<size_t>(chosen)], bytes) !=
        ZipEntryRead::kRead)
        return false;
    return ParseHtmlBlocks(*m_screenplay, bytes);
}
