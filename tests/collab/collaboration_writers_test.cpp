// Three writers at once, as they meet a shared session: the relay program
// and three real programs, each on an X display of its own with its own
// user folders. Ann hosts a fifteen-page script, Bea and Cid join and are
// let in; Cid's connection goes through a proxy that holds everything back
// 250 ms each way. Each writer types tagged sentences at a person's pace
// (xdotool, 80 ms a key) into a paragraph of their own, far from the
// others' (off their screens), all at the same time for half a minute;
// then two type in one paragraph at once; then Bea's program is killed
// while she types. After each part the writers save copies, and the copies
// must be the same and hold every sentence once, where it was typed.
#include "collab/collab_fixture.h"
#include "documents/document.h"
#include "documents/script_document_views.h"
#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <array>
#include <filesystem>
#include <functional>

// Last: it brings Xlib, whose macros would reach the headers after it.
#include "collab/program_harness.h"

namespace {

using namespace program_harness;
using namespace std::chrono_literals;

constexpr int kWriters = 3;
const char* const kNames[kWriters] = {"Ann", "Bea", "Cid"};
// The tag letter of each writer's sentences.
const char kTags[kWriters] = {'A', 'B', 'C'};
// Each writer's own paragraph, and one that two share, as the find bar
// finds them.
const char* const kMarks[kWriters] = {"Ann marks her place.", "Bea marks her place.", "Cid marks his place."};
const char* const kSharedMark = "Two writers meet here.";
// Where Bea types when her program is killed: one line, so that End takes
// the caret to its end.
const char* const kBeaAgain = "Bea starts again here.";
// Through the proxy.
constexpr int kFar = 2;

// Some fifteen pages: five scenes a page, the writers' paragraphs near the
// start, a third in and two thirds in, the shared one half-way.
std::vector<FixtureParagraph> FifteenPages()
{
    const char* const places[] = {"BARN", "FIELD", "KITCHEN", "HARBOUR", "STATION", "ATTIC"};
    constexpr int kScenes = 75;
    std::vector<FixtureParagraph> paragraphs;
    for (int scene = 1; scene <= kScenes; ++scene) {
        const std::string number = std::to_string(scene);
        paragraphs.push_back({Element::SceneHeading, "INT. " + std::string(places[scene % 6]) + " " + number + " - NIGHT"});
        paragraphs.push_back({Element::Action, "Scene " + number + " opens on a long look at the room, where dust hangs in "
                                               "the lamp light and nothing moves for a while."});
        paragraphs.push_back({Element::Character, "MARA"});
        paragraphs.push_back({Element::Dialogue, "We said we would be done by scene " + number + "."});
        paragraphs.push_back({Element::Action, "She turns away."});
        if (scene == 2)
            paragraphs.push_back({Element::Action, kMarks[0]});
        if (scene == kScenes / 3)
            paragraphs.push_back({Element::Action, kMarks[1]});
        if (scene == kScenes / 3 + 1)
            paragraphs.push_back({Element::Action, kBeaAgain});
        if (scene == kScenes / 2)
            paragraphs.push_back({Element::Action, kSharedMark});
        if (scene == 2 * kScenes / 3)
            paragraphs.push_back({Element::Action, kMarks[2]});
    }
    return paragraphs;
}

// The sentence number n of a writer in a part of the test: " A107q quietly
// paints the garden gate.", its tag unique in the script.
std::string Sentence(int writer, int part, int n)
{
    const char* const adverbs[] = {"quietly", "slowly", "gladly", "firmly", "softly"};
    const char* const verbs[] = {"paints", "mends", "opens", "closes", "sweeps", "locks", "checks"};
    const char* const things[] = {"garden gate", "barn door", "old fence", "kitchen window", "attic stairs"};
    char tag[8];
    std::snprintf(tag, sizeof tag, "%c%d%02dq", kTags[writer], part, n % 100);
    return std::string(" ") + tag + " " + adverbs[n % 5] + " " + verbs[n % 7] + " the " + things[(n / 5) % 5] + ".";
}

struct Typed {
    std::string sentence;
    Clock::time_point done;
};

// A saved copy as the test reads it back.
struct Copy {
    wxString xml;  // comparable between writers
    std::vector<std::string> paragraphs;
    int caret_paragraph = -1;
    std::string problem;  // why it could not be read

    std::string Text() const
    {
        std::string text;
        for (const std::string& paragraph : paragraphs)
            text += paragraph + "\n";
        return text;
    }
    // The paragraph that begins with the text; -1 when none does.
    int Find(const std::string& start) const
    {
        return FindWhere([&start](const std::string& p) { return p.compare(0, start.size(), start) == 0; });
    }
    int FindContaining(const std::string& piece) const
    {
        return FindWhere([&piece](const std::string& p) { return p.find(piece) != std::string::npos; });
    }
    int FindWhere(const std::function<bool(const std::string&)>& test) const
    {
        for (size_t i = 0; i < paragraphs.size(); ++i)
            if (test(paragraphs[i]))
                return static_cast<int>(i);
        return -1;
    }
};

// The sentences (of those asked about) that the text does not hold exactly
// once, one a line with their count; empty when it holds them all once.
std::string NotOnce(const std::string& text, const std::vector<Typed>& typed,
                    const std::function<bool(const Typed&)>& asked = {})
{
    std::string wrong;
    for (const Typed& sentence : typed) {
        const size_t count = Count(text, sentence.sentence);
        if (count != 1 && (!asked || asked(sentence)))
            wrong += std::to_string(count) + " times:" + sentence.sentence + "\n";
    }
    return wrong;
}

// Whether a "Not kept" notice in the log text quotes a piece of the
// sentence of at least six characters.
bool ToldNotKept(const std::string& log, const std::string& sentence)
{
    for (const std::string& line : Lines(log)) {
        const size_t at = line.find("Not kept");
        if (at == std::string::npos)
            continue;
        const std::string told = line.substr(at);
        for (size_t from = 0; from + 6 <= sentence.size(); ++from)
            if (sentence[from] != ' ' && told.find(sentence.substr(from, 6)) != std::string::npos)
                return true;
    }
    return false;
}

class ThreeWriters : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || !HaveCommand("xdotool") || !HaveCommand("openbox") ||
            !HaveCommand("Xvfb"))
            GTEST_SKIP() << "needs a display, Xvfb, xdotool and openbox";
        folder = MakeTestFolder();
        documents = std::make_unique<wxFrame>(nullptr, wxID_ANY, "documents");
    }
    void TearDown() override
    {
        // The programs go first, then what they talked to.
        for (auto& program : programs)
            program.reset();
        proxy.reset();
        relay.reset();
        for (auto& display : displays)
            display.reset();
        documents.reset();
    }

    wxString Home(int k) const { return folder + "/" + kNames[k]; }
    wxString Log(int k) const { return WriterLog(Home(k)); }
    wxString CopyPath(int k) const { return Home(k) + "/copy.orvane"; }
    const Desktop& DesktopOf(int k) const { return desktops[static_cast<size_t>(k)]; }

    // The relay, the proxy, three displays and the three programs, Ann's
    // with the script.
    void StartAll(const wxString& script)
    {
        relay_log = folder + "/relay.log";
        relay = StartRelayWithWord(folder, relay_log);
        ASSERT_TRUE(WaitForText(relay_log, "listening on ", 20));
        const std::string log = ReadFile(relay_log);
        const int port = std::atoi(log.c_str() + log.find("listening on ") + 13);
        proxy = std::make_unique<DelayProxy>(port, 250ms);
        ASSERT_GT(proxy->Port(), 0);
        for (int k = 0; k < kWriters; ++k) {
            wxFileName::Mkdir(Home(k), 0700, wxPATH_MKDIR_FULL);
            displays[static_cast<size_t>(k)] = std::make_unique<VirtualDisplay>(Home(k));
            const std::string& display = displays[static_cast<size_t>(k)]->Name();
            ASSERT_FALSE(display.empty()) << kNames[k] << ": no display";
            desktops.emplace_back(display);
        }
        for (int k = 0; k < kWriters; ++k) {
            WriterSetup setup;
            setup.home = Home(k);
            setup.name = kNames[k];
            setup.port = std::to_string(k == kFar ? proxy->Port() : port);
            setup.width = 1280;
            setup.height = 1000;
            setup.display = displays[static_cast<size_t>(k)]->Name();
            setup.own_home = true;
            if (k == 0)
                setup.script = script;
            windows[static_cast<size_t>(k)] = StartWriter(setup, programs[static_cast<size_t>(k)]);
            ASSERT_FALSE(windows[static_cast<size_t>(k)].empty())
                << kNames[k] << "\n"
                << WhatWasThere(DesktopOf(k), Home(k));
        }
    }

    // Ann shares the script (its dated copy saved where the test says) and
    // the others join with the session ID from her clipboard, each let in.
    void ShareAndJoin()
    {
        const Desktop& ann = DesktopOf(0);
        ann.Focus(Window(0));
        ann.PickCollaborateItem(Window(0), "s", "Save document");
        ASSERT_NO_FATAL_FAILURE(ann.ChooseFile("Save document", CopyPath(0)));
        ASSERT_TRUE(WaitForText(relay_log, "SYNCSENT", 30)) << WhatWasThere(ann, Home(0));
        ASSERT_NO_FATAL_FAILURE(ann.Answer("Collaboration Started", {"key alt+c", "sleep 0.3", "key Escape"}));
        std::string invitation;
        for (int attempt = 0; attempt < 10 && invitation.find("Session ID: ") == std::string::npos; ++attempt) {
            invitation = ClipboardText(displays[0]->Name());
            if (invitation.find("Session ID: ") == std::string::npos)
                std::this_thread::sleep_for(500ms);
        }
        ASSERT_NE(invitation.find("Session ID: "), std::string::npos) << invitation;
        for (int k = 1; k < kWriters; ++k) {
            const Desktop& joiner = DesktopOf(k);
            const size_t before = ReadFile(relay_log).size();
            joiner.PickCollaborateItem(Window(k), "j", "Join Collaboration");
            ASSERT_NO_FATAL_FAILURE(joiner.Answer(
                "Join Collaboration", {"key ctrl+a", "type --delay 20 '" + invitation + "'", "sleep 0.3", "key Return"}));
            ASSERT_TRUE(WaitForText(relay_log, "asks to join", 30, before)) << WhatWasThere(joiner, Home(k));
            ASSERT_NO_FATAL_FAILURE(ann.Answer("Confirm Collaborator", {"key alt+a"}));
            ASSERT_TRUE(WaitForText(relay_log, "admits p" + std::to_string(k + 1), 30));
            ASSERT_TRUE(WaitForText(Log(k), "Synchronized", 60)) << WhatWasThere(joiner, Home(k));
        }
        // The chat windows and notices of the joins come and go.
        EXPECT_TRUE(WaitForQuiet(relay_log, 2000, 30));
    }

    const std::string& Window(int k) const { return windows[static_cast<size_t>(k)]; }

    // Puts the writer's caret at the end of the paragraph with that text:
    // the find bar selects it, Escape goes back to the script, End ends the
    // line (each mark is one line); or, with Home, at its start.
    void PlaceCaret(int k, const std::string& mark, const char* key = "End")
    {
        const Desktop& desktop = DesktopOf(k);
        desktop.Focus(Window(k));
        desktop.Xdo("key ctrl+f");
        std::this_thread::sleep_for(700ms);
        desktop.Xdo("type --delay 20 '" + mark + "'");
        desktop.Xdo("key Return");
        std::this_thread::sleep_for(700ms);
        desktop.Xdo("key Escape");
        std::this_thread::sleep_for(700ms);
        desktop.Xdo(std::string("key ") + key);
        std::this_thread::sleep_for(300ms);
    }

    // The writers type sentences at once, each in a thread of its own,
    // until the time is up (the sentence under way is finished); stop, when
    // set, ends a writer's typing early. The sentences each typed, in order.
    std::array<std::vector<Typed>, kWriters> TypeAtOnce(const std::vector<int>& writers, int part,
                                                        std::chrono::seconds typing_for,
                                                        const std::array<std::atomic<bool>, kWriters>* stop = nullptr)
    {
        std::array<std::vector<Typed>, kWriters> typed;
        std::vector<std::thread> threads;
        const auto until = Clock::now() + typing_for;
        for (const int k : writers) {
            threads.emplace_back([this, k, part, until, stop, &typed] {
                for (int n = 1; Clock::now() < until && (stop == nullptr || !(*stop)[static_cast<size_t>(k)]);
                     ++n) {
                    const std::string sentence = Sentence(k, part, n);
                    DesktopOf(k).Xdo("type --delay 80 '" + sentence + "'");
                    typed[static_cast<size_t>(k)].push_back({sentence, Clock::now()});
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        return typed;
    }

    // Saves the writer's copy (the first time through the chooser) and
    // reads it back once the file has changed.
    Copy SaveCopy(int k)
    {
        const Desktop& desktop = DesktopOf(k);
        const std::string path = CopyPath(k).utf8_string();
        std::error_code error;
        const auto before = std::filesystem::last_write_time(path, error);
        const bool existed = !error;
        desktop.Focus(Window(k));
        desktop.Xdo("key ctrl+s");
        if (!existed)
            desktop.ChooseFile("Save document", CopyPath(k));
        const auto end = Clock::now() + 30s;
        while (Clock::now() < end) {
            const auto now = std::filesystem::last_write_time(path, error);
            if (!error && (!existed || now != before))
                break;
            std::this_thread::sleep_for(200ms);
        }
        std::this_thread::sleep_for(1s);
        return ReadCopy(CopyPath(k));
    }

    Copy ReadCopy(const wxString& path)
    {
        Copy copy;
        if (!wxFileExists(path)) {
            copy.problem = "no file " + path.utf8_string();
            return copy;
        }
        Document document(documents.get(), "saved");
        if (!document.Load(path)) {
            copy.problem = "cannot load " + path.utf8_string();
            return copy;
        }
        Screenplay& script = *document.GetScreenplay();
        copy.xml = ComparableXml(script, false);
        for (Paragraph* p = script.root; p != nullptr; p = p->GetNext())
            copy.paragraphs.push_back(p->GetText().utf8_string());
        copy.caret_paragraph = script.last_position.paragraph;
        return copy;
    }

    // Waits until the relay has passed on everything and the programs have
    // taken it: no log line for a while from any of them (the relay's log
    // counts long runs of one event instead of writing them, so the
    // programs' logs are waited for too).
    void Settle()
    {
        EXPECT_TRUE(WaitForQuiet(relay_log, 3000, 90)) << "the relay did not fall quiet";
        for (int k = 0; k < kWriters; ++k) {
            if (programs[static_cast<size_t>(k)] != nullptr && programs[static_cast<size_t>(k)]->Pid() > 0) {
                EXPECT_TRUE(WaitForQuiet(Log(k), 2000, 60)) << kNames[k] << " did not fall quiet";
            }
        }
        EXPECT_TRUE(WaitForQuiet(relay_log, 3000, 90)) << "the relay did not fall quiet";
    }

    // The copies are the same.
    static void ExpectSame(const std::vector<Copy>& copies)
    {
        for (size_t i = 1; i < copies.size(); ++i)
            EXPECT_EQ(copies[0].xml, copies[i].xml) << FirstDifference(copies[0].xml, copies[i].xml);
    }

    // The writers' "Not" notices since the offsets, for a failure's message.
    std::string Notices(const std::vector<int>& writers, const std::array<size_t, kWriters>& from) const
    {
        std::string notices;
        for (const int k : writers) {
            const std::string log = ReadFile(Log(k));
            for (const std::string& line :
                 Lines(log.substr(std::min(log.size(), from[static_cast<size_t>(k)]))))
                if (line.find("Not ") != std::string::npos || line.find("Punt") != std::string::npos ||
                    line.find("ReloadFromFile") != std::string::npos)
                    notices += std::string(kNames[k]) + ": " + line + "\n";
        }
        return notices;
    }

    std::array<size_t, kWriters> LogSizes() const
    {
        std::array<size_t, kWriters> sizes{};
        for (int k = 0; k < kWriters; ++k)
            sizes[static_cast<size_t>(k)] = ReadFile(Log(k)).size();
        return sizes;
    }

    wxString folder;
    wxString relay_log;
    std::unique_ptr<wxFrame> documents;
    std::array<std::unique_ptr<VirtualDisplay>, kWriters> displays;
    std::vector<Desktop> desktops;
    std::unique_ptr<Child> relay;
    std::unique_ptr<DelayProxy> proxy;
    std::array<std::unique_ptr<Child>, kWriters> programs;
    std::array<std::string, kWriters> windows;
};

}  // namespace

TEST_F(ThreeWriters, TypingAtOnceKeepsEveryKeyOnceWhereItWasTyped)
{
    ScopedScriptDocumentViews views;
    const wxString script_path = folder + "/Feature.orvane";
    {
        Document script(documents.get(), "Feature");
        FillScreenplay(*script.GetScreenplay(), FifteenPages());
        ASSERT_TRUE(script.Save(script_path));
    }
    ASSERT_NO_FATAL_FAILURE(StartAll(script_path));
    ASSERT_NO_FATAL_FAILURE(ShareAndJoin());
    const auto began = Clock::now();

    // Part 1: each in a paragraph of their own, far apart, for half a
    // minute at once.
    {
        SCOPED_TRACE("each writer in a paragraph of their own");
        for (int k = 0; k < kWriters; ++k) {
            PlaceCaret(k, kMarks[k]);
            DesktopOf(k).Shot(std::string("writers-1-placed-") + kNames[k]);
        }
        const auto logs = LogSizes();
        const auto typed = TypeAtOnce({0, 1, 2}, 1, 30s);
        for (int k = 0; k < kWriters; ++k)
            DesktopOf(k).Shot(std::string("writers-2-typed-") + kNames[k]);
        Settle();
        std::vector<Copy> copies;
        for (int k = 0; k < kWriters; ++k) {
            copies.push_back(SaveCopy(k));
            ASSERT_TRUE(copies.back().problem.empty()) << copies.back().problem;
        }
        ExpectSame(copies);
        for (int k = 0; k < kWriters; ++k) {
            std::string own = kMarks[k];
            for (const Typed& sentence : typed[static_cast<size_t>(k)])
                own += sentence.sentence;
            EXPECT_GE(typed[static_cast<size_t>(k)].size(), 8u) << kNames[k] << " typed too little";
            for (int c = 0; c < kWriters; ++c) {
                const Copy& copy = copies[static_cast<size_t>(c)];
                const std::string text = copy.Text();
                EXPECT_EQ(NotOnce(text, typed[static_cast<size_t>(k)]), "")
                    << kNames[k] << "'s sentences in " << kNames[c] << "'s copy";
                // All of them in the writer's paragraph, in the order typed.
                const int at = copy.FindContaining(kMarks[k]);
                EXPECT_EQ(at < 0 ? std::string("(no paragraph)") : copy.paragraphs[static_cast<size_t>(at)], own)
                    << kNames[k] << "'s paragraph in " << kNames[c] << "'s copy";
            }
            // The writer's caret was still in that paragraph when she saved.
            const Copy& mine = copies[static_cast<size_t>(k)];
            EXPECT_EQ(mine.caret_paragraph, mine.FindContaining(kMarks[k])) << kNames[k] << "'s caret";
        }
        std::printf("%s", Notices({0, 1, 2}, logs).c_str());
    }

    // Part 2: Ann and, behind the delay, Cid in one paragraph at once.
    // What either typed is kept whole, or its writer is told in words what
    // was not kept.
    {
        SCOPED_TRACE("two writers in one paragraph");
        PlaceCaret(0, kSharedMark);
        PlaceCaret(kFar, kSharedMark);
        const auto logs = LogSizes();
        const auto typed = TypeAtOnce({0, kFar}, 2, 12s);
        Settle();
        std::vector<Copy> copies;
        for (int k = 0; k < kWriters; ++k)
            copies.push_back(SaveCopy(k));
        ExpectSame(copies);
        const std::string text = copies[0].Text();
        for (const int k : {0, kFar}) {
            const std::string log = ReadFile(Log(k)).substr(logs[static_cast<size_t>(k)]);
            EXPECT_EQ(NotOnce(text, typed[static_cast<size_t>(k)],
                              [&log](const Typed& sentence) { return !ToldNotKept(log, sentence.sentence); }),
                      "")
                << kNames[k] << "'s sentences not kept whole, and " << kNames[k] << " not told so\n"
                << copies[0].paragraphs[static_cast<size_t>(std::max(0, copies[0].FindContaining(kSharedMark)))];
        }
        std::printf("%s", Notices({0, kFar}, logs).c_str());
    }

    // Part 3: Bea's program is killed while she types. The others have her
    // text up to about the last second, are told she left, and can type in
    // her paragraph at once.
    {
        SCOPED_TRACE("a writer killed while she types");
        PlaceCaret(1, kBeaAgain);
        // Ann waits at the start of that paragraph.
        PlaceCaret(0, kBeaAgain, "Home");
        const auto logs = LogSizes();
        std::array<std::atomic<bool>, kWriters> stop{};
        std::array<std::vector<Typed>, kWriters> typed;
        std::thread bea([&] { typed = TypeAtOnce({1}, 3, 20s, &stop); });
        std::this_thread::sleep_for(8s);
        const Clock::time_point killed = Clock::now();
        programs[1]->Kill();
        stop[1] = true;
        // Ann types in Bea's paragraph as soon as she is told.
        const std::string left = "Bea has left the collaboration.";
        const std::string after = "A301q writes on after Bea. ";
        std::thread ann;
        for (const int k : {0, kFar}) {
            EXPECT_TRUE(WaitForText(Log(k), left, 20, logs[static_cast<size_t>(k)])) << kNames[k];
            const auto told = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - killed);
            if (k == 0)
                ann = std::thread([this, &after] { DesktopOf(0).Xdo("type --delay 80 '" + after + "'"); });
            std::printf("%s was told that Bea left %lld ms after the kill\n", kNames[k],
                        static_cast<long long>(told.count()));
            EXPECT_LT(told, 2s) << kNames[k] << " was told late";
        }
        if (ann.joinable())
            ann.join();
        bea.join();
        Settle();
        std::vector<Copy> copies;
        for (const int k : {0, kFar})
            copies.push_back(SaveCopy(k));
        ExpectSame(copies);
        for (size_t c = 0; c < copies.size(); ++c) {
            const Copy& copy = copies[c];
            const int at = copy.FindContaining(kBeaAgain);
            const std::string paragraph = at < 0 ? std::string() : copy.paragraphs[static_cast<size_t>(at)];
            // Each sentence done more than a second and a half before the
            // kill reached the others.
            EXPECT_EQ(NotOnce(copy.Text(), typed[1],
                              [killed](const Typed& sentence) { return killed - sentence.done > 1500ms; }),
                      "")
                << "Bea's sentences done 1.5 s before the kill\n"
                << paragraph;
            const int ann_at = copy.FindContaining(after);
            EXPECT_EQ(paragraph.find(after + kBeaAgain), 0u)
                << "Bea's paragraph: " << (at < 0 ? std::string("none holds its first words") : paragraph)
                << "\nAnn's words in: "
                << (ann_at < 0 ? std::string("none") : copy.paragraphs[static_cast<size_t>(ann_at)]);
        }
        const std::string ann_log = ReadFile(Log(0)).substr(logs[0]);
        EXPECT_EQ(ann_log.find("Not typed"), std::string::npos) << Notices({0}, logs);
    }
    std::printf("three writers: the session took %lld s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - began).count()));
}
