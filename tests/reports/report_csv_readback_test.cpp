// The CSV of the scene, cast, character and statistics reports of a long
// generated script, read back by Python's csv module (an RFC 4180 reader),
// gives the tables the report windows show: one row per scene or
// character, the fields as written, and names trimmed of white space of
// every kind so that one speaker is one row in every report.
#include "fixtures/screenplay_builder.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/screenplay.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/ffile.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// About 120 pages: scenes of a few cues each; EDWARD speaks before the
// first heading and in every third scene; WILL's cue sometimes ends in a
// no-break space; a heading holds quotes and commas.
std::vector<FixtureParagraph> LongScript()
{
    std::vector<FixtureParagraph> script = {{Element::Character, "EDWARD"}, {Element::Dialogue, "Before it all."}};
    const char* dialogue = "A line of dialogue that runs on for a while, so that the pages fill up.";
    for (int n = 0; n < 420; ++n) {
        script.push_back({Element::SceneHeading, n == 7 ? "INT. \"BLUE\" BAR, BACK ROOM - NIGHT"
                                                        : "EXT. FIELD " + std::to_string(n) + " - DAY"});
        script.push_back({Element::Action, "Wind over the grass, and a long look at the sky above the field."});
        if (n % 3 == 0) {
            script.push_back({Element::Character, "EDWARD"});
            script.push_back({Element::Dialogue, dialogue});
        }
        script.push_back({Element::Character, n % 2 == 0 ? "WILL\xc2\xa0" : "WILL"});
        script.push_back({Element::Dialogue, dialogue});
        script.push_back({Element::Character, "SANDRA"});
        script.push_back({Element::Dialogue, dialogue});
    }
    return script;
}

// The CSV file read by Python's csv module: each row's fields joined by
// TAB, one row a line.
std::vector<std::vector<std::string>> ReadWithPython(const wxString& csv)
{
    const wxString path = MakeTestFolder() + "/report.csv";
    EXPECT_TRUE(ReportViewer::WriteReportFile(path, csv));
    const std::string command = "python3 -c \"import csv,sys\n"
                                "for r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')):\n"
                                "    print('\\t'.join(f.replace('\\n', '|') for f in r))\" '" +
                                path.utf8_string() + "'";
    std::vector<std::vector<std::string>> rows;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr)
        return rows;
    char buffer[8192];
    std::string text;
    for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    for (const wxString& line : wxSplit(wxString::FromUTF8(text).BeforeLast('\n'), '\n', '\0')) {
        std::vector<std::string> fields;
        for (const wxString& field : wxSplit(line, '\t', '\0'))
            fields.push_back(field.utf8_string());
        rows.push_back(fields);
    }
    return rows;
}

class ReportCsvReadBack : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        FillScreenplay(*screenplay, LongScript());
    }
    // Runs the generator; choice answers the order question (1: script
    // order), kOptions takes the options dialog as it is, kNoQuestion
    // answers nothing.
    static constexpr int kOptions = -1;
    static constexpr int kNoQuestion = -2;
    std::unique_ptr<ReportViewer> Run(bool (ReportViewer::*generator)(), int choice)
    {
        auto report = std::make_unique<ReportViewer>(nullptr, *screenplay);
        ScopedModalAnswers answers;
        if (choice != kNoQuestion) {
            answers.AnswerNextDialog([choice](wxDialog& dialog) {
                if (choice >= 0)
                    static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(choice);
                return wxID_OK;
            });
        }
        EXPECT_TRUE(((*report).*generator)());
        return report;
    }
    std::unique_ptr<Screenplay> screenplay;
};

TEST_F(ReportCsvReadBack, TheReportsReadBackIntoTheTablesTheyShow)
{
    // Scene report: a row per scene with its heading and its speakers.
    const auto scenes = Run(&ReportViewer::SceneReport, kNoQuestion);
    const auto scene_rows = ReadWithPython(scenes->GetCsv());
    std::vector<const SceneReportInfo*> shown;
    for (const SceneReportInfo& scene : scenes->GetScenes()) {
        if (scenes->IsScriptScene(scene))
            shown.push_back(&scene);
    }
    ASSERT_EQ(scene_rows.size(), shown.size() + 1);
    int edward_scenes = 0;
    for (size_t n = 0; n < shown.size(); ++n) {
        const std::vector<std::string>& row = scene_rows[n + 1];
        ASSERT_EQ(row.size(), scene_rows[0].size()) << n;
        EXPECT_EQ(row[1], shown[n]->heading->GetText().utf8_string());
        const wxString speakers = wxString::FromUTF8(row[7]);
        EXPECT_EQ(wxSplit(speakers, ',', '\0').size(), shown[n]->characters.size()) << row[7];
        edward_scenes += speakers.Contains("EDWARD") ? 1 : 0;
        EXPECT_FALSE(speakers.Contains(wxString::FromUTF8("\xc2\xa0"))) << row[7];
    }
    EXPECT_EQ(scene_rows[8][1], "INT. \"BLUE\" BAR, BACK ROOM - NIGHT");
    EXPECT_GE(std::stoi(scene_rows.back()[5]), 115) << "the last scene's page";
    EXPECT_EQ(edward_scenes, 140);

    // Cast report: WILL once, EDWARD's speaking scenes as the Scene
    // report lists them (his cue before the first heading is a line, not a
    // scene).
    const auto cast = Run(&ReportViewer::CastReport, 1);
    const auto cast_rows = ReadWithPython(cast->GetCsv());
    ASSERT_EQ(cast_rows.size(), 4u);
    ASSERT_EQ(cast_rows[1].size(), 5u);
    EXPECT_EQ(cast_rows[1][0], "EDWARD");
    EXPECT_EQ(cast_rows[1][1], "141");
    EXPECT_EQ(cast_rows[1][4], std::to_string(edward_scenes));
    EXPECT_EQ(cast_rows[2][0], "WILL");
    EXPECT_EQ(cast_rows[2][4], "420");
    EXPECT_EQ(cast_rows[3][0], "SANDRA");

    // Character report: a row per speaking scene, none for "NONE".
    const auto characters = Run(&ReportViewer::CharacterReport, 1);
    const auto character_rows = ReadWithPython(characters->GetCsv());
    ASSERT_EQ(character_rows.size(), 1u + 140 + 420 + 420);
    for (const std::vector<std::string>& row : character_rows) {
        ASSERT_EQ(row.size(), 5u);
        EXPECT_NE(row[1], "NONE");
    }

    // Statistics report: every row of a section has its heading's fields;
    // the names by letter are one field.
    const auto statistics = Run(&ReportViewer::StatisticsReport, kOptions);
    const auto statistics_rows = ReadWithPython(statistics->GetCsv());
    bool letters = false;
    for (const std::vector<std::string>& row : statistics_rows) {
        if (!row.empty() && row[0] == "Letter") {
            letters = true;
        } else if (letters && row.size() == 3 && row[0] == "W") {
            EXPECT_EQ(row[1], "1") << "WILL is one name";
        }
    }
    EXPECT_TRUE(letters);
}

}  // namespace
