// Small file helpers of loading and saving documents.
#pragma once

#include <wx/string.h>

#include <memory>

class wxInputStream;
class wxOutputStream;
class wxXmlDocument;
class wxZipEntry;

// Copies the rest of the input into the output. False when the input fails
// before its end or the output does not take every byte.
bool CopyWholeStream(wxInputStream& in, wxOutputStream& out);

// Creates a new, empty file with a unique name in the folder, exclusively
// (never an existing file, never through a link), readable and writable by
// the user only. Returns the open descriptor and sets path; -1 on failure.
int CreateExclusiveTempFile(const wxString& folder, wxString& path);

// A new zip entry of that name with the current time and an unknown size,
// marked as made on Unix so that zip tools take its UTF-8 name as such.
wxZipEntry* NewDocumentEntry(const wxString& name);

// The type attribute written into every "document.xml".
wxString DocumentTypeText();

// "document.xml" parsed as UTF-8 with its white space kept; null when it
// does not parse or has no root.
std::unique_ptr<wxXmlDocument> ParseDocumentXml(wxInputStream& stream);
