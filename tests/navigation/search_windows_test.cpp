// The Find and Replace window and the Go To dialog on the real main window:
// their actions driven through their handlers and, once each, through the
// input simulator; the script's text and the view's selection checked.
#include "app/commandids.h"
#include "commands/scripteditor.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "navigation/findreplacedialog.h"
#include "navigation/gotodialog.h"
#include "navigation/search_fixture.h"
#include "prefs/prefs.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

const std::vector<FixtureParagraph> kScenes = {{Element::SceneHeading, "INT. DOOR SHOP - DAY"},
                                               {Element::Action, "A door."},
                                               {Element::Action, "The door."},
                                               {Element::SceneHeading, "EXT. DOOR - NIGHT"}};

wxString AllText(const Screenplay& screenplay)
{
    wxString text;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        text += (p == screenplay.root ? "" : "|") + p->GetText();
    return text;
}

class FindReplaceTest : public SearchFrameTest {
protected:
    void SetUp() override
    {
        SearchFrameTest::SetUp();
        GetPrefs().SetStringList("Find history/", wxArrayString());
    }
    void TearDown() override
    {
        if (window != nullptr)
            window->Hide();
        GetPrefs().SetStringList("Find history/", wxArrayString());
        SearchFrameTest::TearDown();
    }

    // Opens the window the way the Edit menu does.
    FindReplaceDialog& Window()
    {
        Send(wxID_REPLACE);
        window = frame->GetFindReplaceDialog();
        return *window;
    }
    void Press(int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(window);
        window->ProcessWindowEvent(press);
    }
    wxArrayString History() const { return window->GetFindBox()->GetStrings(); }

    FindReplaceDialog* window = nullptr;
};

TEST_F(FindReplaceTest, FindSearchesAndKeepsTenDistinctTextsNewestFirst)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetValue("door");
    Press(FindReplaceDialog::ID_FIND);
    EXPECT_EQ(Selection(), (Selected{0, 5, 9}));
    EXPECT_EQ(frame->GetLastFind().text, "door");
    Press(FindReplaceDialog::ID_FIND);
    EXPECT_EQ(Selection(), (Selected{1, 2, 6}));
    ASSERT_EQ(History().size(), 1u);
    EXPECT_EQ(History()[0], "door");

    ScopedModalAnswers answers;  // none of them is in the script
    for (int n = 0; n < 10; ++n) {
        answers.AnswerNextMessage(wxID_OK);
        w.GetFindBox()->SetValue(wxString::Format("text %d", n));
        Press(FindReplaceDialog::ID_FIND);
    }
    ASSERT_EQ(answers.Messages().size(), 10u);
    EXPECT_EQ(answers.Messages()[0].message, "Finished searching the document: \"text 0\" was not found.");
    EXPECT_EQ(answers.Messages()[0].caption, "Not Found");
    const wxArrayString history = History();
    ASSERT_EQ(history.size(), 10u);
    EXPECT_EQ(history[0], "text 9");
    EXPECT_EQ(history[9], "text 0");  // "door" was the oldest
}

TEST_F(FindReplaceTest, CurlyQuotesFindStraightOnesAndTheHistoryKeepsThemAsTyped)
{
    Open({{Element::Action, "He said \"go\" twice."}});
    FindReplaceDialog& w = Window();
    const wxString curly = wxString::FromUTF8("\xE2\x80\x9Cgo\xE2\x80\x9D");
    w.GetFindBox()->SetValue(curly);
    Press(FindReplaceDialog::ID_FIND);
    EXPECT_EQ(Selection(), (Selected{0, 8, 12}));
    EXPECT_EQ(History()[0], curly);
}

TEST_F(FindReplaceTest, ReplaceFindsFirstThenReplacesAndMovesOn)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetValue("door");
    w.GetReplaceBox()->SetValue("gate");
    w.GetMatchCase()->SetValue(true);
    Press(FindReplaceDialog::ID_REPLACE);
    EXPECT_EQ(Selection(), (Selected{1, 2, 6}));
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A door.|The door.|EXT. DOOR - NIGHT");
    Press(FindReplaceDialog::ID_REPLACE);
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A gate.|The door.|EXT. DOOR - NIGHT");
    EXPECT_EQ(Selection(), (Selected{2, 4, 8}));
    EXPECT_TRUE(frame->GetLastFind().match_case);
    Send(wxID_UNDO);
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A door.|The door.|EXT. DOOR - NIGHT");
}

TEST_F(FindReplaceTest, ASelectionInCapitalsMatchesUnlessCaseCounts)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetValue("door");
    w.GetReplaceBox()->SetValue("gate");
    Select(0, 5, 9);
    Press(FindReplaceDialog::ID_REPLACE);
    EXPECT_EQ(Nth(0)->GetText(), "INT. gate SHOP - DAY");
    EXPECT_EQ(Selection(), (Selected{1, 2, 6}));
}

TEST_F(FindReplaceTest, LookInKeepsReplaceInsideTheChosenElement)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetValue("door");
    w.GetReplaceBox()->SetValue("gate");
    ASSERT_TRUE(w.GetLookIn()->SetStringSelection(Script().styles[kSceneHeading]->name.str()));
    Select(1, 2, 6);  // an Action paragraph
    Press(FindReplaceDialog::ID_REPLACE);
    EXPECT_EQ(Nth(1)->GetText(), "A door.");
    EXPECT_EQ(Selection(), (Selected{3, 5, 9}));
    EXPECT_EQ(frame->GetLastFind().element, Script().styles[kSceneHeading]->name.str());
}

// Replace All with an empty replacement asks before it deletes; the count
// names what was replaced.
TEST_F(FindReplaceTest, ReplaceAllWithNothingAsksFirstThenDeletesEveryMatchInOneStep)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetValue("door");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_NO);
    Press(FindReplaceDialog::ID_REPLACE_ALL);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "\"Replace with\" is empty. Delete every occurrence of \"door\"?");
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A door.|The door.|EXT. DOOR - NIGHT");

    answers.AnswerNextMessage(wxID_YES);
    answers.AnswerNextMessage(wxID_OK);
    Press(FindReplaceDialog::ID_REPLACE_ALL);
    ASSERT_EQ(answers.Messages().size(), 3u);
    EXPECT_EQ(answers.Messages()[2].message, "Replaced 4 occurrence(s) of \"door\".");
    EXPECT_EQ(AllText(Script()), "INT.  SHOP - DAY|A .|The .|EXT.  - NIGHT");
    Send(wxID_UNDO);
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A door.|The door.|EXT. DOOR - NIGHT");

    // A replacement is made without a question.
    w.GetReplaceBox()->SetValue("gate");
    answers.AnswerNextMessage(wxID_OK);
    Press(FindReplaceDialog::ID_REPLACE_ALL);
    ASSERT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[3].message, "Replaced 4 occurrence(s) of \"door\".");
}

// Tab from the text to find goes to the replacement's box, where the
// writer types next.
TEST_F(FindReplaceTest, TabFromTheTextToFindGoesToTheReplacement)
{
    FindReplaceDialog& w = Window();
    w.GetFindBox()->SetFocus();
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    tab.SetEventObject(w.GetFindBox());
    w.GetFindBox()->ProcessWindowEvent(tab);
    EXPECT_EQ(wxWindow::FindFocus(), w.GetReplaceBox());
}

TEST_F(FindReplaceTest, EmptyTextOrNoDocumentChangesNothing)
{
    FindReplaceDialog& w = Window();
    Press(FindReplaceDialog::ID_FIND);
    EXPECT_TRUE(History().empty());
    w.GetFindBox()->SetValue("door");
    Press(FindReplaceDialog::ID_FIND);  // no document: history only
    EXPECT_EQ(History().size(), 1u);
    EXPECT_EQ(frame->GetLastFind().text, "");
    Press(FindReplaceDialog::ID_REPLACE_ALL);
    EXPECT_EQ(History().size(), 1u);
}

// An empty find box matches nothing: its buttons are off until a text is
// typed into the real window, and a press that arrives anyway changes and
// reports nothing.
TEST_F(FindReplaceTest, TheButtonsWaitForATextToFind)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.Raise();
    Settle();
    const auto enabled = [&](int id) { return w.FindWindow(id)->IsEnabled(); };
    ASSERT_TRUE(w.GetFindBox()->GetValue().empty());
    for (const int id : {FindReplaceDialog::ID_FIND, FindReplaceDialog::ID_REPLACE, FindReplaceDialog::ID_REPLACE_ALL})
        EXPECT_FALSE(enabled(id)) << id;
    {
        ScopedModalAnswers answers;
        Press(FindReplaceDialog::ID_REPLACE_ALL);
        EXPECT_TRUE(answers.Messages().empty());
        EXPECT_FALSE(Editor().CanUndo());
    }
    w.GetFindBox()->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Text("door");
    Settle();
    for (const int id : {FindReplaceDialog::ID_FIND, FindReplaceDialog::ID_REPLACE, FindReplaceDialog::ID_REPLACE_ALL})
        EXPECT_TRUE(enabled(id)) << id;
    for (int i = 0; i < 4; ++i)
        sim.Char(WXK_BACK);
    Settle();
    EXPECT_TRUE(w.GetFindBox()->GetValue().empty());
    EXPECT_FALSE(enabled(FindReplaceDialog::ID_REPLACE_ALL));
    EXPECT_EQ(AllText(Script()), "INT. DOOR SHOP - DAY|A door.|The door.|EXT. DOOR - NIGHT");
}

// The real window: the text typed into the find box and Enter.
TEST_F(FindReplaceTest, TypingATextAndEnterInTheRealWindowSelectsTheMatch)
{
    Open(kScenes);
    FindReplaceDialog& w = Window();
    w.Raise();
    Settle();
    w.GetFindBox()->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Text("the door");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(Selection(), (Selected{2, 0, 8}));
}

// The real window: Tab typed after the text to find takes what is typed
// next into the replacement's box.
TEST_F(FindReplaceTest, TabTypedInTheRealWindowLeadsFromTheTextToFindToTheReplacement)
{
    FindReplaceDialog& w = Window();
    w.Raise();
    Settle();
    w.GetFindBox()->SetFocus();
    Settle();
    wxUIActionSimulator sim;
    sim.Text("door");
    sim.Char(WXK_TAB);
    Settle();
    sim.Text("gate");
    Settle();
    EXPECT_EQ(w.GetFindBox()->GetValue(), "door");
    EXPECT_EQ(w.GetReplaceBox()->GetValue(), "gate");
}

// ---- Go To

class GoToTest : public SearchFrameTest {
protected:
    // Runs the Go To command with body standing in for the modal loop.
    void WithGoTo(const std::function<int(GoToDialog&)>& body)
    {
        answers.AnswerNextDialog([&](wxDialog& dialog) -> int {
            return body(static_cast<GoToDialog&>(dialog));
        });
        Send(ID_GO_TO);
    }

    ScopedModalAnswers answers;
};

TEST_F(GoToTest, PageNumbersAreReadAsTheLeadingNumber)
{
    Open(GeneratedParagraphs(3));
    ASSERT_GE(Script().paginator->GetPages().GetCount(), 3u);
    const ScriptPosition second = Script().paginator->GetPages().Item(1).start;
    WithGoTo([&](GoToDialog& dialog) -> int {
        for (const char* nothing : {"0", "-3", "abc", "999"}) {
            view->SetCaretPosition(ScriptPosition(Nth(0), 0));
            EXPECT_FALSE(dialog.GoToPage(nothing, true)) << nothing;
            EXPECT_EQ(view->GetCaretPosition().paragraph, Nth(0)) << nothing;
        }
        for (const char* page : {"2", "2B"}) {
            view->SetCaretPosition(ScriptPosition(Nth(0), 0));
            EXPECT_TRUE(dialog.GoToPage(page, true)) << page;
            EXPECT_EQ(view->GetCaretPosition().paragraph, second.paragraph) << page;
            EXPECT_EQ(view->GetCaretPosition().offset, second.offset) << page;
        }
        return wxID_CANCEL;
    });
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(GoToTest, ScenesNeedNumberingAndAKnownNumber)
{
    Open(kScenes);
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    WithGoTo([&](GoToDialog& dialog) -> int {
        EXPECT_FALSE(dialog.GoToScene("1"));
        Script().styles[kSceneHeading]->numbering = true;
        Nth(0)->SetNumberLabel("1");
        Nth(3)->SetNumberLabel("2A");
        EXPECT_FALSE(dialog.GoToScene("3"));
        EXPECT_TRUE(dialog.GoToScene("2a"));
        EXPECT_EQ(view->GetCaretPosition().paragraph, Nth(3));
        return wxID_CANCEL;
    });
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].message, "Scene numbering is currently off.");
    EXPECT_EQ(answers.Messages()[0].caption, "Scene Number");
    EXPECT_EQ(answers.Messages()[1].message, "Scene number not found.");
    EXPECT_EQ(answers.Messages()[1].caption, "Scene Number");
}

TEST_F(GoToTest, BookmarksAreListedInScriptOrderAndChoosingOneGoesThere)
{
    Open(kScenes);
    WithGoTo([&](GoToDialog& dialog) -> int {
        dialog.GetKindChoice()->SetSelection(GoToDialog::kBookmark);
        wxCommandEvent choose(wxEVT_CHOICE, GoToDialog::ID_KIND_CHOICE);
        dialog.ProcessWindowEvent(choose);
        EXPECT_FALSE(dialog.GetNumberField()->IsShown());
        EXPECT_TRUE(dialog.GetBookmarkChoice()->IsShown());
        EXPECT_FALSE(dialog.GetBookmarkChoice()->IsEnabled());
        EXPECT_EQ(dialog.GetBookmarkChoice()->GetString(0), "(No bookmarks)");
        return wxID_CANCEL;
    });
    Nth(1)->SetBookmark("twin");
    Nth(3)->SetBookmark("twin");
    WithGoTo([&](GoToDialog& dialog) -> int {
        EXPECT_EQ(dialog.GetKindChoice()->GetSelection(), GoToDialog::kBookmark);
        EXPECT_EQ(dialog.GetBookmarkChoice()->GetCount(), 2u);
        return RunWithSimulator(dialog, {[&dialog] {
                                    dialog.GetBookmarkChoice()->SetSelection(1);
                                    wxCommandEvent choose(wxEVT_CHOICE,
                                                          GoToDialog::ID_BOOKMARK_CHOICE);
                                    dialog.ProcessWindowEvent(choose);
                                }});
    });
    EXPECT_EQ(view->GetCaretPosition().paragraph, Nth(1));
    // The kind stays; the number field comes back for pages.
    WithGoTo([&](GoToDialog& dialog) -> int {
        dialog.GetKindChoice()->SetSelection(GoToDialog::kScene);
        wxCommandEvent choose(wxEVT_CHOICE, GoToDialog::ID_KIND_CHOICE);
        dialog.ProcessWindowEvent(choose);
        EXPECT_TRUE(dialog.GetNumberField()->IsShown());
        EXPECT_FALSE(dialog.GetBookmarkChoice()->IsShown());
        return wxID_CANCEL;
    });
}

// The real dialog: a page number typed and Enter.
TEST_F(GoToTest, TypingAPageNumberAndEnterInTheRealDialogMovesTheCaret)
{
    Open(GeneratedParagraphs(3));
    const ScriptPosition third = Script().paginator->GetPages().Item(2).start;
    frame->Raise();
    Settle();
    wxUIActionSimulator sim;
    int result = 0;
    WithGoTo([&](GoToDialog& dialog) -> int {
        dialog.GetKindChoice()->SetSelection(GoToDialog::kPage);
        wxCommandEvent choose(wxEVT_CHOICE, GoToDialog::ID_KIND_CHOICE);
        dialog.ProcessWindowEvent(choose);
        result = RunWithSimulator(dialog, {[&dialog] { dialog.GetNumberField()->SetFocus(); },
                                           [&sim] { sim.Text("3"); },
                                           [&sim] { sim.Char(WXK_RETURN); }});
        return result;
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(view->GetCaretPosition().paragraph, third.paragraph);
    EXPECT_EQ(view->GetCaretPosition().offset, third.offset);
}

}  // namespace
