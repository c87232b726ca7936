// The Change Character Name dialog: the notes OK works out for a pair of
// names, the question that holds the dialog open, and the rename it lets
// the view submit.
#include "app/viewdialogset.h"
#include "commands/editor_of.h"
#include "commands/scriptcommandprocessor.h"
#include "fixtures/test_dictionary.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/spelling.h"
#include "revisions/changenamedialog.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

void PressOK(ChangeNameDialog& dialog)
{
    wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
    event.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.GetEventHandler()->ProcessEvent(event);
}

const char kCapitals[] = "Ensure that both names are capitalized correctly. ";
const char kDictionary[] = "Name may be a common dictionary word (resulting in unintended matches). ";
const char kPossessive[] = "Possessive uses of the new name may not be correct after changing. ";
const char kShort[] = "Short names may lead to increased unintended matches. ";
const char kExists[] = "The new name ALREADY EXISTS in the Character list. ";

class ChangeNameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screenplay& s = f.script();
        s.characters.clear();
        s.characters.Add("MARY");
        s.characters.Add("ANN");
        s.language = "en_XX";
        ASSERT_TRUE(s.spelling_interface != nullptr);
        ASSERT_TRUE(s.spelling_interface->ChangeDictionary(WriteTestDictionary("en_XX", {"will", "Will", "the"})));
    }

    ViewFixture f{SmallScript()};
};

TEST_F(ChangeNameDialogTest, EachPairGetsTheNotesThatApplyInTheirOrder)
{
    struct Case {
        const char* current;
        const char* renamed;
        bool given;  // the new name came from the character list
        std::string notes;
    };
    const Case cases[] = {
        {"Alice", "Beatrix", false, ""},
        {"Al", "Alan", false, kShort},
        {"Ali", "Alan", false, ""},
        {"MARY", "Anne", false, kCapitals},
        {"Mary", "anne", false, kCapitals},
        {"Mary Jane", "Anne", false, kCapitals},
        {"Will", "William", false, ""},
        {"will", "William", false, std::string(kCapitals) + kDictionary},
        {"James", "John", false, kPossessive},
        {"James", "Charles", false, ""},
        {"Ann", "Mary", false, kExists},
        {"Ann", "Mary", true, ""},
        {"Jo", "mary", false, std::string(kExists) + kCapitals + kShort},
        {"7even", "Seven", false, kCapitals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " > " + c.renamed);
        ChangeNameDialog dialog(f.frame, f.script(), wxString(), c.given ? wxString(c.renamed) : wxString());
        EXPECT_EQ(dialog.Notes(c.current, c.renamed), wxString::FromUTF8(c.notes.c_str()));
    }
    f.script().language = "de_DE";
    ChangeNameDialog dialog(f.frame, f.script(), wxString(), wxString());
    EXPECT_EQ(dialog.Notes("James", "John"), "") << "possessives are an English note";
}

TEST_F(ChangeNameDialogTest, BlankNamesAndUnconfirmedNotesKeepTheDialogOpen)
{
    ChangeNameDialog dialog(f.frame, f.script(), "Al", wxString());
    EXPECT_EQ(dialog.GetCurrentField()->GetValue(), "Al");
    EXPECT_EQ(dialog.GetNewField()->GetValue(), "");
    EXPECT_EQ(dialog.GetName(), "Change Character Name dialog");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog&) {
        return RunWithSimulator(dialog, {[&] { PressOK(dialog); },
                                         [&] {
                                             dialog.GetNewField()->SetValue("Alan");
                                             PressOK(dialog);
                                         },
                                         [&] { PressOK(dialog); }});
    });
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_CANCEL);
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_EQ(answers.Messages().size(), 3u);
    EXPECT_EQ(answers.Messages()[0].message, "Name(s) cannot be blank.");
    EXPECT_EQ(answers.Messages()[0].caption, "Change Character Name");
    EXPECT_EQ(answers.Messages()[1].message,
              "Please note:\n\nShort names may lead to increased unintended matches. \n\nContinue anyway?");
    EXPECT_EQ(answers.Messages()[1].caption, "Change Character Name");
    EXPECT_EQ(dialog.GetCurrentField()->GetValue(), "Al") << "Cancel of the question keeps the boxes";
}

// The writer types both names and clicks OK; the view submits the rename.
TEST_F(ChangeNameDialogTest, TheWriterTypesBothNamesAndTheViewRenamesTheCharacter)
{
    Screenplay& s = f.script();
    Paragraph* cue = f.Nth(2);
    ASSERT_EQ(cue->GetText(), "MARA");
    AppViewDialogs app_dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&app_dialogs);
    wxUIActionSimulator sim;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<ChangeNameDialog&>(shown);
        return RunWithSimulator(dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.GetCurrentField())); },
                                         [&] { sim.MouseClick(); }, [&] { sim.Text("Mara"); },
                                         [&] { sim.MouseMove(ScreenCentre(dialog.GetNewField())); },
                                         [&] { sim.MouseClick(); }, [&] { sim.Text("Ottilie"); },
                                         [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                                         [&] { sim.MouseClick(); }});
    });
    answers.AnswerNextMessage(wxID_OK);
    f.view->ChangeCharacterName(wxString(), wxString());
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_EQ(cue->GetText(), "OTTILIE");
    ASSERT_EQ(answers.Messages().size(), 1u) << "no notes for this pair, only the count";
    EXPECT_EQ(answers.Messages()[0].message, "Changed 1 occurrence(s).");
    EXPECT_EQ(EditorOf(s).Processor().GetCurrentCommand()->GetName(), "Change Character Name");
}

}  // namespace
