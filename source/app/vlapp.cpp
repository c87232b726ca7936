#include "app/vlapp.h"

#include "app/appservices.h"
#include "app/crashreport.h"
#include "app/handover.h"
#include "app/mainframe.h"
#include "app/processprobe.h"
#include "app/startup.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/folders.h"
#include "foundation/locale.h"
#include "foundation/messagebox.h"
#include "foundation/nativewindow.h"
#include "foundation/testhook.h"
#include "foundation/theme.h"
#include "foundation/version.h"
#include "model/layoutgrid.h"
#include "prefs/prefs.h"
#include "printing/pdfprotect.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLibraryLogDelayMs = 3000;

}  // namespace

void DescribeCommandLine(wxCmdLineParser& parser)
{
    static const wxString kDocumentDescription = wxString::Format("%s file", kDocumentExtension);
    parser.AddSwitch("h", "help", "Show this information", wxCMD_LINE_OPTION_HELP);
    parser.AddParam(kDocumentDescription, wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    parser.SetSwitchChars("-");
}

bool PrintUsageIfAsked(int argc, char** argv)
{
    for (int n = 1; n < argc; ++n) {
        const std::string argument = argv[n];
        if (argument == "-h" || argument == "--help") {
            std::string name = "orvane";
            char* program[] = {name.data(), nullptr};
            wxCmdLineParser parser(1, program);
            DescribeCommandLine(parser);
            std::fputs(parser.GetUsageString().utf8_str(), stdout);
            return true;
        }
    }
    return false;
}

wxString LibraryVersionLine()
{
    // The library the program runs with, which may differ from the one it
    // was built against.
    const wxVersionInfo library = wxGetLibraryVersionInfo();
    return wxString::Format("Library version %d.%d.%d", library.GetMajor(), library.GetMinor(),
                            library.GetMicro());
}

void PrepareToolkitEnvironment()
{
    // The program draws nothing through OpenGL; without this the toolkit
    // loads the GL drivers at start-up only to choose its visuals. A
    // setting the user made stays.
    setenv("GDK_GL", "disable", 0);
}

VLApp::VLApp() = default;

VLApp::~VLApp()
{
    // The log is the very last process-wide object to go.
    gApplicationLog = nullptr;
}

void VLApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    DescribeCommandLine(parser);
}

bool VLApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.Found("h")) {
        parser.Usage();
        return false;
    }
    if (parser.GetParamCount() > 1)
        return false;
    if (parser.GetParamCount() == 1) {
        // Kept absolute, so the document's path does not depend on the
        // folder the program was started from.
        wxFileName file(parser.GetParam(0));
        file.MakeAbsolute();
        m_document_path = file.GetFullPath();
    }
    return true;
}

void VLApp::LogStart()
{
    AppLog("Application started");
    AppLog(wxString::Format("%s version %s (%d)", "Orvane", GetVersionString(), GetBuildNumber()));
    AppLog(OsDescription());
    // Asking the toolkit for its version starts a dozen programs to describe
    // the platform; that waits until the window is up.
    m_library_log_timer = std::make_unique<wxTimer>();
    m_library_log_timer->Bind(wxEVT_TIMER, [](wxTimerEvent&) { AppLog(LibraryVersionLine()); });
    m_library_log_timer->StartOnce(kLibraryLogDelayMs);
}

bool VLApp::TakeInstanceRole(bool& additional)
{
    // A lock the kernel drops with the process: the toolkit's checker also
    // forced its lock file to disk, which cost up to half a second of
    // start-up on a busy disk. A lock that cannot be made counts as none.
    m_first_instance_lock.KeepFileOnRelease();
    m_first_instance_lock.Acquire(GetUserDataPath(), wxString(kApplicationIdentifier) + ".lock");
    const bool another = m_first_instance_lock.IsHeldElsewhere();
    const InstanceRole role = DecideInstanceRole(another, GetPrefs().GetBool("Multiple windows"));
    if (role == InstanceRole::HandingOver) {
        // The running instance opens the document; this process ends.
        m_handed_over = HandOverToRunningInstance(m_document_path);
        return false;
    }
    additional = role != InstanceRole::First;
    if (!additional) {
        m_handover_server = std::make_unique<IPCServer>();
        const wxString channel = HandOverChannelPath();
        if (channel.empty() || !m_handover_server->Create(channel))
            AppLog("Hand-over: the channel could not be offered");
        Bind(wxEVT_IDLE, &VLApp::OnIdleServeHandOver, this);
    }

    const wxString folder = InstanceLockFolder();
    m_instance_lock.Acquire(folder, InstanceLockName(static_cast<long>(getpid())));
    // Cache folders in use by any running instance are never cleared.
    if (!additional && !OtherInstanceHoldsLock(folder, m_instance_lock.GetPath()))
        ClearApplicationCache();
    // Unprotected files of protected PDF exports that were killed; those of
    // other instances' running exports stay.
    RemoveAbandonedPlainPdfFiles();
    return true;
}

MainFrame* VLApp::CreateMainFrame()
{
    Prefs& prefs = GetPrefs();
    const bool maximized = prefs.GetBool("Application window/Maximized");
    const wxRect stored(static_cast<int>(prefs.GetInt("Application window/Xpos")),
                        static_cast<int>(prefs.GetInt("Application window/Ypos")),
                        static_cast<int>(prefs.GetInt("Application window/Width")),
                        static_cast<int>(prefs.GetInt("Application window/Height")));
    const wxRect rect =
        UsableFrameRectangle(stored, wxRect(GetDefaultFramePosition(), GetDefaultFrameSize()));
    auto* frame = new MainFrame(nullptr, wxID_ANY, "Orvane", rect.GetPosition(), rect.GetSize(),
                                wxDEFAULT_FRAME_STYLE | (maximized ? wxMAXIMIZE : 0));
    KeepWindowOnScreen(frame);
    SetTopWindow(frame);
    frame->Freeze();
    if (maximized)
        frame->Maximize(true);
    PrepareFirstShow(*frame);
    frame->Show(true);
    const bool full_screen = prefs.GetBool("Application window/Fullscreen");
    if (full_screen)
        frame->ShowFullScreen(true, wxFULLSCREEN_NOTOOLBAR | wxFULLSCREEN_NOSTATUSBAR |
                                        wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
    // Laid out before anything is drawn; a window the manager has yet to
    // enlarge is drawn only once it has its size.
    frame->Panes().GetAuiManager().Update();
    frame->ThawAfterFirstShow(maximized || full_screen);
    return frame;
}

bool VLApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    // The font map reads the font configuration on a thread of its own; made
    // first, that reading overlaps the set-up below instead of holding up
    // the main window's first text measurement.
    pango_cairo_font_map_get_default();
    wxHandleFatalExceptions(true);
    m_log = std::make_unique<ApplicationLog>();
    gApplicationLog = m_log.get();
    LogStart();
    GetPrefs().Load();
    wxInitAllImageHandlers();
    InitializeUnicodeTable();
    InitializeLocale();

    const bool under_process_test = InstallProcessTestHook();
    bool additional = false;
    if (!TakeInstanceRole(additional))
        return m_handed_over;
    // A process that hands its document over opens none: only one that
    // stays readies the fonts, while its main window is made.
    m_font_warm_up.Start(GetPrefs().GetString("Default font"));
    RegisterApplicationServices();
    MainFrame* frame = CreateMainFrame();
    // The script face is matched on this thread's font map once the window
    // is up, not by the first document's view.
    PrepareGridMeasuringFont();

    StartupWork& work = frame->GetStartupWork();
    work.splash_pending = GetPrefs().GetBool("Show splashscreen");
    // An additional window takes the lines of copies that ended without
    // clearing them too: the running copies' lines stay theirs.
    work.recovery_lines = ConsumeRecoveryIndex(RecoveryIndexPath());
    CollectStartupDocuments(m_document_path, GetPrefs(), work);
    work.startup_step_pending = true;
    // Shown once the documents are open: a notice never holds up the
    // script the writer asked for.
    work.backup_reminder_pending = GetPrefs().GetBool("Warnings/Backup");
    if (under_process_test)
        StartProcessProbe();
    return true;
}

void VLApp::OnIdleServeHandOver(wxIdleEvent& event)
{
    event.Skip();
    if (m_handover_server != nullptr && m_handover_server->PendingCount() > 0)
        m_handover_server->ServePending();
}

void VLApp::StartProcessProbe()
{
    m_probe_timer = std::make_unique<wxTimer>();
    m_probe_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (gMainFrame == nullptr || !gMainFrame->HaveStartupDocumentsOpened())
            return;
        m_probe_timer->Stop();
        RunStartedProcessProbe(*gMainFrame);
    });
    m_probe_timer->Start(100);
}

void VLApp::OnFatalException()
{
    WriteCrashReport(CrashContext::Exception, 20);
}

int VLApp::OnRun()
{
    // The process that handed its document over has nothing to run: the
    // toolkit would report the end of a failed start (255) for it.
    if (m_handed_over)
        return 0;
    return wxApp::OnRun();
}

int VLApp::OnExit()
{
    // The timer goes with the toolkit.
    if (m_library_log_timer != nullptr && m_library_log_timer->IsRunning())
        AppLog(LibraryVersionLine());
    m_library_log_timer.reset();
    m_probe_timer.reset();
    m_font_warm_up.Finish();
    AppLog("Application shutting down");
    m_handover_server.reset();
    m_first_instance_lock.Release();
    m_instance_lock.Release();
    // The locale goes before the toolkit shuts down.
    ResetLocale();
    FreeUnicodeTable();
    const int code = wxApp::OnExit();
    gApplicationLog = nullptr;
    m_log.reset();
    return code;
}
