// Rewriting a finished PDF file through qpdf: with a password the file is
// written with AES-256 encryption, so that a standard reader opens it only
// with the password (the owner password is random and used nowhere, so
// the permissions hold for everyone who has the file); without one it is written afresh with a sound
// cross-reference table (cairo 1.16 writes one object too few when a page
// carries link annotations, and readers must then repair the file). Notes
// become text annotations on the way. The password is never written to the
// log.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// A note to carry as a text annotation (a sticky note a reader opens) at a
// place of a page: the page's index in the file and the annotation's
// rectangle in points from the page's top-left corner.
struct PdfTextNote {
    size_t page = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    wxString text;
};

// Reads the PDF at source and writes it to target (another path),
// encrypted when the password is not empty, with the notes added as text
// annotations. Returns false, with the reason in the application log, when
// it cannot.
bool RewritePdf(const wxString& source, const wxString& target, const wxString& password,
                const std::vector<PdfTextNote>& notes = {});

// The unprotected file a protected export writes first and then rewrites.
// It holds the script in clear, so it never sits beside the target: it is
// made (0600) in a folder of the cache that only the user can enter, held
// locked while its export runs, and removed when the export ends, however
// it ends. A file left by an export that was killed is removed at the next
// start (RemoveAbandonedPlainPdfFiles).
class PlainPdfFile {
public:
    // Makes the file; GetPath is empty, with the reason in the log, when it
    // could not be made.
    PlainPdfFile();
    ~PlainPdfFile();
    PlainPdfFile(const PlainPdfFile&) = delete;
    PlainPdfFile& operator=(const PlainPdfFile&) = delete;

    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
    int m_descriptor = -1;
};

// The folder of those files ("pdf" in the cache folder), created private to
// the user; empty when it cannot be made so.
wxString PlainPdfFolder();
// Removes every file of that folder that no running export holds.
void RemoveAbandonedPlainPdfFiles();
