// Writers of one session typing at once, through the relay in one process:
// a key is never lost without a word. Typing lands at once, in a paragraph
// nobody else types in and in one another writer is typing in; a writer
// who vanishes frees what they held; and after any number of crossing
// keystrokes, with one copy behind a slow link, every copy holds every
// character every writer saw typed on their own screen, and every caret
// stays at its text.
#include "collab/collab_fixture.h"
#include "collab/collaboration.h"
#include "collab/confirmcollaborator.h"
#include "collab/pump_until.h"
#include "collab/relay_cable.h"
#include "collab/relay_sessions.h"
#include "commands/scripteditor.h"
#include "fixtures/key_events.h"
#include "foundation/applog.h"
#include "harness/scoped_pref.h"
#include "model/paragraph.h"
#include "records/findspec.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<FixtureParagraph> TwoScenes()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "RAIN HAMMERS THE ROOF."},
            {Element::Character, "ANNA"},
            {Element::Dialogue, "WE SHOULD GO."},
            {Element::SceneHeading, "EXT. YARD - CONTINUOUS"},
            {Element::Action, "MUD EVERYWHERE."}};
}

long EnvNumberOr(const char* name, long fallback)
{
    const char* text = getenv(name);
    return text != nullptr && *text != '\0' ? strtol(text, nullptr, 10) : fallback;
}

// A letter in either case (a new paragraph may capitalise the first).
size_t CountLetter(const wxString& text, wxUniChar c)
{
    return text.Freq(c) + text.Freq(wxToupper(c));
}

wxString WholeText(Screenplay& script)
{
    wxString text;
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext())
        text += p->GetText() + "\n";
    return text;
}

// Bold or italic over the words before the caret in its paragraph; the
// caret stays where it was. False when nothing stands before it.
bool FormatWordsBeforeCaret(ScriptEditor& editor, Screenplay& script, std::mt19937& random)
{
    const ScriptPosition caret = script.edit.caret;
    const int32_t from = static_cast<int32_t>(random() % static_cast<unsigned>(caret.offset + 1));
    if (from >= caret.offset)
        return false;
    script.edit.SetSelection(ScriptRange(ScriptPosition(caret.paragraph, from), caret));
    if (random() % 2 == 0)
        editor.DoSelectionBold();
    else
        editor.DoSelectionItalic();
    script.edit.ClearSelection();
    script.edit.SetCaret(caret);
    return true;
}

class TypingTogetherTest : public RelaySessionsTest {
protected:
    // The host, then each guest through a cable of its own (the one at
    // slow with a delay both ways), approved.
    void Meet(size_t count, int slow = -1, int delay_ms = 0)
    {
        ASSERT_TRUE(relay.Listening());
        writers.push_back(Open("Pilot", start));
        ASSERT_TRUE(writers[0].session->Host(kTestSecurityWord));
        Collaboration& host = *writers[0].session;
        ASSERT_TRUE(PumpUntil([&] { return host.GetSessionId() != "none"; }));
        for (size_t k = 1; k < count; ++k) {
            ScopedPref writer("Name", wxString::Format("Writer %d", static_cast<int>(k)));
            cables.push_back(std::make_unique<RelayCable>(relay.Port(), static_cast<int>(k) == slow ? delay_ms : 0));
            ScopedPref through("Collaboration/Port", static_cast<long>(cables.back()->Port()));
            writers.push_back(Open(wxString::Format("Untitled %d", static_cast<int>(k)), {{Element::Action, ""}}));
            Collaboration& guest = *writers.back().session;
            ASSERT_TRUE(guest.Join(host.GetSessionId(), kTestSecurityWord));
            ASSERT_TRUE(PumpUntil([&] { return !host.GetWaitingJoiners().empty(); }));
            host.Approve(host.GetWaitingJoiners().front().first, true);
            ASSERT_TRUE(PumpUntil(
                [&] {
                    if (!guest.IsApproved() || guest.IsWaitingApproval() || guest.IsSyncing())
                        return false;
                    for (size_t i = 0; i <= k; ++i)
                        if (writers[i].session->GetPeers().size() != k)
                            return false;
                    return true;
                },
                10000));
        }
    }

    // Ends every run, then waits until nothing is in flight and the copies
    // agree.
    bool Settle()
    {
        for (Side& w : writers)
            if (w.session->IsConnected())
                w.Editor().EndTyping(false, false);
        return PumpUntil(
            [&] {
                for (auto& cable : cables)
                    if (!cable->IsIdle())
                        return false;
                for (Side& w : writers)
                    if (w.session->IsConnected() && (w.session->PendingCount() != 0 || w.session->IsSyncing()))
                        return false;
                // Formats too: a change of format alone leaves the text as
                // it was while it is still on its way.
                const wxString first = ComparableXml(writers[0].Script(), false);
                for (Side& w : writers)
                    if (w.session->IsConnected() && ComparableXml(w.Script(), false) != first)
                        return false;
                return true;
            },
            20000);
    }

    // The lines of the log written since the test began.
    wxString LogText() const
    {
        wxString text;
        wxFFile(log->GetPath()).ReadAll(&text);
        return text;
    }

    void SetUp() override
    {
        RelaySessionsTest::SetUp();
        if (gApplicationLog == nullptr) {
            log = std::make_unique<ApplicationLog>();
            gApplicationLog = log.get();
        }
    }
    void TearDown() override
    {
        writers.clear();
        RelaySessionsTest::TearDown();
        if (log != nullptr && gApplicationLog == log.get())
            gApplicationLog = nullptr;
    }

    std::unique_ptr<ApplicationLog> log;
    std::vector<FixtureParagraph> start = TwoScenes();
    ScopedPref name{"Name", "Ann"};
    std::vector<std::unique_ptr<RelayCable>> cables;
    std::vector<Side> writers;
};

}  // namespace

// Bea types twelve words into the second scene, through her window's keys,
// between Ann's keystrokes in the first: every word lands in both copies.
// A key Bea types into the paragraph Ann is typing in lands there too.
TEST_F(TypingTogetherTest, KeysInAnotherParagraphLandWhileAnotherWriterTypes)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    Paragraph* heading = ann.Script().root;
    ann.Script().edit.SetCaret(ScriptPosition(heading, heading->GetLength()));
    Paragraph* mud = GetLastInChain(bea.Script().root);
    bea.view->SetCaretPosition(ScriptPosition(mud, mud->GetLength()));
    const wxString words[] = {" one", " two", " three", " four", " five", " six",
                              " seven", " eight", " nine", " ten", " eleven", " twelve"};
    for (const wxString& word : words) {
        // Ann's run stays open: her typing lock is on the heading.
        ann.Editor().DoTyping("x", false);
        ASSERT_TRUE(PumpUntil([&] { return bea.session->HasTypingLocks(); }));
        EXPECT_FALSE(bea.view->IsLockedForEditing());
        TypeText(*bea.view, word);
    }
    ASSERT_TRUE(Settle()) << WholeText(ann.Script()) << "----\n" << WholeText(bea.Script());
    wxString twelve;
    for (const wxString& word : words)
        twelve += word;
    EXPECT_EQ(GetLastInChain(ann.Script().root)->GetText(), "MUD EVERYWHERE." + twelve);
    EXPECT_EQ(ann.Script().root->GetText(), "INT. BARN - NIGHTxxxxxxxxxxxx");
    EXPECT_EQ(WholeText(bea.Script()), WholeText(ann.Script()));

    // Into the paragraph Ann types in, Bea's key lands as well, and Ann's
    // run goes on where she was.
    ann.Editor().DoTyping("y", false);
    ASSERT_TRUE(PumpUntil([&] { return bea.session->HasTypingLocks(); }));
    Paragraph* bea_heading = bea.Script().root;
    bea.view->SetCaretPosition(ScriptPosition(bea_heading, 4));
    TypeText(*bea.view, "Q");
    EXPECT_EQ(bea_heading->GetText(), "INT.Q BARN - NIGHTxxxxxxxxxxxx");
    ann.Editor().DoTyping("z", false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ann.Script().root->GetText(), "INT.Q BARN - NIGHTxxxxxxxxxxxxyz");
    EXPECT_FALSE(LogText().Contains("Not typed"));
    EXPECT_EQ(WholeText(bea.Script()), WholeText(ann.Script()));
}

// Bea's program dies while her typing run is open in the first scene's
// action: as soon as the relay says she left, Ann and Cy type there.
TEST_F(TypingTogetherTest, AWriterWhoVanishesMidRunLocksNothing)
{
    Meet(3);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    const Side cy = writers[2];
    Paragraph* action = bea.Script().root->GetNext();
    bea.Script().edit.SetCaret(ScriptPosition(action, 0));
    bea.Editor().DoTyping("Z", false);
    ASSERT_TRUE(PumpUntil([&] { return ann.session->HasTypingLocks() && cy.session->HasTypingLocks(); }));
    // Bea's own copy says the collaboration has ended.
    answers.AnswerNextMessage(wxID_OK);
    const size_t asked = answers.Messages().size();
    cables[0]->Cut();
    ASSERT_TRUE(PumpUntil([&] { return ann.session->GetPeers().size() == 1 && cy.session->GetPeers().size() == 1; }));
    for (const Side* w : {&ann, &cy}) {
        EXPECT_FALSE(w->session->HasTypingLocks());
        EXPECT_FALSE(w->view->IsLockedForEditing());
        Paragraph* there = w->Script().root->GetNext();
        w->view->SetCaretPosition(ScriptPosition(there, there->GetLength()));
        TypeText(*w->view, w == &ann ? "a" : "c");
        EXPECT_TRUE(there->GetText().EndsWith(w == &ann ? "a" : "c")) << there->GetText();
        w->Editor().EndTyping(false, false);
    }
    writers.erase(writers.begin() + 1);
    cables.erase(cables.begin());
    ASSERT_TRUE(Settle()) << WholeText(ann.Script()) << "----\n" << WholeText(cy.Script());
    EXPECT_TRUE(PumpUntil([&] { return answers.Messages().size() > asked; }));
}

// Three writers type at random moments, into paragraphs of their own and
// into the same paragraph, where their keys, backspaces and formats cross;
// they open and close their runs and start new paragraphs; the third
// writer's copy is behind a slow link. Each writer types letters of their
// own, so that every character can be counted: at the end every copy is
// the same, and holds every character a writer's own copy took when it was
// typed, less those a backspace took out of the copy it was pressed in.
// ORVANE_TYPING_SEED and ORVANE_TYPING_STEPS run other seeds and lengths.
TEST_F(TypingTogetherTest, EveryCharacterTypedAtOnceEndsInEveryCopy)
{
    // The script holds no letters of its own to count.
    start = {{Element::SceneHeading, "1. - 2"}, {Element::Action, "3, 4; 5."}, {Element::Character, "6"},
             {Element::Dialogue, "7 8 9."}, {Element::SceneHeading, "10. - 11"}, {Element::Action, "12!"}};
    Meet(3, 2, 120);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settle());
    const wxString alphabets[] = {"abcdefgh", "ijklmnop", "qrstuvwx"};
    const wxString letters = alphabets[0] + alphabets[1] + alphabets[2];
    auto count_letters = [&](Screenplay& script) {
        const wxString text = WholeText(script);
        std::map<wxUniChar, int> counts;
        for (const wxUniChar c : letters)
            counts[c] = static_cast<int>(CountLetter(text, c));
        return counts;
    };
    // Per letter: how many a writer's copy took when typed, and how many a
    // backspace took out of the copy it was pressed in.
    std::map<wxUniChar, int> typed;
    std::map<wxUniChar, int> removed;
    std::mt19937 random(static_cast<unsigned>(EnvNumberOr("ORVANE_TYPING_SEED", 73)));
    const int steps = static_cast<int>(EnvNumberOr("ORVANE_TYPING_STEPS", 200));
    int keys = 0;
    int refused = 0;
    int backspaces = 0;
    int formats = 0;
    for (int step = 0; step < steps; ++step) {
        const size_t k = random() % writers.size();
        const Side& w = writers[k];
        Screenplay& script = w.Script();
        const int what = static_cast<int>(random() % 20);
        const std::map<wxUniChar, int> before = count_letters(script);
        if (what < 4 || !script.edit.caret.IsValid() || !script.edit.caret.paragraph->IsInDocument()) {
            // Somewhere else, or (most often) into the paragraph another
            // writer is in, next to their caret.
            w.Editor().EndTyping(false, false);
            const Side& other = writers[(k + 1 + random() % 2) % writers.size()];
            const ScriptPosition theirs = other.Script().edit.caret;
            Paragraph* same = theirs.paragraph != nullptr && theirs.paragraph->IsInDocument()
                                  ? FindParagraphByIndex(script.root, static_cast<int32_t>(theirs.paragraph->index))
                                  : nullptr;
            if (what < 3 && same != nullptr)
                script.edit.SetCaret(ScriptPosition(same, std::min(theirs.offset, same->GetLength())));
            else
                script.edit.SetCaret(RandomPlaceIn(script, random));
            script.edit.ClearSelection();
        } else if (what == 4) {
            w.Editor().DoTypingParagraph();
        } else if (what == 5) {
            w.Editor().EndTyping(false, false);
        } else if (what < 8) {
            w.Editor().DoTypingDelete(true);
            ++backspaces;
        } else if (what == 8) {
            if (FormatWordsBeforeCaret(w.Editor(), script, random))
                ++formats;
        } else {
            const wxUniChar c = alphabets[k][random() % 8];
            w.Editor().DoTyping(wxString(c), false);
            ++keys;
            if (count_letters(script)[c] != before.at(c) + 1)
                ++refused;
        }
        // What the writer's own copy took from this step.
        for (const auto& [c, count] : count_letters(script)) {
            if (count > before.at(c))
                typed[c] += count - before.at(c);
            else
                removed[c] += before.at(c) - count;
        }
        for (int pumps = static_cast<int>(random() % 4); pumps > 0; --pumps)
            wxTheApp->Yield(true);
        if (random() % 25 == 0)
            PumpUntil([] { return false; }, 40);
    }
    ASSERT_TRUE(Settle()) << WholeText(writers[0].Script()) << "----\n"
                          << WholeText(writers[1].Script()) << "----\n"
                          << WholeText(writers[2].Script());
    for (size_t k = 1; k < writers.size(); ++k)
        EXPECT_EQ(ComparableXml(writers[k].Script(), false), ComparableXml(writers[0].Script(), false))
            << "writer " << k;
    for (size_t k = 0; k < writers.size(); ++k) {
        const std::map<wxUniChar, int> counts = count_letters(writers[k].Script());
        // A backspace that crossed another writer's change in the same
        // paragraph is taken back (its writer is told): its letter stays.
        // No other letter is lost, and none comes from nowhere.
        for (const auto& [c, count] : typed) {
            EXPECT_LE(counts.at(c), count) << "writer " << k << ", letter " << wxString(c);
            EXPECT_GE(counts.at(c), count - removed[c]) << "writer " << k << ", letter " << wxString(c);
        }
    }
    // ORVANE_TYPING_LOG=<file> keeps the sessions' log lines there.
    if (getenv("ORVANE_TYPING_LOG") != nullptr)
        wxCopyFile(log->GetPath(), getenv("ORVANE_TYPING_LOG"));
    const wxString logged = LogText();
    int taken_back = 0;
    for (size_t at = logged.find("Not kept:"); at != wxString::npos; at = logged.find("Not kept:", at + 1))
        ++taken_back;
    std::cout << "typing together: " << steps << " steps, " << keys << " keys, " << refused << " refused, "
              << backspaces << " backspaces, " << formats << " formats, " << taken_back << " changes taken back\n";
    // Keys are refused only in a paragraph another writer types in.
    EXPECT_LT(refused, keys / 2);
}

// Ann makes the first words of the action bold while Bea makes them
// italic, neither having seen the other's change. Every copy ends the
// same, and either both formats are there or the writer whose change was
// not kept is told so.
TEST_F(TypingTogetherTest, TwoFormatsOfTheSameWordsAtOnceBothStayOrTheLoserIsTold)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    auto select_rain = [](const Side& w) {
        Paragraph* action = w.Script().root->GetNext();
        w.Script().edit.SetSelection(ScriptRange(ScriptPosition(action, 0), ScriptPosition(action, 11)));
    };
    select_rain(ann);
    select_rain(bea);
    ann.Editor().DoSelectionBold();
    bea.Editor().DoSelectionItalic();
    ASSERT_TRUE(Settle()) << WholeText(ann.Script()) << "----\n" << WholeText(bea.Script());
    bool bold[2];
    bool italic[2];
    for (size_t k = 0; k < 2; ++k) {
        select_rain(writers[k]);
        bold[k] = writers[k].Editor().IsSelectionBold();
        italic[k] = writers[k].Editor().IsSelectionItalic();
    }
    EXPECT_EQ(ComparableXml(ann.Script(), false), ComparableXml(bea.Script(), false));
    EXPECT_EQ(bold[0], bold[1]);
    EXPECT_EQ(italic[0], italic[1]);
    const bool ann_told =
        LogText().Contains("Not kept: 'RAIN HAMMER': Writer 1 changed the same place at the same moment.");
    const bool bea_told = LogText().Contains("Not kept: 'RAIN HAMMER': Ann changed the same place at the same moment.");
    EXPECT_TRUE((bold[0] && italic[0]) || (bea_told && bold[0] && !italic[0]) || (ann_told && italic[0] && !bold[0]))
        << "bold " << bold[0] << ", italic " << italic[0] << ", Ann told " << ann_told << ", Bea told " << bea_told;

    // Into words Ann is typing in, Bea's format goes as well.
    Paragraph* heading = ann.Script().root;
    ann.Script().edit.ClearSelection();
    ann.Script().edit.SetCaret(ScriptPosition(heading, heading->GetLength()));
    ann.Editor().DoTyping("x", false);
    ASSERT_TRUE(PumpUntil([&] { return bea.session->HasTypingLocks(); }));
    Paragraph* bea_heading = bea.Script().root;
    bea.Script().edit.SetSelection(ScriptRange(ScriptPosition(bea_heading, 0), ScriptPosition(bea_heading, 3)));
    bea.Editor().DoSelectionBold();
    EXPECT_TRUE(bea.Editor().IsSelectionBold());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ComparableXml(ann.Script(), false), ComparableXml(bea.Script(), false))
        << FirstDifference(ComparableXml(ann.Script(), false), ComparableXml(bea.Script(), false));
    EXPECT_TRUE(ann.Script().root->GetText().EndsWith("x"));
}

// Ann types at the head of the last action while Bea, not yet knowing,
// takes its full stop out with a backspace. Bea's deletion was counted in
// a copy without Ann's letters: it never takes one of them, nor any other
// letter but the one Bea saw go; Bea is told when hers is not kept.
TEST_F(TypingTogetherTest, ABackspaceCrossingAnotherWritersKeysTakesNoOtherLetter)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    Paragraph* mud = GetLastInChain(ann.Script().root);
    ann.Script().edit.SetCaret(ScriptPosition(mud, 0));
    Paragraph* bea_mud = GetLastInChain(bea.Script().root);
    bea.Script().edit.SetCaret(ScriptPosition(bea_mud, bea_mud->GetLength()));
    ann.Editor().DoTyping("A", false);
    ann.Editor().DoTyping("B", false);
    bea.Editor().DoTypingDelete(true);
    EXPECT_EQ(bea_mud->GetText(), "MUD EVERYWHERE");
    ann.Editor().EndTyping(false, false);
    bea.Editor().EndTyping(false, false);
    ASSERT_TRUE(Settle()) << WholeText(ann.Script()) << "----\n" << WholeText(bea.Script());
    const wxString text = GetLastInChain(ann.Script().root)->GetText();
    EXPECT_TRUE(text == "ABMUD EVERYWHERE" ||
                (text == "ABMUD EVERYWHERE." &&
                 LogText().Contains("Not kept: Ann changed the same paragraph at the same moment.")))
        << text;
    EXPECT_EQ(WholeText(bea.Script()), WholeText(ann.Script()));
}

// Ann and Bea, not yet knowing of each other's removal, take the two
// differently formatted halves of one paragraph, each in either order: the
// emptied paragraph keeps one format, the same in both copies (the one the
// next text typed there takes).
TEST_F(TypingTogetherTest, TwoRemovalsThatEmptyAParagraphAtOnceLeaveTheSameFormatInEveryCopy)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    const auto select = [](const Side& w, size_t paragraph, int32_t from, int32_t to) {
        Paragraph* p = FindParagraphByIndex(w.Script().root, static_cast<int32_t>(paragraph));
        w.Script().edit.SetSelection(ScriptRange(ScriptPosition(p, from), ScriptPosition(p, to)));
    };
    // "RAIN " and "MUD " bold, the rest of their paragraphs plain.
    select(ann, 1, 0, 5);
    ann.Editor().DoSelectionBold();
    select(ann, 5, 0, 4);
    ann.Editor().DoSelectionBold();
    ASSERT_TRUE(Settle());
    struct Case {
        const char* what;
        size_t paragraph;
        std::pair<int32_t, int32_t> ann_takes;
        std::pair<int32_t, int32_t> bea_takes;
    };
    const Case cases[] = {
        {"Ann takes the bold head, Bea the plain rest", 5, {0, 4}, {4, 15}},
        {"Ann takes the plain rest, Bea the bold head", 1, {5, 22}, {0, 5}},
    };
    for (const Case& c : cases) {
        select(ann, c.paragraph, c.ann_takes.first, c.ann_takes.second);
        select(bea, c.paragraph, c.bea_takes.first, c.bea_takes.second);
        ann.Editor().DoDeleteSelection();
        bea.Editor().DoDeleteSelection();
        ASSERT_TRUE(Settle()) << c.what << ":\n"
                              << FirstDifference(ComparableXml(ann.Script(), false),
                                                 ComparableXml(bea.Script(), false));
        EXPECT_EQ(FindParagraphByIndex(bea.Script().root, static_cast<int32_t>(c.paragraph))->GetLength(), 0)
            << c.what;
    }
}

// Bea replaces words while Ann is typing in the first scene: one word,
// then all of another, while Ann's typed text is still on its way to her.
// Both replacements are made and Ann's text stays, in every copy.
TEST_F(TypingTogetherTest, ReplacingWhileAnotherWriterTypesIsMadeInEveryCopy)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    Paragraph* heading = ann.Script().root;
    ann.Script().edit.SetCaret(ScriptPosition(heading, heading->GetLength()));
    ann.Editor().DoTyping("x", false);
    ASSERT_TRUE(PumpUntil([&] { return bea.session->HasTypingLocks(); }));
    // One word, as the Find and Replace window's Replace does it: the
    // match is selected first.
    Paragraph* rain = bea.Script().root->GetNext();
    bea.Script().edit.SetSelection(ScriptRange(ScriptPosition(rain, 0), ScriptPosition(rain, 4)));
    bea.view->Replace(FindSpec("RAIN", true, true, false, wxString(), false, false), "HAIL", false);
    // Ann's run goes out as Bea replaces every "MUD": Bea's copy, sent
    // whole, does not hold it yet.
    ann.Editor().EndTyping(false, false);
    answers.AnswerNextMessage(wxID_OK);
    bea.view->Replace(FindSpec("MUD", true, true, false, wxString(), false, false), "DIRT", true);
    ASSERT_TRUE(Settle()) << WholeText(ann.Script()) << "----\n" << WholeText(bea.Script());
    const wxString text = WholeText(ann.Script());
    EXPECT_TRUE(text.Contains("INT. BARN - NIGHTx")) << text;
    EXPECT_TRUE(text.Contains("HAIL HAMMERS THE ROOF.")) << text;
    EXPECT_TRUE(text.Contains("DIRT EVERYWHERE.")) << text;
    EXPECT_EQ(WholeText(bea.Script()), text);
}

// A copy rebuilt in the relay's order from the session's snapshot is not
// the file on disk changing. When the file does change and Ann reloads it,
// Bea's copy is replaced, but Bea keeps a recovery copy of her text, and
// Ann's question said so.
TEST_F(TypingTogetherTest, ARebuildIsNoChangeOnDiskAndAReloadLeavesTheOthersARecoveryCopy)
{
    ScopedPref checking("Modification checking", true);
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    const wxString path = folder + "/Pilot.orvane";
    ann.document->SetFilePath(path);
    ASSERT_TRUE(ann.document->Save(path));
    // The snapshot the session began with is older than the file.
    const wxString snapshot = ann.document->GetCacheFolder() + "/sync.dat";
    ASSERT_TRUE(wxFileExists(snapshot));
    wxDateTime hour_ago = wxDateTime::Now() - wxTimeSpan::Hours(1);
    ASSERT_TRUE(wxFileName(snapshot).SetTimes(&hour_ago, &hour_ago, nullptr));
    ann.session->RebuildInRelayOrder();
    ann.view->CheckDiskChange();
    EXPECT_TRUE(answers.Messages().empty()) << answers.Messages()[0].message;

    Paragraph* mud = GetLastInChain(bea.Script().root);
    bea.TypeAt(mud, mud->GetLength(), " Unsaved words.");
    ASSERT_TRUE(Settle());
    bea.document->last_autosave_path.clear();
    wxDateTime later = wxDateTime::Now() + wxTimeSpan::Hours(1);
    ASSERT_TRUE(wxFileName(path).SetTimes(&later, &later, nullptr));
    answers.AnswerNextMessage(wxID_YES);
    ann.view->CheckDiskChange();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_TRUE(answers.Messages()[0].message.Contains("each of them keeps a recovery copy"));
    ASSERT_TRUE(PumpUntil([&] { return !bea.document->last_autosave_path.empty() && !bea.session->IsSyncing(); }));
    EXPECT_TRUE(wxFileExists(bea.document->last_autosave_path));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(WholeText(bea.Script()).Contains("Unsaved words."));
}

// Bea removes the line of dialogue Ann is typing in. Ann's caret moves to
// where the text now joins, and she is told why; her next key is refused
// there rather than typed into a paragraph she was not in, and the key
// after it lands where she now sees the caret.
TEST_F(TypingTogetherTest, AKeyAfterAnotherRemovedTheParagraphIsRefusedThenTypedWhereTheCaretIs)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    Paragraph* line = FindParagraphByIndex(ann.Script().root, 3);
    ann.view->SetCaretPosition(ScriptPosition(line, 2));
    TypeText(*ann.view, "x");
    ASSERT_TRUE(Settle());
    Paragraph* cue = FindParagraphByIndex(bea.Script().root, 2);
    Paragraph* gone = cue->GetNext();
    bea.Script().edit.SetSelection(
        ScriptRange(ScriptPosition(cue, cue->GetLength()), ScriptPosition(gone, gone->GetLength())));
    bea.Editor().DoDeleteSelection();
    ASSERT_TRUE(PumpUntil([&] { return FindParagraphByIndex(ann.Script().root, 2)->GetNext()->GetText() != "WExSHOULD GO."; }));
    ASSERT_TRUE(Settle());
    Paragraph* ann_cue = FindParagraphByIndex(ann.Script().root, 2);
    EXPECT_EQ(ann.view->GetCaretPosition(), ScriptPosition(ann_cue, 4));
    TypeText(*ann.view, "Q");
    EXPECT_EQ(ann_cue->GetText(), "ANNA");
    EXPECT_TRUE(LogText().Contains("Not typed: Writer 1 removed the paragraph you were typing in."));
    TypeText(*ann.view, "S");
    EXPECT_EQ(ann_cue->GetText(), "ANNAS");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WholeText(bea.Script()), WholeText(ann.Script()));
}

// Ann types into a line Bea wrote, then takes it back: every copy names
// the same editor of that line afterwards.
TEST_F(TypingTogetherTest, AnUndoLeavesTheSameEditorInEveryCopy)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    Paragraph* line = FindParagraphByIndex(bea.Script().root, 1);
    {
        // Bea's program stamps her name on what she types, as it would on
        // her own machine.
        ScopedPref writer("Name", bea.session->GetUserName());
        bea.TypeAt(line, 0, "Cold ");
    }
    ASSERT_TRUE(Settle());
    Paragraph* ann_line = FindParagraphByIndex(ann.Script().root, 1);
    ASSERT_EQ(ann_line->Extras().edited_by, bea.session->GetUserName());
    ann.TypeAt(ann_line, ann_line->GetLength(), " Loud.");
    ASSERT_TRUE(Settle());
    ann.Editor().Undo();
    ASSERT_TRUE(Settle());
    line = FindParagraphByIndex(bea.Script().root, 1);
    ann_line = FindParagraphByIndex(ann.Script().root, 1);
    EXPECT_EQ(ann_line->GetText(), line->GetText());
    EXPECT_EQ(ann_line->Extras().edited_by, line->Extras().edited_by);
}

// The host's approval window lists only those still waiting: a joiner Bea
// approved and one who went away before an answer leave it, and it goes
// with the session. The joiner meets the host as already there.
TEST_F(TypingTogetherTest, TheApprovalWindowKeepsOnlyThoseStillWaiting)
{
    Meet(2);
    ASSERT_FALSE(HasFatalFailure());
    const Side ann = writers[0];
    const Side bea = writers[1];
    EXPECT_TRUE(LogText().Contains("Ann is in this collaboration."));
    EXPECT_FALSE(LogText().Contains("Ann has joined."));
    ann.session->SetAskApproval(true);
    auto ask = [&](const wxString& name) {
        ScopedPref writer("Name", name);
        cables.push_back(std::make_unique<RelayCable>(relay.Port()));
        ScopedPref through("Collaboration/Port", static_cast<long>(cables.back()->Port()));
        const Side side = Open(name, {{Element::Action, ""}});
        EXPECT_TRUE(side.session->Join(ann.session->GetSessionId(), kTestSecurityWord));
        return side;
    };
    ask("Cy");
    ASSERT_TRUE(PumpUntil([&] {
        return ann.session->GetConfirmWindow() != nullptr && ann.session->GetConfirmWindow()->GetIds().size() == 1 &&
               bea.session->GetWaitingJoiners().size() == 1;
    }));
    ConfirmCollaborator& window = *ann.session->GetConfirmWindow();
    EXPECT_TRUE(window.IsShown());
    bea.session->Approve(bea.session->GetWaitingJoiners().front().first, true);
    ASSERT_TRUE(PumpUntil([&] { return window.GetIds().empty(); }));
    EXPECT_FALSE(window.IsShown());

    ask("Dan");
    ASSERT_TRUE(PumpUntil([&] { return window.GetIds().size() == 1; }));
    // Dan's own copy says the collaboration has ended.
    answers.AnswerNextMessage(wxID_OK);
    const size_t asked = answers.Messages().size();
    cables.back()->Cut();
    ASSERT_TRUE(PumpUntil([&] { return window.GetIds().empty(); }));
    EXPECT_TRUE(PumpUntil([&] { return answers.Messages().size() > asked; }));
    EXPECT_FALSE(window.IsShown());
    EXPECT_TRUE(ann.session->GetWaitingJoiners().empty());

    ask("Eve");
    ASSERT_TRUE(PumpUntil([&] { return window.GetIds().size() == 1 && window.IsShown(); }));
    ann.session->EndSession();
    EXPECT_TRUE(window.GetIds().empty());
    EXPECT_FALSE(window.IsShown());
}

// Three writers, the third behind a slow link, work at random moments in a
// script far longer than the window, each mostly in a paragraph of their
// own and now and then in another writer's: they type, press Backspace and
// Enter, make words bold or italic, pause, and scroll away from their
// carets. Every key types a character of its own, so that each can be
// followed: once all is quiet every copy is the same, every character a
// writer's copy took is there exactly once unless some writer removed it
// after seeing it (and then at most once), and all along the character
// before each writer's caret stays the one it was, wherever the others
// typed, as long as it is in the script.
// ORVANE_INTERLEAVING_SEED and ORVANE_INTERLEAVING_STEPS run other seeds
// and lengths.
TEST_F(TypingTogetherTest, CrossingChangesKeepEveryKeyOnceAndEveryCaretAtItsText)
{
    start.clear();
    for (int i = 0; i < 60; ++i)
        start.push_back({i % 5 == 0 ? Element::SceneHeading : Element::Action, std::to_string(i) + "."});
    Meet(3, 2, 60);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settle());
    const unsigned seed = static_cast<unsigned>(EnvNumberOr("ORVANE_INTERLEAVING_SEED", 2027));
    const int steps = static_cast<int>(EnvNumberOr("ORVANE_INTERLEAVING_STEPS", 200));
    std::mt19937 random(seed);
    // Characters of their own: no case, no word ends, none in the script.
    uint32_t next = 0x4E00;
    auto tagged = [](wxUniChar c) { return c.GetValue() >= 0x4E00 && c.GetValue() < 0x9FA0; };
    auto tagged_in = [&](Screenplay& script) {
        std::map<wxUniChar, int> counts;
        for (Paragraph* p = script.root; p != nullptr; p = p->GetNext())
            for (const wxUniChar c : p->GetText())
                if (tagged(c))
                    ++counts[c];
        return counts;
    };
    // The character before a caret, or 0.
    auto before_caret = [&](Screenplay& script) -> wxUniChar {
        const ScriptPosition caret = script.edit.caret;
        if (caret.paragraph == nullptr || !caret.paragraph->IsInDocument() || caret.offset <= 0 ||
            caret.offset > caret.paragraph->GetLength())
            return 0;
        const wxUniChar c = caret.paragraph->GetText()[static_cast<size_t>(caret.offset - 1)];
        return tagged(c) ? c : wxUniChar(0);
    };
    std::set<wxUniChar> typed;
    std::set<wxUniChar> removed;
    const int32_t homes[] = {4, 27, 51};
    int keys = 0;
    int caret_checks = 0;
    int moved_carets = 0;
    std::string moved_story;
    for (int step = 0; step < steps; ++step) {
        const size_t k = random() % writers.size();
        const Side& w = writers[k];
        Screenplay& script = w.Script();
        const int what = static_cast<int>(random() % 24);
        const std::map<wxUniChar, int> before = tagged_in(script);
        const bool lost = !script.edit.caret.IsValid() || !script.edit.caret.paragraph->IsInDocument();
        if (what < 2 || lost) {
            // Home, at its end; or next to another writer's caret.
            w.Editor().EndTyping(false, false);
            const Side& other = writers[(k + 1 + random() % 2) % writers.size()];
            const ScriptPosition theirs = other.Script().edit.caret;
            Paragraph* same = what == 1 && theirs.paragraph != nullptr && theirs.paragraph->IsInDocument()
                                  ? FindParagraphByIndex(script.root, static_cast<int32_t>(theirs.paragraph->index))
                                  : nullptr;
            if (same != nullptr) {
                script.edit.SetCaret(ScriptPosition(same, std::min(theirs.offset, same->GetLength())));
            } else {
                Paragraph* home = FindParagraphByIndex(script.root, homes[k]);
                if (home == nullptr)
                    home = GetLastInChain(script.root);
                script.edit.SetCaret(ScriptPosition(home, home->GetLength()));
            }
            script.edit.ClearSelection();
        } else if (what == 2) {
            w.Editor().DoTypingParagraph();
        } else if (what < 5) {
            w.Editor().DoTypingDelete(random() % 4 != 0);
        } else if (what == 5) {
            FormatWordsBeforeCaret(w.Editor(), script, random);
        } else if (what == 6) {
            w.Editor().EndTyping(false, false);
        } else if (what == 7) {
            // The caret goes off screen, or back into view.
            w.view->SetScrollPosition(0, static_cast<int>(random() % 20000));
        } else {
            const wxUniChar c = random() % 6 == 0 ? wxUniChar(' ') : wxUniChar(next++);
            w.Editor().DoTyping(wxString(c), false);
            ++keys;
        }
        for (const auto& [c, count] : tagged_in(script)) {
            if (before.count(c) == 0)
                typed.insert(c);
        }
        for (const auto& [c, count] : before) {
            if (tagged_in(script).count(c) == 0)
                removed.insert(c);
        }
        // What the others do to the copies must not move a caret off the
        // character it follows.
        std::vector<wxUniChar> anchors;
        for (const Side& x : writers)
            anchors.push_back(before_caret(x.Script()));
        for (int pumps = static_cast<int>(random() % 4); pumps > 0; --pumps)
            wxTheApp->Yield(true);
        if (random() % 25 == 0)
            PumpUntil([] { return false; }, 40);
        for (size_t j = 0; j < writers.size(); ++j) {
            Screenplay& theirs = writers[j].Script();
            if (anchors[j] == 0 || tagged_in(theirs).count(anchors[j]) == 0)
                continue;
            ++caret_checks;
            if (before_caret(theirs) != anchors[j]) {
                ++moved_carets;
                if (moved_story.empty())
                    moved_story = "step " + std::to_string(step) + ": writer " + std::to_string(j) +
                                  "'s caret left its character";
            }
        }
    }
    ASSERT_TRUE(Settle()) << "seed " << seed;
    for (size_t k = 1; k < writers.size(); ++k)
        EXPECT_EQ(ComparableXml(writers[k].Script(), false), ComparableXml(writers[0].Script(), false))
            << "seed " << seed << ", writer " << k;
    const std::map<wxUniChar, int> final_counts = tagged_in(writers[0].Script());
    int twice = 0;
    int lost = 0;
    int taken_out = 0;
    for (const wxUniChar c : typed) {
        const int count = final_counts.count(c) != 0 ? final_counts.at(c) : 0;
        if (count > 1)
            ++twice;
        else if (count == 0 && removed.count(c) == 0)
            ++lost;
        else if (count == 0)
            ++taken_out;
    }
    EXPECT_EQ(twice, 0) << "seed " << seed;
    EXPECT_EQ(lost, 0) << "seed " << seed;
    EXPECT_EQ(moved_carets, 0) << "seed " << seed << ": " << moved_story;
    std::cout << "interleaving: seed " << seed << ", " << steps << " steps, " << keys << " keys, " << typed.size()
              << " characters typed, " << taken_out << " taken out after being seen, " << caret_checks
              << " caret checks\n";
}
