// The word-list editor: what Add, Edit and Delete leave in the list once the
// editor closes, what closing writes or marks, and the editor reached from
// the Check Spelling dialog's buttons in the real windows.
#include "aids/userdictionarydialog.h"
#include "aids/spelldialog.h"
#include "model/collaborationservices.h"
#include "model/spelling.h"
#include "commands/scripteditor.h"
#include "fixtures/test_dictionary.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/string_arrays.h"
#include "harness/wx_test_environment.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

enum { kAdd = 6101, kEdit, kDelete };

// A session that counts the spelling data it was asked to send.
class SpellingSession : public NoSession {
public:
    void SendSpelling() override { ++sent; }
    int sent = 0;
};


class UserDictionaryDialogTest : public ::testing::Test {
protected:
    UserDictionaryDialogTest()
    {
        fixture = std::make_unique<ViewFixture>(
            std::vector<FixtureParagraph>{{Element::SceneHeading, "INT. KITCHEN"}, {Element::Action, "The zorg sat."}});
        EXPECT_TRUE(script().spelling_interface->ChangeDictionary(
            WriteTestDictionary("xx_WORDS", {"the", "sat", "int", "kitchen"})));
        GetGlobalDictionary().Clear();
        if (wxFileExists(GetGlobalDictionaryPath()))
            wxRemoveFile(GetGlobalDictionaryPath());
        script().SetModified(false);
    }
    ~UserDictionaryDialogTest() override
    {
        GetGlobalDictionary().Clear();
        script().session = nullptr;
    }
    Screenplay& script() { return fixture->script(); }

    // Answers the next word prompt with the text (OK) or with Cancel.
    static void Answer(ScopedModalAnswers& answers, const wxString& text, int button = wxID_OK)
    {
        answers.AnswerNextDialog([text, button](wxDialog& shown) {
            dynamic_cast<wxTextEntryDialog&>(shown).SetValue(text);
            return button;
        });
    }
    std::unique_ptr<ViewFixture> fixture;
};

TEST_F(UserDictionaryDialogTest, AddEditAndDeleteReachTheListOnlyWhenItClosesSortedAndOnce)
{
    wxArrayString& list = script().user_dictionary;
    list.Add("plonk");
    list.Add("Mumble");
    UserDictionaryDialog dialog(fixture->frame, script(), "Document Dictionary", list);
    wxListBox& box = *dialog.GetListBox();
    EXPECT_FALSE(dialog.FindWindow(kEdit)->IsEnabled()) << "nothing selected";
    EXPECT_FALSE(dialog.FindWindow(kDelete)->IsEnabled());
    ScopedModalAnswers answers;
    Answer(answers, "zorg");
    PressButton(dialog, kAdd);
    Answer(answers, "zorg");
    PressButton(dialog, kAdd);
    Answer(answers, "");  // an empty text adds nothing
    PressButton(dialog, kAdd);
    Answer(answers, "never", wxID_CANCEL);
    PressButton(dialog, kAdd);
    EXPECT_EQ(box.GetCount(), 4u) << "the same word twice is shown twice";
    EXPECT_EQ(list.size(), 2u) << "the list waits for Close";

    box.SetSelection(box.FindString("plonk"));
    wxCommandEvent select(wxEVT_LISTBOX, box.GetId());
    dialog.GetEventHandler()->ProcessEvent(select);
    EXPECT_TRUE(dialog.FindWindow(kEdit)->IsEnabled());
    Answer(answers, "plank");
    PressButton(dialog, kEdit);
    box.SetSelection(box.FindString("Mumble"));
    PressButton(dialog, kDelete);
    EXPECT_FALSE(dialog.FindWindow(kDelete)->IsEnabled());

    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(list, Strings({"plank", "zorg"}));
    EXPECT_TRUE(script().IsModified());
    EXPECT_TRUE(script().spelling_interface->CheckWord("zorg"));
    EXPECT_FALSE(script().spelling_interface->CheckWord("Mumble")) << "a deleted word is misspelled again";
    EXPECT_FALSE(wxFileExists(GetGlobalDictionaryPath())) << "a document list writes no file";
}

TEST_F(UserDictionaryDialogTest, ClosingUnchangedSortsAndDropsRepeatsButWritesAndMarksNothing)
{
    wxArrayString& global = GetGlobalDictionary();
    global = Strings({"beta", "Alpha", "beta", "alpha"});
    Paragraph* action = fixture->Nth(1);
    action->EditExtras().misspellings.push_back(ParagraphRange{4, 7});
    UserDictionaryDialog dialog(fixture->frame, script(), "Global Dictionary", global);
    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(global, Strings({"Alpha", "alpha", "beta"})) << "case-sensitive order, one of each";
    EXPECT_FALSE(wxFileExists(GetGlobalDictionaryPath()));
    EXPECT_FALSE(script().IsModified());
    EXPECT_EQ(action->Extras().misspellings.size(), 1u) << "the marks stay";
}

// Closing the editor leaves the words it kept spelled right for the rest of
// the run; only a deleted word is misspelled again.
TEST_F(UserDictionaryDialogTest, TheWordsKeptStayInTheDictionaryAfterTheEditorCloses)
{
    wxArrayString& list = script().user_dictionary;
    SpellingInterface& spelling = *script().spelling_interface;
    spelling.AddWord("zorg", list);
    spelling.AddWord("plonk", list);
    ASSERT_TRUE(spelling.CheckWord("zorg"));
    for (int run = 0; run < 2; ++run) {
        UserDictionaryDialog dialog(fixture->frame, script(), "Document Dictionary", list);
        wxListBox& box = *dialog.GetListBox();
        if (run == 1) {
            box.SetSelection(box.FindString("plonk"));
            PressButton(dialog, kDelete);
        }
        PressButton(dialog, wxID_CANCEL);
        EXPECT_TRUE(spelling.CheckWord("zorg")) << run;
    }
    EXPECT_FALSE(spelling.CheckWord("plonk"));
    EXPECT_EQ(list, Strings({"zorg"}));
}

TEST_F(UserDictionaryDialogTest, EditingTheGlobalDictionaryWritesItsFileAndClearsTheMarks)
{
    Paragraph* action = fixture->Nth(1);
    action->EditExtras().misspellings.push_back(ParagraphRange{4, 7});
    UserDictionaryDialog dialog(fixture->frame, script(), "Global Dictionary", GetGlobalDictionary());
    ScopedModalAnswers answers;
    Answer(answers, "zorg");
    PressButton(dialog, kAdd);
    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(ReadUtf8File(GetGlobalDictionaryPath()), "zorg\r\n");
    EXPECT_FALSE(script().IsModified());
    EXPECT_TRUE(action->Extras().misspellings.empty());
}

// The ignored words opened from Check Spelling share the document's
// spelling data with its session once the editor closes.
TEST_F(UserDictionaryDialogTest, TheIgnoredWordsOpenFromCheckSpellingAndAreShared)
{
    SpellingSession session;
    script().session = &session;
    SpellDialog spell(fixture->frame, fixture->editor(), ScriptRange(ScriptPosition(script().root, 0)));
    wxButton* ignored = wxDynamicCast(spell.FindWindowByName("Ignored words button"), wxButton);
    ASSERT_NE(ignored, nullptr);
    EXPECT_EQ(ignored->GetLabel(), "I&gnored Words...");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& editor = dynamic_cast<UserDictionaryDialog&>(shown);
        EXPECT_EQ(editor.GetTitle(), "Ignored Words");
        Answer(answers, "zorg");
        PressButton(editor, kAdd);
        PressButton(editor, wxID_CANCEL);
        return editor.GetReturnCode();
    });
    PressButton(spell, ignored->GetId());
    EXPECT_EQ(script().ignored, Strings({"zorg"}));
    EXPECT_TRUE(script().IsModified());
    EXPECT_EQ(session.sent, 1);
    EXPECT_TRUE(script().spelling_interface->CheckWord("ZORG"));
}

// The writer adds a word, selects another and deletes it, then closes the
// real window with the mouse.
TEST_F(UserDictionaryDialogTest, TheWriterEditsTheDocumentDictionaryInTheRealWindow)
{
    wxArrayString& list = script().user_dictionary;
    list.Add("plonk");
    UserDictionaryDialog dialog(fixture->frame, script(), "Document Dictionary", list);
    wxListBox& box = *dialog.GetListBox();
    ScopedModalAnswers answers;
    Answer(answers, "zorg");
    wxUIActionSimulator sim;
    const auto click = [&](wxWindow* window) {
        return std::vector<std::function<void()>>{[&sim, window] { sim.MouseMove(ScreenCentre(window)); },
                                                  [&sim] { sim.MouseClick(); }};
    };
    std::vector<std::function<void()>> steps = click(dialog.FindWindow(kAdd));
    // The list is sorted: "plonk" stays the first item.
    steps.push_back([&] {
        const wxRect item = box.GetScreenRect();
        sim.MouseMove(item.GetLeft() + 20, item.GetTop() + 8);
    });
    steps.push_back([&] { sim.MouseClick(); });
    for (auto& step : click(dialog.FindWindow(kDelete)))
        steps.push_back(step);
    for (auto& step : click(dialog.FindWindow(wxID_CANCEL)))
        steps.push_back(step);
    EXPECT_EQ(RunWithSimulator(dialog, steps), wxID_CANCEL);
    EXPECT_EQ(list, Strings({"zorg"}));
    EXPECT_TRUE(script().IsModified());
    EXPECT_FALSE(script().spelling_interface->CheckWord("plonk"));
}

}  // namespace
