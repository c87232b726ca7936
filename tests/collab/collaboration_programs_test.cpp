// End to end: the relay program and two real programs on the test display
// under a window manager. The first hosts a script, the second joins with
// the session ID the first copied, is approved, and a character typed in
// the first appears on the second's screen. The time it takes from the end
// of the typing run to the first change of the second program's window is
// measured and printed (not asserted: the machine is shared).
#include "collab/collab_fixture.h"
#include "collab/test_word.h"
#include "documents/document.h"
#include "documents/script_document_views.h"
#include "fixtures/screenplay_builder.h"
#include "harness/screen_capture.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// Last: it brings Xlib, whose macros would reach the headers after it.
#include "collab/program_harness.h"

namespace {

using namespace program_harness;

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
        relay = StartRelayWithWord(folder, relay_log);
        ASSERT_TRUE(WaitForText(relay_log, "listening on ", 10));
        const std::string log = ReadFile(relay_log);
        const std::string port = std::to_string(std::atoi(log.c_str() + log.find("listening on ") + 13));

        // Each program has its own settings and user data: its name, the
        // relay's port, a window of its own half of the screen.
        for (int k = 0; k < 2; ++k) {
            WriterSetup setup;
            setup.home = folder + "/" + names[k];
            setup.name = names[k];
            setup.port = port;
            setup.notices = notices;
            setup.x = k * 640;
            if (k == 0)
                setup.script = host_script;
            programs.emplace_back();
            windows[k] = StartWriter(setup, programs.back());
            ASSERT_FALSE(windows[k].empty()) << names[k] << "\n" << WhatWasThere(desktop, setup.home);
        }
        std::printf("windows %s %s\n", windows[0].c_str(), windows[1].c_str());
    }

    // Ann writes a scene heading and shares it, leaving the dated copy
    // unsaved; Bea asks to join with the session ID Ann copied.
    void ShareUnsavedCopyAndAskToJoin()
    {
        const std::string& host = windows[0];
        desktop.Focus(host);
        desktop.Xdo("mousemove --window " + host + " 200 400 click 1");
        desktop.Xdo("type --delay 10 'INT. BARN - NIGHT'");
        desktop.PickCollaborateItem(host, "s", "Save document");
        ASSERT_NO_FATAL_FAILURE(desktop.Answer("Save document", {"key Escape"}));
        ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
        ASSERT_NO_FATAL_FAILURE(desktop.Answer("Collaboration Started", {"key alt+c", "sleep 0.3", "key Escape"}));
        desktop.PickCollaborateItem(windows[1], "j", "Join Collaboration");
        ASSERT_NO_FATAL_FAILURE(
            desktop.Answer("Join Collaboration", {"key ctrl+a", "key ctrl+v", "sleep 0.3", "key Return"}));
        ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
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
                desktop.Xdo("windowmove --sync " + id + " " + std::to_string(640 * k) + " 700");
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
    Desktop desktop;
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
    desktop.Focus(host);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    desktop.Xdo("mousemove --window " + host + " 200 400 click 1");
    desktop.Xdo("type --delay 10 'INT. BARN - NIGHT'");
    desktop.Xdo("key Return");
    desktop.Xdo("type --delay 10 'The door opens.'");
    desktop.Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key s");
    ASSERT_FALSE(desktop.ActivateWindow("Save document").empty());
    desktop.Xdo("key Escape");
    Shot("2-hosting");
    ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
    ASSERT_FALSE(desktop.ActivateWindow("Collaboration Started").empty());
    desktop.Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // The guest joins with the pasted line; the host approves.
    desktop.Xdo("windowactivate --sync " + guest);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key alt+c");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key j");
    ASSERT_FALSE(desktop.ActivateWindow("Join Collaboration").empty());
    desktop.Xdo("key ctrl+v");
    desktop.Xdo("key Return");
    Shot("3-joining");
    ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
    ASSERT_FALSE(desktop.ActivateWindow("Confirm Collaborator").empty());
    desktop.Xdo("key alt+a");
    ASSERT_TRUE(WaitForText(relay_log, "admits p2", 20));
    Shot("4-joined");
    MoveChatsBelow();

    // The host types one character. The guest's notice that the host is
    // typing comes at once and then stays still for seconds; meanwhile the
    // end of the run (a caret move, well before the run's own 5 seconds)
    // sends the character, and the guest's window changes as it arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    desktop.Focus(host);
    desktop.Xdo("mousemove --window " + host + " 200 400 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key ctrl+End");
    desktop.Xdo("type W");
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
    desktop.Xdo("key Left");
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
    desktop.Focus(host);
    desktop.Xdo("mousemove --window " + host + " 200 400 click 1");
    desktop.PickCollaborateItem(host, "s", "Collaboration");
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Collaboration", {"key Return"}, "e2e-2-notice"));
    ASSERT_NO_FATAL_FAILURE(desktop.ChooseFile("Save document", host_copy));
    const auto copy_by = Clock::now() + std::chrono::seconds(20);
    while (!SavedScript(host_copy, &documents).Contains("KITCHEN") && Clock::now() < copy_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(SavedScript(host_copy, &documents).Contains("KITCHEN"))
        << "the hosted copy was not saved\n"
        << SavedScript(host_copy, &documents).Left(1500).utf8_string() << "\n"
        << WhatWasThere(desktop, folder + "/Ann");
    ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 20));
    ASSERT_NO_FATAL_FAILURE(
        desktop.Answer("Collaboration Started", {"key alt+c", "sleep 0.3", "key Escape"}, "e2e-3-collaboration-started"));

    // Bea joins with the pasted line; Ann approves her.
    desktop.PickCollaborateItem(guest, "j", "Collaboration");
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Collaboration", {"key Return"}));
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Join Collaboration", {"key ctrl+a", "key ctrl+v", "sleep 0.3", "key Return"},
                                   "e2e-4-join"));
    ASSERT_TRUE(WaitForText(relay_log, "asks to join", 20));
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Confirm Collaborator", {"key alt+a"}, "e2e-5-confirm"));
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
    // turn, each ending with a new paragraph of her own; Ann then copies
    // her last word and pastes it into a new, empty line before that
    // paragraph.
    // Each click lands in her own scene already (the scripts are laid out
    // alike), and the keys take the caret to its end.
    desktop.Focus(host);
    desktop.Xdo("mousemove --window " + host + " 200 400 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key ctrl+End");
    desktop.Xdo("windowactivate --sync " + guest);
    desktop.Xdo("mousemove --window " + guest + " 200 228 click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    desktop.Xdo("key ctrl+Home");
    desktop.Xdo("key Down");
    desktop.Xdo("key End");
    const std::vector<std::string> steps[2] = {
        {"type ' Ann'", "type ' writes'", "type ' here.'", "key Return", "type 'Ann adds'", "type ' a line.'", "key Left",
         "key End", "key shift+Left shift+Left shift+Left shift+Left shift+Left", "key ctrl+c", "key Home",
         "key Left", "key Return", "key ctrl+v", "key Left"},
        {"type ' Bea'", "type ' writes'", "type ' too.'", "key Return", "type 'Bea adds'", "type ' another.'", "key Left"}};
    // One writer after the other: while one types, the other's view is
    // read-only until the typing run ends (its last step, a caret move,
    // ends it) and the relay has passed the change on.
    for (int k = 0; k < 2; ++k) {
        desktop.Xdo("windowactivate --sync " + windows[k]);
        for (const std::string& step : steps[k])
            desktop.Xdo(step);
        EXPECT_TRUE(WaitForQuiet(relay_log, 1000, 20));
    }
    EXPECT_TRUE(WaitForQuiet(relay_log, 2000, 20));
    Shot("e2e-7-typed");

    // A line each in the chat; each saves her chat and finds both lines.
    const std::string said[2] = {"Ann says the barn is done", "Bea says the kitchen <b>too</b> & more"};
    for (int k = 0; k < 2; ++k) {
        desktop.Xdo("windowactivate --sync " + chats[k]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        desktop.Xdo("type --delay 5 '" + said[k] + "'");
        desktop.Xdo("key Return");
    }
    EXPECT_TRUE(WaitForQuiet(relay_log, 1000, 10));
    Shot("e2e-8-chat");
    for (int k = 0; k < 2; ++k) {
        const wxString chat_file = folder + "/" + names[k] + "/chat.txt";
        desktop.PickCollaborateItem(windows[k], "a", "Save Chat");
        ASSERT_NO_FATAL_FAILURE(desktop.ChooseFile("Save Chat", chat_file));
        EXPECT_TRUE(WaitForText(chat_file, said[1 - k], 10)) << names[k] << ": " << ReadFile(chat_file);
        EXPECT_NE(ReadFile(chat_file).find(said[k]), std::string::npos) << names[k];
    }

    // Bea leaves without a resync.
    const size_t before_leaving = ReadFile(relay_log).size();
    desktop.PickCollaborateItem(guest, "l", "Leave Collaboration");
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Leave Collaboration", {"key alt+n"}, "e2e-9-leave"));
    ASSERT_TRUE(WaitForText(relay_log, "closed", 20, before_leaving));
    Shot("e2e-10-left");

    // Both save: Ann to the copy she started, Bea through the chooser.
    desktop.Focus(host);
    desktop.Xdo("key ctrl+s");
    desktop.Xdo("windowactivate --sync " + guest);
    desktop.Xdo("key ctrl+s");
    ASSERT_NO_FATAL_FAILURE(desktop.ChooseFile("Save document", guest_copy));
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
                              "A kettle whistles. Ann writes here.", "Ann adds a line.", "<text>line.</text>"})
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
    ASSERT_NO_FATAL_FAILURE(ShareUnsavedCopyAndAskToJoin());
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Confirm Collaborator", {"key alt+a"}));
    ASSERT_TRUE(WaitForText(relay_log, "admits p2", 20));
    ASSERT_TRUE(WaitForText(guest_log, "Synchronized", 20)) << WhatWasThere(desktop, folder + "/Bea");
    MoveChatsBelow();
    Shot("close-1-joined");

    // Ann's close box: the question, Yes; the resync runs, the session ends
    // and the exit goes on to the save question of the unsaved copy.
    desktop.PressUntilShown(host, "alt+F4", "Leave Collaboration", false);
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Leave Collaboration", {"key alt+y"}, "close-2-leave-question"));
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Document Modified", {"key alt+n"}, "close-3-save-question"))
        << WhatWasThere(desktop, folder + "/Ann");
    const pid_t ann = programs[0]->Pid();
    int status = 0;
    pid_t ended = 0;
    for (int k = 0; k < 200 && ended == 0; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = waitpid(ann, &status, WNOHANG);
    }
    EXPECT_EQ(ended, ann) << "Ann's program did not end\n" << WhatWasThere(desktop, folder + "/Ann");
    EXPECT_NE(ReadFile(host_log).find("Ann: Disconnected."), std::string::npos);
    EXPECT_TRUE(WaitForText(guest_log, "Ann has left the collaboration.", 20)) << WhatWasThere(desktop, folder + "/Bea");
    Shot("close-4-ann-gone");

    // Bea's Ctrl+W: No to the resync, No to saving the copy; the tab goes.
    desktop.PressUntilShown(guest, "ctrl+w", "Leave Collaboration", true);
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Leave Collaboration", {"key alt+n"}, "close-5-bea-leave"));
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Document Modified", {"key alt+n"}));
    EXPECT_TRUE(WaitForText(guest_log, "Bea: Disconnected.", 10));
    EXPECT_TRUE(WaitForText(guest_log, "Destroying document", 10)) << WhatWasThere(desktop, folder + "/Bea");
    EXPECT_TRUE(WaitForText(relay_log, "closed", 10));
    // The picture once the window has painted again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Shot("close-6-bea-closed");
}

// Ann refuses Bea's join: Bea is told, and the tab her program opened for
// the session goes, leaving the window as it was before she asked.
TEST_F(CollaborationPrograms, AJoinTheHostRefusesLeavesNoTabBehind)
{
    if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox"))
        GTEST_SKIP() << "needs a display, xdotool and openbox";
    ASSERT_NO_FATAL_FAILURE(StartPrograms(false));
    const wxString guest_log = folder + "/Bea/data/Orvane/Orvane.log";

    const size_t documents_before = Count(ReadFile(guest_log), "Creating document");
    ASSERT_NO_FATAL_FAILURE(ShareUnsavedCopyAndAskToJoin());
    ASSERT_EQ(Count(ReadFile(guest_log), "Creating document"), documents_before + 1) << "a tab for the session";
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Confirm Collaborator", {"key alt+d"}, "deny-1-confirm"));
    ASSERT_NO_FATAL_FAILURE(desktop.Answer("Permission Not Granted", {"key Return"}, "deny-2-told"))
        << WhatWasThere(desktop, folder + "/Bea");
    EXPECT_TRUE(WaitForText(guest_log, "Destroying document", 10)) << WhatWasThere(desktop, folder + "/Bea");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Shot("deny-3-after");
    // Nothing else asks.
    EXPECT_TRUE(desktop.FindVisibleWindow("Document Modified", 1).empty());
}
