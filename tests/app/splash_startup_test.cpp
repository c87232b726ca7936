// The main window's start-up on the real window: the splash screen comes
// before the start page or the new untitled document, which wait for it to
// close, and opening a menu or a document dismisses it; a script named on
// the command line opens first, whatever notices follow, and asks for its
// password.
#include "app/frame_commands_fixture.h"
#include "chrome/splashscreen.h"
#include "chrome/startpage.h"
#include "foundation/nativewindow.h"
#include "documents/passworddialog.h"
#include "foundation/folders.h"
#include "harness/modal_answers.h"
#include "harness/password_entry.h"
#include "harness/scoped_pref.h"

#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cerrno>
#include <functional>
#include <vector>

namespace {

class SplashStartupTest : public ResourceFrameCommandsFixture {
protected:
    void RunIdle()
    {
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
        // The start-up work an idle time posts runs after it.
        wxTheApp->ProcessPendingEvents();
    }

    // The first idle time with the splash and the start-up step due.
    SplashScreen* StartWithSplash()
    {
        StartupWork& work = frame->GetStartupWork();
        work.splash_pending = true;
        work.startup_step_pending = true;
        RunIdle();
        return frame->GetTransientWindow();
    }

    // Answers the next dialog, noting whether it was the start page.
    void ExpectStartPage(ScopedModalAnswers& answers)
    {
        answers.AnswerNextDialog([this](wxDialog& dialog) {
            start_pages += dynamic_cast<VLStartPage*>(&dialog) != nullptr;
            return wxID_CANCEL;
        });
    }

    // A native document protected by the password.
    wxString MakeProtected(const wxString& name, const wxString& password)
    {
        const wxString path = folder + "/" + name;
        Document document(frame, "maker");
        FillScreenplay(*document.GetScreenplay(), {{Element::Action, "Locked words."}});
        document.SetPassword(password, wxString());
        EXPECT_TRUE(document.Save(path));
        return path;
    }

    int start_pages = 0;
};

void SettleKeys()
{
    for (int i = 0; i < 5; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

TEST_F(SplashStartupTest, TheStartPageOrNewDocumentComesOnlyAfterTheSplashHasClosed)
{
    for (const bool show_start_page : {true, false}) {
        ScopedPref start_page("Show start page", show_start_page);
        start_pages = 0;
        frame->GetStartupWork() = StartupWork();
        SplashScreen* splash = StartWithSplash();
        ASSERT_NE(splash, nullptr);
        EXPECT_TRUE(splash->GetStartPageAfterClose());
        EXPECT_FALSE(frame->GetStartupWork().startup_step_pending);
        // Idle times while it shows do nothing more (no modal is answered).
        RunIdle();
        EXPECT_TRUE(frame->Panes().GetNotebook()->IsEmptyPageShown());

        splash->OnShowTimer();
        splash->OnOpacityTimer();
        splash->OnHoldTimer();
        splash->OnHoldTimer();
        for (int tick = 0; tick < 7; ++tick)
            splash->OnOpacityTimer();
        EXPECT_EQ(frame->GetTransientWindow(), nullptr);
        EXPECT_TRUE(frame->GetStartupWork().startup_step_pending);

        ScopedModalAnswers answers;
        if (show_start_page)
            ExpectStartPage(answers);
        RunIdle();
        EXPECT_EQ(start_pages, show_start_page ? 1 : 0);
        EXPECT_EQ(frame->Panes().GetNotebook()->IsEmptyPageShown(), show_start_page);
        EXPECT_FALSE(frame->GetStartupWork().startup_step_pending);
        if (!show_start_page)
            frame->Panes().GetNotebook()->CloseAllDocuments();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
}

// A dialog drawn by the toolkit whose modal loop starts inside an idle
// handler is never laid out or painted: the start-up's dialogs, the backup
// reminder first, run after the idle time that found them due.
TEST_F(SplashStartupTest, StartUpDialogsRunOutsideTheIdleHandler)
{
    ScopedPref start_page("Show start page", true);
    frame->GetStartupWork() = StartupWork();
    frame->GetStartupWork().backup_reminder_pending = true;
    frame->GetStartupWork().startup_step_pending = true;
    ScopedModalAnswers answers;
    std::vector<bool> in_idle;
    for (int i = 0; i < 2; ++i) {
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            in_idle.push_back(frame->IsHandlingIdle());
            start_pages += dynamic_cast<VLStartPage*>(&dialog) != nullptr;
            // The idle time of the dialog's own loop starts nothing more.
            RunIdle();
            return wxID_CANCEL;
        });
    }
    RunIdle();
    EXPECT_EQ(in_idle, (std::vector<bool>{false, false}));
    EXPECT_EQ(start_pages, 1);
    EXPECT_FALSE(frame->GetStartupWork().backup_reminder_pending);
}

// At a first start the splash fades in before anything asks the writer:
// the backup reminder comes once it has closed, then the start page.
TEST_F(SplashStartupTest, TheBackupReminderComesAfterTheSplashAndBeforeTheStartPage)
{
    ScopedPref start_page("Show start page", true);
    frame->GetStartupWork() = StartupWork();
    frame->GetStartupWork().backup_reminder_pending = true;
    std::vector<wxString> dialogs;
    ScopedModalAnswers answers;
    for (int i = 0; i < 2; ++i) {
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            dialogs.push_back(dynamic_cast<VLStartPage*>(&dialog) != nullptr ? "start page"
                                                                               : dialog.GetTitle());
            EXPECT_EQ(frame->GetTransientWindow(), nullptr) << "a dialog over the splash";
            return wxID_CANCEL;
        });
    }
    // Any dialog here would be answered by the first answer: none comes.
    SplashScreen* splash = StartWithSplash();
    ASSERT_NE(splash, nullptr);
    RunIdle();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(frame->GetStartupWork().backup_reminder_pending);

    splash->OnShowTimer();
    splash->Close(true);
    RunIdle();
    EXPECT_EQ(dialogs, (std::vector<wxString>{"Back Up Your Work", "start page"}));
    EXPECT_FALSE(frame->GetStartupWork().backup_reminder_pending);
    SettleKeys();
}

TEST_F(SplashStartupTest, OpeningAMenuDismissesTheSplashAndTheStartPageFollows)
{
    ScopedPref start_page("Show start page", true);
    ASSERT_NE(StartWithSplash(), nullptr);
    wxMenu* file_menu = frame->GetMenuBar()->GetMenu(0);
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, file_menu);
    frame->ProcessWindowEvent(open);
    EXPECT_EQ(frame->GetTransientWindow(), nullptr);
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, file_menu);
    frame->ProcessWindowEvent(close);
    ScopedModalAnswers answers;
    ExpectStartPage(answers);
    RunIdle();
    EXPECT_EQ(start_pages, 1);
}

TEST_F(SplashStartupTest, OpeningADocumentDismissesTheSplashAndTheStartPageIsDropped)
{
    ScopedPref start_page("Show start page", true);
    SplashScreen* splash = StartWithSplash();
    ASSERT_NE(splash, nullptr);
    splash->OnShowTimer();
    ASSERT_TRUE(Run(wxID_NEW));
    EXPECT_EQ(frame->GetTransientWindow(), nullptr);
    // The step the splash handed back finds documents: no start page.
    RunIdle();
    EXPECT_EQ(start_pages, 0);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    EXPECT_FALSE(frame->Panes().GetNotebook()->IsEmptyPageShown());
    frame->Panes().GetNotebook()->CloseAllDocuments();
}

// The start page takes the menu's New key as its own New Document button:
// a writer who presses Ctrl+N on it gets a new script. The page runs its
// real modal loop; the key is typed on it as a writer would.
TEST_F(SplashStartupTest, CtrlNOnTheStartPageOpensANewScript)
{
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        // A page that ignores the key would wait for ever: it gives up.
        const ModalLoopGuard guard(dialog, wxID_CANCEL, 5000);
        dialog.CallAfter([&dialog] {
            SettleKeys();
            const wxRect rect = dialog.GetScreenRect();
            wxUIActionSimulator simulator;
            simulator.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + 8);
            SettleKeys();
            simulator.Char('n', wxMOD_CONTROL);
        });
        return dialog.wxDialog::ShowModal();
    });
    frame->ShowStartPage();
    ASSERT_NE(frame->GetCurrentDocument(), nullptr) << "Ctrl+N on the start page opened no script";
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    frame->Panes().GetNotebook()->CloseAllDocuments();
}

// Keys typed on the splash were meant for the main window: Ctrl+N opens a
// new script (the start page the splash held back is then dropped) and
// the words typed after it land in that script. With no window manager
// the keys go to the window under the pointer: the splash.
TEST_F(SplashStartupTest, KeysTypedOnTheSplashReachTheMainWindow)
{
    ScopedPref start_page("Show start page", true);
    SplashScreen* splash = StartWithSplash();
    ASSERT_NE(splash, nullptr);
    splash->OnShowTimer();
    SettleKeys();
    const wxRect rect = splash->GetScreenRect();
    wxUIActionSimulator simulator;
    simulator.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
    SettleKeys();
    simulator.Char('n', wxMOD_CONTROL);
    simulator.Text("fade in");
    const auto typed = [this] {
        return frame->GetScreenplay() != nullptr && CurrentText().Lower() == "fade in";
    };
    for (int i = 0; i < 100 && !typed(); ++i)
        SettleKeys();
    EXPECT_EQ(frame->GetTransientWindow(), nullptr);
    ASSERT_NE(frame->GetCurrentDocument(), nullptr) << "Ctrl+N on the splash opened no script";
    EXPECT_EQ(CurrentText().Lower(), "fade in");
    // No start page follows (an unexpected dialog fails the test).
    ScopedModalAnswers answers;
    RunIdle();
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    frame->GetCurrentDocument()->SetModified(false);
    frame->Panes().GetNotebook()->CloseAllDocuments();
}

TEST_F(SplashStartupTest, TheNamedScriptOpensBeforeTheReminderAndNoSplashCoversIt)
{
    const wxString script = MakeNative("named.orvane", {{Element::Action, "Named."}});
    StartupWork& work = frame->GetStartupWork();
    work = StartupWork();
    CollectStartupDocuments(script, GetPrefs(), work);
    work.splash_pending = true;
    work.startup_step_pending = true;
    work.backup_reminder_pending = true;
    ScopedModalAnswers answers;
    wxString open_at_reminder;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        Document* document = frame->GetCurrentDocument();
        open_at_reminder = document != nullptr ? document->GetFilePath() : "(none)";
        EXPECT_EQ(dialog.GetParent(), frame);
        return static_cast<int>(wxID_OK);
    });
    RunIdle();
    EXPECT_EQ(open_at_reminder, script);
    EXPECT_EQ(frame->GetTransientWindow(), nullptr) << "no splash over the opened script";
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    EXPECT_EQ(start_pages, 0);
    EXPECT_TRUE(frame->HaveStartupDocumentsOpened());
}

// The writer named the protected script: its password is asked and it
// opens.
TEST_F(SplashStartupTest, ProtectedScriptNamedOnTheCommandLineAsksForItsPassword)
{
    const wxString locked = MakeProtected("locked.orvane", "Hayloft");
    ASSERT_FALSE(frame->HaveStartupDocumentsOpened());
    CollectStartupDocuments(locked, GetPrefs(), frame->GetStartupWork());
    ScopedModalAnswers answers;
    answers.AnswerNextDialog(EnterPassword("Hayloft"));
    RunIdle();
    EXPECT_TRUE(answers.Messages().empty());
    Document* document = frame->GetCurrentDocument();
    ASSERT_NE(document, nullptr) << "the named script did not open";
    EXPECT_EQ(document->GetFilePath(), locked);
    EXPECT_EQ(CurrentText(), "Locked words.");
}

// Protected scripts of the last session stay closed (nobody asked for
// them by name) and are named in a notice; the others open.
TEST_F(SplashStartupTest, ProtectedScriptsOfTheLastSessionAreNamedInANotice)
{
    const wxString locked = MakeProtected("locked.orvane", "Hayloft");
    const wxString plain = MakeNative("plain.orvane", {{Element::Action, "Plain."}});
    ScopedPref load_last("Load last document", true);
    ScopedPref paths("Last document path", locked + "\n" + plain);
    ASSERT_FALSE(frame->HaveStartupDocumentsOpened());
    CollectStartupDocuments(wxString(), GetPrefs(), frame->GetStartupWork());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunIdle();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find(locked), wxNOT_FOUND);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetFilePath(), plain);
}

// Answers message boxes, noting whether the main window was on the screen
// (where the box centres on it) when each was shown.
class PlacementAnswers : public ScopedModalAnswers {
public:
    explicit PlacementAnswers(wxWindow& window) : m_window(window) {}
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        placed.push_back(IsPlacedOnScreen(m_window));
        return ScopedModalAnswers::AnswerMessageBox(box);
    }
    std::vector<bool> placed;

private:
    wxWindow& m_window;
};

// The start-up messages, a crash recovery's and a command-line file's that
// cannot be opened, come once the main window is on the screen, so that
// they are centred on it rather than put in the screen's corner; the wait
// for the window manager is bounded.
TEST_F(SplashStartupTest, StartupMessagesComeWithTheMainWindowOnTheScreen)
{
    const wxString bad = folder + "/bad.orvane";
    {
        wxFFile file(bad, "w");
        file.Write("not a document");
    }
    StartupWork& work = frame->GetStartupWork();
    work.recovery_lines.Add("/x/gone.orvane\t" + folder + "/gone.orvane.autosave");
    CollectStartupDocuments(bad, GetPrefs(), work);
    PlacementAnswers answers(*frame);
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    wxIdleEvent first_idle;
    frame->ProcessWindowEvent(first_idle);
    SettleEvents(20);
    for (int i = 0; i < 100 && answers.Messages().size() < 2; ++i)
        SettleEvents();
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].caption, "Unsaved Work Found");
    EXPECT_NE(answers.Messages()[1].message.Find(bad), wxNOT_FOUND);
    EXPECT_EQ(answers.placed, (std::vector<bool>{true, true}));

    // The wait has a bound: a window never reported on the screen does not
    // hold the start-up step for ever.
    StartupWork waiting;
    EXPECT_FALSE(StartupStepMayRun(waiting, false, 10000));
    EXPECT_FALSE(StartupStepMayRun(waiting, false, 12000));
    EXPECT_TRUE(StartupStepMayRun(waiting, false, 13000));
    EXPECT_TRUE(StartupStepMayRun(waiting, true, 13000));
}

// A folder named on the command line is no silence: the reason is told.
TEST_F(SplashStartupTest, FolderNamedOnTheCommandLineIsReported)
{
    ASSERT_FALSE(frame->HaveStartupDocumentsOpened());
    CollectStartupDocuments(folder, GetPrefs(), frame->GetStartupWork());
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    RunIdle();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find(folder), wxNOT_FOUND);
    EXPECT_NE(answers.Messages()[0].message.Find(wxSysErrorMsgStr(EISDIR)), wxNOT_FOUND);
    EXPECT_TRUE(frame->Panes().GetNotebook()->IsEmptyPageShown());
}

}  // namespace
