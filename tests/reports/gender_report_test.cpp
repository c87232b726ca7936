// The Gender Inclusivity report on a small script whose speakers are
// female, male, other, of a lower-case code and missing from the character
// list: the tallies, the bars, the breakdown after Yes, the CSV, and the
// answers to the opening question.
#include "fixtures/screenplay_builder.h"
#include "harness/modal_answers.h"
#include "reports/report_golden.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>

namespace {

class GenderReportTest : public ::testing::Test {
protected:
    void TearDown() override { delete report; }
    bool Run(Screenplay& screenplay, int answer)
    {
        delete report;
        report = new ReportViewer(nullptr, screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(answer);
        const bool result = report->GenderInclusivityReport();
        EXPECT_EQ(answers.Messages().size(), 1u);
        if (!answers.Messages().empty()) {
            EXPECT_EQ(answers.Messages()[0].message, "Include detailed character and scene breakdown?");
            EXPECT_EQ(answers.Messages()[0].caption, "Gender Inclusivity Report");
        }
        return result;
    }
    wxArrayString Csv() const { return wxSplit(report->GetCsv().BeforeLast('\n'), '\n', '\0'); }

    FakeViewer viewer;
    ReportViewer* report = nullptr;
};

void AddCharacter(Screenplay& screenplay, const wxString& name, const wxString& gender)
{
    CharacterData data;
    data.name = name;
    data.gender = gender;
    screenplay.characters.Add(name);
    screenplay.character_data.push_back(data);
}

std::unique_ptr<Screenplay> SpeakersScript(ViewerServices* viewer)
{
    auto screenplay = BuildScreenplay({{Element::Character, "ANNA"},
                                       {Element::Dialogue, "Before the start."},
                                       {Element::SceneHeading, "INT. KITCHEN - NIGHT"},
                                       {Element::Character, "ANNA"},
                                       {Element::Dialogue, "One two three."},
                                       {Element::Character, "BOB"},
                                       {Element::Dialogue, "Four five."},
                                       {Element::Character, "ANNA (CONT'D)"},
                                       {Element::Dialogue, "Six."},
                                       {Element::SceneHeading, "EXT. YARD - DAY"},
                                       {Element::Character, "BOB"},
                                       {Element::Dialogue, "Seven eight nine ten."},
                                       {Element::Character, "SAM"},
                                       {Element::Dialogue, "Eleven."},
                                       {Element::SceneHeading, "INT. HALL - DAY"},
                                       {Element::Character, "GHOST"},
                                       {Element::Dialogue, "Boo."},
                                       {Element::Character, "KIM"},
                                       {Element::Dialogue, "Hi there."},
                                       {Element::SceneHeading, "EXT. ROAD - NIGHT"},
                                       {Element::Character, "BOB"},
                                       {Element::Dialogue, "Alone."},
                                       {Element::SceneHeading, "INT. ATTIC - DAY"},
                                       {Element::Action, "Dust."}},
                                      viewer);
    screenplay->characters.Clear();
    screenplay->character_data.clear();
    AddCharacter(*screenplay, "Anna", "F");
    AddCharacter(*screenplay, "BOB", "M");
    AddCharacter(*screenplay, "SAM", "O");
    AddCharacter(*screenplay, "Kim", "f");  // lower case: unspecified
    screenplay->styles[kSceneHeading]->numbering = true;
    return screenplay;
}

TEST_F(GenderReportTest, BreakdownOfEveryClass)
{
    auto screenplay = SpeakersScript(&viewer);
    ASSERT_TRUE(Run(*screenplay, wxID_YES));
    ExpectGolden("gender_small.html", ReportBody(report->GetHtml()));
    ExpectGolden("gender_small.csv", report->GetCsv());
    EXPECT_TRUE(report->GetReportTitle().EndsWith(" - Gender Inclusivity Report"));
    // ANNA's cue before the first heading is one of her lines, but no scene.
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("<tr><td>Total speaking scenes:&nbsp;&nbsp;</td><td align=\"right\">4</td></tr>"),
              wxNOT_FOUND);
    EXPECT_NE(html.Find("<tr><td>Lines by female speaker(s):&nbsp;&nbsp;</td><td align=\"right\">3</td></tr>"),
              wxNOT_FOUND);
    EXPECT_EQ(html.Find("NONE"), wxNOT_FOUND);
}

TEST_F(GenderReportTest, NoLeavesOutTheBreakdown)
{
    auto screenplay = SpeakersScript(&viewer);
    ASSERT_TRUE(Run(*screenplay, wxID_NO));
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("Words by unspecified speaker(s): 12%"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Female characters</u>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("<ol>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("<table width=\"98%\""), wxNOT_FOUND);
    EXPECT_EQ(Csv().size(), 22u);
}

TEST_F(GenderReportTest, CancelWritesNothing)
{
    auto screenplay = SpeakersScript(&viewer);
    EXPECT_FALSE(Run(*screenplay, wxID_CANCEL));
    EXPECT_TRUE(report->GetHtml().empty());
    EXPECT_TRUE(report->GetCsv().empty());
    EXPECT_TRUE(report->GetScenes().empty());
}

TEST_F(GenderReportTest, ScriptWithoutCuesShowsZeros)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. ROOM - DAY"}, {Element::Action, "Silence."}},
                                      &viewer);
    ASSERT_TRUE(Run(*screenplay, wxID_YES));
    const wxArrayString csv = Csv();
    ASSERT_GE(csv.size(), 22u);
    for (size_t n = 0; n < 22; ++n) {
        const wxString& line = csv[n];
        const bool total = line.StartsWith("\"Total");
        EXPECT_TRUE(line.EndsWith(total ? ",0,100%" : ",0,0%")) << line;
    }
    const wxString html = report->GetHtml();
    EXPECT_NE(html.Find("<tr><td>Total characters:&nbsp;&nbsp;</td><td align=\"right\">0</td></tr>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Other characters:"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Scenes with other speaker(s):"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("Lines by unspecified"), wxNOT_FOUND);
    EXPECT_NE(html.Find("&nbsp;&nbsp;Female character(s): 0%</tr>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("<p>&nbsp;<br/><b><u>Female characters</u></b></p><p></p>\n<p>None</p>\n"
                        "<p><b><u>Male characters</u></b></p><p></p>\n<p>None</p>\n"),
              wxNOT_FOUND);
    EXPECT_NE(html.Find("<td width=\"15%\" align=\"right\"></td></tr>\n</table>\n"), wxNOT_FOUND)
        << "the scene table holds only its width row";
}

TEST(PercentBarTest, FillsThreePixelsPerPercent)
{
    EXPECT_EQ(ReportViewer::PercentBar("Half", 50),
              "<table width=\"300\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
              "<tr><td width=\"150\" bgcolor=\"#304080\">&nbsp;</td><td width=\"150\" bgcolor=\"#a0c0ff\">&nbsp;"
              "</td><td nowrap>&nbsp;&nbsp;Half: 50%</tr>\n</table>\n<p></p>\n");
}

}  // namespace
