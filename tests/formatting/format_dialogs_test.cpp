// The least forms of the element style, page layout and rename dialogs:
// what they write back on OK, and what Cancel leaves alone.
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/modifystyledialog.h"
#include "formatting/pagelayoutdialog.h"
#include "foundation/units.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/screenplay.h"
#include "revisions/changenamedialog.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

void Settle()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

TEST(PageLayoutDialog, TypedLengthsReachTheRecordAndUnreadableOnesKeepTheirValue)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    ScopedPref units("Units of measurement", 0);
    PageLayoutSettings settings = *s;
    const int32_t height = settings.page_height;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& layout = dynamic_cast<PageLayoutDialog&>(dialog);
        layout.Show();
        Settle();
        // The left margin field, typed into through the toolkit.
        layout.GetField(3)->SetFocus();
        layout.GetField(3)->SelectAll();
        Settle();
        wxUIActionSimulator sim;
        sim.Text("2");
        Settle();
        layout.GetField(1)->ChangeValue("tall");
        return wxID_OK;
    });
    PageLayoutDialog dialog(nullptr, *s, settings);
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(settings.margin_left, ToTenthsOfMillimetre(2.0, kUnitInches));
    EXPECT_EQ(settings.page_height, height);
}

TEST(PageLayoutDialog, CancelLeavesTheRecordAlone)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    PageLayoutSettings settings = *s;
    const int32_t left = settings.margin_left;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<PageLayoutDialog&>(dialog).GetField(3)->ChangeValue("3");
        return wxID_CANCEL;
    });
    PageLayoutDialog dialog(nullptr, *s, settings);
    EXPECT_FALSE(dialog.Run());
    EXPECT_EQ(settings.margin_left, left);
}

TEST(ModifyStyleDialog, TheCreateFormNamesThePreparedStyleAndTheModifyFormSubmitsOneStep)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    const int32_t user = AddUserStyle(*s, "Insert", "Action");
    ScopedModalAnswers answers;
    ScriptStyle prepared(*s->styles[0]);
    answers.AnswerNextDialog([](wxDialog& dialog) {
        dynamic_cast<ModifyStyleDialog&>(dialog).GetNameField()->ChangeValue(" Montage ");
        return wxID_OK;
    });
    ModifyStyleDialog create(nullptr, s_editor, user + 1, &prepared);
    ASSERT_TRUE(create.Run());
    EXPECT_EQ(wxString(prepared.name), "Montage");

    answers.AnswerNextDialog([](wxDialog& dialog) {
        auto& modify = dynamic_cast<ModifyStyleDialog&>(dialog);
        EXPECT_EQ(modify.GetElementChoice()->GetSelection(), 1);
        return wxID_OK;
    });
    answers.AnswerNextDialog([user](wxDialog& dialog) {
        auto& modify = dynamic_cast<ModifyStyleDialog&>(dialog);
        modify.GetElementChoice()->SetSelection(user);
        modify.GetNameField()->ChangeValue("Insert Shot");
        return wxID_OK;
    });
    ModifyStyleDialog builtin(nullptr, s_editor, 1, nullptr);
    ASSERT_TRUE(builtin.Run());
    EXPECT_EQ(wxString(s->styles[1]->name), "Scene Heading");
    ModifyStyleDialog modify(nullptr, s_editor, 1, nullptr);
    ASSERT_TRUE(modify.Run());
    EXPECT_EQ(wxString(s->styles[static_cast<size_t>(user)]->name), "Insert Shot");
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "Modify Element Style");
}

TEST(ChangeNameDialog, StartsFromTheGivenNames)
{
    auto s = BuildScreenplay({{Element::Character, "MARA"}});
    ScriptEditor s_editor(*s);
    ChangeNameDialog dialog(nullptr, *s, "MARA", "");
    EXPECT_EQ(dialog.GetCurrentField()->GetValue(), "MARA");
    EXPECT_EQ(dialog.GetNewField()->GetValue(), "");
}

}  // namespace
