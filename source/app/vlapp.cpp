#include "app/vlapp.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/folders.h"
#include "foundation/locale.h"
#include "prefs/prefs.h"

#include <wx/cmdline.h>
#include <wx/frame.h>
#include <wx/snglinst.h>

VLApp::VLApp() = default;

VLApp::~VLApp()
{
    // The log is the very last process-wide object to go.
    gApplicationLog = nullptr;
}

void VLApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    static const wxCmdLineEntryDesc kEntries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", "show this help", wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "document", wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    parser.SetDesc(kEntries);
    parser.SetSwitchChars("-");
}

bool VLApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_document_path = parser.GetParam(0);
    return true;
}

bool VLApp::OnInit()
{
    m_log = std::make_unique<ApplicationLog>();
    gApplicationLog = m_log.get();
    AppLog("Application started");
    GetPrefs().Load();

    wxInitAllImageHandlers();
    InitializeUnicodeTable();
    InitializeLocale();

    // The lock lives in the user data folder, which the log has created.
    m_instance_checker = std::make_unique<wxSingleInstanceChecker>();
    m_instance_checker->Create(wxString(kApplicationIdentifier) + ".lock", GetUserDataPath());
    if (!m_instance_checker->IsAnotherRunning())
        ClearApplicationCache();

    if (!wxApp::OnInit())
        return false;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Orvane", wxDefaultPosition, wxSize(1000, 750));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int VLApp::OnExit()
{
    AppLog("Application shutting down");
    const int code = wxApp::OnExit();
    // The locale goes before the toolkit shuts down.
    gLocale.reset();
    FreeUnicodeTable();
    gApplicationLog = nullptr;
    m_log.reset();
    return code;
}
