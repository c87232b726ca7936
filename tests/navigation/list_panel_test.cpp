// The docked list panels on the real main window: the Characters,
// Locations and Other pages of the format notebook, driven through their
// buttons, rows and menus (and once through the input simulator), with
// the screenplay's lists checked after each change.
#include "app/commandids.h"
#include "commands/scripteditor.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/string_arrays.h"
#include "model/collaborationservices.h"
#include "model/scriptchange.h"
#include "navigation/characterpanel.h"
#include "navigation/findbar.h"
#include "navigation/menu_labels.h"
#include "navigation/otherpanel.h"
#include "navigation/search_fixture.h"
#include "view/autocomplete.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

const std::vector<FixtureParagraph> kPanelScript = {{Element::SceneHeading, "INT. SHOP - DAY"},
                                               {Element::Character, "BOB"},
                                               {Element::Dialogue, "Hello."},
                                               {Element::Character, "Ze"}};

// A shared editing session that counts the lists it was asked to send.
struct ListCountingSession : NoSession {
    void SendLists(bool) override { ++sent; }
    int sent = 0;
};

// The format notebook's list pages, by their place after the format page.
enum Page { kCharacters = 1, kLocations = 2, kOther = 3 };

class ListPanelTest : public SearchFrameTest {
protected:
    void OpenWithLists()
    {
        Open(kPanelScript);
        Script().characters = Strings({"Bob"});
        Script().character_data = {CharacterData()};
        Script().character_data[0].name = "Bob";
        Script().locations = Strings({"Shop", "Street"});
        Script().SetModified(false);
    }
    ListPanel* Panel(Page page) { return dynamic_cast<ListPanel*>(frame->Panes().GetSidePage(page)); }
    // Brings the page forward in a shown format notebook; it then shows the
    // current document's list.
    ListPanel* Show(Page page)
    {
        frame->Panes().GetAuiManager().GetPane("format_notebook").Show();
        frame->Panes().GetAuiManager().Update();
        wxAuiNotebook* notebook = frame->Panes().GetFormatNotebook();
        ListPanel* panel = Panel(page);
        notebook->SetSelection(static_cast<size_t>(notebook->GetPageIndex(frame->Panes().NotebookPageOf(page))));
        panel->Populate();
        panel->UpdateForActiveView();
        Settle();
        return panel;
    }
    static void Press(ListPanel* panel, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent press(type, id);
        press.SetEventObject(panel);
        panel->ProcessWindowEvent(press);
    }
    static void SelectRow(ListPanel* panel, int row)
    {
        panel->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ListPanel::ID_LIST);
        selected.m_itemIndex = row;
        panel->GetList()->GetEventHandler()->ProcessEvent(selected);
    }
    static wxArrayString Rows(ListPanel* panel)
    {
        wxArrayString rows;
        for (int n = 0; n < panel->GetList()->GetItemCount(); ++n)
            rows.Add(panel->GetList()->GetItemText(n));
        return rows;
    }
    void AnswerEntry(const wxString& value)
    {
        answers.AnswerNextDialog([value](wxDialog& dialog) {
            static_cast<ListItemEditDialog&>(dialog).GetField()->SetValue(value);
            return wxID_OK;
        });
    }
    static void Choose(ListPanel* panel, int list)
    {
        panel->GetChooser()->SetSelection(list);
        wxCommandEvent chosen(wxEVT_CHOICE, OtherPanel::ID_CHOOSER);
        chosen.SetInt(list);
        chosen.SetEventObject(panel->GetChooser());
        panel->GetChooser()->ProcessWindowEvent(chosen);
    }

    ScopedModalAnswers answers;
};

TEST_F(ListPanelTest, TheFormatNotebookDocksOnePanelPerListThatFollowsTheCurrentDocument)
{
    wxAuiNotebook* notebook = frame->Panes().GetFormatNotebook();
    const struct {
        Page page;
        const char* caption;
        const char* name;
    } pages[] = {{kCharacters, "Characters", "Character panel"},
                 {kLocations, "Locations", "Location panel"},
                 {kOther, "Other", "Other lists panel"}};
    for (const auto& page : pages) {
        ListPanel* panel = Panel(page.page);
        ASSERT_NE(panel, nullptr) << page.caption;
        const int index = notebook->GetPageIndex(frame->Panes().NotebookPageOf(page.page));
        ASSERT_NE(index, wxNOT_FOUND) << page.caption;
        EXPECT_EQ(notebook->GetPageText(static_cast<size_t>(index)), page.caption);
        EXPECT_EQ(panel->GetName(), page.name);
    }
    EXPECT_NE(dynamic_cast<CharacterPanel*>(Panel(kCharacters)), nullptr);
    EXPECT_NE(dynamic_cast<LocationPanel*>(Panel(kLocations)), nullptr);
    EXPECT_NE(dynamic_cast<OtherPanel*>(Panel(kOther)), nullptr);

    // No document: the other lists choose nothing, offer no Separator and
    // the panel is disabled.
    ListPanel* other = Show(kOther);
    EXPECT_EQ(other->GetChooser()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(other->GetButton(4)->IsShown());
    EXPECT_FALSE(other->IsEnabled());

    OpenWithLists();
    ListPanel* locations = Show(kLocations);
    EXPECT_TRUE(locations->IsEnabled());
    EXPECT_EQ(Rows(locations), Strings({"SHOP", "STREET"}));
    // A list changed by the script (a new scene heading's location) shows
    // at once.
    Script().AddLocation("Harbour");
    EXPECT_EQ(Rows(locations), Strings({"SHOP", "STREET", "HARBOUR"}));

    // Closing the document leaves the page empty and disabled.
    ASSERT_TRUE(frame->Panes().GetNotebook()->ClosePage(0, true));
    Settle();
    EXPECT_EQ(locations->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(locations->IsEnabled());
    EXPECT_EQ(locations->GetBoundList(), nullptr);
}

// The list panels are built when first brought forward, not with the
// window; one built after a document opened shows that document's list at
// once, whether its tab is chosen or the View menu's command shows it.
TEST_F(ListPanelTest, AListPageFirstBroughtForwardShowsTheOpenDocumentsList)
{
    OpenWithLists();
    wxAuiNotebook* notebook = frame->Panes().GetFormatNotebook();
    frame->Panes().GetAuiManager().GetPane("format_notebook").Show();
    frame->Panes().GetAuiManager().Update();
    wxWindow* characters_page = frame->Panes().NotebookPageOf(kCharacters);
    ASSERT_NE(characters_page, nullptr);
    notebook->SetSelection(static_cast<size_t>(notebook->GetPageIndex(characters_page)));
    Settle();
    auto* characters = dynamic_cast<CharacterPanel*>(frame->Panes().GetSidePage(kCharacters));
    ASSERT_NE(characters, nullptr);
    EXPECT_EQ(characters->GetParent(), characters_page);
    EXPECT_TRUE(characters->IsShownOnScreen());
    EXPECT_TRUE(characters->IsEnabled());
    EXPECT_EQ(Rows(characters), Strings({"BOB"}));
    EXPECT_EQ(characters->GetSize().GetWidth(), characters_page->GetClientSize().GetWidth());

    wxCommandEvent command(wxEVT_MENU, ID_SIDE_PAGE_FIRST + static_cast<int>(kLocations));
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    Settle();
    EXPECT_EQ(notebook->GetSelection(), static_cast<int>(kLocations));
    auto* locations = dynamic_cast<LocationPanel*>(frame->Panes().GetSidePage(kLocations));
    ASSERT_NE(locations, nullptr);
    EXPECT_TRUE(locations->IsEnabled());
    EXPECT_EQ(Rows(locations), Strings({"SHOP", "STREET"}));
}

// Each edit changes the screenplay's list in place, marks the document
// modified, announces the lists and sends them to the shared session; none
// goes into the undo history.
TEST_F(ListPanelTest, EditsOnADockedPanelChangeTheListInPlaceAndAnnounceIt)
{
    OpenWithLists();
    ListPanel* panel = Show(kLocations);
    int announced = 0;
    const Subscription listening = Script().changes.Subscribe([&announced](const ScriptChange& change) {
        announced += change.kind == ScriptChange::Kind::Lists ? 1 : 0;
    });
    ListCountingSession session;
    view->SetCollaboration(&session);

    // Cancelling the add dialog changes nothing.
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    Press(panel, ListPanel::ID_ADD);
    EXPECT_EQ(Script().locations, Strings({"Shop", "Street"}));
    EXPECT_FALSE(Script().IsModified());
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(session.sent, 0);

    struct Step {
        const char* name;
        int row;  // selected before the command; -1: none
        int command;
        const char* value;  // the entry dialog's answer, when one opens
        const char* list;   // the list afterwards, joined by "|"
        const char* rows;
    };
    const Step steps[] = {
        {"add", -1, ListPanel::ID_ADD, "garage", "Shop|Street|garage", "SHOP|STREET|GARAGE"},
        {"edit", 0, ListPanel::ID_EDIT, "Store", "Store|Street|garage", "STORE|STREET|GARAGE"},
        {"delete", 1, ListPanel::ID_DELETE, nullptr, "Store|garage", "STORE|GARAGE"},
        {"sort", -1, ListPanel::ID_SORT, nullptr, "garage|Store", "GARAGE|STORE"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Script().SetModified(false);
        announced = 0;
        session.sent = 0;
        if (step.row >= 0)
            SelectRow(panel, step.row);
        if (step.value != nullptr)
            AnswerEntry(step.value);
        Press(panel, step.command);
        EXPECT_EQ(wxJoin(Script().locations, '|'), step.list);
        EXPECT_EQ(wxJoin(Rows(panel), '|'), step.rows);
        EXPECT_TRUE(Script().IsModified());
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(session.sent, 1);
    }
    // The edited row stays selected through its own announcement; after the
    // sort none is.
    EXPECT_EQ(panel->GetList()->GetSelectedItemCount(), 0);
    EXPECT_FALSE(panel->GetButton(0)->IsEnabled());
    EXPECT_FALSE(Editor().CanUndo());
    view->SetCollaboration(nullptr);
}

// Renaming a character in the docked panel offers to rename it in the
// script; an edit that keeps the name asks nothing.
TEST_F(ListPanelTest, ACharacterRenamedInThePanelOffersTheScriptWideChangeOnlyForANewName)
{
    OpenWithLists();
    ListPanel* panel = Show(kCharacters);
    SelectRow(panel, 0);
    AnswerEntry("Bob");
    Press(panel, ListPanel::ID_EDIT);
    EXPECT_TRUE(answers.Messages().empty());

    SelectRow(panel, 0);
    AnswerEntry("Robert");
    answers.AnswerNextMessage(wxID_NO);
    Press(panel, ListPanel::ID_EDIT);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Change name throughout the entire document?");
    EXPECT_EQ(answers.Messages()[0].caption, "Change Character Name");
    EXPECT_EQ(Script().characters, Strings({"Robert"}));
    EXPECT_EQ(Script().character_data[0].name, "Robert");
    EXPECT_EQ(Nth(1)->GetText(), "BOB");
}

// A double click on a docked entry edits it; the script, and the text
// selected in it, stay as they were.
TEST_F(ListPanelTest, ActivatingADockedEntryEditsItAndLeavesTheSelectedTextAlone)
{
    OpenWithLists();
    ListPanel* panel = Show(kCharacters);
    Select(2, 0, 6);
    SelectRow(panel, 0);
    bool edited = false;
    answers.AnswerNextDialog([&edited](wxDialog& dialog) {
        edited = static_cast<ListItemEditDialog&>(dialog).GetValue() == "Bob";
        return wxID_CANCEL;
    });
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, ListPanel::ID_LIST);
    activated.m_itemIndex = 0;
    panel->GetList()->GetEventHandler()->ProcessEvent(activated);
    EXPECT_TRUE(edited) << "the entry dialog opened on the entry";
    EXPECT_EQ(Nth(2)->GetText(), "Hello.");
    EXPECT_EQ(Selection(), (Selected{2, 0, 6}));
    EXPECT_FALSE(Editor().CanUndo());
}

TEST_F(ListPanelTest, FindNextSearchesTheScriptForTheSelectedEntryInCapitals)
{
    OpenWithLists();
    Script().characters = Strings({"Bob"});
    ListPanel* panel = Show(kCharacters);
    SelectRow(panel, 0);
    Press(panel, wxID_FIND, wxEVT_MENU);
    Settle();
    FindPanel* bar = frame->Panes().GetFindPanel();
    EXPECT_TRUE(frame->Panes().GetAuiManager().GetPane("find_panel").IsShown());
    EXPECT_EQ(bar->GetSearchBox()->GetValue(), "BOB");
    EXPECT_EQ(Selection(), (Selected{1, 0, 3}));
}

TEST_F(ListPanelTest, TheContextMenuOffersFindNextForASelectedRowAndSeparatorOnlyForSceneTimes)
{
    OpenWithLists();
    const auto labels = MenuLabels;
    ListPanel* locations = Show(kLocations);
    EXPECT_EQ(labels(*locations->BuildContextMenu()), "Add...|-|Rebuild...|Sort");
    SelectRow(locations, 0);
    EXPECT_EQ(labels(*locations->BuildContextMenu()), "Edit...|Add...|-|Remove|-|Find Next...|-|Rebuild...|Sort");

    ListPanel* other = Show(kOther);
    Choose(other, kOtherListSceneTimes);
    EXPECT_TRUE(other->GetButton(4)->IsShown());
    EXPECT_EQ(labels(*other->BuildContextMenu()), "Add...|-|Reset All...|Separator");
    Choose(other, kOtherListTransitions);
    EXPECT_FALSE(other->GetButton(4)->IsShown());
    EXPECT_EQ(labels(*other->BuildContextMenu()), "Add...|-|Reset All...");
    EXPECT_EQ(Script().other_list, kOtherListTransitions);
    EXPECT_EQ(Rows(other).GetCount(), Script().transitions.GetCount());
}

TEST_F(ListPanelTest, ResetAllRestoresAllFourListsAndKeepsTheShownOneOnlyWhenConfirmed)
{
    OpenWithLists();
    ListPanel* other = Show(kOther);
    Choose(other, kOtherListTransitions);
    for (wxArrayString* list :
         {&Script().scene_intros, &Script().scene_times, &Script().extensions, &Script().transitions})
        *list = Strings({"Mine"});
    other->Populate();
    Script().SetModified(false);

    answers.AnswerNextMessage(wxID_CANCEL);
    Press(other, ListPanel::ID_REBUILD);
    EXPECT_EQ(Script().scene_intros, Strings({"Mine"}));
    EXPECT_EQ(Script().transitions, Strings({"Mine"}));
    EXPECT_FALSE(Script().IsModified());

    answers.AnswerNextMessage(wxID_OK);
    Press(other, ListPanel::ID_REBUILD);
    EXPECT_EQ(answers.Messages().back().caption, "Rebuild List");
    EXPECT_EQ(Script().scene_intros, Strings({"INT.", "EXT.", "INT./EXT."}));
    EXPECT_EQ(Script().scene_times.GetCount(), 9u);
    EXPECT_EQ(Script().extensions, Strings({"(V.O.)", "(O.S.)", "(O.C.)", "(SUBTITLE)"}));
    EXPECT_EQ(Script().transitions.GetCount(), 9u);
    EXPECT_EQ(Script().other_list, kOtherListTransitions);
    EXPECT_EQ(other->GetChooser()->GetSelection(), kOtherListTransitions);
    EXPECT_EQ(Rows(other).GetCount(), 9u);
    EXPECT_TRUE(Script().IsModified());
}

TEST_F(ListPanelTest, TheSeparatorIsStoredAsTypedWithItsSpaces)
{
    OpenWithLists();
    ListPanel* other = Show(kOther);
    Choose(other, kOtherListSceneTimes);
    Script().SetModified(false);
    ListCountingSession session;
    view->SetCollaboration(&session);
    answers.AnswerNextDialog([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Scene Time Separator");
        static_cast<wxTextEntryDialog&>(dialog).SetValue(" -- ");
        return wxID_OK;
    });
    Press(other, ListPanel::ID_SORT);
    EXPECT_EQ(Script().scene_time_separator, " -- ");
    EXPECT_TRUE(Script().IsModified());
    EXPECT_EQ(session.sent, 1);
    view->SetCollaboration(nullptr);
}

TEST_F(ListPanelTest, SwitchingDocumentsShowsEachDocumentsChosenList)
{
    const wxString second = folder + "/second.orvane";
    {
        Document document(frame, "maker");
        FillScreenplay(*document.GetScreenplay(), kPanelScript);
        ASSERT_TRUE(document.Save(second));
    }
    OpenWithLists();
    Screenplay& first = Script();
    ListPanel* other = Show(kOther);
    Choose(other, kOtherListSceneTimes);
    DocumentNotebook* notebook = frame->Panes().GetNotebook();
    ASSERT_TRUE(notebook->OpenDocument(second));
    Settle();
    ASSERT_NE(frame->GetScreenplay(), &first);
    EXPECT_EQ(other->GetChooser()->GetSelection(), kOtherListSceneIntros);
    EXPECT_FALSE(other->GetButton(4)->IsShown());
    EXPECT_EQ(other->GetBoundList(), &frame->GetScreenplay()->scene_intros);
    Choose(other, kOtherListTransitions);
    notebook->SetSelection(0);
    Settle();
    ASSERT_EQ(frame->GetScreenplay(), &first);
    EXPECT_EQ(other->GetChooser()->GetSelection(), kOtherListSceneTimes);
    EXPECT_TRUE(other->GetButton(4)->IsShown());
    EXPECT_EQ(other->GetBoundList(), &first.scene_times);
}

// End to end with the mouse and keyboard: a name typed into the docked
// character panel's entry dialog is in the script's list, with its record,
// and the typing suggestions offer it at once.
TEST_F(ListPanelTest, ANameAddedInTheDockedCharacterPanelIsSuggestedWhileTyping)
{
    OpenWithLists();
    ListPanel* panel = Show(kCharacters);
    wxUIActionSimulator sim;
    int result = 0;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto& entry = static_cast<ListItemEditDialog&>(dialog);
        result = RunWithSimulator(dialog, {[&] { sim.MouseMove(ScreenCentre(entry.GetField())); },
                                           [&] { sim.MouseClick(); },
                                           [&] { sim.Text("Zelda"); },
                                           [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                                           [&] { sim.MouseClick(); }});
        return result;
    });
    sim.MouseMove(ScreenCentre(panel->GetButton(1)));
    Settle();
    sim.MouseClick();
    for (int i = 0; i < 50 && result == 0; ++i)
        Settle();
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Script().characters, Strings({"Bob", "Zelda"}));
    ASSERT_EQ(Script().character_data.size(), 2u);
    EXPECT_EQ(Script().character_data[1].name, "Zelda");
    EXPECT_TRUE(Script().character_data[1].retain);
    EXPECT_EQ(Rows(panel), Strings({"BOB", wxString(wxUniChar(0x2022)) + "ZELDA"}));
    EXPECT_TRUE(Script().IsModified());

    const ScriptPosition cue(Nth(3), 2);
    view->SetCaretPosition(cue);
    view->CheckAutoComplete(cue, true);
    EXPECT_NE(view->GetAutoComplete()->GetCandidates().Index("Zelda"), wxNOT_FOUND);
}

}  // namespace
