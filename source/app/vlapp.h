// The application object: command line, start-up (log, settings, the role
// of this process among running instances, the main window and what it
// opens at its first idle time), shutdown, and the crash report on a fatal
// signal.
#pragma once

#include "app/fontwarmup.h"
#include "foundation/instancelock.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/string.h>

#include <memory>

class ApplicationLog;
class IPCServer;
class MainFrame;
class wxCmdLineParser;

class VLApp : public wxApp {
public:
    VLApp();
    ~VLApp() override;

    bool OnInit() override;
    // After a hand-over that succeeded the process ends at once with 0.
    int OnRun() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The document named on the command line (absolute), empty when none.
    const wxString& GetCommandLineDocument() const { return m_document_path; }

private:
    void LogStart();
    // Decides this process's role; false when it must end now (after a
    // hand-over, m_handed_over says whether the running instance took it).
    bool TakeInstanceRole(bool& additional);
    MainFrame* CreateMainFrame();
    // Serves hand-over requests kept until the main window was ready.
    void OnIdleServeHandOver(wxIdleEvent& event);
    // Tells a test that runs this process what it started with.
    void StartProcessProbe();

    std::unique_ptr<ApplicationLog> m_log;
    // Readies the first document's fonts and heap while the window is made.
    FontWarmUp m_font_warm_up;
    // Held by the first instance for its life: a later start that finds
    // it held hands its document over or runs as an additional instance.
    InstanceLock m_first_instance_lock;
    InstanceLock m_instance_lock;
    std::unique_ptr<wxTimer> m_library_log_timer;
    std::unique_ptr<IPCServer> m_handover_server;
    std::unique_ptr<wxTimer> m_probe_timer;
    wxString m_document_path;
    bool m_handed_over = false;
};

wxDECLARE_APP(VLApp);

// Declares the command line: "-h"/"--help" and one optional document.
void DescribeCommandLine(wxCmdLineParser& parser);

// "Library version M.m.r" of the toolkit library the program runs with.
wxString LibraryVersionLine();

// Sets the environment the toolkit reads when it starts.
void PrepareToolkitEnvironment();

// Before the toolkit starts: when the command line asks for help, prints
// the usage to standard output and returns true (the program then ends
// without a window).
bool PrintUsageIfAsked(int argc, char** argv);
