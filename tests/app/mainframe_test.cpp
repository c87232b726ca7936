// The main window on the test display: its panes and layout, every command
// identifier reaching a handler, the first idle time's recovery offer and
// documents, closing with unsaved work, and keys pressed on the real
// window that change the model and the file.
#include "app/commandids.h"
#include "app/launch.h"
#include "foundation/globalhook.h"
#include "foundation/webaddress.h"
#include "app/mainframe.h"
#include "chrome/toolbarpanel.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/testhook.h"
#include "harness/main_frame_on_display.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace {

// The line that opens this process's own entries in the recovery index.
wxString OwnLine()
{
    return wxString::Format("instance %lu\r\n", wxGetProcessId());
}

// Answers every message box and dialog with Cancel and counts them.
class CancelEverything : public ModalTestHook {
public:
    CancelEverything() : m_previous(GlobalHook<ModalTestHook>::Set(this)) {}
    ~CancelEverything() override { GlobalHook<ModalTestHook>::Set(m_previous); }
    int AnswerMessageBox(const MessageBoxRequest&) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    int RunModal(wxDialog&) override
    {
        ++shown;
        return wxID_CANCEL;
    }
    int shown = 0;

private:
    ModalTestHook* m_previous;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainFrameOnDisplay(previous_factory);
        folder = MakeTestFolder();
    }
    void TearDown() override
    {
        CloseMainFrameOnDisplay(frame, previous_factory);
    }

    wxString MakeNativeFile(const wxString& name, const std::string& text)
    {
        const wxString path = folder + "/" + name;
        Document document(frame, "maker");
        FillScreenplay(*document.GetScreenplay(), {{Element::Action, text}});
        EXPECT_TRUE(document.Save(path));
        return path;
    }

    void RunIdle()
    {
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
        // The start-up work an idle time posts runs after it.
        wxTheApp->ProcessPendingEvents();
    }

    DocumentViewFactory previous_factory;
    MainFrame* frame = nullptr;
    wxString folder;
};

TEST_F(MainFrameTest, FrameBuildsItsPanesAndStartsWithTheEmptyPage)
{
    for (const char* name : {"find_panel", "document_notebook", "toolbar_panel", "format_notebook",
                             "navigator_notebook"})
        EXPECT_TRUE(frame->Panes().GetAuiManager().GetPane(name).IsOk()) << name;
    EXPECT_FALSE(frame->Panes().GetAuiManager().GetPane("find_panel").IsShown());
    EXPECT_TRUE(frame->IsReady());
    EXPECT_EQ(GetMainWindow(), frame);
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageText(0), "(No document)");
    EXPECT_EQ(frame->GetScriptViewer(), nullptr);
    EXPECT_EQ(frame->GetScreenplay(), nullptr);
    EXPECT_EQ(frame->GetFormatNotebook()->GetPageCount(), 4u);
    EXPECT_EQ(frame->GetNavigatorNotebook()->GetPageCount(), 1u);
}

// A window the manager has yet to maximise is not drawn at its stored size:
// it stays frozen through size events at that size, and is drawn once the
// wait runs out when no manager enlarges it (as here, with no manager); a
// window that is not to grow is drawn at once.
TEST_F(MainFrameTest, TheFirstShowingStaysFrozenUntilTheWindowHasItsSize)
{
    frame->Freeze();
    frame->ThawAfterFirstShow(false);
    EXPECT_FALSE(frame->IsFrozen());

    frame->Freeze();
    frame->ThawAfterFirstShow(true);
    EXPECT_TRUE(frame->IsFrozen());
    wxSizeEvent size(frame->GetSize(), frame->GetId());
    size.SetEventObject(frame);
    frame->ProcessWindowEvent(size);
    EXPECT_TRUE(frame->IsFrozen()) << "drawn at the size it was shown with";
    const wxStopWatch watch;
    while (frame->IsFrozen() && watch.Time() < MainFrame::kFirstShowWaitMs * 5) {
        wxMilliSleep(20);
        wxTheApp->Yield(true);
    }
    EXPECT_FALSE(frame->IsFrozen()) << "still frozen with no manager to maximise it";
    EXPECT_FALSE(frame->IsAwaitingFirstSize());
}

TEST_F(MainFrameTest, LayoutMarkerTurnsTheToolbarAndNeverReachesTheDockingManager)
{
    bool vertical = false;
    EXPECT_EQ(StripToolbarMarker(wxString("a|") + kVerticalToolbarMarker + "b|", vertical), "a|b|");
    EXPECT_TRUE(vertical);
    EXPECT_EQ(StripToolbarMarker("a|b|", vertical), "a|b|");
    EXPECT_FALSE(vertical);

    // A layout the docking manager rejects still sets the orientation.
    EXPECT_FALSE(frame->Panes().LoadLayout(wxString("nonsense|") + kVerticalToolbarMarker, false));
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxVERTICAL);
    const wxString saved = frame->Panes().SaveLayout();
    EXPECT_TRUE(saved.EndsWith(kVerticalToolbarMarker));
    EXPECT_FALSE(frame->Panes().LoadLayout("", false));
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxHORIZONTAL);
    EXPECT_TRUE(frame->Panes().LoadLayout(saved, true));
    EXPECT_EQ(frame->Panes().GetToolBarPanel()->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(frame->Panes().GetLayoutForPrefs(), frame->Panes().SaveLayout());
}

TEST_F(MainFrameTest, ClosingTheWindowStoresItsLayout)
{
    frame->Panes().LoadLayout(frame->Panes().SaveLayout() + kVerticalToolbarMarker, true);
    delete frame;
    frame = nullptr;
    const wxString stored = GetPrefs().GetString("Application window/Layout");
    EXPECT_TRUE(stored.Contains("name=document_notebook;"));
    EXPECT_TRUE(stored.Contains("name=toolbar_panel;"));
    EXPECT_TRUE(stored.EndsWith(kVerticalToolbarMarker));
    GetPrefs().SetString("Application window/Layout", "");
}

TEST_F(MainFrameTest, MovingAndResizingStoreTheWindowRectangle)
{
    ScopedPref maximized("Application window/Maximized", false);
    frame->SetSize(wxRect(60, 70, 900, 640));
    SettleEvents();
    const wxRect rect = frame->GetScreenRect();
    EXPECT_EQ(GetPrefs().GetInt("Application window/Xpos"), rect.x);
    EXPECT_EQ(GetPrefs().GetInt("Application window/Ypos"), rect.y);
    EXPECT_EQ(GetPrefs().GetInt("Application window/Width"), rect.width);
    EXPECT_EQ(GetPrefs().GetInt("Application window/Height"), rect.height);
    EXPECT_EQ(rect.width, 900);
}

// Only the rectangle of the normal window on the screen is stored: a window
// that is hidden (being mapped or taken down) stores nothing, so no passing
// size replaces the one the writer chose. (Sizes too small to use, which the
// toolkit's minimum keeps this window from, are refused at start-up.)
TEST_F(MainFrameTest, AHiddenWindowStoresNoRectangle)
{
    ScopedPref maximized("Application window/Maximized", false);
    frame->SetSize(wxRect(60, 70, 900, 640));
    SettleEvents();
    ASSERT_EQ(GetPrefs().GetInt("Application window/Width"), 900);
    const long height = GetPrefs().GetInt("Application window/Height");
    frame->Hide();
    frame->SetSize(wxRect(60, 70, 700, 500));
    SettleEvents();
    EXPECT_EQ(GetPrefs().GetInt("Application window/Width"), 900);
    EXPECT_EQ(GetPrefs().GetInt("Application window/Height"), height);
    EXPECT_FALSE(GetPrefs().GetBool("Application window/Maximized"));
    frame->Show();
}

TEST_F(MainFrameTest, EveryCommandReachesAHandlerWithoutADocument)
{
    CancelEverything hook;
    GetPrefs().SetStringList("Recent documents/", wxArrayString());
    // Nothing leaves the test for the desktop, and the toggled settings
    // come back.
    const LaunchRecorder launcher =
        SetLaunchRecorder([](const wxString&, const wxString&) { return true; });
    const BrowserLauncher browser = SetBrowserLauncher([](const wxString&) { return true; });
    std::vector<std::unique_ptr<ScopedPref>> toggled;
    for (const char* name : {"Spell checking", "Smart quotes", "Center typing",
                             "Always show ruler", "Show scroll bars"})
        toggled.push_back(std::make_unique<ScopedPref>(name, GetPrefs().GetBool(name)));
    // The view commands store what they switch; later tests start afresh.
    ScopedPref view_mode("View mode", 1);
    ScopedPref invisibles("Show invisibles", false);
    ScopedPref full_screen("Application window/Fullscreen", false);
    ScopedPref maximized("Application window/Maximized", false);
    ScopedPref user_layout("Application window/User layout", "");
    // The pane and layout commands move the panes; the window stores its
    // layout when it closes, and the next window would start with it.
    const wxString layout = frame->Panes().SaveLayout();
    std::vector<int> ids = {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_CLOSE,
                            wxID_UNDO,    wxID_REDO, wxID_HELP, wxID_PRINT,  wxID_PAGE_SETUP,
                            wxID_ABOUT,   wxID_PREFERENCES,     wxID_FIND,   wxID_REPLACE,
                            wxID_SELECTALL, wxID_DELETE, wxID_BOLD, wxID_ITALIC,
                            wxID_UNDERLINE, wxID_JUSTIFY_LEFT};
    for (const auto& [id, entry] : frame->GetCommands().Entries()) {
        if (id >= ID_COMMAND_FIRST && id <= ID_COMMAND_LAST)
            ids.push_back(id);
    }
    for (const int id : ids) {
        if (id == wxID_NEW)
            continue;  // makes a document; checked below
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        EXPECT_TRUE(frame->ProcessWindowEvent(command)) << id;
    }
    EXPECT_EQ(frame->GetScriptViewer(), nullptr);
    SetLaunchRecorder(launcher);
    SetBrowserLauncher(browser);
    wxCommandEvent button(wxEVT_BUTTON, ID_FULL_SCREEN_MINIMAL);
    EXPECT_TRUE(frame->ProcessWindowEvent(button));

    wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
    ASSERT_TRUE(frame->ProcessWindowEvent(make_new));
    ASSERT_NE(frame->GetScreenplay(), nullptr);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageText(0), "Untitled");
    frame->Panes().LoadLayout(layout, true);
}

TEST_F(MainFrameTest, FirstIdleOffersRecoveryAndTheCopyKeepsItsDocumentsNameAndPath)
{
    const wxString copy = MakeNativeFile("Pilot-20261213093000.orvane.autosave", "Recovered.");
    StartupWork& work = frame->GetStartupWork();
    work.recovery_lines.Add(folder + "/Pilot.orvane\t" + copy);
    work.recovery_lines.Add("a line without its tab");
    work.startup_step_pending = true;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunIdle();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Unsaved Work Found");
    Document* document = frame->Panes().GetNotebook()->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_EQ(document->GetFilePath(), folder + "/Pilot.orvane");
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    EXPECT_TRUE(frame->HaveStartupDocumentsOpened());
    // Later idle times find nothing more to do.
    RunIdle();
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
}

// Typing in an untitled document and the autosave timer's tick: no dialog
// opens (keys would go into its file name), and the recovery copy and its
// index line are written, so a crash loses nothing.
TEST_F(MainFrameTest, AutosaveOfAnUntitledDocumentOpensNothingAndWritesItsRecoveryCopy)
{
    ScopedPref autosave("Autosave", true);
    frame->Raise();
    wxCommandEvent new_document(wxEVT_MENU, wxID_NEW);
    ASSERT_TRUE(frame->ProcessWindowEvent(new_document));
    ScriptViewer* view = frame->GetScriptViewer();
    Document* document = frame->Panes().GetNotebook()->GetCurrentDocument();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(document->GetFilePath().empty());
    view->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Text("fade in");
    SettleEvents();
    ASSERT_EQ(document->GetScreenplay()->root->GetText().Lower(), "fade in");
    document->last_autosave_time = 0;  // the document was made minutes ago

    CancelEverything nobody;
    StepTimer(view->GetAutosaveTimer());
    sim.Text(" on");
    SettleEvents();
    EXPECT_EQ(nobody.shown, 0) << "autosave opened a window";
    EXPECT_EQ(document->GetScreenplay()->root->GetText().Lower(), "fade in on");
    EXPECT_TRUE(document->GetFilePath().empty());
    const wxString copy = document->last_autosave_path;
    ASSERT_TRUE(wxFileName::FileExists(copy));
    wxString index;
    ASSERT_TRUE(wxFile(RecoveryIndexPath()).ReadAll(&index, wxConvUTF8));
    EXPECT_EQ(index, OwnLine() + "\t" + copy + "\r\n");
    Document reread(frame, "reread");
    ASSERT_TRUE(reread.LoadAutosave(copy));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText().Lower(), "fade in");
    document->SetModified(false);
}

TEST_F(MainFrameTest, OpenCommandOpensTheChosenFileIntoAFurtherTab)
{
    const wxString first = MakeNativeFile("first.orvane", "One.");
    const wxString second = MakeNativeFile("second.orvane", "Two.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(first));
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&second](wxDialog& dialog) {
        TakeChooserPath(static_cast<wxFileDialog&>(dialog), second);
        return wxID_OK;
    });
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    ASSERT_TRUE(frame->ProcessWindowEvent(open));
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetCurrentDocument()->GetFilePath(), second);
    EXPECT_EQ(GetPrefs().GetStringList("Recent documents/")[0], second);
}

TEST_F(MainFrameTest, ClosingWithUnsavedWorkAsksAndCancelKeepsTheWindow)
{
    const wxString path = MakeNativeFile("unsaved.orvane", "Text.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    frame->GetScreenplay()->SetModified(true);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(frame->Close(false));
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(frame->GetScreenplay(), nullptr);
    frame->GetScreenplay()->SetModified(false);
}

TEST_F(MainFrameTest, ExitClosesEveryDocumentAndThenTheWindow)
{
    const wxString path = MakeNativeFile("exit.orvane", "Text.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    ASSERT_TRUE(frame->ProcessWindowEvent(exit));
    for (int i = 0; i < 20 && gMainFrame != nullptr; ++i)
        SettleEvents();
    ASSERT_EQ(gMainFrame, nullptr);
    frame = nullptr;
    EXPECT_EQ(GetMainWindow(), nullptr);
    EXPECT_EQ(GetPrefs().GetString("Last document path"), path);
}

TEST_F(MainFrameTest, ExitStoresTheOpenDocumentListOnce)
{
    const wxString path = MakeNativeFile("kept.orvane", "Kept.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    ASSERT_TRUE(frame->CloseAllForExit());
    ASSERT_EQ(GetPrefs().GetString("Last document path"), path);
    frame->Panes().GetNotebook()->ShowEmptyPage();
    EXPECT_TRUE(frame->CloseAllForExit());
    EXPECT_EQ(GetPrefs().GetString("Last document path"), path);
}

// Keys pressed on the real window: Ctrl+N makes a document, Ctrl+W closes
// it, and Ctrl+S writes the current document's changes to its file.
TEST_F(MainFrameTest, ShortcutKeysOnTheWindowChangeTheModelAndTheFile)
{
    const wxString path = MakeNativeFile("keys.orvane", "Before.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    frame->Raise();
    SettleEvents();
    frame->GetScriptViewer()->SetFocus();
    SettleEvents();

    wxUIActionSimulator sim;
    sim.Char('n', wxMOD_CONTROL);
    SettleEvents();
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetCurrentDocument()->GetName(), "Untitled");

    sim.Char('w', wxMOD_CONTROL);
    SettleEvents();
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    Document* document = frame->Panes().GetNotebook()->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetFilePath(), path);

    FillScreenplay(*document->GetScreenplay(), {{Element::Action, "After."}});
    document->SetModified(true);
    frame->GetScriptViewer()->SetFocus();
    SettleEvents();
    sim.Char('s', wxMOD_CONTROL);
    SettleEvents();
    EXPECT_FALSE(document->IsModified());
    Document reread(frame, "reread");
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.GetScreenplay()->root->GetText(), "After.");
}

}  // namespace

TEST_F(MainFrameTest, CreatePdfCommandWritesTheCurrentScriptToTheChosenFile)
{
    const wxString path = MakeNativeFile("pilot.orvane", "The door opens.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    const wxString pdf = folder + "/pilot.pdf";
    ScopedModalAnswers answers;
    // The output choices first, then the file.
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    answers.AnswerNextDialog([&pdf](wxDialog& dialog) {
        auto& files = static_cast<wxFileDialog&>(dialog);
        TakeChooserPath(files, pdf);
        return wxID_OK;
    });
    wxCommandEvent create(wxEVT_MENU, ID_CREATE_PDF);
    ASSERT_TRUE(frame->ProcessWindowEvent(create));
    EXPECT_TRUE(answers.Messages().empty());
    wxFile file(pdf);
    ASSERT_TRUE(file.IsOpened());
    char head[5] = {};
    ASSERT_EQ(file.Read(head, 4), 4);
    EXPECT_STREQ(head, "%PDF");
}

namespace {

TEST_F(MainFrameTest, CloseThatCannotBeVetoedAutosavesFirst)
{
    const wxString path = MakeNativeFile("ending.orvane", "Unsaved words.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    Document* document = frame->Panes().GetNotebook()->GetCurrentDocument();
    document->SetModified(true);
    ASSERT_TRUE(frame->Panes().GetNotebook()->NewUntitled());
    Document* untitled = frame->Panes().GetNotebook()->GetCurrentDocument();
    untitled->SetModified(true);
    CancelEverything nobody;
    frame->Close(true);
    EXPECT_EQ(nobody.shown, 0) << "nobody is left to answer a question";
    ASSERT_FALSE(document->last_autosave_path.empty());
    EXPECT_TRUE(wxFileName::FileExists(document->last_autosave_path));
    ASSERT_FALSE(untitled->last_autosave_path.empty());
    wxString index;
    ASSERT_TRUE(wxFile(RecoveryIndexPath()).ReadAll(&index, wxConvUTF8));
    EXPECT_EQ(index, OwnLine() + path + "\t" + document->last_autosave_path + "\r\n\t" +
                         untitled->last_autosave_path + "\r\n");
    for (int i = 0; i < 20 && gMainFrame != nullptr; ++i)
        SettleEvents();
    frame = nullptr;
}

TEST_F(MainFrameTest, SaveAsCommandSavesUnderTheChosenName)
{
    const wxString path = MakeNativeFile("draft.orvane", "Text.");
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    const wxString target = folder + "/renamed.orvane";
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&target](wxDialog& dialog) {
        auto& files = static_cast<wxFileDialog&>(dialog);
        files.Show();
        TakeChooserPath(files, target);
        files.Hide();
        return wxID_OK;
    });
    wxCommandEvent save_as(wxEVT_MENU, wxID_SAVEAS);
    ASSERT_TRUE(frame->ProcessWindowEvent(save_as));
    EXPECT_TRUE(wxFileName::FileExists(target));
    EXPECT_EQ(frame->Panes().GetNotebook()->GetCurrentDocument()->GetFilePath(), target);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageText(0), "renamed");
}

}  // namespace
