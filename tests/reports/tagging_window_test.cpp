// The Tagging window on the real main window: opened through its menu
// command, driven through its handlers and once through the input
// simulator; the runs' tags, the undo history and the view's selection
// checked.
#include "app/commandids.h"
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/string_arrays.h"
#include "navigation/search_fixture.h"
#include "reports/managetagsdialog.h"
#include "reports/taggingdialog.h"
#include "reports/tagshowdialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

const wxString kCast = "8f6683ce-091e-4bdf-8328-ffb77e533f72";
const wxString kProps = "3673492a-664a-44e5-a981-0a8fcffdf1b3";

const std::vector<FixtureParagraph> kScript = {{Element::SceneHeading, "INT. DOOR SHOP - DAY"},
                                               {Element::Action, "Bob opens a door and Ann waits."},
                                               {Element::Action, "A key lies on the counter."},
                                               {Element::SceneHeading, "EXT. STREET - NIGHT"}};

class TaggingWindowTest : public SearchFrameTest {
protected:
    void SetUp() override
    {
        SearchFrameTest::SetUp();
        previous_dialogs = GlobalHook<ViewDialogs>::Set(&dialogs);
    }
    void TearDown() override
    {
        window = nullptr;
        SearchFrameTest::TearDown();
        GlobalHook<ViewDialogs>::Set(previous_dialogs);
    }

    // Opens the window the way its menu item does.
    TaggingDialog& Window()
    {
        Send(ID_TAGGING_WINDOW);
        window = dynamic_cast<TaggingDialog*>(view->GetTaggingWindow());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void Press(int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(window);
        window->ProcessWindowEvent(press);
    }
    // Selects the category row as a click does.
    void ChooseCategory(int row)
    {
        wxListCtrl* list = window->GetCategoryList();
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        if (window->GetSelectedCategory() != row) {
            wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, TaggingDialog::ID_CATEGORY_LIST);
            selected.m_itemIndex = row;
            selected.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(selected);
        }
    }
    // Tags the text of one paragraph directly through the command.
    void TagText(size_t paragraph, int from, int to, const wxString& label, const wxString& category)
    {
        Select(paragraph, from, to);
        Editor().DoSelectionTag(label, category);
    }
    // The tag of the run at the offset, as "LABEL/category".
    wxString TagAt(size_t paragraph, int offset)
    {
        const ScriptStyle& format = Nth(paragraph)->GetLeafAt(offset)->format;
        return format.tag_label + "/" + format.tag_category;
    }
    // Moves the caret (and an empty selection) and lets the window follow.
    void PutCaret(size_t paragraph, int offset)
    {
        const ScriptPosition at(Nth(paragraph), offset);
        view->SetCaretPosition(at);
        view->SetSelectionRange(ScriptRange(at));
        window->UpdateFromSelection();
    }
    bool Enabled(int id) { return window->GetButton(id)->IsEnabled(); }

    AppViewDialogs dialogs;
    ViewDialogs* previous_dialogs = nullptr;
    TaggingDialog* window = nullptr;
};

TEST_F(TaggingWindowTest, TheMenuCommandTwiceShowsOneWindowAndTheCloseBoxOnlyHidesIt)
{
    Open(kScript);
    TaggingDialog& first = Window();
    EXPECT_TRUE(first.IsShown());
    TaggingDialog& second = Window();
    EXPECT_EQ(&first, &second);
    size_t windows = 0;
    for (wxWindow* child : frame->GetChildren())
        windows += dynamic_cast<TaggingDialog*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(windows, 1u);

    first.Close();
    EXPECT_FALSE(first.IsShown());
    EXPECT_EQ(view->GetTaggingWindow(), &first);
    EXPECT_EQ(&Window(), &first);
    EXPECT_TRUE(first.IsShown());
    EXPECT_EQ(first.GetCategoryList()->GetItemCount(), static_cast<int>(Script().tag_categories.size()));
    EXPECT_EQ(first.GetSelectedCategory(), -1);
}

TEST_F(TaggingWindowTest, TagAppliesTheTrimmedUpperCasedLabelAsOneUndoStep)
{
    Open(kScript);
    Select(1, 12, 16);  // "door"
    TaggingDialog& w = Window();
    EXPECT_EQ(w.GetLabelField()->GetValue(), "door");
    EXPECT_FALSE(Enabled(TaggingDialog::ID_TAG));  // no category yet
    ChooseCategory(4);                             // Props
    EXPECT_TRUE(Enabled(TaggingDialog::ID_TAG));
    w.GetLabelField()->SetValue("  front door ");
    const size_t undo_before = Editor().Processor().GetCommands().GetCount();
    Press(TaggingDialog::ID_TAG);

    EXPECT_EQ(w.GetLabelField()->GetValue(), "FRONT DOOR");
    EXPECT_EQ(TagAt(1, 13), "FRONT DOOR/" + kProps);
    EXPECT_EQ(TagAt(1, 5), "/");
    EXPECT_EQ(w.GetItemsList()->GetStrings(), Strings({"FRONT DOOR"}));
    EXPECT_EQ(w.GetItemsBox()->GetLabel(), "Tagged &Items: Props");
    EXPECT_EQ(w.GetCategoryCaption()->GetLabel(), "in Props");
    EXPECT_EQ(Editor().Processor().GetCommands().GetCount(), undo_before + 1);

    Send(wxID_UNDO);
    EXPECT_EQ(TagAt(1, 13), "/");
}

TEST_F(TaggingWindowTest, TheTaggedItemsListHoldsEachLabelOnceSortedInTheFirstSpelling)
{
    Open(kScript);
    TagText(1, 21, 24, "Ann", kCast);
    TagText(1, 0, 3, "BOB", kCast);
    TagText(2, 2, 5, "bob", kCast);
    TagText(2, 6, 10, "KEY", kProps);
    TaggingDialog& w = Window();
    ChooseCategory(0);
    const wxArrayString expected = Strings({"Ann", "BOB"});
    EXPECT_EQ(w.GetItemsList()->GetStrings(), expected);
    w.GetCategoryList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    wxListEvent deselected(wxEVT_LIST_ITEM_DESELECTED, TaggingDialog::ID_CATEGORY_LIST);
    w.GetCategoryList()->GetEventHandler()->ProcessEvent(deselected);
    EXPECT_TRUE(w.GetItemsList()->IsEmpty());
    EXPECT_EQ(w.GetItemsBox()->GetLabel(), "Tagged &Items");
    EXPECT_EQ(w.GetCategoryCaption()->GetLabel(), "");
}

// Where the caret stands and what the window makes of it.
struct CaretCase {
    const char* name;
    size_t paragraph;
    int offset;
    Selected selection;  // the view's selection afterwards
    const char* label;
    int category;  // the selected category row
};

TEST_F(TaggingWindowTest, ACaretInsideATagSelectsTheWholeTag)
{
    const CaretCase cases[] = {
        {"inside a tag", 1, 1, {1, 0, 3}, "BOB", 0},
        {"at the start of a tag", 1, 0, {1, 0, 3}, "BOB", 0},
        {"at the end of a tag, before untagged text", 1, 3, {1, 3, 3}, "", -1},
        {"in untagged text", 2, 8, {2, 8, 8}, "", -1},
    };
    Open(kScript);
    TagText(1, 0, 3, "BOB", kCast);
    TaggingDialog& w = Window();
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        w.GetCategoryList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
        Window();  // showing again clears the category row
        PutCaret(c.paragraph, c.offset);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(w.GetLabelField()->GetValue(), c.label);
        EXPECT_EQ(w.GetSelectedCategory(), c.category);
        EXPECT_EQ(w.IsSelectionTagged(), c.category >= 0);
    }
}

TEST_F(TaggingWindowTest, ATagAcrossAParagraphEndIsSelectedInBothParagraphs)
{
    Open(kScript);
    view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(1), 21), ScriptPosition(Nth(2), 5)));
    Editor().DoSelectionTag("WAIT", kProps);
    Window();
    PutCaret(2, 1);
    const ScriptRange range = view->GetSelectionRange();
    EXPECT_EQ(range.start, ScriptPosition(Nth(1), 21));
    EXPECT_EQ(range.end, ScriptPosition(Nth(2), 5));
    EXPECT_EQ(window->GetLabelField()->GetValue(), "WAIT");
    EXPECT_TRUE(Enabled(TaggingDialog::ID_UNTAG));
}

TEST_F(TaggingWindowTest, LongSelectedTextGivesItsFirst200CharactersWithBlanksForLineBreaks)
{
    const std::string long_text(250, 'x');
    Open({{Element::Action, "ab"}, {Element::Action, long_text}});
    view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(0), 0), ScriptPosition(Nth(1), 250)));
    Window();
    const wxString label = window->GetLabelField()->GetValue();
    EXPECT_EQ(label.length(), 200u);
    EXPECT_TRUE(label.StartsWith("ab xxx"));
}

TEST_F(TaggingWindowTest, NextAndPreviousTagWrapAndSkipHiddenCategories)
{
    Open(kScript);
    TagText(1, 0, 3, "BOB", kCast);
    TagText(1, 3, 9, "OPENS", kCast);  // begins where BOB ends
    TagText(2, 2, 5, "KEY", kProps);
    TagText(1, 21, 24, "ANN", kProps);
    Script().tag_categories[4].show = true;
    TaggingDialog& w = Window();
    struct Step {
        int button;
        Selected selection;
    };
    const Step steps[] = {
        // From BOB: the tag that begins where BOB ends is not examined.
        {TaggingDialog::ID_NEXT_TAG, {1, 21, 24}},
        {TaggingDialog::ID_NEXT_TAG, {2, 2, 5}},
        {TaggingDialog::ID_NEXT_TAG, {1, 0, 3}},      // wraps to the first
        {TaggingDialog::ID_PREVIOUS_TAG, {2, 2, 5}},  // wraps to the last
        {TaggingDialog::ID_PREVIOUS_TAG, {1, 21, 24}},
        {TaggingDialog::ID_PREVIOUS_TAG, {1, 3, 9}},
        // The tag that ends where OPENS begins is found going back.
        {TaggingDialog::ID_PREVIOUS_TAG, {1, 0, 3}},
    };
    PutCaret(1, 1);
    ASSERT_EQ(Selection(), (Selected{1, 0, 3}));
    for (const Step& step : steps) {
        Press(step.button);
        EXPECT_EQ(Selection(), step.selection);
    }
    // Props hidden: going round the whole script lands on BOB again.
    Script().tag_categories[4].show = false;
    PutCaret(1, 1);
    Press(TaggingDialog::ID_NEXT_TAG);
    EXPECT_EQ(Selection(), (Selected{1, 0, 3}));
    EXPECT_EQ(w.GetLabelField()->GetValue(), "BOB");
}

TEST_F(TaggingWindowTest, WithoutCategoriesNothingCanBeTagged)
{
    Open(kScript);
    Script().tag_categories.clear();
    Select(1, 0, 3);
    TaggingDialog& w = Window();
    EXPECT_EQ(w.GetCategoryList()->GetItemCount(), 0);
    for (int id : {TaggingDialog::ID_TAG, TaggingDialog::ID_UNTAG_ALL, TaggingDialog::ID_AUTO_TAG})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(w.GetItemsBox()->GetLabel(), "Tagged &Items");
    Press(TaggingDialog::ID_TAG);
    EXPECT_EQ(TagAt(1, 1), "/");
}

TEST_F(TaggingWindowTest, AutoTagIsOfferedForTheCastCategoryByNameOrByUuid)
{
    Open(kScript);
    Script().tag_categories[0].name = "People";
    Script().tag_categories[5].name = "Cast";
    TaggingDialog& w = Window();
    const std::pair<int, bool> rows[] = {{0, true}, {5, true}, {4, false}};
    for (const auto& [row, offered] : rows) {
        ChooseCategory(row);
        EXPECT_EQ(Enabled(TaggingDialog::ID_AUTO_TAG), offered) << row;
    }
    EXPECT_TRUE(Enabled(TaggingDialog::ID_UNTAG_ALL));
    (void)w;
}

TEST_F(TaggingWindowTest, UntagAllAndRetagChangeTheCategoryAsOneStepEach)
{
    Open(kScript);
    TagText(1, 0, 3, "BOB", kCast);
    TagText(2, 2, 5, "KEY", kProps);
    TaggingDialog& w = Window();
    // The commands leave the caret where it was; outside every tag, so that
    // the window keeps its category.
    PutCaret(3, 0);
    ChooseCategory(0);
    ScopedModalAnswers answers;

    // Retag to the same label in another case does nothing.
    w.GetItemsList()->SetSelection(0);
    answers.AnswerNextDialog([](wxDialog& d) {
        static_cast<wxTextEntryDialog&>(d).SetValue("bob");
        return wxID_OK;
    });
    Press(TaggingDialog::ID_RETAG);
    EXPECT_EQ(TagAt(1, 1), "BOB/" + kCast);

    answers.AnswerNextDialog([](wxDialog& d) {
        static_cast<wxTextEntryDialog&>(d).SetValue("ROBERT");
        return wxID_OK;
    });
    Press(TaggingDialog::ID_RETAG);
    EXPECT_EQ(TagAt(1, 1), "ROBERT/" + kCast);
    EXPECT_EQ(w.GetItemsList()->GetStrings(), Strings({"ROBERT"}));

    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    Press(TaggingDialog::ID_UNTAG_ALL);
    EXPECT_EQ(TagAt(1, 1), "ROBERT/" + kCast);
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    Press(TaggingDialog::ID_UNTAG_ALL);
    EXPECT_EQ(TagAt(1, 1), "/");
    EXPECT_EQ(TagAt(2, 3), "KEY/" + kProps);
    EXPECT_TRUE(w.GetItemsList()->IsEmpty());
    Send(wxID_UNDO);
    EXPECT_EQ(TagAt(1, 1), "ROBERT/" + kCast);
    EXPECT_EQ(w.GetItemsList()->GetStrings(), Strings({"ROBERT"}));
}

TEST_F(TaggingWindowTest, TagAllTagsTheSelectedLabelEverywhereOrOncePerScene)
{
    const std::pair<int, int> answers_and_tags[] = {{wxID_NO, 2}, {wxID_YES, 1}, {wxID_CANCEL, 0}};
    for (const auto& [answer, extra_tags] : answers_and_tags) {
        SCOPED_TRACE(answer);
        Open({{Element::SceneHeading, "INT. ROOM - DAY"},
              {Element::Action, "Ann sits."},
              {Element::Action, "Ann stands."},
              {Element::Action, "Ann leaves."}});
        TagText(3, 0, 3, "ANN", kCast);
        TaggingDialog& w = Window();
        ChooseCategory(0);
        w.GetItemsList()->SetSelection(0);
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([answer](wxDialog&) { return answer; });
        Press(TaggingDialog::ID_TAG_ALL);
        const int tagged = (TagAt(1, 1) == "ANN/" + kCast ? 1 : 0) + (TagAt(2, 1) == "ANN/" + kCast ? 1 : 0);
        EXPECT_EQ(tagged, extra_tags);
        frame->Panes().GetNotebook()->CloseCurrentPage(true);
        window = nullptr;
    }
}

TEST_F(TaggingWindowTest, DoneHidesTheWindowAndClearsTheViewsSelection)
{
    Open(kScript);
    Select(1, 0, 3);
    Window();
    Press(wxID_OK);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Selection().paragraph, -1);
}

TEST_F(TaggingWindowTest, TaggingTheSelectionWithTheMouseAndKeyboardReachesTheScript)
{
    Open(kScript);
    Select(1, 21, 24);  // "Ann"
    TaggingDialog& w = Window();
    w.Raise();
    Settle();
    wxUIActionSimulator sim;
    wxListCtrl* list = w.GetCategoryList();
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(0, row));
    sim.MouseMove(list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2)));
    Settle();
    sim.MouseClick();
    Settle();
    ASSERT_EQ(w.GetSelectedCategory(), 0);
    w.GetLabelField()->SetFocus();
    w.GetLabelField()->SelectAll();
    Settle();
    sim.Text("ann");
    Settle();
    sim.MouseMove(ScreenCentre(w.GetButton(TaggingDialog::ID_TAG)));
    Settle();
    sim.MouseClick();
    Settle();
    EXPECT_EQ(TagAt(1, 22), "ANN/" + kCast);
    EXPECT_EQ(w.GetItemsList()->GetStrings(), Strings({"ANN"}));
}

// The dialog of the window that runs modally now.
template <typename DialogType>
DialogType& Current(wxDialog& dialog)
{
    return dynamic_cast<DialogType&>(dialog);
}

// A step of RunWithSimulator: the simulated mouse clicks the control.
std::function<void()> ClickOn(wxUIActionSimulator& sim, wxWindow& window, int id)
{
    return [&sim, &window, id] {
        sim.MouseMove(ScreenCentre(window.FindWindow(id)));
        sim.MouseClick();
    };
}

void PressOn(wxWindow& window, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(&window);
    window.ProcessWindowEvent(press);
}

TEST_F(TaggingWindowTest, ManageTagsOkKeepsTheSelectedCategoryByUuidAndMarksTheDocumentModified)
{
    Open(kScript);
    TagText(1, 0, 3, "BOB", kProps);
    TaggingDialog& w = Window();
    ChooseCategory(4);  // Props
    Script().SetModified(false);
    ScopedModalAnswers answers;
    // Cancel leaves everything.
    answers.AnswerNextDialog([](wxDialog& d) {
        return RunWithSimulator(d, {[&d] {
                                        auto& manage = Current<ManageTagsDialog>(d);
                                        PressOn(manage, ManageTagsDialog::ID_ADD);
                                        manage.EndModal(wxID_CANCEL);
                                    }});
    });
    Press(TaggingDialog::ID_MANAGE);
    EXPECT_EQ(Script().tag_categories.size(), 22u);
    EXPECT_FALSE(Script().IsModified());

    // Props moves up one place and Cast is renamed.
    answers.AnswerNextDialog([](wxDialog& d) {
        return RunWithSimulator(d, {[&d] {
                                        auto& manage = Current<ManageTagsDialog>(d);
                                        manage.GetList()->Select(4);
                                        PressOn(manage, ManageTagsDialog::ID_MOVE_UP);
                                        manage.GetList()->Select(0);
                                        manage.GetNameField()->SetValue("Actors");
                                        PressOn(manage, wxID_OK);
                                    }});
    });
    Press(TaggingDialog::ID_MANAGE);
    EXPECT_EQ(Script().tag_categories[3].uuid, kProps);
    EXPECT_EQ(Script().tag_categories[0].name, "Actors");
    EXPECT_EQ(w.GetSelectedCategory(), 3);
    EXPECT_EQ(w.GetCategoryList()->GetItemText(0), "Actors");
    EXPECT_EQ(w.GetItemsList()->GetStrings(), Strings({"BOB"}));
    EXPECT_TRUE(Script().IsModified());

    // Deleting the selected category (its tags asked about first) leaves
    // no category selected; the run keeps its tag.
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextDialog([](wxDialog& d) {
        return RunWithSimulator(d, {[&d] {
                                        auto& manage = Current<ManageTagsDialog>(d);
                                        manage.GetList()->Select(3);
                                        PressOn(manage, ManageTagsDialog::ID_DELETE);
                                        PressOn(manage, wxID_OK);
                                    }});
    });
    Press(TaggingDialog::ID_MANAGE);
    EXPECT_EQ(Script().FindTagCategory(kProps), -1);
    EXPECT_EQ(w.GetSelectedCategory(), -1);
    EXPECT_TRUE(w.GetItemsList()->IsEmpty());
    EXPECT_EQ(TagAt(1, 1), "BOB/" + kProps);
}

// Manage..., Save..., Cancel in the file dialog, Cancel in Manage Tags,
// all clicked: the file dialog runs over the main window, which hides its
// tool windows, yet the Tagging window the writer works in stays shown.
TEST_F(TaggingWindowTest, TheWindowStaysShownAfterCancellingASaveFromManageTags)
{
    Open(kScript);
    TaggingDialog& w = Window();
    w.Raise();
    Settle();
    ChooseCategory(4);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& d) {
        wxUIActionSimulator sim;
        const auto click = [&sim, &d](int id) { return ClickOn(sim, d, id); };
        return RunWithSimulator(d, {[&d] { d.Raise(); }, click(ManageTagsDialog::ID_SAVE), [] {},
                                    click(wxID_CANCEL)});
    });
    answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });  // the file dialog
    wxUIActionSimulator sim;
    sim.MouseMove(ScreenCentre(w.FindWindow(TaggingDialog::ID_MANAGE)));
    sim.MouseClick();
    Settle();
    Settle();
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.GetSelectedCategory(), 4);
    EXPECT_EQ(Script().tag_categories.size(), 22u);
}

TEST_F(TaggingWindowTest, ShowTagsSetsTheShowFlagsByPositionOnlyOnOk)
{
    Open(kScript);
    Window();
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& d) {
        auto& show = Current<TagShowDialog>(d);
        EXPECT_EQ(show.GetList()->GetCount(), 22u);
        EXPECT_EQ(show.GetList()->GetSelection(), 0);
        PressOn(show, TagShowDialog::ID_SHOW_NONE);
        return wxID_CANCEL;
    });
    Press(TaggingDialog::ID_SHOW);
    for (const TagCategory& category : Script().tag_categories)
        EXPECT_TRUE(category.show);

    answers.AnswerNextDialog([](wxDialog& d) {
        auto& show = Current<TagShowDialog>(d);
        show.GetList()->Check(1, false);
        show.GetList()->Check(4, false);
        return wxID_OK;
    });
    Press(TaggingDialog::ID_SHOW);
    for (size_t i = 0; i < Script().tag_categories.size(); ++i)
        EXPECT_EQ(Script().tag_categories[i].show, i != 1 && i != 4) << i;
}

TEST_F(TaggingWindowTest, ShowNoneAndOkClickedWithTheMouseHideEveryCategory)
{
    Open(kScript);
    TaggingDialog& w = Window();
    w.Raise();
    Settle();
    Script().SetModified(false);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& d) {
        wxUIActionSimulator sim;
        const auto click = [&sim, &d](int id) { return ClickOn(sim, d, id); };
        return RunWithSimulator(d, {[&d] { d.Raise(); }, click(TagShowDialog::ID_SHOW_NONE), [] {}, click(wxID_OK)});
    });
    Press(TaggingDialog::ID_SHOW);
    for (const TagCategory& category : Script().tag_categories)
        EXPECT_FALSE(category.show) << category.name;
    EXPECT_TRUE(Script().IsModified()) << "the flags are saved with the document";
}

}  // namespace
