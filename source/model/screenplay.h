// Screenplay: the document model of one open script. It owns the chain of
// paragraphs that holds the text, the title page's second chain, the element
// styles, the production lists, the page, numbering, continuation and
// revision settings and the spell checker. The script view creates it and
// the editor that changes it, keeps the only pointers to both and destroys them; the
// editor owns the undo history and everything else changes the screenplay
// through the editor's commands. It is never copied.
//
// Invariants while the model is in use: `root` points at a chain of at least
// one paragraph (the title page's chain while that is shown, else the
// script's); `styles` starts with the eight built-in elements in their
// built-in order; the three revision tables have equal lengths.
//
// The screenplay holds the data; its member `layout` (ScriptLayout) is the
// layout engine that measures the text and lays it out into the pages of
// the paginator's table, and holds the fonts, images and working storage
// that layout keeps.
#pragma once

#include "records/highlightrule.h"
#include "model/apage.h"
#include "model/editstate.h"
#include "model/layoutsettings.h"
#include "model/position.h"
#include "model/scriptchange.h"
#include "model/scriptlayout.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "records/characterdata.h"
#include "records/tagcategory.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CollaborationServices;
class Document;
class DocumentFacts;
class Paragraph;
class RootSwapper;
class Selection;
struct FindSpec;
class SpellingInterface;
class SpellingThread;
class TitlePage;
class ViewerServices;
class Paginator;
struct ScriptRange;
class XmlTreeNode;
class wxXmlNode;

// Which revisions are shown.
enum ShowRevisions : int32_t {
    kShowRevisionsNone = 0,
    kShowRevisionsCurrent = 1,
    kShowRevisionsAll = 2,
    kShowRevisionsPage = 3,
    kShowRevisionsSelected = 4,
};

// Which list the "other" list panel shows.
enum OtherList : int32_t {
    kOtherListSceneIntros = 0,
    kOtherListSceneTimes = 1,
    kOtherListExtensions = 2,
    kOtherListTransitions = 3,
};

// The index-card view's display settings that a document keeps.
struct IndexCardSettings {
    int32_t show = 0;
    int32_t text_size = 0;
    bool use_folders = false;
    bool use_colors = false;
};

// The page layout, header and footer and MORE and CONT'D groups are base
// parts: their fields are the screenplay's own fields by name, and each
// group is read and replaced whole through the accessors below.
class Screenplay : public PageLayoutSettings, public PageHeaderFooter, public MoreContinuedSettings {
public:
    // A complete, empty script that is not modified: one empty Scene
    // Heading, the eight built-in styles, the default lists, tag categories
    // and title page, the default settings and the spell checker; its
    // editor brings the undo history. The view and the document that holds
    // it are not owned and may be null.
    explicit Screenplay(ViewerServices* viewer, DocumentFacts* document = nullptr);
    // Tears everything down; chains of any length go without recursion.
    ~Screenplay();
    Screenplay(const Screenplay&) = delete;
    Screenplay& operator=(const Screenplay&) = delete;

    // ---- Modified state (screenplay.cpp)
    // Modified when a command that changes the document stands between the
    // last save and the current command, or when forced.
    bool IsModified() const;
    // Recomputes the modified state; when it changed, or with force, shows
    // it in the document's tab, rewrites the recovery index when the
    // document stopped being modified, and updates the menus.
    void UpdateModified(bool force = false);
    // Sets or clears the forced flag; clearing also records the current
    // command as the saved one. Then recomputes the state.
    void SetModified(bool modified);
    // The main script, not the title page, is the current chain.
    bool IsShowingScript() const { return active_swapper == nullptr; }

    // ---- Chain and title page housekeeping (screenplay.cpp)
    // Makes p the first paragraph of the current chain.
    void SetRoot(Paragraph* p);
    // Deletes a whole chain (the current one for null) and empties its slot.
    void DeleteAllParagraphs(Paragraph** head = nullptr);
    // Deletes the title page's chain wherever it currently lives.
    void DeleteTitlePageParagraphs();
    // Remembers the active title-page swapper and swaps the script back in,
    // for everything that must see the script (save, print, export, lists).
    void SuspendTitlePage();
    // Swaps a remembered swapper in again; the swapper stays remembered.
    void ResumeTitlePage();
    // Remembers the active swapper without swapping.
    void NoteTitlePage();
    // Page size from the "Default pagesize" setting (3: A4, else US Letter),
    // margins, characters and lines per inch and element spacing.
    void SetDefaultPageSettings();

    // ---- Settings groups, read and replaced whole (screenplay.cpp).
    const PageLayoutSettings& GetPageLayout() const { return *this; }
    void SetPageLayout(const PageLayoutSettings& settings);
    const PageHeaderFooter& GetHeaderFooter() const { return *this; }
    // The header and footer styles become this screenplay's own.
    void SetHeaderFooter(const PageHeaderFooter& settings);
    const MoreContinuedSettings& GetMoreContinued() const { return *this; }
    void SetMoreContinued(const MoreContinuedSettings& settings);

    // ---- Default content (screenplay_defaults.cpp)
    // Replaces every style by the eight built-in elements at their defaults.
    void ResetStyles();
    // Overwrites the first eight styles with the built-in elements and
    // replaces the header and footer styles. Expects eight styles at least.
    void CreateDefaultStyles();
    // Appends the default entries to the four production lists (without
    // emptying them) and resets the list panels' state.
    void CreateDefaultLists();
    // Replaces the tag categories with the 22 defaults.
    void CreateDefaultTagCategories();
    // Builds the default title page (48 paragraphs with the bookmarks
    // "Title", "Author", "Copyright", "Draft" and "Contact"). Does not delete
    // an earlier one.
    void CreateDefaultTitlePage();
    // Replaces the title page, which must not be shown, by one holding only
    // the fields given (bookmark name and text; empty texts are left out),
    // placed as on the default page: "Title", "Credit", "Author" and
    // "Source" centred in the upper half, the others ("Copyright", "Draft",
    // "Contact", "Notes") at the lower left. No fields: one empty paragraph.
    void SetTitlePageFields(const std::vector<std::pair<wxString, wxString>>& fields);

    // ---- Queries (screenplay_queries.cpp)
    // A paragraph starts a scene when it is a Scene Heading (or derives from
    // one) or its resolved style is an act break.
    bool StartsScene(Paragraph* p) const;
    // The paragraph when it starts a scene, else the nearest Scene Heading
    // before it (act breaks are not considered); null when none.
    Paragraph* GetSceneStart(Paragraph* p) const;
    // The last paragraph before the next scene start (p itself at the end).
    Paragraph* GetSceneEnd(Paragraph* p) const;
    Paragraph* GetNextSceneStart(Paragraph* p) const;
    // The nearest earlier paragraph that starts a scene (act breaks count).
    Paragraph* GetPreviousSceneStart(Paragraph* p) const;
    Paragraph* GetNextSceneHeading(Paragraph* p) const;
    // The first paragraph after p of the built-in element (or derived).
    Paragraph* FindNextElement(int32_t builtin_index, Paragraph* p) const;
    // From the start of p to the end of the last paragraph before the next
    // scene start.
    ScriptRange GetSceneRange(Paragraph* p) const;
    // Length of the section that holds p, from the scene start before it
    // (a Scene Heading or an act break) to the next, in eighths of a page;
    // never below 1.
    uint32_t GetSceneEighths(Paragraph* p) const;
    // The last paragraph of the chain, from p or from the root.
    Paragraph* GetLastParagraph(Paragraph* p = nullptr) const;

    // The first style of exactly that name; "Normal Text" when none has it.
    ScriptStyle* GetStyleByName(const wxString& name) const;
    // Built-in index of a built-in style, else the index of the first equal
    // user style; -1 when none.
    int32_t GetStyleIndex(const ScriptStyle* style) const;
    // The index of the style whose numbering counter the style uses.
    int32_t GetNumberingIndex(const ScriptStyle* style) const;
    // The style's effective attributes (its set ones over its base).
    ScriptStyle ResolveStyle(const ScriptStyle& style) const;
    // The element style at the position. A position without a paragraph of
    // a model is first set to the view's caret; failing that the program's
    // default style.
    const ScriptStyle* GetParagraphStyleAt(ScriptPosition& position) const;
    // The character format that text typed at the position takes.
    ScriptStyle GetCharacterFormatAt(const ScriptPosition& position) const;

    // Set-mask bits of the attributes in which a run format and a style
    // differ (colours, face, size, weight, slant, underline, link, tag,
    // effects, revision).
    static uint32_t GetFormatDifferences(const ScriptStyle& format, const ScriptStyle& style);
    // The bits of every such attribute that is not the same in all runs of
    // the range; 0 for a range that is not in order.
    uint32_t GetMixedFormatFlags(const ScriptRange& range) const;

    wxString GetRevisionName(uint32_t level) const;
    wxColour GetRevisionPageColour(uint32_t level) const;
    wxColour GetRevisionTextColour(uint32_t level) const;

    // Index of the category with exactly that uuid; -1 when none.
    int32_t FindTagCategory(const wxString& uuid) const;
    // The text of the title-page paragraph bookmarked with the name.
    wxString GetTitlePageField(const wxString& name) const;
    // A copy of the record of that name (any case); an empty record if none.
    CharacterData GetCharacterData(const wxString& name) const;
    // The document that holds the screenplay (null for none), its name
    // (empty for none) and the folder of its images (empty for none).
    Document* GetDocument() const;
    wxString GetDocumentName() const;
    wxString GetImageFolder() const;
    // The format version that decides the older forms of the document body:
    // the document's, or the current version without one.
    int GetFormatVersion() const;

    // ---- Character and location lists (screenplay_lists.cpp)
    // Adds a name absent from the list (any case); false for an empty or
    // present name. Refreshes the list panel and sends the lists.
    bool AddCharacter(const wxString& name);
    bool AddLocation(const wxString& name);
    // The name of a character cue, without extensions after a blank.
    wxString GetCharacterName(const wxString& cue) const;
    // The location of a scene heading, without its intro and time of day.
    wxString GetSceneLocation(const wxString& heading) const;
    // Rebuild the lists from the script (never from a shown title page);
    // the document becomes modified.
    void CollectCharacters();
    void CollectLocations();
    // Puts retained characters back into the names and rebuilds the
    // character data to one record per name, in name order.
    void UpdateCharacterList();

    // ---- Formats and housekeeping (screenplay_format.cpp)
    // Lays the attributes that the sample's set-mask carries over a run's
    // format. effect is the effect bit to toggle (strikethrough) or 0;
    // keep_effects leaves the effect words alone.
    static void ApplyFormat(ScriptStyle& target, const ScriptStyle& sample, uint64_t effect,
                            bool keep_effects);
    // Applies a format to the runs of a range inside one paragraph (an empty
    // range: to the run that typing there uses). Other ranges do nothing.
    void ApplyFormatToRange(const ScriptStyle& format, const ScriptRange& range, uint64_t effect,
                            bool keep_effects);
    // Removes revision levels and margin marks from the text of the range.
    void ClearRevisionMarks(const ScriptRange& range, bool no_invalidate);
    // ---- The document body (xml_document.cpp, xml_settings.cpp,
    // xml_lists.cpp). Readers never fail and skip what they do not know;
    // every one returns true unless it says otherwise.
    // Reads every child of the root "document" element into this model,
    // announcing first that the undo history goes.
    bool Load(const XmlTreeNode* root);
    // Appends the ten children of the root, with the script (not a shown
    // title page) as the current chain while writing.
    bool Save(wxXmlNode* root);
    bool LoadStyles(const XmlTreeNode* element);
    bool SaveStyles(wxXmlNode* element) const;
    // Replaces the chain in the slot (the script's for null) with the
    // element's paragraphs; never leaves it empty.
    bool LoadParagraphs(const XmlTreeNode* element, Paragraph** slot = nullptr);
    bool SaveParagraphs(wxXmlNode* element, Paragraph** slot = nullptr);
    bool LoadSettings(const XmlTreeNode* element);
    bool SaveSettings(wxXmlNode* element) const;
    bool LoadViewSettings(const XmlTreeNode* element);
    bool SaveViewSettings(wxXmlNode* element) const;
    // False, doing nothing, while the title page is shown.
    bool LoadAPages(const XmlTreeNode* element, const wxString& child_name);
    bool SaveAPages(wxXmlNode* element, const wxString& child_name) const;
    bool LoadSpelling(const XmlTreeNode* element);
    bool SaveSpelling(wxXmlNode* element) const;
    bool LoadLists(const XmlTreeNode* element);
    bool SaveLists(wxXmlNode* element) const;

    // ---- Formatting and lists from elsewhere (xml_settings.cpp,
    // screenplay_copy.cpp)
    // Applies a template's "styles" and page text settings from the root of
    // its document (null: the default page geometry and styles), lays the
    // script out again and makes the document modified. False, with no
    // setting applied, when the styles cannot be read.
    bool ApplyFormatting(const XmlTreeNode* root);
    // Copies the lists, spelling data, page settings, revision tables and
    // styles of another screenplay; with_revision_state also the current
    // revision, its display and the page lock.
    void CopyListsFrom(const Screenplay& source, bool with_revision_state);

    // ---- Paste and reorder (paste.cpp)
    // Moves the selection's paragraphs into the chain at range.start,
    // joining a leading fragment to the paragraph there and the text after
    // the position to a trailing fragment (or to the spare, which the
    // caller owns until it is linked). On return the range covers the
    // pasted content. An empty selection changes nothing.
    void PasteSelection(ScriptRange& range, Selection& selection, Paragraph* spare);
    // Moves the text of the range out of the chain into `out` (emptied
    // first): paragraphs cut whole are the chain's own objects; a partial
    // first piece is a leading fragment, a partial last piece of a range
    // that began at a paragraph's start a trailing one; the text left on
    // both sides is joined. keep_first keeps the first paragraph in the
    // chain and cuts its text as a fragment. The caret goes to the cut.
    void CutSelection(const ScriptRange& range, Selection* out, bool keep_first);
    // The text a cut of the range takes, as one range: the range itself, or,
    // where the cut takes its paragraphs whole with their breaks (the whole
    // text of one paragraph, or paragraphs from a start to an end), up to
    // the start of the paragraph after them. A cut of that range changes
    // the script alike. Where the cut takes the script's last paragraphs
    // whole after an empty one, the range is left as it is and past_the_end
    // set: the text taken reaches the start of a paragraph after the last.
    ScriptRange CutExtent(const ScriptRange& range, bool keep_first, bool* past_the_end = nullptr) const;
    // Whether a cut of the range takes every paragraph of its chain, so
    // that an empty one must stand in for them.
    static bool CutTakesWholeChain(const ScriptRange& range, bool keep_first);
    // Whether the range runs from a paragraph's start to the start of a
    // later one, whose break the cut takes and none of its text: that one
    // stays, even when it is empty.
    static bool CutLeavesItsEnd(const ScriptRange& range, bool keep_first)
    {
        return range.end.paragraph != range.start.paragraph && range.end.offset == 0 && range.start.offset == 0 &&
               !keep_first;
    }
    // Renumbers from the paragraph on and lays the changed pages out again.
    void ReorderAfterPaste(Paragraph* paragraph, const ScriptRange& range, int32_t first_page);
    void ReorderAfterCut(Paragraph* paragraph, int32_t first_page, int32_t last_page);

    // ---- Find (find.cpp)
    // Searches from the position (forward or backward, wrapping once) for
    // the FindSpec's text; on success the position is the start of the match.
    // Gives up after 25,000,000 examined positions.
    bool Find(const FindSpec& spec, ScriptPosition& position);
    // Find forward, ignoring case, not whole words, in all elements.
    bool FindText(const wxString& text, ScriptPosition& position);

    // ---- Revision marking (screenplay_revisions.cpp)
    // In revision mode, gives the text of the range the level (0: the
    // current one) and the writer's name; an empty piece of a paragraph gets
    // a margin mark instead. Level 0 with revisions present removes the
    // marking. Does nothing while the title page is shown.
    void MarkRangeRevised(const ScriptRange& range, uint32_t level, bool keep_pages);
    // A margin mark at the position when the run there has a lower level.
    void MarkRevisedAt(const ScriptPosition& position, uint32_t level, bool keep_pages);

    // Has the spell checker check the current chain again from the start;
    // keep_marks keeps the misspellings found so far.
    void RecheckSpelling(bool keep_marks);
    // The label with "0" in front up to width leading digits.
    static wxString PadNumberLabel(const wxString& label, int width);
    // Gives the title-page paragraph bookmarked with the name the text.
    void SetTitlePageField(const wxString& name, const wxString& text);

    // ---- The page table (pageinfo.cpp). The first page of the table whose
    // paragraph span holds p; -1 if none.
    int32_t FindPageIndex(const Paragraph* p) const;
    // Marks the pages from first_page (1-based; 0 also means the first) as
    // needing layout, through the first page that starts after stop (all
    // for null). Does nothing without a paginator.
    void InvalidatePages(uint32_t first_page, const Paragraph* stop);
    // Marks the pages that the range spans.
    void InvalidatePagesForRange(const ScriptRange& range);
    // The undo history's change count (0 without an editor).
    int32_t GetChangeCounter() const;

    // ---- Edit state, session and pasted paragraphs
    // (screenplay_queries.cpp, paste.cpp).
    // The view's selection is valid and not empty.
    bool HasSelection() const;
    // The document's collaboration session, or NoSession when it has none.
    CollaborationServices& Session() const;
    // Makes pasted or dropped paragraphs fit this document: the user's
    // name as editor, no revision marks, page-lock data or auto-omitted
    // numbers, no control characters (a vertical tab becomes a line feed),
    // no run revisions, no tags of unknown categories; equal runs merged.
    void PreparePastedParagraphs(std::vector<Paragraph*>& paragraphs);

    // ---- Members, in the model's order.

    // Identity and owned parts.
    Paragraph* root = nullptr;
    // What Paragraph::IsInDocument has learned since the chains last
    // changed: the count of link changes and the root it holds for, and
    // the stamp of the paragraphs found in the document since then.
    struct ChainMembership {
        uint64_t link_changes = 0;
        const Paragraph* root = nullptr;
        uint32_t stamp = 0;
    };
    mutable ChainMembership chain_membership;
    ViewerServices* viewer;  // not owned
    // Announces every change to the windows that show the screenplay.
    ScriptChangePublisher changes;
    // The caret and selection of the view that edits the screenplay.
    EditState edit;
    // The document's collaboration session; null when it has none.
    CollaborationServices* session = nullptr;  // not owned
    // The document that holds the screenplay; null when none does.
    DocumentFacts* document_facts = nullptr;  // not owned
    // The undo history's state as far as the model needs it, kept up to
    // date by the editor: whether a command that changes the document stands
    // between the save point and the current command, and the change count
    // (one up for each command stored and each Redo, one down for each Undo)
    // that locked-page entries remember.
    bool history_modified = false;
    int32_t change_count = 0;
    int64_t last_change_time = 0;  // seconds of local time
    struct LastPosition {
        int32_t paragraph = -1;  // paragraph index; -1 for none
        int32_t offset = 0;
    } last_position;
    wxString uuid;
    wxString draft_uuid;
    // Every paragraph alive for this model, kept only while the log asks
    // for paragraph life (a leak report at destruction).
    std::vector<Paragraph*> live_paragraphs;
    bool forced_modified = false;
    bool shown_modified = false;
    bool is_template = false;
    bool from_template = false;
    ScriptStyleArray styles;  // owned

    // Pagination and layout state.
    std::unique_ptr<Paginator> paginator;
    uint32_t pagecount = 1;
    int32_t complete_pagecount = 0;
    int32_t navigator_pagetotal = 0;
    bool bulk_loading = false;
    bool parenthetical_indent_shared = false;
    std::unique_ptr<TitlePage> title_page;
    RootSwapper* active_swapper = nullptr;
    RootSwapper* suspended_swapper = nullptr;

    // The character format that the next typed character takes.
    std::unique_ptr<ScriptStyle> typing_format;

    // Drag, spelling and lists.
    wxString drag_xml;
    std::unique_ptr<SpellingInterface> spelling_interface;
    std::unique_ptr<SpellingThread> spelling_thread;
    wxString language;
    wxArrayString user_dictionary;
    wxArrayString ignored;
    bool template_without_fonts = false;
    bool saving_as_template = false;  // set while the document is written as a template
    wxArrayString characters;
    int32_t character_list_row = -1;
    std::vector<CharacterData> character_data;  // one per name, same order
    wxArrayString locations;
    int32_t location_list_row = -1;
    wxArrayString scene_intros;
    wxArrayString scene_times;
    wxArrayString extensions;
    wxArrayString transitions;
    int32_t other_list = kOtherListSceneIntros;
    int32_t other_list_row = -1;
    TagCategoryArray tag_categories;
    std::vector<HighlightRule> highlight_rules;

    // View settings kept with the document.
    IndexCardSettings index_cards;
    int32_t navigator_scroll = 0;
    int32_t navigator_show = 0;
    int32_t navigator_pagecount = 0;

    // Page text settings; the rest are in the base groups.
    wxString scene_time_separator;
    uint32_t pagenumber_mode = 0;
    wxString pagenumber_start;
    bool pages_locked = false;

    // Page geometry besides the page layout group.
    double characters_per_inch = 10.0;

    // Revisions.
    int32_t document_revision = -1;
    uint32_t revision = 0;  // the current level
    bool revision_mode = false;
    bool has_revisions = false;
    wxArrayString revision_names;                // one per level
    std::vector<int32_t> revision_color_indices;  // one per level
    wxArrayString revision_marks;                // one per level
    int32_t show_revisions = kShowRevisionsAll;
    std::vector<int32_t> selected_revisions;
    APageArray a_pages;
    bool hide_synopsis = false;
    bool hide_notes = false;
    bool hide_bookmarks = false;

    // Narration and images.
    wxString narrator;
    bool narrator_default = true;
    wxArrayString used_images;

    // The layout engine, with its fonts, images and working storage.
    ScriptLayout layout{*this};

    // Set between the outermost begin and end of a command's change.
    bool change_in_progress = false;

private:
    void SetRevisionDefaults();
    void ReportLeakedParagraphs();
    bool ListHasName(const wxArrayString& list, const wxString& name) const;
};
