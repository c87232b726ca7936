// The crash report: on a fatal signal the application writes one compressed
// report (the stack at the fault, the version text and a copy of the
// session log) into "sysreports" in the user data folder, and keeps only the
// newest reports of that kind.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

enum class CrashContext { Exception, Current };

// "exception" or "current".
wxString CrashContextName(CrashContext context);
// YYYYMMDD_HHMM_orvane_<context> (local time), without ".zip".
wxString CrashReportBaseName(CrashContext context, const wxDateTime& when);
// "sysreports" in the user data folder.
wxString CrashReportFolder();

// Writes a report named from when, then prunes that context's reports to
// the newest max_kept. Returns the report's path, empty when none was
// written.
wxString WriteCrashReport(CrashContext context, size_t max_kept,
                          const wxDateTime& when = wxDateTime::Now());

// Deletes the oldest reports of the context in the folder while more than
// max_kept remain. Only files named as this program names its reports
// count; other files are never touched.
void PruneCrashReports(const wxString& folder, CrashContext context, size_t max_kept);
