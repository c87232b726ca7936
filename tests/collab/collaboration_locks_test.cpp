// The session's editing lock and conflict checks: the lock's timeline with
// the test's own clock (grant, time-out, a late grant, no requests while
// another holds it, a request from inside the wait), the test of a
// paragraph against other participants' changes, the history cut on an
// undo or redo conflict, and an undo refused through the relay.
#include "collab/captured_session.h"
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "harness/scoped_pref.h"
#include "fixtures/screenplay_builder.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/collaborationlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CollaborationLocksTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        document = &AddDocument("Pilot", {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                          {Element::Action, "Rain."},
                                          {Element::Action, "Wind."},
                                          {Element::Action, "Dawn."}});
        view = ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
        ASSERT_NE(view, nullptr);
        view->SetReady(true);
        session = &Collaboration::Of(*view);
        session->SetAskApproval(false);
        session->CaptureWrites(&written);
        session->SetClock([this] { return now; });
    }
    void TearDown() override
    {
        session->SetConnectedForTest(false);
        session->SetLockPause(nullptr);
        session->SetClock(nullptr);
        NotebookTest::TearDown();
    }

    void Feed(const std::string& text) { FeedFrame(*session, text); }
    // A connected host "p1" with one peer "p2".
    void Connect()
    {
        session->SetConnectedForTest(true);
        StartWithBea(*session, written, Collaboration::kHosting, true);
    }
    size_t Count(const std::string& frame) const
    {
        return static_cast<size_t>(std::count(written.begin(), written.end(), frame));
    }
    Paragraph* Para(int index) const
    {
        Paragraph* p = view->GetScreenplay().root;
        for (int i = 0; i < index; ++i)
            p = p->GetNext();
        return p;
    }
    ScriptCommandProcessor& History() { return view->GetEditor().Processor(); }
    // The relay places the own changes; then another writer removes "Rain."
    // whole, later than any local command, and the session ends.
    void RainGoesAndTheSessionEnds()
    {
        while (session->PendingCount() != 0)
            Feed("COMMIT");
        now = wxGetLocalTimeMillis().GetValue() + 1000;
        Feed("DELETE/0/p2/0/1/0/2/0");
        ASSERT_EQ(Para(1)->GetText(), "Wind.");
        session->SetConnectedForTest(false);
    }
    void Type(int paragraph, const wxString& text)
    {
        Paragraph* p = Para(paragraph);
        view->GetScreenplay().edit.SetCaret(ScriptPosition(p, p->GetLength()));
        view->GetEditor().DoTyping(text, false);
        view->GetEditor().EndTyping(false, false);
    }

    Document* document = nullptr;
    ScriptViewer* view = nullptr;
    Collaboration* session = nullptr;
    std::vector<std::string> written;
    int64_t now = 1000000;
    ScopedPref name{"Name", "Ann"};
};

}  // namespace

TEST_F(CollaborationLocksTest, WithoutAConnectionEverythingGoesAheadAtOnce)
{
    {
        CollaborationLock lock(session);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(lock.MayProceed());
        EXPECT_TRUE(session->IsLockHeld());
    }
    EXPECT_FALSE(session->IsLockHeld());
    session->AddEditedForTest(Para(1), now + 10);
    EXPECT_TRUE(session->CheckRange({Para(1)}, now, true));
    EXPECT_FALSE(session->RefuseUndo(now));
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(CollaborationLocksTest, TheLockIsAskedForEachPassUntilGrantedAndReleasedAtTheEnd)
{
    Connect();
    int passes = 0;
    session->SetLockPause([&] {
        now += 100;
        if (++passes == 3)
            Feed("ACQUIRE/p1");
    });
    {
        CollaborationLock lock(session);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_TRUE(lock.MayProceed());
        EXPECT_EQ(Count("ACQUIRE/p1"), 3u);
        EXPECT_FALSE(session->IsWaitingForLock());
    }
    EXPECT_EQ(written.back(), "RELEASE/p1");
    // Held until the relay answers the release.
    EXPECT_TRUE(session->IsLockHeld());
    Feed("RELEASE/p1");
    EXPECT_FALSE(session->IsLockHeld());
    EXPECT_TRUE(answers.Messages().empty());
}

// Two locked operations in quick succession: the relay's answer to the
// first one's release arrives while the second already waits, and must
// not end that wait; the grant that follows is taken.
TEST_F(CollaborationLocksTest, TheAnswerToAnEarlierReleaseDoesNotEndTheNextWait)
{
    Connect();
    int passes = 0;
    session->SetLockPause([&] {
        now += 100;
        ++passes;
        if (passes == 1)
            Feed("ACQUIRE/p1");
    });
    { CollaborationLock first(session); }
    ASSERT_EQ(written.back(), "RELEASE/p1");
    passes = 0;
    session->SetLockPause([&] {
        now += 100;
        ++passes;
        if (passes == 1)
            Feed("RELEASE/p1");
        if (passes == 2)
            Feed("ACQUIRE/p1");
    });
    {
        CollaborationLock second(session);
        EXPECT_TRUE(second.IsLocked());
        EXPECT_EQ(passes, 2);
    }
    Feed("RELEASE/p1");
    EXPECT_FALSE(session->IsLockHeld());
    EXPECT_TRUE(answers.Messages().empty());
}

// The request goes out in every pass, so the relay may answer twice before
// the wait sees the first grant: the second is no late grant, and the lock
// held is kept.
TEST_F(CollaborationLocksTest, ASecondGrantForARepeatedRequestKeepsTheLock)
{
    Connect();
    int passes = 0;
    session->SetLockPause([&] {
        now += 100;
        if (++passes == 2) {
            Feed("ACQUIRE/p1");
            Feed("ACQUIRE/p1");
        }
    });
    {
        CollaborationLock lock(session);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(Count("RELEASE/p1"), 0u);
        EXPECT_TRUE(session->IsLockHeld());
    }
    EXPECT_EQ(Count("RELEASE/p1"), 1u);
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(CollaborationLocksTest, NoAnswerTimesOutAfterFiveSecondsAndALateGrantIsGivenBack)
{
    Connect();
    session->SetLockPause([&] { now += 100; });
    answers.AnswerNextMessage(wxOK);
    {
        CollaborationLock lock(session);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_FALSE(lock.MayProceed());
    }
    EXPECT_EQ(Count("ACQUIRE/p1"), 50u);
    EXPECT_EQ(Count("RELEASE/p1"), 0u);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to lock collaboration.");
    EXPECT_EQ(answers.Messages()[0].caption, "Collaboration Error");
    written.clear();
    Feed("ACQUIRE/p1");
    EXPECT_EQ(written, std::vector<std::string>{"RELEASE/p1"});
    EXPECT_FALSE(session->IsLockHeld());
}

TEST_F(CollaborationLocksTest, WhileAnotherHoldsTheLockNothingIsAskedButTheWaitRuns)
{
    Connect();
    Feed("ACQUIRE/p2");
    ASSERT_TRUE(session->IsLockedByOther());
    int passes = 0;
    bool nested = true;
    session->SetLockPause([&] {
        now += 100;
        ++passes;
        // A locked command started from inside the wait is refused quietly.
        if (passes == 1)
            nested = session->AcquireLock(Collaboration::kLockWaitMs);
    });
    answers.AnswerNextMessage(wxOK);
    EXPECT_FALSE(session->AcquireLock(Collaboration::kLockWaitMs));
    EXPECT_FALSE(nested);
    EXPECT_EQ(passes, 50);
    EXPECT_EQ(Count("ACQUIRE/p1"), 0u);
    EXPECT_EQ(answers.Messages().size(), 1u);
}

TEST_F(CollaborationLocksTest, AParagraphConflictsWithNewerChangesAndWithAnInsertedNeighbour)
{
    Connect();
    const int64_t t = now;
    Paragraph* a = Para(0);
    Paragraph* b = Para(1);
    Paragraph* c = Para(2);
    struct Case {
        const char* what;
        std::vector<std::pair<Paragraph*, int64_t>> records;
        ParagraphList touched;
        bool conflict;
    };
    const std::vector<Case> cases = {
        {"a change at the stamp counts as newer", {{a, t}}, {a}, true},
        {"an older change does not conflict", {{a, t - 1}}, {a}, false},
        {"an older record ends the walk", {{a, t + 10}, {c, t - 1}}, {a}, false},
        // b was put between a and c by another writer: a conflicts,
        // whatever b's time.
        {"a changed paragraph between two touched neighbours", {{b, t - 50}}, {a, c}, true},
        {"the touched neighbour itself changed earlier", {{b, t - 50}}, {a, b}, false},
        {"the next paragraph changed, but the list ends at a", {{b, t + 10}}, {a}, false},
    };
    for (const Case& test : cases) {
        session->ClearEditedForTest();
        for (const auto& [p, time] : test.records)
            session->AddEditedForTest(p, time);
        EXPECT_EQ(session->CheckEditedSince(test.touched, 0, t), test.conflict) << test.what;
    }
}

// Another writer's transaction removed a paragraph a local command touched:
// the command conflicts, and the removed paragraph is never followed. A
// removal older than the command does not count against it.
TEST_F(CollaborationLocksTest, AParagraphRemovedSinceConflictsWithoutBeingFollowed)
{
    Connect();
    const int64_t t = now;
    auto* gone = new Paragraph(&view->GetScreenplay(), Para(3));
    const ParagraphList touched{gone, Para(1)};
    session->AddEditedForTest(Para(2), t + 5);
    now = t + 3;
    session->ForgetParagraphs({gone});
    delete gone;
    EXPECT_TRUE(session->CheckEditedSince(touched, 0, t));
    EXPECT_FALSE(session->CheckRange({touched[0]}, t, true));

    Paragraph* kept = Para(0);
    now = t - 10;
    session->ForgetParagraphs({kept});
    EXPECT_FALSE(session->CheckEditedSince({kept}, 0, t));
}

TEST_F(CollaborationLocksTest, AnUndoConflictKeepsNewerRecordsAndARedoConflictKeepsThemAll)
{
    Connect();
    Type(1, " Hard.");
    Type(2, " Cold.");
    ASSERT_TRUE(History().CanUndo());
    const int64_t t = now;
    const auto times = [&] {
        std::vector<int64_t> left;
        for (const EditedParagraph& e : session->GetEditedParagraphs())
            left.push_back(e.time);
        return left;
    };
    session->AddEditedForTest(Para(3), t - 20);
    session->AddEditedForTest(Para(1), t);
    session->AddEditedForTest(Para(3), t + 20);
    EXPECT_FALSE(session->CheckRange({Para(1)}, t, true));
    EXPECT_EQ(times(), (std::vector<int64_t>{t, t + 20}));
    EXPECT_FALSE(History().CanUndo());

    // Another writer changes both paragraphs after the writer's next two
    // commands: the redo of the second is refused, and the undo of the
    // first, still in the history, must meet its record too, or it would
    // write over (or, for a removed paragraph, reach into freed) text.
    Type(1, " Harder.");
    Type(2, " Colder.");
    ASSERT_TRUE(History().Undo());
    ASSERT_TRUE(History().CanRedo());
    const int64_t later = wxGetLocalTimeMillis().GetValue() + 60000;
    session->AddEditedForTest(Para(1), later);
    session->AddEditedForTest(Para(2), later);
    EXPECT_FALSE(History().Redo());
    EXPECT_EQ(times(), (std::vector<int64_t>{t, t + 20, later, later}));
    EXPECT_FALSE(History().CanRedo());
    ASSERT_TRUE(History().CanUndo());
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Para(1)->GetText(), "Rain. Hard. Harder.");
}

TEST_F(CollaborationLocksTest, AnUndoRefusedByAConflictLeavesTheTextAndAnEmptyHistory)
{
    Connect();
    Type(1, " Hard.");
    ASSERT_TRUE(History().CanUndo());
    // Another writer typed in the same paragraph after the command.
    session->AddEditedForTest(Para(1), wxGetLocalTimeMillis().GetValue() + 60000);
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Para(1)->GetText(), "Rain. Hard.");
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().CanRedo());

    // A typing lock refuses a redo the same way.
    Type(2, " Cold.");
    ASSERT_TRUE(History().Undo());
    session->AddTypingLock(Para(2), "p2");
    EXPECT_FALSE(History().Redo());
    EXPECT_EQ(Para(2)->GetText(), "Wind.");
    EXPECT_FALSE(History().CanRedo());
    session->RemoveTypingLocks("p2");
}

TEST_F(CollaborationLocksTest, RefuseUndoDropsOlderRecordsAndTheUndoHistory)
{
    Connect();
    Type(1, " Hard.");
    session->AddEditedForTest(Para(3), now - 1);
    session->AddEditedForTest(Para(3), now + 1);
    EXPECT_TRUE(session->RefuseUndo(now));
    ASSERT_EQ(session->GetEditedParagraphs().size(), 1u);
    EXPECT_EQ(session->GetEditedParagraphs()[0].time, now + 1);
    EXPECT_FALSE(History().CanUndo());
}

// Records name paragraphs by serial: a paragraph made at the address of a
// removed one (placed there on purpose) is never taken for it, while the
// removed paragraph itself still conflicts.
TEST_F(CollaborationLocksTest, ARecordOfARemovedParagraphNeverMatchesALaterOneAtItsAddress)
{
    Connect();
    const int64_t t = now;
    alignas(Paragraph) unsigned char place[sizeof(Paragraph)];
    auto* gone = ::new (place) Paragraph(&view->GetScreenplay(), Para(3));
    const ParagraphList gone_list{gone};
    session->AddEditedForTest(gone, t + 10);
    session->AddTypingLock(gone, "p2");
    EXPECT_TRUE(session->HasTypingLocks());
    gone->~Paragraph();

    auto* later = ::new (place) Paragraph(&view->GetScreenplay(), Para(3));
    ASSERT_EQ(static_cast<void*>(later), static_cast<void*>(place));
    EXPECT_NE(later->GetSerial(), gone_list[0].serial);
    EXPECT_FALSE(gone_list[0].IsLive());
    EXPECT_FALSE(session->CheckEditedSince({later}, 0, t));
    EXPECT_TRUE(session->CheckRange({later}, t, true));
    EXPECT_FALSE(session->IsTypingLocked(later));
    // A command that still lists the removed paragraph conflicts, and the
    // removed paragraph is not followed.
    EXPECT_TRUE(session->CheckEditedSince(gone_list, 0, t));
    later->~Paragraph();
}

// Another writer removes the paragraph a local command typed in: the undo
// is refused, for the command's paragraph is gone, and nothing is touched.
TEST_F(CollaborationLocksTest, AnUndoInAParagraphAnotherWriterRemovedIsRefused)
{
    Connect();
    Type(2, " Cold.");
    ASSERT_TRUE(History().CanUndo());
    Feed("COMMIT");  // the relay placed the typing before the removal
    // The session's clock runs after the command's stamp.
    now = wxGetLocalTimeMillis().GetValue() + 1000;
    // "Rain.|" to the end of "Wind. Cold.": paragraph 2 goes.
    Feed("DELETE/0/p2/0/1/5/2/11");
    ASSERT_EQ(Para(1)->GetText(), "Rain.");
    ASSERT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Para(1)->GetText(), "Rain.");
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_FALSE(History().CanUndo());
}

// Another writer's removal takes the paragraph before whole and the head of
// the one a local command made bold: that paragraph stays, with its text at
// other offsets, and the undo counted in the old ones is refused.
TEST_F(CollaborationLocksTest, AnUndoInAParagraphWhoseHeadAnotherWriterRemovedIsRefused)
{
    Connect();
    Screenplay& script = view->GetScreenplay();
    script.edit.SetSelection(ScriptRange(ScriptPosition(Para(2), 2), ScriptPosition(Para(2), 4)));
    view->GetEditor().DoSelectionBold();
    ASSERT_TRUE(History().CanUndo());
    Feed("COMMIT");
    now = wxGetLocalTimeMillis().GetValue() + 1000;
    // From the start of "Rain." to "Wi|nd.": paragraph 1 goes, "nd." stays.
    Feed("DELETE/0/p2/0/1/0/2/2");
    ASSERT_EQ(Para(1)->GetText(), "nd.");
    ASSERT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Para(1)->GetText(), "nd.");
    EXPECT_EQ(Para(1)->GetLeafAt(0)->format->weight, kWeightBold);
    EXPECT_FALSE(History().CanUndo());
}

// A paste made while the caret stood elsewhere, then another writer removes
// the caret's paragraph: the pasted paragraph is untouched, so the undo goes
// ahead, and what it notes for the redo is the place it left, never the
// removed paragraph (the sanitizer build reads freed memory otherwise).
TEST_F(CollaborationLocksTest, UndoingAPasteAfterAnotherWriterRemovedTheCaretsParagraphGoesAhead)
{
    Connect();
    Screenplay& script = view->GetScreenplay();
    script.edit.SetCaret(ScriptPosition(Para(0), 2));
    script.edit.ClearSelection();
    view->GetEditor().DoEditFountain(ScriptRange(ScriptPosition(Para(3), 0), ScriptPosition(Para(3), 5)), "Snow.",
                                     false);
    ASSERT_EQ(Para(3)->GetText(), "Snow.");
    while (session->PendingCount() != 0)
        Feed("COMMIT");
    now = wxGetLocalTimeMillis().GetValue() + 1000;
    // The scene heading goes whole.
    Feed("DELETE/0/p2/0/0/0/1/0");
    ASSERT_EQ(Para(0)->GetText(), "Rain.");
    EXPECT_TRUE(History().Undo());
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_TRUE(History().Redo());
    EXPECT_EQ(Para(2)->GetText(), "Snow.");
}

// A paste that replaced text, undone; then another writer removes the
// paragraph the text was replaced in: the redo is refused before it reads
// that paragraph, also once the session has ended (the sanitizer build
// reads freed memory otherwise).
TEST_F(CollaborationLocksTest, RedoingAPasteIntoAParagraphAnotherWriterRemovedIsRefused)
{
    Connect();
    view->GetEditor().DoEditFountain(ScriptRange(ScriptPosition(Para(2), 0), ScriptPosition(Para(2), 5)), "Snow.",
                                     false);
    ASSERT_EQ(Para(2)->GetText(), "Snow.");
    ASSERT_TRUE(History().Undo());
    ASSERT_EQ(Para(2)->GetText(), "Wind.");
    while (session->PendingCount() != 0)
        Feed("COMMIT");
    now = wxGetLocalTimeMillis().GetValue() + 1000;
    // "Wind." goes whole.
    Feed("DELETE/0/p2/0/2/0/3/0");
    ASSERT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_FALSE(History().Redo());
    EXPECT_EQ(Para(1)->GetText(), "Rain.");
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_EQ(Para(2)->GetNext(), nullptr);
    EXPECT_FALSE(History().CanRedo());
}

// The same after the session has ended: nothing checks the redo then, and
// it must still not paste into the freed paragraph.
TEST_F(CollaborationLocksTest, RedoingAPasteIntoARemovedParagraphIsRefusedAfterTheSession)
{
    Connect();
    view->GetEditor().DoEditFountain(ScriptRange(ScriptPosition(Para(1), 0), ScriptPosition(Para(1), 5)), "Hail.",
                                     false);
    ASSERT_TRUE(History().Undo());
    ASSERT_NO_FATAL_FAILURE(RainGoesAndTheSessionEnds());
    EXPECT_FALSE(History().Redo());
    EXPECT_EQ(Para(0)->GetText(), "INT. BARN - NIGHT");
    EXPECT_EQ(Para(1)->GetText(), "Wind.");
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
    EXPECT_EQ(Para(2)->GetNext(), nullptr);
}

// A typed word, undone; another writer removes its paragraph and the
// session ends: nothing checks the redo then, and it must still not read
// the freed paragraph (the sanitizer build reads freed memory otherwise).
TEST_F(CollaborationLocksTest, RedoingTypingInARemovedParagraphIsRefusedAfterTheSession)
{
    Connect();
    Type(1, " Hard.");
    ASSERT_TRUE(History().Undo());
    ASSERT_NO_FATAL_FAILURE(RainGoesAndTheSessionEnds());
    EXPECT_FALSE(History().Redo());
    EXPECT_EQ(Para(1)->GetText(), "Wind.");
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
}

// Once a session ends nothing checks an undo against the others' changes:
// when they removed paragraphs that local commands may point at, the
// history goes with the session; otherwise it stays.
TEST_F(CollaborationLocksTest, TheHistoryEndsWithASessionInWhichAnotherWriterRemovedParagraphs)
{
    Connect();
    Type(1, " Hail.");
    while (session->PendingCount() != 0)
        Feed("COMMIT");
    session->EndSession();
    EXPECT_TRUE(History().CanUndo()) << "nothing was removed";

    Connect();
    Type(2, " Hail.");
    while (session->PendingCount() != 0)
        Feed("COMMIT");
    now = wxGetLocalTimeMillis().GetValue() + 1000;
    // "Wind. Hail." goes whole.
    Feed("DELETE/0/p2/0/2/0/3/0");
    ASSERT_EQ(Para(2)->GetText(), "Dawn.");
    session->EndSession();
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(Para(1)->GetText(), "Rain. Hail.");
    EXPECT_EQ(Para(2)->GetText(), "Dawn.");
}

// Another writer changed the settings or styles: the pages are laid out
// again up to the caret's page at once, the view goes to the caret, and the
// format panel shows the style there again.
TEST_F(CollaborationLocksTest, TheRelayoutAfterASettingsChangeLaysOutUpToTheCaretAndShowsIt)
{
    FillScreenplay(*document->GetScreenplay(), GeneratedParagraphs(6));
    view->SetSize(600, 500);
    view->RelayoutAndRepaint();
    Connect();
    Screenplay& script = view->GetScreenplay();
    view->SetCaretPosition(ScriptPosition(GetLastInChain(script.root), 0));
    const int shown = main.format_panel.styles_shown;

    session->RelayoutAll();
    const size_t laid_out = script.paginator->GetPages().GetCount();
    const uint32_t caret_page = script.paginator->GetPageOfPosition(view->GetCaretPosition(), 1);
    ASSERT_GT(caret_page, 1u);
    EXPECT_GE(laid_out, static_cast<size_t>(caret_page));
    EXPECT_TRUE(view->IsPositionVisible(view->GetCaretPosition()));
    EXPECT_EQ(main.format_panel.styles_shown, shown + 1);
}
