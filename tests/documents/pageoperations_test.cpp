// Extract Pages, Append Pages and Join Files on small documents in real
// tabs, and the ordering dialog.
#include "documents/pageoperations.h"

#include "harness/modal_simulation.h"
#include "notebook_fixture.h"

#include "foundation/units.h"
#include "model/pageinfo.h"
#include "model/paginator.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

namespace {

class PageOperationsTest : public NotebookTest {
protected:
    // A current document of the generated script, paginated to its end.
    Document& AddPaginated(const wxString& name, std::vector<FixtureParagraph> paragraphs)
    {
        Document& document = AddDocument(name, paragraphs);
        Screenplay& screenplay = *document.GetScreenplay();
        screenplay.paginator->Start(1);
        screenplay.paginator->Finish();
        return document;
    }
    const PageInfoArray& Pages(Document& document)
    {
        return document.GetScreenplay()->paginator->GetPages();
    }
    void AnswerExtract(const wxString& text)
    {
        answers.AnswerNextDialog([text](wxDialog& dialog) {
            static_cast<wxTextEntryDialog&>(dialog).SetValue(text);
            return wxID_OK;
        });
    }
    // One action paragraph long enough to run over several pages between
    // two short ones.
    static std::vector<FixtureParagraph> LongParagraphScript()
    {
        std::string words;
        for (int n = 0; words.size() < 9000; ++n)
            words += "word" + std::to_string(n) + " ";
        return {{Element::SceneHeading, "INT. HALL - DAY"},
                {Element::Action, words},
                {Element::Action, "After."}};
    }
};

TEST_F(PageOperationsTest, ExtractingRangesMakesOneNamedDocumentPerRange)
{
    Document& source = AddPaginated("Pilot", GeneratedParagraphs(6));
    ASSERT_GE(Pages(source).GetCount(), 5u);
    const wxString last_label = Pages(source).Item(Pages(source).GetCount() - 1).label;
    const struct {
        const char* text;
        std::vector<wxString> names;
        bool first_page_flags;
    } cases[] = {
        {"2", {"Pilot - Page 2"}, true},
        {"1-2, 4", {"Pilot - Pages 1-2", "Pilot - Page 4"}, false},
        {"1 to 2", {"Pilot - Pages 1-2"}, false},
        {"2 - 3", {"Pilot - Pages 2-3"}, true},
        {"1,3-4 5", {"Pilot - Page 1", "Pilot - Pages 3-4", "Pilot - Page 5"}, false},
        {"3-", {"Pilot - Pages 3-" + last_label}, true},
    };
    for (const auto& c : cases) {
        notebook->SetSelection(static_cast<size_t>(notebook->FindDocumentPage(&source)));
        const size_t before = notebook->GetPageCount();
        AnswerExtract(c.text);
        ExtractPages(*notebook);
        ASSERT_EQ(notebook->GetPageCount(), before + c.names.size()) << c.text;
        for (size_t n = 0; n < c.names.size(); ++n) {
            Document* made = notebook->GetDocument(before + n);
            EXPECT_EQ(made->GetName(), c.names[n]);
            EXPECT_TRUE(made->IsModified());
            EXPECT_TRUE(made->GetFilePath().empty());
        }
        const Screenplay& first = *notebook->GetDocument(before)->GetScreenplay();
        EXPECT_EQ(first.header_first_page, c.first_page_flags) << c.text;
        EXPECT_EQ(first.footer_first_page, c.first_page_flags) << c.text;
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(PageOperationsTest, ExtractedPageHoldsThePagesTextAndLabel)
{
    Document& source = AddPaginated("Pilot", GeneratedParagraphs(4));
    const PageInfo& page = Pages(source).Item(1);
    ASSERT_EQ(ExtractPageRange(*notebook, source, {"2", "2"}), ExtractResult::Made);
    const Screenplay& made = *notebook->GetCurrentDocument()->GetScreenplay();
    EXPECT_EQ(made.pagenumber_start, page.label);
    EXPECT_EQ(made.root->GetText(), page.start.paragraph->GetText().Mid(page.start.offset));
    EXPECT_EQ(GetLastInChain(made.root)->GetText(),
              page.end.paragraph->GetText().Left(page.end.offset + 1));
}

TEST_F(PageOperationsTest, RangesMatchPageLabelsWithInsertedPages)
{
    Document& source = AddPaginated("Pilot", GeneratedParagraphs(5));
    PageInfoArray& pages = source.GetScreenplay()->paginator->GetPages();
    ASSERT_GE(pages.GetCount(), 4u);
    const char* labels[] = {"11", "12", "12A", "13"};
    for (size_t n = 0; n < 4; ++n)
        pages.Item(n).label = labels[n];
    const struct {
        NumberRange range;
        const char* name;
        const char* start;
    } cases[] = {
        {{"12A", "12A"}, "Pilot - Page 12A", "12A"},
        {{"12", "13"}, "Pilot - Pages 12-13", "12"},
        {{"12B", "13"}, "Pilot - Pages 12B-13", "13"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(ExtractPageRange(*notebook, source, c.range), ExtractResult::Made);
        EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), c.name);
        EXPECT_EQ(notebook->GetCurrentDocument()->GetScreenplay()->pagenumber_start, c.start);
    }
    EXPECT_EQ(ExtractPageRange(*notebook, source, {"13A", "13B"}), ExtractResult::Skipped);
}

TEST_F(PageOperationsTest, RangesThatMatchNoPageMakeNothingAndSaySo)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"900", "No pages extracted."},
        {"", "No valid pages specified to extract."},
    };
    AddPaginated("Pilot", GeneratedParagraphs(2));
    for (const auto& c : cases) {
        const size_t before = notebook->GetPageCount();
        const size_t messages = answers.Messages().size();
        AnswerExtract(c.text);
        answers.AnswerNextMessage(wxID_OK);
        ExtractPages(*notebook);
        EXPECT_EQ(notebook->GetPageCount(), before);
        ASSERT_EQ(answers.Messages().size(), messages + 1);
        EXPECT_EQ(answers.Messages().back().message, c.message);
    }
}

TEST_F(PageOperationsTest, ExtractionPaginatesToTheEndFirst)
{
    Document& source = AddDocument("Pilot", GeneratedParagraphs(5));
    // Background pagination has laid out the first page only.
    source.GetScreenplay()->paginator->Start(1);
    ASSERT_LT(Pages(source).GetCount(), 4u);
    AnswerExtract("4");
    ExtractPages(*notebook);
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Pilot - Page 4");
}

TEST_F(PageOperationsTest, EndOfPageCutDuplicatesNoCharacter)
{
    Document& source = AddPaginated("Hall", LongParagraphScript());
    Screenplay& script = *source.GetScreenplay();
    script.pages_locked = true;
    const Paragraph* long_paragraph = script.root->GetNext();
    ASSERT_GE(Pages(source).GetCount(), 3u);
    // Each page's copy of the long paragraph, one page at a time: together
    // they hold its text exactly once.
    wxString joined;
    for (size_t n = 0; n < Pages(source).GetCount(); ++n) {
        const wxString label = Pages(source).Item(n).label;
        ASSERT_EQ(ExtractPageRange(*notebook, source, {label, label}), ExtractResult::Made);
        const Screenplay& made = *notebook->GetCurrentDocument()->GetScreenplay();
        for (const Paragraph* p = made.root; p != nullptr; p = p->GetNext()) {
            if (p->GetText().StartsWith("word"))
                joined += p->GetText();
        }
        if (n == 1) {
            // A page that begins inside the paragraph: its locked number.
            EXPECT_EQ(made.root->Extras().page_number, label);
            EXPECT_EQ(made.root->GetText(),
                      long_paragraph->GetText().Mid(Pages(source).Item(1).start.offset,
                                                    Pages(source).Item(2).start.offset -
                                                        Pages(source).Item(1).start.offset));
        }
    }
    EXPECT_EQ(joined, long_paragraph->GetText());
}

TEST_F(PageOperationsTest, AppendAddsTheFilesInOrderWithoutRevisionsUnlessRetained)
{
    const wxString first = SaveFile("first", {{Element::Action, "From first."}});
    const wxString second = SaveFile("second", {{Element::Action, "From second A."},
                                                {Element::Action, "From second B."}});
    {
        Document marked(main.frame, "marked");
        FillScreenplay(*marked.GetScreenplay(), {{Element::Action, "Revised line."},
                                                 {Element::Action, "Plain line."}});
        marked.GetScreenplay()->revision = 3;
        marked.GetScreenplay()->root->SetMark(0, 3, "Ann");
        ASSERT_TRUE(marked.Save(folder + "/marked.orvane"));
    }
    const struct {
        bool retain;
        uint32_t revision;
        uint32_t mark;
    } cases[] = {{false, 0, 0}, {true, 3, 3}};
    for (const auto& c : cases) {
        Document& target = AddDocument("Target", {{Element::Action, "Own text."}});
        const size_t tabs = notebook->GetPageCount();
        wxArrayString paths;
        paths.Add(second);
        paths.Add(first);
        paths.Add(folder + "/marked.orvane");
        CombinePaths(*notebook, paths, c.retain, false);
        EXPECT_EQ(notebook->GetPageCount(), tabs);
        EXPECT_EQ(notebook->GetCurrentDocument(), &target);
        Screenplay& screenplay = *target.GetScreenplay();
        EXPECT_TRUE(screenplay.IsModified());
        EXPECT_EQ(ChainTexts(screenplay.root),
                  (std::vector<wxString>{"Own text.", "From second A.", "From second B.",
                                         "From first.", "Revised line.", "Plain line."}));
        EXPECT_EQ(screenplay.revision, c.revision);
        EXPECT_EQ(ChainOf(screenplay.root)[4]->GetMarkAt(0).revision, c.mark);
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(PageOperationsTest, AppendingAFileOpenInAnotherTabLeavesThatTabOpenAndAsksNothing)
{
    const wxString path = SaveFile("open", {{Element::Action, "Shared."}});
    ASSERT_TRUE(notebook->OpenDocument(path));
    Document* open = notebook->GetCurrentDocument();
    // Opening it again by its path would ask whether to revert it.
    open->SetModified(true);
    Document& target = AddDocument("Target", {{Element::Action, "Own."}});
    const size_t tabs = notebook->GetPageCount();
    wxArrayString paths;
    paths.Add(path);
    CombinePaths(*notebook, paths, false, false);
    EXPECT_EQ(notebook->GetPageCount(), tabs);
    EXPECT_EQ(notebook->GetDocument(0), open);
    EXPECT_EQ(ChainTexts(target.GetScreenplay()->root).back(), "Shared.");
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(PageOperationsTest, JoinMakesAnUnnamedDocumentOfTheFilesInOrder)
{
    const wxString first = SaveFile("first", {{Element::Action, "One."}});
    const wxString second = SaveFile("second", {{Element::Action, "Two."}, {Element::Action, "Three."}});
    AddDocument("Other", {{Element::Action, "Elsewhere."}});
    const struct {
        std::vector<wxString> paths;
        std::vector<wxString> texts;
    } cases[] = {
        {{first}, {"One."}},
        {{second, first}, {"Two.", "Three.", "One."}},
    };
    for (const auto& c : cases) {
        const size_t tabs = notebook->GetPageCount();
        wxArrayString paths;
        for (const wxString& path : c.paths)
            paths.Add(path);
        CombinePaths(*notebook, paths, true, true);
        ASSERT_EQ(notebook->GetPageCount(), tabs + 1);
        Document& joined = *notebook->GetCurrentDocument();
        EXPECT_EQ(joined.GetName(), "Joined pages");
        EXPECT_TRUE(joined.GetFilePath().empty());
        EXPECT_TRUE(joined.IsModified());
        EXPECT_EQ(ChainTexts(joined.GetScreenplay()->root), c.texts);
    }
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(PageOperationsTest, OrderingDialogMovesEntriesAndGivesBackFullPaths)
{
    wxArrayString one;
    one.Add(folder + "/only.orvane");
    {
        ReorderableList list(main.frame, "Append Pages", one, true);
        EXPECT_EQ(list.GetList()->GetString(0), "only.orvane");
        EXPECT_EQ(list.GetItems(), one);
    }
    wxArrayString three;
    for (const char* name : {"/a.orvane", "/b.orvane", "/c.orvane"})
        three.Add(folder + name);
    auto* retain = new wxCheckBox(main.frame, wxID_ANY, "&Retain revision and locking information");
    ReorderableList list(main.frame, "Join Files", three, true, retain);
    EXPECT_EQ(retain->GetParent(), &list);
    auto select = [&list](int entry) {
        list.GetList()->SetSelection(entry);
        wxCommandEvent event(wxEVT_LISTBOX, list.GetList()->GetId());
        list.ProcessWindowEvent(event);
    };
    auto click = [&list](wxButton* button) {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        list.ProcessWindowEvent(event);
    };
    select(0);
    EXPECT_FALSE(list.GetUpButton()->IsEnabled());
    EXPECT_TRUE(list.GetDownButton()->IsEnabled());
    click(list.GetDownButton());
    click(list.GetDownButton());
    EXPECT_EQ(list.GetList()->GetSelection(), 2);
    EXPECT_FALSE(list.GetDownButton()->IsEnabled());
    click(list.GetUpButton());
    const wxArrayString items = list.GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], folder + "/b.orvane");
    EXPECT_EQ(items[1], folder + "/a.orvane");
    EXPECT_EQ(items[2], folder + "/c.orvane");
}

// End to end in the real modal loop: the simulator selects the first
// entry, presses Down and OK.
TEST_F(PageOperationsTest, OrderingDialogFollowsTheMouse)
{
    wxArrayString entries;
    entries.Add("first");
    entries.Add("second");
    ReorderableList list(main.frame, "Append Pages", entries, false);
    wxUIActionSimulator simulator;
    const auto first_row = [&list]() {
        const wxRect rect = list.GetList()->GetScreenRect();
        return rect.GetPosition() + wxPoint(rect.width / 2, 8);
    };
    const int result =
        RunWithSimulator(list, {[&] { simulator.MouseMove(first_row()); }, [&] { simulator.MouseClick(); },
                                [&] { simulator.MouseMove(ScreenCentre(list.GetDownButton())); },
                                [&] { simulator.MouseClick(); },
                                [&] { simulator.MouseMove(ScreenCentre(list.FindWindow(wxID_OK))); },
                                [&] { simulator.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    const wxArrayString items = list.GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "second");
    EXPECT_EQ(items[1], "first");
}

}  // namespace
