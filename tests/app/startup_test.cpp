// Start-up without windows: the role of a process, the crash-recovery
// index, the documents to open, and the first idle time's work on a fake
// notebook.
#include "app/startup.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <set>
#include <vector>

namespace {

void WriteFile(const wxString& path, const wxString& text)
{
    wxFFile file(path, "w");
    file.Write(text, wxConvUTF8);
}

wxString MakeFile(const wxString& folder, const wxString& name)
{
    const wxString path = folder + "/" + name;
    WriteFile(path, "x");
    return path;
}

class FakeNotebook : public StartupNotebook {
public:
    bool OpenDocument(const StartupDocument& document) override
    {
        opened.push_back(document.path);
        requests.push_back(document);
        const bool ok = !failing.count(document.path);
        added = added || ok;
        if (reminders > 0)
            ++opened_after_reminder;
        return ok;
    }
    bool IsPasswordProtected(const wxString& path) const override
    {
        return protected_files.count(path) > 0;
    }
    void ShowBackupReminder() override
    {
        ++reminders;
        if (splash_showing)
            ++reminders_over_splash;
    }
    void SelectDocument(const wxString& path) override { selected = path; }
    bool ShowsDocuments() const override { return added; }
    bool HasAddedDocument() const override { return added; }
    void ShowStartPage() override
    {
        ++start_pages;
        if (reminders == 0)
            ++steps_before_reminder;
    }
    void NewUntitled() override
    {
        ++untitled;
        if (reminders == 0)
            ++steps_before_reminder;
    }
    void ShowSplash(bool start_page_after_close) override
    {
        ++splashes;
        splash_showing = true;
        handed_to_splash = start_page_after_close;
    }
    bool ShowsSplash() const override { return splash_showing; }

    std::vector<wxString> opened;
    std::vector<StartupDocument> requests;
    std::set<wxString> failing;
    std::set<wxString> protected_files;
    int reminders = 0;
    int reminders_over_splash = 0;
    int steps_before_reminder = 0;
    int opened_after_reminder = 0;
    bool splash_showing = false;
    wxString selected;
    bool added = false;
    int start_pages = 0;
    int untitled = 0;
    int splashes = 0;
    bool handed_to_splash = false;
};

std::vector<wxString> Paths(const std::vector<StartupDocument>& documents)
{
    std::vector<wxString> paths;
    for (const StartupDocument& document : documents)
        paths.push_back(document.path);
    return paths;
}

TEST(Startup, RoleFollowsOtherInstanceAndMultipleWindows)
{
    EXPECT_EQ(DecideInstanceRole(false, false), InstanceRole::First);
    EXPECT_EQ(DecideInstanceRole(false, true), InstanceRole::First);
    EXPECT_EQ(DecideInstanceRole(true, false), InstanceRole::HandingOver);
    EXPECT_EQ(DecideInstanceRole(true, true), InstanceRole::Additional);
}

TEST(Startup, AStoredWindowSizeTooSmallToUseGivesTheDefaultRectangle)
{
    const wxRect fallback(50, 50, 960, 700);
    const struct {
        wxRect stored;
        wxRect expected;
    } cases[] = {
        {{10, 20, 900, 640}, {10, 20, 900, 640}},
        {{0, 0, 4, 26}, fallback},
        {{0, 0, 1200, 100}, fallback},
        {{0, 0, -1, -1}, fallback},
        {{5, 5, 200, 200}, {5, 5, 200, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsableFrameRectangle(c.stored, fallback), c.expected);
}

TEST(Startup, RecoveryIndexIsReadOnceAndLeftEmpty)
{
    const wxString folder = MakeTestFolder();
    const wxString index = folder + "/unsaved.index";
    WriteFile(index, "/docs/a.orvane\t/auto/a-20261213093000.orvane.autosave\r\n\r\nno tab here\r\n");
    const wxArrayString lines = ConsumeRecoveryIndex(index);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "/docs/a.orvane\t/auto/a-20261213093000.orvane.autosave");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "no tab here");
    EXPECT_TRUE(wxFileName::FileExists(index));
    EXPECT_EQ(wxFileName::GetSize(index), 0u);

    const wxString missing = folder + "/missing.index";
    EXPECT_TRUE(ConsumeRecoveryIndex(missing).empty());
    EXPECT_FALSE(wxFileName::FileExists(missing));
}

TEST(Startup, LastDocumentsSkipMissingFilesAndCountTheIndexInTheFullList)
{
    const wxString folder = MakeTestFolder();
    const wxString missing = folder + "/gone.orvane";
    const wxString second = MakeFile(folder, "two.orvane");
    const wxString third = MakeFile(folder, "three.orvane");
    ScopedPref load_last("Load last document", true);
    ScopedPref paths("Last document path", missing + "\r\n" + second + "\n\n" + third);
    ScopedPref index("Last document index", 0);

    StartupWork work;
    CollectStartupDocuments(wxString(), GetPrefs(), work);
    EXPECT_EQ(Paths(work.documents), (std::vector<wxString>{second, third}));
    EXPECT_EQ(work.document_to_select, missing);

    StartupWork out_of_range;
    ScopedPref far("Last document index", 3);
    CollectStartupDocuments(wxString(), GetPrefs(), out_of_range);
    EXPECT_EQ(out_of_range.document_to_select, "");

    StartupWork named;
    CollectStartupDocuments("/somewhere/named.fountain", GetPrefs(), named);
    EXPECT_EQ(Paths(named.documents), (std::vector<wxString>{"/somewhere/named.fountain"}));
    EXPECT_EQ(named.document_to_select, "");
}

TEST(Startup, RecoveryLinesBringOneMessageAndTheirCopiesOpenLast)
{
    const wxString folder = MakeTestFolder();
    const wxString document = MakeFile(folder, "doc.orvane");
    const wxString copy1 = MakeFile(folder, "a-1.orvane.autosave");
    const wxString copy2 = MakeFile(folder, "b-2.orvane.autosave");
    StartupWork work;
    work.documents.push_back({document, false, false, {}});
    work.recovery_lines.Add("/x/a.orvane\t" + copy1);
    work.recovery_lines.Add("no tab");
    work.recovery_lines.Add("/x/b.orvane\t" + copy2);
    FakeNotebook notebook;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunStartupWork(work, notebook, true);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Unsaved Work Found");
    EXPECT_EQ(answers.Messages()[0].message,
              "Orvane did not shut down correctly last time. Any unsaved work will be recovered.");
    EXPECT_EQ(notebook.opened, (std::vector<wxString>{document, copy1, copy2}));
    EXPECT_TRUE(work.recovery_lines.empty());
    // Each copy brings the path of the document it was made of.
    ASSERT_EQ(notebook.requests.size(), 3u);
    EXPECT_FALSE(notebook.requests[0].recovery);
    EXPECT_TRUE(notebook.requests[1].recovery);
    EXPECT_EQ(notebook.requests[1].original_path, "/x/a.orvane");
    EXPECT_EQ(notebook.requests[2].original_path, "/x/b.orvane");

    // An untitled document's line has no path before its TAB.
    StartupWork untitled;
    untitled.recovery_lines.Add("\t" + copy1);
    FakeNotebook second;
    answers.AnswerNextMessage(wxID_OK);
    RunStartupWork(untitled, second, true);
    ASSERT_EQ(second.requests.size(), 1u);
    EXPECT_EQ(second.requests[0].path, copy1);
    EXPECT_TRUE(second.requests[0].recovery);
    EXPECT_EQ(second.requests[0].original_path, "");
}

TEST(Startup, OneFailedRecoveryCopyKeepsTheLaterCopies)
{
    const wxString folder = MakeTestFolder();
    const wxString first = MakeFile(folder, "first.orvane");
    const wxString second = MakeFile(folder, "second.orvane");
    const wxString copy1 = MakeFile(folder, "a-1.orvane.autosave");
    const wxString copy2 = MakeFile(folder, "b-2.orvane.autosave");
    StartupWork work;
    work.documents = {{first, false, false, {}}, {second, false, false, {}}};
    work.recovery_lines.Add("/x/a.orvane\t" + copy1);
    work.recovery_lines.Add("/x/b.orvane\t" + copy2);
    FakeNotebook notebook;
    notebook.failing = {first, copy1};
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunStartupWork(work, notebook, true);
    // The failed document drops the next document, never a recovery copy.
    EXPECT_EQ(notebook.opened, (std::vector<wxString>{first, copy1, copy2}));
}

TEST(Startup, StartPageOrNewDocumentOnlyWhenNoDocumentOpened)
{
    const wxString folder = MakeTestFolder();
    const struct {
        bool show_start_page;
        bool with_document;
        int start_pages;
        int untitled;
    } cases[] = {
        {true, false, 1, 0},
        {false, false, 0, 1},
        {true, true, 0, 0},
    };
    for (const auto& c : cases) {
        StartupWork work;
        work.startup_step_pending = true;
        if (c.with_document)
            work.documents.push_back({MakeFile(folder, "one.orvane"), false, false, {}});
        work.documents.push_back({folder + "/does-not-exist.orvane", false, false, {}});
        FakeNotebook notebook;
        RunStartupWork(work, notebook, c.show_start_page);
        EXPECT_EQ(notebook.start_pages, c.start_pages);
        EXPECT_EQ(notebook.untitled, c.untitled);
        EXPECT_FALSE(work.startup_step_pending);
    }
}

TEST(Startup, TheSplashComesFirstAndHandsTheStartupStepBack)
{
    const wxString folder = MakeTestFolder();
    const struct {
        bool show_start_page;
        bool handed;
        int start_pages;
        int untitled;
    } cases[] = {
        {true, true, 1, 0},
        {false, true, 0, 1},
    };
    for (const auto& c : cases) {
        StartupWork work;
        work.startup_step_pending = true;
        work.splash_pending = true;
        FakeNotebook notebook;
        RunStartupWork(work, notebook, c.show_start_page);
        // Only the splash: the start page or new document waits for it.
        EXPECT_EQ(notebook.splashes, 1);
        EXPECT_EQ(notebook.handed_to_splash, c.handed);
        EXPECT_EQ(notebook.start_pages + notebook.untitled, 0);
        EXPECT_FALSE(work.splash_pending);
        EXPECT_FALSE(work.startup_step_pending);
        // The closed splash hands the step back; the next idle time does it.
        notebook.splash_showing = false;
        work.startup_step_pending = notebook.handed_to_splash;
        RunStartupWork(work, notebook, c.show_start_page);
        EXPECT_EQ(notebook.splashes, 1);
        EXPECT_EQ(notebook.start_pages, c.start_pages);
        EXPECT_EQ(notebook.untitled, c.untitled);
    }
}

// At a first start the splash fades in at once: the backup reminder waits
// until it has gone (a modal notice would hold the fade back), and comes
// before the start page or new document the splash handed back. Idle times
// while the splash shows do nothing.
TEST(Startup, TheBackupReminderWaitsForTheSplashAndPrecedesTheStartPage)
{
    for (const bool show_start_page : {true, false}) {
        StartupWork work;
        work.startup_step_pending = true;
        work.splash_pending = true;
        work.backup_reminder_pending = true;
        FakeNotebook notebook;
        RunStartupWork(work, notebook, show_start_page);
        EXPECT_EQ(notebook.splashes, 1);
        EXPECT_EQ(notebook.reminders, 0);
        EXPECT_TRUE(work.backup_reminder_pending);
        RunStartupWork(work, notebook, show_start_page);
        EXPECT_EQ(notebook.reminders, 0);

        notebook.splash_showing = false;
        work.startup_step_pending = notebook.handed_to_splash;
        RunStartupWork(work, notebook, show_start_page);
        EXPECT_EQ(notebook.splashes, 1);
        EXPECT_EQ(notebook.reminders, 1);
        EXPECT_EQ(notebook.reminders_over_splash, 0);
        EXPECT_EQ(notebook.start_pages + notebook.untitled, 1);
        EXPECT_EQ(notebook.steps_before_reminder, 0);
        EXPECT_FALSE(work.backup_reminder_pending);
    }
}

// A notice or the splash never holds up or hides the script the writer
// asked for: the documents open first, the backup reminder follows, and no
// splash comes over an opened document.
TEST(Startup, TheNamedScriptOpensBeforeTheReminderAndWithoutASplash)
{
    const wxString folder = MakeTestFolder();
    const wxString script = MakeFile(folder, "named.orvane");
    StartupWork work;
    work.startup_step_pending = true;
    work.splash_pending = true;
    work.backup_reminder_pending = true;
    CollectStartupDocuments(script, GetPrefs(), work);
    FakeNotebook notebook;
    RunStartupWork(work, notebook, true);
    EXPECT_EQ(notebook.opened, (std::vector<wxString>{script}));
    EXPECT_EQ(notebook.reminders, 1);
    EXPECT_EQ(notebook.opened_after_reminder, 0);
    EXPECT_EQ(notebook.splashes, 0);
    EXPECT_EQ(notebook.start_pages + notebook.untitled, 0);
    EXPECT_FALSE(work.splash_pending);
    EXPECT_FALSE(work.backup_reminder_pending);
}

// What the writer named is always tried (the notebook asks for a password
// or says why it cannot open it); a protected document of the last session
// stays closed and is named in one notice, and the others still open.
TEST(Startup, NamedDocumentsAreAlwaysTriedAndProtectedOnesOfTheLastSessionAreNamed)
{
    const wxString folder = MakeTestFolder();
    const struct {
        const char* name;
        bool exists;
    } named_cases[] = {
        {"locked.orvane", true},
        {"missing.orvane", false},
        {"", false},  // the folder itself
    };
    for (const auto& c : named_cases) {
        const wxString path = c.exists ? MakeFile(folder, c.name) : folder + "/" + c.name;
        StartupWork work;
        CollectStartupDocuments(path, GetPrefs(), work);
        FakeNotebook notebook;
        notebook.protected_files = {path};
        RunStartupWork(work, notebook, true);
        ASSERT_EQ(notebook.requests.size(), 1u) << c.name;
        EXPECT_TRUE(notebook.requests[0].named);
    }

    const wxString locked1 = MakeFile(folder, "locked1.orvane");
    const wxString open = MakeFile(folder, "open.orvane");
    const wxString locked2 = MakeFile(folder, "locked2.orvane");
    ScopedPref load_last("Load last document", true);
    ScopedPref paths("Last document path", locked1 + "\n" + open + "\n" + locked2);
    StartupWork work;
    CollectStartupDocuments(wxString(), GetPrefs(), work);
    FakeNotebook notebook;
    notebook.protected_files = {locked1, locked2};
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunStartupWork(work, notebook, true);
    EXPECT_EQ(notebook.opened, (std::vector<wxString>{open}));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find(locked1), wxNOT_FOUND);
    EXPECT_NE(answers.Messages()[0].message.Find(locked2), wxNOT_FOUND);
    EXPECT_NE(answers.Messages()[0].message.Find("password"), wxNOT_FOUND);
}

TEST(Startup, ExistingDocumentDropsTheStartupStepEvenWhenItFails)
{
    const wxString folder = MakeTestFolder();
    const wxString broken = MakeFile(folder, "broken.orvane");
    StartupWork work;
    work.startup_step_pending = true;
    work.documents.push_back({broken, false, false, {}});
    FakeNotebook notebook;
    notebook.failing = {broken};
    RunStartupWork(work, notebook, true);
    EXPECT_EQ(notebook.start_pages, 0);
    EXPECT_EQ(notebook.untitled, 0);
}

TEST(Startup, DocumentToSelectIsSelectedOnceAndForgotten)
{
    const wxString folder = MakeTestFolder();
    const wxString one = MakeFile(folder, "one.orvane");
    StartupWork work;
    work.documents.push_back({one, false, false, {}});
    work.document_to_select = one;
    FakeNotebook notebook;
    RunStartupWork(work, notebook, false);
    EXPECT_EQ(notebook.selected, one);
    EXPECT_EQ(work.document_to_select, "");
}

}  // namespace
