// The toolkit started for a benchmark program, as layout needs real fonts
// and drawing contexts, with the user folders in a temporary folder that
// goes again when the program ends.
#pragma once

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>
#include <string>

class BenchToolkit {
public:
    // Points the user folders at a new temporary folder; Start needs it.
    BenchToolkit()
    {
        if (mkdtemp(m_folder) == nullptr)
            return;
        m_made = true;
        setenv("XDG_CONFIG_HOME", (std::string(m_folder) + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (std::string(m_folder) + "/data").c_str(), 1);
    }
    ~BenchToolkit()
    {
        if (m_started) {
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        if (m_made)
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    BenchToolkit(const BenchToolkit&) = delete;
    BenchToolkit& operator=(const BenchToolkit&) = delete;

    // Starts the toolkit with an application that does nothing; false when
    // it cannot start.
    bool Start(const char* program)
    {
        if (!m_made)
            return false;
        wxApp::SetInstance(new App);
        int argc = 1;
        std::string name = program;
        char* argv[] = {name.data(), nullptr};
        if (!wxEntryStart(argc, argv))
            return false;
        m_started = true;
        if (!wxTheApp->CallOnInit())
            return false;
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }

private:
    class App : public wxApp {
    public:
        bool OnInit() override { return true; }
    };

    char m_folder[32] = "/tmp/orvane-bench-XXXXXX";
    bool m_made = false;
    bool m_started = false;
};
