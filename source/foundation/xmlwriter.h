// Writing an XML document held as the toolkit's node tree. The text is the
// toolkit's own writer's, byte for byte (declaration, escapes, indentation
// of elements, text kept where it stands), but every string is turned into
// UTF-8 directly: the toolkit's writer converts each name, attribute and
// text through the system's character-set converter, one locked call per
// string, which made that conversion most of the time of saving a script.
#pragma once

#include <wx/string.h>

class wxOutputStream;
class wxXmlDocument;
class wxXmlNode;

// Writes the document as UTF-8 whatever its file encoding says, with
// children of elements indented by indent_step blanks per level (no line
// breaks added for a negative step). False when the document has no root
// or the stream fails.
bool WriteXmlDocument(const wxXmlDocument& document, wxOutputStream& stream, int indent_step);

// The text of a version 1.0 UTF-8 document whose root element is root
// (which the call takes over), written as above.
wxString XmlDocumentText(wxXmlNode* root, int indent_step);
