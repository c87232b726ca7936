#include "foundation/testhook.h"

#include "foundation/globalhook.h"

#include <wx/defs.h>
#include <wx/ffile.h>
#include <wx/utils.h>

namespace {

const char kReportVariable[] = "ORVANE_TEST_REPORT";

wxString ReportPath()
{
    wxString path;
    return wxGetEnv(kReportVariable, &path) ? path : wxString();
}

class ProcessTestHook : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        AppendProcessTestReport("message\t" + box.caption);
        if ((box.style & wxOK) != 0)
            return wxID_OK;
        return (box.style & wxYES_NO) != 0 ? wxID_NO : wxID_CANCEL;
    }
    int RunModal(wxDialog& /*dialog*/) override { return wxID_CANCEL; }
};

}  // namespace

bool InstallProcessTestHook()
{
    if (ReportPath().empty())
        return false;
    static ProcessTestHook hook;
    GlobalHook<ModalTestHook>::Set(&hook);
    return true;
}

void AppendProcessTestReport(const wxString& line)
{
    const wxString path = ReportPath();
    if (path.empty())
        return;
    wxFFile file(path, "a");
    if (file.IsOpened()) {
        file.Write(line + "\n", wxConvUTF8);
        file.Flush();
    }
}

bool IsProcessTestActionWanted(const char* name)
{
    return !ReportPath().empty() && wxGetEnv(wxString("ORVANE_TEST_") + name, nullptr);
}
