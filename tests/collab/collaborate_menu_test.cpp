// Every command of the Collaborate menu on the real main window, through
// the menu's own events, with a relay in the test's process: when each is
// offered (no session, hosting, joined, left) and what each leaves behind
// in the session, the document, the clipboard or a file.
#include "app/commandids.h"
#include "app/frame_commands_fixture.h"
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "collab/collaborationdialogs.h"
#include "collab/delay_proxy.h"
#include "collab/chatlog.h"
#include "collab/confirmcollaborator.h"
#include "collab/pump_until.h"
#include "collab/relay_thread.h"
#include "harness/wx_test_environment.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "view/scriptviewer.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>

#include <map>

namespace {

enum CollaborateItem {
    kStartItem = ID_COLLABORATION_FIRST,
    kJoinItem = ID_COLLABORATION_FIRST + 1,
    kStatusItem = ID_COLLABORATION_FIRST + 2,
    kLeaveItem = ID_COLLABORATION_FIRST + 3,
    kResyncItem = ID_COLLABORATION_FIRST + 4,
    kChatItem = ID_COLLABORATION_FIRST + 5,
    kClearChatItem = ID_COLLABORATION_FIRST + 6,
    kCopyChatItem = ID_COLLABORATION_FIRST + 7,
    kSaveChatItem = ID_COLLABORATION_LAST,
};

wxString ClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}


class CollaborateMenuTest : public FrameCommandsFixture {
protected:
    // Which of the menu's items are enabled, after the window's own
    // refresh of its command states.
    std::map<int, bool> Offered()
    {
        frame->RefreshCommandStates();
        std::map<int, bool> offered;
        for (int id = ID_COLLABORATION_FIRST; id <= ID_COLLABORATION_LAST; ++id)
            offered[id] = frame->GetMenuBar()->FindItem(id)->IsEnabled();
        return offered;
    }
    static std::map<int, bool> Only(std::initializer_list<int> enabled)
    {
        std::map<int, bool> offered;
        for (int id = ID_COLLABORATION_FIRST; id <= ID_COLLABORATION_LAST; ++id)
            offered[id] = false;
        for (int id : enabled)
            offered[id] = true;
        return offered;
    }
    bool ChatChecked()
    {
        frame->RefreshCommandStates();
        return frame->GetMenuBar()->FindItem(kChatItem)->IsChecked();
    }
    ScriptViewer& ViewOf(Document* document)
    {
        DocumentNotebook* notebook = frame->Panes().GetNotebook();
        return *ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->FindDocumentPage(document))));
    }
    Collaboration& SessionOf(Document* document) { return Collaboration::Of(ViewOf(document)); }
    // The host's approval window while it is shown.
    static ConfirmCollaborator* ShownApproval()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* confirm = dynamic_cast<ConfirmCollaborator*>(window); confirm != nullptr && confirm->IsShown())
                return confirm;
        return nullptr;
    }
    void Select(Document* document)
    {
        DocumentNotebook* notebook = frame->Panes().GetNotebook();
        notebook->SetSelection(static_cast<size_t>(notebook->FindDocumentPage(document)));
    }

    RelayThread relay;
    ScopedPref port{"Collaboration/Port", static_cast<long>(relay.Port())};
    ScopedPref server{"Collaboration/Server", "127.0.0.1"};
    ScopedPref notice{"Warnings/Collaboration", false};
    ScopedPref name{"Name", "Ann"};
    ScopedPref word{"Collaboration/Security word", kTestSecurityWord};
};

}  // namespace

TEST_F(CollaborateMenuTest, WithoutASessionOnlyStartingAndJoiningAreOfferedAndTheRestDoNothing)
{
    EXPECT_EQ(Offered(), Only({kJoinItem})) << "no document: nothing to share";
    Document* document = OpenNative("Pilot.orvane", {{Element::Action, "The door opens."}});
    EXPECT_EQ(Offered(), Only({kStartItem, kJoinItem}));
    // Nothing asks and nothing changes: any message box would fail here.
    for (int id : {kStatusItem, kLeaveItem, kResyncItem, kChatItem, kClearChatItem, kCopyChatItem, kSaveChatItem})
        Run(id);
    EXPECT_FALSE(SessionOf(document).IsConnected());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CollaborateMenuTest, JoiningWithABlankSessionIdAsksAgainNothingAndLeavesNoDocument)
{
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<JoinCollaborationDialog&>(dialog).GetSessionIdBox()->SetValue("Session ID: ");
        return static_cast<int>(wxID_OK);
    });
    answers.AnswerNextMessage(wxID_OK);
    Run(kJoinItem);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Invalid Session ID");
    EXPECT_EQ(frame->GetCurrentDocument(), nullptr);
}

// One writer hosts in the window's first tab and joins her own session in
// a second tab, so that one window holds both ends.
TEST_F(CollaborateMenuTest, EachCommandDoesItsWorkWhileHostingAndJoined)
{
    ASSERT_TRUE(relay.Listening());
    ScopedModalAnswers answers;
    Document* hosted = OpenNative("Pilot.orvane", {{Element::SceneHeading, "INT. BARN - NIGHT"},
                                                   {Element::Action, "The door opens."}});
    Collaboration& host = SessionOf(hosted);

    // Start: the dated copy is saved under the chosen name, and the session
    // ID is told in a window of its own once the relay has given it.
    const wxString copy = folder + "/shared.orvane";
    wxString suggested;
    answers.AnswerNextDialog([&suggested, &copy](wxDialog& dialog) {
        suggested = dynamic_cast<wxFileDialog&>(dialog).GetFilename();
        return ChooseFileAnswer(copy)(dialog);
    });
    wxString told;
    answers.AnswerNextDialog([&told](wxDialog& dialog) {
        told = dialog.GetTitle();
        return static_cast<int>(wxID_OK);
    });
    Run(kStartItem);
    ASSERT_TRUE(host.IsConnected());
    const wxDateTime today = wxDateTime::Now();
    EXPECT_TRUE(suggested.StartsWith(wxString::Format("Pilot-%04d%02d%02d", today.GetYear(),
                                                      static_cast<int>(today.GetMonth()) + 1, today.GetDay())))
        << suggested;
    EXPECT_EQ(hosted->GetName(), "shared");
    EXPECT_EQ(hosted->GetFilePath(), copy);
    EXPECT_TRUE(wxFileExists(copy));
    ASSERT_TRUE(PumpUntil([&] { return host.GetSessionId() != "none" && !told.empty(); }));
    EXPECT_EQ(told, "Collaboration Started");
    EXPECT_EQ(Offered(), Only({kJoinItem, kStatusItem, kLeaveItem, kResyncItem, kChatItem, kClearChatItem,
                               kCopyChatItem, kSaveChatItem}))
        << "hosting: no second start";
    // Starting again is refused without a word (the item is off, the
    // command too).
    Run(kStartItem);
    EXPECT_TRUE(answers.Messages().empty());

    // Join: the pasted invitation line is taken without its label; the
    // new tab receives the host's script.
    ScopedPref guest_name("Name", "Bea");
    answers.AnswerNextDialog([&host](wxDialog& dialog) {
        dynamic_cast<JoinCollaborationDialog&>(dialog).GetSessionIdBox()->SetValue("Session ID: " +
                                                                                   host.GetSessionId());
        return static_cast<int>(wxID_OK);
    });
    Run(kJoinItem);
    Document* joined = frame->GetCurrentDocument();
    ASSERT_NE(joined, hosted);
    Collaboration& guest = SessionOf(joined);
    ASSERT_TRUE(guest.IsConnected());
    // The host lets her in through the approval window.
    ConfirmCollaborator* approval = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (approval = ShownApproval()) != nullptr; }));
    PressButton(*approval, wxID_YES);
    ASSERT_TRUE(PumpUntil([&] {
        return guest.IsApproved() && !guest.IsWaitingApproval() && host.GetPeers().size() == 1 &&
               guest.GetPeers().size() == 1 && guest.GetChat() != nullptr && host.GetChat() != nullptr;
    }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return joined->GetScreenplay()->root->GetText() == "INT. BARN - NIGHT"; }));
    EXPECT_EQ(Offered(), Only({kJoinItem, kStatusItem, kLeaveItem, kResyncItem, kChatItem, kClearChatItem,
                               kCopyChatItem, kSaveChatItem}));

    // Status: the status window over the main window, naming the session.
    wxString status_name;
    answers.AnswerNextDialog([&status_name](wxDialog& dialog) {
        status_name = dynamic_cast<CollaborationStatusDialog&>(dialog).GetNameBox()->GetValue();
        return static_cast<int>(wxID_OK);
    });
    Run(kStatusItem);
    EXPECT_EQ(status_name, "shared");

    // Chat: hides and shows the chat window; the item's check follows.
    CollaborationChatDialog* chat = guest.GetChat();
    chat->Show();
    EXPECT_TRUE(ChatChecked());
    Run(kChatItem);
    EXPECT_FALSE(chat->IsShown());
    EXPECT_FALSE(ChatChecked());
    Run(kChatItem);
    EXPECT_TRUE(chat->IsShown());
    EXPECT_TRUE(ChatChecked());

    // A line from the host, then Copy and Save of the guest's chat.
    host.GetChat()->SendMessage("Scene two is <i>mine</i> & yours");
    ASSERT_TRUE(PumpUntil([&] { return chat->GetLog().GetPlain().Contains("Ann: Scene two is <i>mine</i> & yours"); }));
    Run(kCopyChatItem);
    EXPECT_EQ(ClipboardText(), chat->GetLog().GetPlain());
    const wxString chat_file = folder + "/chat.txt";
    answers.AnswerNextDialog(ChooseFileAnswer(chat_file));
    Run(kSaveChatItem);
    EXPECT_TRUE(ReadUtf8File(chat_file).Contains("Ann: Scene two is <i>mine</i> & yours")) << ReadUtf8File(chat_file);

    // Clear: asks first; Cancel keeps the lines, OK clears this window
    // only.
    answers.AnswerNextMessage(wxID_CANCEL);
    Run(kClearChatItem);
    EXPECT_TRUE(chat->GetLog().GetPlain().Contains("Scene two"));
    answers.AnswerNextMessage(wxID_OK);
    Run(kClearChatItem);
    EXPECT_FALSE(chat->GetLog().GetPlain().Contains("Scene two"));

    EXPECT_TRUE(host.GetChat()->GetLog().GetPlain().Contains("Scene two"));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].caption, "Clear Chat");

    // Resync: asks first; OK brings the copy back to the session's version.
    // The guest's copy changes without the others hearing of it.
    ScriptViewer& guest_view = ViewOf(joined);
    guest.SetSendingHeld(true);
    guest_view.GetScreenplay().edit.SetCaret(ScriptPosition(guest_view.GetScreenplay().root, 0));
    guest_view.GetEditor().DoTyping("Stray ", false);
    guest_view.GetEditor().EndTyping(false, false);
    guest.SetSendingHeld(false);
    answers.AnswerNextMessage(wxID_CANCEL);
    Run(kResyncItem);
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(joined->GetScreenplay()->root->GetText(), "Stray INT. BARN - NIGHT") << "cancelled";
    answers.AnswerNextMessage(wxID_OK);
    Run(kResyncItem);
    ASSERT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[3].caption, "Resync This Copy");
    EXPECT_TRUE(PumpUntil([&] { return joined->GetScreenplay()->root->GetText() == "INT. BARN - NIGHT"; }, 10000))
        << "the copy was not resynced";
    EXPECT_TRUE(guest.IsConnected());

    // Leave: Cancel stays; No leaves at once, and the host hears of it.
    answers.AnswerNextMessage(wxID_CANCEL);
    Run(kLeaveItem);
    EXPECT_TRUE(guest.IsConnected());
    answers.AnswerNextMessage(wxID_NO);
    Run(kLeaveItem);
    EXPECT_FALSE(guest.IsConnected());
    EXPECT_EQ(answers.Messages().back().caption, "Leave Collaboration");
    EXPECT_TRUE(PumpUntil([&] { return host.GetPeers().empty(); }));
    // The chat window stays with the lines of the session that ended: it
    // can still be shown, hidden, copied, saved and cleared.
    EXPECT_EQ(Offered(), Only({kStartItem, kJoinItem, kChatItem, kClearChatItem, kCopyChatItem, kSaveChatItem}))
        << "the guest's tab after leaving";
    ASSERT_EQ(guest.GetChat(), chat);
    EXPECT_FALSE(chat->IsShown()) << "the chat window goes with the session";
    Run(kCopyChatItem);
    EXPECT_TRUE(ClipboardText().Contains("Collaboration ended.")) << ClipboardText();

    // The host leaves with a resync: still in the session when asked, gone
    // once the relay's copy is back.
    Select(hosted);
    answers.AnswerNextMessage(wxID_YES);
    Run(kLeaveItem);
    EXPECT_TRUE(PumpUntil([&] { return !host.IsConnected(); }, 10000));
    EXPECT_EQ(hosted->GetScreenplay()->root->GetText(), "INT. BARN - NIGHT");
    EXPECT_EQ(Offered(), Only({kStartItem, kJoinItem, kChatItem, kClearChatItem, kCopyChatItem, kSaveChatItem}));
}

// Refused by the host: the joiner is told, and the tab opened for the
// session goes with nothing asked, leaving the window as it was; also when
// the joiner is far away and the refusal and the end of the connection
// arrive together.
TEST_F(CollaborateMenuTest, AJoinTheHostRefusesLeavesNoTabBehind)
{
    ASSERT_TRUE(relay.Listening());
    for (const bool far : {false, true}) {
        SCOPED_TRACE(far ? "through a delay" : "near");
        ScopedModalAnswers answers;
        Document* hosted = OpenNative(far ? "Far.orvane" : "Near.orvane", {{Element::Action, "The door opens."}});
        Collaboration& host = SessionOf(hosted);
        answers.AnswerNextDialog(ChooseFileAnswer(folder + (far ? "/far.orvane" : "/near.orvane")));
        answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_OK); });
        Run(kStartItem);
        ASSERT_TRUE(PumpUntil([&] { return host.GetSessionId() != "none"; }));
        const size_t pages = frame->Panes().GetNotebook()->GetPageCount();

        DelayProxy proxy(relay.Port(), std::chrono::milliseconds(far ? 250 : 0));
        ScopedPref joiner_port("Collaboration/Port", static_cast<long>(proxy.Port()));
        ScopedPref guest_name("Name", "Bea");
        answers.AnswerNextDialog([&host](wxDialog& dialog) {
            dynamic_cast<JoinCollaborationDialog&>(dialog).GetSessionIdBox()->SetValue(host.GetSessionId());
            return static_cast<int>(wxID_OK);
        });
        Run(kJoinItem);
        Document* joined = frame->GetCurrentDocument();
        ASSERT_NE(joined, hosted);
        ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), pages + 1);
        ConfirmCollaborator* approval = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (approval = ShownApproval()) != nullptr; }, 10000));
        const size_t told = answers.Messages().size();
        answers.AnswerNextMessage(wxID_OK);
        PressButton(*approval, wxID_NO);
        EXPECT_TRUE(PumpUntil([&] { return frame->Panes().GetNotebook()->GetPageCount() == pages; }, 10000))
            << "the refused joiner's tab stays";
        ASSERT_EQ(answers.Messages().size(), told + 1) << answers.Messages().back().caption;
        EXPECT_EQ(answers.Messages()[told].caption, "Permission Not Granted");
        EXPECT_EQ(frame->GetCurrentDocument(), hosted);
        EXPECT_TRUE(host.IsConnected());
        host.EndSession();
    }
}
