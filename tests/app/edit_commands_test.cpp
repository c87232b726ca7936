// The Edit menu and the search commands on the real main window: each sent
// by its identifier against an open script, then the model, the view's
// selection, the clipboard or the settings checked.
#include "app/commandids.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/screenplay.h"
#include "commands/clipboard_helpers.h"
#include "foundation/folders.h"
#include "harness/wx_test_environment.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/scoped_pref.h"
#include "chrome/custombutton.h"
#include "navigation/findbar.h"
#include "navigation/findreplacedialog.h"
#include "navigation/gotodialog.h"
#include "navigation/navigatorstatus.h"
#include "navigation/search_fixture.h"
#include "prefs/prefpanel.h"
#include "fixtures/test_dictionary.h"
#include "model/scriptchange.h"
#include "model/spelling.h"

#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

namespace {

const std::vector<FixtureParagraph> kDoors = {
    {Element::Action, "A door."}, {Element::Action, "The door."}, {Element::Action, "Red door."}};

using EditCommandsTest = SearchFrameTest;

// The main window built with the program's own pictures, for the controls
// that show them.
class FindBarButtonsTest : public SearchFrameTest {
protected:
    void SetUp() override
    {
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
        SearchFrameTest::SetUp();
    }
    void TearDown() override
    {
        SearchFrameTest::TearDown();
        SetProgramDataFolder(previous_data);
    }

    wxString previous_data;
};

wxString AllText(const Screenplay& screenplay)
{
    wxString text;
    for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
        text += (p == screenplay.root ? "" : "|") + p->GetText();
    return text;
}

// Owning the clipboard would leave programs started by later tests waiting
// for this process to answer for it: the clipboard is taken over from
// whoever put text there in this process, then given up.
void ReleaseClipboard()
{
    PutOnClipboard("released");
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
}

// Commands on "A door." with the whole paragraph selected and "clip" on
// the clipboard.
struct ClipboardCase {
    const char* what;
    int id;
    bool fountain_enabled;
    const char* text_after;
    const char* clipboard_after;
};

const ClipboardCase kClipboardCases[] = {
    {"Copy", wxID_COPY, true, "A door.", "A door."},
    {"Cut", wxID_CUT, true, "", "A door."},
    {"Delete", wxID_DELETE, true, "", "clip"},
    {"Paste", wxID_PASTE, true, "clip", "clip"},
    {"Paste Unformatted", ID_PASTE_UNFORMATTED, true, "clip", "clip"},
    {"Copy as Fountain", ID_COPY_AS_FOUNTAIN, true, "A door.", "A door.\n"},
    {"Copy as Fountain, Fountain off", ID_COPY_AS_FOUNTAIN, false, "A door.", "clip"},
    {"Paste as Fountain", ID_PASTE_AS_FOUNTAIN, true, "clip", "clip"},
    {"Paste as Fountain, Fountain off", ID_PASTE_AS_FOUNTAIN, false, "A door.", "clip"},
};

TEST_F(EditCommandsTest, ClipboardCommandsActOnTheScriptTextAndFountainFollowsItsSetting)
{
    Open({{Element::Action, "A door."}});
    for (const ClipboardCase& c : kClipboardCases) {
        ScopedPref fountain("Tools/Fountain enabled", c.fountain_enabled);
        Select(0, 0, 7);
        PutOnClipboard("clip");
        ASSERT_TRUE(Send(c.id)) << c.what;
        EXPECT_EQ(Script().root->GetText(), c.text_after) << c.what;
        EXPECT_EQ(ClipboardText().Trim(), wxString(c.clipboard_after).Trim()) << c.what;
        while (Editor().CanUndo())
            Editor().Undo();
    }
    ReleaseClipboard();
}

TEST_F(EditCommandsTest, UndoRedoSelectAllAndClearHistoryReachTheDocument)
{
    Open(kDoors);
    Send(wxID_SELECTALL);
    const ScriptRange all = view->GetSelectionRange();
    EXPECT_EQ(all.start.paragraph, Nth(0));
    EXPECT_EQ(all.start.offset, 0);
    EXPECT_EQ(all.end.paragraph, Nth(2));
    EXPECT_EQ(all.end.offset, 9);

    Select(1, 0, 4);
    Send(wxID_DELETE);
    EXPECT_EQ(AllText(Script()), "A door.|door.|Red door.");
    Send(wxID_UNDO);
    EXPECT_EQ(AllText(Script()), "A door.|The door.|Red door.");
    Send(wxID_REDO);
    EXPECT_EQ(AllText(Script()), "A door.|door.|Red door.");

    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    Send(ID_CLEAR_HISTORY);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Erase all commands from the editing history?");
    EXPECT_EQ(answers.Messages()[0].caption, "Clear Undo History");
    EXPECT_FALSE(Editor().CanUndo());
    EXPECT_EQ(AllText(Script()), "A door.|door.|Red door.");
}

// Idle time refreshes the menu items only when something their rules read
// may have changed: a new selection or a change of the document still shows
// at the next idle time, and idle time with nothing new leaves them be.
TEST_F(EditCommandsTest, IdleTimeKeepsTheMenuItemsWithTheSelectionAndTheDocument)
{
    Open(kDoors);
    const auto idle = [this] {
        wxIdleEvent event;
        frame->ProcessWindowEvent(event);
    };
    const auto enabled = [this](int id) { return frame->GetMenuBar()->IsEnabled(id); };
    Select(1, 0, 0);
    idle();
    EXPECT_FALSE(enabled(wxID_COPY));
    EXPECT_FALSE(enabled(wxID_UNDO));
    EXPECT_FALSE(frame->CommandStatesMayHaveChanged());

    Select(1, 0, 4);
    EXPECT_TRUE(frame->CommandStatesMayHaveChanged());
    idle();
    EXPECT_TRUE(enabled(wxID_COPY));
    EXPECT_FALSE(frame->CommandStatesMayHaveChanged());

    Send(wxID_DELETE);
    idle();
    EXPECT_FALSE(enabled(wxID_COPY));
    EXPECT_TRUE(enabled(wxID_UNDO));
    EXPECT_FALSE(enabled(wxID_REDO));

    Send(wxID_UNDO);
    idle();
    EXPECT_TRUE(enabled(wxID_REDO));
}

TEST_F(EditCommandsTest, FindNextBeforeAnySearchDoesNothing)
{
    Open(kDoors);
    frame->RefreshCommandStates();
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_FIND_NEXT));
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_FIND_PREVIOUS));
    Select(1, 0, 3);
    ScopedModalAnswers answers;  // a search would report or move
    Send(ID_FIND_NEXT);
    Send(ID_FIND_PREVIOUS);
    EXPECT_EQ(Selection(), (Selected{1, 0, 3}));
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_TRUE(frame->GetLastFind().text.empty());
}

TEST_F(EditCommandsTest, FindPreviousSearchesBackwardAndTheDirectionIsRemembered)
{
    Open(kDoors);
    frame->Find(FindSpec("DOOR", true, false, false, wxString(), false, false));
    EXPECT_EQ(Selection(), (Selected{0, 2, 6}));
    frame->RefreshCommandStates();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_FIND_NEXT));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_FIND_PREVIOUS));

    Send(ID_FIND_NEXT);
    EXPECT_EQ(Selection(), (Selected{1, 4, 8}));
    EXPECT_TRUE(frame->GetLastFind().forward);

    Send(ID_FIND_PREVIOUS);
    EXPECT_EQ(Selection(), (Selected{0, 2, 6}));
    EXPECT_FALSE(frame->GetLastFind().forward);
    EXPECT_EQ(frame->GetLastFind().text, "DOOR");

    Send(ID_FIND_NEXT);
    EXPECT_EQ(Selection(), (Selected{1, 4, 8}));
    EXPECT_TRUE(frame->GetLastFind().forward);
}

// The find-next commands of marks from the caret in the first paragraph:
// the second and fourth paragraphs carry the mark.
struct MarkCase {
    const char* what;
    int id;
    size_t lands_on;
};

const MarkCase kMarkCases[] = {
    {"next bookmark", ID_BOOKMARK_NEXT, 1},
    {"previous bookmark wraps", ID_BOOKMARK_PREVIOUS, 3},
    {"next note", ID_NOTE_NEXT, 1},
    {"previous note wraps", ID_NOTE_PREVIOUS, 3},
};

TEST_F(EditCommandsTest, FindNextOfAMarkMovesTheCaretThatWay)
{
    Open({{Element::Action, "One."},
          {Element::Action, "Two."},
          {Element::Action, "Three."},
          {Element::Action, "Four."}});
    for (const size_t n : {1u, 3u}) {
        Nth(n)->SetBookmark(wxString::Format("mark%zu", n));
        Nth(n)->SetNote("A note.");
        Nth(n)->has_note = true;
    }
    for (const MarkCase& c : kMarkCases) {
        view->SetCaretPosition(ScriptPosition(Nth(0), 2));
        Send(c.id);
        EXPECT_EQ(view->GetCaretPosition().paragraph, Nth(c.lands_on)) << c.what;
        EXPECT_EQ(view->GetCaretPosition().offset, 0) << c.what;
    }

    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    Send(ID_ADJUSTED_NEXT);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Finished searching the document.");
    EXPECT_EQ(answers.Messages()[0].caption, "Adjusted Line Not Found");
}

TEST_F(EditCommandsTest, FindShowsTheFindBarWithItsSearchBoxFocused)
{
    Open(kDoors);
    FindPanel* bar = frame->Panes().GetFindPanel();
    bar->GetSearchBox()->SetValue("door");
    Send(wxID_FIND);
    Settle();
    wxAuiManager& aui = frame->Panes().GetAuiManager();
    EXPECT_TRUE(aui.GetPane("find_panel").IsShown());
    EXPECT_EQ(aui.GetPane("find_panel").dock_pos, 0);
    EXPECT_EQ(aui.GetPane("document_notebook").dock_pos, 1);
    long from = 0;
    long to = 0;
    bar->GetSearchBox()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);

    // Escape in the script view closes the bar first.
    EXPECT_TRUE(GetMainWindow()->HideFindPane());
    EXPECT_FALSE(aui.GetPane("find_panel").IsShown());
    EXPECT_FALSE(GetMainWindow()->HideFindPane());
}

// Next searches forward and Previous backward, each leaving the search box
// focused with its text selected; an empty box searches nothing. The
// buttons sit left of the search box with the bar's fixed gaps.
TEST_F(FindBarButtonsTest, TheFindBarsNextAndPreviousButtonsSearchBothWays)
{
    Open(kDoors);
    Send(wxID_FIND);
    Settle();
    FindPanel* bar = frame->Panes().GetFindPanel();
    wxCustomButton* next = bar->GetNextButton();
    wxCustomButton* previous = bar->GetPreviousButton();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(next->GetId(), 6001);
    EXPECT_EQ(previous->GetId(), 6002);
    EXPECT_EQ(next->GetName(), "Next button");
    EXPECT_EQ(previous->GetName(), "Previous button");
    EXPECT_TRUE(next->GetBitmapLabel().IsOk());
    EXPECT_TRUE(previous->GetBitmapLabel().IsOk());
    const int gap = bar->FromDIP(8);
    EXPECT_EQ(next->GetRect().GetRight() + 1 + gap, bar->GetSearchBox()->GetPosition().x);
    EXPECT_EQ(previous->GetRect().GetRight() + 1 + gap / 2, next->GetPosition().x);

    const auto press = [](wxCustomButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };
    press(next);
    EXPECT_TRUE(frame->GetLastFind().text.empty());  // nothing typed yet

    bar->GetSearchBox()->SetValue("DOOR");
    press(next);
    EXPECT_EQ(Selection(), (Selected{0, 2, 6}));
    press(next);
    EXPECT_EQ(Selection(), (Selected{1, 4, 8}));
    EXPECT_TRUE(frame->GetLastFind().forward);
    press(previous);
    EXPECT_EQ(Selection(), (Selected{0, 2, 6}));
    EXPECT_FALSE(frame->GetLastFind().forward);
    EXPECT_EQ(frame->GetLastFind().text, "DOOR");
    long from = 0;
    long to = 0;
    bar->GetSearchBox()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);

    // Enter in the box searches forward, Shift+Enter backward.
    const auto enter = [&](int modifiers) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_RETURN;
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(bar->GetSearchBox());
        if (bar->GetSearchBox()->ProcessWindowEvent(key) && !key.GetSkipped())
            return;
        wxCommandEvent search(wxEVT_SEARCH, FindPanel::ID_SEARCH_BOX);
        search.SetEventObject(bar->GetSearchBox());
        bar->GetSearchBox()->ProcessWindowEvent(search);
    };
    enter(0);
    EXPECT_EQ(Selection(), (Selected{1, 4, 8}));
    EXPECT_TRUE(frame->GetLastFind().forward);
    enter(wxMOD_SHIFT);
    EXPECT_EQ(Selection(), (Selected{0, 2, 6}));
    EXPECT_FALSE(frame->GetLastFind().forward);

    // Tab on a button goes on through the tab order.
    next->SetFocus();
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    tab.SetEventObject(next);
    next->ProcessWindowEvent(tab);
    EXPECT_NE(wxWindow::FindFocus(), next);
}

// The writer clicks the bar's arrows with the mouse.
TEST_F(FindBarButtonsTest, ClickingTheFindBarsArrowsMovesThroughTheMatches)
{
    Open(kDoors);
    frame->Raise();
    Send(wxID_FIND);
    Settle();
    FindPanel* bar = frame->Panes().GetFindPanel();
    bar->GetSearchBox()->SetValue("door");
    wxUIActionSimulator sim;
    const auto click = [&](wxWindow* button) {
        sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        Settle();
        sim.MouseClick();
        Settle();
    };
    click(bar->GetNextButton());
    click(bar->GetNextButton());
    click(bar->GetNextButton());
    EXPECT_EQ(Selection(), (Selected{2, 4, 8}));
    click(bar->GetPreviousButton());
    EXPECT_EQ(Selection(), (Selected{1, 4, 8}));
    EXPECT_FALSE(frame->GetLastFind().forward);
}

TEST_F(EditCommandsTest, FindAndReplaceShowsOneWindowTakingTheTextAnewFromTheSelection)
{
    Open(kDoors);
    Select(1, 4, 8);
    Send(wxID_REPLACE);
    FindReplaceDialog* window = frame->GetFindReplaceDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetFindBox()->GetValue(), "door");
    EXPECT_EQ(window->GetLookIn()->GetStringSelection(), "All elements");

    window->Close();
    EXPECT_FALSE(window->IsShown());
    Select(2, 0, 3);
    Send(wxID_REPLACE);
    EXPECT_EQ(frame->GetFindReplaceDialog(), window);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetFindBox()->GetValue(), "Red");

    // Across two paragraphs the text to find stays as it was.
    view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(0), 2), ScriptPosition(Nth(1), 3)));
    Send(wxID_REPLACE);
    EXPECT_EQ(window->GetFindBox()->GetValue(), "Red");
    window->Hide();
}

TEST_F(EditCommandsTest, ReplaceThroughTheFrameKeepsTheSearchAndChangesTheScript)
{
    Open(kDoors);
    const FindSpec spec("door", true, false, false, wxString(), false, false);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    frame->Replace(spec, "gate", true);
    EXPECT_EQ(AllText(Script()), "A gate.|The gate.|Red gate.");
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Replaced 3 occurrence(s) of \"door\".");
    EXPECT_EQ(answers.Messages()[0].caption, "Replace All");
    EXPECT_EQ(frame->GetLastFind().text, "door");
    Send(wxID_UNDO);
    EXPECT_EQ(AllText(Script()), "A door.|The door.|Red door.");
}

TEST_F(EditCommandsTest, GoToRunsOneKeptDialogOnTheCurrentScript)
{
    Open(kDoors);
    ScopedModalAnswers answers;
    GoToDialog* seen = nullptr;
    for (int use = 0; use < 2; ++use) {
        answers.AnswerNextDialog([&](wxDialog& dialog) {
            seen = dynamic_cast<GoToDialog*>(&dialog);
            EXPECT_NE(seen, nullptr);
            EXPECT_TRUE(seen->GetNumberField()->GetValue().empty());
            return wxID_CANCEL;
        });
        Send(ID_GO_TO);
        ASSERT_NE(frame->GetGoToDialog(), nullptr);
        EXPECT_EQ(seen, frame->GetGoToDialog());
    }
}

TEST_F(EditCommandsTest, PreferencesOpensOnTheFirstPageAndOkStoresTheName)
{
    ScopedPref name("Name", "");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) -> int {
        auto* panel = dynamic_cast<PrefPanel*>(&dialog);
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr)
            return wxID_CANCEL;
        EXPECT_EQ(panel->GetNotebook()->GetSelection(), PrefPanel::kGeneralPage);
        return RunWithSimulator(dialog, {[panel] {
                                    panel->GetNameField()->SetValue("  Robin  ");
                                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                    panel->ProcessWindowEvent(ok);
                                }});
    });
    Send(wxID_PREFERENCES);
    EXPECT_EQ(GetPrefs().GetString("Name"), "Robin");

    answers.AnswerNextDialog([](wxDialog& dialog) -> int {
        auto* panel = dynamic_cast<PrefPanel*>(&dialog);
        if (panel != nullptr)
            panel->GetNameField()->SetValue("Someone else");
        return wxID_CANCEL;
    });
    Send(wxID_PREFERENCES);
    EXPECT_EQ(GetPrefs().GetString("Name"), "Robin");
}

// The real dialog: a name typed into its field and a click on OK.
TEST_F(EditCommandsTest, PreferencesTakesANameTypedIntoTheRealDialog)
{
    ScopedPref name("Name", "");
    ScopedPref colours("Colors/Custom colors", false);
    frame->Raise();
    Settle();
    wxUIActionSimulator sim;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&sim](wxDialog& dialog) -> int {
        auto* panel = dynamic_cast<PrefPanel*>(&dialog);
        if (panel == nullptr)
            return wxID_CANCEL;
        return RunWithSimulator(dialog, {[panel] { panel->GetNameField()->SetFocus(); },
                                         [&sim] { sim.Text("kim"); },
                                         [&sim, panel] {
                                             sim.MouseMove(ScreenCentre(panel->FindWindow(wxID_OK)));
                                         },
                                         [&sim] { sim.MouseClick(); }});
    });
    Send(wxID_PREFERENCES);
    EXPECT_EQ(GetPrefs().GetString("Name"), "kim");
    EXPECT_FALSE(GetPrefs().GetBool("Colors/Custom colors"));
}

// Opened on its User Interface page, the dialog stores the custom view
// colours.
TEST_F(EditCommandsTest, PreferencesOnTheUserInterfacePageStoresTheViewColours)
{
    ScopedPref colours("Colors/Custom colors", false);
    const wxColour text_before = GetPrefs().GetColour("Colors/Custom text");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) -> int {
        auto& panel = static_cast<PrefPanel&>(dialog);
        EXPECT_EQ(panel.GetNotebook()->GetSelection(), PrefPanel::kUserInterfacePage);
        return RunWithSimulator(dialog, {[&panel] {
                                    panel.GetCustomColours()->SetValue(true);
                                    panel.GetCustomText()->SetColour(wxColour(0x33, 0x66, 0x99));
                                    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                    panel.ProcessWindowEvent(ok);
                                }});
    });
    PrefPanel dialog(frame, PrefPanel::kUserInterfacePage);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(GetPrefs().GetBool("Colors/Custom colors"));
    EXPECT_EQ(GetPrefs().GetColour("Colors/Custom text"), wxColour(0x33, 0x66, 0x99));
    GetPrefs().SetColour("Colors/Custom text", text_before);
}

TEST_F(EditCommandsTest, NavigatorStatusTextShowsInTheNavigatorPane)
{
    NavigatorStatusLine* line = frame->Panes().GetNavigatorStatusLine();
    ASSERT_NE(line, nullptr);
    frame->SetNavigatorStatusText("Replacing...");
    EXPECT_EQ(line->GetLabelText(), "Replacing...");
    GetMainWindow()->ClearNavigatorStatusText();
    EXPECT_EQ(line->GetLabelText(), "");
}

// Loading a dictionary for the current document says so in the navigator's
// status line while it reads, and leaves the line empty once it is read.
TEST_F(EditCommandsTest, LoadingADictionaryShowsInTheNavigatorStatusLine)
{
    Open(kDoors);
    NavigatorStatusLine* line = frame->Panes().GetNavigatorStatusLine();
    ASSERT_NE(line, nullptr);
    frame->SetNavigatorStatusText("stale");
    std::vector<wxString> seen;
    // Subscribed after the main window, so it reads the line the window set.
    Subscription watch = Script().changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::DictionaryLoading || change.kind == ScriptChange::Kind::DictionaryLoaded)
            seen.push_back(line->GetLabelText());
    });
    ASSERT_TRUE(Script().spelling_interface->ChangeDictionary(WriteTestDictionary("xx_STATUS", {"door"})));
    EXPECT_EQ(seen, (std::vector<wxString>{_("Loading dictionary..."), ""}));
    EXPECT_EQ(line->GetLabelText(), "");
}

// Ctrl+F, a word typed in lower case, Enter: the bar opens and the script's
// first match of the word becomes the selection; Escape closes the bar and
// gives the script back the keyboard.
TEST_F(EditCommandsTest, TypingInTheFindBarSelectsTheMatchInTheScript)
{
    Open({{Element::SceneHeading, "INT. HALL - NIGHT"},
          {Element::Action, "A DOOR creaks."},
          {Element::Action, "The doorway is dark."}});
    frame->Raise();
    Settle();
    view->SetFocus();
    Settle();

    wxUIActionSimulator sim;
    sim.Char('f', wxMOD_CONTROL);
    Settle();
    ASSERT_TRUE(frame->Panes().GetAuiManager().GetPane("find_panel").IsShown());
    sim.Text("door");
    Settle();
    EXPECT_EQ(frame->Panes().GetFindPanel()->GetSearchBox()->GetValue(), "door");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(Selection(), (Selected{1, 2, 6}));
    EXPECT_EQ(frame->GetLastFind().text, "door");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(Selection(), (Selected{2, 4, 8}));

    // The clipboard keys act on the search box while it has the focus.
    sim.Char('a', wxMOD_CONTROL);
    sim.Char('x', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(frame->Panes().GetFindPanel()->GetSearchBox()->GetValue(), "");
    EXPECT_EQ(Nth(2)->GetText(), "The doorway is dark.");
    sim.Char('v', wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(frame->Panes().GetFindPanel()->GetSearchBox()->GetValue(), "door");
    ReleaseClipboard();

    sim.Char(WXK_ESCAPE);
    Settle();
    EXPECT_FALSE(frame->Panes().GetAuiManager().GetPane("find_panel").IsShown());
    EXPECT_EQ(wxWindow::FindFocus(), view);
}

}  // namespace
