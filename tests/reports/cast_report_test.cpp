// The cast and character reports on a small script: who speaks where, how
// much, the scenes that only name a character, retained characters who
// never speak, and the four answers to the order question.
#include "fixtures/screenplay_builder.h"
#include "harness/modal_answers.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>

namespace {

class CastReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenplay = BuildScreenplay({{Element::SceneHeading, "INT. ROOM - DAY"},
                                      {Element::Character, "BOBBY"},
                                      {Element::Dialogue, "One two three."},
                                      {Element::Character, "bob"},
                                      {Element::Parenthetical, "(aside)"},
                                      {Element::Dialogue, "abcdefghij abcdefghij abcdefghij abcdefghij abcdefg"},
                                      {Element::SceneHeading, "EXT. YARD - NIGHT"},
                                      {Element::Action, "BOBBY runs. ANNA waves."},
                                      {Element::Action, "(ANN leaves"},
                                      {Element::SceneHeading, "INT. HALL - DAY"},
                                      {Element::Action, "ANN. Then BOB'S coat."}});
        CharacterData ann;
        ann.name = "Ann";
        ann.retain = true;
        screenplay->character_data.push_back(ann);
    }
    void TearDown() override { delete report; }
    // Runs the generator with the choice given to the order question.
    bool Run(bool (ReportViewer::*generator)(), int choice)
    {
        delete report;
        report = new ReportViewer(nullptr, *screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([choice](wxDialog& dialog) {
            static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(choice);
            return wxID_OK;
        });
        return (report->*generator)();
    }
    wxArrayString Csv() const { return wxSplit(report->GetCsv().BeforeLast('\n'), '\n', '\0'); }

    std::unique_ptr<Screenplay> screenplay;
    ReportViewer* report = nullptr;
};

TEST_F(CastReportTest, CastInScriptOrderCountsCuesWordsLinesAndScenes)
{
    ASSERT_TRUE(Run(&ReportViewer::CastReport, 1));
    const wxArrayString csv = Csv();
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], "\"Character\",\"Dialogues\",\"Words\",\"Lines\",\"Speaking Scenes\"");
    EXPECT_EQ(csv[1], "\"BOBBY\",1,3,1,1");
    EXPECT_EQ(csv[2], "\"BOB\",1,5,2,1") << "51 letters make two lines";
    EXPECT_EQ(csv[3], "\"ANN\",0,0,0,0") << "retained, never speaks";
    const wxString& html = report->GetHtml();
    EXPECT_NE(html.Find("<tr bgcolor=\"#f0f0f0\"><td>BOB</td>"), wxNOT_FOUND) << "the second row is grey";
    EXPECT_NE(html.Find("<tr><td>ANN</td><td align=\"right\">0</td><td align=\"right\">0 / 0</td>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("Character count: 3"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("non-speaking"), wxNOT_FOUND);
}

TEST_F(CastReportTest, CastAlphabeticalWithTheScenesThatOnlyNameACharacter)
{
    ASSERT_TRUE(Run(&ReportViewer::CastReport, 2));
    const wxArrayString csv = Csv();
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], "\"Character\",\"Dialogues\",\"Words\",\"Lines\",\"Speaking Scenes\",\"Total Scenes\"");
    // ANN. counts in the hall; ANNA and (ANN do not; BOB'S and BOBBY do
    // not name BOB.
    EXPECT_EQ(csv[1], "\"ANN\",0,0,0,0,1");
    EXPECT_EQ(csv[2], "\"BOB\",1,5,2,1,1");
    EXPECT_EQ(csv[3], "\"BOBBY\",1,3,1,1,2");
    EXPECT_NE(report->GetHtml().Find("(Includes non-speaking scenes)"), wxNOT_FOUND);
}

TEST_F(CastReportTest, CharacterReportListsSpeakingThenNonSpeakingScenes)
{
    ASSERT_TRUE(Run(&ReportViewer::CharacterReport, 3));
    const wxString& html = report->GetHtml();
    const int bobby = html.Find("<b>BOBBY</b> <i>(2 appearances)</i>");
    const int ann = html.Find("<b>ANN</b> <i>(1 appearance)</i>");
    ASSERT_NE(bobby, wxNOT_FOUND);
    ASSERT_NE(ann, wxNOT_FOUND);
    EXPECT_LT(bobby, ann) << "script order";
    EXPECT_EQ(html.Mid(ann).Find("Speaking:"), wxNOT_FOUND) << "ANN never speaks";
    EXPECT_NE(html.Mid(ann).Find("Non-speaking:"), wxNOT_FOUND);
    const wxArrayString csv = Csv();
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "\"Character\",\"Scene\",\"Speaking\",\"Scene Number\",\"Page Number\"");
    EXPECT_TRUE(csv[1].StartsWith("\"BOBBY\",\"INT. ROOM - DAY\",\"Yes\",")) << csv[1];
    EXPECT_TRUE(csv[2].StartsWith("\"BOBBY\",\"EXT. YARD - NIGHT\",\"No\",")) << csv[2];
    EXPECT_TRUE(csv[3].StartsWith("\"BOB\",\"INT. ROOM - DAY\",\"Yes\",")) << csv[3];
    EXPECT_TRUE(csv[4].StartsWith("\"ANN\",\"INT. HALL - DAY\",\"No\",")) << csv[4];
}

TEST_F(CastReportTest, CharacterReportWithoutNonSpeakingHasSpeakingScenesOnly)
{
    ASSERT_TRUE(Run(&ReportViewer::CharacterReport, 0));
    EXPECT_EQ(report->GetHtml().Find("Speaking:"), wxNOT_FOUND);
    EXPECT_NE(report->GetHtml().Find("<b>ANN</b> <i>(0 appearances)</i>"), wxNOT_FOUND);
    for (const wxString& line : Csv())
        EXPECT_EQ(line.Find("\"No\""), wxNOT_FOUND) << line;
    EXPECT_EQ(Csv().size(), 3u);
}

TEST_F(CastReportTest, CancelledQuestionWritesNothing)
{
    using Generator = bool (ReportViewer::*)();
    const Generator generators[] = {&ReportViewer::CastReport, &ReportViewer::CharacterReport};
    for (const Generator generator : generators) {
        ReportViewer cancelled(nullptr, *screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
        EXPECT_FALSE((cancelled.*generator)());
        EXPECT_TRUE(cancelled.GetHtml().empty());
    }
}

}  // namespace
