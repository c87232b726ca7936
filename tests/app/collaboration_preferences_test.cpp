// The collaboration relay's address and port and the security word in the
// Preferences dialog: they show what is set (the word hidden), OK writes
// them and Cancel leaves them.
#include "app/commandids.h"
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "prefs/prefpanel.h"

#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

class CollaborationPreferencesTest : public FrameCommandsFixture {
protected:
    // Runs the dialog modally and presses its OK button.
    static void PressOk(PrefPanel& panel)
    {
        EXPECT_EQ(RunWithSimulator(panel, {[&panel] {
                                       wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                       panel.ProcessWindowEvent(ok);
                                   }}),
                  wxID_OK);
    }

    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
    ScopedPref port{"Collaboration/Port", 2200L};
    ScopedPref word{"Collaboration/Security word", ""};
};

TEST_F(CollaborationPreferencesTest, TheFieldsShowTheSettingsAndOkOrCancelDecides)
{
    {
        PrefPanel panel(frame, PrefPanel::kCollaborationPage);
        EXPECT_EQ(panel.GetNotebook()->GetSelection(), PrefPanel::kCollaborationPage);
        EXPECT_EQ(panel.GetRelayAddress()->GetValue(), "127.0.0.1");
        EXPECT_EQ(panel.GetRelayPort()->GetValue(), 2200);
        EXPECT_EQ(panel.GetSecurityWord()->GetValue(), "");
        EXPECT_TRUE(panel.GetSecurityWord()->HasFlag(wxTE_PASSWORD));
        // No word set: there is none to fall back on.
        EXPECT_EQ(Collaboration::SecurityWord(), "");

        panel.GetRelayAddress()->ChangeValue("  relay.example.org ");
        panel.GetRelayPort()->SetValue(2300);
        panel.GetSecurityWord()->ChangeValue("juniper");
        PressOk(panel);
    }
    EXPECT_EQ(Collaboration::ServerHost(), "relay.example.org");
    EXPECT_EQ(Collaboration::ServerPort(), 2300);
    EXPECT_EQ(Collaboration::SecurityWord(), "juniper");

    // Cancel leaves them; an emptied address goes back to the default.
    {
        PrefPanel panel(frame, PrefPanel::kCollaborationPage);
        EXPECT_EQ(panel.GetSecurityWord()->GetValue(), "juniper");
        panel.GetRelayAddress()->ChangeValue("elsewhere");
    }
    EXPECT_EQ(Collaboration::ServerHost(), "relay.example.org");
    {
        PrefPanel panel(frame, PrefPanel::kCollaborationPage);
        panel.GetRelayAddress()->ChangeValue(" ");
        panel.GetSecurityWord()->ChangeValue("");
        PressOk(panel);
    }
    EXPECT_EQ(GetPrefs().GetString("Collaboration/Server"), "127.0.0.1");
    EXPECT_EQ(Collaboration::SecurityWord(), "");
}

// The real dialog from the Preferences command: the writer picks the page,
// types the address and the word and clicks OK.
TEST_F(CollaborationPreferencesTest, TypingTheServerAndWordInTheRealDialogSetsThem)
{
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) -> int {
        auto* panel = dynamic_cast<PrefPanel*>(&dialog);
        if (panel == nullptr)
            return wxID_CANCEL;
        wxUIActionSimulator sim;
        return RunWithSimulator(
            dialog, {[panel] { panel->GetNotebook()->SetSelection(PrefPanel::kCollaborationPage); },
                     [panel] {
                         panel->GetRelayAddress()->SetFocus();
                         panel->GetRelayAddress()->SelectAll();
                     },
                     [&sim] { sim.Text("10.0.0.7"); },
                     [] {}, [] {}, [] {}, [] {},
                     [panel] { panel->GetSecurityWord()->SetFocus(); },
                     [&sim] { sim.Text("juniper"); },
                     [] {}, [] {}, [] {}, [] {},
                     [&sim, &dialog] {
                         sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK)));
                         sim.MouseClick();
                     }});
    });
    Run(wxID_PREFERENCES);
    EXPECT_EQ(GetPrefs().GetString("Collaboration/Server"), "10.0.0.7");
    EXPECT_EQ(GetPrefs().GetString("Collaboration/Security word"), "juniper");
    EXPECT_EQ(GetPrefs().GetInt("Collaboration/Port"), 2200);
}

}  // namespace
