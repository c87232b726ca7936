// Real programs for the end-to-end tests of shared sessions: child
// processes that are killed when they go, X displays of their own (Xvfb
// under a window manager), a screen driven with xdotool, a writer's program
// with its own user folders, and the text of a display's clipboard (with
// delay_proxy.h, a writer far away).
// Includes Xlib: a file that includes this is kept out of unity batches.
#pragma once

#include "collab/delay_proxy.h"
#include "collab/test_word.h"
#include "harness/screen_capture.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace program_harness {

using Clock = std::chrono::steady_clock;

inline bool HaveCommand(const char* name)
{
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// A child process with its output in a file; killed when it goes. The
// extra environment entries take the place of the test's own; a descriptor
// to pass, when given, is the child's descriptor 3.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env, const wxString& output,
          int pass_fd = -1)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            const std::string key = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& extra : extra_env)
                replaced = replaced || extra.compare(0, key.size(), key) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = output.utf8_string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (pass_fd >= 0)
            posix_spawn_file_actions_adddup2(&actions, pass_fd, 3);
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return m_pid; }
    // Ends it at once (SIGKILL), as a crash would.
    void Kill()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
};

inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// The lines of a command's output, empty ones left out.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t line_end = text.find('\n', at);
        const std::string line = text.substr(at, line_end - at);
        at = line_end == std::string::npos ? text.size() : line_end + 1;
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// How often the piece occurs in the text, overlaps counted.
inline size_t Count(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The file's bytes (UTF-8 text); a program may be writing it meanwhile,
// so it is read as far as it goes rather than to a length told first.
inline std::string ReadFile(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits until the file holds the text (at or after the offset).
inline bool WaitForText(const wxString& path, const std::string& text, int seconds, size_t from = 0)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (ReadFile(path).find(text, from) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Waits until the file has stopped growing for a while: the programs have
// said what they had to say.
inline bool WaitForQuiet(const wxString& path, int quiet_ms, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    size_t size = ReadFile(path).size();
    auto still_since = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const size_t now = ReadFile(path).size();
        if (now != size) {
            size = now;
            still_since = Clock::now();
        } else if (Clock::now() - still_since > std::chrono::milliseconds(quiet_ms)) {
            return true;
        }
    }
    return false;
}

// An X display of its own (Xvfb picks a free number and reports it once it
// takes connections) with a window manager on it, so that windows take the
// focus as on a desktop; both end with it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const wxString& folder)
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_server = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                                                    "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                           std::vector<std::string>{}, folder + "/xvfb.log", ready[1]);
        close(ready[1]);
        std::string number;
        pollfd polled{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&polled, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (number.empty())
            return;
        m_name = ":" + number;
        // xdotool presses and releases each key; on a busy machine the
        // release can come later than the server's repeat delay, and the
        // key would be typed twice, which no writer's hand does.
        if (Display* display = XOpenDisplay(m_name.c_str())) {
            XAutoRepeatOff(display);
            XCloseDisplay(display);
        }
        m_window_manager = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/openbox"},
                                                   std::vector<std::string>{"DISPLAY=" + m_name},
                                                   folder + "/openbox.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~VirtualDisplay()
    {
        m_window_manager.reset();
        m_server.reset();
    }
    // ":N"; empty when the server did not start.
    const std::string& Name() const { return m_name; }

private:
    std::unique_ptr<Child> m_server;
    std::unique_ptr<Child> m_window_manager;
    std::string m_name;
};

// The text that the display's clipboard holds, asked of the program that
// owns it; empty when nobody answers within a few seconds.
inline std::string ClipboardText(const std::string& display_name)
{
    Display* display = XOpenDisplay(display_name.c_str());
    if (display == nullptr)
        return std::string();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "ORVANE_TEST_CLIPBOARD", False);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    std::string text;
    const auto end = Clock::now() + std::chrono::seconds(5);
    bool answered = false;
    while (!answered && Clock::now() < end) {
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            answered = true;
            if (event.xselection.property == None)
                break;
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type, &format,
                                   &count, &after, &data) == Success &&
                data != nullptr) {
                text.assign(reinterpret_cast<const char*>(data), count);
                XFree(data);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

// With ORVANE_COLLAB_SHOTS naming a folder, the test's own screen at each
// step goes there as a picture, to see what a failing run saw: the server's
// own pixels (see screen_capture.h for why not xwd).
inline void Shot(const char* name)
{
    const char* folder = std::getenv("ORVANE_COLLAB_SHOTS");
    if (folder != nullptr)
        SaveScreenCapture(wxString::FromUTF8(folder) + "/" + name + ".png");
}

// One X display driven as a person would, through xdotool: the display the
// test runs on, or the one named.
class Desktop {
public:
    explicit Desktop(std::string display = std::string())
        : m_prefix(display.empty() ? std::string() : "DISPLAY=" + display + " ")
    {
    }

    void Xdo(const std::string& arguments) const
    {
        std::system((m_prefix + "xdotool " + arguments + " > /dev/null 2>&1").c_str());
    }
    std::string XdoOutput(const std::string& arguments) const
    {
        return RunCommand(m_prefix + "xdotool " + arguments + " 2>/dev/null");
    }

    // The visible window of that title; empty after a wait without one.
    // The search runs again until then: xdotool ends with an X error when a
    // window it looks at goes away meanwhile, as tooltips and popups do.
    std::string FindVisibleWindow(const std::string& title, int seconds) const
    {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        do {
            std::string id = XdoOutput("search --onlyvisible --name '^" + title + "$' | tail -1");
            while (!id.empty() && id.back() == '\n')
                id.pop_back();
            if (!id.empty())
                return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (Clock::now() < end);
        return std::string();
    }

    // The visible window of that title, activated; empty after a wait
    // without one.
    std::string ActivateWindow(const std::string& title) const
    {
        const std::string id = FindVisibleWindow(title, 20);
        if (!id.empty())
            Xdo("windowactivate --sync " + id);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return id;
    }

    // Makes the window the active one and waits until it is: a program that
    // has only just started may still take the focus to its own window.
    void Focus(const std::string& id) const
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        do {
            Xdo("windowactivate --sync " + id);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::string active = XdoOutput("getactivewindow");
            while (!active.empty() && active.back() == '\n')
                active.pop_back();
            if (active == id)
                return;
        } while (Clock::now() < end);
    }

    // Presses the key in the window until the window of that title shows:
    // on a busy machine the window manager may still have given the focus
    // to another window (a chat window that came up) when the key went.
    // While the question is up, its main window takes no close request, so
    // a late key asks nothing twice. A click first, when asked, puts the
    // keyboard in the script.
    void PressUntilShown(const std::string& window, const std::string& key, const std::string& title,
                         bool click) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Focus(window);
            if (click)
                Xdo("mousemove --window " + window + " 200 400 click 1");
            Xdo("key " + key);
            if (!FindVisibleWindow(title, 8).empty())
                return;
        }
    }

    // Picks an item of the window's Collaborate menu by its key and waits
    // for the window it opens; a loaded machine may open the menu only
    // after the key went, so the menu is closed and tried again until that
    // window shows.
    void PickCollaborateItem(const std::string& window, const std::string& key, const std::string& title) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Focus(window);
            Xdo("key alt+c");
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + 700 * attempt));
            Xdo("key " + key);
            if (!FindVisibleWindow(title, 10).empty())
                return;
            Xdo("key Escape");
            Xdo("key Escape");
        }
    }

    // Waits until no visible window has that title. A search that xdotool
    // ended with an X error finds nothing too: gone means two searches in a
    // row found nothing.
    bool WaitForWindowGone(const std::string& title, int seconds) const
    {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        int empty = 0;
        while (Clock::now() < end) {
            empty = XdoOutput("search --onlyvisible --name '^" + title + "$'").empty() ? empty + 1 : 0;
            if (empty == 2)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Answers the window of that title with the keys (each xdotool key
    // argument its own command) and waits for it to go. A window that has
    // only just come up may not take keys yet: the keys go again while it
    // stays. The picture, when named, is taken just before the keys.
    void Answer(const std::string& title, const std::vector<std::string>& keys, const char* shot = nullptr) const
    {
        ASSERT_FALSE(ActivateWindow(title).empty()) << title;
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (attempt > 0 && ActivateWindow(title).empty())
                return;
            if (shot != nullptr && attempt == 0)
                Shot(shot);
            for (const std::string& key : keys)
                Xdo(key);
            if (WaitForWindowGone(title, 4))
                return;
        }
        FAIL() << title << " did not go";
    }

    // Answers a file chooser with a whole path typed into its name box.
    void ChooseFile(const std::string& title, const wxString& path) const
    {
        const wxFileName chosen(path);
        const std::string shot =
            "chooser-" + chosen.GetDirs().Last().utf8_string() + "-" + chosen.GetName().utf8_string();
        Answer(title, {"key ctrl+a", "type --delay 5 '" + path.utf8_string() + "'", "sleep 0.3", "key Return"},
               shot.c_str());
    }

    // The visible windows of the process whose title holds the text.
    std::vector<std::string> WindowsOf(pid_t pid, const std::string& title) const
    {
        return Lines(XdoOutput("search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + title + "'"));
    }

    // With ORVANE_COLLAB_SHOTS naming a folder, this display's screen goes
    // there as a picture (the root window read in one piece).
    void Shot(const std::string& name) const
    {
        const char* folder = std::getenv("ORVANE_COLLAB_SHOTS");
        if (folder != nullptr && !m_prefix.empty())
            std::system((m_prefix + "import -window root '" + folder + "/" + name + ".png' > /dev/null 2>&1").c_str());
        else if (folder != nullptr)
            program_harness::Shot(name.c_str());
    }

    // The titles of the visible windows, for a failure's message.
    std::string Titles() const
    {
        std::string seen;
        for (const std::string& id : Lines(XdoOutput("search --onlyvisible --name '.'")))
            seen += "[" + XdoOutput("getwindowname " + id) + "] ";
        std::erase(seen, '\n');
        return seen;
    }

private:
    std::string m_prefix;
};

// What a failed wait for a writer's file saw: the titles of the visible
// windows, the files of the writer's folder and the end of its program's log.
inline std::string WhatWasThere(const Desktop& desktop, const wxString& home)
{
    std::string seen = "windows: " + desktop.Titles();
    seen += "\nfiles: " + RunCommand("ls -A '" + home.utf8_string() + "' | tr '\\n' ' '");
    seen += "\nlog:\n" + RunCommand("tail -n 20 '" + home.utf8_string() + "/data/Orvane/Orvane.log'");
    return seen;
}

// One writer's program: settings and user data in a folder of its own (its
// name, the relay's port, its window's place), on a display. The log is
// home/data/Orvane/Orvane.log.
struct WriterSetup {
    wxString home;
    std::string name;
    std::string port;
    bool notices = false;
    int x = 0;
    int width = 640;
    int height = 700;
    // The display; empty for the test's own.
    std::string display;
    // Opened at the start, when given.
    wxString script;
    // The home folder is HOME too, not only the settings' and data's.
    bool own_home = false;
};

// Starts the relay with the tests' word in a file of the folder, its log
// in relay_log.
inline std::unique_ptr<Child> StartRelayWithWord(const wxString& folder, const wxString& relay_log)
{
    const wxString word_file = folder + "/relay-word";
    wxFFile word(word_file, "w");
    word.Write(wxString(kTestSecurityWord) + "\n");
    word.Close();
    return std::make_unique<Child>(
        std::vector<std::string>{ORVANE_COLLABRELAY_PROGRAM, "--port", "0", "--word-file", word_file.utf8_string()},
        std::vector<std::string>{}, relay_log);
}

inline wxString WriterLog(const wxString& home)
{
    return home + "/data/Orvane/Orvane.log";
}

// Starts the program and waits for its main window; its id, or empty after
// a minute without one. One program starts after the other on a display,
// so that no splash takes the other's keys.
inline std::string StartWriter(const WriterSetup& setup, std::unique_ptr<Child>& program)
{
    const wxString& home = setup.home;
    wxFileName::Mkdir(home + "/config/Orvane", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(home + "/data", 0700, wxPATH_MKDIR_FULL);
    wxFFile conf(home + "/config/Orvane/Orvane.conf", "w");
    conf.Write(wxString::Format("Name=%s\nShow start page=0\n[Warnings]\nBackup=0\nCollaboration=%d\n"
                                "[Collaboration]\nPort=%s\nSecurity word=%s\n[Application window]\nMaximized=0\nXpos=%d\n"
                                "Ypos=0\nWidth=%d\nHeight=%d\n",
                                setup.name, setup.notices ? 1 : 0, setup.port, kTestSecurityWord, setup.x, setup.width, setup.height));
    conf.Close();
    std::vector<std::string> argv{ORVANE_PROGRAM};
    if (!setup.script.empty())
        argv.push_back(setup.script.utf8_string());
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + (home + "/config").utf8_string(),
                                 "XDG_DATA_HOME=" + (home + "/data").utf8_string(), "LSAN_OPTIONS=detect_leaks=0"};
    if (setup.own_home) {
        env.push_back("HOME=" + home.utf8_string());
        env.push_back("XDG_CACHE_HOME=" + (home + "/cache").utf8_string());
    }
    if (!setup.display.empty())
        env.push_back("DISPLAY=" + setup.display);
    program = std::make_unique<Child>(argv, env, home + "/out.log");
    const Desktop desktop(setup.display);
    // The main window is the program's visible window as tall as the
    // settings say (the splash screen is lower).
    std::string window;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (window.empty() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (const std::string& id : desktop.WindowsOf(program->Pid(), "Orvane")) {
            const std::string geometry = desktop.XdoOutput("getwindowgeometry " + id);
            const size_t size_at = geometry.find("Geometry: ");
            const size_t by = geometry.find('x', size_at == std::string::npos ? 0 : size_at);
            if (by != std::string::npos && std::atoi(geometry.c_str() + by + 1) >= setup.height - 100)
                window = id;
        }
    }
    if (window.empty())
        return window;
    // The start ends with the first document: a program without a script
    // shows its splash only after its main window, and makes a new document
    // when the splash goes, taking the focus then.
    if (!WaitForText(WriterLog(home), "Creating document", 60))
        return std::string();
    // Its splash goes a few seconds later and may hand the focus to the
    // main window when it does: the test goes on once it is gone.
    const auto splash_by = Clock::now() + std::chrono::seconds(20);
    while (desktop.WindowsOf(program->Pid(), "Orvane").size() > 1 && Clock::now() < splash_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    desktop.Xdo("windowmove " + window + " " + std::to_string(setup.x) + " 0");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return window;
}

}  // namespace program_harness
