// End to end: the relay program and two real programs on the test display
// under a window manager. The first hosts a script, the second joins with
// the session ID the first copied, is approved, and a character typed in
// the first appears on the second's screen. The time it takes from the end
// of the typing run to the first change of the second program's window is
// measured and printed (not asserted: the machine is shared).
#include "collab/collab_fixture.h"
#include "documents/document.h"
#include "documents/script_document_views.h"
#include "fixtures/screenplay_builder.h"
#include "harness/screen_capture.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>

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

// The lines of a command's output, empty ones left out.
std::vector<std::string> Lines(const std::string& text)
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

void Xdo(const std::string& arguments)
{
    std::system(("xdotool " + arguments + " > /dev/null 2>&1").c_str());
}

// With ORVANE_COLLAB_SHOTS naming a folder, the screen at each step goes
// there as a picture, to see what a failing run saw: the server's own
// pixels (see screen_capture.h for why not xwd).
void Shot(const char* name)
{
    const char* folder = std::getenv("ORVANE_COLLAB_SHOTS");
    if (folder != nullptr)
        SaveScreenCapture(wxString::FromUTF8(folder) + "/" + name + ".png");
}

// The visible window of that title; empty after a wait without one. The
// search runs again until then: xdotool ends with an X error when a window
// it looks at goes away meanwhile, as tooltips and popups do.
std::string FindVisibleWindow(const std::string& title, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    do {
        std::string id = RunCommand("xdotool search --onlyvisible --name '^" + title + "$' | tail -1");
        while (!id.empty() && id.back() == '\n')
            id.pop_back();
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (Clock::now() < end);
    return std::string();
}

// The visible window of that title, activated; empty after a
// wait without one.
std::string ActivateWindow(const std::string& title)
{
    const std::string id = FindVisibleWindow(title, 20);
    if (!id.empty())
        Xdo("windowactivate --sync " + id);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return id;
}

// Makes the window the active one and waits until it is: a program that
// has only just started may still take the focus to its own window.
void Focus(const std::string& id)
{
    const auto end = Clock::now() + std::chrono::seconds(10);
    do {
        Xdo("windowactivate --sync " + id);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::string active = RunCommand("xdotool getactivewindow");
        while (!active.empty() && active.back() == '\n')
            active.pop_back();
        if (active == id)
            return;
    } while (Clock::now() < end);
}

// Presses the key in the window until the window of that title shows: on a
// busy machine the window manager may still have given the focus to
// another window (a chat window that came up) when the key went. While the
// question is up, its main window takes no close request, so a late key
// asks nothing twice.
// A click first, when asked, puts the keyboard in the script.
void PressUntilShown(const std::string& window, const std::string& key, const std::string& title, bool click)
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

// Picks an item of the window's Collaborate menu by its key and waits for
// the window it opens; a loaded machine may open the menu only after the
// key went, so the menu is closed and tried again until that window shows.
void PickCollaborateItem(const std::string& window, const std::string& key, const std::string& title)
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

std::string ReadFile(const wxString& path)
{
    return ReadUtf8File(path).utf8_string();
}

// Waits until the file holds the text (at or after the offset).
bool WaitForText(const wxString& path, const std::string& text, int seconds, size_t from = 0)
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
bool WaitForQuiet(const wxString& path, int quiet_ms, int seconds)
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

// Waits until no visible window has that title. A search that xdotool
// ended with an X error finds nothing too: gone means two searches in a
// row found nothing.
bool WaitForWindowGone(const std::string& title, int seconds)
{
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int empty = 0;
    while (Clock::now() < end) {
        empty = RunCommand("xdotool search --onlyvisible --name '^" + title + "$'").empty() ? empty + 1 : 0;
        if (empty == 2)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Answers the window of that title with the keys (each xdotool key
// argument its own command) and waits for it to go. A window that has only
// just come up may not take keys yet: the keys go again while it stays.
// The picture, when named, is taken just before the keys.
void Answer(const std::string& title, const std::vector<std::string>& keys, const char* shot = nullptr)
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

// What a failed wait for a writer's file saw: the titles of the visible
// windows, the files of the writer's folder and the end of its program's log.
std::string WhatWasThere(const wxString& home)
{
    std::string seen = "windows: " +
                       RunCommand("for w in $(xdotool search --onlyvisible --name '.'); do "
                                  "printf '[%s] ' \"$(xdotool getwindowname $w)\"; done");
    seen += "\nfiles: " + RunCommand("ls -A '" + home.utf8_string() + "' | tr '\\n' ' '");
    seen += "\nlog:\n" + RunCommand("tail -n 20 '" + home.utf8_string() + "/data/Orvane/Orvane.log'");
    return seen;
}

// Answers a file chooser with a whole path typed into its name box.
void ChooseFile(const std::string& title, const wxString& path)
{
    const wxFileName chosen(path);
    const std::string shot = "chooser-" + chosen.GetDirs().Last().utf8_string() + "-" + chosen.GetName().utf8_string();
    Answer(title, {"key ctrl+a", "type --delay 5 '" + path.utf8_string() + "'", "sleep 0.3", "key Return"},
           shot.c_str());
}

// The document of a saved file, as both copies must have it.
wxString SavedScript(const wxString& path, wxWindow* parent)
{
    // Not there yet: loading would say so in a message box.
    if (!wxFileExists(path))
        return "no file " + path;
    Document document(parent, "saved");
    if (!document.Load(path))
        return "cannot load " + path;
    return ComparableXml(*document.GetScreenplay(), false);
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

// The relay program and two programs, Ann's on the left half of the screen
// and Bea's on the right, under a window manager.
class CollaborationPrograms : public ::testing::Test {
protected:
    // With notices, both programs show the one-time collaboration notice;
    // the host opens the script file when one is given.
    void StartPrograms(bool notices, const wxString& host_script = wxString())
    {
        // A selection this process still owns from an earlier test would
        // never be answered (nothing runs its event loop now), and the
        // programs would wait on it when they look at the clipboard.
        for (const bool primary : {false, true}) {
            wxTheClipboard->UsePrimarySelection(primary);
            if (wxTheClipboard->Open()) {
                wxTheClipboard->Clear();
                wxTheClipboard->Close();
            }
        }
        wxTheClipboard->UsePrimarySelection(false);
        SettleEvents();
        folder = MakeTestFolder();
        window_manager = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/openbox"},
                                                 std::vector<std::string>{}, folder + "/openbox.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

        relay_log = folder + "/relay.log";
        relay = std::make_unique<Child>(std::vector<std::string>{ORVANE_COLLABRELAY_PROGRAM, "--port", "0"},
                                        std::vector<std::string>{}, relay_log);
        ASSERT_TRUE(WaitForText(relay_log, "listening on ", 10));
        const std::string log = ReadFile(relay_log);
        const std::string port = std::to_string(std::atoi(log.c_str() + log.find("listening on ") + 13));

        // Each program has its own settings and user data: its name, the
        // relay's port, a window of its own half of the screen.
        for (int k = 0; k < 2; ++k) {
            const wxString home = folder + "/" + names[k];
            wxFileName::Mkdir(home + "/config/Orvane", 0700, wxPATH_MKDIR_FULL);
            wxFileName::Mkdir(home + "/data", 0700, wxPATH_MKDIR_FULL);
            wxFFile conf(home + "/config/Orvane/Orvane.conf", "w");
            conf.Write(wxString::Format("Name=%s\nShow start page=0\n[Warnings]\nBackup=0\nCollaboration=%d\n"
                                        "[Collaboration]\nPort=%s\n[Application window]\nMaximized=0\nXpos=%d\n"
                                        "Ypos=0\nWidth=640\nHeight=700\n",
                                        names[k], notices ? 1 : 0, port, k * 640));
            conf.Close();
            std::vector<std::string> argv{ORVANE_PROGRAM};
            if (k == 0 && !host_script.empty())
                argv.push_back(host_script.utf8_string());
            programs.push_back(std::make_unique<Child>(
                argv,
                std::vector<std::string>{"XDG_CONFIG_HOME=" + (home + "/config").utf8_string(),
                                         "XDG_DATA_HOME=" + (home + "/data").utf8_string(),
                                         "LSAN_OPTIONS=detect_leaks=0"},
                home + "/out.log"));
            // The main window is the program's visible window as tall as the
            // settings say (the splash screen is lower); one program starts
            // after the other, so that no splash takes the other's keys.
            const auto end = Clock::now() + std::chrono::seconds(60);
            while (windows[k].empty() && Clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                for (const std::string& id : Lines(RunCommand("xdotool search --all --onlyvisible --pid " +
                                                              std::to_string(programs[k]->Pid()) +
                                                              " --name 'Orvane'"))) {
                    const std::string geometry = RunCommand("xdotool getwindowgeometry " + id);
                    const size_t size_at = geometry.find("Geometry: ");
                    const size_t by = geometry.find('x', size_at == std::string::npos ? 0 : size_at);
                    if (by != std::string::npos && std::atoi(geometry.c_str() + by + 1) >= 600)
                        windows[k] = id;
                }
            }
            ASSERT_FALSE(windows[k].empty()) << names[k];
            // The start ends with the first document: a program without a
            // script shows its splash only after its main window, and makes
            // a new document when the splash goes, taking the focus then
            // (keys meant for the other program would reach it).
            ASSERT_TRUE(WaitForText(home + "/data/Orvane/Orvane.log", "Creating document", 60)) << names[k];
            // Its splash goes a few seconds later and may hand the focus to
            // the main window when it does: the test goes on once it is gone.
            const auto splash_by = Clock::now() + std::chrono::seconds(20);
            while (Lines(RunCommand("xdotool search --all --onlyvisible --pid " +
                                    std::to_string(programs[k]->Pid()) + " --name 'Orvane'"))
                           .size() > 1 &&
                   Clock::now() < splash_by)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Side by side, so that the guest's window stays in view.
            Xdo("windowmove " + windows[k] + " " + std::to_string(k * 640) + " 0");
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        }
        std::printf("windows %s %s\n", windows[0].c_str(), windows[1].c_str());
    }

    // The chat window of program k, or empty.
    std::string ChatWindow(int k)
    {
        const std::vector<std::string> found =
            Lines(RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(programs[k]->Pid()) +
                             " --name '^Collaboration - '"));
        return found.empty() ? std::string() : found.back();
    }

    // The chat windows float over the script views: they go below them, so
    // that both scripts stay in view (a click meant for a script would
    // land in a chat). A window that has only just come up may still be
    // placed by the window manager after the move: each is moved again
    // until it is seen below.
    void MoveChatsBelow()
    {
        const auto end = Clock::now() + std::chrono::seconds(10);
        bool below[2] = {false, false};
        while (!(below[0] && below[1]) && Clock::now() < end) {
            for (int k = 0; k < 2; ++k) {
                const std::string id = ChatWindow(k);
                if (id.empty() || below[k])
                    continue;
                if (WindowTop(id) >= 650) {
                    below[k] = true;
                    continue;
                }
                Xdo("windowmove --sync " + id + " " + std::to_string(640 * k) + " 700");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }

    // The top of a window on the screen; -1 when xdotool cannot tell.
    static int WindowTop(const std::string& id)
    {
        const std::string geometry = RunCommand("xdotool getwindowgeometry " + id);
        const size_t at = geometry.find("Position: ");
        if (at == std::string::npos)
            return -1;
        const size_t comma = geometry.find(',', at);
        return comma == std::string::npos ? -1 : std::atoi(geometry.c_str() + comma + 1);
    }

    const char* names[2] = {"Ann", "Bea"};
    wxString folder;
    wxString relay_log;
    std::unique_ptr<Child> window_manager;
    std::unique_ptr<Child> relay;
    std::vector<std::unique_ptr<Child>> programs;
    std::string windows[2];
};

}  // namespace

TEST_F(CollaborationPrograms, ATypedCharacterReachesTheOtherProgramThroughTheRelay)
{
    if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox"))
        GTEST_SKIP() << "needs a display, xdotool and openbox";
    ASSERT_NO_FATAL_FAILURE(StartPrograms(false));
    Shot("1-started");
    const std::string& host = windows[0];
    const std::string& guest = windows[1];

    // The host writes a scene and shares it, leaving the dated copy
    // unsaved; the session ID goes to the clipboard with the copy button.
    Focus(host);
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
    MoveChatsBelow();

    // The host types one character. The guest's notice that the host is
    // typing comes at once and then stays still for seconds; meanwhile the
    // end of the run (a caret move, well before the run's own 5 seconds)
    // sends the character, and the guest's window changes as it arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Focus(host);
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

    // The guest applied it: its log has the transaction (typed text goes
    // with its format, as an insertion) and no resync.
    const wxString guest_log = folder + "/Bea/data/Orvane/Orvane.log";
    EXPECT_TRUE(WaitForText(guest_log, "INSERT", 5));
    EXPECT_EQ(ReadFile(guest_log).find("Punt() called"), std::string::npos);
    EXPECT_NE(ReadFile(relay_log).find("INSERT"), std::string::npos);
}

// The whole session as two writers live it: Ann hosts her script through
// the notice and the save chooser, Bea joins with the session ID and Ann
// approves her; both type in scenes of their own at the same time and chat;
// Bea leaves; both save, and the two saved scripts are the same and hold
// both writers' words.
TEST_F(CollaborationPrograms, TwoWritersShareASessionFromStartToSavedCopies)
{
    if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox"))
        GTEST_SKIP() << "needs a display, xdotool and openbox";
    const auto began = Clock::now();
    const wxString scripts = MakeTestFolder();
    // The test's own documents: the script Ann opens and the two copies
    // read back.
    ScopedScriptDocumentViews views;
    wxFrame documents(nullptr, wxID_ANY, "documents");
    {
        Document script(&documents, "Pilot");
        FillScreenplay(*script.GetScreenplay(), {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                                 {Element::Action, "The door opens."},
                                                 {Element::SceneHeading, "EXT. FIELD - DAY"},
                                                 {Element::Action, "Wind bends the grass."},
                                                 {Element::SceneHeading, "INT. KITCHEN - MORNING"},
                                                 {Element::Action, "A kettle whistles."}});
        ASSERT_TRUE(script.Save(scripts + "/Pilot.orvane"));
    }
    ASSERT_TRUE(SavedScript(scripts + "/Pilot.orvane", &documents).Contains("KITCHEN"));
    ASSERT_NO_FATAL_FAILURE(StartPrograms(true, scripts + "/Pilot.orvane"));
    const std::string& host = windows[0];
    const std::string& guest = windows[1];
    const wxString host_copy = folder + "/Ann/shared.orvane";
    const wxString guest_copy = folder + "/Bea/joined.orvane";
    Shot("e2e-1-started");

    // Ann shares her script: the notice, the chooser for the dated copy,
    // and the session ID copied from the window that tells it.
    Focus(host);
    Xdo("mousemove --window " + host + " 200 400 click 1");
    PickCollaborateItem(host, "s", "Collaboration");
    ASSERT_NO_FATAL_FAILURE(Answer("Collaboration", {"key Return"}, "e2e-2-notice"));
    ASSERT_NO_FATAL_FAILURE(ChooseFile("Save document", host_copy));
    const auto copy_by = Clock::now() + std::chrono::seconds(20);
    while (!SavedScript(host_copy, &documents).Contains("KITCHEN") && Clock::now() < copy_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(SavedScript(host_copy, &documents).Contains("KITCHEN"))
        << "the hosted copy was not saved\n"
        << SavedScript(host_copy, &documents).Left(1500).utf8_string() << "\n"
        << WhatWasThere(folder + "/Ann");
    ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
    ASSERT_NO_FATAL_FAILURE(
        Answer("Collaboration Started", {"key alt+c", "sleep 0.3", "key Escape"}, "e2e-3-collaboration-started"));

    // Bea joins with the pasted line; Ann approves her.
    PickCollaborateItem(guest, "j", "Collaboration");
    ASSERT_NO_FATAL_FAILURE(Answer("Collaboration", {"key Return"}));
    ASSERT_NO_FATAL_FAILURE(Answer("Join Collaboration", {"key ctrl+a", "key ctrl+v", "sleep 0.3", "key Return"},
                                   "e2e-4-join"));
    ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
    ASSERT_NO_FATAL_FAILURE(Answer("Confirm Collaborator", {"key alt+a"}, "e2e-5-confirm"));
    ASSERT_TRUE(WaitForText(relay_log, "admits p2", 20));
    // Both chat windows open on the way in.
    const auto chats_by = Clock::now() + std::chrono::seconds(20);
    std::string chats[2];
    while ((chats[0].empty() || chats[1].empty()) && Clock::now() < chats_by) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (int k = 0; k < 2; ++k)
            chats[k] = ChatWindow(k);
    }
    ASSERT_FALSE(chats[0].empty()) << "Ann's chat window";
    ASSERT_FALSE(chats[1].empty()) << "Bea's chat window";
    MoveChatsBelow();
    Shot("e2e-6-joined");

    // Ann writes in the last scene, Bea in the first, word by word in
    // turn, each ending with a new paragraph of her own.
    // Each click lands in her own scene already (the scripts are laid out
    // alike), and the keys take the caret to its end.
    Focus(host);
    Xdo("mousemove --window " + host + " 200 400 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key ctrl+End");
    Xdo("windowactivate --sync " + guest);
    Xdo("mousemove --window " + guest + " 200 228 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key ctrl+Home");
    Xdo("key Down");
    Xdo("key End");
    const std::vector<std::string> steps[2] = {
        {"type ' Ann'", "type ' writes'", "type ' here.'", "key Return", "type 'Ann adds'", "type ' a line.'", "key Left"},
        {"type ' Bea'", "type ' writes'", "type ' too.'", "key Return", "type 'Bea adds'", "type ' another.'", "key Left"}};
    // One writer after the other: while one types, the other's view is
    // read-only until the typing run ends (its last step, a caret move,
    // ends it) and the relay has passed the change on.
    for (int k = 0; k < 2; ++k) {
        Xdo("windowactivate --sync " + windows[k]);
        for (const std::string& step : steps[k])
            Xdo(step);
        EXPECT_TRUE(WaitForQuiet(relay_log, 1000, 20));
    }
    EXPECT_TRUE(WaitForQuiet(relay_log, 2000, 20));
    Shot("e2e-7-typed");

    // A line each in the chat; each saves her chat and finds both lines.
    const std::string said[2] = {"Ann says the barn is done", "Bea says the kitchen <b>too</b> & more"};
    for (int k = 0; k < 2; ++k) {
        Xdo("windowactivate --sync " + chats[k]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Xdo("type --delay 5 '" + said[k] + "'");
        Xdo("key Return");
    }
    EXPECT_TRUE(WaitForQuiet(relay_log, 1000, 10));
    Shot("e2e-8-chat");
    for (int k = 0; k < 2; ++k) {
        const wxString chat_file = folder + "/" + names[k] + "/chat.txt";
        PickCollaborateItem(windows[k], "a", "Save Chat");
        ASSERT_NO_FATAL_FAILURE(ChooseFile("Save Chat", chat_file));
        EXPECT_TRUE(WaitForText(chat_file, said[1 - k], 10)) << names[k] << ": " << ReadFile(chat_file);
        EXPECT_NE(ReadFile(chat_file).find(said[k]), std::string::npos) << names[k];
    }

    // Bea leaves without a resync.
    const size_t before_leaving = ReadFile(relay_log).size();
    PickCollaborateItem(guest, "l", "Leave Collaboration");
    ASSERT_NO_FATAL_FAILURE(Answer("Leave Collaboration", {"key alt+n"}, "e2e-9-leave"));
    ASSERT_TRUE(WaitForText(relay_log, "closed", 20, before_leaving));
    Shot("e2e-10-left");

    // Both save: Ann to the copy she started, Bea through the chooser.
    Focus(host);
    Xdo("key ctrl+s");
    Xdo("windowactivate --sync " + guest);
    Xdo("key ctrl+s");
    ASSERT_NO_FATAL_FAILURE(ChooseFile("Save document", guest_copy));
    const auto saved_by = Clock::now() + std::chrono::seconds(20);
    wxString copies[2];
    while (Clock::now() < saved_by) {
        copies[0] = SavedScript(host_copy, &documents);
        copies[1] = SavedScript(guest_copy, &documents);
        if (copies[0].Contains("Bea adds another.") && copies[1].Contains("Ann adds a line."))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    Shot("e2e-11-saved");
    EXPECT_EQ(copies[0], copies[1]) << FirstDifference(copies[0], copies[1]);
    // What the sessions could not place, when anything: the start of a
    // search for a lost edit.
    for (const char* name : names)
        for (const std::string& line : Lines(ReadFile(folder + "/" + name + "/data/Orvane/Orvane.log")))
            if (line.find("Punt") != std::string::npos || line.find("could not") != std::string::npos ||
                line.find("refused") != std::string::npos)
                std::printf("%s: %s\n", name, line.c_str());
    for (const char* words : {"The door opens. Bea writes too.", "Bea adds another.",
                              "A kettle whistles. Ann writes here.", "Ann adds a line."})
        EXPECT_TRUE(copies[0].Contains(words)) << words << "\n" << copies[0];
    std::printf("collaboration: the whole session took %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count()));
}

// Closing shared documents as writers do: Ann closes her window with its
// close box and asks for a resync before leaving, and her program ends once
// the resync is done; Bea is told that Ann left, then closes her tab with
// Ctrl+W and leaves without a resync.
TEST_F(CollaborationPrograms, ClosingTheWindowAndTheTabLeaveTheSessionAndTheOtherIsTold)
{
    if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox"))
        GTEST_SKIP() << "needs a display, xdotool and openbox";
    ASSERT_NO_FATAL_FAILURE(StartPrograms(false));
    const std::string& host = windows[0];
    const std::string& guest = windows[1];
    const wxString host_log = folder + "/Ann/data/Orvane/Orvane.log";
    const wxString guest_log = folder + "/Bea/data/Orvane/Orvane.log";

    // Ann shares an unsaved copy; Bea joins and is let in.
    Focus(host);
    Xdo("mousemove --window " + host + " 200 400 click 1");
    Xdo("type --delay 10 'INT. BARN - NIGHT'");
    PickCollaborateItem(host, "s", "Save document");
    ASSERT_NO_FATAL_FAILURE(Answer("Save document", {"key Escape"}));
    ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
    ASSERT_NO_FATAL_FAILURE(Answer("Collaboration Started", {"key alt+c", "sleep 0.3", "key Escape"}));
    PickCollaborateItem(guest, "j", "Join Collaboration");
    ASSERT_NO_FATAL_FAILURE(Answer("Join Collaboration", {"key ctrl+a", "key ctrl+v", "sleep 0.3", "key Return"}));
    ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
    ASSERT_NO_FATAL_FAILURE(Answer("Confirm Collaborator", {"key alt+a"}));
    ASSERT_TRUE(WaitForText(relay_log, "admits p2", 20));
    ASSERT_TRUE(WaitForText(guest_log, "Synchronized", 20)) << WhatWasThere(folder + "/Bea");
    MoveChatsBelow();
    Shot("close-1-joined");

    // Ann's close box: the question, Yes; the resync runs, the session ends
    // and the exit goes on to the save question of the unsaved copy.
    PressUntilShown(host, "alt+F4", "Leave Collaboration", false);
    ASSERT_NO_FATAL_FAILURE(Answer("Leave Collaboration", {"key alt+y"}, "close-2-leave-question"));
    ASSERT_NO_FATAL_FAILURE(Answer("Document Modified", {"key alt+n"}, "close-3-save-question"))
        << WhatWasThere(folder + "/Ann");
    const pid_t ann = programs[0]->Pid();
    int status = 0;
    pid_t ended = 0;
    for (int k = 0; k < 200 && ended == 0; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = waitpid(ann, &status, WNOHANG);
    }
    EXPECT_EQ(ended, ann) << "Ann's program did not end\n" << WhatWasThere(folder + "/Ann");
    EXPECT_NE(ReadFile(host_log).find("Ann: Disconnected."), std::string::npos);
    EXPECT_TRUE(WaitForText(guest_log, "Ann has left the collaboration.", 20)) << WhatWasThere(folder + "/Bea");
    Shot("close-4-ann-gone");

    // Bea's Ctrl+W: No to the resync, No to saving the copy; the tab goes.
    PressUntilShown(guest, "ctrl+w", "Leave Collaboration", true);
    ASSERT_NO_FATAL_FAILURE(Answer("Leave Collaboration", {"key alt+n"}, "close-5-bea-leave"));
    ASSERT_NO_FATAL_FAILURE(Answer("Document Modified", {"key alt+n"}));
    EXPECT_TRUE(WaitForText(guest_log, "Bea: Disconnected.", 10));
    EXPECT_TRUE(WaitForText(guest_log, "Destroying document", 10)) << WhatWasThere(folder + "/Bea");
    EXPECT_TRUE(WaitForText(relay_log, "closed", 10));
    // The picture once the window has painted again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Shot("close-6-bea-closed");
}
