// The main window follows what the current document announces: its list
// pages, the navigator pane, the element items and the crash-recovery index
// come up to date from the document's change announcements, and only from
// the document whose tab is current.
#include "app/commandids.h"
#include "foundation/folders.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "model/paginator.h"
#include "model/scriptchange.h"
#include "model/scriptstyle.h"
#include "navigation/characterpanel.h"
#include "navigation/navigatorstatus.h"
#include "navigation/otherpanel.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include <vector>

namespace {

// The rows as the panel shows them (in capitals).
std::vector<wxString> Rows(const ListPanel& panel)
{
    std::vector<wxString> rows;
    for (int n = 0; n < panel.GetList()->GetItemCount(); ++n)
        rows.push_back(panel.GetList()->GetItemText(n));
    return rows;
}

class MainFrameChangesTest : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        characters = dynamic_cast<CharacterPanel*>(frame->Panes().GetSidePage(1));
        locations = dynamic_cast<LocationPanel*>(frame->Panes().GetSidePage(2));
        ASSERT_NE(characters, nullptr);
        ASSERT_NE(locations, nullptr);
    }

    static void Announce(Screenplay& screenplay, ScriptChange::Kind kind)
    {
        screenplay.changes.Publish(ScriptChange::Of(kind));
    }

    CharacterPanel* characters = nullptr;
    LocationPanel* locations = nullptr;
};

TEST_F(MainFrameChangesTest, ListChangesOfTheCurrentDocumentReachTheListPages)
{
    Document* first = OpenNative("first.orvane", {{Element::SceneHeading, "INT. HALL - DAY"},
                                                   {Element::Character, "ANNA"},
                                                   {Element::Dialogue, "Hello."}});
    ASSERT_NE(first, nullptr);
    Screenplay& one = *first->GetScreenplay();
    one.characters = wxArrayString();
    one.characters.Add("Anna");
    one.locations = wxArrayString();
    one.locations.Add("Hall");
    Announce(one, ScriptChange::Kind::Lists);
    EXPECT_EQ(Rows(*characters), std::vector<wxString>{"ANNA"});
    EXPECT_EQ(Rows(*locations), std::vector<wxString>{"HALL"});

    // Another tab made current: the pages show its lists, the first
    // document's no longer reach them, the second's do.
    Document* second = OpenNative("second.orvane", {{Element::Character, "BEN"}});
    ASSERT_NE(second, nullptr);
    Screenplay& two = *second->GetScreenplay();
    const std::vector<wxString> shown = Rows(*characters);
    EXPECT_EQ(shown.size(), two.characters.GetCount());
    two.characters = wxArrayString();
    two.characters.Add("Ben");
    one.characters.Add("Carl");
    Announce(one, ScriptChange::Kind::Lists);
    EXPECT_EQ(Rows(*characters), shown);
    Announce(two, ScriptChange::Kind::Lists);
    EXPECT_EQ(Rows(*characters), std::vector<wxString>{"BEN"});

    // The second tab closed: once the frame has been idle, the first is
    // followed again.
    ASSERT_TRUE(frame->Panes().GetNotebook()->CloseCurrentPage(true));
    wxTheApp->ProcessIdle();
    ASSERT_EQ(frame->GetScreenplay(), &one);
    Announce(one, ScriptChange::Kind::Lists);
    EXPECT_EQ(Rows(*characters), (std::vector<wxString>{"ANNA", "CARL"}));
}

TEST_F(MainFrameChangesTest, RebuildingAListRefillsItsPageFromTheScript)
{
    OpenNative("rebuild.orvane", {{Element::SceneHeading, "INT. HALL - DAY"},
                                  {Element::Character, "ANNA"},
                                  {Element::Dialogue, "Hello."},
                                  {Element::SceneHeading, "EXT. YARD - NIGHT"},
                                  {Element::Character, "BEN (V.O.)"},
                                  {Element::Dialogue, "Hi."}});
    Screenplay& screenplay = *frame->GetScreenplay();
    screenplay.characters = wxArrayString();
    screenplay.locations = wxArrayString();
    Announce(screenplay, ScriptChange::Kind::Lists);
    ASSERT_TRUE(Rows(*characters).empty());

    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    Run(ID_REBUILD_CHARACTERS);
    Run(ID_REBUILD_LOCATIONS);
    EXPECT_EQ(Rows(*characters), (std::vector<wxString>{"ANNA", "BEN"}));
    EXPECT_EQ(Rows(*locations), (std::vector<wxString>{"HALL", "YARD"}));
}

TEST_F(MainFrameChangesTest, SceneAndPaginationChangesBringTheNavigatorPageLineUpToDate)
{
    const wxString path = folder + "/pages.orvane";
    {
        Document maker(frame, "maker");
        FillScreenplay(*maker.GetScreenplay(), GeneratedParagraphs(3));
        ASSERT_TRUE(maker.Save(path));
    }
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    view->GetScreenplay().paginator->Finish();
    const wxString status = PageStatusText(*view);
    ASSERT_FALSE(status.empty());
    for (const ScriptChange::Kind kind : {ScriptChange::Kind::Structure, ScriptChange::Kind::PagesLaidOut}) {
        frame->Panes().GetNavigatorPageLine()->SetLabelText("stale");
        Announce(view->GetScreenplay(), kind);
        EXPECT_EQ(frame->Panes().GetNavigatorPageLine()->GetLabelText(), status) << static_cast<int>(kind);
    }
}

TEST_F(MainFrameChangesTest, StyleChangesRenameTheElementItems)
{
    OpenNative("styles.orvane", {{Element::Action, "A door."}});
    Screenplay& screenplay = *frame->GetScreenplay();
    const wxMenu& format = *frame->GetMenuReferences().format;
    // The items read the names as the menus refresh, at the next idle time.
    const auto label = [this, &format](int32_t index) {
        frame->RefreshCommandStates();
        return format.FindItem(ID_ELEMENT_FIRST + index)->GetItemLabelText();
    };
    screenplay.styles[kAction]->name = "Description";
    screenplay.changes.Publish(ScriptChange::StylesChanged(kAction));
    EXPECT_EQ(label(kAction), "Description");

    screenplay.styles[kShot]->name = "Angle";
    screenplay.styles[kTransition]->name = "Cut";
    screenplay.changes.Publish(ScriptChange::StylesChanged());
    EXPECT_EQ(label(kShot), "Angle");
    EXPECT_EQ(label(kTransition), "Cut");
}

TEST_F(MainFrameChangesTest, AModifiedDocumentRewritesTheRecoveryIndexAndTheLastEditTime)
{
    OpenNative("modified.orvane", {{Element::Action, "A door."}});
    Screenplay& screenplay = *frame->GetScreenplay();
    const wxString index = CleanAutosaveFolder() + wxFILE_SEP_PATH + "unsaved.index";
    wxRemoveFile(index);
    screenplay.last_change_time = 1234567;
    Announce(screenplay, ScriptChange::Kind::Modified);
    EXPECT_TRUE(wxFileName::FileExists(index));
    EXPECT_EQ(frame->GetLastEditTime(), 1234567);
}

}  // namespace
