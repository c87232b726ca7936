// The Scene report on a script of known scenes: rows, names in bold at
// their first scene, lengths and durations, the lead-in scene, the CSV
// escapes, and the report window's title.
#include "fixtures/screenplay_builder.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>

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
                                       {Element::Action, "Nobody else."},
                                       {Element::Character, "BOB"}});
    screenplay->styles[kSceneHeading]->numbering = true;
    Paragraph* kitchen = screenplay->root->GetNext()->GetNext();
    Paragraph* road = kitchen->GetNext()->GetNext()->GetNext()->GetNext()->GetNext()->GetNext()->GetNext();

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
    EXPECT_EQ(html.Find("NONE"), wxNOT_FOUND) << "the cue before the first heading makes no scene row";
    // The report paginates the script: lengths and pages are the layout's.
    const uint32_t eighths = screenplay->GetSceneEighths(kitchen);
    EXPECT_NE(html.Find("<td valign=\"top\">" + kitchen->Extras().number_label +
                        "</td><td valign=\"top\">INT. HOUSE - KITCHEN -- DAY</td><td valign=\"top\" align=\"right\">" +
                        kitchen->page_label + "</td><td valign=\"top\" align=\"right\">" +
                        FormatPageEighths(eighths, false) + "</td>"),
              wxNOT_FOUND);
    EXPECT_FALSE(kitchen->page_label.empty());
    EXPECT_NE(html.Find("<b><i>ANN (2)</i></b>, <b><i>BOB (1)</i></b>"), wxNOT_FOUND) << "first listed scene of BOB";
    EXPECT_NE(html.Find("</i></b>, BOB (1)</font>"), wxNOT_FOUND) << "BOB seen before";

    const wxArrayString csv = Lines(report.GetCsv());
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], "\"Scene\",\"Scene Heading\",\"Location\",\"Time of Day\",\"Setting\",\"Page number\","
                      "\"Scene Duration (seconds)\",\"Characters\"");
    EXPECT_EQ(csv[1], wxString::Format("\"%s\",\"  INT. HOUSE - KITCHEN -- DAY\",\"HOUSE\",\"DAY\",\"INT.\",\"%s\",%u,"
                                       "\"ANN, BOB\"",
                                       kitchen->Extras().number_label, kitchen->page_label, eighths * 60 / 8));
    EXPECT_TRUE(csv[2].EndsWith(",\"SMITH, \"\"JR.\"\", BOB\"")) << csv[2];
    EXPECT_TRUE(
        csv[2].StartsWith("\"" + road->Extras().number_label + "\",\"EXT. ROAD - NIGHT\",\"ROAD\",\"NIGHT\",\"EXT.\","))
        << csv[2];
}

TEST_F(SceneReportTest, TextBeforeTheFirstHeadingIsASceneOnlyWithoutHeadings)
{
    struct Case {
        const char* name;
        std::vector<FixtureParagraph> paragraphs;
        size_t records;  // as collected, for the reports that use the lead-in
        size_t rows;     // scene rows in the report
        bool none;       // one of them the lead-in, named NONE
    };
    const Case cases[] = {
        {"a cue before the first heading",
         {{Element::Character, "BOB"}, {Element::Dialogue, "Hi."}, {Element::SceneHeading, "INT. A - DAY"}},
         2, 1, false},
        {"an empty cue is no cue",
         {{Element::Character, ""}, {Element::Action, "Dark."}, {Element::SceneHeading, "INT. A - DAY"}},
         1, 1, false},
        {"cues and no heading: the whole script", {{Element::Character, "BOB"}, {Element::Dialogue, "Hi."}}, 1, 1,
         true},
    };
    for (const Case& c : cases) {
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        FillScreenplay(*screenplay, c.paragraphs);
        ReportViewer& report = Report(*screenplay);
        ASSERT_TRUE(report.SceneReport());
        EXPECT_EQ(report.GetScenes().size(), c.records) << c.name;
        EXPECT_EQ(Lines(report.GetCsv()).size(), c.rows + 1) << c.name;
        EXPECT_EQ(report.GetHtml().Find(">NONE<") != wxNOT_FOUND, c.none) << c.name;
    }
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

// RFC 4180: quotes doubled, line breaks and commas kept inside the quotes.
TEST(ReportCsv, QuotesAreDoubledAndLineBreaksStayInTheField)
{
    EXPECT_EQ(ReportViewer::EscapeCsv("say \"hi\"\nnow, then"), "say \"\"hi\"\"\nnow, then");
    EXPECT_EQ(CsvField("a \"b\""), "\"a \"\"b\"\"\"");
}

}  // namespace

namespace {

// The Location report in both orders: groups, settings sorted within a
// location, rows striped within each location, one CSV line per scene.
TEST_F(SceneReportTest, LocationReportGroupsTheScenesByLocationAndSetting)
{
    struct Case {
        int choice;
        const char* first_location;
        const char* second_location;
    };
    const Case cases[] = {{0, "HOUSE</b> <i>(3 occurrences)", "ROAD</b> <i>(1 occurrence)"},
                          {1, "ROAD</b> <i>(1 occurrence)", "HOUSE</b> <i>(3 occurrences)"}};
    auto screenplay = BuildScreenplay({{Element::Character, "LEAD"},
                                       {Element::SceneHeading, "INT. ROAD - DAY"},
                                       {Element::SceneHeading, "INT. HOUSE - DAY"},
                                       {Element::Character, "ANN"},
                                       {Element::Character, "BOB"},
                                       {Element::SceneHeading, "EXT. HOUSE - NIGHT"},
                                       {Element::SceneHeading, "EXT. HOUSE - DAY"}});
    screenplay->styles[kSceneHeading]->numbering = false;
    for (const Case& c : cases) {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&c](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Location Report");
            static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(c.choice);
            return wxID_OK;
        });
        ReportViewer& report = Report(*screenplay);
        ASSERT_TRUE(report.LocationReport());
        const wxString& html = report.GetHtml();
        const int first = html.Find(c.first_location);
        const int second = html.Find(c.second_location);
        ASSERT_NE(first, wxNOT_FOUND);
        EXPECT_LT(first, second) << c.choice;
        EXPECT_EQ(html.Find("LEAD"), wxNOT_FOUND) << "the lead-in scene is no location";
        EXPECT_NE(html.Find("Location count: 2"), wxNOT_FOUND);

        // EXT. before INT.; within EXT. script order, the second row grey.
        const int ext = html.Find("<font size=\"-1\">EXT.</font>");
        const int night = html.Find("EXT. HOUSE - NIGHT");
        const int day = html.Find("<tr bgcolor=\"#f0f0f0\"><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;<font "
                                  "size=\"-1\">EXT. HOUSE - DAY</font>");
        const int inside = html.Find("INT. HOUSE - DAY");
        EXPECT_TRUE(ext < night && night < day && day < inside) << ext << " " << night << " " << day << " " << inside;

        const wxArrayString csv = Lines(report.GetCsv());
        ASSERT_EQ(csv.size(), 5u);
        EXPECT_TRUE(csv[0].StartsWith("\"Location\",\"Scene Number\",\"Shot Number\",\"Setting\""));
        EXPECT_NE(report.GetCsv().Find("\"HOUSE\",\"\",\"\",\"INT.\",\"DAY\","), wxNOT_FOUND);
        EXPECT_NE(report.GetCsv().Find(",\"\",\"ANN, BOB\","), wxNOT_FOUND);
    }
}

TEST_F(SceneReportTest, LocationReportCancelledWritesNothing)
{
    auto screenplay = BuildScreenplay({{Element::SceneHeading, "INT. ROAD - DAY"}});
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    ReportViewer& report = Report(*screenplay);
    EXPECT_FALSE(report.LocationReport());
    EXPECT_TRUE(report.GetHtml().empty());
    EXPECT_TRUE(report.GetCsv().empty());
}

}  // namespace

namespace {

// Notes and synopses in script order with the scene number of their place;
// rows striped, the texts escaped for each of HTML and CSV.
TEST_F(SceneReportTest, NotesAndSynopsesAreListedWithTheirScenes)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Before any scene."},
                                       {Element::SceneHeading, "INT. ROOM - DAY"},
                                       {Element::Action, "Inside."},
                                       {Element::Action, "A note was here."}});
    screenplay->styles[kSceneHeading]->numbering = true;
    Paragraph* before = screenplay->root;
    Paragraph* heading = before->GetNext();
    Paragraph* inside = heading->GetNext();
    before->has_note = true;
    before->SetNote("Check \"this\"\nand that");
    inside->has_note = true;
    inside->SetNote("Second");
    inside->GetNext()->SetNote("flag off: not listed");
    heading->has_synopsis = true;
    heading->SetSynopsis("They meet.");
    heading->SetSynopsisColour(wxColour(255, 0, 0));

    ReportViewer& notes = Report(*screenplay);
    ASSERT_TRUE(notes.NotesReport());
    const wxArrayString csv = Lines(notes.GetCsv());
    // The note's line break stays inside its quoted field.
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0], "\"Note Number\",\"Note\",\"Commenter\",\"Scene Number\",\"Page Number\"");
    EXPECT_EQ(csv[1] + "\n" + csv[2], "1,\"Check \"\"this\"\"\nand that\",\"\",\"\",\"\"") << "before the first scene";
    ASSERT_FALSE(heading->Extras().number_label.empty()) << "the report's layout numbers the scene";
    EXPECT_EQ(csv[3], "2,\"Second\",\"\",\"" + heading->Extras().number_label + "\",\"\"");
    EXPECT_NE(notes.GetHtml().Find("<tr><td valign=\"top\">Check \"this\"<br/>and that</td>"), wxNOT_FOUND);
    EXPECT_NE(notes.GetHtml().Find("<tr bgcolor=\"#f0f0f0\"><td valign=\"top\">Second</td>"), wxNOT_FOUND);
    EXPECT_NE(notes.GetHtml().Find("Note count: 2"), wxNOT_FOUND);

    ReportViewer& synopses = Report(*screenplay);
    ASSERT_TRUE(synopses.SynopsisReport());
    EXPECT_EQ(Lines(synopses.GetCsv())[1], "\"They meet.\",\"#FF0000\",\"" + heading->Extras().number_label + "\",\"\"");
    EXPECT_NE(synopses.GetHtml().Find("<font bgcolor=\"#FF0000\">&nbsp;&nbsp;&nbsp;</font>"), wxNOT_FOUND);
    EXPECT_NE(synopses.GetHtml().Find("Synopsis count: 1"), wxNOT_FOUND);
}

}  // namespace

namespace {

// The Element report lists the chosen elements' paragraphs interleaved in
// script order, as the page shows them.
TEST_F(SceneReportTest, ElementReportListsTheChosenElementsAsShown)
{
    auto screenplay = BuildScreenplay({{Element::NormalText, "plain words"},
                                       {Element::SceneHeading, "int. room - day"},
                                       {Element::Character, "ann"},
                                       {Element::Parenthetical, "beside herself"},
                                       {Element::Parenthetical, "(half open"},
                                       {Element::Dialogue, "Hello."}});
    screenplay->styles[kSceneHeading]->numbering = false;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& choices = static_cast<wxMultiChoiceDialog&>(dialog);
        wxArrayInt selection;
        for (const int index : {0, static_cast<int>(kParenthetical), static_cast<int>(kSceneHeading)})
            selection.Add(index);
        choices.SetSelections(selection);
        choices.TransferDataFromWindow();  // what the OK button does
        return wxID_OK;
    });
    ReportViewer& report = Report(*screenplay);
    ASSERT_TRUE(report.ElementReport());
    EXPECT_NE(report.GetHtml().Find("<p>Included: Unformatted Text, Scene Heading, Parenthetical</p>"), wxNOT_FOUND);
    const wxArrayString csv = Lines(report.GetCsv());
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], "\"Scene\",\"Page\",\"Element\",\"Text\"");
    EXPECT_TRUE(csv[1].EndsWith("\"Unformatted Text\",\"plain words\"")) << csv[1];
    EXPECT_TRUE(csv[2].EndsWith("\"Scene Heading\",\"INT. ROOM - DAY\"")) << "all caps as shown: " << csv[2];
    EXPECT_TRUE(csv[3].EndsWith("\"Parenthetical\",\"(beside herself)\"")) << csv[3];
    EXPECT_TRUE(csv[4].EndsWith("\"Parenthetical\",\"(half open)\"")) << csv[4];
    EXPECT_TRUE(csv[2].StartsWith("\"\",")) << "scene numbering off";
}

TEST_F(SceneReportTest, ElementReportWithNothingChosenSaysSoAndWritesNothing)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Words."}});
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    answers.AnswerNextMessage(wxID_OK);
    ReportViewer& report = Report(*screenplay);
    EXPECT_FALSE(report.ElementReport());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "No elements selected.");
    EXPECT_EQ(answers.Messages()[0].caption, "Element Report");
    EXPECT_TRUE(report.GetHtml().empty());
}

}  // namespace

namespace {

// The Revisions report lists the paragraphs with revised text or a
// revision mark, coloured by level, with "&" escaped in both texts.
TEST_F(SceneReportTest, RevisionsReportListsRevisedParagraphs)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Tom & Jerry"},
                                       {Element::Action, "Untouched."},
                                       {Element::Action, "Marked \"only\"."}});
    Paragraph* revised = screenplay->root;
    revised->GetLeaf(0)->EditFormat().revision = 3;
    ParagraphMark mark;
    mark.revision = 2;
    revised->GetNext()->GetNext()->EditExtras().marks.push_back(mark);

    ReportViewer& report = Report(*screenplay);
    ASSERT_TRUE(report.RevisionsReport());
    const wxString& html = report.GetHtml();
    const wxString colour = screenplay->GetRevisionTextColour(3).GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_NE(html.Find("<td valign=\"top\">Yellow</td><td width=\"2%\">&nbsp;</td><td valign=\"top\"><span "
                        "style=\"color:" + colour + "\"><font color=\"" + colour + "\">Tom &amp; Jerry</font></span>"),
              wxNOT_FOUND);
    EXPECT_NE(html.Find("<tr bgcolor=\"#f0f0f0\">"), wxNOT_FOUND) << "the second row is grey";
    EXPECT_EQ(html.Find("Untouched."), wxNOT_FOUND);
    EXPECT_NE(html.Find("Revision count: 1"), wxNOT_FOUND) << "a mark alone counts no run";
    const wxArrayString csv = Lines(report.GetCsv());
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(csv[0], "\"Scene Number\",\"Page Number\",\"Revision Color\",\"Revision\"");
    EXPECT_TRUE(csv[1].EndsWith(",\"Yellow\",\"Tom &amp; Jerry\"")) << csv[1];
    EXPECT_TRUE(csv[2].EndsWith(",\"Pink\",\"Marked \"\"only\"\".\"")) << csv[2];
}

}  // namespace

namespace {

TextLeaf RevisedRun(const char* text, uint32_t level)
{
    ScriptStyle format;
    format.revision = level;
    return TextLeaf(wxString::FromUTF8(text), format);
}

// Runs of different levels in one paragraph: one row named after the
// highest level, each revised run in its own level's colour, plain text
// left uncoloured, and every revised run counted.
TEST_F(SceneReportTest, RevisionsReportColoursEachRunByItsOwnLevelInOneRow)
{
    auto screenplay = BuildScreenplay({{Element::Action, "x"}, {Element::Character, "x"}});
    TextLeaves leaves;
    leaves.Add(RevisedRun("First", 1));
    leaves.Add(RevisedRun(" plain ", 0));
    leaves.Add(RevisedRun("third", 3));
    screenplay->root->SetLeaves(leaves);
    TextLeaves name;
    name.Add(RevisedRun("bob", 2));
    screenplay->root->GetNext()->SetLeaves(name);

    ReportViewer& report = Report(*screenplay);
    ASSERT_TRUE(report.RevisionsReport());
    const wxString& html = report.GetHtml();
    auto coloured = [&](uint32_t level, const char* text) {
        const wxString colour = screenplay->GetRevisionTextColour(level).GetAsString(wxC2S_HTML_SYNTAX);
        return "<span style=\"color:" + colour + "\"><font color=\"" + colour + "\">" + text + "</font></span>";
    };
    EXPECT_NE(html.Find("<td valign=\"top\">Yellow</td><td width=\"2%\">&nbsp;</td><td valign=\"top\">" +
                        coloured(1, "First") + " plain " + coloured(3, "third") + "</td></tr>"),
              wxNOT_FOUND)
        << html;
    EXPECT_NE(html.Find(coloured(2, "BOB")), wxNOT_FOUND) << "an all-caps element is listed in capitals";
    EXPECT_NE(html.Find("Revision count: 3"), wxNOT_FOUND);
    const wxArrayString csv = Lines(report.GetCsv());
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_TRUE(csv[1].EndsWith(",\"Yellow\",\"First plain third\"")) << csv[1];
    EXPECT_TRUE(csv[2].EndsWith(",\"Pink\",\"BOB\"")) << csv[2];
}

// Without revisions the report is the header row and a count of 0, and
// still succeeds; a line break inside a revised paragraph never breaks
// its CSV line.
TEST_F(SceneReportTest, RevisionsReportWithoutRevisionsAndWithALineBreak)
{
    auto screenplay = BuildScreenplay({{Element::Action, "Nothing changed."}});
    ReportViewer& empty = Report(*screenplay);
    ASSERT_TRUE(empty.RevisionsReport());
    EXPECT_NE(empty.GetHtml().Find("Revision count: 0"), wxNOT_FOUND);
    EXPECT_EQ(empty.GetHtml().Find("<td valign=\"top\""), wxNOT_FOUND) << "no row but the header";
    EXPECT_EQ(Lines(empty.GetCsv()).size(), 1u);

    TextLeaves leaves;
    leaves.Add(RevisedRun("one\ntwo", 1));
    screenplay->root->SetLeaves(leaves);
    ReportViewer& broken = Report(*screenplay);
    ASSERT_TRUE(broken.RevisionsReport());
    EXPECT_NE(broken.GetHtml().Find("one<br/>two"), wxNOT_FOUND);
    const wxArrayString csv = Lines(broken.GetCsv());
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_TRUE(csv[1].EndsWith(",\"Blue\",\"one<br/>two\"")) << csv[1];
}

}  // namespace
