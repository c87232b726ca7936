// Reading a Scrivener project into a new document. A project is a folder
// (".scriv") holding an XML project file (".scrivx") whose binder lists the
// project's items, one RTF file per text item, and settings, among them the
// screenplay element formats ("Settings/scriptformat.xml"). The user picks
// the items to import; each runs through the RTF reader into the same
// document, and then every paragraph of it takes the element whose indent
// and spacing in the project's formats match its own.
//
// The project comes from outside: item identifiers that would lead out of
// the project folder, and files whose real place (links followed) is not
// inside it, are refused; nothing outside the folder is read.
#pragma once

#include "interchange/rtfimport.h"
#include "model/scriptstyle.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class XmlTreeNode;

class ScrivenerImporter : public RTFImporter {
public:
    // path: the project folder or its project file.
    ScrivenerImporter(Screenplay& screenplay, const wxString& path);

    // True when at least one item was processed (imported, or skipped for
    // a missing file); false when the project cannot be read, has no text
    // item, names a file outside its folder, an item file cannot be read,
    // or the user cancelled (IsCancelled).
    bool ImportProject();
    void ReadBinder(const XmlTreeNode* element);
    void AddBinderItem(const XmlTreeNode* item);
    void ReadScriptFormat(const wxString& path);

    bool IsCancelled() const { return m_cancelled; }
    const wxArrayString& ItemTitles() const { return m_titles; }
    // The element formats as the project defines them (elements 0 to 7 and
    // the document's other styles).
    const std::vector<ScriptStyle>& ElementFormats() const { return m_formats; }

private:
    // The items to import, in binder order; empty when the user cancelled.
    std::vector<size_t> ChooseItems();
    // Whether the file's real place lies inside the project folder.
    bool IsInsideProject(const wxString& file) const;
    void AssignElements(Paragraph* from);

    wxString m_version = "1.0";
    int m_version_number = 1;
    wxArrayString m_titles;
    wxArrayString m_ids;
    std::vector<ScriptStyle> m_formats;
    bool m_cancelled = false;
    wxString m_real_folder;
};
