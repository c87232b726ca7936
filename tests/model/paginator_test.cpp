#include "model/paginator.h"

#include "foundation/applog.h"
#include "fixtures/numbered_script.h"
#include "harness/wx_test_environment.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

// Removes the paragraphs from index `from` to the end of the chain.
void CutFrom(Screenplay& script, uint32_t from)
{
    Paragraph* p = FindParagraphByIndex(script.root, static_cast<int32_t>(from));
    while (p != nullptr) {
        Paragraph* next = p->GetNext();
        delete p;
        p = next;
    }
}

TEST(Paginator, PageZeroIsTheEmptyPageAndLaysNothingOut)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 80), viewer);
    const PageInfo* page = script->paginator->GetPage(0);
    EXPECT_EQ(page->pagenumber, 0u);
    EXPECT_TRUE(page->layout.IsEmpty());
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 0u);
}

TEST(Paginator, APagePastTheEndPaginatesToTheEndAndGivesTheEmptyPage)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 80), viewer);
    const PageInfo* page = script->paginator->GetPage(50);
    EXPECT_EQ(page->pagenumber, 0u);
    const PageInfoArray& pages = script->paginator->GetPages();
    ASSERT_GE(pages.GetCount(), 2u);
    EXPECT_EQ(pages.Item(pages.GetCount() - 1).next.paragraph, nullptr);
    EXPECT_EQ(script->pagecount, pages.GetCount());
}

// Each tick lays pages out for a slice of time, one page at least.
TEST(Paginator, TimerTicksLayOutPagesUntilTheTextEnds)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 100), viewer);
    Paginator& paginator = *script->paginator;
    paginator.Start(1);
    EXPECT_TRUE(paginator.IsRunning());
    EXPECT_EQ(paginator.GetPages().GetCount(), 1u);
    int ticks = 0;
    while (paginator.IsRunning() && ticks < 100) {
        const size_t before = paginator.GetPages().GetCount();
        StepTimer(paginator.GetTimer());
        ++ticks;
        EXPECT_TRUE(paginator.GetPages().GetCount() > before || !paginator.IsRunning());
    }
    EXPECT_FALSE(paginator.IsRunning());
    const std::string stepped = DumpBreaks(*script);

    PagesViewer other_viewer;
    auto fresh = BuildPaged(Repeat(Element::Action, "Rain.", 100), other_viewer);
    EXPECT_EQ(stepped, DumpBreaks(*fresh));
    EXPECT_EQ(script->complete_pagecount, static_cast<int32_t>(paginator.GetPages().GetCount()));
}

TEST(Paginator, RestartTimerStartsWhereRestartLaterLeftIt)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 200), viewer);
    Paginator& paginator = *script->paginator;
    paginator.GetPage(3);
    ASSERT_EQ(paginator.GetPages().GetCount(), 3u);
    paginator.RestartLater(5);
    EXPECT_FALSE(paginator.IsRunning());
    EXPECT_TRUE(paginator.GetStartTimer().IsRunning());
    StepTimer(paginator.GetStartTimer());
    // Page 5 is past a table of 3: the restart takes page 4.
    EXPECT_EQ(paginator.GetPages().GetCount(), 4u);
    EXPECT_EQ(paginator.GetNextPage(), 5u);
    EXPECT_TRUE(paginator.IsRunning());
    paginator.Stop();
}

TEST(Paginator, UnchangedPageEndStopsOnlyWhenTheTableIsComplete)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 200), viewer);
    Paginator& paginator = *script->paginator;
    paginator.Finish();
    const size_t count = paginator.GetPages().GetCount();
    ASSERT_GE(count, 4u);
    FindParagraphByIndex(script->root, 40)->GetLeaf(0)->text = "Snow.";
    paginator.Start(2);
    EXPECT_FALSE(paginator.IsRunning());  // page 2 ends where it did
    EXPECT_EQ(paginator.GetPages().GetCount(), count);

    PagesViewer partial_viewer;
    auto partial = BuildPaged(Repeat(Element::Action, "Rain.", 200), partial_viewer);
    partial->paginator->GetPage(3);
    partial->paginator->Start(2);
    EXPECT_TRUE(partial->paginator->IsRunning());  // the table does not reach the end yet
    EXPECT_EQ(partial->paginator->GetNextPage(), 3u);
    partial->paginator->Stop();
}

// A paginated script of 8 pages whose text now ends on page 2, its pages
// marked for layout.
std::unique_ptr<Screenplay> ShortenedScript(PagesViewer& viewer)
{
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 200), viewer);
    script->paginator->Finish();
    EXPECT_GE(script->paginator->GetPages().GetCount(), 5u);
    CutFrom(*script, 40);
    script->InvalidatePages(1, nullptr);
    return script;
}

TEST(Paginator, ShorterTextShrinksTheTableAndPageCount)
{
    PagesViewer viewer;
    auto script = ShortenedScript(viewer);
    Paginator& paginator = *script->paginator;
    paginator.Start(1);
    paginator.Finish();
    EXPECT_EQ(paginator.GetPages().GetCount(), 2u);
    EXPECT_EQ(script->pagecount, 2u);
}

TEST(Paginator, FinishOnADocumentThatIsNotReadyReturnsAtOnce)
{
    PagesViewer viewer;
    viewer.document_ready = false;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 100), viewer);
    script->paginator->Finish();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 0u);
    EXPECT_FALSE(script->paginator->IsRunning());
    EXPECT_EQ(script->paginator->GetPage(3)->pagenumber, 0u);
}

TEST(Paginator, GetPageNeverHandsOutAPageThatItsRelayoutFreed)
{
    PagesViewer viewer;
    auto script = ShortenedScript(viewer);
    Paginator& paginator = *script->paginator;
    // Laying pages 1 to 4 out again ends the text on page 2: pages 3 and 4
    // are gone before the answer is chosen.
    const PageInfo* page = paginator.GetPage(4);
    EXPECT_EQ(page->pagenumber, 0u);
    EXPECT_EQ(paginator.GetPages().GetCount(), 2u);
    EXPECT_EQ(paginator.GetPage(2)->pagenumber, 2u);
    EXPECT_FALSE(paginator.GetPage(2)->dirty);
}

// Code that frees a paragraph outside the commands (an import replacing the
// chain) leaves no page starting, ending or going on in it: the pages from
// there are laid out again from the page before.
TEST(Paginator, APageThatGoesOnInAFreedParagraphIsLaidOutAgain)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 100), viewer);
    Paginator& paginator = *script->paginator;
    paginator.Finish();
    const PageInfoArray& pages = paginator.GetPages();
    const uint32_t count = static_cast<uint32_t>(pages.GetCount());
    ASSERT_GE(count, 2u);
    delete pages.Item(count - 1).start.paragraph;
    paginator.Start(count);
    paginator.Finish();
    ASSERT_GE(pages.GetCount(), count - 1);
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const Paragraph* start = pages.Item(i).start.paragraph;
        bool in_chain = false;
        for (const Paragraph* p = script->root; p != nullptr && !in_chain; p = p->GetNext())
            in_chain = p == start;
        EXPECT_TRUE(in_chain) << "page " << i + 1;
    }
    EXPECT_EQ(pages.Item(pages.GetCount() - 1).next.paragraph, nullptr);
}

TEST(Paginator, ResetForgetsEveryPage)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 100), viewer);
    script->paginator->Finish();
    script->paginator->Reset();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 0u);
    EXPECT_EQ(script->paginator->GetNextPage(), 1u);
    EXPECT_FALSE(script->paginator->IsNavigatorFilled());
}

// A script with scene numbers, MORE and CONT'D and CONTINUED, so that
// pages carry every kind of extra cell.
std::unique_ptr<Screenplay> NumberedScript(const std::vector<FixtureParagraph>& paragraphs,
                                           PagesViewer& viewer)
{
    auto script = BuildPaged(paragraphs, viewer);
    NumberScenesAndContinue(*script);
    return script;
}

// Reset keeps the pages it lets go of for the relayout that follows: what
// they held before must not show through on the new pages, whether the
// text got shorter or longer.
TEST(Paginator, PagesLaidOutAfterResetMatchAFreshTable)
{
    const std::vector<FixtureParagraph> full = GeneratedParagraphs(8);
    const std::vector<FixtureParagraph> half(full.begin(), full.begin() + full.size() / 2);
    for (const bool shorter : {true, false}) {
        SCOPED_TRACE(shorter ? "shorter" : "longer");
        PagesViewer viewer;
        auto script = NumberedScript(shorter ? full : half, viewer);
        script->paginator->Finish();
        PageInfoArray& pages = script->paginator->GetPages();
        ScriptIcon icon;
        icon.kind = 2;
        for (size_t i = 0; i < pages.GetCount(); ++i) {
            pages.Item(i).icons.Add(icon);
            pages.Item(i).relaid = true;
            pages.Item(i).repaint_valid = true;
        }
        if (shorter)
            CutFrom(*script, static_cast<uint32_t>(half.size()));
        else
            FillScreenplay(*script, full);
        script->paginator->Reset();
        const std::string relaid = DumpPages(*script);

        PagesViewer fresh_viewer;
        auto fresh = NumberedScript(shorter ? half : full, fresh_viewer);
        EXPECT_EQ(relaid, DumpPages(*fresh));
        EXPECT_EQ(DumpBreaks(*script), DumpBreaks(*fresh));
        for (size_t i = 0; i < pages.GetCount(); ++i) {
            EXPECT_EQ(pages.Item(i).icons.GetCount(), 0u);
            EXPECT_FALSE(pages.Item(i).relaid);
            EXPECT_FALSE(pages.Item(i).repaint_valid);
            EXPECT_EQ(pages.Item(i).layout.GetCount(),
                      fresh->paginator->GetPages().Item(i).layout.GetCount());
        }
    }
}

}  // namespace

namespace {

TEST(Paginator, StopWhileIdleNeitherLogsNorTouchesTheNavigator)
{
    CapturedLog log;
    log.log().AddToMask(kLogPaginator);
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 10), viewer);
    NavigatorWindow window(script.get());
    script->paginator->Stop();
    EXPECT_EQ(log.Count("Paginator::Stop()"), 0u);
    EXPECT_EQ(window.repopulated + window.refreshed, 0);

    // The first stop of the current model fills the navigator, later ones
    // refresh its page line.
    script->paginator->Finish();
    EXPECT_EQ(window.repopulated, 1);
    EXPECT_EQ(log.Count("Paginator::Stop()"), 1u);
    script->paginator->Start(1);
    EXPECT_EQ(window.repopulated, 1);
    EXPECT_GE(window.refreshed, 1);
}

TEST(Paginator, CreationAndDestructionAreLogged)
{
    CapturedLog log;
    {
        PagesViewer viewer;
        auto script = BuildPaged({}, viewer);
        EXPECT_EQ(log.Count("Creating paginator ("), 1u);
    }
    EXPECT_EQ(log.Count("Destroying paginator ("), 1u);
}

}  // namespace
