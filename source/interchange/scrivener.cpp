#include "interchange/scrivener.h"

#include "documents/document.h"
#include "documents/documenthost.h"
#include "foundation/xmltree.h"
#include "foundation/applog.h"
#include "foundation/locale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <climits>
#include <cstdlib>

namespace {

// No project file or format file of a real project comes near this.
constexpr size_t kMaxProjectFileBytes = 32u * 1024u * 1024u;
constexpr int kMaxProjectDepth = 256;

wxString Join(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

// The file parsed as XML; false when it cannot be read, is too large or
// is no XML (or nests too deeply).
bool LoadXmlFile(const wxString& path, XmlTree& tree)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxProjectFileBytes))
        return false;
    return tree.Parse(bytes.data(), bytes.size(), kMaxProjectDepth) == XmlTree::Result::kParsed &&
           tree.GetRoot() != nullptr;
}

// The text of an element: its text and CDATA children joined.
wxString ElementText(const XmlTreeNode* element)
{
    wxString text;
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement())
            text << child->GetContent();
    }
    return text;
}

bool HasElementChildren(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->IsElement())
            return true;
    }
    return false;
}

// An identifier that names one file or folder inside its folder.
bool IsPlainName(const wxString& name)
{
    return !name.empty() && name != "." && name != ".." && !name.Contains("/") &&
           !name.Contains("\\") && name.Find(wxUniChar(0)) == wxNOT_FOUND;
}

wxString RealPath(const wxString& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.fn_str(), resolved) == nullptr)
        return wxString();
    return wxString(resolved, *wxConvFileName);
}

int32_t ElementOfTitle(const wxString& title, int32_t current)
{
    static const ElementKeyword kPrefixes[] = {
        {"scene", kSceneHeading},     {"action", kAction},   {"character", kCharacter},
        {"parenthe", kParenthetical}, {"dialog", kDialogue}, {"transition", kTransition},
        {"shot", kShot},
    };
    const int32_t element = FindElementKeyword(title, kPrefixes, true);
    return element != 0 ? element : current;
}

}  // namespace

ScrivenerImporter::ScrivenerImporter(Screenplay& screenplay, const wxString& path)
    : RTFImporter(screenplay, path)
{
    m_apply_indents = true;
    m_formats.reserve(screenplay.styles.size());
    for (const ScriptStyle* style : screenplay.styles)
        m_formats.push_back(*style);
}

bool ScrivenerImporter::IsInsideProject(const wxString& file) const
{
    const wxString real = RealPath(file);
    return !real.empty() && !m_real_folder.empty() &&
           (real == m_real_folder || real.StartsWith(m_real_folder + wxFILE_SEP_PATH));
}

bool ScrivenerImporter::ImportProject()
{
    LogTargetGuard guard;
    wxString path = m_file_name;
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    const wxFileName name(path);
    const wxString folder = name.GetExt() != "scrivx" ? path : name.GetPath();
    m_real_folder = RealPath(folder);
    if (m_real_folder.empty() || !wxDirExists(folder))
        return false;
    wxString project = Join(folder, name.GetName() + ".scrivx");
    if (!wxFileExists(project) || !IsInsideProject(project)) {
        project.clear();
        wxArrayString found;
        {
            wxLogNull quiet;
            // Links are not followed: the search stays inside the folder.
            wxDir::GetAllFiles(folder, &found, "*.scrivx", wxDIR_FILES | wxDIR_DIRS | wxDIR_NO_FOLLOW);
        }
        for (const wxString& candidate : found) {
            if (IsInsideProject(candidate)) {
                project = candidate;
                break;
            }
        }
    }
    XmlTree tree;
    if (project.empty() || !LoadXmlFile(project, tree))
        return false;
    const XmlTreeNode* root = tree.GetRoot();
    m_version = root->GetAttribute("Version", "1.0");
    m_version_number = static_cast<int>(std::strtol(m_version.utf8_str(), nullptr, 10));

    const wxString format_file = Join(Join(folder, "Settings"), "scriptformat.xml");
    if (wxFileExists(format_file) && IsInsideProject(format_file))
        ReadScriptFormat(format_file);
    for (const XmlTreeNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->IsElementNamed("Binder"))
            ReadBinder(child);
    }

    const std::vector<size_t> chosen = ChooseItems();
    if (chosen.empty())
        return false;
    const bool newer = m_version_number >= 2;
    const wxString items = Join(Join(folder, "Files"), newer ? "Data" : "Docs");
    size_t processed = 0;
    bool skipped = false;
    for (size_t index : chosen) {
        const wxString& id = m_ids[index];
        if (!IsPlainName(id)) {
            ReportRefusedFile(wxString::Format(_("The project names a file outside its folder: %s"), id));
            return false;
        }
        const wxString file = newer ? Join(Join(items, id), "content.rtf") : Join(items, id + ".rtf");
        if (!wxFileExists(file)) {
            skipped = true;
            ++processed;
            continue;
        }
        if (!IsInsideProject(file)) {
            ReportRefusedFile(wxString::Format(_("The project names a file outside its folder: %s"), id));
            return false;
        }
        std::string text;
        if (!ReadRTFFile(file, text))
            return false;
        SetText(std::move(text));
        Paragraph* last = m_screenplay->GetLastParagraph();
        Paragraph* target = last == m_screenplay->root && last->GetNext() == nullptr
                                ? last
                                : new Paragraph(m_screenplay, last);
        if (!ImportRTFData(target)) {
            // Not RTF: nothing of it is kept.
            if (target != m_screenplay->root)
                delete target;
            continue;
        }
        AssignElements(target);
        ++processed;
    }
    if (skipped) {
        ShowMessageBox(_("Empty items were skipped and not imported."), _("Empty Documents"), wxOK);
    }
    return processed > 0;
}

std::vector<size_t> ScrivenerImporter::ChooseItems()
{
    std::vector<size_t> chosen;
    if (m_titles.empty())
        return chosen;
    if (m_titles.size() == 1) {
        chosen.push_back(0);
        return chosen;
    }
    DocumentHost* host = m_document != nullptr ? m_document->GetDocumentHost() : nullptr;
    wxWindow* parent = host != nullptr ? host->GetWindow() : nullptr;
    wxMultiChoiceDialog dialog(parent, _("Select the item(s) to import:"), _("Import Scrivener Screenplay"),
                               m_titles, wxCHOICEDLG_STYLE | wxRESIZE_BORDER);
    EnsureMinimumWidth(&dialog);
    if (ShowModalDialog(host, &dialog) == wxID_OK) {
        for (int selection : dialog.GetSelections()) {
            if (selection >= 0 && static_cast<size_t>(selection) < m_titles.size())
                chosen.push_back(static_cast<size_t>(selection));
        }
        std::sort(chosen.begin(), chosen.end());
    }
    if (chosen.empty())
        m_cancelled = true;
    return chosen;
}

void ScrivenerImporter::AssignElements(Paragraph* from)
{
    // Only the paragraphs of this item: those of earlier items already
    // have their element, and their own values are already cleared.
    for (Paragraph* p = from; p != nullptr; p = p->GetNext()) {
        ScriptStyle own = p->style;
        TextLeaf* first = p->GetLeaf(0);
        if (first->text.StartsWith(kScrivenerKeepWithNextMark)) {
            first->text.erase(0, wxStrlen(kScrivenerKeepWithNextMark));
            own.keepwithnext = true;
            own.set_mask |= kStyleKeepWithNext;
        }
        for (int32_t e = kSceneHeading; e <= kShot && static_cast<size_t>(e) < m_formats.size(); ++e) {
            const ScriptStyle& format = m_formats[static_cast<size_t>(e)];
            if (format.leftindent == own.leftindent && format.spacebefore == own.spacebefore &&
                (e != kShot || format.keepwithnext == own.keepwithnext)) {
                own.SetBaseStyle(*m_screenplay->styles[static_cast<size_t>(e)]);
                break;
            }
        }
        own.leftindent = 0;
        own.rightindent = 0;
        own.spacebefore = 0;
        own.keepwithnext = false;
        own.set_mask = 0;
        own.effects_set = 0;
        p->style = own;
    }
}

void ScrivenerImporter::ReadBinder(const XmlTreeNode* element)
{
    for (const XmlTreeNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (!child->IsElement() || child->GetAttribute("Type") == "TrashFolder")
            continue;
        if (child->IsElementNamed("BinderItem"))
            AddBinderItem(child);
        // The tree's depth is bounded when it is parsed.
        if (HasElementChildren(child))
            ReadBinder(child);
    }
}

void ScrivenerImporter::AddBinderItem(const XmlTreeNode* item)
{
    if (item->GetAttribute("Type") != "Text")
        return;
    const wxString id = item->GetAttribute(m_version_number >= 2 ? "UUID" : "ID");
    wxString title;
    for (const XmlTreeNode* child = item->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->IsElementNamed("Title")) {
            title = ElementText(child);
            break;
        }
    }
    if (id.empty() || title.empty())
        return;
    m_titles.Add(title);
    m_ids.Add(id);
}

void ScrivenerImporter::ReadScriptFormat(const wxString& path)
{
    XmlTree tree;
    if (!LoadXmlFile(path, tree))
        return;
    int unit = kUnitInches;
    for (const XmlTreeNode* child = tree.GetRoot()->GetChildren(); child != nullptr;
         child = child->GetNext()) {
        if (child->IsElementNamed("Units")) {
            const wxString text = ElementText(child);
            if (text == "CM")
                unit = kUnitCentimetres;
            else if (text == "Points")
                unit = kUnitPoints;
            continue;
        }
        if (!child->IsElementNamed("ScriptElements"))
            continue;
        for (const XmlTreeNode* definition = child->GetChildren(); definition != nullptr;
             definition = definition->GetNext()) {
            if (!definition->IsElement())
                continue;
            int32_t element = 0;
            for (const XmlTreeNode* part = definition->GetChildren(); part != nullptr;
                 part = part->GetNext()) {
                if (part->IsElementNamed("Title")) {
                    const wxString title = ElementText(part);
                    if (!title.empty())
                        element = ElementOfTitle(title, element);
                } else if (part->IsElementNamed("ParagraphFormat") && element != 0 &&
                           static_cast<size_t>(element) < m_formats.size()) {
                    ScriptStyle& format = m_formats[static_cast<size_t>(element)];
                    format.leftindent = 0;
                    format.spacebefore = 0;
                    format.keepwithnext = false;
                    format.set_mask |= kStyleLeftIndent | kStyleSpaceBefore | kStyleKeepWithNext;
                    for (const XmlTreeNode* value = part->GetChildren(); value != nullptr;
                         value = value->GetNext()) {
                        if (!value->IsElement())
                            continue;
                        const wxString text = ElementText(value);
                        if (text.empty())
                            continue;
                        if (value->IsElementNamed("Indent"))
                            format.leftindent = ToTenthsOfMillimetre(ParseEnglishNumber(text), unit);
                        else if (value->IsElementNamed("SpaceBefore"))
                            format.spacebefore = ParseEnglishNumber(text);
                        else if (value->IsElementNamed("KeepWithNext") && text == "Yes")
                            format.keepwithnext = true;
                    }
                }
            }
        }
    }
}
