// The settings file as text: read back in a form the configuration parser
// always accepts, and replaced as a whole so that a failed write never
// leaves a half-written or missing file.
#pragma once

#include <wx/string.h>

// Reads the file and cleans its text: lines that are not a group header or
// a "name=value" entry are dropped, and so are the entries under a broken
// header; each group and each entry is kept once (the last value of an
// entry wins). Bytes that are not UTF-8 are read as Latin-1. False when the
// file is missing or cannot be read.
bool ReadSettingsText(const wxString& path, wxString* text);

// Writes the text in UTF-8 to a new file beside the target (created
// exclusively, owner-only), flushes it to disk and renames it over the
// target. On failure the target is untouched, the new file is removed and
// the reason is logged.
bool WriteSettingsText(const wxString& path, const wxString& text);
