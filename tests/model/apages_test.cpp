#include "commands/scriptcommand.h"
#include "commands/scriptcommandprocessor.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LockedPages, NextPageLabel)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 4), viewer);
    std::vector<Paragraph*> chain = ChainOf(script->root);
    const struct {
        const char* label;
        const char* next_locked;  // page_number of the paragraph after chain[0]
        const char* expected;
    } cases[] = {
        {"12", "13", "12A"},
        {"12", "14", "13"},
        {"8-10", "11", "10A"},
        {"8-10", "12", "11"},
        {"12Z", "13", "12ZA"},  // never a label that does not come after 12Z
        {"12", "", "13"},
    };
    for (const auto& c : cases) {
        chain[2]->SetPageNumber(c.next_locked);
        EXPECT_EQ(script->layout.NextPageLabel(c.label, chain[0]), c.expected) << c.label << " " << c.next_locked;
    }
}

// A script with locked pages 12 and 13: each page of about 27 action
// lines starts at a paragraph that records its page number.
struct LockedScript {
    PagesViewer viewer;
    std::unique_ptr<Screenplay> script;

    LockedScript()
    {
        script = BuildPaged(Repeat(Element::Action, "Rain.", 80), viewer);
        script->paginator->Finish();
        const PageInfoArray& pages = script->paginator->GetPages();
        const wxString labels[] = {"12", "13", "14"};
        for (size_t i = 0; i < pages.GetCount() && i < 3; ++i)
            pages.Item(i).start.paragraph->SetPageNumber(labels[i]);
        script->pagenumber_start = "12";
        script->pages_locked = true;
        script->paginator->Reset();
    }

    // Text added at the end of page 12 that no longer fits on it; the
    // script is paginated afresh.
    void GrowPage12()
    {
        script->paginator->Finish();
        Paragraph* last_on_12 = script->paginator->GetPage(1)->end.paragraph;
        for (int i = 0; i < 3; ++i)
            (new Paragraph(script.get(), last_on_12))->GetLeaf(0)->text = "More rain.";
        script->root->RenumberFrom(0, true);
        script->paginator->Reset();
        script->paginator->Finish();
    }
};

TEST(LockedPages, TextThatNoLongerFitsMakesAnAPageOfTheCurrentRevision)
{
    LockedScript fixture;
    Screenplay& script = *fixture.script;
    script.revision = 2;
    script.paginator->Finish();
    ASSERT_EQ(script.paginator->GetPage(2)->label, "13");
    fixture.GrowPage12();
    const PageInfo& inserted = *script.paginator->GetPage(2);
    EXPECT_EQ(inserted.label, "12A");
    EXPECT_EQ(inserted.revision, 2u);
    EXPECT_EQ(script.paginator->GetPage(3)->label, "13");
    ASSERT_EQ(script.a_pages.size(), 1u);
    EXPECT_EQ(script.a_pages[0].label, "12A");
    EXPECT_EQ(script.a_pages[0].revision, 2u);

    // Laid out again, the page finds its entry by its range.
    script.paginator->RedoPage(2, false);
    EXPECT_EQ(script.a_pages.size(), 1u);
    // A later revision does not record it again.
    script.revision = 3;
    script.paginator->RedoPage(2, false);
    EXPECT_EQ(script.a_pages.size(), 1u);
    EXPECT_GE(script.paginator->GetPage(2)->revision, 2u);
}

TEST(LockedPages, SkippedLockedPagesPrintARangeInTheHeader)
{
    LockedScript fixture;
    Screenplay& script = *fixture.script;
    // The second page's first paragraph now claims page 16.
    script.paginator->Finish();
    script.paginator->GetPage(2)->start.paragraph->SetPageNumber("16");
    script.paginator->Reset();
    script.paginator->Finish();
    const PageInfo& page = *script.paginator->GetPage(2);
    EXPECT_EQ(page.label, "16");
    const std::vector<std::string> extras = ExtraTexts(page);
    EXPECT_NE(std::find(extras.begin(), extras.end(), "13-16."), extras.end());
}

TEST(LockedPages, VerifyAPagesRecordsAPageThatIsGoneOnce)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 40), viewer);
    NavigatorWindow window(script.get());
    APage entry;
    entry.label = "3A";
    entry.revision = 1;
    script->a_pages.push_back(entry);
    APage older = entry;
    older.label = "2A";
    script->a_pages.insert(script->a_pages.begin(), older);

    // Before a first full pagination nothing is judged.
    script->paginator->GetPage(1);
    EXPECT_EQ(script->a_pages.size(), 2u);

    script->paginator->Finish();
    EXPECT_TRUE(script->paginator->IsNavigatorFilled());
    EXPECT_EQ(window.repopulated, 1);
    script->paginator->RedoPage(1, false);
    ASSERT_EQ(script->a_pages.size(), 4u);
    EXPECT_TRUE(script->a_pages[2].removed);
    EXPECT_TRUE(script->a_pages[3].removed);
    // The removal entries are now the newest of their labels: nothing more.
    script->paginator->RedoPage(2, false);
    EXPECT_EQ(script->a_pages.size(), 4u);
}

TEST(LockedPages, AnEntryOfAnUndoneChangeIsIgnored)
{
    LockedScript fixture;
    Screenplay& script = *fixture.script;
    APage future;
    future.label = "12A";
    future.revision = 5;
    future.counter = script.GetChangeCounter() + 1;
    script.a_pages.push_back(future);
    fixture.GrowPage12();
    // The entry above the processor's counter does not lend its revision.
    EXPECT_EQ(script.paginator->GetPage(2)->label, "12A");
    EXPECT_EQ(script.paginator->GetPage(2)->revision, 0u);
    EXPECT_EQ(script.a_pages.size(), 2u);
}

}  // namespace

namespace {

TEST(LockedPages, AnAPageThatComesBackInTheSameChangeTakesItsRemovalBack)
{
    LockedScript fixture;
    Screenplay& script = *fixture.script;
    fixture.GrowPage12();
    ASSERT_EQ(script.paginator->GetPage(2)->label, "12A");
    ASSERT_EQ(script.a_pages.size(), 1u);
    // A removal of the same change, then the page is laid out anew with
    // another range: the removal is taken back, a new entry recorded.
    APage removal;
    removal.label = "12A";
    removal.removed = true;
    removal.counter = script.GetChangeCounter();
    script.a_pages.push_back(removal);
    script.a_pages[0].start = ScriptPosition();
    script.a_pages[0].end = ScriptPosition();
    script.a_pages[0].revision = 0;
    script.paginator->RedoPage(2, false);
    ASSERT_EQ(script.a_pages.size(), 2u);
    EXPECT_FALSE(script.a_pages[1].removed);
    EXPECT_EQ(script.a_pages[1].label, "12A");
}

}  // namespace

namespace {

std::vector<wxString> SavedLabels(const Screenplay& script)
{
    wxXmlNode node(wxXML_ELEMENT_NODE, "a_pages");
    script.SaveAPages(&node, "a_page");
    std::vector<wxString> labels;
    for (const wxXmlNode* child = node.GetChildren(); child != nullptr; child = child->GetNext())
        labels.push_back(child->GetAttribute("page_number"));
    return labels;
}

TEST(LockedPages, SavingWritesOnlyEntriesThatStillMatchTheirPage)
{
    LockedScript fixture;
    Screenplay& script = *fixture.script;
    NavigatorWindow window(&script);
    fixture.GrowPage12();
    ASSERT_EQ(script.paginator->GetPage(2)->label, "12A");
    EXPECT_EQ(SavedLabels(script), std::vector<wxString>{"12A"});

    // The page now starts one paragraph later than recorded.
    APage& entry = script.a_pages[0];
    entry.start.paragraph = entry.start.paragraph->GetNext();
    EXPECT_TRUE(SavedLabels(script).empty());

    // An entry read from a file that no page has matched: kept until the
    // first full pass of pagination has had the chance to match it, then
    // judged by the page table like any other.
    APage from_file;
    from_file.label = "13A";
    script.a_pages.push_back(from_file);
    script.paginator->Reset();
    const auto saved_13a = [&] {
        const std::vector<wxString> labels = SavedLabels(script);
        return std::find(labels.begin(), labels.end(), "13A") != labels.end();
    };
    EXPECT_TRUE(saved_13a());
    script.paginator->Finish();
    EXPECT_FALSE(saved_13a());
}

}  // namespace
