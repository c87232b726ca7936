// The Tagging report in both orders on a small hand-made script, against
// golden texts (HTML, CSV and the plain text of the shown page); the
// category filter, the order question and the case of no shown category.
#include "harness/modal_answers.h"
#include "harness/string_arrays.h"
#include "reports/reportviewer.h"
#include "reports/tagging_fixture.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/html/htmlwin.h>


namespace {

class TaggingReportTest : public ::testing::Test {
protected:
    void SetUp() override { screenplay = BuildTaggedScript(); }
    void TearDown() override { delete report; }
    // Runs the report with the order question answered by choice (-1:
    // cancelled).
    bool Run(int choice)
    {
        delete report;
        report = new ReportViewer(nullptr, *screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([choice](wxDialog& dialog) {
            auto& question = static_cast<wxSingleChoiceDialog&>(dialog);
            EXPECT_EQ(question.GetTitle(), "Tagging Report");
            EXPECT_EQ(question.GetSelection(), 0);
            if (choice < 0)
                return wxID_CANCEL;
            question.SetSelection(choice);
            return wxID_OK;
        });
        return report->TaggingReport();
    }
    wxArrayString Csv() const { return wxSplit(report->GetCsv().BeforeLast('\n'), '\n', '\0'); }

    std::unique_ptr<Screenplay> screenplay;
    ReportViewer* report = nullptr;
};

TEST_F(TaggingReportTest, ByTagCategoryListsTheScenesOfEachShownCategory)
{
    ASSERT_TRUE(Run(0));
    const wxArrayString csv = Csv();
    const wxArrayString expected = Strings({
        "\"Page Number\",\"Scene Number\",\"Scene Heading\",\"Tag Category\",\"Tag\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Cast\",\"ANN\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Cast\",\"KNIFE\"",
        "\"\",\"\",\"NONE\",\"Props\",\"LAMP\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"KNIFE\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"GUN\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"\"\"COAT\"\" <&>\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Props\",\"KNIFE\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Animals\",\"DOG\"",
    });
    EXPECT_EQ(csv, expected) << "grouped by category, hidden Wardrobe and unused Music left out, KNIFE once a scene";
    const wxString& html = report->GetHtml();
    EXPECT_EQ(html.Find("Wardrobe"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("<b>Music</b>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("bgcolor=\"#FF0000\"><tr><td bgcolor=\"#FFCCCC\"><b>Cast</b>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("bgcolor=\"not a colour\"><tr><td bgcolor=\"#FFFFFF\"><b>Animals</b>"), wxNOT_FOUND);
    EXPECT_NE(html.Find("<td valign=\"top\">KNIFE, GUN, \"COAT\" &lt;&amp;&gt;</td>"), wxNOT_FOUND)
        << "one row per scene, labels joined and escaped";
    EXPECT_EQ(report->GetReportTitle(), screenplay->GetDocumentName() + " - Tagging Report (By Tag)");
    ExpectGolden("tagging_by_tag.html", WithoutTime(html));
    ExpectGolden("tagging_by_tag.csv", report->GetCsv());
    ExpectGolden("tagging_by_tag.txt", WithoutTime(report->GetHtmlView()->ToText()));
}

TEST_F(TaggingReportTest, BySceneOccurrenceListsTheTagsOfEachSceneByCategory)
{
    ASSERT_TRUE(Run(1));
    const wxArrayString csv = Csv();
    const wxArrayString expected = Strings({
        "\"Page Number\",\"Scene Number\",\"Scene Heading\",\"Tag Category\",\"Tag\"",
        "\"\",\"\",\"NONE\",\"Props\",\"LAMP\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Cast\",\"ANN\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"KNIFE\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"GUN\"",
        "\"\",\"1\",\"INT. SHOP - DAY\",\"Props\",\"\"\"COAT\"\" <&>\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Props\",\"KNIFE\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Cast\",\"KNIFE\"",
        "\"\",\"3\",\"EXT. FIELD - DAY\",\"Animals\",\"DOG\"",
    });
    EXPECT_EQ(csv, expected) << "by scene, then in tag order";
    const wxString& html = report->GetHtml();
    EXPECT_EQ(html.Find("EXT. ROAD - NIGHT"), wxNOT_FOUND) << "a scene without shown tags has no block";
    EXPECT_EQ(html.Find("<HAT>"), wxNOT_FOUND);
    // In the field the label KNIFE is listed under both of its categories,
    // on a plain first row and a grey second one.
    EXPECT_NE(html.Find("<tr><td align=\"center\" valign=\"top\"></td><td align=\"center\" valign=\"top\">3</td>"),
              wxNOT_FOUND);
    EXPECT_NE(html.Find("<tr bgcolor=\"#f0f0f0\"><td align=\"center\" valign=\"top\"></td><td align=\"center\" "
                        "valign=\"top\">3</td>"),
              wxNOT_FOUND);
    ExpectGolden("tagging_by_scene.html", WithoutTime(html));
    ExpectGolden("tagging_by_scene.csv", report->GetCsv());
    ExpectGolden("tagging_by_scene.txt", WithoutTime(report->GetHtmlView()->ToText()));
}

TEST_F(TaggingReportTest, NothingIsWrittenWithoutAShownCategoryOrAfterCancel)
{
    EXPECT_FALSE(Run(-1));
    EXPECT_TRUE(report->GetHtml().empty());
    EXPECT_TRUE(report->GetScenes().empty()) << "nothing is collected before the choice";

    for (TagCategory& category : screenplay->tag_categories)
        category.show = false;
    for (const bool empty_list : {false, true}) {
        if (empty_list)
            screenplay->tag_categories.clear();
        delete report;
        report = new ReportViewer(nullptr, *screenplay);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxOK);
        EXPECT_FALSE(report->TaggingReport());
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, "No tags are showing. This can be changed in the Tagging Window.");
        EXPECT_EQ(answers.Messages()[0].caption, "Tagging Report");
        EXPECT_TRUE(report->GetScenes().empty());
    }
}

TEST_F(TaggingReportTest, AScriptWithoutHeadingsOrCuesIsOneSceneNamedNone)
{
    screenplay = BuildScreenplay({{Element::Action, "A lamp."}});
    screenplay->tag_categories = {TagCategory("Props", "#3366CC", "uuid-props")};
    SetTaggedRuns(*screenplay->root, {{"A ", "", ""}, {"lamp", "LAMP", "uuid-props"}, {".", "", ""}});
    for (const int order : {0, 1}) {
        ASSERT_TRUE(Run(order));
        const wxArrayString csv = Csv();
        ASSERT_EQ(csv.size(), 2u);
        EXPECT_EQ(csv[1], "\"\",\"\",\"NONE\",\"Props\",\"LAMP\"");
    }
}

}  // namespace
