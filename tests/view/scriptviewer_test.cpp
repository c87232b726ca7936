#include "foundation/messagebox.h"
#include "harness/fake_main_window.h"
#include "model/collaborationservices.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/layoutcell.h"
#include "model/paragraph.h"
#include "view/typingtimer.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptViewerMetrics, GridComesFromTheMeasuredCharacterAndPageSizeGivesProportions)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    ASSERT_GT(v.GetHorizontalPixelsPerInch(), 0);
    EXPECT_EQ(v.GetHorizontalPixelsPerInch() % 10, 0);
    EXPECT_EQ(v.GetVerticalPixelsPerInch() % 6, 0);
    EXPECT_DOUBLE_EQ(v.GetYScaleAdjust(),
                     static_cast<double>(v.GetHorizontalPixelsPerInch()) / v.GetVerticalPixelsPerInch());
    EXPECT_EQ(v.NormalCharWidth(), static_cast<int>((v.GetHorizontalPixelsPerInch() + 0.5) / 10));
    EXPECT_EQ(v.GetPageGap(), 25u);
}

TEST(ScriptViewerMetrics, ZoomEntriesOutsideTheRangeAreRefused)
{
    struct Case {
        const char* text;
        bool accepted;
        double zoom;
    };
    const Case cases[] = {{"25", true, 0.25},    {"500", true, 5.0},   {"24.9", false, 0},
                          {"500.1", false, 0},   {"150%", true, 1.5},  {"  150 ", true, 1.5},
                          {"abc", false, 0}};
    ViewFixture f(SmallScript());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        f.view->SetZoom(1.0);
        ScopedModalAnswers answers;
        if (!c.accepted)
            answers.AnswerNextMessage(wxID_OK);
        EXPECT_EQ(f.view->ApplyZoomText(c.text), c.accepted);
        EXPECT_DOUBLE_EQ(f.view->GetZoom(), c.accepted ? c.zoom : 1.0);
    }
}

TEST(ScriptViewerMetrics, ZoomToPageWidthOfAWindowWithNoWidthKeepsAUsableZoom)
{
    ViewFixture f(SmallScript());
    f.view->SetSize(0, 0);
    f.view->ZoomToPageWidth();
    EXPECT_DOUBLE_EQ(f.view->GetZoom(), 0.25);
    f.view->SetSize(1700, 600);
    f.view->ZoomToPageWidth();
    EXPECT_NEAR(f.view->GetZoom(), 1700.0 / f.view->Geometry().PageWidth(), 1e-9);
}

TEST(ScriptViewerModes, SideBySideShowsAtLeastTwoPagesAndAsManyAsFit)
{
    ViewFixture f(GeneratedParagraphs(6), kViewSideBySide, wxSize(400, 600));
    EXPECT_EQ(f.view->GetPagesAcross(), 2u);
    f.view->SetSize(3000, 600);
    f.view->SetPagesAcross();
    const int pw = f.view->Geometry().PageWidth();
    EXPECT_EQ(f.view->GetPagesAcross(), static_cast<unsigned>((3000 - 25.0) / (pw + 25)));
}

TEST(ScriptViewerGeometry, PageStackingInEveryMode)
{
    ViewFixture f(GeneratedParagraphs(5), kViewNormal);
    for (int mode : {kViewNormal, kViewPage, kViewContinuous, kViewSideBySide}) {
        SCOPED_TRACE(mode);
        f.view->SetViewMode(mode);
        f.script().paginator->Finish();
        const ViewGeometry g = f.view->Geometry();
        EXPECT_EQ(g.TotalPagesHeight(0), 0);
        const uint32_t count = g.PageCount();
        ASSERT_GE(count, 3u);
        // A point below the last page gives the last page.
        if (mode != kViewSideBySide) {
            EXPECT_EQ(g.GetPageAtPoint(wxPoint(10, 1000000)), count);
        }
    }
    f.view->SetViewMode(kViewSideBySide);
    ViewGeometry g = f.view->Geometry();
    g.across = 2;
    const int step = static_cast<int>(g.gap) + g.PageHeight();
    EXPECT_EQ(g.TotalPagesHeight(3), 2 * step);
    EXPECT_EQ(g.PageOrigin(3).x, static_cast<int>(g.gap) - g.scroll_x);
    g.across = 3;
    g.scroll_x = 0;
    g.scroll_y = 0;
    const int y = static_cast<int>((step + step / 2) * g.zoom);
    const int third = static_cast<int>((2 * (g.PageWidth() + g.gap) + g.gap + 10) * g.zoom);
    EXPECT_EQ(g.GetPageAtPoint(wxPoint(third, y)), 6u);
    EXPECT_EQ(g.GetPageAtPoint(wxPoint(5, y)), 4u);
}

TEST(ScriptViewerScroll, ScrollToPositionModesAndCenterTyping)
{
    ViewFixture f(GeneratedParagraphs(8), kViewPage, wxSize(900, 600));
    ScriptViewer& v = *f.view;
    Paragraph* far = f.Nth(150);
    ASSERT_NE(far, nullptr);
    const ScriptPosition target(far, 0);
    const int lh = v.LineHeight();
    const int ch = v.GetClientSize().y;

    v.ScrollToPosition(target, -1);
    EXPECT_NEAR(v.ScriptPositionToPoint(target, false).y, lh, 2);
    v.ScrollToPosition(target, 0);  // already visible: no move
    EXPECT_NEAR(v.ScriptPositionToPoint(target, false).y, lh, 2);
    v.SetScrollPosition(v.GetScrollX(), 0);
    v.ScrollToPosition(target, 1);
    EXPECT_NEAR(v.ScriptPositionToPoint(target, false).y, ch - 2 * lh, 2);

    GetPrefs().SetBool("Center typing", true);
    v.ScrollToPosition(target, -1);
    GetPrefs().SetBool("Center typing", false);
    EXPECT_NEAR(v.ScriptPositionToPoint(target, false).y + lh, (5 * ch) / 12, 2);
    EXPECT_TRUE(v.IsPositionVisible(target));
}

TEST(ScriptViewerScroll, ScrollBarsFollowThePagesAndThePreference)
{
    ViewFixture f(GeneratedParagraphs(4), kViewPage, wxSize(500, 400));
    ScriptViewer& v = *f.view;
    v.UpdateScrollbars();
    EXPECT_EQ(v.GetScrollRange(wxVERTICAL), v.TotalPagesHeight(v.Geometry().PageCount()));
    GetPrefs().SetBool("Show scroll bars", false);
    v.UpdateScrollbars();
    GetPrefs().SetBool("Show scroll bars", true);
    // Nothing left to scroll: the toolkit hides both bars.
    EXPECT_LE(v.GetScrollRange(wxVERTICAL), v.GetScrollThumb(wxVERTICAL));
    EXPECT_LE(v.GetScrollRange(wxHORIZONTAL), v.GetScrollThumb(wxHORIZONTAL));
}

TEST(ScriptViewerLifecycle, InitialPositionIsTheSavedParagraphOrTheStart)
{
    ViewFixture f(SmallScript());
    f.script().last_position.paragraph = static_cast<int32_t>(f.Nth(3)->index);
    f.script().last_position.offset = 4;
    f.view->SetInitialPosition();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.Nth(3), 4));

    f.script().last_position.paragraph = 999;
    f.view->SetInitialPosition();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.script().root, 0));
}

TEST(ScriptViewerLifecycle, AutosaveRunsOnThePreferenceAndWaitsForAnUntitledPrintout)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    GetPrefs().SetBool("Autosave", false);
    v.StartAutosaveTimer(true, 1000);
    EXPECT_FALSE(v.GetAutosaveTimer().IsRunning());
    GetPrefs().SetBool("Autosave", true);
    v.StartAutosaveTimer(true, 1000);
    EXPECT_TRUE(v.GetAutosaveTimer().IsRunning());
    EXPECT_EQ(v.GetAutosaveTimer().GetInterval(), 1000);

    v.SetPrinting(true);
    StepTimer(v.GetAutosaveTimer());
    EXPECT_TRUE(f.document.autosaves.empty());
    EXPECT_EQ(v.GetAutosaveTimer().GetInterval(), ScriptViewer::kAutosaveRetryMs);
    v.SetPrinting(false);
    StepTimer(v.GetAutosaveTimer());
    ASSERT_EQ(f.document.autosaves.size(), 1u);
    EXPECT_FALSE(f.document.autosaves[0]);
    EXPECT_TRUE(v.GetAutosaveTimer().IsOneShot());
    EXPECT_EQ(v.GetAutosaveTimer().GetInterval(), GetPrefs().GetInt("Autosave interval") * 60000);
}

TEST(ScriptViewerLifecycle, DiskChangeAnsweredNoLeavesTheDocumentAndYesReloads)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    f.document.changed = true;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_NO);
        v.CheckDiskChange();
    }
    EXPECT_EQ(f.document.reverts, 0);
    EXPECT_TRUE(v.GetDiskChangeTimer().IsRunning());
    f.document.changed = true;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_YES);
        v.CheckDiskChange();
    }
    EXPECT_EQ(f.document.reverts, 1);
    // No change, no question (an unexpected box would fail the test).
    v.CheckDiskChange();
    EXPECT_TRUE(v.GetDiskChangeTimer().IsRunning());
}

TEST(ScriptViewerLifecycle, DiskChangeSeenWhileAModalDialogIsOpenIsOfferedAfterwards)
{
    FakeMainWindow main;
    ViewFixture f(&main, SmallScript());
    ScriptViewer& v = *f.view;
    TestDialog dialog(main.frame);
    main.current_dialog = &dialog;
    f.document.changed = true;
    v.CheckDiskChange();
    EXPECT_TRUE(v.GetDiskChangeTimer().IsRunning());
    main.current_dialog = nullptr;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_YES);
        StepTimer(v.GetDiskChangeTimer());
    }
    EXPECT_EQ(f.document.reverts, 1);
}

TEST(ScriptViewerLifecycle, DiskPollKeepsRunningAfterAYieldingCheck)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    v.GetDiskChangeTimer().Stop();
    gYielding = true;
    v.CheckDiskChange();
    gYielding = false;
    EXPECT_TRUE(v.GetDiskChangeTimer().IsRunning());
    EXPECT_EQ(f.document.disk_checks, 0);
}

// A connected session whose editing lock is refused until granted.
class FakeSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
    bool LockForEditing() override { return granted; }
    void UnlockForEditing() override { ++unlocks; }
    void SendSync(bool) override { ++syncs; }

    bool granted = false;
    int unlocks = 0;
    int syncs = 0;
};

TEST(ScriptViewerLifecycle, DiskChangeInASessionWaitsForTheLockAndResyncsAfterReload)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    FakeSession session;
    v.SetCollaboration(&session);
    f.document.changed = true;
    v.CheckDiskChange();  // refused: no question, the poll goes on
    EXPECT_TRUE(v.GetDiskChangeTimer().IsRunning());
    session.granted = true;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_YES);
        StepTimer(v.GetDiskChangeTimer());
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_TRUE(answers.Messages()[0].message.Contains("force all collaborators to resync"));
    }
    EXPECT_EQ(f.document.reverts, 1);
    EXPECT_EQ(session.syncs, 1);
    EXPECT_EQ(session.unlocks, 1);
    v.SetCollaboration(nullptr);
}

}  // namespace
