// The Final Draft XML format as a whole: the pieces that its reader
// (fdximport.h) and writer (fdxexport.h) share. A file is an XML document
// whose root "FinalDraft" holds one element per section; the writer fills a
// template of those sections, the reader reads them in passes.
//
// The file comes from outside: LoadFDXFile reads it only up to a size
// bound and only when its elements nest no deeper than any script does,
// so neither the tree nor the readers' recursion can be driven without
// end. Entities are never expanded. The reader reads the file into the
// compact read-only tree (foundation/xmltree.h); the writer fills its
// template in the toolkit's tree.
#pragma once

#include "foundation/xmltree.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ScriptStyle;
class wxXmlDocument;
class wxXmlNode;

// The root element's name; a file with another root is no script.
inline constexpr char kFDXRoot[] = "FinalDraft";
// The face the format writes for the writer's "Default font".
inline constexpr char kFDXDefaultFace[] = "Courier Final Draft";

// The largest file read: a feature script with every section takes about
// a megabyte, and the parsed tree costs many times the file's size.
inline constexpr size_t kMaxFDXFileBytes = 32u * 1024u * 1024u;
// The deepest element nesting read; a script needs seven levels.
inline constexpr int kMaxFDXDepth = 64;
// The most "Text" elements a file may hold: a feature script with every
// note, summary and revision split holds some tens of thousands, while each
// becomes a run of its own with a whole character format, so a file of
// nothing but runs would take gigabytes.
inline constexpr size_t kMaxFDXTextElements = 250000;

// How reading a file into an XML document ended.
enum class FDXLoad { kLoaded, kUnreadable, kTooLarge, kTooDeep, kNotXml };

// How many elements named "Text" the tree holds, counted up to limit + 1.
size_t CountFDXTextElements(const XmlTreeNode* root, size_t limit);

// Reads the file (at most kMaxFDXFileBytes) and parses it into doc; with
// keep_whitespace the text nodes of blanks only stay. The toolkit's
// messages go to the application log.
FDXLoad LoadFDXFile(const wxString& path, wxXmlDocument& doc, bool keep_whitespace);
// The same for bytes already in memory.
FDXLoad LoadFDXBytes(const std::string& bytes, wxXmlDocument& doc, bool keep_whitespace);
// The same into the reader's tree, which keeps the text nodes of blanks
// only; its parser refuses the nesting beyond kMaxFDXDepth as it reaches
// it, and its message goes to the application log.
FDXLoad LoadFDXFile(const wxString& path, XmlTree& tree);
FDXLoad LoadFDXBytes(const std::string& bytes, XmlTree& tree);
// The deepest nesting of elements in the XML text, counted without parsing
// it: start tags, end tags and empty-element tags outside comments, CDATA
// sections, processing instructions and the document type declaration.
// Stops counting once the depth passes limit and returns it then.
int MeasureXmlDepth(const std::string& bytes, int limit);

// The template that the export fills: "Final Draft.fdx.template" in the
// "templates" folder of the program's data folder.
wxString FDXTemplatePath();

// "#RRRRGGGGBBBB", each 8-bit channel's two upper-case digits written twice.
wxString FormatFDXColor(const wxColour& colour);
// The colour of a "#" and twelve hexadecimal digits, taken from the high
// byte of each channel; black for any other text.
wxColour ParseFDXColor(const wxString& text);

// Whether the node is an element of that name.
bool IsFDXElement(const wxXmlNode* node, const wxChar* name);
inline bool IsFDXElement(const XmlTreeNode* node, const char* name)
{
    return node->IsElementNamed(name);
}
// The element's text: its text and CDATA children joined.
wxString FDXElementText(const XmlTreeNode* element);
// Appends to parent a "Text" element holding the text; nothing for an
// empty text.
void AddFDXTextNode(wxXmlNode* parent, const wxString& text);
// The texts of the element's "Paragraph" children, each the concatenated
// contents of its "Text" children, joined by "\n".
wxString CollectFDXParagraphText(const XmlTreeNode* element);
// Appends to parent one "Paragraph" per line of the text (split at "\n";
// a trailing line feed adds no empty line), each holding one "Text" with
// the line.
void AddFDXParagraphLines(wxXmlNode* parent, const wxString& text);

// Appends children at the end of one element in constant time, where the
// toolkit's own AddChild walks the whole child list each time. What the
// element holds already stays before them.
class ChildAppender {
public:
    explicit ChildAppender(wxXmlNode* parent);
    void Append(wxXmlNode* child);

private:
    wxXmlNode* m_parent;
    wxXmlNode* m_last = nullptr;
};

// Sets an attribute: an attribute of that name goes first, then the new
// one is appended, so attributes stand in the order the writer sets them.
void SetFDXAttribute(wxXmlNode* element, const wxString& name, const wxString& value);
// The attribute's text, empty when it is absent.
wxString FDXAttribute(const wxXmlNode* element, const wxString& name);
wxString FDXAttribute(const XmlTreeNode* element, const char* name);
// The attribute's leading decimal integer (as ParseXmlInt reads it);
// fallback when it is absent.
int32_t FDXIntAttribute(const XmlTreeNode* element, const char* name, int32_t fallback);
// "Yes" or "No".
inline const wxChar* FDXFlag(bool value)
{
    return value ? wxS("Yes") : wxS("No");
}

// The element type of a built-in style: "General" for 0, "Scene Heading"
// .. "Shot" for 1 to 7; empty for other indexes.
wxString FDXTypeOfBuiltin(int32_t index);
// The built-in index of an element type, or -1 for any other text.
int32_t FDXBuiltinOfType(const wxString& type);
// "Right" for right alignment, "Center" for centred, "Left" otherwise.
wxString FDXAlignmentWord(int32_t align);
// The "Style" words of a format joined by "+": "Bold", "Italic",
// "Underline", then effect_word when either effect word holds the effect;
// empty when none applies.
wxString FDXStyleWords(const ScriptStyle& format, uint64_t effect, const wxChar* effect_word);

// Tab stops of the title page. The script's text holds no tab character,
// so on the title page, set in the fixed-pitch grid, a tab becomes the
// blanks that reach its tab stop, and blanks that set text off to a column
// become a tab and a tab stop again when the page is written.
//
// A tab stop as a column of the paragraph's grid, counted from the
// paragraph's left edge, and how the text after the tab stands at it.
struct FDXTabStop {
    enum class Align { kLeft, kRight, kCenter };
    int32_t column = 0;
    Align align = Align::kLeft;
};
// Stops further right than this are beyond any page and are not read.
inline constexpr int32_t kMaxFDXTabColumn = 255;
// The paragraph's "Tabstop" elements (children of its "Tabstops") as
// columns: a stop's "Position" is in inches from the page's left edge.
// Sorted by column, one stop per column, only those from column 1 to
// kMaxFDXTabColumn.
std::vector<FDXTabStop> ReadFDXTabStops(const XmlTreeNode* paragraph, double left_edge_inches,
                                        double characters_per_inch);
// The text with each tab replaced by the blanks that bring the text after
// it to the next tab stop right of the column it stands at; a tab with no
// stop left becomes one blank. column is where the text starts.
wxString ExpandFDXTabs(const wxString& text, int32_t column, const std::vector<FDXTabStop>& stops);
// The reverse for one run that starts at column: every stretch of two or
// more blanks between two other characters of the run (the first may be
// the paragraph's character before the run: after_text) becomes a tab,
// and the column where the text after it starts is added to stops.
wxString FDXTabsForGaps(const wxString& text, int32_t column, bool after_text, std::vector<int32_t>& stops);

// Space before: the file gives whole points, the program lines of the
// style's size (0 counts as the format's 12 points) to the nearest half
// line, with the extra of a line spacing above single counted in.
double FDXSpaceBeforeLines(double points, double size, double linespacing);
// The reverse: the points the file holds, without that extra, so that the
// space comes back as it went out.
int64_t FDXSpaceBeforePoints(double lines, double size, double linespacing);

// The spacing of a style as it takes effect: each value its own where it
// sets it, else its base styles'.
struct FDXSpacing {
    double spacebefore = 0.0;
    double linespacing = 1.0;
    double size = 12.0;
};
FDXSpacing EffectiveFDXSpacing(const ScriptStyle& style);

// Text positions: the sections beside the script (deleted text, locked
// pages, notes) are anchored at offsets into the script's text as this
// format counts it. Each main-script paragraph counts the text of its
// "Text" elements plus one; a dual-dialogue exchange counts 3 as a whole,
// an "OMITTED" placeholder 8, an omitted scene 2, the title page nothing.
// Like every offset written to a file, they count UTF-16 units
// (ToUtf16Offset and FromUtf16Offset turn them into string indexes).
inline constexpr int32_t kFDXDualDialogueLength = 3;
inline constexpr int32_t kFDXOmittedPlaceholderLength = 8;
inline constexpr int32_t kFDXOmittedSceneLength = 2;

// A page whose number is locked: its number as shown ("12", "12A") and the
// text position where it begins.
struct FDXLockedPage {
    wxString page_number;
    int32_t position = -1;
};
using FDXLockedPageArray = std::vector<FDXLockedPage>;

// A note of the "ScriptNotes" section: its text and the text position it
// is anchored at.
struct FDXScriptNote {
    wxString text;
    int32_t position = 0;
};
using FDXScriptNoteArray = std::vector<FDXScriptNote>;
