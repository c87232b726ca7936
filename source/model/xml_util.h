// Small helpers shared by the readers and writers of the document body:
// attributes read by the C library's rules for numbers, flags in their two
// written forms, colours as "#RRGGBB", and the one pair of functions that
// turns character offsets into the UTF-16 units that saved offsets count.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>

class wxXmlNode;
class XmlTreeNode;

// A decimal integer by the C library's rules: leading blanks and a sign are
// accepted, reading stops at the first other character, no digits give 0.
// Values beyond the 32-bit range are clamped to it.
int32_t ParseXmlInt(const wxString& text);
// The getters below read the document's parsed tree and take a null node
// as one without the attribute; a name given as a literal (wxS("size")) is
// compared character by character without building a string.
// The attribute read as ParseXmlInt does; fallback when it is absent.
int32_t GetXmlInt(const XmlTreeNode* node, const wxString& name, int32_t fallback = 0);
int32_t GetXmlInt(const XmlTreeNode* node, const wchar_t* name, int32_t fallback = 0);
// The attribute exactly "true"; fallback when it is absent.
bool GetXmlTrue(const XmlTreeNode* node, const wxString& name, bool fallback = false);
bool GetXmlTrue(const XmlTreeNode* node, const wchar_t* name, bool fallback = false);
// The attribute's text; fallback when it is absent.
wxString GetXmlText(const XmlTreeNode* node, const wxString& name, const wxString& fallback = wxString());
wxString GetXmlText(const XmlTreeNode* node, const wchar_t* name, const wxString& fallback = wxString());
// Like XmlTreeNode::GetAttribute, for a null node too: false, with the
// value untouched, when the node has no such attribute.
bool GetXmlAsciiAttribute(const XmlTreeNode* node, const char* name, wxString* value);

void AddXmlAttr(wxXmlNode* node, const wxString& name, const wxString& value);
void AddXmlInt(wxXmlNode* node, const wxString& name, int64_t value);
void AddXmlTrueFalse(wxXmlNode* node, const wxString& name, bool value);

// "#" and six upper-case hexadecimal digits (red, green, blue).
wxString ColourToXml(const wxColour& colour);
// The toolkit's colour-from-text conversion; an invalid colour when it fails.
wxColour ColourFromXml(const wxString& text);

// The first child element of that name, or null.
wxXmlNode* FindXmlChild(const wxXmlNode* node, const wxString& name);
// Appends a new element of that name to the parent and returns it.
wxXmlNode* AddXmlChild(wxXmlNode* parent, const wxString& name);
// A new element of that name, not yet in any tree.
wxXmlNode* NewXmlElement(const wxString& name);

// Offsets saved in documents count UTF-16 code units; inside the program an
// offset is a wxString index. ToUtf16Offset turns an index into the units
// before it; FromUtf16Offset turns a unit count back into an index. Offsets
// outside the text are carried on one unit per character.
// The name of a number mode word in files ("1A2", "AB2", "BA2", and with
// roman also "XIV" and "xiv"; "1AB" when none of them is set): the first of
// those bits that is set decides. FromText gives 0 for any other name.
wxString NumberModeText(uint32_t mode, bool roman);
uint32_t NumberModeFromText(const wxString& text, bool roman);

int32_t ToUtf16Offset(const wxString& text, int32_t offset);
int32_t FromUtf16Offset(const wxString& text, int32_t units);
