// The report window's Save: each filter writes its own text under its own
// extension, no filter goes by the path, and a file that cannot be written
// is reported. The texts are UTF-8 without a byte-order mark.
#include "fixtures/screenplay_builder.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>

namespace {

std::string FileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return "(missing)";
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

// The toolkit's chooser takes a path once it has read the path's folder.
void SetChooserPath(wxFileDialog& chooser, const wxString& path)
{
    chooser.SetPath(path);
    for (int i = 0; i < 100 && chooser.GetPath() != path; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenplay = BuildScreenplay({{Element::SceneHeading, "INT. CAF\xC3\x89 - DAY"},
                                      {Element::Character, "\xC3\x89MILE"},
                                      {Element::Dialogue, "Bonjour, \"friend\"."}});
        report = new ReportViewer(nullptr, *screenplay);
        ASSERT_TRUE(report->SceneReport());
        folder = MakeTestFolder();
    }
    void TearDown() override { delete report; }
    wxString Path(const wxString& name) const { return folder + "/" + name; }

    std::unique_ptr<Screenplay> screenplay;
    ReportViewer* report = nullptr;
    wxString folder;
};

TEST_F(ReportWindowTest, EachFilterWritesItsTextUnderItsExtension)
{
    const std::string html = Utf8(report->GetHtml());
    const std::string csv = Utf8(report->GetCsv());
    const std::string text = Utf8(report->GetHtmlView()->ToText());
    ASSERT_NE(text.find("CAF\xC3\x89"), std::string::npos);
    EXPECT_EQ(text.find('<'), std::string::npos);
    const struct {
        const char* name;
        int filter;
        const char* written;
        const std::string* content;
    } cases[] = {
        {"a", 0, "a.html", &html},
        {"b.HTML", 0, "b.HTML.html", &html},  // the extension is matched exactly
        {"c.html", 0, "c.html", &html},
        {"d", 1, "d.csv", &csv},
        {"e.csv", 1, "e.csv", &csv},
        {"f", 2, "f.txt", &text},
        {"g.csv", -1, "g.csv", &csv},
        {"h.txt", -1, "h.txt", &text},
        {"i.dat", -1, "i.dat", &html},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(report->SaveReport(Path(c.name), c.filter)) << c.name;
        EXPECT_EQ(FileBytes(Path(c.written)), *c.content) << c.name;
    }
    EXPECT_EQ(FileBytes(Path("e.csv")).substr(0, 3), "\"Sc") << "no byte-order mark";
    EXPECT_FALSE(report->SaveReport(Path("j"), 3)) << "an unknown filter";
    EXPECT_FALSE(wxFileName::Exists(Path("j")));
    EXPECT_FALSE(report->SaveReport(Path("missing/k"), 0));
}

TEST_F(ReportWindowTest, SaveButtonAsksForTheFileAndReportsAFailure)
{
    ScopedModalAnswers answers;
    const wxString target = Path("scenes");
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& chooser = dynamic_cast<wxFileDialog&>(dialog);
        EXPECT_EQ(chooser.GetFilename(), report->GetReportTitle() + ".html");
        EXPECT_EQ(chooser.GetMessage(), "Save Report");
        chooser.SetFilterIndex(1);
        SetChooserPath(chooser, target);
        return static_cast<int>(wxID_OK);
    });
    wxCommandEvent click(wxEVT_BUTTON, report->GetSaveButton()->GetId());
    click.SetEventObject(report->GetSaveButton());
    report->GetSaveButton()->ProcessWindowEvent(click);
    EXPECT_EQ(FileBytes(target + ".csv"), Utf8(report->GetCsv()));
    EXPECT_TRUE(answers.Messages().empty());

    // The HTML file's name is taken by a folder.
    ASSERT_TRUE(wxFileName::Mkdir(Path("taken.html")));
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        SetChooserPath(dynamic_cast<wxFileDialog&>(dialog), Path("taken"));
        return static_cast<int>(wxID_OK);
    });
    answers.AnswerNextMessage(wxID_OK);
    report->GetSaveButton()->ProcessWindowEvent(click);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to save report.");
    EXPECT_EQ(answers.Messages()[0].caption, "Save Report");

    answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    report->GetSaveButton()->ProcessWindowEvent(click);
    EXPECT_EQ(answers.Messages().size(), 1u) << "cancelling the chooser says nothing";
}

}  // namespace
