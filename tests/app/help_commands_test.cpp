// The Help menu and the utility commands driven through their identifiers
// on the real main window: the help window, the web addresses, the setting
// toggles, additional logging, the reset of font substitution and the
// non-breaking characters.
#include "app/commandids.h"
#include "app/helptopics.h"
#include "app/mainframepanes.h"
#include "app/launch.h"
#include "app/mainframe.h"
#include "frame_commands_fixture.h"
#include "chrome/helpviewer.h"
#include "chrome/vlhtmlwindow.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/version.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "view/scriptviewer.h"
#include "formatting/formatpanel.h"
#include "navigation/findbar.h"
#include "navigation/navigator.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>

#include <memory>
#include <vector>

namespace {

class HelpCommandsSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
    void SendSync(bool /*with_settings*/) override { ++syncs; }
    int syncs = 0;
};

class HelpCommandsTest : public ResourceFrameCommandsFixture {
protected:
    // Puts the keyboard where no pane names a help page, as in a writer's
    // script, so that Help keeps the page it shows.
    void FocusOutsideThePanes()
    {
        frame->Panes().GetNotebook()->SetFocus();
        SettleEvents();
        ASSERT_EQ(HelpTopicFor(wxWindow::FindFocus()), "");
    }
};

TEST_F(HelpCommandsTest, HelpMakesOneWindowAndShortcutKeysRestoresItOnTheirPage)
{
    FocusOutsideThePanes();
    frame->GetStartupWork().splash_pending = true;
    ASSERT_TRUE(Run(wxID_HELP));
    EXPECT_FALSE(frame->GetStartupWork().splash_pending);
    HelpViewer* viewer = frame->GetHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsShown());
    EXPECT_EQ(viewer->GetCurrentPage(), "welcome.html");
    EXPECT_NE(viewer->GetDocumentView()->ToText().Find("Orvane Help"), wxNOT_FOUND);

    viewer->Iconize(true);
    ASSERT_TRUE(Run(ID_SHORTCUT_KEYS));
    EXPECT_EQ(frame->GetHelpViewer(), viewer);
    EXPECT_FALSE(viewer->IsIconized());
    EXPECT_EQ(viewer->GetCurrentPage(), "shortcuts.html");
    EXPECT_NE(viewer->GetDocumentView()->ToText().Find("Ctrl+Shift+I"), wxNOT_FOUND);

    // Help keeps the page the window shows; closing only hides it.
    ASSERT_TRUE(Run(wxID_HELP));
    EXPECT_EQ(viewer->GetCurrentPage(), "shortcuts.html");
    viewer->Close();
    EXPECT_FALSE(viewer->IsShown());
    EXPECT_EQ(frame->GetHelpViewer(), viewer);
}

// Help opens the page of the pane the writer is in; every page the table
// names ships and the contents link it.
TEST_F(HelpCommandsTest, HelpOpensThePageOfTheWindowWithTheFocus)
{
    const wxString folder = SourceTreePath("resources/help/en_US");
    wxString contents;
    ASSERT_TRUE(HelpViewer::ReadPageFile(folder + "/index.html", contents));
    const std::vector<wxString> pages = HelpTopicPages();
    ASSERT_FALSE(pages.empty());
    for (const wxString& page : pages) {
        EXPECT_TRUE(wxFileName::FileExists(folder + "/" + page)) << page;
        EXPECT_TRUE(contents.Contains("href=\"" + page + "\"")) << page;
    }

    MainFramePanes& panes = frame->Panes();
    ASSERT_NE(panes.GetNavigatorPane(), nullptr);
    ASSERT_NE(panes.GetFormatPane(), nullptr);
    ASSERT_NE(panes.GetFindPanel(), nullptr);
    EXPECT_EQ(HelpTopicFor(panes.GetNavigatorPane()), "navigator.html");
    EXPECT_EQ(HelpTopicFor(panes.GetFormatPane()), "formatpane.html");
    EXPECT_EQ(HelpTopicFor(panes.GetFindPanel()), "find.html");
    // A control inside a pane takes the pane's page.
    const wxWindowList& inside = panes.GetFindPanel()->GetChildren();
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(HelpTopicFor(inside.front()), "find.html");
    EXPECT_EQ(HelpTopicFor(frame), "");
    EXPECT_EQ(HelpTopicFor(nullptr), "");

    // The command itself: with the keyboard in the navigator it opens the
    // navigator's page; with the keyboard in the help window it keeps the
    // page shown there.
    panes.GetNavigatorPane()->SetFocus();
    SettleEvents();
    ASSERT_EQ(HelpTopicFor(wxWindow::FindFocus()), "navigator.html");
    ASSERT_TRUE(Run(wxID_HELP));
    HelpViewer* viewer = frame->GetHelpViewer();
    EXPECT_EQ(viewer->GetCurrentPage(), "navigator.html");
    EXPECT_NE(viewer->GetDocumentView()->ToText().Find("Index Cards View Options"), wxNOT_FOUND);
    viewer->LoadPage("lists.html");
    viewer->GetDocumentView()->SetFocus();
    SettleEvents();
    ASSERT_TRUE(Run(wxID_HELP));
    EXPECT_EQ(viewer->GetCurrentPage(), "lists.html");
}

TEST_F(HelpCommandsTest, HelpPagesOutsideTheHelpFolderAreNotRead)
{
    FocusOutsideThePanes();
    ASSERT_TRUE(Run(wxID_HELP));
    HelpViewer* viewer = frame->GetHelpViewer();
    const wxString shown = viewer->GetDocumentView()->ToText();
    ASSERT_TRUE(viewer->LoadPage("../help/index.html"));
    EXPECT_EQ(viewer->GetDocumentView()->ToText(), shown) << "the page shown stays";
    EXPECT_EQ(viewer->GetHistory().size(), 1u);
    EXPECT_FALSE(viewer->LoadPage("../help/index.html")) << "already the current page";
}

TEST_F(HelpCommandsTest, WebCommandsHandTheirAddressesToTheBrowser)
{
    for (const int id : {static_cast<int>(ID_WEB_PAGE_FIRST), ID_WEB_PAGE_FIRST + 1,
                         static_cast<int>(ID_WEB_PAGE_LAST),
                         static_cast<int>(ID_RELEASE_NOTES)})
        ASSERT_TRUE(Run(id));
    const std::vector<wxString> expected = {
        "browser:" + GetWebsiteURL(),
        "browser:" + GetWebsiteURL() + "/page.pl?content=support",
        "browser:" + GetWebsiteURL() + "/kb",
        "browser:" + GetWebsiteURL() + "/page.pl?content=version_notes",
    };
    EXPECT_EQ(launches, expected);
}

TEST_F(HelpCommandsTest, ResetPreferencesSetsTheDefaultsOnlyAfterOk)
{
    ScopedPref smart("Smart quotes", true);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    ASSERT_TRUE(Run(ID_RESET_PREFERENCES));
    EXPECT_TRUE(GetPrefs().GetBool("Smart quotes"));
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_RESET_PREFERENCES));
    EXPECT_FALSE(GetPrefs().GetBool("Smart quotes"));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].caption, "Orvane");
    EXPECT_EQ(answers.Messages()[0].style, wxOK | wxCANCEL | wxICON_EXCLAMATION);
}

TEST_F(HelpCommandsTest, EachToggleFlipsItsSettingAndTwiceRestoresIt)
{
    const struct {
        int id;
        const char* setting;
    } cases[] = {
        {ID_TOGGLE_FIRST, "Spell checking"},        {ID_TOGGLE_FIRST + 1, "Smart quotes"},
        {ID_TOGGLE_FIRST + 2, "Center typing"},     {ID_TOGGLE_FIRST + 3, "Always show ruler"},
        {ID_TOGGLE_FIRST + 4, "Show scroll bars"},
    };
    OpenNative("toggles.orvane", {{Element::Action, "Text."}});
    for (const auto& c : cases) {
        ScopedPref keep(c.setting, false);
        ASSERT_TRUE(Run(c.id));
        EXPECT_TRUE(GetPrefs().GetBool(c.setting)) << c.setting;
        ASSERT_TRUE(Run(c.id));
        EXPECT_FALSE(GetPrefs().GetBool(c.setting)) << c.setting;
    }
}

TEST_F(HelpCommandsTest, AdditionalLoggingSwitchesOnOnceThenOffersTheLogFolder)
{
    ScopedEnv data_home("XDG_DATA_HOME", MakeTestFolder());
    auto log = std::make_unique<ApplicationLog>();
    ApplicationLog* previous = gApplicationLog;
    gApplicationLog = log.get();
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_ADDITIONAL_LOGGING));
    EXPECT_TRUE(log->IsAdditionalLogging());
    EXPECT_TRUE(launches.empty());
    ASSERT_TRUE(Run(ID_ADDITIONAL_LOGGING));
    gApplicationLog = previous;
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Turn on additional application logging for troubleshooting?");
    EXPECT_EQ(answers.Messages()[1].message,
              "Additional logging is currently turned on. To disable it, restart the "
              "application.\n\nLocate the log file now?");
    EXPECT_EQ(answers.Messages()[1].caption, "Additional Logging");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], "folder:" + GetUserDataPath());
}

TEST_F(HelpCommandsTest, ResetFontSubstitutionClearsBothChainsAndResyncsASharedSession)
{
    Document* document =
        OpenNative("fonts.orvane", {{Element::SceneHeading, "INT. ROOM - DAY"},
                                    {Element::Action, "One."},
                                    {Element::Action, "Two."}});
    Screenplay& screenplay = *document->GetScreenplay();
    std::vector<Paragraph*> marked = ChainOf(screenplay.root);
    for (Paragraph* p : ChainOf(screenplay.title_page->GetRoot()))
        marked.push_back(p);
    ASSERT_GT(marked.size(), 3u);
    for (Paragraph* p : marked)
        p->style.Change([&](ScriptStyle& changed) { changed.requested_font = "Missing Face"; });
    for (ScriptStyle* style : screenplay.styles)
        style->requested_font = "Missing Face";
    document->SetModified(false);
    HelpCommandsSession session;
    frame->GetScriptViewer()->SetCollaboration(&session);

    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    ASSERT_TRUE(Run(ID_RESET_FONT_SUBSTITUTION));
    EXPECT_EQ(marked[0]->style->requested_font.str(), "Missing Face");
    EXPECT_FALSE(document->IsModified());

    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(Run(ID_RESET_FONT_SUBSTITUTION));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].message,
              "Reset all font substitution?  This action cannot be undone.");
    EXPECT_EQ(answers.Messages()[1].caption, "Reset Font Substitution");
    EXPECT_EQ(answers.Messages()[1].style, wxOK | wxCANCEL | wxICON_EXCLAMATION);
    for (Paragraph* p : marked)
        EXPECT_TRUE(p->style->requested_font.str().empty());
    for (ScriptStyle* style : screenplay.styles)
        EXPECT_TRUE(style->requested_font.str().empty());
    EXPECT_TRUE(document->IsModified());
    ASSERT_FALSE(document->last_autosave_path.empty());
    EXPECT_TRUE(wxFileName::FileExists(document->last_autosave_path));
    EXPECT_EQ(session.syncs, 1) << "the other copies get the whole document";
    frame->GetScriptViewer()->SetCollaboration(nullptr);
}

TEST_F(HelpCommandsTest, NonbreakingCommandsTypeTheirCharacterAtTheCaret)
{
    OpenNative("spaces.orvane", {{Element::Action, "ab"}});
    ScriptViewer* view = frame->GetScriptViewer();
    view->SetCaretPosition(ScriptPosition(frame->GetScreenplay()->root, 1));
    ASSERT_TRUE(Run(ID_NONBREAKING_SPACE));
    ASSERT_TRUE(Run(ID_NONBREAKING_HYPHEN));
    EXPECT_EQ(frame->GetScreenplay()->root->GetText(), wxString::FromUTF8("a\xC2\xA0\xE2\x80\x91" "b"));
}

TEST_F(HelpCommandsTest, CommandsThatNeedAViewDoNothingWithoutOne)
{
    ScopedModalAnswers answers;  // no question may be asked
    for (const int id : {static_cast<int>(ID_RESET_FONT_SUBSTITUTION),
                         static_cast<int>(ID_NONBREAKING_SPACE), static_cast<int>(ID_IGNORE_SPELLING)})
        EXPECT_TRUE(Run(id)) << id;
    EXPECT_EQ(frame->GetScriptViewer(), nullptr);
}

}  // namespace
