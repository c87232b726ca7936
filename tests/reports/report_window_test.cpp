// The report window's Save: each filter writes its own text under its own
// extension, no filter goes by the path, and a file that cannot be written
// is reported. The texts are UTF-8 without a byte-order mark. Its menus:
// Close, Copy of the view's selection, Help and About; and the navigator's
// gauge while a report is built.
#include "app/commandids.h"
#include "fixtures/screenplay_builder.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "navigation/search_fixture.h"
#include "reports/reportviewer.h"
#include "view/view_fixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>

#include <unistd.h>

#include <cstdio>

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
        // The suggested name with another type chosen takes that type's
        // extension in place of the suggested one.
        {"l.html", 1, "l.csv", &csv},
        {"m.html", 2, "m.txt", &text},
        // A CSV or text extension the writer typed wins over the filter.
        {"n.csv", 0, "n.csv", &csv},
        {"o.txt", 1, "o.txt", &text},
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
        TakeChooserPath(chooser, target);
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
        TakeChooserPath(dynamic_cast<wxFileDialog&>(dialog), Path("taken"));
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

// Sends the menu command to the window as its menu bar would.
void Command(wxWindow& window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&window);
    window.ProcessWindowEvent(command);
}

wxString ClipboardText()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "(closed)";
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
}

void SetClipboardText(const wxString& text)
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

TEST_F(ReportWindowTest, MenuBarHoldsCloseCopyHelpAndAbout)
{
    wxMenuBar* bar = report->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");
    const struct {
        int id;
        const char* label;
        bool enabled;
    } items[] = {
        {wxID_CLOSE, "&Close\tCtrl+W", true},      {wxID_CUT, "Cu&t\tCtrl+X", false},
        {wxID_COPY, "&Copy\tCtrl+C", true},        {wxID_PASTE, "&Paste\tCtrl+V", false},
        {wxID_HELP, "Orvane &Help", true},          {wxID_ABOUT, "&About Orvane", true},
    };
    for (const auto& item : items) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.label;
        EXPECT_EQ(found->GetItemLabel(), item.label);
        EXPECT_EQ(found->IsEnabled(), item.enabled) << item.label;
    }
    EXPECT_EQ(bar->GetMenu(2)->GetMenuItemCount(), 3u) << "Help, a separator, About";
    EXPECT_EQ(report->GetName(), "Report Viewer dialog");
}

TEST_F(ReportWindowTest, CopyTakesTheViewsSelectionAndIsOffOtherwise)
{
    wxMenu* edit = report->GetMenuBar()->GetMenu(1);
    wxMenuEvent opened(wxEVT_MENU_OPEN, 0, edit);
    report->ProcessWindowEvent(opened);
    EXPECT_FALSE(report->GetMenuBar()->IsEnabled(wxID_COPY)) << "nothing selected";
    SetClipboardText("before");
    Command(*report, wxID_COPY);
    EXPECT_EQ(ClipboardText(), "before") << "Copy without a selection does nothing";

    report->GetHtmlView()->SelectAll();
    const wxString selected = report->GetHtmlView()->SelectionToText();
    ASSERT_NE(selected.Find(wxString::FromUTF8("CAF\xC3\x89")), wxNOT_FOUND);
    report->ProcessWindowEvent(opened);
    EXPECT_TRUE(report->GetMenuBar()->IsEnabled(wxID_COPY));
    Command(*report, wxID_COPY);
    EXPECT_EQ(ClipboardText(), selected);
}

TEST_F(ReportWindowTest, CloseHelpAndAboutCommands)
{
    FakeDialogHost host;
    wxFrame* parent = host.frame;
    int helped = 0;
    parent->Bind(wxEVT_MENU, [&helped](wxCommandEvent&) { ++helped; }, wxID_HELP);
    auto* child = new ReportViewer(parent, *screenplay);
    Command(*child, wxID_HELP);
    EXPECT_EQ(helped, 1) << "Help is the main window's command";
    Command(*child, wxID_ABOUT);
    EXPECT_EQ(host.about_parent, child);

    Command(*child, wxID_CLOSE);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(child)) << "closed at once, nothing asked";
    delete child;
    Command(*report, wxID_CLOSE);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(report));
}

// A navigator that keeps every step of its gauge.
class RecordingNavigator : public FakeNavigator {
public:
    void SetProgress(int percent, const wxString& text) override { steps.emplace_back(percent, text); }
    void ShowProgress(bool show) override { shown.push_back(show); }

    std::vector<std::pair<int, wxString>> steps;
    std::vector<bool> shown;
};

class RecordingHost : public FakeViewHost {
public:
    NavigatorServices& GetNavigator() override { return recorder; }
    RecordingNavigator recorder;
};

// Two scenes, one speaker in each, in a view whose navigator keeps the
// gauge's steps.
class ReportProgress : public ::testing::Test {
protected:
    std::vector<int> Percents() const
    {
        std::vector<int> values;
        for (const auto& step : host.recorder.steps)
            values.push_back(step.first);
        return values;
    }

    RecordingHost host;
    ViewFixture fixture{&host,
                        {{Element::SceneHeading, "INT. ROOM - DAY"},
                         {Element::Character, "ANN"},
                         {Element::Dialogue, "Hi."},
                         {Element::SceneHeading, "EXT. ROAD - NIGHT"},
                         {Element::Character, "BOB"},
                         {Element::Dialogue, "Bye."}}};
};

TEST_F(ReportProgress, TheGaugeRunsWhileAReportIsBuiltAndHidesAtTheEnd)
{
    fixture.script().root->has_note = true;
    fixture.script().root->SetNote("A note.");
    const struct {
        const char* name;
        bool (ReportViewer::*generator)();
    } cases[] = {{"Scene", &ReportViewer::SceneReport}, {"Notes", &ReportViewer::NotesReport}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.recorder.steps.clear();
        host.recorder.shown.clear();
        ReportViewer report(nullptr, fixture.script());
        ASSERT_TRUE((report.*c.generator)());
        const auto& steps = host.recorder.steps;
        ASSERT_GE(steps.size(), 3u);
        EXPECT_EQ(steps.front(), std::make_pair(0, wxString("Generating...")));
        EXPECT_EQ(steps.back(), std::make_pair(100, wxString()));
        for (size_t i = 1; i < steps.size(); ++i) {
            EXPECT_GE(steps[i].first, steps[i - 1].first) << "the gauge only moves on";
            EXPECT_TRUE(steps[i].second.empty()) << "the status text stays";
        }
        EXPECT_EQ(host.recorder.shown, std::vector<bool>{false}) << "hidden once the report is built";
    }
}

// The gauge steps through the scenes while they are collected (to 50),
// then through the report's own records; with two scenes and two speakers
// each half moves in two steps.
TEST_F(ReportProgress, TheGaugeStepsByScenesThenByTheReportsRecords)
{
    {
        ReportViewer report(nullptr, fixture.script());
        ASSERT_TRUE(report.SceneReport());
        EXPECT_EQ(Percents(), (std::vector<int>{0, 25, 50, 75, 100, 100}));
    }
    host.recorder.steps.clear();
    {
        ReportViewer report(nullptr, fixture.script());
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
        ASSERT_TRUE(report.CharacterReport());
        // The scenes, the characters' scenes, then one step a name.
        EXPECT_EQ(Percents(), (std::vector<int>{0, 25, 50, 75, 100, 75, 100, 100}));
    }
    host.recorder.steps.clear();
    {
        ReportViewer report(nullptr, fixture.script());
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
        ASSERT_TRUE(report.LocationReport());
        EXPECT_EQ(Percents(), (std::vector<int>{0, 25, 50, 75, 100, 100})) << "one step a location";
    }
    host.recorder.steps.clear();
    {
        fixture.script().tag_categories = {TagCategory("Cast", "#FF0000", "uuid-cast"),
                                           TagCategory("Props", "#3366CC", "uuid-props", false)};
        ReportViewer report(nullptr, fixture.script());
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
        ASSERT_TRUE(report.TaggingReport());
        // The scenes are collected before the page is begun; the order by
        // tag then steps once a category, shown or not.
        EXPECT_EQ(Percents(), (std::vector<int>{25, 50, 0, 75, 100, 100}));
    }
}

// Everything written to the standard error while it is open, where GLib
// and GTK write their warnings.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(STDERR_FILENO);
        if (m_file != nullptr)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StandardErrorCapture() { Finish(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Puts the standard error back and returns what was written meanwhile.
    std::string Finish()
    {
        if (m_saved < 0)
            return m_text;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        if (m_file == nullptr)
            return m_text;
        std::rewind(m_file);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            m_text.append(buffer, n);
        std::fclose(m_file);
        m_file = nullptr;
        return m_text;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
    std::string m_text;
};

size_t OpenReportWindows()
{
    size_t count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        count += dynamic_cast<ReportViewer*>(window) != nullptr && !wxTheApp->IsScheduledForDestruction(window);
    return count;
}

class ReportWindowsOfTheMainWindow : public SearchFrameTest {};

// Reports run through the main window's commands, some closed by File >
// Close or the close box, the rest taken along by the main window: the
// toolkit has nothing to warn about on the way.
TEST_F(ReportWindowsOfTheMainWindow, OpeningAndClosingThemAndTheMainWindowWarnsOfNothing)
{
    Open({{Element::Character, "ANN"},
          {Element::Dialogue, "Before."},
          {Element::SceneHeading, "INT. ROOM - DAY"},
          {Element::Character, "BOB"},
          {Element::Dialogue, "Inside."}});
    StandardErrorCapture capture;
    {
        const auto ok = [](wxDialog&) { return static_cast<int>(wxID_OK); };
        ScopedModalAnswers answers;
        answers.AnswerNextDialog(ok);  // Cast: the order
        answers.AnswerNextMessage(wxID_YES);  // Gender: with the breakdown
        answers.AnswerNextDialog(ok);  // Location: the order
        answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });  // Element
        answers.AnswerNextDialog(ok);  // Statistics: the options
        const int reports[] = {0, 1, 4, 5, 6, 7, 8, 10, 11};
        for (const int report : reports)
            Send(ID_REPORT_FIRST + report);
    }
    SettleEvents();
    ASSERT_EQ(OpenReportWindows(), 8u) << "the cancelled Element report is gone unseen";
    std::vector<ReportViewer*> windows;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* report = dynamic_cast<ReportViewer*>(window))
            windows.push_back(report);
    }
    wxCommandEvent close(wxEVT_MENU, wxID_CLOSE);
    windows[0]->ProcessWindowEvent(close);
    windows[1]->Close();
    SettleEvents();
    EXPECT_EQ(OpenReportWindows(), 6u);
    CloseMainFrameOnDisplay(frame, previous_factory);
    SettleEvents();
    EXPECT_EQ(OpenReportWindows(), 0u) << "the main window takes its reports along";
    const std::string written = capture.Finish();
    EXPECT_EQ(written.find("WARNING **"), std::string::npos) << written;
    EXPECT_EQ(written.find("CRITICAL **"), std::string::npos) << written;
}

}  // namespace
