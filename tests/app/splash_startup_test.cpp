// The splash screen in the main window's start-up: it comes before the
// start page or the new untitled document, which wait for it to close, and
// opening a menu or a document dismisses it.
#include "app/frame_commands_fixture.h"
#include "chrome/splashscreen.h"
#include "chrome/startpage.h"
#include "foundation/folders.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"

#include <wx/menu.h>

namespace {

class SplashStartupTest : public ResourceFrameCommandsFixture {
protected:
    void RunIdle()
    {
        wxIdleEvent idle;
        frame->ProcessWindowEvent(idle);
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

    int start_pages = 0;
};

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
        EXPECT_TRUE(frame->GetNotebook()->IsEmptyPageShown());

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
        EXPECT_EQ(frame->GetNotebook()->IsEmptyPageShown(), show_start_page);
        EXPECT_FALSE(frame->GetStartupWork().startup_step_pending);
        if (!show_start_page)
            frame->GetNotebook()->CloseAllDocuments();
        for (int i = 0; i < 5; ++i)
            wxTheApp->Yield(true);
    }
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
    EXPECT_EQ(frame->GetNotebook()->GetPageCount(), 1u);
    EXPECT_FALSE(frame->GetNotebook()->IsEmptyPageShown());
    frame->GetNotebook()->CloseAllDocuments();
}

}  // namespace
