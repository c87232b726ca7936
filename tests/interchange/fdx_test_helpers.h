// Helpers of the Final Draft XML tests: a file from its sections, the runs
// of a paragraph with their character styles, the template folder, child
// elements by name and their text, an element parsed for the reader and
// the well-formedness check of a written file.
#pragma once

#include "foundation/folders.h"
#include "interchange/fdxformat.h"
#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <string>
#include <utility>
#include <vector>

// A Final Draft XML file: the sections before "Content", then "Content"
// holding the paragraphs.
inline std::string FDXFile(const std::string& sections, const std::string& paragraphs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<FinalDraft DocumentType=\"Script\">" +
           sections + "<Content>" + paragraphs + "</Content></FinalDraft>\n";
}

// The element's child elements of that name (all of them for an empty
// name).
inline std::vector<wxXmlNode*> Children(const wxXmlNode* parent, const wxString& name)
{
    std::vector<wxXmlNode*> found;
    for (wxXmlNode* child = parent->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() == wxXML_ELEMENT_NODE && (name.empty() || child->GetName() == name))
            found.push_back(child);
    }
    return found;
}

// A written element's text: its text and CDATA children joined.
inline wxString WrittenText(const wxXmlNode* element)
{
    wxString text;
    for (const wxXmlNode* child = element->GetChildren(); child != nullptr; child = child->GetNext()) {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text << child->GetContent();
    }
    return text;
}

// One element parsed from XML text into the reader's tree, kept with its
// tree: what the importer's section readers take.
class TreeElement {
public:
    explicit TreeElement(const std::string& xml)
    {
        EXPECT_EQ(LoadFDXBytes(xml, m_tree), FDXLoad::kLoaded) << xml;
    }
    const XmlTreeNode* get() const { return m_tree.GetRoot(); }
    operator const XmlTreeNode*() const { return get(); }

private:
    XmlTree m_tree;
};

// Whether xmllint (when installed) finds the file well-formed.
inline bool WellFormed(const wxString& path)
{
    if (wxFileName::FileExists("/usr/bin/xmllint")) {
        const char* argv[] = {"/usr/bin/xmllint", "--noout", nullptr, nullptr};
        const wxScopedCharBuffer file = path.fn_str();
        argv[2] = file.data();
        return wxExecute(argv, wxEXEC_SYNC | wxEXEC_HIDE_CONSOLE) == 0;
    }
    wxXmlDocument doc;
    return doc.Load(path);
}

// Replaces the paragraph's runs by these texts with their formats.
inline void SetRun(Paragraph& p, const std::vector<std::pair<wxString, ScriptStyle>>& runs)
{
    TextLeaves leaves;
    for (const auto& [text, format] : runs)
        leaves.Add(TextLeaf(text, format));
    p.SetLeaves(leaves);
}

// The runs' texts joined by "|", each followed by its styles in brackets:
// B bold, I italic, U underline, S strike-through ("dark[BU]").
inline std::string RunSummary(const Paragraph& p)
{
    wxString out;
    for (size_t i = 0; i < p.GetLeafCount(); ++i) {
        const ScriptStyle& format = p.GetLeaf(i)->format;
        wxString marks;
        if (format.weight == kWeightBold)
            marks << 'B';
        if (format.slant == kSlantItalic)
            marks << 'I';
        if (format.underline != 0)
            marks << 'U';
        if ((format.effects & kEffectStrikethrough) != 0)
            marks << 'S';
        if (i > 0)
            out << '|';
        out << p.GetLeaf(i)->text.ToString();
        if (!marks.empty())
            out << '[' << marks << ']';
    }
    return std::string(out.utf8_str());
}

// Points the program's data folder at the source tree's resources, where
// the export's template is, for the test's lifetime.
class SourceDataFolder {
public:
    SourceDataFolder() : m_previous(SetProgramDataFolder(SourceTreePath("resources"))) {}
    ~SourceDataFolder() { SetProgramDataFolder(m_previous); }
    SourceDataFolder(const SourceDataFolder&) = delete;
    SourceDataFolder& operator=(const SourceDataFolder&) = delete;

private:
    wxString m_previous;
};
