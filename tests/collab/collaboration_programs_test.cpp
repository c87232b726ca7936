// End to end: the relay program and two real programs on the test display
// under a window manager. The first hosts a script, the second joins with
// the session ID the first copied, is approved, and a character typed in
// the first appears on the second's screen. The time it takes from the end
// of the typing run to the first change of the second program's window is
// measured and printed (not asserted: the machine is shared).
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool HaveCommand(const char* name)
{
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

// A child process with its output in a file; killed when it goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env, const wxString& output)
    {
        std::vector<std::string> env;
        // The extra entries take the place of the test's own.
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
        if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

std::string RunCommand(const std::string& command)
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

void Xdo(const std::string& arguments)
{
    std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str());
}

// With ORVANE_COLLAB_SHOTS naming a folder, the screen at each step goes
// there as a picture, to see what a failing run saw.
void Shot(const char* name)
{
    const char* folder = std::getenv("ORVANE_COLLAB_SHOTS");
    if (folder != nullptr)
        std::system(("xwd -root | convert xwd:- " + std::string(folder) + "/" + name + ".png").c_str());
}

// The visible window of that title, activated; empty after a
// wait without one.
std::string ActivateWindow(const std::string& title)
{
    std::string id = RunCommand("timeout 20 xdotool search --sync --onlyvisible --name '^" + title + "$' | tail -1");
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    if (!id.empty())
        Xdo("windowactivate --sync " + id);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return id;
}

std::string ReadFile(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text.utf8_string();
}

// Waits until the file holds the text.
bool WaitForText(const wxString& path, const std::string& text, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (ReadFile(path).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The pixels of a band of the window (the script's first lines).
std::vector<unsigned long> Grab(Display* display, unsigned long window)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, window, 0, 60, 600, 300, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

}  // namespace

TEST(CollaborationPrograms, ATypedCharacterReachesTheOtherProgramThroughTheRelay)
{
    if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox"))
        GTEST_SKIP() << "needs a display, xdotool and openbox";
    const wxString folder = MakeTestFolder();
    Child window_manager({"/usr/bin/openbox"}, {}, folder + "/openbox.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    const wxString relay_log = folder + "/relay.log";
    Child relay({ORVANE_COLLABRELAY_PROGRAM, "--port", "0"}, {}, relay_log);
    ASSERT_TRUE(WaitForText(relay_log, "listening on ", 10));
    const std::string log = ReadFile(relay_log);
    const std::string port = std::to_string(std::atoi(log.c_str() + log.find("listening on ") + 13));

    // Each program has its own settings and user data: its name, the
    // relay's port, a window of its own half of the screen.
    const char* names[] = {"Ann", "Bea"};
    std::vector<std::unique_ptr<Child>> programs;
    std::string windows[2];
    for (int k = 0; k < 2; ++k) {
        const wxString home = folder + "/" + names[k];
        wxFileName::Mkdir(home + "/config/Orvane", 0700, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(home + "/data", 0700, wxPATH_MKDIR_FULL);
        wxFFile conf(home + "/config/Orvane/Orvane.conf", "w");
        conf.Write(wxString::Format("Name=%s\nShow start page=0\n[Warnings]\nBackup=0\nCollaboration=0\n"
                                    "[Collaboration]\nPort=%s\n[Application window]\nMaximized=0\nXpos=%d\n"
                                    "Ypos=0\nWidth=640\nHeight=700\n",
                                    names[k], port, k * 640));
        conf.Close();
        programs.push_back(std::make_unique<Child>(
            std::vector<std::string>{ORVANE_PROGRAM},
            std::vector<std::string>{"XDG_CONFIG_HOME=" + (home + "/config").utf8_string(),
                                     "XDG_DATA_HOME=" + (home + "/data").utf8_string(), "LSAN_OPTIONS=detect_leaks=0"},
            home + "/out.log"));
        // The main window is the program's visible window as tall as the
        // settings say (the splash screen is lower); one program starts
        // after the other, so that no splash takes the other's keys.
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (windows[k].empty() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::string found = RunCommand("xdotool search --all --onlyvisible --pid " +
                                                 std::to_string(programs[k]->Pid()) + " --name '^Orvane$'");
            size_t at = 0;
            while (at < found.size()) {
                const size_t line_end = found.find('\n', at);
                const std::string id = found.substr(at, line_end - at);
                at = line_end == std::string::npos ? found.size() : line_end + 1;
                const std::string geometry = RunCommand("xdotool getwindowgeometry " + id);
                const size_t size_at = geometry.find("Geometry: ");
                const size_t by = geometry.find('x', size_at == std::string::npos ? 0 : size_at);
                if (!id.empty() && by != std::string::npos && std::atoi(geometry.c_str() + by + 1) >= 600)
                    windows[k] = id;
            }
        }
        ASSERT_FALSE(windows[k].empty()) << names[k];
        // Side by side, so that the guest's window stays in view.
        Xdo("windowmove " + windows[k] + " " + std::to_string(k * 640) + " 0");
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    std::printf("windows %s %s\n", windows[0].c_str(), windows[1].c_str());
    Shot("1-started");
    const std::string& host = windows[0];
    const std::string& guest = windows[1];

    // The host writes a scene and shares it, leaving the dated copy
    // unsaved; the session ID goes to the clipboard with the copy button.
    Xdo("windowactivate --sync " + host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdo("mousemove --window " + host + " 200 400 click 1");
    Xdo("type --delay 10 'INT. BARN - NIGHT'");
    Xdo("key Return");
    Xdo("type --delay 10 'The door opens.'");
    Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key s");
    ASSERT_FALSE(ActivateWindow("Save document").empty());
    Xdo("key Escape");
    Shot("2-hosting");
    ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
    ASSERT_FALSE(ActivateWindow("Collaboration Started").empty());
    Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The guest joins with the pasted line; the host approves.
    Xdo("windowactivate --sync " + guest);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key j");
    ASSERT_FALSE(ActivateWindow("Join Collaboration").empty());
    Xdo("key ctrl+v");
    Xdo("key Return");
    Shot("3-joining");
    ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
    ASSERT_FALSE(ActivateWindow("Confirm Collaborator").empty());
    Xdo("key alt+a");
    ASSERT_TRUE(WaitForText(relay_log, "admits p2", 20));
    Shot("4-joined");
    // The chat windows float over the script views: they go below them, so
    // that the guest's script stays in view for the measurement.
    {
        const std::string chats = RunCommand("xdotool search --onlyvisible --name '^Collaboration - '");
        size_t at = 0;
        int row = 0;
        while (at < chats.size()) {
            const size_t line_end = chats.find('\n', at);
            const std::string id = chats.substr(at, line_end - at);
            at = line_end == std::string::npos ? chats.size() : line_end + 1;
            if (!id.empty())
                Xdo("windowmove " + id + " " + std::to_string(640 * row++) + " 700");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    // The host types one character. The guest's notice that the host is
    // typing comes at once and then stays still for seconds; meanwhile the
    // end of the run (a caret move, well before the run's own 5 seconds)
    // sends the character, and the guest's window changes as it arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdo("windowactivate --sync " + host);
    Xdo("mousemove --window " + host + " 200 400 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key ctrl+End");
    Xdo("type W");
    ASSERT_TRUE(WaitForText(relay_log, "TYPING", 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // A grab of a window that went away is an empty picture, not the end
    // of the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const unsigned long guest_window = std::stoul(guest);
    std::vector<unsigned long> before = Grab(display, guest_window);
    for (int k = 0; k < 10 && Grab(display, guest_window) != before; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        before = Grab(display, guest_window);
    }
    EXPECT_EQ(ReadFile(relay_log).find("TYPED"), std::string::npos) << "the run ended before the measurement";
    ASSERT_FALSE(before.empty());
    const auto sent = Clock::now();
    Xdo("key Left");
    bool changed = false;
    while (Clock::now() - sent < std::chrono::seconds(10)) {
        if (Grab(display, guest_window) != before) {
            changed = true;
            break;
        }
    }
    const auto shown = Clock::now();
    Shot("5-typed");
    XCloseDisplay(display);
    EXPECT_TRUE(changed);
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(shown - sent).count();
    std::printf("collaboration: a typed character reached the other program's screen in %lld ms "
                "(from the key that ends the typing run, through the relay)\n",
                ms);

    // The guest applied it: its log has the transaction and no resync.
    const wxString guest_log = folder + "/Bea/data/Orvane/Orvane.log";
    EXPECT_TRUE(WaitForText(guest_log, "TYPED", 5));
    EXPECT_EQ(ReadFile(guest_log).find("Punt() called"), std::string::npos);
    EXPECT_NE(ReadFile(relay_log).find("TYPED"), std::string::npos);
}
