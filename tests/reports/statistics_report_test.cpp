// The Statistics report on a small hand-made script: its options question
// and the remembered choices, the length and element figures in HTML and
// CSV, the Action against dialogue balance, scene lengths, the character
// names by first letter, and the word sections.
#include "fixtures/screenplay_builder.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "reports/report_golden.h"
#include "reports/reportviewer.h"
#include "reports/statisticsoptions.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

namespace {

struct Choices {
    bool limit = true;
    bool frequency = true;
    bool omit = true;
    bool profanity = false;
};

class StatisticsReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StatisticsOptions::s_limit_word_analysis = true;
        StatisticsOptions::s_word_frequency = true;
        StatisticsOptions::s_omit_common_words = true;
        StatisticsOptions::s_profanity_report = false;
        StatisticsOptions::s_options_confirmed = false;
    }
    void TearDown() override { delete report; }

    // Runs the report, answering the options dialog with the choices and
    // OK (or Cancel); opened receives the boxes as the dialog opened.
    bool Run(Screenplay& screenplay, const Choices& choices, bool ok = true, Choices* opened = nullptr)
    {
        delete report;
        report = new ReportViewer(nullptr, screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            auto& options = dynamic_cast<StatisticsOptions&>(dialog);
            if (opened != nullptr) {
                opened->limit = options.GetLimitBox()->GetValue();
                opened->frequency = options.GetWordFrequencyBox()->GetValue();
                opened->omit = options.GetOmitBox()->GetValue();
                opened->profanity = options.GetProfanityBox()->GetValue();
            }
            if (!ok)
                return static_cast<int>(wxID_CANCEL);
            options.GetLimitBox()->SetValue(choices.limit);
            options.GetWordFrequencyBox()->SetValue(choices.frequency);
            options.GetOmitBox()->SetValue(choices.omit);
            options.GetProfanityBox()->SetValue(choices.profanity);
            wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
            click.SetEventObject(options.FindWindow(wxID_OK));
            options.ProcessWindowEvent(click);
            return options.GetReturnCode();
        });
        return report->StatisticsReport();
    }

    FakeViewer viewer;
    ReportViewer* report = nullptr;
};

std::unique_ptr<Screenplay> SmallScript(ViewerServices* viewer)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Rain."},
                                       {Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                                       {Element::Action, "Anna stirs the pot. Steam rises from the pot."},
                                       {Element::Character, "ANNA"},
                                       {Element::Dialogue, "It smells good."},
                                       {Element::Character, "BOB (V.O.)"},
                                       {Element::Parenthetical, "(shouting)"},
                                       {Element::Dialogue, "Damn, I'm hungry!"},
                                       {Element::SceneHeading, "EXT. YARD - DAY"},
                                       {Element::Action, "Bob runs."},
                                       {Element::Character, "\xC3\x89MILE"},
                                       {Element::Dialogue, "Hello, hello."},
                                       {Element::Character, "AL"},
                                       {Element::Dialogue, "Go."},
                                       {Element::Transition, "CUT TO:"}},
                                      viewer);
    screenplay->language = "en_US";
    return screenplay;
}

TEST_F(StatisticsReportTest, SmallScriptWithEveryOption)
{
    auto screenplay = SmallScript(&viewer);
    ASSERT_TRUE(Run(*screenplay, Choices{true, true, true, true}));
    ExpectGolden("statistics_small.html", ReportBody(report->GetHtml()));
    ExpectGolden("statistics_small.csv", report->GetCsv());
    EXPECT_TRUE(report->GetReportTitle().EndsWith(" - Statistics Report"));
    // Every table of the page has its part of the CSV, each part ended by
    // an empty line.
    wxString csv = report->GetCsv();
    wxString html = report->GetHtml();
    EXPECT_EQ(csv.Replace("\n\n", ""), html.Replace("<table", ""));
    for (const char* part : {"\"Element\",\"Percentage\"\n\"Action\",44\n\"Dialogue\",56\n"
                             "\"Action/Dialogue Index\",0.8\n\n",
                             "\"Letter\",\"# Names\",\"Characters\"\n\"A\",2,\"AL, ANNA\"\n",
                             "\"Word\",\"Occurrences\"\n\"hello\",2\n\"pot\",2\n",
                             "\"Profanity\",\"Uses\"\n\"damn\",1\n\n"})
        EXPECT_NE(report->GetCsv().Find(wxString::FromUTF8(part)), wxNOT_FOUND) << part;
}

TEST_F(StatisticsReportTest, TextBeforeTheFirstHeadingIsNoSceneOfTheSceneLengths)
{
    std::vector<FixtureParagraph> paragraphs = {{Element::Character, "NARRATOR"}, {Element::Dialogue, "Once."}};
    for (const char* heading : {"INT. HALL - DAY", "EXT. YARD - NIGHT"}) {
        paragraphs.push_back({Element::SceneHeading, heading});
        for (int i = 0; i < 6; ++i)
            paragraphs.push_back({Element::Action, "A long line of action that fills the page across."});
    }
    auto screenplay = std::make_unique<Screenplay>(&viewer);
    const std::vector<Paragraph*> made = FillScreenplay(*screenplay, paragraphs);
    ASSERT_TRUE(Run(*screenplay, Choices{}));
    const uint32_t hall = screenplay->GetSceneEighths(made[2]);
    const uint32_t yard = screenplay->GetSceneEighths(made[9]);
    ASSERT_GT(std::min(hall, yard), 1u) << "scenes longer than the lead-in's one eighth";
    const wxString html = report->GetHtml();
    EXPECT_EQ(html.Find("NONE"), wxNOT_FOUND);
    EXPECT_NE(html.Find("Average length:&nbsp;&nbsp;" + FormatPageEighths((hall + yard) / 2, false) + " page(s)"),
              wxNOT_FOUND)
        << html;
    EXPECT_NE(html.Find("Shortest scene:&nbsp;&nbsp;" + FormatPageEighths(std::min(hall, yard), false) + "</p>"),
              wxNOT_FOUND);
}

TEST_F(StatisticsReportTest, WordSectionsFollowTheirChoices)
{
    auto screenplay = SmallScript(&viewer);
    ASSERT_TRUE(Run(*screenplay, Choices{false, false, false, false}));
    EXPECT_EQ(report->GetHtml().Find("Word Occurrence"), wxNOT_FOUND);
    EXPECT_EQ(report->GetHtml().Find("Profanity"), wxNOT_FOUND);
    ASSERT_TRUE(Run(*screenplay, Choices{false, true, false, false}));
    // Without the limit the cues and headings count, and the V of V.O.
    // falls away; nothing common is left out.
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("<p>30 most frequently used words:</p>"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(">the (2)</td>"), wxNOT_FOUND);
    EXPECT_NE(html.Find(">o (1)</td>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find(">v (1)</td>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Profanity"), wxNOT_FOUND);
}

TEST_F(StatisticsReportTest, CancelWritesNothingAndKeepsTheChoices)
{
    auto screenplay = SmallScript(&viewer);
    EXPECT_FALSE(Run(*screenplay, Choices{false, false, false, true}, false));
    EXPECT_TRUE(report->GetHtml().empty());
    EXPECT_TRUE(report->GetCsv().empty());
    EXPECT_TRUE(report->GetScenes().empty());
    EXPECT_FALSE(StatisticsOptions::s_options_confirmed);
    EXPECT_TRUE(StatisticsOptions::s_limit_word_analysis);
    EXPECT_FALSE(StatisticsOptions::s_profanity_report);
}

TEST_F(StatisticsReportTest, OmitStartsOffForOtherLanguagesUntilConfirmed)
{
    auto screenplay = SmallScript(&viewer);
    Choices opened;
    screenplay->language = "EN_gb";
    ASSERT_FALSE(Run(*screenplay, Choices{}, false, &opened));
    EXPECT_TRUE(opened.omit) << "EN_gb is English";
    screenplay->language = "fr_FR";
    ASSERT_FALSE(Run(*screenplay, Choices{}, false, &opened));
    EXPECT_FALSE(opened.omit) << "first run with a French script";
    StatisticsOptions::s_omit_common_words = true;
    ASSERT_TRUE(Run(*screenplay, Choices{true, true, true, true}));
    EXPECT_TRUE(StatisticsOptions::s_options_confirmed);
    // A French script: no list, so nothing is omitted and nothing is
    // profane, but the heading still says what was asked for.
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("(omitting commonly used words)"), wxNOT_FOUND);
    EXPECT_NE(html.Find(">the (2)</td>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("<p>None found.</p>"), wxNOT_FOUND);
    ASSERT_FALSE(Run(*screenplay, Choices{}, false, &opened));
    EXPECT_TRUE(opened.omit) << "the confirmed choice stands for French scripts too";
}

TEST_F(StatisticsReportTest, ScriptWithoutWordsShowsZeros)
{
    auto screenplay = BuildScreenplay({}, &viewer);
    ASSERT_TRUE(Run(*screenplay, Choices{}));
    const wxString csv = report->GetCsv();
    EXPECT_TRUE(csv.StartsWith("\"Pages\",1\n\"Paragraphs\",1\n\"Words\",0\n\n")) << csv;
    EXPECT_NE(csv.Find("\"Action\",0,0,0,0\n"), wxNOT_FOUND);
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("<tr><td>Words:&nbsp;&nbsp;</td><td align=\"right\">0</td></tr>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("<td width=\"25%\" align=\"right\">0 words</td></td><td>(0%)</td>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("The ratio of"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Action/Dialogue Index"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Character Names by First Letter"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Word Occurrence"), wxNOT_FOUND);
    // One record without a heading: counted, never named.
    EXPECT_NE(html.Find("<p>Average length:&nbsp;&nbsp;1/8 page(s)</p>\n<p>\nShortest scene:&nbsp;&nbsp;1/8</p>\n"
                        "<p>\nLongest scene:&nbsp;&nbsp;1/8</p>\n"),
              wxNOT_FOUND)
        << html;
}

TEST_F(StatisticsReportTest, NoRatioWithoutDialogueParagraphWords)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. HALL - DAY"},
                                       {Element::Action, "A long quiet hall."},
                                       {Element::Character, "ANNA"},
                                       {Element::Parenthetical, "(nods)"}},
                                      &viewer);
    ASSERT_TRUE(Run(*screenplay, Choices{}));
    EXPECT_EQ(report->GetHtml().Find("The ratio of"), wxNOT_FOUND);
    EXPECT_NE(report->GetHtml().Find("<td valign=\"top\">A</td>"), wxNOT_FOUND);
}

TEST_F(StatisticsReportTest, LongSceneListsNameFourAndCountTheRest)
{
    std::vector<FixtureParagraph> paragraphs;
    for (int i = 1; i <= 6; ++i) {
        paragraphs.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(i) + " - DAY"});
        paragraphs.push_back({Element::Action, "Waiting."});
    }
    auto screenplay = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*screenplay, paragraphs);
    ASSERT_TRUE(Run(*screenplay, Choices{}));
    const wxString html = report->GetHtml();
    const wxString list = "<br/>&nbsp;&nbsp;&nbsp;&nbsp;INT. ROOM 1 - DAY&nbsp;<i>(page&nbsp;1)</i>\n"
                          "<br/>&nbsp;&nbsp;&nbsp;&nbsp;INT. ROOM 2 - DAY&nbsp;<i>(page&nbsp;1)</i>\n"
                          "<br/>&nbsp;&nbsp;&nbsp;&nbsp;INT. ROOM 3 - DAY&nbsp;<i>(page&nbsp;1)</i>\n"
                          "<br/>&nbsp;&nbsp;&nbsp;&nbsp;INT. ROOM 4 - DAY&nbsp;<i>(page&nbsp;1)</i>\n"
                          "<br/>&nbsp;&nbsp;&nbsp;&nbsp;<i>(and 2 more)</i>\n";
    EXPECT_NE(html.Find("Shortest scene:&nbsp;&nbsp;1/8</p>\n" + list + "<p>\nLongest scene:&nbsp;&nbsp;1/8</p>\n" +
                        list),
              wxNOT_FOUND)
        << html;
    EXPECT_EQ(html.Find("ROOM 5"), wxNOT_FOUND);
}

}  // namespace
