// Small XML files that hold one list of the writer's on its own (revision
// sets, tag sets) so that another script can load it. Each is a "document"
// root whose "type" attribute names the kind of file and whose "version" is
// the file format's, with the list as a child element. Reading refuses what
// is not XML or not of the kind and then changes nothing; writing goes
// through a temporary file so that a failure leaves the target as it was.
#pragma once

#include <wx/longlong.h>
#include <wx/string.h>

#include <functional>

class wxInputStream;
class wxXmlDocument;
class XmlTreeNode;
class wxXmlNode;

// How reading a typed XML file ended.
enum class TypedXmlRead {
    kRead,        // the right kind; the last list element, if any, was read
    kNotXml,      // missing, unreadable or not XML: nothing read
    kWrongType,   // XML of another kind, or a file too large for the kind: nothing read
};

// Where the toolkit's complaints during a read or write go.
enum class XmlComplaints {
    kToLog,    // into the application log
    kSilent,   // nowhere: the caller's message to the writer is all
};

// What tells one kind of typed XML file from another.
struct TypedXmlFormat {
    wxString type;          // the root's "type" text
    const char* list;       // the name of the list element under the root
    XmlComplaints complaints;
    wxULongLong largest;    // larger files are refused unread as the wrong kind; 0 for no bound
};

// Called with the root's last list element; not called when the root has
// none, so that such a file leaves the caller's list as it was.
using ReadXmlList = std::function<void(const XmlTreeNode& list)>;

TypedXmlRead ReadTypedXml(wxInputStream& stream, const TypedXmlFormat& format, const ReadXmlList& read_list);
TypedXmlRead ReadTypedXmlFile(const wxString& path, const TypedXmlFormat& format, const ReadXmlList& read_list);

// Writes a root of the format's type and the current version whose content
// add_content puts in, through a temporary file; false when writing or
// replacing failed.
bool WriteTypedXmlFile(const wxString& path, const TypedXmlFormat& format,
                       const std::function<void(wxXmlNode& root)>& add_content);

// Saves an XML document with two blanks of indentation per level through a
// temporary file beside the target; false leaves the target untouched.
bool SaveXmlReplacing(const wxXmlDocument& document, const wxString& path);
