// Paragraph: one element of a script and a node of a doubly linked chain.
// The head of a chain owns its paragraphs (the screenplay for its current
// chain and title page, a Selection or a command for detached chains, a
// paragraph for its nested chains). Paragraphs move between chains by
// pointer: Unlink, then InsertAfter or InsertBefore. Destroying a paragraph
// unlinks it; whole chains go with DeleteAllParagraphs, which works along
// the chain without recursion.
#pragma once

#include "model/scriptstyle.h"
#include "model/sharedstyle.h"
#include "model/stylecolour.h"
#include "model/styletext.h"
#include "model/textleaf.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Paragraph;
class Screenplay;
class XmlTreeNode;
class wxXmlNode;

// A revision mark in the margin at one character of the text.
struct ParagraphMark {
    int32_t at = 0;          // character offset
    uint32_t revision = 0;   // revision level; 0 means no mark
    wxString edited_by;      // the writer who made the revision; may be empty
};
using ParagraphMarkArray = std::vector<ParagraphMark>;

// The end of a paragraph's text, cut off to join another paragraph (or this
// one again): its runs, and its marks counted from the piece's start.
struct ParagraphPiece {
    TextLeaves runs;
    ParagraphMarkArray marks;
};

// Adds delta to the offset of every mark at or after `from`.
void ShiftMarksIn(ParagraphMarkArray& marks, int32_t delta, int32_t from);
inline void ShiftMarkPositions(ParagraphMarkArray& marks, int32_t delta, int32_t from)
{
    ShiftMarksIn(marks, delta, from);
}

// An inclusive range of character offsets (a misspelled word).
struct ParagraphRange {
    int32_t first = 0;
    int32_t last = 0;
};
using ParagraphRangeArray = std::vector<ParagraphRange>;

// The colour label of a paragraph's synopsis until one is chosen.
inline StyleColour DefaultSynopsisColour()
{
    return StyleColour(0x40, 0xA0, 0xFF);
}

// What few paragraphs of a script hold: revision marks and their writer, a
// locked page number or break target, a scene number and its label, the
// synopsis with its colour, a note, a bookmark and the words found
// misspelled. The record is made only for paragraphs that have any, so that
// a script's many plain paragraphs stay small.
struct ParagraphExtras {
    ParagraphMarkArray marks;
    StyleText edited_by;
    StyleText page_number;
    StyleText break_onto;
    StyleText number;
    StyleText synopsis;
    StyleText note;
    StyleText bookmark;
    StyleText number_label;
    ParagraphRangeArray misspellings;
    StyleColour synopsis_color = DefaultSynopsisColour();

    // Every field holds its default: a paragraph without the record reads
    // the same.
    bool IsEmpty() const;
};

// What a paragraph holds, apart from its place (owner, links, index) and
// its nested chains: the content that assignment copies whole, the extras
// record included (a copy has its own). Its texts are StyleTexts: a pointer,
// with no storage while empty. They read as wxString and change by
// assignment.
struct ParagraphContent {
    // Shared with the paragraphs of an equal style: assign or Change it.
    ParagraphStyle style;
    double page_fraction = 0.0;
    // Set for every laid-out paragraph: the label of its page, shared with
    // the page's other paragraphs.
    StyleText page_label;
    int32_t break_at = 0;
    int32_t page = 0;
    int32_t outline_level = 0;
    // Bit fields: the flags share one byte, so that the run list that
    // follows sits in the same eight bytes.
    bool page_break : 1 = false;
    bool has_synopsis : 1 = false;
    bool has_note : 1 = false;
    bool has_outline_children : 1 = false;
    bool spelling_checked : 1 = false;
    uint8_t dual_column : 2 = 0;  // 0 none, 1 left, 2 right

    // The extras to read: an empty record when there are none.
    const ParagraphExtras& Extras() const { return m_extras.get() != nullptr ? *m_extras.get() : NoExtras(); }
    // The extras to change, made on first use.
    ParagraphExtras& EditExtras();
    // Drops the extras when all of them hold their defaults again.
    void TrimExtras();

private:
    // Owns the record and copies it deep, so that copied paragraphs never
    // share one.
    class ExtrasHolder {
    public:
        ExtrasHolder() = default;
        ExtrasHolder(const ExtrasHolder& other);
        ExtrasHolder& operator=(const ExtrasHolder& other);
        ExtrasHolder(ExtrasHolder&&) noexcept = default;
        ExtrasHolder& operator=(ExtrasHolder&&) noexcept = default;
        ~ExtrasHolder();

        ParagraphExtras* get() const { return m_record.get(); }
        std::unique_ptr<ParagraphExtras>& own() { return m_record; }

    private:
        std::unique_ptr<ParagraphExtras> m_record;
    };

    static const ParagraphExtras& NoExtras();

    // Never empty. Only Paragraph changes the runs, through operations
    // that keep that rule.
    friend class Paragraph;
    TextLeaves runs;
    // Null while every extra holds its default.
    ExtrasHolder m_extras;
};

// What a paragraph holds nested: the scene an omitted scene's placeholder
// stands for, a scene's versions with their labels, a paragraph's
// alternates and which of them is shown. Few paragraphs have any, so the
// record is made only for those.
struct ParagraphNesting {
    Paragraph* omitted = nullptr;              // owned chain
    std::vector<Paragraph*> scene_versions;    // owned chains
    wxArrayString scene_version_labels;
    std::vector<Paragraph*> alts;              // owned single paragraphs
    int32_t current_alt = 0;
};

class Paragraph : public ParagraphContent {
public:
    // A paragraph with one empty run. When previous is given the paragraph
    // joins previous's chain after it, takes previous's owner whatever owner
    // is passed, and the chain is renumbered. Its element style derives from
    // the owner's first style, "Normal Text".
    Paragraph(Screenplay* owner, Paragraph* previous = nullptr);
    // Unlinks the paragraph and frees what it owns, nested chains included.
    ~Paragraph();
    Paragraph(const Paragraph&) = delete;
    Paragraph(Paragraph&&) = delete;
    Paragraph& operator=(Paragraph&&) = delete;
    // Paragraphs are kept in a pool (foundation/objectpool.h): a script
    // has thousands, made and freed together.
    static void* operator new(size_t size);
    static void operator delete(void* place, size_t size) noexcept;

    // Copies the content of other, not its place: the element style (which
    // keeps this paragraph's owner), runs, marks, text fields and the
    // layout, navigator and spelling results. The index is copied only into
    // a detached paragraph: a linked one keeps its place in its chain's
    // order. Not copied: owner, links and nested chains; this paragraph's
    // nested chains are deleted and current_alt becomes 0.
    Paragraph& operator=(const Paragraph& other);
    // Gives this paragraph (which has none) deep copies of other's omitted
    // chain, scene versions with their labels, alternates and current_alt.
    void CopyNestedChains(const Paragraph& other);
    // Deletes the omitted chain, the scene versions and the alternates.
    void DeleteNestedChains();

    // The chain.
    Paragraph* GetNext() const { return next; }
    Paragraph* GetPrevious() const { return previous; }
    Screenplay* GetOwner() const { return owner; }
    // Links the detached paragraph p directly after this one, gives it this
    // owner and renumbers. Returns p; null does nothing.
    Paragraph* InsertAfter(Paragraph* p);
    // Links the detached paragraph p directly before this one, gives it this
    // owner (p becomes the root when this was) and renumbers. Returns p.
    Paragraph* InsertBefore(Paragraph* p);
    // Links the detached paragraphs into one chain in the order given, for
    // code that walks a chain over paragraphs held apart (a Selection's);
    // owners and numbers stay. UnlinkDetached takes the links away again.
    static void LinkDetached(const std::vector<Paragraph*>& paragraphs);
    static void UnlinkDetached(const std::vector<Paragraph*>& paragraphs);
    // Puts the detached chain first..last where the chain part
    // old_first..old_last stands; the part leaves as a detached chain with
    // its inner links kept. Nothing is renumbered and the root is the
    // caller's to set.
    static void ReplaceChainPart(Paragraph* old_first, Paragraph* old_last, Paragraph* first, Paragraph* last);
    // Takes the paragraph out of its chain (the next one becomes the root
    // when it was the root). The rest is not renumbered: the caller does.
    void Unlink();
    // Renumbers from this paragraph with start (0 when it is first), up to
    // the first paragraph already in order, or to the end when all is set.
    // Does nothing while the owner is bulk loading.
    void RenumberFrom(uint32_t start, bool all);
    // Deletes the chain that starts at *head and sets *head to null.
    static void DeleteAllParagraphs(Paragraph** head);
    // The paragraph is in the chain its owner currently shows. Constant
    // time while the chains and the root stay as they are: a walk back to
    // the root marks the paragraphs it passes, and any change of a link or
    // of the root makes every mark stale at once.
    bool IsInDocument() const;
    // A number no other paragraph of this run of the program has had or
    // will have: records that outlive a paragraph name it by this, since a
    // new paragraph may take a freed one's address. Copies get their own.
    uint64_t GetSerial() const { return serial; }
    // Whether p is the address of a paragraph that exists now (linked or
    // not); p is never followed.
    static bool Exists(const Paragraph* p);

    // Runs. Offsets are character offsets in the plain text.
    wxString GetText() const;
    int32_t GetLength() const { return GetLeavesLength(runs); }
    TextLeaf* GetLeaf(size_t index) { return runs.Item(index); }
    const TextLeaf* GetLeaf(size_t index) const { return runs.Item(index); }
    LeafIndex GetLeafIndex(int32_t offset) const { return FindLeafIndex(runs, offset); }
    TextLeaf* GetLeafAt(int32_t offset) { return runs.Item(GetLeafIndex(offset).index); }
    const TextLeaf* GetLeafAt(int32_t offset) const { return runs.Item(GetLeafIndex(offset).index); }
    // At least 1: a paragraph always has a run.
    size_t GetLeafCount() const { return runs.GetCount(); }
    TextLeaf* GetLastLeaf() { return &runs.Last(); }
    const TextLeaf* GetLastLeaf() const { return runs.Item(runs.GetCount() - 1); }
    // The runs to read (to copy or walk); they change through the
    // operations here, which keep at least one run.
    const TextLeaves& GetLeaves() const { return runs; }
    // Adds a copy of the run at the end; returns the stored run.
    TextLeaf* AppendLeaf(const TextLeaf& leaf) { return runs.Add(leaf); }
    // Inserts a copy of the run before the run at index (at the end for the
    // count); returns the stored run.
    TextLeaf* InsertLeaf(const TextLeaf& leaf, size_t index) { return runs.Insert(leaf, index); }
    // Deletes the run at index unless it is the only one.
    void RemoveLeaf(size_t index);
    // Exchanges the runs of the two paragraphs, as switching an alternate
    // does; nothing else of either changes.
    void SwapLeaves(Paragraph& other) { std::swap(runs, other.runs); }
    // Splits the run holding offset there and returns the second half; at a
    // run boundary the run that begins there becomes empty and the returned
    // run holds all its text.
    TextLeaf* SplitLeaf(int32_t offset);
    // Drops empty runs (one run always stays) and joins neighbouring runs of
    // equal formats; image runs are never joined.
    void MergeLeaves();
    TextLeaves CopyLeaves(int32_t from, int32_t to) const;
    TextLeaves CutLeaves(int32_t from, int32_t to);
    // Inserts copies of the runs before the run at index.
    void InsertLeaves(const TextLeaves& leaves, size_t index);
    void AppendLeaves(const TextLeaves& leaves);
    // Cuts the text from offset to the end off this paragraph with the marks
    // from offset on (a mark at offset stands on the piece's first
    // character, or on the end); the runs left are merged.
    ParagraphPiece CutPiece(int32_t offset);
    // Appends the piece's text and marks at the end and merges the runs. A
    // mark of a level above 0 already at the join is kept over the piece's.
    void AppendPiece(const ParagraphPiece& piece);
    // Replaces the runs by copies (one empty run for an empty list).
    void SetLeaves(const TextLeaves& leaves);
    void SetLeaves(TextLeaves&& leaves);
    // Deletes all runs and leaves one new empty run.
    void ClearText();
    // The runs' texts joined by "|", with "*" where offset falls (-1: none).
    wxString GetDebugText(int32_t offset) const;
    // The character at offset; 0 outside the text.
    wxUniChar GetCharacter(int32_t offset) const;

    // Text edits. Each keeps the paragraph's rules: the marks, a locked page
    // break and the misspellings stay on their characters.
    struct TextEdit {
        TextLeaves removed;   // the runs of the replaced text
        bool joined = false;  // the run before `from` took the text
    };
    // Replaces the text from `from` to `to` by text. The run that holds
    // `from` takes the text (on a run boundary the run that begins there, at
    // the end the last run); with join_before the run that ends at `from`
    // takes it instead when it is not an image, continuing that run. An
    // image run takes no text: a text run in its format, without the image,
    // is made beside it. Marks on the replaced text go with it, later marks
    // move with their characters; so do the misspellings, and those that
    // touched the replaced text go. A locked break after the replaced text
    // moves with it and one inside it moves to the end of the new text, unless
    // the length stays the same.
    TextEdit ReplaceText(int32_t from, int32_t to, const wxString& text, bool join_before = false);
    TextEdit InsertText(int32_t offset, const wxString& text, bool join_before = false)
    {
        return ReplaceText(offset, offset, text, join_before);
    }
    // Removes the character at offset, as typing removes it: Backspace
    // (`backward`) takes the character's own mark with it and moves a break
    // on it back; Delete keeps the mark at offset, the deletion point's own,
    // drops the next character's and leaves a break on offset where it is.
    // Misspellings that held the character go, later ones move back. Returns
    // the character removed, 0 when there is none (the text is unchanged).
    wxUniChar RemoveCharacter(int32_t offset, bool backward);
    // Inserts copies of the runs at offset; the marks, a locked break and the
    // misspellings from offset on move with their characters.
    void InsertRunsAt(int32_t offset, const TextLeaves& leaves);
    // Inserts copies of the runs at offset and nothing else moves: for undo,
    // which puts the marks back itself.
    void SpliceLeaves(int32_t offset, const TextLeaves& leaves);

    // Marks. At most one mark is kept per offset, however marks are added.
    // Removes the marks at `at`, then adds the mark unless revision is 0.
    void SetMark(int32_t at, uint32_t revision, const wxString& by);
    // SetMark with the user name of the settings ("Name").
    void SetMarkForUser(int32_t at, uint32_t revision);
    void SetMarkBy(int32_t at, uint32_t revision, const wxString& by) { SetMark(at, revision, by); }
    void RestoreMark(const ParagraphMark& mark) { SetMark(mark.at, mark.revision, mark.edited_by); }
    // Adds, in order, each mark whose offset has no mark of a level above 0
    // (a level-0 mark there is replaced). Returns the list's count.
    size_t AddMarks(const ParagraphMarkArray& list);
    // Replaces all marks by copies of the list, one per offset (the first).
    void SetMarks(const ParagraphMarkArray& list);
    // Replaces all marks by the list as it is (saved marks put back).
    void ReplaceMarks(ParagraphMarkArray list);
    // A copy of the first mark at `at`, else an empty mark.
    ParagraphMark GetMarkAt(int32_t at) const;
    void RemoveMarkAt(int32_t at);
    // Removes and returns the marks from a to max(a, b), both included, and
    // every mark at or past the length when that end reaches it. The result
    // is in the reverse of the marks' order.
    ParagraphMarkArray TakeMarks(int32_t a, int32_t b);
    // Copies of the marks from a to max(a, b), in reverse order.
    ParagraphMarkArray CopyMarksInRange(int32_t a, int32_t b) const;
    // Removes every mark outside a .. b (both ends included).
    void KeepMarksInRange(int32_t a, int32_t b);
    void RemoveMarksInRange(int32_t from, int32_t to) { KeepMarksInRange(from, to); }
    // Removes marks before 0 or past the length (one at the length stays).
    void ValidateMarks();
    void ShiftMarks(int32_t delta, int32_t from);

    // The XML form (xml_paragraph.cpp): a "para" or "alt" element. The
    // writer adds the names of the images it writes to the owner's image
    // list and sorts the marks; the reader skips what it does not know.
    bool WriteXml(wxXmlNode* element);
    bool ReadXml(const XmlTreeNode* element, Screenplay* screenplay);
    // Replaces the content of this paragraph by what the element holds.
    bool ReplaceFromXml(const XmlTreeNode* element, Screenplay* screenplay);
    // One "para" child of parent per paragraph from first to its chain's end.
    static void WriteChain(Paragraph* first, wxXmlNode* parent);
    // A new detached chain of this owner from the element's "para"
    // children; null when there is none.
    Paragraph* ReadChain(const XmlTreeNode* element);
    void WriteMarks(wxXmlNode* element);
    void ReadMarks(const XmlTreeNode* element);

    // The marked text (markup.cpp): runs with inline format tags, escaped
    // text and mark tags. Reading replaces the runs and the marks, keeping
    // marks as the text gives them.
    wxString ToMarkedText() const;
    void FromMarkedText(const wxString& text);

    // Page data and plain accessors.
    // Keeps a locked page break on the same character after delta characters
    // were inserted (positive) or removed (negative) at `at`.
    void ShiftPageBreak(int32_t delta, int32_t at);
    // page_fraction, except 0 for the placeholder of an omitted scene that a
    // scene heading follows directly.
    double GetPageFraction() const;
    void AddPageFraction(double fraction) { page_fraction += fraction; }
    void SubtractPageFraction(double fraction) { page_fraction -= fraction; }
    wxColour GetSynopsisColour() const { return Extras().synopsis_color; }
    // The extras' texts and colour. Setting an empty text (or the default
    // colour) on a paragraph without extras makes no record, and one that
    // leaves every extra at its default drops the record.
    void SetSynopsisColour(const wxColour& colour);
    void SetEditedBy(const wxString& text) { SetExtraText(&ParagraphExtras::edited_by, text); }
    void SetPageNumber(const wxString& text) { SetExtraText(&ParagraphExtras::page_number, text); }
    void SetBreakOnto(const wxString& text) { SetExtraText(&ParagraphExtras::break_onto, text); }
    void SetNumber(const wxString& text) { SetExtraText(&ParagraphExtras::number, text); }
    void SetSynopsis(const wxString& text) { SetExtraText(&ParagraphExtras::synopsis, text); }
    void SetNote(const wxString& text) { SetExtraText(&ParagraphExtras::note, text); }
    void SetBookmark(const wxString& text) { SetExtraText(&ParagraphExtras::bookmark, text); }
    void SetNumberLabel(const wxString& text) { SetExtraText(&ParagraphExtras::number_label, text); }
    void SetMisspellings(ParagraphRangeArray ranges);
    // Gives the element style this paragraph's owner.
    void TakeStyleOwner();

    // The nested chains to read: an empty record when there are none.
    const ParagraphNesting& Nested() const { return m_nested != nullptr ? *m_nested : NoNesting(); }
    // The nested chains to change, made on first use.
    ParagraphNesting& EditNested();

    // The place; the content is in the base.
    Screenplay* owner;
    uint32_t index = 0;

private:
    // The owner's membership stamp when IsInDocument last found the
    // paragraph in the document (it fills the padding before the links).
    mutable uint32_t m_member_stamp = 0;
    // The chain's links: they change only through the chain operations
    // above, which keep both directions in step.
    Paragraph* next = nullptr;
    Paragraph* previous = nullptr;
    uint64_t serial = 0;
    std::unique_ptr<ParagraphNesting> m_nested;

    static const ParagraphNesting& NoNesting();
    void SetExtraText(StyleText ParagraphExtras::*field, const wxString& text);

    void LinkBetween(Paragraph* before, Paragraph* after);
    void DetachFromChain();
    void AddMarkAlone(const ParagraphMark& mark);
};

// A script holds thousands: the layout above is kept at this size.
static_assert(sizeof(Paragraph) <= 104);

// The first paragraph from `first` along the chain with that index; null
// when there is none.
Paragraph* FindParagraphByIndex(Paragraph* first, int32_t index);
// The last paragraph reached from p along the chain (null for null).
Paragraph* GetLastInChain(Paragraph* p);
// Title-page fields are paragraphs found by their bookmark name.
Paragraph* FindParagraphByBookmark(const wxString& name, Paragraph* first);
wxString GetBookmarkText(const wxString& name, Paragraph* first);
// Keeps only the first run of that paragraph (its format too) and gives it
// the text; nothing when there is no such paragraph.
void SetBookmarkText(const wxString& text, const wxString& name, Paragraph* first);
