// Two and three sessions of one process share a script through the relay
// and edit it at once: each step one writer, chosen at random, makes one
// edit through its own view's commands and typing path while the others'
// transactions are still crossing. Whenever nothing is left in flight,
// every copy must hold the same document.
//
// ORVANE_CONVERGENCE_STEPS and ORVANE_CONVERGENCE_SEED make a longer run
// (one seed, that many steps, for two and for three writers).
#include "collab/collab_fixture.h"
#include "collab/collaboration.h"
#include "collab/pump_until.h"
#include "collab/relay_sessions.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "foundation/applog.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "model/xml_fixtures.h"
#include "view/collaborationlock.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/time.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<FixtureParagraph> ThreeScenes()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "We should go."},
            {Element::SceneHeading, "EXT. YARD - CONTINUOUS"},
            {Element::Action, "Mud everywhere. The truck will not start."},
            {Element::Character, "BEN"},
            {Element::Parenthetical, "(shouting)"},
            {Element::Dialogue, "Get in!"},
            {Element::SceneHeading, "INT. TRUCK - MOMENTS LATER"},
            {Element::Action, "They sit in silence."},
            {Element::Transition, "CUT TO:"}};
}

// What the writers tried and what came of it.
struct Tally {
    int done = 0;       // the writer's copy changed
    int refused = 0;    // refused by a conflict check, the editing lock or another's typing
    int no_effect = 0;  // nothing to undo or redo, or an edit that changed nothing
    int rounds = 0;
    // By kind of edit: done, refused, without effect.
    std::map<std::string, std::array<int, 3>> kinds;
};

long EnvNumber(const char* name, long fallback)
{
    const char* text = getenv(name);
    return text != nullptr && *text != '\0' ? strtol(text, nullptr, 10) : fallback;
}

class ConvergenceTest : public RelaySessionsTest {
protected:
    using Writer = Side;

    // The first writer hosts the script, the others join one by one and
    // are approved.
    void Meet(size_t count)
    {
        ASSERT_TRUE(relay.Listening());
        writers.push_back(Open("Pilot", ThreeScenes()));
        ASSERT_TRUE(writers[0].session->Host(kTestSecurityWord));
        Collaboration& host = *writers[0].session;
        ASSERT_TRUE(PumpUntil([&] { return host.GetSessionId() != "none"; }));
        for (size_t k = 1; k < count; ++k) {
            writers.push_back(Open(wxString::Format("Untitled %d", static_cast<int>(k)), {{Element::Action, ""}}));
            Collaboration& guest = *writers.back().session;
            ASSERT_TRUE(guest.Join(host.GetSessionId(), kTestSecurityWord));
            ASSERT_TRUE(PumpUntil([&] { return !host.GetWaitingJoiners().empty(); }));
            host.Approve(host.GetWaitingJoiners().front().first, true);
            ASSERT_TRUE(PumpUntil([&] {
                if (!guest.IsApproved() || guest.IsWaitingApproval() || guest.IsSyncing())
                    return false;
                for (size_t i = 0; i <= k; ++i)
                    if (writers[i].session->GetPeers().size() != k)
                        return false;
                return true;
            }));
        }
    }

    // Ends every typing run, waits until no transaction is pending
    // anywhere, then until every copy has taken in the others'.
    bool Settle()
    {
        for (Writer& w : writers)
            w.Editor().EndTyping(false, false);
        if (!PumpUntil(
                [&] {
                    for (Writer& w : writers)
                        if (w.session->PendingCount() != 0 || w.session->IsSyncing())
                            return false;
                    return true;
                },
                20000))
            return false;
        for (int tries = 0; tries < 40; ++tries) {
            PumpUntil([] { return false; }, tries == 0 ? 10 : 50);
            if (Differences().empty())
                return true;
        }
        return false;
    }

    // Where the copies differ from the host's, empty when they agree.
    std::string Differences()
    {
        const wxString first = ComparableXml(writers[0].Script(), false);
        std::string report;
        for (size_t k = 0; k < writers.size(); ++k)
            if (writers[k].session->PendingCount() != 0 || writers[k].session->IsSyncing())
                report += "writer " + std::to_string(k) + ": " + std::to_string(writers[k].session->PendingCount()) +
                          " pending" + (writers[k].session->IsSyncing() ? ", syncing" : "") + "\n";
        for (size_t k = 1; k < writers.size(); ++k) {
            const wxString other = ComparableXml(writers[k].Script(), false);
            if (other != first)
                report += "writer " + std::to_string(k) + " differs from the host:\n" +
                          FirstDifference(first, other).utf8_string() + "\n";
        }
        return report;
    }

    // One random edit by the writer through its own commands.
    void RandomEdit(Writer& w, std::mt19937& random, Tally& tally, std::string& what);

    // Runs the seeded script; false (with the failure reported) on a divergence.
    void Run(size_t count, unsigned seed, int steps);

    void SetUp() override
    {
        NotebookTest::SetUp();
        // ORVANE_CONVERGENCE_LOG=<file> keeps the sessions' log lines there,
        // for a divergence that needs them.
        if (getenv("ORVANE_CONVERGENCE_LOG") != nullptr && gApplicationLog == nullptr) {
            log = std::make_unique<ApplicationLog>();
            gApplicationLog = log.get();
        }
    }
    void TearDown() override
    {
        NotebookTest::TearDown();
        if (log != nullptr) {
            gApplicationLog = nullptr;
            wxCopyFile(log->GetPath(), wxString::FromUTF8(getenv("ORVANE_CONVERGENCE_LOG")));
        }
    }
    std::unique_ptr<ApplicationLog> log;

    ScopedPref name{"Name", "Ann"};
    std::vector<Writer> writers;
};

// A fingerprint of the script's paragraphs, to tell an edit that changed
// the copy from one that did not.
wxString Fingerprint(Screenplay& script)
{
    wxString text;
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext()) {
        wxXmlNode node(wxXML_ELEMENT_NODE, "para");
        p->WriteXml(&node);
        text += XmlText(&node);
    }
    return text;
}

void ConvergenceTest::RandomEdit(Writer& w, std::mt19937& random, Tally& tally, std::string& what)
{
    Screenplay& script = w.Script();
    ScriptEditor& editor = w.Editor();
    ScriptCommandProcessor& history = editor.Processor();
    const wxString before = Fingerprint(script);
    // A change of the whole document (kind 14) comes one time in thirty.
    int kind = std::uniform_int_distribution<int>(0, 14)(random);
    if (kind == 14 && random() % 2 == 0)
        kind = 0;
    // An undo or redo keeps the caret where the last edit left it: a typing
    // run still open is ended by the undo itself.
    if (kind < 11 || kind == 14) {
        editor.EndTyping(false, false);
        script.edit.SetCaret(RandomPlaceIn(script, random));
        script.edit.ClearSelection();
    }
    bool refused = false;
    switch (kind) {
    case 0:
    case 1:
        what = MakeTextEdit(editor, script, kind, random);
        refused = Fingerprint(script) == before && script.session->IsTypingLocked(script.edit.caret.paragraph);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        what = MakeTextEdit(editor, script, kind, random);
        break;
    case 12: {
        // Undo and, after the transactions have had a moment to cross, Redo.
        what = "undo and redo";
        editor.EndTyping(false, false);
        const bool could = history.CanUndo();
        editor.Undo();
        if (could && Fingerprint(script) != before) {
            wxTheApp->Yield(true);
            const wxString undone = Fingerprint(script);
            editor.Redo();
            refused = Fingerprint(script) == undone;
        } else {
            refused = could;
        }
        if (!could)
            what += " (nothing to undo)";
        break;
    }
    case 11: {
        // The Undo command: refused while another holds the editing lock,
        // or by the conflict check (the history then goes).
        what = "undo";
        editor.EndTyping(false, false);
        const bool could = history.CanUndo();
        editor.Undo();
        refused = could && Fingerprint(script) == before;
        if (!could)
            what += " (nothing to undo)";
        break;
    }
    case 13: {
        what = "redo";
        editor.EndTyping(false, false);
        const bool could = history.CanRedo();
        editor.Redo();
        refused = could && Fingerprint(script) == before;
        if (!could)
            what += " (nothing to redo)";
        break;
    }
    default: {
        // A change of the whole document takes the editing lock through
        // the relay, as the view's Page Layout does.
        // The others have paused typing (their runs end after five seconds
        // without a key), else no request for the lock would be sent.
        what = "page layout";
        for (Writer& other : writers)
            other.Editor().EndTyping(false, false);
        PumpUntil([&] { return !w.session->IsBusy(); }, 2000);
        CollaborationLock lock(script.session);
        if (!lock.MayProceed()) {
            refused = true;
            break;
        }
        PageLayoutSettings layout = static_cast<const PageLayoutSettings&>(script);
        layout.margin_left = 300 + static_cast<int32_t>(random() % 5) * 10;
        layout.break_on_sentences = random() % 2 == 0;
        editor.DoPageLayout(layout);
        break;
    }
    }
    // Half the typing runs stay open until the next incoming transaction,
    // another command of the writer or the end of the round ends them.
    if (random() % 2 == 0)
        editor.EndTyping(false, false);
    static const char* const kind_names[] = {"typing",    "typing",    "deleting and typing", "Enter",
                                             "delete",    "paste",     "element",             "format",
                                             "format",    "upper case", "Enter and typing",   "undo",
                                             "undo and redo", "redo",  "page layout"};
    std::array<int, 3>& counts = tally.kinds[kind_names[kind]];
    if (refused) {
        ++tally.refused;
        ++counts[1];
        what += " (refused)";
    } else if (Fingerprint(script) != before || kind == 14) {
        ++tally.done;
        ++counts[0];
    } else {
        ++tally.no_effect;
        ++counts[2];
        what += " (no effect)";
    }
}

void ConvergenceTest::Run(size_t count, unsigned seed, int steps)
{
    Meet(count);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settle()) << Differences();
    std::mt19937 random(seed);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> round;
    for (int step = 0; step < steps;) {
        // A round: a few edits by random writers, with only a little of the
        // event loop between them, so that they cross at the relay.
        round.clear();
        const int edits = std::uniform_int_distribution<int>(1, 5)(random);
        for (int e = 0; e < edits && step < steps; ++e, ++step) {
            const size_t k = std::uniform_int_distribution<size_t>(0, writers.size() - 1)(random);
            std::string what;
            RandomEdit(writers[k], random, tally, what);
            round.push_back("step " + std::to_string(step) + ": writer " + std::to_string(k) + " " + what);
            for (int pumps = static_cast<int>(random() % 3); pumps > 0; --pumps)
                wxTheApp->Yield(true);
        }
        ++tally.rounds;
        const bool settled = Settle();
        const std::string differences = Differences();
        if (!settled || !differences.empty()) {
            if (log != nullptr)
                for (size_t k = 0; k < writers.size(); ++k)
                    wxFile(wxString::Format("%s.writer%d.xml", getenv("ORVANE_CONVERGENCE_LOG"), static_cast<int>(k)),
                           wxFile::write)
                        .Write(ComparableXml(writers[k].Script(), false));
            std::string story;
            for (const std::string& line : round)
                story += "  " + line + "\n";
            FAIL() << "seed " << seed << ", " << count << " writers, diverged at step " << step - 1
                   << (settled ? "" : " (never quiet)") << "; the last round:\n"
                   << story << differences;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "convergence: seed " << seed << ", " << count << " writers, " << steps << " steps in "
              << tally.rounds << " rounds, " << seconds << " s: " << tally.done << " done, " << tally.refused
              << " refused, " << tally.no_effect << " without effect\n  by kind (done/refused/without effect):";
    for (const auto& [name, counts] : tally.kinds)
        std::cout << " " << name << " " << counts[0] << "/" << counts[1] << "/" << counts[2] << ";";
    std::cout << "\n";
    // Most edits must have gone through, or the run proves nothing.
    EXPECT_GT(tally.done, steps / 2);
}

}  // namespace

TEST_F(ConvergenceTest, TwoWritersEditingAtOnceEndWithTheSameDocumentAfterEveryRound)
{
    Run(2, static_cast<unsigned>(EnvNumber("ORVANE_CONVERGENCE_SEED", 2026)),
        static_cast<int>(EnvNumber("ORVANE_CONVERGENCE_STEPS", 300)));
}

TEST_F(ConvergenceTest, ThreeWritersEditingAtOnceEndWithTheSameDocumentAfterEveryRound)
{
    Run(3, static_cast<unsigned>(EnvNumber("ORVANE_CONVERGENCE_SEED", 67)),
        static_cast<int>(EnvNumber("ORVANE_CONVERGENCE_STEPS", 200)));
}
