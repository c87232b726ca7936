// The crash-recovery index "unsaved.index" as every running copy of the
// program shares it. Each copy owns the lines that follow its owner line
// ("instance" and its process id, a line without a TAB, which readers of
// the index skip) and changes only those; lines without an owner come from
// an older version. Every change is made under an exclusive lock of the
// file "unsaved.index.lock" beside the index, from the index as it is on
// disk at that moment, and replaces the index whole.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// Whether the copy of the program with that process id still runs.
using InstanceRunningTest = std::function<bool(long process_id)>;

// Replaces the lines of owner with lines (none: its owner line goes too);
// false when the index could not be locked, read or written.
bool ReplaceOwnUnsavedIndexLines(const wxString& index_path, long owner,
                                 const wxArrayString& lines);

// Takes out of the index the lines that no running copy owns (their owner
// ended without removing them, or they have none) and returns them in file
// order; the lines of running copies stay. Lines under owner's own id are
// taken too: they were left by an ended process whose id this one got. A
// missing index gives nothing and is not created.
wxArrayString TakeOrphanedUnsavedIndexLines(const wxString& index_path, long owner,
                                            const InstanceRunningTest& is_running);
