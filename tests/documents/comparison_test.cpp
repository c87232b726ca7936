// Compare Documents on small documents in real tabs: the three result
// forms, the legend, which version's paragraph an unchanged one shows,
// revision marks, the title page, and the previous version taken from a
// file.
#include "documents/comparison.h"

#include "harness/modal_answers.h"
#include "notebook_fixture.h"

#include "model/titlepage.h"

#include <wx/choicdlg.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

namespace {

enum Colour { Plain, Green, Red };

Colour RunColour(const Paragraph& p)
{
    for (size_t n = 0; n < p.GetLeafCount(); ++n) {
        const ScriptStyle& format = p.GetLeaf(n)->format;
        if ((format.set_mask & kStyleBackground) == 0)
            continue;
        if (format.bgcolor == wxColour("#CCFF99"))
            return Green;
        if (format.bgcolor == wxColour("#FF9999"))
            return Red;
    }
    return Plain;
}

struct Shown {
    wxString text;
    Colour colour;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << shown.text.utf8_string() << "/" << shown.colour;
}

std::vector<Shown> ShownChain(const Paragraph* first)
{
    std::vector<Shown> shown;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext())
        shown.push_back({p->GetText(), RunColour(*p)});
    return shown;
}

class ComparisonTest : public NotebookTest {
protected:
    // Answers the type question (and the level question when level >= 0)
    // and compares; the result is the last tab.
    Screenplay* Compare(Document& previous, Document& current, int type, int level = -1)
    {
        AnswerChoice(type);
        if (level >= 0)
            AnswerChoice(level);
        DocumentComparison comparison;
        if (!comparison.Compare(*notebook, *previous.GetScreenplay(), *current.GetScreenplay()))
            return nullptr;
        return notebook->GetDocument(notebook->GetPageCount() - 1)->GetScreenplay();
    }
    void AnswerChoice(int entry)
    {
        answers.AnswerNextDialog([entry](wxDialog& dialog) {
            static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(entry);
            return wxID_OK;
        });
    }
};

TEST_F(ComparisonTest, IdenticalDocumentsShowTheLegendAndUncolouredText)
{
    const std::vector<FixtureParagraph> script = {{Element::SceneHeading, "INT. BARN - DAY"},
                                                  {Element::Action, "Hay everywhere."}};
    Document& previous = AddDocument("Draft 1", script);
    Document& current = AddDocument("Draft 2", script);
    Screenplay* result = Compare(previous, current, 0);
    ASSERT_NE(result, nullptr);
    const std::vector<Shown> expected = {{"Additions: Draft 2", Green},
                                         {"Deletions: Draft 1", Red},
                                         {"", Plain},
                                         {"INT. BARN - DAY", Plain},
                                         {"Hay everywhere.", Plain}};
    EXPECT_EQ(ShownChain(result->root), expected);
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "Draft 2-comparison");
    EXPECT_TRUE(notebook->GetCurrentDocument()->GetFilePath().empty());
    EXPECT_TRUE(result->IsModified());
    EXPECT_EQ(ChainTexts(previous.GetScreenplay()->root),
              ChainTexts(current.GetScreenplay()->root));
}

TEST_F(ComparisonTest, ChangesShowInEachColourMode)
{
    const std::vector<FixtureParagraph> old_script = {{Element::Action, "Same start."},
                                                      {Element::Action, "Cut line."},
                                                      {Element::Action, "Old words."},
                                                      {Element::Action, "Same end."}};
    const std::vector<FixtureParagraph> new_script = {{Element::Action, "Same start."},
                                                      {Element::Action, "New words."},
                                                      {Element::Action, "Added one."},
                                                      {Element::Action, "Same end."}};
    const struct {
        int type;
        std::vector<Shown> expected;
    } cases[] = {
        {0,
         {{"Additions: New", Green},
          {"Deletions: Old", Red},
          {"", Plain},
          {"Same start.", Plain},
          {"Cut line.", Red},
          {"Old words.", Red},
          {"New words.", Green},
          {"Added one.", Green},
          {"Same end.", Plain}}},
        {1,
         {{"Additions: New", Green},
          {"", Plain},
          {"Same start.", Plain},
          {"New words.", Green},
          {"Added one.", Green},
          {"Same end.", Plain}}},
    };
    for (const auto& c : cases) {
        Document& previous = AddDocument("Old", old_script);
        Document& current = AddDocument("New", new_script);
        Screenplay* result = Compare(previous, current, c.type);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(ShownChain(result->root), c.expected) << "type " << c.type;
    }
}

TEST_F(ComparisonTest, ParagraphWithOnlyANewStyleIsUnchangedInThePreviousStyle)
{
    Document& previous = AddDocument("Old", {{Element::Action, "Hello."}});
    Document& current = AddDocument("New", {{Element::Dialogue, "Hello."}});
    Screenplay* result = Compare(previous, current, 1);
    ASSERT_NE(result, nullptr);
    const Paragraph* shown = GetLastInChain(result->root);
    EXPECT_EQ(shown->GetText(), "Hello.");
    EXPECT_EQ(RunColour(*shown), Plain);
    EXPECT_TRUE(shown->style->IsBuiltinType(kAction));
    EXPECT_EQ(shown->style->owner, result);
}

TEST_F(ComparisonTest, RevisionsMarkAdditionsAndTheParagraphAfterDeletions)
{
    Document& previous = AddDocument("Old", {{Element::Action, "Kept A."},
                                             {Element::Action, "Gone."},
                                             {Element::Action, "Kept B."},
                                             {Element::Action, "Replaced."},
                                             {Element::Action, "Kept C."}});
    Document& current = AddDocument("New", {{Element::Action, "Kept A."},
                                            {Element::Action, "Kept B."},
                                            {Element::Action, "Replacement."},
                                            {Element::Action, "Kept C."}});
    Screenplay* result = Compare(previous, current, 2, 1);  // level 2
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(notebook->GetCurrentDocument()->GetName(), "New-revisions");
    EXPECT_EQ(result->revision, 2u);
    EXPECT_FALSE(result->revision_mode);
    const std::vector<Paragraph*> chain = ChainOf(result->root);
    ASSERT_EQ(ChainTexts(result->root),
              (std::vector<wxString>{"Kept A.", "Kept B.", "Replacement.", "Kept C."}));
    EXPECT_EQ(chain[0]->Extras().marks.size(), 0u);
    // The deleted "Gone." leaves a mark on the next unchanged paragraph.
    EXPECT_EQ(chain[1]->GetMarkAt(0).revision, 2u);
    // The added paragraph is revised; the one after it needs no mark for
    // the deletion before the addition.
    EXPECT_EQ(chain[2]->GetLeaf(0)->format->revision, 2u);
    EXPECT_EQ(chain[3]->GetMarkAt(0).revision, 0u);
    EXPECT_EQ(RunColour(*chain[2]), Plain);
}

TEST_F(ComparisonTest, LastRevisionLevelOffersNoPreselectedLevelAndCancelMakesNothing)
{
    Document& previous = AddDocument("Old", {{Element::Action, "One."}});
    Document& current = AddDocument("New", {{Element::Action, "Two."}});
    current.GetScreenplay()->revision = 9;
    AnswerChoice(2);
    int preselected = 0;
    answers.AnswerNextDialog([&preselected](wxDialog& dialog) {
        preselected = static_cast<wxSingleChoiceDialog&>(dialog).GetSelection();
        return wxID_CANCEL;
    });
    const size_t tabs = notebook->GetPageCount();
    DocumentComparison comparison;
    EXPECT_FALSE(
        comparison.Compare(*notebook, *previous.GetScreenplay(), *current.GetScreenplay()));
    EXPECT_EQ(preselected, -1);
    EXPECT_EQ(notebook->GetPageCount(), tabs);
}

TEST_F(ComparisonTest, TitlePageShownBeforeStaysShownAndTheResultShowsItToo)
{
    Document& previous = AddDocument("Old", {{Element::Action, "One."}});
    Document& current = AddDocument("New", {{Element::Action, "One."}, {Element::Action, "Two."}});
    current.GetScreenplay()->title_page->SetOpen(true);
    Screenplay* result = Compare(previous, current, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(current.GetScreenplay()->title_page->IsOpen());
    EXPECT_FALSE(previous.GetScreenplay()->title_page->IsOpen());
    EXPECT_TRUE(result->title_page->IsOpen());
    result->title_page->SetOpen(false);
    const std::vector<wxString> texts = ChainTexts(result->root);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[4], "Two.");
}

TEST_F(ComparisonTest, ComparingWithTheDocumentsOwnFileOpensAndClosesASecondCopy)
{
    const std::vector<FixtureParagraph> saved = {{Element::Action, "Saved text."}};
    const wxString path = SaveFile("own", saved);
    ASSERT_TRUE(notebook->OpenDocument(path));
    Document& current = *notebook->GetCurrentDocument();
    current.GetScreenplay()->root->GetLeaf(0)->text = "Edited text.";
    answers.AnswerNextDialog([&path](wxDialog& dialog) {
        auto& files = static_cast<wxFileDialog&>(dialog);
        files.Show();
        TakeChooserPath(files, path);
        files.Hide();
        return wxID_OK;
    });
    AnswerChoice(0);
    EXPECT_TRUE(CompareDocuments(*notebook));
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetDocument(0), &current);
    EXPECT_EQ(notebook->GetSelection(), 1);
    const std::vector<Shown> expected = {{"Additions: " + path, Green},
                                         {"Deletions: " + path, Red},
                                         {"", Plain},
                                         {"Saved text.", Red},
                                         {"Edited text.", Green}};
    EXPECT_EQ(ShownChain(notebook->GetDocument(1)->GetScreenplay()->root), expected);
}

TEST_F(ComparisonTest, NoOpenDocumentSaysSo)
{
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(CompareDocuments(*notebook));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "You must have an open document to compare.");
}

// The comparison of long scripts holds no table of their product: two
// versions of 20,000 paragraphs compare, their common paragraphs found.
TEST_F(ComparisonTest, TwentyThousandParagraphsCompareWithoutAQuadraticTable)
{
    std::vector<FixtureParagraph> old_script;
    for (int n = 0; n < 20000; ++n)
        old_script.push_back({Element::Action, "Line " + std::to_string(n) + "."});
    std::vector<FixtureParagraph> new_script = old_script;
    new_script[5000].text = "Changed middle.";
    new_script.erase(new_script.begin() + 12000);
    new_script.push_back({Element::Action, "Added end."});
    Document& previous = AddDocument("Old", old_script);
    Document& current = AddDocument("New", new_script);
    Screenplay* result = Compare(previous, current, 1);
    ASSERT_NE(result, nullptr);
    const std::vector<Shown> shown = ShownChain(result->root);
    ASSERT_EQ(shown.size(), 2 + new_script.size());
    EXPECT_EQ(shown[2 + 5000], (Shown{"Changed middle.", Green}));
    EXPECT_EQ(shown[2 + 12000], (Shown{"Line 12001.", Plain}));
    EXPECT_EQ(shown.back(), (Shown{"Added end.", Green}));
}

}  // namespace
