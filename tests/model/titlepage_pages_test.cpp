// The script's pages while the title page is shown in its place.
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(TitlePagePages, ScriptPagesAreSetAsideAndComeBackAsTheyWere)
{
    PagesViewer viewer;
    auto script = BuildPaged(GeneratedParagraphs(4), viewer);
    script->paginator->Finish();
    const std::string script_pages = DumpPages(*script);
    const size_t script_count = script->paginator->GetPages().GetCount();
    ASSERT_GT(script_count, 2u);

    script->title_page->SwapIn();
    // The title page is laid out in full at once, in the same table.
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 1u);
    EXPECT_FALSE(script->paginator->IsRunning());

    script->title_page->SwapOut();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), script_count);
    EXPECT_EQ(DumpPages(*script), script_pages);
}

TEST(TitlePagePages, OpeningAndClosingPaginatesEachChainAgain)
{
    PagesViewer viewer;
    auto script = BuildPaged(GeneratedParagraphs(3), viewer);
    const std::string script_pages = DumpPages(*script);

    script->title_page->SetOpen(true);
    script->paginator->Finish();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 1u);

    script->title_page->SetOpen(false);
    script->paginator->Finish();
    EXPECT_EQ(DumpPages(*script), script_pages);
}

}  // namespace
