// Closing a document that is in a shared session, on the real main window
// with a relay in the test's process: one writer hosts in the first tab and
// joins her own session in a second, so that one window holds both ends.
// Every way of closing a tab leaves the session first (asking whether to
// resync), the other copy hears that the writer left, and the program's
// exit does the same for both tabs.
#include "app/commandids.h"
#include "app/frame_commands_fixture.h"
#include "app/mainframe.h"
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/chatlog.h"
#include "collab/pump_until.h"
#include "collab/relay_thread.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "view/scriptviewer.h"

#include <wx/uiaction.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers each message box by its caption and every dialog with OK,
// keeping the captions and texts of the boxes in order.
class AnswersByCaption : public ScopedModalAnswers {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        captions.push_back(box.caption.utf8_string());
        texts.push_back(box.message.utf8_string());
        const auto found = by_caption.find(box.caption.utf8_string());
        if (found == by_caption.end()) {
            ADD_FAILURE() << "unexpected message box \"" << box.caption.utf8_string() << "\": "
                          << box.message.utf8_string();
            return wxID_CANCEL;
        }
        return found->second;
    }
    int RunModal(wxDialog& /*dialog*/) override { return wxID_OK; }

    std::map<std::string, int> by_caption;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
};

// The ways a writer closes the current tab.
enum class Route { CtrlW, FileClose, TabButton };

const char* RouteName(Route route)
{
    switch (route) {
    case Route::CtrlW:
        return "Ctrl+W";
    case Route::FileClose:
        return "File > Close";
    case Route::TabButton:
        return "the tab's close button";
    }
    return "";
}

class CloseSharedDocumentTest : public FrameCommandsFixture {
protected:
    DocumentNotebook& Notebook() { return *frame->Panes().GetNotebook(); }
    Collaboration& SessionOf(Document* document)
    {
        return Collaboration::Of(*ScriptViewerOfPage(
            Notebook().GetPage(static_cast<size_t>(Notebook().FindDocumentPage(document)))));
    }
    void Select(Document* document)
    {
        Notebook().SetSelection(static_cast<size_t>(Notebook().FindDocumentPage(document)));
    }
    bool IsOpen(const Document* document) { return Notebook().FindDocumentPage(document) >= 0; }

    // Ann hosts "Pilot" in a first tab; Bea joins in a second tab and is let
    // in; each session then knows the other writer.
    void Share()
    {
        ASSERT_TRUE(relay.Listening());
        hosted = OpenNative("Pilot.orvane", {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                             {Element::Action, "The door opens."}});
        host = &SessionOf(hosted);
        host->SetAskApproval(false);
        ASSERT_TRUE(host->Host(kTestSecurityWord));
        ASSERT_TRUE(PumpUntil([&] { return host->GetSessionId() != "none" && host->GetChat() != nullptr; }));
        {
            ScopedPref bea("Name", "Bea");
            ASSERT_TRUE(Notebook().NewUntitled());
            joined = frame->GetCurrentDocument();
            guest = &SessionOf(joined);
            ASSERT_TRUE(guest->Join(host->GetSessionId(), kTestSecurityWord));
        }
        ASSERT_TRUE(PumpUntil([&] { return !host->GetWaitingJoiners().empty(); }));
        host->Approve(host->GetWaitingJoiners().front().first, true);
        ASSERT_TRUE(PumpUntil([&] {
            return guest->IsApproved() && !guest->IsWaitingApproval() && host->GetPeers().size() == 1 &&
                   guest->GetPeers().size() == 1 && guest->GetChat() != nullptr;
        }, 10000));
        ASSERT_TRUE(PumpUntil([&] { return joined->GetScreenplay()->root->GetText() == "INT. BARN - NIGHT"; }));
    }

    // Closes the current tab as the writer would.
    void Close(Route route)
    {
        switch (route) {
        case Route::CtrlW: {
            frame->Raise();
            frame->GetScriptViewer()->SetFocus();
            SettleEvents();
            wxUIActionSimulator sim;
            sim.Char('w', wxMOD_CONTROL);
            break;
        }
        case Route::FileClose:
            Run(wxID_CLOSE);
            break;
        case Route::TabButton:
            Notebook().SendPageCloseEvent(static_cast<size_t>(Notebook().GetSelection()));
            break;
        }
        SettleEvents();
    }

    static bool Heard(Collaboration& session, const wxString& text)
    {
        return session.GetChat()->GetLog().GetPlain().Contains(text);
    }

    RelayThread relay;
    ScopedPref port{"Collaboration/Port", static_cast<long>(relay.Port())};
    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
    ScopedPref notice{"Warnings/Collaboration", false};
    ScopedPref name{"Name", "Ann"};
    Document* hosted = nullptr;
    Document* joined = nullptr;
    Collaboration* host = nullptr;
    Collaboration* guest = nullptr;
};

}  // namespace

// Each way of closing a tab, on the hosted and on the joined tab: the
// question whether to resync, No leaves at once, the save question of the
// modified copy, the tab goes and the writer still in the session hears of
// it.
TEST_F(CloseSharedDocumentTest, EveryWayOfClosingATabLeavesTheSessionAndTheOtherHearsOfIt)
{
    // Each route closes both tabs; which goes first, and so which writer
    // is told, alternates.
    const std::pair<Route, bool> runs[] = {{Route::CtrlW, true}, {Route::FileClose, false}, {Route::TabButton, true}};
    for (const auto& [route, host_first] : runs) {
        {
            SCOPED_TRACE(std::string(RouteName(route)) + (host_first ? ", hosted tab first" : ", joined tab first"));
            ASSERT_NO_FATAL_FAILURE(Share());
            AnswersByCaption answers;
            answers.by_caption = {{"Leave Collaboration", wxID_NO}, {"Document Modified", wxID_NO}};
            Document* closing = host_first ? hosted : joined;
            Document* staying = host_first ? joined : hosted;
            Collaboration* other = host_first ? guest : host;
            const wxString leaver = host_first ? "Ann" : "Bea";
            // The joined copy took the host's script: it is modified.
            joined->SetModified(true);
            Select(closing);
            Close(route);
            ASSERT_FALSE(answers.captions.empty()) << "nothing was asked";
            EXPECT_EQ(answers.captions[0], "Leave Collaboration");
            EXPECT_EQ(answers.texts[0], "Would you like to resync your copy before leaving the collaboration?");
            EXPECT_FALSE(IsOpen(closing)) << "the tab stayed";
            if (!host_first) {
                ASSERT_EQ(answers.captions.size(), 2u);
                EXPECT_EQ(answers.captions[1], "Document Modified");
                EXPECT_EQ(answers.texts[1],
                          "The document 'Pilot' has been modified. Do you wish to save it before closing?");
            }
            EXPECT_TRUE(PumpUntil([&] { return other->GetPeers().empty(); })) << "the other did not hear";
            EXPECT_TRUE(PumpUntil([&] { return Heard(*other, leaver + " has left the collaboration."); }))
                << other->GetChat()->GetLog().GetPlain();
            EXPECT_TRUE(other->IsConnected()) << "the other's session ended too";

            // The other tab goes the same way, alone in the session now.
            Select(staying);
            staying->SetModified(false);
            Close(route);
            EXPECT_FALSE(IsOpen(staying));
            EXPECT_TRUE(Notebook().IsEmptyPageShown());
        }
    }
}

// Cancel keeps the tab and the session; Yes keeps the tab until the
// relay's copy is back and the session has ended, then the tab closes by
// itself (asking about the changes the resync made).
TEST_F(CloseSharedDocumentTest, CancelKeepsTheTabAndAResyncBeforeLeavingClosesItOnceDone)
{
    ASSERT_NO_FATAL_FAILURE(Share());
    AnswersByCaption answers;
    answers.by_caption = {{"Leave Collaboration", wxID_CANCEL}, {"Document Modified", wxID_NO}};
    Select(joined);
    Close(Route::FileClose);
    EXPECT_EQ(answers.captions, std::vector<std::string>{"Leave Collaboration"});
    EXPECT_TRUE(IsOpen(joined));
    EXPECT_TRUE(guest->IsConnected());
    EXPECT_EQ(host->GetPeers().size(), 1u);

    answers.by_caption["Leave Collaboration"] = wxID_YES;
    Close(Route::FileClose);
    EXPECT_TRUE(PumpUntil([&] { return !IsOpen(joined); }, 10000)) << "the tab stayed after the resync";
    EXPECT_EQ(answers.captions,
              (std::vector<std::string>{"Leave Collaboration", "Leave Collaboration", "Document Modified"}));
    EXPECT_TRUE(PumpUntil([&] { return Heard(*host, "Bea has left the collaboration."); }));
    EXPECT_TRUE(host->IsConnected());
}

// File > Exit with the hosted and the joined tab open: each leaves its
// session (the last tab first), and the window closes.
TEST_F(CloseSharedDocumentTest, ExitLeavesBothSessionsAndClosesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Share());
    AnswersByCaption answers;
    answers.by_caption = {{"Leave Collaboration", wxID_NO}, {"Document Modified", wxID_NO}};
    joined->SetModified(true);
    hosted->SetModified(true);
    ASSERT_TRUE(Run(wxID_EXIT));
    EXPECT_EQ(answers.captions, (std::vector<std::string>{"Leave Collaboration", "Document Modified",
                                                           "Leave Collaboration", "Document Modified"}));
    for (int i = 0; i < 20 && gMainFrame != nullptr; ++i)
        SettleEvents();
    ASSERT_EQ(gMainFrame, nullptr) << "the window stayed";
    frame = nullptr;
}

// The window's close box, with a resync before leaving answered for the
// joined tab: the exit stops while the resync runs and goes on by itself
// once the session has ended; the host is then asked in turn.
TEST_F(CloseSharedDocumentTest, TheCloseBoxWithAResyncFinishesTheExitOnceTheSessionHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(Share());
    AnswersByCaption answers;
    answers.by_caption = {{"Leave Collaboration", wxID_YES}, {"Document Modified", wxID_NO}};
    hosted->SetModified(false);
    EXPECT_FALSE(frame->Close(false)) << "the exit did not wait for the resync";
    EXPECT_EQ(answers.captions, std::vector<std::string>{"Leave Collaboration"});
    EXPECT_TRUE(IsOpen(joined));
    // The host's question comes once the joined tab has gone; No there.
    answers.by_caption["Leave Collaboration"] = wxID_NO;
    for (int i = 0; i < 200 && gMainFrame != nullptr; ++i)
        PumpUntil([] { return false; }, 50);
    ASSERT_EQ(gMainFrame, nullptr) << "the exit did not go on";
    frame = nullptr;
    EXPECT_EQ(answers.captions, (std::vector<std::string>{"Leave Collaboration", "Document Modified",
                                                           "Leave Collaboration"}));
}
