// Reading single entries of zip archives from outside (Celtx projects,
// Adobe Story files). Entry names only pick an entry by comparison; nothing
// is ever unpacked to the file system, so names with ".." or a leading "/"
// reach no path. Every entry is read into memory up to a bound, so that a
// small archive that inflates to gigabytes is refused, not unpacked.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <string>

// The largest entry read: a script and its project list take a few
// megabytes at most.
inline constexpr uint64_t kMaxZipEntryBytes = 32u * 1024u * 1024u;

enum class ZipEntryRead { kRead, kUnreadable, kMissing, kTooLarge };

// Reads the first entry of the archive at path whose name (as the archive
// stores it, "/" between folders) equals name exactly. Missing when the
// file is no zip archive or has no such entry; unreadable when the file
// cannot be opened or the entry's data is damaged.
ZipEntryRead ReadZipEntry(const wxString& path, const wxString& name, std::string& bytes);
