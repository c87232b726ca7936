// The small operations of the main window that other windows call: the
// autosave timers re-armed after Preferences, and the Format Font command
// sent on behalf of the format panel.
#include "app/commandids.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "prefs/prefpanel.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include <vector>

namespace {

class FrameOperationsTest : public FrameCommandsFixture {
protected:
    // Runs Preferences, setting autosave and its interval and pressing OK.
    void SetAutosaveInPreferences(bool on, int minutes)
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([on, minutes](wxDialog& dialog) -> int {
            auto* panel = dynamic_cast<PrefPanel*>(&dialog);
            if (panel == nullptr)
                return wxID_CANCEL;
            return RunWithSimulator(dialog, {[panel, on, minutes] {
                                        panel->GetAutosave()->SetValue(on);
                                        panel->GetAutosaveInterval()->SetValue(minutes);
                                        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                        panel->ProcessWindowEvent(ok);
                                    }});
        });
        Run(wxID_PREFERENCES);
    }

    std::vector<ScriptViewer*> Views() const
    {
        std::vector<ScriptViewer*> views;
        DocumentNotebook& notebook = *frame->Panes().GetNotebook();
        for (size_t n = 0; n < notebook.GetPageCount(); ++n)
            views.push_back(ScriptViewerOfPage(notebook.GetPage(n)));
        return views;
    }

    ScopedPref autosave{"Autosave", true};
    ScopedPref interval{"Autosave interval", 5L};
};

TEST_F(FrameOperationsTest, AutosaveSwitchedOffAndOnInPreferencesRestartsEveryDocumentsTimer)
{
    OpenNative("one.orvane", {{Element::Action, "One."}});
    OpenNative("two.orvane", {{Element::Action, "Two."}});
    ASSERT_EQ(Views().size(), 2u);

    SetAutosaveInPreferences(false, 5);
    ASSERT_FALSE(GetPrefs().GetBool("Autosave"));
    for (ScriptViewer* view : Views()) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->GetAutosaveTimer().IsRunning());
    }

    SetAutosaveInPreferences(true, 3);
    for (ScriptViewer* view : Views()) {
        EXPECT_TRUE(view->GetAutosaveTimer().IsRunning());
        EXPECT_EQ(view->GetAutosaveTimer().GetInterval(), 3 * 60000);
        EXPECT_TRUE(view->GetAutosaveTimer().IsOneShot());
    }
}

TEST_F(FrameOperationsTest, CancelledPreferencesLeaveTheTimersAlone)
{
    OpenNative("one.orvane", {{Element::Action, "One."}});
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    view->GetAutosaveTimer().Stop();
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    Run(wxID_PREFERENCES);
    EXPECT_FALSE(view->GetAutosaveTimer().IsRunning());
}

TEST_F(FrameOperationsTest, SendFontCommandRunsFormatFontBeforeItReturns)
{
    std::vector<int> seen;
    frame->Bind(
        wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); }, ID_FORMAT_FONT);
    frame->SendFontCommand();
    EXPECT_EQ(seen, std::vector<int>{ID_FORMAT_FONT});
}

}  // namespace
