// The scene-version, unomit and alternates dialogs: what each button
// submits to the model, what one undo restores, and that the view's
// commands reach them once the program has registered its windows.
#include "app/productiondialogset.h"
#include "commands/editor_of.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/paragraph.h"
#include "revisions/altdialog.h"
#include "revisions/scenetext.h"
#include "revisions/sceneversiondialog.h"
#include "revisions/unomitdialog.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Two scenes: the first runs from paragraph 0 to 3.
std::vector<FixtureParagraph> TwoScenes()
{
    return {{Element::SceneHeading, "int. kitchen - night"},
            {Element::Action, "Rain."},
            {Element::Character, "MARA"},
            {Element::Parenthetical, ""},
            {Element::SceneHeading, "EXT. YARD - DAY"},
            {Element::Action, "Sun."}};
}

void PressButton(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

void SelectRow(wxVListBox* list, int row)
{
    list->SetSelection(row);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(row);
    list->GetEventHandler()->ProcessEvent(event);
}

wxString CurrentCommandName(Screenplay& s)
{
    const wxCommand* command = EditorOf(s).Processor().GetCurrentCommand();
    return command != nullptr ? command->GetName() : wxString();
}

bool Enabled(wxDialog& dialog, int id)
{
    return dialog.FindWindow(id)->IsEnabled();
}

TEST(SceneText, OneLineAParagraphUpToTheNextHeading)
{
    ViewFixture f(TwoScenes());
    const wxString plain = BuildSceneText(f.Nth(0), false);
    EXPECT_EQ(plain, "INT. KITCHEN - NIGHT\nRain.\nMARA\n()\n");
    // Blank lines only before elements with spacing before, never first.
    const wxString spaced = BuildSceneText(f.Nth(0), true);
    EXPECT_TRUE(spaced.StartsWith("INT. KITCHEN - NIGHT\n\nRain.\n"));
    EXPECT_FALSE(spaced.Contains("YARD"));
}

TEST(SceneVersionDialog, AddCurrentListsTheNewVersionFirstOnceAndUndoRemovesIt)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    Paragraph* heading = f.Nth(0);
    SceneVersionDialog dialog(f.frame, f.editor(), heading);
    EXPECT_EQ(dialog.GetTotal()->GetLabel(), "Total: 0");
    for (int id : {6003, 6004, 6005, 6006})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_TRUE(Enabled(dialog, 6002));
    PressButton(dialog, 6002);
    EXPECT_EQ(heading->Nested().scene_versions.size(), 1u);
    EXPECT_EQ(dialog.GetTotal()->GetLabel(), "Total: 1");
    EXPECT_FALSE(Enabled(dialog, 6002));
    EXPECT_EQ(CurrentCommandName(s), "Add Scene Version");
    f.editor().Undo();
    EXPECT_TRUE(heading->Nested().scene_versions.empty());
}

TEST(SceneVersionDialog, RevertAsksToSaveFirstUnlessTheSceneWasJustSaved)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    Paragraph* heading = f.Nth(0);
    f.Nth(1)->GetLeaf(0)->text = "Old rain.";
    ASSERT_TRUE(f.editor().DoAddSceneVersion(heading, "50% draft"));
    f.Nth(1)->GetLeaf(0)->text = "New rain.";
    {
        SceneVersionDialog dialog(f.frame, f.editor(), heading);
        SelectRow(dialog.GetList(), 0);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_YES);
        PressButton(dialog, 6003);
        EXPECT_EQ(answers.Messages().at(0).caption, "Revert to Scene Version");
    }
    // The present text was saved as a second version before the revert,
    // which puts the version's own heading in place.
    heading = f.Nth(0);
    ASSERT_EQ(heading->Nested().scene_versions.size(), 2u);
    EXPECT_EQ(heading->Nested().scene_versions[1]->GetNext()->GetText(), "New rain.");
    EXPECT_EQ(f.Nth(1)->GetText(), "Old rain.");
    EXPECT_EQ(CurrentCommandName(s), "Revert Scene Version");

    SceneVersionDialog dialog(f.frame, f.editor(), heading);
    PressButton(dialog, 6002);
    SelectRow(dialog.GetList(), 2);  // the oldest: "50% draft"
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    PressButton(dialog, 6003);
    EXPECT_EQ(answers.Messages().at(0).message, "Replace the current version of this scene with '50% draft'?");
    EXPECT_EQ(CurrentCommandName(s), "Add Scene Version");
}

TEST(SceneVersionDialog, RelabelAndDeleteEachLeaveOneStep)
{
    ViewFixture f(TwoScenes());
    Paragraph* heading = f.Nth(0);
    ASSERT_TRUE(f.editor().DoAddSceneVersion(heading, "first"));
    ASSERT_TRUE(f.editor().DoAddSceneVersion(heading, "second"));
    SceneVersionDialog dialog(f.frame, f.editor(), heading);
    SelectRow(dialog.GetList(), 1);  // the older one
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& shown) {
            auto& entry = dynamic_cast<wxTextEntryDialog&>(shown);
            EXPECT_EQ(entry.GetValue(), "first");
            entry.SetValue("pilot");
            return wxID_OK;
        });
        PressButton(dialog, 6005);
    }
    EXPECT_EQ(heading->Nested().scene_version_labels[0], "pilot");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    PressButton(dialog, 6006);
    EXPECT_EQ(answers.Messages().at(0).caption, "Delete Scene Version");
    ASSERT_EQ(heading->Nested().scene_version_labels.size(), 1u);
    EXPECT_EQ(heading->Nested().scene_version_labels[0], "second");
    EXPECT_FALSE(Enabled(dialog, 6006));
    f.editor().Undo();
    EXPECT_EQ(heading->Nested().scene_version_labels[0], "pilot");
}

TEST(UnomitDialog, ShowsTheKeptTextAndCloseChangesNothing)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    ASSERT_TRUE(f.editor().DoOmitScene(ScriptRange(ScriptPosition(f.Nth(0), 0), ScriptPosition(f.Nth(3), 0))));
    Paragraph* placeholder = s.root;
    ASSERT_NE(placeholder->Nested().omitted, nullptr);
    const size_t steps = f.editor().Processor().GetCommands().GetCount();
    UnomitDialog dialog(f.frame, f.editor(), placeholder);
    EXPECT_TRUE(dialog.GetTextField()->GetValue().StartsWith("INT. KITCHEN - NIGHT\n"));
    PressButton(dialog, wxID_CANCEL);
    EXPECT_NE(placeholder->Nested().omitted, nullptr);
    EXPECT_EQ(f.editor().Processor().GetCommands().GetCount(), steps);
}

TEST(UnomitDialog, AClickOnUnomitBringsTheSceneBackAsOneStep)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    ASSERT_TRUE(f.editor().DoOmitScene(ScriptRange(ScriptPosition(f.Nth(0), 0), ScriptPosition(f.Nth(3), 0))));
    UnomitDialog dialog(f.frame, f.editor(), s.root);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(6001))); }, [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(s.root->Nested().omitted, nullptr);
    EXPECT_EQ(f.Nth(1)->GetText(), "Rain.");
    EXPECT_EQ(CurrentCommandName(s), "Unomit Scene");
    f.editor().Undo();
    EXPECT_NE(s.root->Nested().omitted, nullptr);
}

// A paragraph showing "B" between the stored alternates "A" and "C".
Paragraph* GiveAlts(ViewFixture& f)
{
    Paragraph* p = f.Nth(1);
    p->GetLeaf(0)->text = "B";
    for (const char* text : {"A", "C"}) {
        auto* alt = new Paragraph(&f.script());
        alt->GetLeaf(0)->text = text;
        p->EditNested().alts.push_back(alt);
    }
    p->EditNested().current_alt = 1;
    return p;
}

TEST(AltDialog, RowsFollowTheShownTextAndDeletingAboveItKeepsItShown)
{
    ViewFixture f(TwoScenes());
    Paragraph* p = GiveAlts(f);
    AltDialog dialog(f.frame, f.editor(), p);
    EXPECT_EQ(dialog.GetTotal()->GetLabel(), "Total: 3");
    EXPECT_EQ(dialog.GetRowText(0), "A");
    EXPECT_EQ(dialog.GetRowText(1), "B");
    EXPECT_EQ(dialog.GetRowText(2), "C");
    SelectRow(dialog.GetList(), 1);
    EXPECT_FALSE(Enabled(dialog, 6003));
    EXPECT_FALSE(Enabled(dialog, 6004));
    SelectRow(dialog.GetList(), 0);
    PressButton(dialog, 6004);
    EXPECT_EQ(dialog.GetShownIndex(), 0);
    EXPECT_EQ(dialog.GetRowText(0), "B");
    EXPECT_EQ(dialog.GetTotal()->GetLabel(), "Total: 2");
    // Nothing is final before OK.
    EXPECT_EQ(p->Nested().alts.size(), 2u);
    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(p->Nested().alts.size(), 2u);
    EXPECT_EQ(p->Nested().current_alt, 1);
}

TEST(AltDialog, AddEditAndOKLeaveOneEditAltsStep)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    Paragraph* p = GiveAlts(f);
    p->Nested().alts[1]->GetLeaf(0)->EditFormat().underline = 1;
    AltDialog dialog(f.frame, f.editor(), p);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        EXPECT_EQ(shown.GetTitle(), "Add Alt");
        dynamic_cast<wxTextEntryDialog&>(shown).SetValue("D");
        return wxID_OK;
    });
    PressButton(dialog, 6002);
    EXPECT_EQ(dialog.GetList()->GetSelection(), 3);
    EXPECT_EQ(dialog.GetRowText(3), "D");
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& entry = dynamic_cast<wxTextEntryDialog&>(shown);
        EXPECT_EQ(entry.GetValue(), "C");
        entry.SetValue("C2");
        return wxID_OK;
    });
    SelectRow(dialog.GetList(), 2);
    PressButton(dialog, 6003);
    PressButton(dialog, wxID_OK);
    ASSERT_EQ(p->Nested().alts.size(), 3u);
    EXPECT_EQ(p->Nested().alts[1]->GetText(), "C2");
    EXPECT_EQ(p->Nested().alts[1]->GetLeaf(0)->format->underline, 0);
    EXPECT_EQ(p->Nested().alts[2]->GetText(), "D");
    EXPECT_EQ(CurrentCommandName(s), "Edit Alts");
    f.editor().Undo();
    ASSERT_EQ(p->Nested().alts.size(), 2u);
    EXPECT_EQ(p->Nested().alts[1]->GetText(), "C");
}

TEST(AltDialog, TheWriterDeletesAnAlternativeAndConfirmsInTheRealWindow)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    Paragraph* p = GiveAlts(f);
    AltDialog dialog(f.frame, f.editor(), p);
    wxUIActionSimulator sim;
    // Row 0 ("A") sits at the top of the list. Places are taken once the
    // dialog is up.
    const std::vector<std::function<void()>> steps = {
        [&] { sim.MouseMove(dialog.GetList()->GetScreenRect().GetTopLeft() + wxPoint(20, 6)); },
        [&] { sim.MouseClick(); },
        [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(6004))); },
        [&] { sim.MouseClick(); },
        [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
        [&] { sim.MouseClick(); },
    };
    EXPECT_EQ(RunWithSimulator(dialog, steps), wxID_OK);
    ASSERT_EQ(p->Nested().alts.size(), 1u);
    EXPECT_EQ(p->Nested().alts[0]->GetText(), "C");
    EXPECT_EQ(p->Nested().current_alt, 0);
    EXPECT_EQ(CurrentCommandName(s), "Edit Alts");
}

TEST(SceneVersionDialog, TheWriterAddsTheCurrentSceneInTheRealWindow)
{
    ViewFixture f(TwoScenes());
    Screenplay& s = f.script();
    SceneVersionDialog dialog(f.frame, f.editor(), f.Nth(0));
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(6002))); }, [&] { sim.MouseClick(); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_CANCEL))); }, [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(f.Nth(0)->Nested().scene_versions.size(), 1u);
    EXPECT_EQ(f.Nth(0)->Nested().scene_versions[0]->GetNext()->GetText(), "Rain.");
    EXPECT_EQ(CurrentCommandName(s), "Add Scene Version");
}

class RegisteredVersionWindows : public ::testing::Test {
protected:
    RegisteredVersionWindows() : m_previous(GetProductionDialogs()) { RegisterProductionDialogs(); }
    ~RegisteredVersionWindows() override { GlobalHook<ProductionDialogs>::Set(m_previous); }

private:
    ProductionDialogs* m_previous;
};

TEST_F(RegisteredVersionWindows, TheViewsCommandsOpenTheProgramsDialogs)
{
    ViewFixture f(TwoScenes());
    GiveAlts(f);
    PlaceCaret(f, 1, 0);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        EXPECT_NE(dynamic_cast<AltDialog*>(&shown), nullptr);
        return wxID_CANCEL;
    });
    f.view->EditAlts();
    answers.AnswerNextDialog([](wxDialog& shown) {
        EXPECT_NE(dynamic_cast<SceneVersionDialog*>(&shown), nullptr);
        return wxID_CANCEL;
    });
    f.view->SceneVersions();
    f.view->OmitScene();
    ASSERT_NE(f.script().root->Nested().omitted, nullptr);
    PlaceCaret(f, 0, 0);
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<UnomitDialog&>(shown);
        PressButton(dialog, 6001);
        return wxID_OK;
    });
    f.view->OmitScene();
    EXPECT_EQ(f.script().root->Nested().omitted, nullptr);
}

}  // namespace
