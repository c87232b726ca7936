#include "pages_fixture.h"
#include "harness/scoped_pref.h"

#include "prefs/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// n action lines, then a cue and a speech of the given lines of text.
std::vector<FixtureParagraph> SpeechAfter(int actions, int speech_lines)
{
    std::vector<FixtureParagraph> paragraphs{{Element::SceneHeading, "INT. KITCHEN - NIGHT"}};
    for (int i = 0; i < actions; ++i)
        paragraphs.push_back({Element::Action, "Rain."});
    paragraphs.push_back({Element::Character, "John"});
    std::string speech;
    for (int i = 0; i < speech_lines; ++i)
        speech += "words words words words words ";  // 30 of the 35 columns
    paragraphs.push_back({Element::Dialogue, speech});
    paragraphs.push_back({Element::Action, "He leaves."});
    return paragraphs;
}

// One scene of 100 action lines: four pages.
std::vector<FixtureParagraph> FourPageScene()
{
    std::vector<FixtureParagraph> paragraphs{{Element::SceneHeading, "INT. HALL - DAY"}};
    for (int i = 0; i < 100; ++i)
        paragraphs.push_back({Element::Action, "Rain."});
    return paragraphs;
}

TEST(AdditionalLayout, SplitSpeechGetsMoreAndTheCueRepeatedWithContd)
{
    PagesViewer viewer;
    auto script = BuildPaged(SpeechAfter(24, 8), viewer);
    script->break_on_sentences = false;
    script->paginator->Finish();
    ASSERT_GE(script->paginator->GetPages().GetCount(), 2u);
    const std::vector<std::string> first = ExtraTexts(*script->paginator->GetPage(1));
    const std::vector<std::string> second = ExtraTexts(*script->paginator->GetPage(2));
    EXPECT_TRUE(Has(first, "(MORE)"));
    EXPECT_TRUE(Has(second, "JOHN"));
    EXPECT_TRUE(Has(second, "(cont'd)"));
    EXPECT_EQ(script->paginator->GetPage(2)->cue_text, "John");

    // The repeated cue stands one line above the page's first line.
    const PageInfo& page = *script->paginator->GetPage(2);
    const LayoutCell* repeated = nullptr;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        if (GetCellText(page.layout[i]) == "JOHN" && page.layout[i].text_cell == 0)
            repeated = &page.layout[i];
    }
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->y, page.layout[0].y - GetGridMetrics(*script).LineHeight(6.0));
}

TEST(AdditionalLayout, SmartQuotesShowATypographicApostropheWithoutChangingTheSetting)
{
    PagesViewer viewer;
    auto script = BuildPaged(SpeechAfter(24, 8), viewer);
    script->break_on_sentences = false;
    std::vector<std::string> second;
    {
        ScopedPref quotes("Smart quotes", true);
        script->paginator->Finish();
        second = ExtraTexts(*script->paginator->GetPage(2));
    }
    EXPECT_TRUE(Has(second, "(cont\xE2\x80\x99" "d)"));
    EXPECT_EQ(script->cont_text, "(cont'd)");
}

TEST(AdditionalLayout, MoreOnlyWhenTheSpeechGoesOn)
{
    // The speech's last line ends page 1: MORE when a parenthetical or
    // dialogue follows, none when action does.
    for (const Element next : {Element::Parenthetical, Element::Action}) {
        PagesViewer viewer;
        std::vector<FixtureParagraph> paragraphs = SpeechAfter(25, 1);
        paragraphs.pop_back();
        paragraphs.push_back({next, next == Element::Action ? "He leaves." : "(quietly)"});
        paragraphs.push_back({Element::Dialogue, "Goodbye."});
        auto script = BuildPaged(paragraphs, viewer);
        script->paginator->Finish();
        const PageInfo& page = *script->paginator->GetPage(1);
        ASSERT_EQ(page.end.paragraph, FindParagraphByIndex(script->root, 27)) << DumpPages(*script);
        EXPECT_EQ(Has(ExtraTexts(page), "(MORE)"), next != Element::Action) << DumpPages(*script);
    }
}

TEST(AdditionalLayout, SameCharacterAgainInTheSceneGetsContd)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::SceneHeading, "INT. HALL - DAY"},
                              {Element::Character, "john"},
                              {Element::Dialogue, "Hello."},
                              {Element::Action, "He waits."},
                              {Element::Character, "JOHN"},
                              {Element::Dialogue, "Hello again."},
                              {Element::SceneHeading, "EXT. YARD - DAY"},
                              {Element::Character, "JOHN"},
                              {Element::Dialogue, "Outside."},
                              {Element::Character, "JOHN (CONT'D)"},
                              {Element::Dialogue, "Still here."}},
                             viewer);
    script->paginator->Finish();
    const std::vector<std::string> extras = ExtraTexts(*script->paginator->GetPage(1));
    EXPECT_EQ(std::count(extras.begin(), extras.end(), "(cont'd)"), 1);
}

TEST(AdditionalLayout, ContdFollowsOnlyTheCueJustBefore)
{
    // Each cue is compared with the one right before it, whoever that was.
    PagesViewer viewer;
    auto script = BuildPaged({{Element::SceneHeading, "INT. HALL - DAY"},
                              {Element::Character, "JOHN"},
                              {Element::Dialogue, "One."},
                              {Element::Character, "John"},
                              {Element::Dialogue, "Two."},
                              {Element::Character, "JOHN"},
                              {Element::Dialogue, "Three."},
                              {Element::Character, "MARY"},
                              {Element::Dialogue, "Four."},
                              {Element::Character, "JOHN"},
                              {Element::Dialogue, "Five."},
                              {Element::Character, "MARY"},
                              {Element::Dialogue, "Six."}},
                             viewer);
    script->paginator->Finish();
    const PageInfo& page = *script->paginator->GetPage(1);
    std::vector<std::string> cues_with_contd;
    for (size_t i = 0; i + 1 < page.layout.GetCount(); ++i) {
        if (GetCellText(page.layout[i + 1]) == "(cont'd)" && page.layout[i + 1].text_cell == 0)
            cues_with_contd.push_back(GetCellText(page.layout[i]).ToStdString());
    }
    EXPECT_EQ(cues_with_contd, (std::vector<std::string>{"JOHN", "JOHN"})) << DumpPages(*script);
    EXPECT_EQ(std::count(cues_with_contd.begin(), cues_with_contd.end(), "JOHN"), 2);
}

TEST(AdditionalLayout, ParenthesesAreAddedAndHang)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Character, "ANN"},
                              {Element::Parenthetical, "quietly"},
                              {Element::Dialogue, "Hello."},
                              {Element::Parenthetical, "(louder)"},
                              {Element::Dialogue, "Hello!"}},
                             viewer);
    script->paginator->Finish();
    const PageInfo& page = *script->paginator->GetPage(1);
    const std::vector<std::string> extras = ExtraTexts(page);
    EXPECT_EQ(std::count(extras.begin(), extras.end(), "("), 1);
    EXPECT_EQ(std::count(extras.begin(), extras.end(), ")"), 1);
    // Shown, not stored: the text stays as typed.
    EXPECT_EQ(script->root->GetNext()->GetText(), "quietly");
    // Parenthetical is indented unlike Character and Dialogue: the typed
    // "(" hangs into the indent.
    const GridMetrics grid = GetGridMetrics(*script);
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& cell = page.layout[i];
        if (cell.text_cell != 0 && GetCellText(cell) == "(louder)") {
            EXPECT_EQ(cell.x, grid.X(script->margin_left + script->styles[kParenthetical]->leftindent) -
                                  cell.char_width);
        }
    }
}

TEST(AdditionalLayout, RevisedLineGetsOneMarkInTheMargin)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, "Rain."}, {Element::Action, "Snow."}}, viewer);
    script->root->GetNext()->GetLeaf(0)->EditFormat().SetRevision(1);
    script->paginator->Finish();
    const PageInfo& page = *script->paginator->GetPage(1);
    const std::vector<std::string> extras = ExtraTexts(page);
    EXPECT_EQ(std::count(extras.begin(), extras.end(), "*"), 1);
    EXPECT_EQ(page.revision, 1u);
    EXPECT_TRUE(script->has_revisions);
}

TEST(AdditionalLayout, ContinuedMarksCountThePagesOfAScene)
{
    PagesViewer viewer;
    auto script = BuildPaged(FourPageScene(), viewer);
    script->scenes_continue = true;
    script->paginator->Finish();
    ASSERT_EQ(script->paginator->GetPages().GetCount(), 4u);
    EXPECT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(1)), "(CONTINUED)"));
    EXPECT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(2)), "CONTINUED:"));
    EXPECT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(3)), "CONTINUED: (2)"));
    EXPECT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(4)), "CONTINUED: (3)"));
    EXPECT_FALSE(Has(ExtraTexts(*script->paginator->GetPage(4)), "(CONTINUED)"));
}

TEST(AdditionalLayout, ContinuedMarksFollowSettingsChangedBetweenRuns)
{
    // What the pages of one run share is made again by the next run.
    PagesViewer viewer;
    auto script = BuildPaged(FourPageScene(), viewer);
    script->scenes_continue = true;
    script->paginator->Finish();
    ASSERT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(3)), "CONTINUED: (2)"));

    script->continued_text = "CONT.";
    script->number_continued = false;
    script->InvalidatePages(1, nullptr);
    script->paginator->Finish();
    ASSERT_EQ(script->paginator->GetPages().GetCount(), 4u);
    EXPECT_TRUE(Has(ExtraTexts(*script->paginator->GetPage(1)), "(CONT.)"));
    for (uint32_t n = 2; n <= 4; ++n) {
        const std::vector<std::string> extras = ExtraTexts(*script->paginator->GetPage(n));
        EXPECT_TRUE(Has(extras, "CONT.:")) << n;
        EXPECT_FALSE(Has(extras, "CONTINUED:")) << n;
    }
}

TEST(AdditionalLayout, RunningThePassTwiceGivesTheSameCells)
{
    PagesViewer viewer;
    std::vector<FixtureParagraph> paragraphs = SpeechAfter(24, 8);
    paragraphs.push_back({Element::Parenthetical, "softly"});
    paragraphs.push_back({Element::Dialogue, "Bye."});
    auto script = BuildPaged(paragraphs, viewer);
    script->break_on_sentences = false;
    script->scenes_continue = true;
    script->page_header.clear();  // the header is page layout's, not this pass's
    script->styles[kSceneHeading]->numbering = true;
    script->styles[kSceneHeading]->number_start = "1";
    script->styles[kSceneHeading]->number_position = 3;
    script->paginator->Finish();
    for (uint32_t n = 1; n <= script->paginator->GetPages().GetCount(); ++n) {
        PageInfo* page = script->paginator->GetPage(n);
        const std::string before = DumpPage(*page);
        std::unique_ptr<wxDC> dc = CreateLayoutContext(&viewer);
        page->first_cell = 0;
        page->last_cell = static_cast<int32_t>(page->layout.GetCount()) - 1;
        script->layout.AdditionalLayout(*dc, page);
        EXPECT_EQ(DumpPage(*page), before) << n;
    }
}

}  // namespace
