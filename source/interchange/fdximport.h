// Reading a Final Draft XML file into a new script. The sections are read
// in passes over the root's children: first the page layout and element
// settings, so that the styles the paragraphs name exist, then the script
// and the title page; indents are re-based on the margins at the end.
//
// Nothing of the screenplay changes unless the file is a Final Draft
// document with a script in it: the file is read and checked whole before
// the first section is applied.
#pragma once

#include "interchange/fdxformat.h"
#include "interchange/fdxtags.h"
#include "interchange/importer.h"
#include "model/paragraph.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>
#include <unordered_map>
#include <unordered_set>

class Paragraph;
class ScriptStyle;
class XmlTree;
class XmlTreeNode;

class FDXImporter : public Importer {
public:
    FDXImporter(Screenplay& screenplay, const wxString& file_name);

    // False when the file cannot be read, is too large or too deeply
    // nested (the writer is told why and the document's failure is marked
    // reported), or is no XML, has another root than "FinalDraft" or no
    // script paragraphs (the caller reports those).
    bool Import() override;

    // ---- Script content (fdximport.cpp)
    // Appends one paragraph per "Paragraph" child after `previous` (a new
    // chain for null); true when the element has such a child. `last`, when
    // given, receives the last paragraph of the chain afterwards.
    bool ReadParagraphs(const XmlTreeNode* element, Paragraph* previous, Paragraph** last = nullptr);

    // ---- Element settings and page layout (fdxstyles.cpp)
    // Creates or updates the style that the element's "Type" names.
    void ReadElementSettings(const XmlTreeNode* element);
    void ReadPageLayout(const XmlTreeNode* element);
    // Moves the margins out of "Normal Text"'s indents (the file measures
    // indents from the page's edge) and re-bases every indent on them.
    void NormalizeIndents();
    // The same for the paragraphs of the chain from first.
    void NormalizeParagraphIndents(Paragraph* first);

    // ---- Revisions, deleted text, locked pages and notes (fdxrevisions.cpp)
    // Replaces the revision levels above 0 by the element's "Revision"
    // children and takes the current level and display from its attributes.
    void ReadRevisions(const XmlTreeNode* element);
    // Each of these appends its section's entries to the importer's list;
    // the script's paragraphs take them at their text positions.
    void ReadDeletedText(const XmlTreeNode* element);
    void ReadLockedPages(const XmlTreeNode* element);
    void ReadScriptNotes(const XmlTreeNode* element);
    // ---- Header and footer, mores and continueds (fdxpagesections.cpp)
    // The header and footer texts (fields as the program's codes, literal
    // characters escaped), first-page flags and starting page.
    void ReadHeaderAndFooter(const XmlTreeNode* element);
    void ReadMoresAndContinueds(const XmlTreeNode* element);

    // ---- Tag data (fdxtags.cpp)
    // Replaces the document's tag categories by the file's and keeps the
    // file's tags, resolved to label and category, for the runs.
    void ReadTagData(const XmlTreeNode* element);
    // Gives the format the label and category of the first tag numbered by
    // the text's leading integer; 0 or a number no tag has changes nothing.
    void ApplyTagNumber(ScriptStyle& format, const wxString& text) const;

    // ---- Word lists and ignored words (fdxlists.cpp)
    // Replaces the document's word lists that the "SmartType" holds; the
    // lists are then the file's, not rebuilt from the script.
    void ReadSmartType(const XmlTreeNode* element);
    // Replaces the list by the element's non-empty entries.
    void ReadSmartTypeList(const XmlTreeNode* element, wxArrayString& list);
    void ReadSpellCheckIgnoreLists(const XmlTreeNode* element);

private:
    bool ReadFile(XmlTree& tree);
    // The sections are read in passes over the root's children: first
    // what the script's paragraphs refer to by text position or number,
    // then the settings and lists that the paragraphs' styles need, then
    // (in Import) the script, the title page and the header and footer.
    enum class SectionPass { kAnchored, kSettings };
    void ReadSectionsOfPass(const XmlTreeNode* root, SectionPass pass);
    bool ReadContent(const XmlTreeNode* content);
    void ReadTitlePage(const XmlTreeNode* title_page);
    Paragraph* ReadParagraph(const XmlTreeNode* element, Paragraph* previous);
    void ReadRun(Paragraph& p, const XmlTreeNode* text, bool first);
    Paragraph* ReadDualDialogue(Paragraph* wrapper, const XmlTreeNode* group);
    void ReadOmittedScene(Paragraph& p, const XmlTreeNode* scene);
    void ReadSceneProperties(Paragraph& p, const XmlTreeNode* properties);
    // A script paragraph's "SpaceBefore" and "Spacing" where they differ
    // from its element's.
    void ReadParagraphSpacing(const XmlTreeNode* element, ScriptStyle& own, const ScriptStyle& element_style);
    // Returns how many characters came off the front of the text.
    int32_t FinishParagraph(Paragraph& p, int32_t style_index);
    // Empties the lists that the anchored sections fill.
    void ClearAnchoredLists();
    // Hands p the waiting locked pages, marks and notes that fall in its
    // text: from start to end in the file's text, whose first `removed`
    // characters the paragraph lost.
    void PlaceAnchored(Paragraph& p, int32_t start, int32_t end, int32_t removed);
    // Adds to p's note the waiting script notes anchored at or before end.
    void TakeScriptNotes(Paragraph& p, int32_t end);
    // Whether the script has that revision level above 0: levels named by
    // the file are used only then.
    bool IsRevisionLevel(int64_t level) const;
    int32_t StyleIndexOfType(const wxString& type) const;
    // Where a title-page paragraph's text begins, in inches from the page's
    // left edge: its own indent, else its element's.
    double LeftEdgeInches(const XmlTreeNode* element, const ScriptStyle& element_style) const;
    // The index of the first style of exactly that name; -1 when none.
    int32_t FindStyle(const wxString& name) const;
    ScriptStyle& AddUserStyle(const wxString& name);

    bool m_reading_main_script = true;
    bool m_continued_spelling_taken = false;
    // The file's continued text at the top of a page ("DialogueTop"); it
    // becomes the document's once the script is read, so that the cues'
    // own spelling still decides what comes off them.
    wxString m_file_cont_text;
    bool m_dual_dialogue = false;
    bool m_reading_title_page = false;
    // The tab stops of the title-page paragraph being read.
    std::vector<FDXTabStop> m_tab_stops;
    // The running text position of the script read so far (fdxformat.h),
    // and what waits to be placed at text positions, each list in file
    // order and taken from its cursor on.
    int32_t m_text_position = 0;
    ParagraphMarkArray m_revision_marks;
    size_t m_next_mark = 0;
    FDXLockedPageArray m_locked_pages;
    size_t m_next_locked_page = 0;
    FDXScriptNoteArray m_script_notes;
    size_t m_next_note = 0;
    // The first index of each style name, kept while the styles are read.
    std::unordered_map<wxString, int32_t> m_style_names;
    // The styles whose indents the file gave, from the page's left edge.
    std::unordered_set<const ScriptStyle*> m_page_edge_left;
    std::unordered_set<const ScriptStyle*> m_page_edge_right;
    std::vector<FDXTagCategory> m_tag_categories;
    std::vector<FDXTagDefinition> m_tag_definitions;
    std::vector<FDXTag> m_tags;
    // The index in m_tags of the first tag of each number.
    std::unordered_map<int32_t, size_t> m_first_tag_of;
};
