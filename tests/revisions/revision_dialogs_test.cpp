// The revision settings and modify-revisions dialogs: what each control
// previews in the script, what Cancel puts back, which one undoable step OK
// leaves, and that the view's commands reach them once the program has
// registered its windows.
#include "app/productiondialogset.h"
#include "commands/editor_of.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "revisions/modifyrevisionsdialog.h"
#include "revisions/revisiondialog.h"
#include "view/view_fixture.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

// Changes a control as the writer would and lets the dialog hear of it.
void PickLevel(RevisionDialog& dialog, int level)
{
    dialog.GetLevelList()->SetSelection(level);
    wxCommandEvent event(wxEVT_LISTBOX, dialog.GetLevelList()->GetId());
    event.SetEventObject(dialog.GetLevelList());
    event.SetInt(level);
    dialog.GetLevelList()->GetEventHandler()->ProcessEvent(event);
}

void PickChoice(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Tick(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

wxString LastCommandName(Screenplay& s)
{
    const wxCommand* command = EditorOf(s).Processor().GetCurrentCommand();
    return command != nullptr ? command->GetName() : wxString();
}

TEST(RevisionDialog, ANewScriptOpensOnLevelZeroWithTheModeLockedOff)
{
    ViewFixture f(SmallScript());
    RevisionDialog dialog(f.frame, f.editor());
    EXPECT_FALSE(dialog.GetModeCheckBox()->GetValue());
    EXPECT_FALSE(dialog.GetModeCheckBox()->IsEnabled());
    EXPECT_EQ(dialog.GetLevelList()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetLevelList()->GetString(0), "White (None)");
    EXPECT_TRUE(dialog.GetSameAsCurrentCheckBox()->GetValue());
    EXPECT_FALSE(dialog.GetDocumentRevisionChoice()->IsEnabled());
    EXPECT_EQ(dialog.GetDocumentRevisionChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetShowChoice()->GetStringSelection(), "All revisions");
    EXPECT_FALSE(dialog.GetSelectButton()->IsEnabled());
}

TEST(RevisionDialog, ALevelPreviewsAtOnceAndCancelPutsEverythingBack)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    RevisionDialog dialog(f.frame, f.editor());
    PickLevel(dialog, 2);
    EXPECT_TRUE(dialog.GetModeCheckBox()->GetValue());
    EXPECT_TRUE(dialog.GetModeCheckBox()->IsEnabled());
    EXPECT_EQ(dialog.GetDocumentRevisionChoice()->GetSelection(), 2);
    EXPECT_EQ(s.revision, 2u);
    EXPECT_TRUE(s.revision_mode);
    EXPECT_EQ(s.document_revision, -1);
    Tick(dialog.GetSameAsCurrentCheckBox(), false);
    PickChoice(dialog.GetDocumentRevisionChoice(), 3);
    PickChoice(dialog.GetShowChoice(), kShowRevisionsSelected);
    EXPECT_EQ(s.document_revision, 3);
    EXPECT_EQ(s.show_revisions, kShowRevisionsSelected);
    EXPECT_TRUE(dialog.GetSelectButton()->IsEnabled());
    // Opened on "All revisions": every level is preselected.
    EXPECT_EQ(s.selected_revisions.size(), s.revision_names.size());

    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(s.revision, 0u);
    EXPECT_FALSE(s.revision_mode);
    EXPECT_EQ(s.document_revision, -1);
    EXPECT_EQ(s.show_revisions, kShowRevisionsAll);
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(RevisionDialog, OKLeavesOneUndoableStepForTheLevelOrTheModeAndNoneWithoutAChange)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    {
        RevisionDialog dialog(f.frame, f.editor());
        PressButton(dialog, wxID_OK);
        EXPECT_FALSE(f.editor().Processor().CanUndo());
    }
    {
        RevisionDialog dialog(f.frame, f.editor());
        PickLevel(dialog, 2);
        PressButton(dialog, wxID_OK);
    }
    EXPECT_EQ(LastCommandName(s), "Set Pink Revisions");
    EXPECT_EQ(s.revision, 2u);
    EXPECT_TRUE(s.revision_mode);
    {
        RevisionDialog dialog(f.frame, f.editor());
        Tick(dialog.GetModeCheckBox(), false);
        PressButton(dialog, wxID_OK);
    }
    EXPECT_EQ(LastCommandName(s), "Revision Mode");
    EXPECT_FALSE(s.revision_mode);
    f.editor().Undo();
    EXPECT_TRUE(s.revision_mode);
    f.editor().Undo();
    EXPECT_EQ(s.revision, 0u);
    EXPECT_FALSE(s.revision_mode);
}

TEST(RevisionDialog, ChangingTheLevelOfLockedPagesAsksToRelockFirst)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    f.editor().DoLockPages(false);
    ASSERT_TRUE(s.pages_locked);
    RevisionDialog dialog(f.frame, f.editor());
    PickLevel(dialog, 1);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        PressButton(dialog, wxID_OK);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, "Relock Pages");
    }
    // Cancel keeps the preview and submits nothing.
    EXPECT_EQ(s.revision, 1u);
    EXPECT_EQ(LastCommandName(s), "Lock Page Numbers");
    const size_t steps = f.editor().Processor().GetCommands().GetCount();
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_YES);
    PressButton(dialog, wxID_OK);
    EXPECT_EQ(f.editor().Processor().GetCommands().GetCount(), steps + 2);
    EXPECT_EQ(LastCommandName(s), "Set Blue Revisions");
}

TEST(RevisionDialog, ShowRevisionsKeepsLevelZeroAndTheCurrentLevelChecked)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    RevisionDialog dialog(f.frame, f.editor());
    PickLevel(dialog, 2);
    PickChoice(dialog.GetShowChoice(), kShowRevisionsPage);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& show = dynamic_cast<RevisionShowDialog&>(shown);
        EXPECT_EQ(show.GetList()->GetString(2), "Pink (current)");
        wxCommandEvent current(wxEVT_BUTTON, 6001);
        show.GetEventHandler()->ProcessEvent(current);
        EXPECT_EQ(show.GetChecked(), (std::vector<int32_t>{0, 2}));
        show.GetList()->Check(0, false);
        show.GetList()->Check(2, false);
        show.GetList()->Check(4, true);
        wxCommandEvent toggle(wxEVT_CHECKLISTBOX, 6000);
        toggle.SetInt(4);
        show.GetEventHandler()->ProcessEvent(toggle);
        EXPECT_EQ(show.GetChecked(), (std::vector<int32_t>{0, 2, 4}));
        return wxID_OK;
    });
    PressButton(dialog, 6008);
    EXPECT_EQ(s.selected_revisions, (std::vector<int32_t>{0, 2, 4}));
    PickChoice(dialog.GetShowChoice(), kShowRevisionsCurrent);
    EXPECT_FALSE(dialog.GetSelectButton()->IsEnabled());
    EXPECT_TRUE(s.selected_revisions.empty());
}

TEST(RevisionDialog, TheWriterPicksALevelWithTheKeysAndConfirmsWithAClick)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    RevisionDialog dialog(f.frame, f.editor());
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { dialog.GetLevelList()->SetFocus(); }, [&] { sim.Char(WXK_DOWN); },
                 [&] { sim.Char(WXK_DOWN); }, [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(s.revision, 2u);
    EXPECT_TRUE(s.revision_mode);
    EXPECT_EQ(LastCommandName(s), "Set Pink Revisions");
    f.editor().Undo();
    EXPECT_EQ(s.revision, 0u);
}

TEST(RevisionDialog, EscapeUndoesThePreviewLikeCancel)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    RevisionDialog dialog(f.frame, f.editor());
    wxUIActionSimulator sim;
    bool previewed = false;
    const int result = RunWithSimulator(dialog, {[&] { dialog.GetLevelList()->SetFocus(); },
                                                 [&] { sim.Char(WXK_DOWN); },
                                                 [&] { previewed = s.revision == 1 && s.revision_mode; },
                                                 [&] { sim.Char(WXK_ESCAPE); }});
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(s.revision, 0u);
    EXPECT_FALSE(s.revision_mode);
    EXPECT_FALSE(f.editor().Processor().CanUndo());
}

TEST(ModifyRevisionsDialog, OffersTheLevelsUnderTheirNamesAndWaitsForBothChoices)
{
    ViewFixture f(SmallScript());
    ModifyRevisionsDialog dialog(f.frame, f.script());
    EXPECT_EQ(dialog.GetFromChoice()->GetString(0), "All revisions");
    EXPECT_EQ(dialog.GetFromChoice()->GetString(1), "Blue");
    EXPECT_EQ(dialog.GetToChoice()->GetString(0), "No revisions");
    EXPECT_EQ(dialog.GetToChoice()->GetString(2), "Pink");
    EXPECT_EQ(dialog.GetFromChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(dialog.GetOKButton()->IsEnabled());
    PickChoice(dialog.GetFromChoice(), 2);
    EXPECT_FALSE(dialog.GetOKButton()->IsEnabled());
    PickChoice(dialog.GetToChoice(), 1);
    EXPECT_TRUE(dialog.GetOKButton()->IsEnabled());
}

// The view's commands reach the program's own windows once registered.
class RegisteredRevisionWindows : public ::testing::Test {
protected:
    RegisteredRevisionWindows() : m_previous(GetProductionDialogs()) { RegisterProductionDialogs(); }
    ~RegisteredRevisionWindows() override { GlobalHook<ProductionDialogs>::Set(m_previous); }

private:
    ProductionDialogs* m_previous;
};

TEST_F(RegisteredRevisionWindows, ModifyRevisionsFromTheViewMovesOnlyTheChosenLevel)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    for (auto [n, level] : {std::pair<size_t, uint32_t>{1, 2}, {3, 1}}) {
        f.Nth(n)->GetLeaf(0)->EditFormat().revision = level;
        f.Nth(n)->GetLeaf(0)->EditFormat().set_mask |= kStyleRevision;
    }
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<ModifyRevisionsDialog&>(shown);
        PickChoice(dialog.GetFromChoice(), 2);
        PickChoice(dialog.GetToChoice(), 1);
        return wxID_OK;
    });
    f.view->ModifyRevisions();
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 1u);
    EXPECT_EQ(f.Nth(3)->GetLeaf(0)->format->revision, 1u);
    EXPECT_EQ(LastCommandName(s), "Change Revisions");
    f.editor().Undo();
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 2u);
}

TEST_F(RegisteredRevisionWindows, TheWriterPicksBothLevelsWithTheKeysAndTheViewUnmarksEverything)
{
    ViewFixture f(SmallScript());
    f.Nth(1)->GetLeaf(0)->EditFormat().revision = 2;
    f.Nth(1)->GetLeaf(0)->EditFormat().set_mask |= kStyleRevision;
    wxUIActionSimulator sim;
    int from = -1;
    int to = -1;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<ModifyRevisionsDialog&>(shown);
        // A key on a choice without a selection picks its first item.
        const int result = RunWithSimulator(
            dialog, {[&] { dialog.GetFromChoice()->SetFocus(); }, [&] { sim.Char(WXK_DOWN); },
                     [&] { dialog.GetToChoice()->SetFocus(); }, [&] { sim.Char(WXK_DOWN); },
                     [&] { sim.MouseMove(ScreenCentre(dialog.GetOKButton())); }, [&] { sim.MouseClick(); }});
        from = dialog.GetFromChoice()->GetSelection();
        to = dialog.GetToChoice()->GetSelection();
        return result;
    });
    answers.AnswerNextMessage(wxID_OK);
    f.view->ModifyRevisions();
    ASSERT_EQ(from, 0);
    ASSERT_EQ(to, 0);
    EXPECT_EQ(answers.Messages().at(0).caption, "Unmark Revisions");
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 0u);
    f.editor().Undo();
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 2u);
}

TEST_F(RegisteredRevisionWindows, RevisionsFromTheViewRunsTheSettingsDialog)
{
    ViewFixture f(SmallScript());
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<RevisionDialog&>(shown);
        PickLevel(dialog, 3);
        PressButton(dialog, wxID_OK);
        return wxID_OK;
    });
    f.view->Revisions();
    EXPECT_EQ(f.script().revision, 3u);
    EXPECT_EQ(LastCommandName(f.script()), "Set Yellow Revisions");
}

TEST_F(RegisteredRevisionWindows, TheResyncQuestionAutosavesOnlyAfterOK)
{
    ViewFixture f(SmallScript());
    FakeMainWindow main;
    main.view = f.view;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(GetProductionDialogs()->ConfirmResync());
    EXPECT_TRUE(f.document.autosaves.empty());
    EXPECT_TRUE(GetProductionDialogs()->ConfirmResync());
    EXPECT_EQ(f.document.autosaves.size(), 1u);
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].caption, "Resync Collaboration");
}

}  // namespace
