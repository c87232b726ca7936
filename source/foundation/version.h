// The program's version and its document-format version, the addresses of
// the product's web site, and the operating system it runs on.
#pragma once

#include <wx/string.h>

// The document-format version that documents, settings and side files
// record and check. Nothing changes it.
extern const int gDocumentFormatVersion;

// major * 10000 + minor * 100 + micro.
int GetVersionNumber();
// "major.minor.micro".
wxString GetVersionString();
// "major.minor.micro.build".
wxString GetFullVersionString();
// The build number that the start line of the log carries.
int GetBuildNumber();
// gDocumentFormatVersion.
int GetFileFormatVersion();

// The web site's https address, without a trailing slash.
wxString GetWebsiteURL();
// The site address, a slash and the page ("page.pl?content=support").
wxString GetWebPageURL(const wxString& page);

// The operating system as "uname -s -r -m" names it, read without starting
// that program (the toolkit's own description runs shell commands).
wxString OsDescription();
