// The program itself run as a separate process, as a writer starts it:
// with its own settings and data folders, a report file it writes its
// state to (see InstallProcessTestHook), and waits that poll that report.
#pragma once

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <chrono>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// The program beside the test executable in the build tree.
inline wxString ProgramPath()
{
    char buffer[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const wxFileName self(wxString::FromUTF8(buffer, n > 0 ? static_cast<size_t>(n) : 0));
    wxFileName program(self.GetPath() + "/../source/orvane");
    program.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return program.GetFullPath();
}

// Writes settings into the settings file of the processes that use home.
inline void WriteProgramSettings(const wxString& home,
                                 const std::map<std::string, std::string>& values)
{
    const wxString folder = home + "/config/Orvane";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    wxFileConfig config(wxString(), wxString(), folder + "/Orvane.conf", wxString(),
                        wxCONFIG_USE_LOCAL_FILE);
    for (const auto& [key, value] : values)
        config.Write(wxString::FromUTF8(key), wxString::FromUTF8(value));
    config.Flush();
}

class ProgramProcess {
public:
    // home holds the settings and data folders that the process uses.
    ProgramProcess(const wxString& home, const wxString& report) : m_home(home), m_report(report) {}
    ~ProgramProcess() { Kill(); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program in folder with the arguments and extra variables.
    bool Start(const std::vector<std::string>& arguments, const wxString& folder,
               const std::map<std::string, std::string>& variables = {})
    {
        std::map<std::string, std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const size_t equals = text.find('=');
            if (equals != std::string::npos)
                env[text.substr(0, equals)] = text.substr(equals + 1);
        }
        env["XDG_CONFIG_HOME"] = (m_home + "/config").utf8_string();
        env["XDG_DATA_HOME"] = (m_home + "/data").utf8_string();
        env["ORVANE_TEST_REPORT"] = m_report.utf8_string();
        // A process that is killed or ends early is no leak report.
        env["ASAN_OPTIONS"] = "detect_leaks=0";
        for (const auto& [name, value] : variables)
            env[name] = value;
        std::vector<std::string> env_text;
        for (const auto& [name, value] : env)
            env_text.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& text : env_text)
            envp.push_back(text.data());
        envp.push_back(nullptr);
        std::string program = ProgramPath().utf8_string();
        std::vector<std::string> args_text = {program};
        args_text.insert(args_text.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : args_text)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string cwd = folder.utf8_string();
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        const int failed =
            posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            m_pid = -1;
        return m_pid > 0;
    }

    // The process id while it runs (-1 before the start and after the end).
    long Pid() const { return static_cast<long>(m_pid); }

    // The lines of the report so far.
    wxArrayString ReportLines() const
    {
        wxString text;
        if (wxFileName::FileExists(m_report))
            wxFFile(m_report, "rb").ReadAll(&text, wxConvUTF8);
        return wxSplit(text.Trim(), '\n', '\0');
    }

    // Waits (up to a minute: a sanitized build starts slowly on a busy
    // machine) for a report line that starts with prefix; the line, or
    // empty when it never came.
    wxString WaitForLine(const wxString& prefix) const
    {
        for (int i = 0; i < 600; ++i) {
            for (const wxString& line : ReportLines()) {
                if (line.StartsWith(prefix))
                    return line;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return wxString();
    }

    // Waits for the process to end by itself; its exit status, or -1.
    int WaitForExit()
    {
        for (int i = 0; i < 600 && m_pid > 0; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    // Whether the process has not ended (nor been waited for) yet.
    bool IsRunning()
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != 0) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    // Ends the process at once, as a crash would.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    wxString m_home;
    wxString m_report;
    pid_t m_pid = -1;
};
