#include "model/titlepage.h"

#include "model/spellthread.h"
#include "change_log.h"
#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TitlePageTest : public ::testing::Test {
protected:
    TitlePageTest()
    {
        // The page counts below are set by hand: no pagination runs.
        view.document_ready = false;
        screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HOUSE - DAY"},
                                      {Element::Action, "Rain."}},
                                     &view);
        script_root = screenplay->root;
        title = screenplay->title_page.get();
        title_root = title->GetRoot();
        announced = std::make_unique<ChangeLog>(*screenplay);
    }

    // Whether the subscribers were told of another chain of paragraphs:
    // a new scene structure, its pages from the first on, and at the end
    // a redraw. The paginator's own announcements may come in between.
    bool AnnouncedNewChain() const
    {
        const std::vector<ScriptChange>& changes = announced->changes;
        if (changes.empty() || changes.back().kind != ScriptChange::Kind::Drawing)
            return false;
        for (size_t i = 0; i + 1 < changes.size(); ++i) {
            if (changes[i].kind == ScriptChange::Kind::Structure &&
                changes[i + 1].kind == ScriptChange::Kind::PagesLaidOut && changes[i + 1].page == 1)
                return true;
        }
        return false;
    }

    FakeViewer view;
    std::unique_ptr<Screenplay> screenplay;
    TitlePage* title = nullptr;
    Paragraph* script_root = nullptr;
    Paragraph* title_root = nullptr;
    std::unique_ptr<ChangeLog> announced;
};

TEST_F(TitlePageTest, OpeningSwapsTheChainsAndSetsTheScriptsStateAside)
{
    APage a_page;
    a_page.label = "12A";
    a_page.revision = 2;
    screenplay->a_pages.push_back(a_page);
    screenplay->pages_locked = true;
    screenplay->pagecount = 7;
    screenplay->edit.caret = ScriptPosition(script_root->GetNext(), 3);
    screenplay->edit.selection = ScriptRange(ScriptPosition(script_root, 0), ScriptPosition(script_root, 4));
    view.scroll_x = 15;
    view.scroll_y = 400;

    title->SetOpen(true);
    EXPECT_TRUE(title->IsOpen());
    EXPECT_TRUE(title->IsSwappedIn());
    EXPECT_EQ(screenplay->active_swapper, title);
    EXPECT_FALSE(screenplay->IsShowingScript());
    EXPECT_EQ(screenplay->root, title_root);
    EXPECT_EQ(screenplay->edit.caret, ScriptPosition(title_root, 0));
    EXPECT_EQ(screenplay->edit.selection.start.paragraph, nullptr);
    EXPECT_EQ(view.scroll_x, 15) << "the first opening keeps the horizontal position";
    EXPECT_EQ(view.scroll_y, 0) << "and starts at the top";
    EXPECT_FALSE(screenplay->pages_locked);
    EXPECT_TRUE(screenplay->a_pages.empty());
    EXPECT_EQ(screenplay->pagecount, 1u);
    EXPECT_EQ(screenplay->spelling_thread->GetNextParagraph(), title_root);
    EXPECT_TRUE(AnnouncedNewChain());

    announced->Clear();
    title->SetOpen(false);
    EXPECT_FALSE(title->IsOpen());
    EXPECT_TRUE(screenplay->IsShowingScript());
    EXPECT_EQ(screenplay->root, script_root);
    EXPECT_EQ(screenplay->edit.caret, ScriptPosition(script_root->GetNext(), 3));
    EXPECT_EQ(view.scroll_x, 15);
    EXPECT_EQ(view.scroll_y, 400);
    EXPECT_TRUE(screenplay->pages_locked);
    ASSERT_EQ(screenplay->a_pages.size(), 1u);
    EXPECT_EQ(screenplay->a_pages[0].label, "12A");
    EXPECT_EQ(screenplay->a_pages[0].revision, 2u);
    EXPECT_EQ(screenplay->pagecount, 7u);
    EXPECT_EQ(screenplay->spelling_thread->GetNextParagraph(), script_root);
    EXPECT_TRUE(AnnouncedNewChain());
}

TEST_F(TitlePageTest, ReopeningReturnsToWhereTheWriterLeftTheTitlePage)
{
    title->SetOpen(true);
    Paragraph* fifth = ChainOf(title_root)[4];
    screenplay->edit.caret = ScriptPosition(fifth, 0);
    view.scroll_y = 120;
    screenplay->pagecount = 2;
    title->SetOpen(false);
    view.scroll_y = 900;
    screenplay->edit.caret = ScriptPosition(script_root, 2);

    title->SetOpen(true);
    EXPECT_EQ(screenplay->edit.caret, ScriptPosition(fifth, 0));
    EXPECT_EQ(view.scroll_y, 120);
    EXPECT_EQ(screenplay->pagecount, 2u);
    title->SetOpen(false);
    EXPECT_EQ(screenplay->edit.caret, ScriptPosition(script_root, 2));
    EXPECT_EQ(view.scroll_y, 900);
}

TEST_F(TitlePageTest, OpeningTwiceSwapsOnceButRefreshesAgain)
{
    title->SetOpen(true);
    announced->Clear();
    title->SetOpen(true);
    EXPECT_EQ(screenplay->root, title_root);
    EXPECT_FALSE(AnnouncedNewChain()) << "the chain shown stays";
    ASSERT_FALSE(announced->changes.empty());
    EXPECT_EQ(announced->changes.front().kind, ScriptChange::Kind::PagesLaidOut) << "the pages begin again";
    EXPECT_EQ(announced->changes.back().kind, ScriptChange::Kind::Drawing);
    title->SetOpen(false);
    EXPECT_EQ(screenplay->root, script_root);
}

TEST_F(TitlePageTest, ANewFirstTitleParagraphIsKeptWhenTheTitlePageCloses)
{
    title->SetOpen(true);
    auto* added = new Paragraph(screenplay.get(), nullptr);
    title_root->InsertBefore(added);
    EXPECT_EQ(screenplay->root, added);
    title->SetOpen(false);
    EXPECT_EQ(title->GetRoot(), added);
    EXPECT_EQ(*title->GetRootRef(), added);
    EXPECT_EQ(ChainOf(added).size(), 49u);
}

TEST_F(TitlePageTest, SuspendAndResumeBracketWorkOnTheScript)
{
    title->SetOpen(true);
    screenplay->SuspendTitlePage();
    EXPECT_TRUE(screenplay->IsShowingScript());
    EXPECT_EQ(screenplay->root, script_root);
    EXPECT_TRUE(title->IsOpen()) << "suspended, not closed";
    screenplay->ResumeTitlePage();
    EXPECT_EQ(screenplay->root, title_root);
    EXPECT_EQ(screenplay->suspended_swapper, title) << "resume keeps the swapper remembered";

    // Without a shown title page both do nothing.
    title->SetOpen(false);
    screenplay->SuspendTitlePage();
    screenplay->ResumeTitlePage();
    EXPECT_EQ(screenplay->root, script_root);
}

TEST_F(TitlePageTest, ApplyStateMatchesTheSwapToTheOpenFlag)
{
    title->SetOpen(true);
    title->SwapOut();  // as an export does
    EXPECT_EQ(screenplay->root, script_root);
    title->ApplyState();
    EXPECT_EQ(screenplay->root, title_root);
    title->SetOpen(false);
    title->SwapIn();
    title->ApplyState();
    EXPECT_EQ(screenplay->root, script_root);
}

TEST_F(TitlePageTest, NoteTitlePageRemembersWithoutSwapping)
{
    title->SetOpen(true);
    screenplay->NoteTitlePage();
    EXPECT_EQ(screenplay->suspended_swapper, title);
    EXPECT_EQ(screenplay->root, title_root);
    title->SetOpen(false);
}

TEST_F(TitlePageTest, ResetAfterANewChainWasReadIntoTheSlot)
{
    title->SetOpen(true);
    screenplay->edit.caret = ScriptPosition(ChainOf(title_root)[3], 0);
    title->SetOpen(false);
    screenplay->DeleteTitlePageParagraphs();
    EXPECT_EQ(title->GetRoot(), nullptr);
    auto* fresh = new Paragraph(screenplay.get(), nullptr);
    *title->GetRootRef() = fresh;
    title->Reset();
    EXPECT_FALSE(title->IsOpen());
    title->SetOpen(true);
    EXPECT_EQ(screenplay->edit.caret, ScriptPosition(fresh, 0));
    EXPECT_EQ(screenplay->pagecount, 1u);
}

TEST_F(TitlePageTest, FieldsAreReadAndWrittenWhereverTheChainLives)
{
    screenplay->SetTitlePageField("Title", "THE STORM");
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "THE STORM");
    title->SetOpen(true);
    screenplay->SetTitlePageField("Author", "Anna Smith");
    EXPECT_EQ(screenplay->GetTitlePageField("Author"), "Anna Smith");
    EXPECT_EQ(screenplay->GetTitlePageField("Title"), "THE STORM");
    screenplay->SetTitlePageField("Nothing", "text");
    title->SetOpen(false);
    EXPECT_EQ(GetBookmarkText("Author", title->GetRoot()), "Anna Smith");
}

TEST(RootSwapper, DestroyingASwappedInSwapperPutsTheScriptBack)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Script."}});
    Paragraph* script_root = screenplay->root;
    Paragraph* other = new Paragraph(screenplay.get(), nullptr);
    {
        RootSwapper swapper(screenplay.get(), other);
        swapper.SwapIn();
        EXPECT_EQ(screenplay->root, other);
        // A second swapper takes over from the first.
        screenplay->title_page->SwapIn();
        EXPECT_FALSE(swapper.IsSwappedIn());
        EXPECT_EQ(screenplay->root, screenplay->title_page->GetRoot());
        screenplay->title_page->SwapOut();
        swapper.SwapIn();
    }
    EXPECT_EQ(screenplay->root, script_root);
    EXPECT_EQ(screenplay->active_swapper, nullptr);
    delete other;
}

}  // namespace
