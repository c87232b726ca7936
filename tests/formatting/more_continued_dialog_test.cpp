// The MORE and CONT'D dialog: what it shows of the screenplay, how the
// numbering box follows the scenes box, and the one undoable step its OK
// submits, through its handlers, the real modal loop and the view.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/morecontinueddialog.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

void PressMoreContinuedButton(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Sets a check box and raises its click event, as a click does.
void ClickMoreContinuedBox(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

MoreContinuedSettings StoredMoreContinued(const Screenplay& s)
{
    return s.GetMoreContinued();
}

void ExpectSameMoreContinued(const MoreContinuedSettings& a, const MoreContinuedSettings& b)
{
    EXPECT_EQ(a.more_text, b.more_text);
    EXPECT_EQ(a.cont_text, b.cont_text);
    EXPECT_EQ(a.dialogue_continues, b.dialogue_continues);
    EXPECT_EQ(a.dialogue_pagebreaks, b.dialogue_pagebreaks);
    EXPECT_EQ(a.continued_text, b.continued_text);
    EXPECT_EQ(a.scenes_continue, b.scenes_continue);
    EXPECT_EQ(a.number_continued, b.number_continued);
}

TEST(MoreContinuedDialog, OpensWithTheScreenplaysValuesAndTheNumberingBoxFollowsTheScenesBox)
{
    auto s = BuildScreenplay({{Element::Character, "MARA"}, {Element::Dialogue, "Rain."}});
    ScriptEditor s_editor(*s);
    MoreContinuedDialog dialog(nullptr, s_editor);
    EXPECT_EQ(dialog.GetMoreField()->GetValue(), "(MORE)");
    EXPECT_EQ(dialog.GetContField()->GetValue(), "(cont'd)");
    EXPECT_EQ(dialog.GetContinuedField()->GetValue(), "CONTINUED");
    EXPECT_TRUE(dialog.GetSameSpeakerBox()->GetValue());
    EXPECT_TRUE(dialog.GetDialogueBox()->GetValue());
    EXPECT_FALSE(dialog.GetScenesBox()->GetValue());
    EXPECT_TRUE(dialog.GetNumberingBox()->GetValue());
    EXPECT_FALSE(dialog.GetNumberingBox()->IsEnabled());
    EXPECT_EQ(dialog.GetTitle(), "More and Continued");
    EXPECT_EQ(dialog.GetName(), "More and Continued dialog");

    ClickMoreContinuedBox(dialog.GetScenesBox(), true);
    EXPECT_TRUE(dialog.GetNumberingBox()->IsEnabled());
    EXPECT_TRUE(dialog.GetNumberingBox()->GetValue());
    ClickMoreContinuedBox(dialog.GetScenesBox(), false);
    EXPECT_FALSE(dialog.GetNumberingBox()->IsEnabled());
    EXPECT_TRUE(dialog.GetNumberingBox()->GetValue());

    // A screenplay that continues scenes opens with the numbering box on.
    MoreContinuedSettings scenes = s->GetMoreContinued();
    scenes.scenes_continue = true;
    scenes.number_continued = false;
    s->SetMoreContinued(scenes);
    MoreContinuedDialog continuing(nullptr, s_editor);
    EXPECT_TRUE(continuing.GetScenesBox()->GetValue());
    EXPECT_TRUE(continuing.GetNumberingBox()->IsEnabled());
    EXPECT_FALSE(continuing.GetNumberingBox()->GetValue());
}

TEST(MoreContinuedDialog, OKStoresEverySettingAsTypedInOneUndoableStep)
{
    auto s = BuildScreenplay({{Element::Character, "MARA"}, {Element::Dialogue, "Rain."}});
    ScriptEditor s_editor(*s);
    const MoreContinuedSettings before = StoredMoreContinued(*s);
    {
        MoreContinuedDialog dialog(nullptr, s_editor);
        dialog.GetMoreField()->ChangeValue("  (more)  ");
        dialog.GetContField()->ChangeValue("");
        dialog.GetContinuedField()->ChangeValue(" ");
        dialog.GetSameSpeakerBox()->SetValue(false);
        dialog.GetDialogueBox()->SetValue(false);
        // A disabled numbering box still gives its check mark.
        dialog.GetNumberingBox()->SetValue(false);
        PressMoreContinuedButton(dialog, wxID_OK);
    }
    const MoreContinuedSettings& after = s->GetMoreContinued();
    EXPECT_EQ(after.more_text, "  (more)  ");
    EXPECT_EQ(after.cont_text, "");
    EXPECT_EQ(after.continued_text, " ");
    EXPECT_FALSE(after.dialogue_continues);
    EXPECT_FALSE(after.dialogue_pagebreaks);
    EXPECT_FALSE(after.scenes_continue);
    EXPECT_FALSE(after.number_continued);
    ASSERT_NE(s_editor.Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "More and Continued");

    s_editor.Processor().Undo();
    ExpectSameMoreContinued(s->GetMoreContinued(), before);
    EXPECT_FALSE(s_editor.Processor().CanUndo());
    s_editor.Processor().Redo();
    EXPECT_EQ(s->GetMoreContinued().more_text, "  (more)  ");
}

TEST(MoreContinuedDialog, OKWithNothingChangedStillAddsOneStepAndCancelAddsNone)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    const MoreContinuedSettings before = StoredMoreContinued(*s);
    {
        MoreContinuedDialog dialog(nullptr, s_editor);
        dialog.GetMoreField()->ChangeValue("(MORE TO COME)");
        PressMoreContinuedButton(dialog, wxID_CANCEL);
    }
    ExpectSameMoreContinued(s->GetMoreContinued(), before);
    EXPECT_FALSE(s_editor.Processor().CanUndo());
    {
        MoreContinuedDialog dialog(nullptr, s_editor);
        PressMoreContinuedButton(dialog, wxID_OK);
    }
    ExpectSameMoreContinued(s->GetMoreContinued(), before);
    ASSERT_TRUE(s_editor.Processor().CanUndo());
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "More and Continued");
    s_editor.Processor().Undo();
    EXPECT_FALSE(s_editor.Processor().CanUndo());
}

TEST(MoreContinuedDialog, ClicksAndTypingInTheRealModalLoopReachTheScreenplay)
{
    auto s = BuildScreenplay({{Element::Character, "MARA"}, {Element::Dialogue, "Rain."}});
    ScriptEditor s_editor(*s);
    MoreContinuedDialog dialog(nullptr, s_editor);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.GetScenesBox())); },
                 [&] { sim.MouseClick(); },
                 [&] {
                     dialog.GetContinuedField()->SetFocus();
                     dialog.GetContinuedField()->SelectAll();
                 },
                 [&] { sim.Text("CONT"); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(s->GetMoreContinued().scenes_continue);
    EXPECT_EQ(s->GetMoreContinued().continued_text, "CONT");
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "More and Continued");
}

TEST(MoreContinuedDialog, TheViewsCommandRunsItWhenTheProgramsDialogsAreRegistered)
{
    ViewFixture f({{Element::Character, "MARA"}, {Element::Dialogue, "Rain."}});
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<MoreContinuedDialog&>(shown);
        dialog.GetMoreField()->ChangeValue("(MORE...)");
        PressMoreContinuedButton(dialog, wxID_OK);
        return wxID_OK;
    });
    f.view->MoreContinued();
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_EQ(f.script().GetMoreContinued().more_text, "(MORE...)");
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "More and Continued");
}

}  // namespace
