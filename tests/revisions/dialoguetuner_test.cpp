// The Dialogue Tuner: which speeches it lists for a character, what a
// picked row does to the view, how it closes, that an edit removing a
// listed paragraph leaves it safe, how the view opens and replaces it, and
// that a modal dialog of the main window hides it.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/globalhook.h"
#include "foundation/modaldialog.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "revisions/dialoguetuner.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

#include <gtest/gtest.h>

namespace {

std::vector<FixtureParagraph> TunerScript()
{
    return {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},      // 0
            {Element::Character, "MARA (V.O.)"},                  // 1
            {Element::Dialogue, "We should go."},                 // 2
            {Element::Action, "She stands."},                     // 3
            {Element::Dialogue, "Now."},                          // 4
            {Element::Character, "JONAH"},                        // 5
            {Element::Parenthetical, "quietly"},                  // 6
            {Element::Dialogue, "Then we go."},                   // 7
            {Element::Character, "mara"},                         // 8
            {Element::Parenthetical, "(beat)"},                   // 9
            {Element::Dialogue, "Yes."},                          // 10
            {Element::SceneHeading, "EXT. ROAD - NIGHT"},         // 11
            {Element::Dialogue, "Stray line."},                   // 12
            {Element::Character, "SILENT"}};                      // 13
}

// The tuner over the fixture's frame, as the view would make it.
struct TunerFixture {
    explicit TunerFixture(const wxString& name) : f(TunerScript())
    {
        tuner = new DialogueTunerDialog(f.frame, f.script(), name);
        window = tuner;
        tuner->Show();
    }
    ~TunerFixture()
    {
        if (window)
            tuner->Destroy();
    }
    ViewFixture f;
    DialogueTunerDialog* tuner;
    wxWeakRef<wxWindow> window;
};

void PickRow(DialogueTunerDialog& tuner, int row)
{
    tuner.GetList()->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, DialogueTunerDialog::ID_LIST);
    event.SetEventObject(tuner.GetList());
    event.SetInt(row);
    tuner.GetEventHandler()->ProcessEvent(event);
}

// Lets the toolkit run until the condition holds or two seconds pass.
bool WaitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 200 && !condition(); ++i) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString out;
    for (const char* name : names)
        out.Add(name);
    return out;
}

TEST(DialogueTuner, TheSpeakersAreOfferedOnceInUpperCaseInTheOrderOfTheirFirstCue)
{
    ViewFixture f(TunerScript());
    EXPECT_EQ(CollectCharacterNames(f.script()), Names({"MARA", "JONAH", "SILENT"}));
    EXPECT_EQ(f.view->SpeakingCharacters(), Names({"JONAH", "MARA", "SILENT"}));
}

TEST(DialogueTuner, ListsTheCharactersSpeechesUpToTheNextCueOrSceneHeading)
{
    struct Case {
        const char* name;
        std::vector<size_t> speeches;
        const char* count;
    };
    const Case cases[] = {{"mara", {2, 4, 9, 10}, "4 lines"},
                          {"JONAH", {6, 7}, "2 lines"},
                          {"SILENT", {}, "0 lines"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TunerFixture t(c.name);
        std::vector<Paragraph*> expected;
        for (size_t n : c.speeches)
            expected.push_back(t.f.Nth(n));
        EXPECT_EQ(t.tuner->GetSpeeches(), expected);
        EXPECT_EQ(t.tuner->GetCountText()->GetLabel(), c.count);
        EXPECT_EQ(t.tuner->GetList()->GetItemCount(), expected.size());
        EXPECT_EQ(t.tuner->GetTitle(), "Dialogue Tuner - " + UpperCase(c.name));
    }
    ViewFixture one({{Element::Character, "ANA"}, {Element::Dialogue, "Hi."}});
    DialogueTunerDialog tuner(one.frame, one.script(), "Ana");
    EXPECT_EQ(tuner.GetCountText()->GetLabel(), "1 line");
}

TEST(DialogueTuner, AParentheticalRowShowsParenthesesTheScriptDoesNotHave)
{
    TunerFixture t("JONAH");
    EXPECT_EQ(t.tuner->RowText(0), "(quietly)");
    EXPECT_EQ(t.tuner->RowText(1), "Then we go.");
    EXPECT_EQ(t.f.Nth(6)->GetText(), "quietly");
    EXPECT_GT(t.tuner->GetList()->OnMeasureItem(0), 0);
    EXPECT_EQ(t.tuner->GetList()->OnMeasureItem(2), -1);
}

TEST(DialogueTuner, PickingARowMarksItsParagraphAndDoneRemovesTheMark)
{
    TunerFixture t("JONAH");
    t.f.view->SetSelectionRange(ScriptRange(ScriptPosition(t.f.Nth(1), 0), ScriptPosition(t.f.Nth(2), 3)));
    PickRow(*t.tuner, 1);
    EXPECT_TRUE(t.f.view->GetSelectionRange().IsEmpty());
    EXPECT_EQ(t.f.view->GetCaretPosition(), ScriptPosition(t.f.Nth(7), 0));
    EXPECT_EQ(t.f.view->GetTunerParagraph(), t.f.Nth(7));
    EXPECT_FALSE(t.f.view->IsCaretVisible());
    wxCommandEvent edit(wxEVT_BUTTON, wxID_OK);
    t.tuner->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(t.f.view->GetTunerParagraph(), t.f.Nth(7));  // Edit keeps the mark
    t.tuner->Close();
    EXPECT_EQ(t.f.view->GetTunerParagraph(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return !t.window; }));
}

TEST(DialogueTuner, AnEditThatTakesAListedParagraphAwayLeavesTheTunerSafe)
{
    TunerFixture t("JONAH");
    // Delete the parenthetical the first row stands for.
    t.f.view->SetSelectionRange(ScriptRange(ScriptPosition(t.f.Nth(5), t.f.Nth(5)->GetLength()),
                                            ScriptPosition(t.f.Nth(6), t.f.Nth(6)->GetLength())));
    t.f.editor().DoDeleteSelection();
    ASSERT_EQ(t.f.Nth(6)->GetText(), "Then we go.");
    EXPECT_EQ(t.tuner->RowText(0), "");
    PickRow(*t.tuner, 0);  // lists afresh rather than reaching for the old row
    EXPECT_EQ(t.tuner->GetSpeeches(), std::vector<Paragraph*>{t.f.Nth(6)});
    EXPECT_EQ(t.f.view->GetTunerParagraph(), nullptr);
}

// A main window that forwards the hiding of floating windows to the view,
// as the program's main window does.
class TunerMainWindow : public FakeMainWindow {
public:
    wxWindow* GetWindow() override { return fixture != nullptr ? fixture->frame : frame; }
    wxWindow* GetScriptViewerWindow() override { return fixture != nullptr ? fixture->view : nullptr; }
    void HideFloatingFrames() override
    {
        if (fixture != nullptr)
            fixture->view->HideFloatingFrames();
    }

    ViewFixture* fixture = nullptr;  // set once the fixture is built
};

// The view with the program's dialogs and a main window, choosing the
// speaker at index choice in the sorted list.
struct ViewTunerFixture {
    ViewTunerFixture() : f(&main, TunerScript()), previous(GlobalHook<ViewDialogs>::Set(&dialogs)) { main.fixture = &f; }
    ~ViewTunerFixture()
    {
        if (wxWindow* tuner = f.view->GetDialogueTuner())
            tuner->Destroy();
        GlobalHook<ViewDialogs>::Set(previous);
    }
    void Choose(int choice)
    {
        answers.AnswerNextDialog([choice](wxDialog& dialog) {
            auto& chooser = dynamic_cast<wxSingleChoiceDialog&>(dialog);
            EXPECT_EQ(chooser.GetTitle(), "Dialogue Tuner");
            chooser.SetSelection(choice);
            return wxID_OK;
        });
    }
    TunerMainWindow main;
    ViewFixture f;
    AppViewDialogs dialogs;
    ViewDialogs* previous;
    ScopedModalAnswers answers;
};

TEST(DialogueTuner, TheViewMakesANewTunerEachTimeAndClosesTheOpenOneFirst)
{
    ViewTunerFixture v;
    v.Choose(1);
    v.f.view->DialogueTuner();
    auto* first = dynamic_cast<DialogueTunerDialog*>(v.f.view->GetDialogueTuner());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCharacterName(), "MARA");
    EXPECT_TRUE(first->IsShown());
    PickRow(*first, 0);
    wxWeakRef<wxWindow> old(first);
    v.Choose(0);
    v.f.view->DialogueTuner();
    EXPECT_EQ(v.f.view->GetTunerParagraph(), nullptr);
    EXPECT_NE(v.f.view->GetDialogueTuner(), first);
    EXPECT_EQ(dynamic_cast<DialogueTunerDialog*>(v.f.view->GetDialogueTuner())->GetCharacterName(), "JONAH");
    EXPECT_TRUE(WaitFor([&] { return !old; }));

    // Without cues: the open tuner goes and none comes.
    for (Paragraph* p = v.f.script().root; p != nullptr; p = p->GetNext())
        if (p->style->IsBuiltinType(kCharacter))
            p->style = *v.f.script().GetStyleByName("Action");
    v.answers.AnswerNextMessage(wxID_OK);
    v.f.view->DialogueTuner();
    ASSERT_EQ(v.answers.Messages().size(), 1u);
    EXPECT_EQ(v.answers.Messages()[0].message, "No dialogue found.");
    EXPECT_EQ(v.answers.Messages()[0].caption, "Dialogue Tuner");
    EXPECT_EQ(v.f.view->GetDialogueTuner(), nullptr);
}

TEST(DialogueTuner, AModalDialogOfTheMainWindowHidesTheToolWindows)
{
    ViewTunerFixture v;
    v.Choose(1);
    v.f.view->DialogueTuner();
    wxWindow* tuner = v.f.view->GetDialogueTuner();
    ASSERT_NE(tuner, nullptr);

    // A dialog over another window leaves it alone.
    wxFrame other(nullptr, wxID_ANY, "Other");
    VLDialog elsewhere;
    elsewhere.Create(&other, wxID_ANY, "Elsewhere");
    v.answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    elsewhere.ShowModal();
    EXPECT_TRUE(tuner->IsShown());

    VLDialog own;
    own.Create(v.f.frame, wxID_ANY, "Own");
    v.answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    own.ShowModal();
    EXPECT_FALSE(tuner->IsShown());
    EXPECT_EQ(v.f.view->GetDialogueTuner(), tuner);  // hidden, not destroyed

    tuner->Show();
    wxDialog plain(v.f.frame, wxID_ANY, "Plain");
    v.answers.AnswerNextDialog([](wxDialog&) { return wxID_CANCEL; });
    ShowModalDialog(&v.main, &plain);
    EXPECT_FALSE(tuner->IsShown());
}

TEST(DialogueTuner, ClicksOnTheRealWindowMoveTheViewAndDoneClosesIt)
{
    TunerFixture t("mara");
    t.tuner->Raise();
    wxUIActionSimulator sim;
    DialogueListBox* list = t.tuner->GetList();
    ASSERT_TRUE(WaitFor([&] { return list->IsShownOnScreen() && list->GetItemCount() == 4; }));
    wxYield();
    const wxRect second = list->GetItemRect(1);
    sim.MouseMove(list->ClientToScreen(second.GetPosition() + wxPoint(20, second.height / 2)));
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return t.f.view->GetTunerParagraph() == t.f.Nth(4); }));
    EXPECT_EQ(t.f.view->GetCaretPosition(), ScriptPosition(t.f.Nth(4), 0));
    sim.MouseMove(ScreenCentre(t.tuner->FindWindow(wxID_CANCEL)));
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return !t.window; }));
    EXPECT_EQ(t.f.view->GetTunerParagraph(), nullptr);
}

}  // namespace
