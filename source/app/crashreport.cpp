#include "app/crashreport.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/version.h"

#include <wx/debugrpt.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>

#include <algorithm>

wxString CrashContextName(CrashContext context)
{
    return context == CrashContext::Exception ? "exception" : "current";
}

wxString CrashReportBaseName(CrashContext context, const wxDateTime& when)
{
    wxString date = when.Format("%Y-%m-%d");
    date.Replace("-", "");
    wxString time = when.Format("%R");
    time.Replace(":", "");
    return wxString::Format("%s_%s_%s_%s", date, time, "orvane", CrashContextName(context));
}

wxString CrashReportFolder()
{
    return GetUserDataPath("sysreports");
}

wxString WriteCrashReport(CrashContext context, size_t max_kept, const wxDateTime& when)
{
    wxDebugReportCompress report;
    report.AddContext(context == CrashContext::Exception ? wxDebugReport::Context_Exception
                                                         : wxDebugReport::Context_Current);
    const wxString version_path = report.GetDirectory() + wxFILE_SEP_PATH + "version.txt";
    wxFFile version(version_path, "w");
    if (version.IsOpened()) {
        version.Write(
            wxString::Format("%s version %s (%d)", "Orvane", GetVersionString(), GetBuildNumber()),
            wxConvUTF8);
        version.Close();
    }
    report.AddFile("version.txt", "Orvane version information");
    if (gApplicationLog != nullptr && wxFileName::FileExists(gApplicationLog->GetPath()))
        report.AddFile(gApplicationLog->GetPath(), "Orvane current session log");

    const wxString folder = CrashReportFolder();
    MakePrivateFolder(folder);
    report.SetCompressedFileBaseName(CrashReportBaseName(context, when));
    report.SetCompressedFileDirectory(folder);
    const bool written = report.Process();
    PruneCrashReports(folder, context, max_kept);
    return written ? report.GetCompressedFileName() : wxString();
}

void PruneCrashReports(const wxString& folder, CrashContext context, size_t max_kept)
{
    if (!wxDir::Exists(folder))
        return;
    const wxRegEx report_name("^[0-9]{8}_[0-9]{4}_orvane_" + CrashContextName(context) +
                              "\\.zip$");
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, "*" + CrashContextName(context) + "*", wxDIR_FILES);
    std::vector<wxString> reports;
    for (const wxString& path : found) {
        if (report_name.Matches(wxFileName(path).GetFullName()))
            reports.push_back(path);
    }
    std::sort(reports.begin(), reports.end());
    for (size_t n = 0; n + max_kept < reports.size(); ++n)
        wxRemoveFile(reports[n]);
}
