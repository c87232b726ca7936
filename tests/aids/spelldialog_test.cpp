// The Check Spelling dialog on a view with a tiny dictionary: which words
// it stops at, what its buttons change, the one undo step its changes make,
// and that the view's Check Spelling reaches it once the program has
// registered its windows.
#include "aids/spelldialog.h"
#include "model/spelling.h"
#include "app/productiondialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/test_dictionary.h"
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

enum { kSkip = 6000, kSkipAll, kChange, kChangeAll, kIgnore, kLearn, kLearnGlobally };

class SpellDialogTest : public ::testing::Test {
protected:
    // One paragraph of text after a Scene Heading that spells right.
    void Open(std::vector<FixtureParagraph> paragraphs)
    {
        fixture = std::make_unique<ViewFixture>(paragraphs);
        ASSERT_TRUE(script().spelling_interface->ChangeDictionary(WriteTestDictionary(
            "xx_DIALOG", {"the", "cat", "sat", "on", "mat", "int", "kitchen", "rain", "falls", "and", "dog"})));
    }
    Screenplay& script() { return fixture->script(); }
    ScriptEditor& editor() { return fixture->editor(); }
    Paragraph* Nth(size_t n) { return fixture->Nth(n); }

    static void Press(SpellDialog& dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(event);
    }

    std::unique_ptr<ViewFixture> fixture;
};

ScriptRange At(Paragraph* p, int32_t from, int32_t to)
{
    return ScriptRange(ScriptPosition(p, from), ScriptPosition(p, to));
}

TEST_F(SpellDialogTest, TwoChangesInOneParagraphAreOneUndoStep)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "Teh cat sat on teh mtt."}});
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<SpellDialog&>(shown);
        EXPECT_EQ(dialog.GetWord(), "Teh");
        dialog.GetChangeField()->SetValue("The");
        Press(dialog, kChange);
        // Change All also mends the later "teh" without showing it.
        EXPECT_EQ(dialog.GetWord(), "teh");
        dialog.GetChangeField()->SetValue("the");
        Press(dialog, kChangeAll);
        EXPECT_EQ(dialog.GetWord(), "mtt");
        EXPECT_EQ(dialog.GetChangeField()->GetValue(), "mat") << "the first suggestion";
        Press(dialog, kChange);
        EXPECT_EQ(dialog.GetNotFoundLabel()->GetLabel(), "Nothing found");
        EXPECT_FALSE(dialog.FindWindow(kSkip)->IsEnabled());
        return wxID_CANCEL;
    });
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    dialog.ShowModal();
    EXPECT_EQ(answers.Messages().at(0).message, "Finished checking the document.  No more spelling errors found.");
    EXPECT_EQ(Nth(1)->GetText(), "The cat sat on the mat.");
    EXPECT_EQ(fixture->editor().Processor().GetCurrentCommand()->GetName(), "Check Spelling");
    fixture->editor().Undo();
    EXPECT_EQ(Nth(1)->GetText(), "Teh cat sat on teh mtt.");
}

// The language choice names the dictionaries installed anywhere, a known
// locale by its language, selects the one in use, switches the document to
// another, and goes back after a language that cannot be loaded.
TEST_F(SpellDialogTest, TheLanguageChoiceNamesAndChangesTheDictionaryInUse)
{
    const wxString system = MakeTestFolder();
    WriteTestDictionaryIn(system, "en_US", {"colour"});
    const std::vector<wxString> previous = SetSystemDictionaryFolders({system});
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The colour."}});
    WriteTestDictionary("xx_GONE", {"cat"});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    wxChoice& choice = *dialog.GetLanguageChoice();
    EXPECT_EQ(choice.GetStringSelection(), "xx_DIALOG");
    const wxString described = DescribeDictionary("en_US");
    EXPECT_TRUE(described.StartsWith("English")) << described;
    const int english = choice.FindString(described);
    ASSERT_NE(english, wxNOT_FOUND);
    EXPECT_EQ(choice.GetString(choice.GetCount() - 1), "[Install/remove...]");
    const auto choose = [&](int entry) {
        choice.SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
        event.SetInt(entry);
        event.SetEventObject(&choice);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    script().SetModified(false);
    choose(english);
    EXPECT_EQ(script().language, "en_US");
    EXPECT_TRUE(script().IsModified());
    EXPECT_TRUE(script().spelling_interface->CheckWord("colour"));

    ASSERT_TRUE(wxRemoveFile(GetUserDataPath("dict/xx_GONE.dic")));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    choose(choice.FindString("xx_GONE"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Change Dictionary Language");
    EXPECT_EQ(script().language, "en_US");
    EXPECT_EQ(choice.GetStringSelection(), described);
    wxRemoveFile(GetUserDataPath("dict/xx_GONE.aff"));
    SetSystemDictionaryFolders(previous);
}

// The last entry opens the dictionary manager; a dictionary installed
// there is listed afterwards, and the document's language is selected
// again.
TEST_F(SpellDialogTest, InstallRemoveManagesTheDictionariesAndListsThemAnew)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The cat."}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    wxChoice& choice = *dialog.GetLanguageChoice();
    ASSERT_EQ(choice.FindString("xx_ADDED"), wxNOT_FOUND);
    ScopedModalAnswers answers;
    wxString title;
    answers.AnswerNextDialog([&title](wxDialog& shown) {
        title = shown.GetTitle();
        WriteTestDictionary("xx_ADDED", {"cat"});
        return static_cast<int>(wxID_CANCEL);
    });
    const int last = static_cast<int>(choice.GetCount()) - 1;
    choice.SetSelection(last);
    wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
    event.SetInt(last);
    event.SetEventObject(&choice);
    dialog.GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(title, "Manage Dictionaries");
    EXPECT_NE(choice.FindString("xx_ADDED"), wxNOT_FOUND);
    EXPECT_EQ(choice.GetStringSelection(), "xx_DIALOG");
    EXPECT_EQ(script().language, "xx_DIALOG");
    wxRemoveFile(GetUserDataPath("dict/xx_ADDED.dic"));
    wxRemoveFile(GetUserDataPath("dict/xx_ADDED.aff"));
}

// The writer picks English in the real language choice with the arrow
// key: the document takes the dictionary and its marks are cleared
// for the new check.
TEST_F(SpellDialogTest, TheWriterChoosesAnotherLanguageInTheRealWindow)
{
    const wxString system = MakeTestFolder();
    WriteTestDictionaryIn(system, "en_US", {"colour"});
    const std::vector<wxString> previous = SetSystemDictionaryFolders({system});
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The colour."}});
    Nth(1)->SetMisspellings({{4, 9}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    wxChoice& choice = *dialog.GetLanguageChoice();
    ASSERT_EQ(choice.GetStringSelection(), "xx_DIALOG");
    ASSERT_EQ(choice.GetString(0), DescribeDictionary("en_US"));
    script().SetModified(false);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { choice.SetFocus(); }, [] {},
                 [&] {
                     // English is the first entry; other tests' dictionaries may stand between.
                     for (int n = choice.GetSelection(); n > 0; --n)
                         sim.Char(WXK_UP);
                 },
                 [] {}, [] {},
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_CANCEL))); }, [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(script().language, "en_US");
    EXPECT_TRUE(script().IsModified());
    // The old marks went; a new check (on idle time) may mark "The", which
    // the new dictionary does not know, but never "colour".
    for (const ParagraphRange& range : Nth(1)->Extras().misspellings)
        EXPECT_NE(range.first, 4);
    EXPECT_TRUE(script().spelling_interface->CheckWord("colour"));
    SetSystemDictionaryFolders(previous);
}

TEST_F(SpellDialogTest, AChangedParagraphIsCheckedAgainAtOnce)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The cta sat on teh mat."}});
    Paragraph* action = Nth(1);
    action->SetMisspellings({{4, 6}, {15, 17}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    ASSERT_TRUE(dialog.FindNext());
    ASSERT_EQ(dialog.GetWord(), "cta");
    dialog.GetChangeField()->SetValue("kitchen");
    Press(dialog, kChange);
    ASSERT_EQ(action->Extras().misspellings.size(), 1u) << "only teh is left";
    EXPECT_EQ(action->Extras().misspellings[0].first, 19) << "marked where it stands after the change";
    EXPECT_TRUE(action->spelling_checked);
}

TEST_F(SpellDialogTest, ADocumentWithoutMistakesOpensOnNothingFoundWithoutAWord)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The cat sat."}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    EXPECT_FALSE(dialog.FindNext());
    EXPECT_EQ(dialog.GetNotFoundLabel()->GetLabel(), "Nothing found");
    EXPECT_EQ(dialog.GetSuggestionList()->GetString(0), "(No suggestions)");
    EXPECT_FALSE(dialog.GetSuggestionList()->IsEnabled());
}

TEST_F(SpellDialogTest, FromTheMiddleItAsksToGoOnFromTheStartAndStopsWhereItBegan)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "Rian falls."},
          {Element::Action, "The cat sat."}, {Element::Action, "Dgo and cta."}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(Nth(2), 0)));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);  // continue from the beginning
    answers.AnswerNextMessage(wxID_OK);  // finished
    std::vector<wxString> shown;
    for (bool any = dialog.FindNext(); any; any = dialog.FindNext())
        shown.push_back(dialog.GetWord());
    EXPECT_EQ(shown, (std::vector<wxString>{"Dgo", "cta", "Rian"}));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].message, "Reached the end of the document. Continue checking from the beginning?");
}

TEST_F(SpellDialogTest, ASelectionStartsAtTheNextWordAndKeepsWithinItsEnd)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "Dgo cta tac mta"}});
    // From inside "Dgo" to inside "mta".
    SpellDialog dialog(fixture->frame, editor(), At(Nth(1), 1, 13));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    std::vector<wxString> shown;
    for (bool any = dialog.FindNext(); any; any = dialog.FindNext())
        shown.push_back(dialog.GetWord());
    EXPECT_EQ(shown, (std::vector<wxString>{"cta", "tac"}));
    EXPECT_EQ(answers.Messages().at(0).message, "Finished checking the selection.  No more spelling errors found.");
}

TEST_F(SpellDialogTest, SkipAllAndTheWordListsCoverEveryCase)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "Zorg ZORG blorp Blorp"}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    ASSERT_TRUE(dialog.FindNext());
    EXPECT_EQ(dialog.GetWord(), "Zorg");
    Press(dialog, kSkipAll);
    EXPECT_EQ(dialog.GetWord(), "blorp") << "ZORG is skipped too";
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    Press(dialog, kLearn);
    EXPECT_EQ(script().user_dictionary.Index("blorp"), 0);
    EXPECT_TRUE(script().IsModified());
    EXPECT_TRUE(dialog.GetWord().empty()) << "Blorp is learnt in any case";
}

TEST_F(SpellDialogTest, IgnoringAWordAlreadyListedDoesNotMoveOn)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "Zorg zorg"}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    ASSERT_TRUE(dialog.FindNext());
    script().ignored.Add("Zorg");
    Press(dialog, kIgnore);
    EXPECT_EQ(dialog.GetWord(), "Zorg");
    EXPECT_EQ(script().ignored.size(), 1u);
}

TEST_F(SpellDialogTest, TheWriterClicksChangeAndDoneInTheRealWindow)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The cta sat."}});
    SpellDialog dialog(fixture->frame, editor(), ScriptRange(ScriptPosition(script().root, 0)));
    wxUIActionSimulator sim;
    bool finished_shown = false;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    dialog.FindNext();
    ASSERT_EQ(dialog.GetWord(), "cta");
    dialog.GetChangeField()->SetValue("cat");
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(kChange))); }, [&] { sim.MouseClick(); },
                 [&] { finished_shown = answers.Messages().size() == 1; },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_CANCEL))); }, [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(finished_shown);
    EXPECT_EQ(Nth(1)->GetText(), "The cat sat.");
    // The loop ran without the dialog's own ShowModal: end it as that does.
    dialog.SubmitChanges();
    fixture->editor().Undo();
    EXPECT_EQ(Nth(1)->GetText(), "The cta sat.");
}

class RegisteredSpellWindow : public SpellDialogTest {
protected:
    RegisteredSpellWindow() : m_previous(GetProductionDialogs()) { RegisterProductionDialogs(); }
    ~RegisteredSpellWindow() override { GlobalHook<ProductionDialogs>::Set(m_previous); }

private:
    ProductionDialogs* m_previous;
};

TEST_F(RegisteredSpellWindow, CheckSpellingFromTheViewStartsAtTheCaretsWord)
{
    Open({{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The cta sat on the mtt."}});
    PlaceCaret(*fixture, 1, 19);  // inside "mtt"
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<SpellDialog&>(shown);
        EXPECT_EQ(dialog.GetWord(), "mtt");
        Press(dialog, kChange);
        return wxID_CANCEL;
    });
    answers.AnswerNextMessage(wxID_CANCEL);  // do not go on from the beginning
    fixture->view->SpellCheck();
    EXPECT_EQ(Nth(1)->GetText(), "The cta sat on the mat.");
    EXPECT_EQ(fixture->editor().Processor().GetCurrentCommand()->GetName(), "Check Spelling");
}

}  // namespace
