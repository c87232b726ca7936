// The Final Draft XML format as a whole: the pieces that its reader
// (fdximport.h) and writer (fdxexport.h) share. A file is an XML document
// whose root "FinalDraft" holds one element per section; the writer fills a
// template of those sections, the reader reads them in passes.
//
// The file comes from outside: LoadFDXFile reads it only up to a size
// bound and only when its elements nest no deeper than any script does,
// so neither the tree nor the readers' recursion can be driven without
// end. Entities are never expanded. The reader reads the file into the
// compact read-only tree (documents/xmltree.h); the writer fills its
// template in the toolkit's tree.
#pragma once

#include "documents/xmltree.h"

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

// How reading a file into an XML document ended.
enum class FDXLoad { kLoaded, kUnreadable, kTooLarge, kTooDeep, kNotXml };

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
