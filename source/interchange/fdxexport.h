// Writing a script as Final Draft XML: the template "Final Draft.fdx.template"
// of the program's templates folder is filled section by section, so the
// written file holds the template's sections in the template's order; a
// section the template lacks is not written.
#pragma once

#include "interchange/fdxformat.h"
#include "interchange/importer.h"
#include "model/paragraph.h"

#include <wx/string.h>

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

private:
    bool WriteTitlePage(wxXmlNode* title_page);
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
};
