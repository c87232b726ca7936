// Rewriting a finished PDF file through qpdf: with a password the file is
// written with AES-256 encryption, so that a standard reader opens it only
// with the password; without one it is written afresh with a sound
// cross-reference table (cairo 1.16 writes one object too few when a page
// carries link annotations, and readers must then repair the file). The
// password is never written to the log.
#pragma once

#include <wx/string.h>

// Reads the PDF at source and writes it to target (another path),
// encrypted when the password is not empty. Returns false, with the reason
// in the application log, when it cannot.
bool RewritePdf(const wxString& source, const wxString& target, const wxString& password);
