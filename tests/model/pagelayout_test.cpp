#include "pages_fixture.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The grid of the default script face: 10 pixels a character, 17 a line.
// A US Letter page with the default margins has 54 line slots: a line
// fits while its top is at most 53 lines down. The first paragraph of a
// page takes no space before; Action takes one blank line before it,
// Scene Heading two, Normal Text none.
std::vector<FixtureParagraph> Actions(int n)
{
    return Repeat(Element::Action, "Rain.", n);
}

std::vector<FixtureParagraph> Join(std::vector<FixtureParagraph> a, const std::vector<FixtureParagraph>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct PageCase {
    const char* name;
    std::vector<FixtureParagraph> paragraphs;
    bool break_on_sentences;
    const char* expected;
};

void CheckPages(const PageCase& c, void (*adjust)(Screenplay&) = nullptr)
{
    PagesViewer viewer;
    auto script = BuildPaged(c.paragraphs, viewer);
    script->break_on_sentences = c.break_on_sentences;
    if (adjust != nullptr)
        adjust(*script);
    EXPECT_EQ(DumpPages(*script), c.expected) << c.name;
}

TEST(PageLayout, BreakRules)
{
    const PageCase cases[] = {
        // 26 actions fill slots 0 to 50; the heading takes slot 53 but the
        // action after it does not fit, and the heading keeps with it.
        {"keep with next", Join(Actions(26), {{Element::SceneHeading, "INT. ROOM - DAY"}, {Element::Action, "Rain."}}),
         false,
         "1 \"1\" 0@0..25@4 next 26@0\n"
         "2 \"2\" 26@0..27@4 next - [2.]\n"},
        // A heading before a heading does not move for that reason.
        {"heading before heading",
         Join(Actions(26), {{Element::SceneHeading, "INT. ROOM - DAY"}, {Element::SceneHeading, "EXT. YARD - DAY"}}),
         false,
         "1 \"1\" 0@0..26@14 next 27@0\n"
         "2 \"2\" 27@0..27@14 next - [2.]\n"},
        // Lines at slots 50 to 54: only the last overruns, and the line
        // before it goes along (orphan rule).
        {"orphan", Join(Actions(25), {{Element::Action, "a\nb\nc\nd\ne"}}), false,
         "1 \"1\" 0@0..25@5 next 25@6\n"
         "2 \"2\" 25@6..25@8 next - [2.]\n"},
        // Two Normal Text lines shift the paragraph to slots 53 to 57: four
        // lines overrun and the first goes along (widow rule).
        {"widow",
         Join(Join({{Element::NormalText, "x"}, {Element::NormalText, "y"}}, Actions(25)),
              {{Element::Action, "a\nb\nc\nd\ne"}}),
         false,
         "1 \"1\" 0@0..26@4 next 27@0\n"
         "2 \"2\" 27@0..27@8 next - [2.]\n"},
        // Lines at slots 50 to 55; the fourth line holds the last sentence
        // end that may end a page ("Mr." is an abbreviation).
        {"sentence",
         Join(Actions(25), {{Element::Action, "Rain falls.\nRain falls.\nRain falls.\n"
                                              "He opened the door. He met Mr. Smith and\n"
                                              "Rain falls.\nThen he left."}}),
         true,
         "1 \"1\" 0@0..25@55 next 25@56\n"
         "2 \"2\" 25@56..25@101 next - [2.]\n"},
        // With no sentence end on the page, the split paragraph moves whole.
        {"no sentence end",
         Join(Actions(25), {{Element::Action, "a\nb\nc\nd\ne\nf"}}), true,
         "1 \"1\" 0@0..24@4 next 25@0\n"
         "2 \"2\" 25@0..25@10 next - [2.]\n"},
    };
    for (const PageCase& c : cases)
        CheckPages(c);
}

TEST(PageLayout, PageBreakBeforeEndsThePageExceptAtItsTop)
{
    CheckPages({"page break before",
                Join(Actions(3), {{Element::Transition, "CUT TO:"}, {Element::Action, "Rain."}}), true,
                "1 \"1\" 0@0..2@4 next 3@0\n"
                "2 \"2\" 3@0..4@4 next - [2.]\n"},
               [](Screenplay& s) { s.styles[kTransition]->pagebreakbefore = true; });
}

TEST(PageLayout, LabelsFollowTheFirstPageNumber)
{
    const struct {
        const char* start;
        const char* third;
    } cases[] = {{"5", "7"}, {"A", "2"}, {"99", "101"}, {"-3", "-1"}, {"-1", "1"}};
    for (const auto& c : cases) {
        PagesViewer viewer;
        auto script = BuildPaged(Actions(60), viewer);
        script->pagenumber_start = c.start;
        script->paginator->Finish();
        EXPECT_EQ(script->paginator->GetPage(3)->label, c.third) << c.start;
        EXPECT_EQ(script->paginator->GetPage(1)->label, c.start);
    }
}

TEST(PageLayout, HeaderOnTheFirstPageOnlyWhenAsked)
{
    for (const bool first : {false, true}) {
        PagesViewer viewer;
        auto script = BuildPaged(Actions(3), viewer);
        script->header_first_page = first;
        script->paginator->Finish();
        EXPECT_EQ(ExtraTexts(*script->paginator->GetPage(1)).size(), first ? 1u : 0u);
    }
    PagesViewer viewer;
    auto script = BuildPaged(Actions(60), viewer);
    script->pagenumber_start = "-1";  // labels at or below 0 print nothing
    script->paginator->Finish();
    EXPECT_TRUE(ExtraTexts(*script->paginator->GetPage(2)).empty());
}

TEST(PageLayout, ContinuousViewHasNoHeaderAndNoSentenceBreaks)
{
    PagesViewer viewer;
    viewer.view_mode = 2;
    auto script = BuildPaged(
        Join(Actions(25), {{Element::Action, "Rain falls.\nRain falls.\nRain falls.\n"
                                             "He opened the door. He met Mr. Smith and\n"
                                             "Rain falls.\nThen he left."}}),
        viewer);
    EXPECT_EQ(DumpPages(*script),
              "1 \"1\" 0@0..25@76 next 25@77\n"
              "2 \"2\" 25@77..25@101 next -\n");
}

// The top of every text line, keyed by where it starts, with the pages
// stacked as the continuous view stacks them: each page begins where the
// laid-out content of the one before it ends.
std::map<std::string, int> StackedLineTops(Screenplay& script)
{
    script.paginator->Finish();
    std::map<std::string, int> tops;
    int page_top = 0;
    const PageInfoArray& pages = script.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        for (size_t j = 0; j < page.layout.GetCount(); ++j) {
            const LayoutCell& cell = page.layout[j];
            if (cell.text_cell != 0)
                tops.emplace(Position(cell.range_start), page_top + cell.y);
        }
        page_top += page.content_bottom;
    }
    return tops;
}

// Seen continuously, a script reads as one long page: a paragraph split
// over a page boundary keeps its lines apart, and a paragraph moved whole
// to the next page keeps its blank line before it.
TEST(PageLayout, ContinuousPagesStackLikeOneLongPage)
{
    const struct {
        const char* name;
        std::vector<FixtureParagraph> paragraphs;
    } cases[] = {
        {"dialogue split over the boundary",
         Join(Actions(24), {{Element::Character, "MARA"}, {Element::Dialogue, "a\nb\nc\nd\ne\nf\ng\nh"}})},
        {"cue moved with its dialogue",
         Join(Actions(26), {{Element::Character, "MARA"}, {Element::Dialogue, "We go now.\nNow."}})},
        {"heading kept with the next paragraph",
         Join(Actions(26), {{Element::SceneHeading, "INT. ROOM - DAY"}, {Element::Action, "Rain."}})},
    };
    for (const auto& c : cases) {
        PagesViewer viewer;
        viewer.view_mode = 2;
        auto paged = BuildPaged(c.paragraphs, viewer);
        auto tall = BuildPaged(c.paragraphs, viewer);
        tall->page_height = 10 * paged->page_height;
        paged->paginator->Finish();
        ASSERT_GT(paged->paginator->GetPages().GetCount(), 1u) << c.name;
        EXPECT_EQ(StackedLineTops(*paged), StackedLineTops(*tall)) << c.name;
    }
}

TEST(PageLayout, APageTooSmallForALineStillMovesOn)
{
    PagesViewer viewer;
    auto script = BuildPaged(Actions(3), viewer);
    script->margin_top = 1500;
    script->margin_bottom = 1500;
    script->paginator->Finish();
    EXPECT_EQ(script->paginator->GetPages().GetCount(), 3u);
}

}  // namespace

namespace {

// The environment variable that makes the probe below write its findings.
const char kPagesProbeVariable[] = "ORVANE_PAGE_BREAKS_PROBE";

std::string GeneratedBreaks()
{
    PagesViewer viewer;
    auto script = BuildPaged(GeneratedParagraphs(6), viewer);
    return std::to_string(viewer.grid.pixels_per_inch_x) + "\n" + DumpPages(*script);
}

TEST(PageLayout, PageBreaksProbe)
{
    // Runs as the child of the test below; does nothing otherwise.
    const char* target = std::getenv(kPagesProbeVariable);
    if (target == nullptr)
        return;
    wxFFile file(wxString::FromUTF8(target), "w");
    ASSERT_TRUE(file.IsOpened());
    file.Write(wxString::FromUTF8(GeneratedBreaks()));
}

// The page breaks of the generated script in a child run of this test
// executable with one environment variable set.
std::string BreaksWith(const char* variable, const char* value)
{
    const wxString probe = MakeTestFolder() + "/pages.txt";
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env[variable] = value;
    env.env[kPagesProbeVariable] = probe;
    char buffer[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    const char* argv[] = {buffer, "--gtest_filter=PageLayout.PageBreaksProbe", nullptr};
    const long status = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS, nullptr, &env);
    EXPECT_EQ(status, 0) << variable;
    wxString there;
    wxFFile(probe).ReadAll(&there);
    return there.utf8_string();
}

TEST(PageLayout, DesktopScalingKeepsThePageBreaks)
{
    const std::string here = GeneratedBreaks();
    const std::string pages_here = here.substr(here.find('\n'));

    // Scaled text: a wider grid, the same pages.
    const std::string text_scaled = BreaksWith("GDK_DPI_SCALE", "1.5");
    ASSERT_NE(text_scaled.find('\n'), std::string::npos);
    EXPECT_NE(text_scaled.substr(0, text_scaled.find('\n')), here.substr(0, here.find('\n')));
    EXPECT_EQ(text_scaled.substr(text_scaled.find('\n')), pages_here);

    // A scaled display: the same pages.
    const std::string display_scaled = BreaksWith("GDK_SCALE", "2");
    ASSERT_NE(display_scaled.find('\n'), std::string::npos);
    EXPECT_EQ(display_scaled.substr(display_scaled.find('\n')), pages_here);
}

}  // namespace

namespace {

// One Action of n lines, each "Rain falls on the yard." or, every
// sentence_every lines, a line that ends without a full stop.
std::string Lines(int n, int sentence_every = 0)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += '\n';
        text += sentence_every > 0 && i % sentence_every != 0 ? "Rain falls on the yard and" : "Rain falls on the yard.";
    }
    return text;
}

// A paragraph that crosses pages is laid out on each later page only a few
// lines past the page's bottom; the pages, orphans and sentence breaks come
// out as with the whole paragraph laid out on every page. The cases end the
// paragraph from one to five lines past the second page's bottom (54 lines a
// page), and cross four pages with sentences.
TEST(PageLayout, ParagraphAcrossPagesBreaksAsWhole)
{
    const PageCase cases[] = {
        {"1 past", {{Element::Action, Lines(109)}}, false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2567 next 0@2568 [2.]\n"
         "3 \"3\" 0@2568..0@2614 next - [3.]\n"},
        {"2 past", {{Element::Action, Lines(110)}}, false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2591 next 0@2592 [2.]\n"
         "3 \"3\" 0@2592..0@2638 next - [3.]\n"},
        {"3 past", {{Element::Action, Lines(111)}}, false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2591 next 0@2592 [2.]\n"
         "3 \"3\" 0@2592..0@2662 next - [3.]\n"},
        {"4 past", {{Element::Action, Lines(112)}}, false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2591 next 0@2592 [2.]\n"
         "3 \"3\" 0@2592..0@2686 next - [3.]\n"},
        {"5 past", {{Element::Action, Lines(113)}}, false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2591 next 0@2592 [2.]\n"
         "3 \"3\" 0@2592..0@2710 next - [3.]\n"},
        {"then action", Join({{Element::Action, Lines(110)}}, Actions(3)), false,
         "1 \"1\" 0@0..0@1295 next 0@1296\n"
         "2 \"2\" 0@1296..0@2591 next 0@2592 [2.]\n"
         "3 \"3\" 0@2592..3@4 next - [3.]\n"},
        {"sentences", {{Element::Action, Lines(200, 7)}}, true,
         "1 \"1\" 0@0..0@1433 next 0@1434\n"
         "2 \"2\" 0@1434..0@2867 next 0@2868 [2.]\n"
         "3 \"3\" 0@2868..0@4301 next 0@4302 [3.]\n"
         "4 \"4\" 0@4302..0@5311 next - [4.]\n"},
    };
    for (const PageCase& c : cases)
        CheckPages(c);
}

}  // namespace
