// The windows around a shared session: the host's confirmation window for
// joiners, the status dialog and its rename, the one-time notice and the
// join dialog on the real display.
#include "app/collaborationcommands.h"
#include "collab/captured_session.h"
#include "collab/collabframe.h"
#include "collab/wire_text.h"
#include "collab/collaboration.h"
#include "collab/collaborationdialogs.h"
#include "collab/confirmcollaborator.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/notebook_fixture.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/richmsgdlg.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

class CollaborationDialogsTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        AddDocument("Pilot", {{Element::Action, "The door opens."}});
        view = ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
        ASSERT_NE(view, nullptr);
        view->SetReady(true);
        session = &Collaboration::Of(*view);
        session->CaptureWrites(&written);
    }

    void Feed(const std::string& text) { FeedFrame(*session, text); }
    // A session in the given mode with one peer "p2" called Bea.
    void StartAs(int mode, bool approved) { StartWithBea(*session, written, mode, approved); }
    static void Click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    ScriptViewer* view = nullptr;
    Collaboration* session = nullptr;
    std::vector<std::string> written;
    ScopedPref name{"Name", "Ann"};
};

TEST_F(CollaborationDialogsTest, TwoJoinersAreAnsweredOneAfterTheOther)
{
    StartAs(Collaboration::kHosting, true);
    Feed("REQUESTING/p3/" + Base64Text("Cy"));
    Feed("REQUESTING/p4/" + Base64Text("Di"));
    ConfirmCollaborator* window = session->GetConfirmWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_EQ(window->GetList()->GetCount(), 2u);
    EXPECT_EQ(window->GetList()->GetSelection(), 0);
    EXPECT_TRUE(window->GetApproveButton()->IsEnabled());

    Click(window->GetApproveButton());
    EXPECT_EQ(written, std::vector<std::string>{"APPROVE/p3"});
    ASSERT_EQ(window->GetList()->GetCount(), 1u);
    EXPECT_EQ(window->GetList()->GetString(0), "Di");
    EXPECT_EQ(window->GetIds(), std::vector<wxString>{"p4"});
    EXPECT_EQ(window->GetList()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(window->GetApproveButton()->IsEnabled());
    EXPECT_FALSE(window->GetDenyButton()->IsEnabled());
    EXPECT_TRUE(window->IsShown());

    // Nothing selected: Deny sends nothing.
    Click(window->GetDenyButton());
    EXPECT_EQ(written.size(), 1u);

    window->GetList()->SetSelection(0);
    wxCommandEvent select(wxEVT_LISTBOX, window->GetList()->GetId());
    select.SetEventObject(window->GetList());
    select.SetInt(0);
    window->GetList()->GetEventHandler()->ProcessEvent(select);
    EXPECT_TRUE(window->GetDenyButton()->IsEnabled());
    Click(window->GetDenyButton());
    EXPECT_EQ(written, (std::vector<std::string>{"APPROVE/p3", "DENY/p4"}));
    EXPECT_FALSE(window->IsShown());

    // A later joiner brings the window back with that joiner selected.
    Feed("REQUESTING/p5/" + Base64Text("Ed"));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetList()->GetSelection(), 0);
}

TEST_F(CollaborationDialogsTest, AParticipantNotYetApprovedListsJoinersWithoutShowingThem)
{
    StartAs(Collaboration::kJoining, false);
    Feed("REQUESTING/p3/" + Base64Text("Cy"));
    ConfirmCollaborator* window = session->GetConfirmWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetIds(), std::vector<wxString>{"p3"});
}

TEST_F(CollaborationDialogsTest, TheStatusListShowsTheParticipantsOnceApproved)
{
    struct Case {
        int mode;
        bool approved;
        std::vector<wxString> lines;
        bool name_enabled;
    };
    const Case cases[] = {
        {Collaboration::kHosting, true, {"Ann (you)", "Bea"}, true},
        {Collaboration::kJoining, true, {"Ann (you)", "Bea"}, false},
        {Collaboration::kJoining, false, {"(Waiting to be confirmed...)"}, false},
    };
    for (const Case& c : cases) {
        StartAs(c.mode, c.approved);
        // The relay's own line for this participant is not listed twice.
        session->AddPeerForTest({"p1", "Ann", "Ann", 1});
        CollaborationStatusDialog dialog(main.frame, *session);
        std::vector<wxString> lines;
        for (unsigned k = 0; k < dialog.GetParticipantList()->GetCount(); ++k)
            lines.push_back(dialog.GetParticipantList()->GetString(k));
        EXPECT_EQ(lines, c.lines) << c.mode << c.approved;
        EXPECT_EQ(dialog.GetNameBox()->IsEnabled(), c.name_enabled) << c.mode;
        session->EndSession();
    }
}

TEST_F(CollaborationDialogsTest, OKSendsTheSessionNameOnlyWhenTheHostChangedIt)
{
    StartAs(Collaboration::kHosting, true);
    Feed("SESSIONNAME/" + Base64Text("Pilot"));
    {
        CollaborationStatusDialog dialog(main.frame, *session);
        EXPECT_EQ(dialog.GetNameBox()->GetValue(), "Pilot");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
        EXPECT_TRUE(written.empty());
    }
    {
        CollaborationStatusDialog dialog(main.frame, *session);
        dialog.GetNameBox()->ChangeValue(wxString::FromUTF8("Pilot – Zoë"));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        dialog.OnOK(ok);
        EXPECT_EQ(written, std::vector<std::string>{"SESSIONNAME/" + Base64Text("Pilot – Zoë")});
        EXPECT_EQ(session->GetSessionName(), wxString::FromUTF8("Pilot – Zoë"));
    }
}

TEST_F(CollaborationDialogsTest, TheNoticeStoresItsCheckBoxOnlyOnOK)
{
    ScopedPref shown{"Warnings/Collaboration", true};
    ScopedModalAnswers answers;
    const auto checked_and = [](int button) {
        return [button](wxDialog& dialog) {
            auto& box = static_cast<wxRichMessageDialog&>(dialog);
            box.ShowCheckBox(box.GetCheckBoxText(), true);
            return button;
        };
    };
    answers.AnswerNextDialog(checked_and(wxID_CANCEL));
    EXPECT_FALSE(ShowCollaborationNotice());
    EXPECT_TRUE(GetPrefs().GetBool("Warnings/Collaboration"));

    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    EXPECT_TRUE(ShowCollaborationNotice());
    EXPECT_TRUE(GetPrefs().GetBool("Warnings/Collaboration"));

    answers.AnswerNextDialog(checked_and(wxID_OK));
    EXPECT_TRUE(ShowCollaborationNotice());
    EXPECT_FALSE(GetPrefs().GetBool("Warnings/Collaboration"));
    // No longer due: no dialog (an unanswered one would fail the test).
    EXPECT_TRUE(ShowCollaborationNotice());
}

// The real window: the ID typed into the session box and Enter on it ends
// the dialog with Join; the hidden word is the setting's.
TEST_F(CollaborationDialogsTest, TypingASessionIdAndEnterJoinsInTheRealWindow)
{
    ScopedPref word{"Collaboration/Security word", "Lantern"};
    JoinCollaborationDialog dialog(main.frame);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(dialog, {[&] { dialog.GetSessionIdBox()->SetFocus(); },
                                                 [&] { sim.Text("Session ID: ab12"); }, [] {},
                                                 [&] { sim.Char(WXK_RETURN); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetSessionId(), "Session ID: ab12");
    EXPECT_EQ(dialog.GetSecurityWord(), "Lantern");
    EXPECT_FALSE(dialog.FindWindow(6003)->IsShown());
}

// Starting a session turns the document into a dated copy that the writer
// is asked to save; cancelling the save keeps the old name and hosting
// still goes on (here it fails, as no relay listens).
TEST_F(CollaborationDialogsTest, StartingASessionOffersADatedCopyAndKeepsTheNameWhenCancelled)
{
    ScopedPref port{"Collaboration/Port", 1};
    ScopedPref shown{"Warnings/Collaboration", false};
    ScopedPref word{"Collaboration/Security word", "juniper"};
    Document* document = notebook->GetCurrentDocument();
    document->SetFilePath("/tmp/not-written/Pilot.orvane");
    wxString offered;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog&) -> int {
        offered = document->GetName();
        return wxID_CANCEL;
    });
    answers.AnswerNextMessage(wxOK);
    EXPECT_FALSE(StartCollaboration(*view, main.frame, notebook));
    const wxDateTime today = wxDateTime::Now();
    EXPECT_EQ(offered, wxString::Format("Pilot-%04d%02d%02d", today.GetYear(), static_cast<int>(today.GetMonth()) + 1,
                                        today.GetDay()));
    EXPECT_EQ(document->GetName(), "Pilot");
    EXPECT_TRUE(document->GetFilePath().empty());
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Collaboration Error");
}

// There is no word everybody knows: with none set, hosting and joining ask
// for it, open the preferences' Collaboration page on OK, and stop while it
// stays empty; the session itself refuses an empty word.
TEST_F(CollaborationDialogsTest, HostingAndJoiningAskForTheWordWhenNoneIsSet)
{
    ScopedPref port{"Collaboration/Port", 1};
    ScopedPref shown{"Warnings/Collaboration", false};
    ScopedPref word{"Collaboration/Security word", ""};
    Document* document = notebook->GetCurrentDocument();
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxCANCEL);
        EXPECT_FALSE(StartCollaboration(*view, main.frame, notebook));
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, "Security Word");
        // Nothing was begun: no shared copy was made.
        EXPECT_EQ(document->GetName(), "Pilot");
    }
    {
        // OK opens the preferences on the Collaboration page; a word given
        // there is what the session goes on with (here it fails to connect,
        // as no relay listens).
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxOK);
        int page = -1;
        answers.AnswerNextDialog([&](wxDialog& dialog) -> int {
            auto* panel = dynamic_cast<PrefPanel*>(&dialog);
            if (panel == nullptr)
                return wxID_CANCEL;
            page = panel->GetNotebook()->GetSelection();
            return RunWithSimulator(dialog, {[panel] {
                                        panel->GetSecurityWord()->ChangeValue("juniper");
                                        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                        panel->ProcessWindowEvent(ok);
                                    }});
        });
        answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
        answers.AnswerNextMessage(wxOK);
        EXPECT_FALSE(StartCollaboration(*view, main.frame, notebook));
        EXPECT_EQ(page, PrefPanel::kCollaborationPage);
        EXPECT_EQ(Collaboration::SecurityWord(), "juniper");
        ASSERT_EQ(answers.Messages().size(), 2u);
        EXPECT_EQ(answers.Messages()[1].caption, "Collaboration Error");
    }
    GetPrefs().SetString("Collaboration/Security word", "");
    {
        // Joining asks before its dialog; Cancel opens no new tab.
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxCANCEL);
        const size_t pages = notebook->GetPageCount();
        JoinCollaboration(*notebook, main.frame);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, "Security Word");
        EXPECT_EQ(notebook->GetPageCount(), pages);
    }
    EXPECT_FALSE(session->Host(""));
    EXPECT_FALSE(session->Join("abc123", ""));
    EXPECT_FALSE(session->IsConnected());
}

}  // namespace
