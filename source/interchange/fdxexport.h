// Writing a script as Final Draft XML: the template "Final Draft.fdx.template"
// of the program's templates folder is filled section by section, so the
// written file holds the template's sections in the template's order; a
// section the template lacks is not written.
#pragma once

#include "interchange/fdxformat.h"
#include "interchange/fdxtags.h"
#include "interchange/importer.h"
#include "model/paragraph.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <utility>
#include <vector>

class ScriptStyle;
class wxXmlNode;

class FDXExporter : public Exporter {
public:
    FDXExporter(Screenplay& screenplay, const wxString& file_name);

    // Fills the template and writes it through a temporary file that
    // replaces the target only when all was written. False, writing
    // nothing, when the template cannot be read, its root is no
    // "FinalDraft", it has no "Content" or the save fails.
    bool Export() override;

    // ---- Sections (fdxexport.cpp)
    // Replaces the element's "Paragraph" children by the current chain's
    // paragraphs; false for an empty chain.
    bool WriteParagraphs(wxXmlNode* content);

    // ---- Element settings and page layout (fdxstyles.cpp)
    // Fills one "ElementSettings" from the style its "Type" names.
    void WriteElementSettings(wxXmlNode* element);
    // Inserts before `before` (a child of the root) one "ElementSettings"
    // per user style, each a copy of the template's "General" element.
    void AddUserStyleElementSettings(wxXmlNode* before);
    void WriteFontSpec(wxXmlNode* element, const ScriptStyle& style);
    void WriteParagraphSpec(wxXmlNode* element, const ScriptStyle& style);
    void WritePageLayout(wxXmlNode* element);

    // ---- Revisions, deleted text, locked pages and notes (fdxrevisions.cpp)
    // Sets the revision display attributes and replaces the children by one
    // "Revision" per level above 0.
    void WriteRevisions(wxXmlNode* element);
    // Appends one "DeletedTextLocation" per deleted-text mark collected
    // while the script was written.
    void WriteDeletedText(wxXmlNode* element);
    // Appends one "LockedPage" per locked page collected while the script
    // was written.
    void WriteLockedPages(wxXmlNode* element);
    // ---- Header and footer, mores and continueds (fdxpagesections.cpp)
    // Fills each "Paragraph" of the "Header" and "Footer" from the header
    // and footer texts, their fields as "DynamicLabel" elements, and sets
    // the visibility, first-page and starting-page attributes.
    void WriteHeaderAndFooter(wxXmlNode* element);
    // Sets the attributes of the "DialogueBreaks" and "SceneBreaks" that
    // the element holds; creates neither.
    void WriteMoresAndContinueds(wxXmlNode* element);

    // ---- Tag data (fdxtags.cpp)
    // Records the tag of one run (label and category uuid, both not empty)
    // and returns its number: each tagged run gets a tag of its own,
    // numbered from 1, and runs of one label in one category share one
    // definition.
    int32_t AddTag(const wxString& label, const wxString& category);
    // Appends the categories, definitions and tags after the element's
    // children; runs after the script's runs have been written.
    void WriteTagData(wxXmlNode* element);

    // ---- Word lists, ignored words and cast (fdxlists.cpp)
    void WriteSmartType(wxXmlNode* element);
    // Replaces every list element of that name by one holding the list,
    // appended as the last child of smart_type.
    void WriteSmartTypeList(wxXmlNode* smart_type, const wxString& list_name, const wxString& item_name,
                            const wxArrayString& list);
    void WriteSpellCheckIgnoreLists(wxXmlNode* element);
    // Appends one "Member" per character name.
    void WriteCast(wxXmlNode* element);

private:
    // Fills a section other than "Content" and "ElementSettings"; a
    // section of another name stays as the template has it.
    void WriteSection(const wxString& name, wxXmlNode* section);
    void WriteTitlePage(wxXmlNode* title_page);
    bool SaveDocument(class wxXmlDocument& doc);

    bool m_writing_main_script = true;
    bool m_writing_title_page = false;
    // The template's "ElementSettings" of type "General", the model of the
    // user styles' elements; null until seen.
    wxXmlNode* m_general_settings = nullptr;
    // The running text position of the script written so far (see
    // fdxformat.h), and what the sections after "Content" write at their
    // positions: the paragraphs' revision marks and the locked pages.
    int32_t m_text_position = 0;
    ParagraphMarkArray m_deleted_text;
    FDXLockedPageArray m_locked_pages;
    std::vector<FDXTagDefinition> m_tag_definitions;
    std::vector<FDXTag> m_tags;
    // The definition of each (label, category uuid) pair, by list index.
    std::map<std::pair<wxString, wxString>, size_t> m_definition_of;
};
