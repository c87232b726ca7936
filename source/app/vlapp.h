// The application object: start-up, the process-wide objects, shutdown.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

#include <memory>

class ApplicationLog;
class wxCmdLineParser;
class wxSingleInstanceChecker;

class VLApp : public wxApp {
public:
    VLApp();
    ~VLApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The document named on the command line, empty when none.
    const wxString& GetCommandLineDocument() const { return m_document_path; }

private:
    std::unique_ptr<ApplicationLog> m_log;
    std::unique_ptr<wxSingleInstanceChecker> m_instance_checker;
    wxString m_document_path;
};

wxDECLARE_APP(VLApp);
