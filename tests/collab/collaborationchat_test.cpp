// The chat window of a session on the real main window: its status icons
// holding the script view read-only (typing and the editing commands are
// refused until the icons say otherwise), its title following the
// document's renaming, and the Collaborate menu's Clear Chat and Save Chat
// with their boxes answered.
#include "app/commandids.h"
#include "chrome/vlhtmlwindow.h"
#include "collab/captured_session.h"
#include "collab/collabframe.h"
#include "collab/wire_text.h"
#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "../app/frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

class CollaborationChatTest : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        document = OpenNative("Pilot.orvane", {{Element::Action, "The door opens."}});
        ASSERT_NE(document, nullptr);
        view = frame->GetScriptViewer();
        ASSERT_NE(view, nullptr);
        session = &Collaboration::Of(*view);
        session->CaptureWrites(&written);
        session->SetConnectedForTest(true);
    }
    void TearDown() override
    {
        // The session goes with its view; nothing may wait on a socket.
        session->SetConnectedForTest(false);
        FrameCommandsFixture::TearDown();
    }

    void Feed(const std::string& text) { FeedFrame(*session, text); }
    // A session in the given mode with one peer "p2" called Bea; the chat
    // window exists from the relay's first line on.
    CollaborationChatDialog& StartAs(int mode, bool approved)
    {
        StartWithBea(*session, written, mode, approved);
        Feed("SESSIONNAME/" + Base64Text("Pilot night"));
        written.clear();
        return *session->GetChat();
    }
    // Which icons show: sync, lock, pencil.
    std::string Icons() const
    {
        const CollaborationChatDialog* chat = session->GetChat();
        std::string shown;
        for (const int id : {CollaborationChatDialog::ID_CHAT_SYNC_ICON, CollaborationChatDialog::ID_CHAT_LOCK_ICON,
                             CollaborationChatDialog::ID_CHAT_PENCIL_ICON})
            shown += chat->FindWindow(id)->IsShown() ? '1' : '0';
        return shown;
    }
    wxString Text() const { return view->GetScreenplay().root->GetText(); }

    Document* document = nullptr;
    ScriptViewer* view = nullptr;
    Collaboration* session = nullptr;
    std::vector<std::string> written;
    ScopedPref name{"Name", "Ann"};
};

// Every state of the icons, reached through the relay's lines, with the
// view's read-only flag that goes with it; a Delete command of the menu is
// refused while it is set and runs once it is lifted.
TEST_F(CollaborationChatTest, TheStatusIconsHoldTheViewReadOnly)
{
    ScopedModalAnswers modal;
    StartAs(Collaboration::kHosting, true);
    struct Step {
        const char* line;
        const char* icons;  // sync, lock, pencil
        bool read_only;
    };
    const Step steps[] = {
        {"ACQUIRE/p2", "010", true},            // Bea holds the editing lock
        {"RELEASE/p2", "000", false},           // and gives it back
        {"TYPING/7/p2/0/0/0/0/0", "001", false},  // Bea types: only her paragraph is held
        {"RELEASE/p2", "001", false},            // her run goes on
        {"SYNC", "101", true},                   // a resynchronisation runs
    };
    EXPECT_EQ(Icons(), "000");
    EXPECT_FALSE(view->IsLockedForEditing());
    for (const Step& step : steps) {
        Feed(step.line);
        EXPECT_EQ(Icons(), step.icons) << step.line;
        EXPECT_EQ(view->IsLockedForEditing(), step.read_only) << step.line;
        EXPECT_EQ(session->GetChat()->IsViewReadOnly(), step.read_only) << step.line;
    }

    // Read-only: the menu's Delete leaves the selected word.
    Paragraph* p = view->GetScreenplay().root;
    view->SetCaretPosition(ScriptPosition());
    view->SetSelectionRange(ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, 4)));
    Run(wxID_DELETE);
    EXPECT_EQ(Text(), "The door opens.");

    // The resynchronisation ends (here without a snapshot to rebuild
    // from, so the session ends): the view takes edits again.
    modal.AnswerNextMessage(wxID_OK);
    Feed("SYNCED");
    EXPECT_FALSE(view->IsLockedForEditing());
    view->SetSelectionRange(ScriptRange(ScriptPosition(p, 0), ScriptPosition(p, 4)));
    Run(wxID_DELETE);
    EXPECT_EQ(Text(), "door opens.");
}

// A joiner waits read-only until it is let in; a joiner that is turned
// away gets its view back.
TEST_F(CollaborationChatTest, AJoinerIsReadOnlyUntilItsSessionEnds)
{
    StartAs(Collaboration::kJoining, false);
    EXPECT_EQ(Icons(), "010");
    EXPECT_TRUE(view->IsLockedForEditing());
    ASSERT_TRUE(session->GetChat()->GetUserList()->ToText().Contains("Bea"));
    session->EndSession();
    EXPECT_FALSE(view->IsLockedForEditing());
    // The writers who shared the session leave the list with it.
    EXPECT_FALSE(session->GetChat()->GetUserList()->ToText().Contains("Bea"));
}

// Keys typed on the real window: refused while Bea holds the lock, typed
// once she has let go.
TEST_F(CollaborationChatTest, TypingOnTheRealWindowWaitsForTheLock)
{
    StartAs(Collaboration::kHosting, true);
    session->GetChat()->Hide();
    frame->Raise();
    view->SetFocus();
    Paragraph* p = view->GetScreenplay().root;
    view->SetCaretPosition(ScriptPosition(p, 0));
    SettleEvents();
    Feed("ACQUIRE/p2");
    ASSERT_TRUE(view->IsLockedForEditing());
    EXPECT_FALSE(view->IsCaretVisible());
    wxUIActionSimulator sim;
    sim.Char('x');
    SettleEvents(20);
    EXPECT_EQ(Text(), "The door opens.");

    Feed("RELEASE/p2");
    ASSERT_FALSE(view->IsLockedForEditing());
    view->SetFocus();
    SettleEvents();
    sim.Char('7');
    SettleEvents(20);
    EXPECT_EQ(Text(), "7The door opens.");
}

// Renaming the document, by a name given or by Save As, retitles the chat
// window from the session's name.
TEST_F(CollaborationChatTest, RenamingTheDocumentRetitlesTheChat)
{
    ScopedModalAnswers modal;
    CollaborationChatDialog& chat = StartAs(Collaboration::kHosting, true);
    EXPECT_EQ(chat.GetTitle(), "Collaboration - Pilot night");
    chat.SetTitle("stale");
    document->SetName("Renamed");
    EXPECT_EQ(chat.GetTitle(), "Collaboration - Pilot night");

    chat.SetTitle("stale");
    modal.AnswerNextDialog(ChooseFileAnswer(folder + "/Copy.orvane"));
    Run(wxID_SAVEAS);
    EXPECT_EQ(document->GetName(), "Copy");
    EXPECT_EQ(chat.GetTitle(), "Collaboration - Pilot night");
}

// Clear Chat asks first and empties the history only on OK; the other
// participants are told nothing.
TEST_F(CollaborationChatTest, ClearChatEmptiesTheHistoryOnlyWhenAnsweredOK)
{
    ScopedModalAnswers modal;
    CollaborationChatDialog& chat = StartAs(Collaboration::kHosting, true);
    Feed("MSG/p2/Hello there");
    const wxString before = chat.GetLog().GetPlain();
    ASSERT_TRUE(before.Contains("Bea: Hello there"));

    modal.AnswerNextMessage(wxID_CANCEL);
    Run(ID_COLLABORATION_FIRST + 6);
    ASSERT_EQ(modal.Messages().size(), 1u);
    EXPECT_EQ(modal.Messages()[0].caption, "Clear Chat");
    EXPECT_TRUE(modal.Messages()[0].message.StartsWith("Clear all chat content for the current collaboration?"));
    EXPECT_EQ(chat.GetLog().GetPlain(), before);

    modal.AnswerNextMessage(wxID_OK);
    Run(ID_COLLABORATION_FIRST + 6);
    EXPECT_EQ(modal.Messages().size(), 2u);
    EXPECT_TRUE(chat.GetLog().GetPlain().empty()) << chat.GetLog().GetPlain();
    EXPECT_TRUE(chat.GetLog().GetHtml().empty());
    EXPECT_TRUE(written.empty());
}

// Save Chat offers "chat-" and the connection time in the document's
// folder, writes the transcript as UTF-8 where the writer chose, and says
// so when it cannot.
TEST_F(CollaborationChatTest, SaveChatWritesTheChosenFileOrSaysItCannot)
{
    ScopedModalAnswers modal;
    CollaborationChatDialog& chat = StartAs(Collaboration::kHosting, true);
    Feed("MSG/p2/" + std::string("Caf\xC3\xA9 <b>ok</b>"));
    const wxString path = folder + "/saved chat.txt";
    wxString offered;
    modal.AnswerNextDialog([&](wxDialog& dialog) {
        offered = static_cast<wxFileDialog&>(dialog).GetFilename();
        return ChooseFileAnswer(path)(dialog);
    });
    Run(ID_COLLABORATION_LAST);
    EXPECT_EQ(offered, "chat-" + session->GetStartTime() + ".txt");
    EXPECT_EQ(ReadFileBytes(path), std::string(chat.GetLog().GetPlain().utf8_str()));
    EXPECT_NE(ReadFileBytes(path).find("Bea: Caf\xC3\xA9 <b>ok</b>"), std::string::npos);
    EXPECT_TRUE(modal.Messages().empty());
    EXPECT_EQ(document->GetDirectory(), folder);

    // Cancelled: nothing written.
    modal.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    wxRemoveFile(path);
    Run(ID_COLLABORATION_LAST);
    EXPECT_FALSE(wxFileExists(path));

    // A folder in the place of the file: the transcript cannot go there,
    // and the folder stays as it was.
    const wxString taken = folder + "/taken.txt";
    ASSERT_TRUE(wxFileName::Mkdir(taken));
    modal.AnswerNextDialog(ChooseFileAnswer(taken));
    modal.AnswerNextMessage(wxID_OK);
    Run(ID_COLLABORATION_LAST);
    ASSERT_EQ(modal.Messages().size(), 1u);
    EXPECT_EQ(modal.Messages()[0].message, "Unable to save chat.");
    EXPECT_EQ(modal.Messages()[0].caption, "Save Chat");
    EXPECT_TRUE(modal.Messages()[0].style & wxICON_WARNING);
    EXPECT_TRUE(wxFileName::DirExists(taken));
}

}  // namespace
