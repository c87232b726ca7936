// The Scene report on a script of known scenes: rows, names in bold at
// their first scene, lengths and durations, the lead-in scene, the CSV
// escapes, and the report window's title.
#include "fixtures/screenplay_builder.h"
#include "foundation/units.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>

namespace {

class SceneReportTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (ReportViewer* report : reports)
            delete report;
    }
    ReportViewer& Report(Screenplay& screenplay)
    {
        reports.push_back(new ReportViewer(nullptr, screenplay));
        return *reports.back();
    }
    std::vector<ReportViewer*> reports;
};

wxArrayString Lines(const wxString& text)
{
    return wxSplit(text.BeforeLast('\n'), '\n', '\0');
}

TEST_F(SceneReportTest, ScenesWithTheirSpeakersLengthsAndDurations)
{
    auto screenplay = BuildScreenplay({{Element::Character, "bob"},
                                       {Element::Dialogue, "Before anything."},
                                       {Element::SceneHeading, "  int. house - kitchen -- day"},
                                       {Element::Character, "ANN"},
                                       {Element::Dialogue, "Hi."},
                                       {Element::Character, "BOB (V.O.)"},
                                       {Element::Parenthetical, "(quietly)"},
                                       {Element::Dialogue, "Hello."},
                                       {Element::Character, "ANN (CONT'D)"},
                                       {Element::SceneHeading, "EXT. ROAD - NIGHT"},
                                       {Element::Character, "SMITH, \"JR.\""},
                                       {Element::Action, "Nobody else."}});
    screenplay->styles[kSceneHeading]->numbering = true;
    Paragraph* kitchen = screenplay->root->next->next;
    Paragraph* road = kitchen->next->next->next->next->next->next->next;

    ReportViewer& report = Report(*screenplay);
    ASSERT_TRUE(report.SceneReport());
    const std::vector<SceneReportInfo>& scenes = report.GetScenes();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_TRUE(scenes[0].lead_in);
    EXPECT_EQ(scenes[1].setting, "INT.");
    EXPECT_EQ(scenes[1].time, "DAY") << "the last \" --\" wins";
    EXPECT_EQ(scenes[2].time, "NIGHT");
    ASSERT_EQ(scenes[1].characters.size(), 2u);
    EXPECT_EQ(scenes[1].cue_counts, (std::vector<int>{2, 1}));

    const wxString& html = report.GetHtml();
    EXPECT_NE(html.Find("<td valign=\"top\"></td><td valign=\"top\">NONE</td>"), wxNOT_FOUND);
    // The report paginates the script: lengths and pages are the layout's.
    const uint32_t eighths = screenplay->GetSceneEighths(kitchen);
    EXPECT_NE(html.Find("<td valign=\"top\">" + kitchen->number_label +
                        "</td><td valign=\"top\">INT. HOUSE - KITCHEN -- DAY</td><td valign=\"top\" align=\"right\">" +
                        kitchen->page_label + "</td><td valign=\"top\" align=\"right\">" +
                        FormatPageEighths(eighths, false) + "</td>"),
              wxNOT_FOUND);
    EXPECT_FALSE(kitchen->page_label.empty());
    EXPECT_NE(html.Find("<b><i>BOB (1)</i></b>"), wxNOT_FOUND) << "first scene of BOB";
    EXPECT_NE(html.Find("<b><i>ANN (2)</i></b>, BOB (1)"), wxNOT_FOUND) << "BOB seen before";

    const wxArrayString csv = Lines(report.GetCsv());
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], "\"Scene\",\"Scene Heading\",\"Location\",\"Time of Day\",\"Setting\",\"Page number\","
                      "\"Scene Duration (seconds)\",\"Characters\"");
    EXPECT_EQ(csv[1], "\"\",\"NONE\",\"NONE\",\"\",\"\",\"\",0,\"BOB\"");
    EXPECT_EQ(csv[2], wxString::Format("\"%s\",\"  INT. HOUSE - KITCHEN -- DAY\",\"HOUSE\",\"DAY\",\"INT.\",\"%s\",%u,"
                                       "\"ANN, BOB\"",
                                       kitchen->number_label, kitchen->page_label, eighths * 60 / 8));
    EXPECT_TRUE(csv[3].EndsWith(",\"SMITH\\, \\\"JR.\\\"\"")) << csv[3];
    EXPECT_TRUE(csv[3].StartsWith("\"" + road->number_label + "\",\"EXT. ROAD - NIGHT\",\"ROAD\",\"NIGHT\",\"EXT.\","))
        << csv[3];
}

TEST_F(SceneReportTest, AScriptWithoutScenesGivesTheHeaderAlone)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Only action."}});
    screenplay->styles[kSceneHeading]->numbering = false;
    ReportViewer& report = Report(*screenplay);
    ASSERT_TRUE(report.SceneReport());
    EXPECT_EQ(Lines(report.GetCsv()).size(), 1u);
    EXPECT_EQ(report.GetHtml().Find("bgcolor"), wxNOT_FOUND);
    EXPECT_NE(report.GetHtml().Find("Generated"), wxNOT_FOUND);
}

TEST_F(SceneReportTest, ASecondReportWindowOfTheSameKindIsNumbered)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. ROOM - DAY"}});
    ReportViewer& first = Report(*screenplay);
    ASSERT_TRUE(first.SceneReport());
    ReportViewer& second = Report(*screenplay);
    ASSERT_TRUE(second.SceneReport());
    EXPECT_EQ(second.GetTitle(), first.GetTitle() + " 2");
    EXPECT_EQ(second.GetReportTitle(), first.GetReportTitle());
}

TEST(ReportCsv, QuotesAndLineBreaksAreEscapedWithBackslashes)
{
    EXPECT_EQ(ReportViewer::EscapeCsv("say \"hi\"\nnow, then"), "say \\\"hi\\\"\\nnow, then");
}

}  // namespace
