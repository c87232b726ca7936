#include "app/crashreport.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/version.h"

#include <wx/debugrpt.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/xml/xml.h>

#include <link.h>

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

namespace {

// The toolkit lists the loaded modules by parsing /proc/self/maps and
// asserts when a library's mappings are interleaved with others, as they are
// once libraries were loaded late; an assertion while a crash is reported
// would show a dialog from a dying process. The dynamic linker's own list
// gives each module's path and load address without parsing anything.
class ModuleListingReport : public wxDebugReportCompress {
protected:
    bool DoAddLoadedModules(wxXmlNode* modules) override
    {
        dl_iterate_phdr(&AddModule, modules);
        return true;
    }

private:
    static int AddModule(dl_phdr_info* info, size_t /*size*/, void* data)
    {
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0')
            return 0;
        auto* module = new wxXmlNode(wxXML_ELEMENT_NODE, "module");
        module->AddAttribute("path", wxString::FromUTF8(info->dlpi_name));
        module->AddAttribute("address", wxString::Format("%#llx", static_cast<unsigned long long>(info->dlpi_addr)));
        static_cast<wxXmlNode*>(data)->AddChild(module);
        return 0;
    }
};

}  // namespace

wxString WriteCrashReport(CrashContext context, size_t max_kept, const wxDateTime& when)
{
    ModuleListingReport report;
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
