// What the model must know of the document that holds a screenplay: its
// name (the document-name field shows it), the format version its body was
// read with (older forms of the body are read by it), and the folder where
// its images lie as files while it is open. The document answers and hands
// these to its screenplay; a screenplay held by no document (a test, a
// clipboard copy) has no name, the current version and no image folder.
#pragma once

#include <wx/string.h>

class Document;

class DocumentFacts {
public:
    virtual ~DocumentFacts() = default;

    // The document itself, for the layers that know it.
    virtual Document* GetDocument() = 0;
    virtual wxString GetDisplayName() const = 0;
    virtual int GetFormatVersion() const = 0;
    // Empty when the document has no cache folder (one that vanished is
    // made again).
    virtual wxString GetCacheFolder() = 0;
};
