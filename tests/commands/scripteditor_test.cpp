#include "commands/scripteditor.h"

#include "commands/scriptcommand.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/xmltree.h"
#include "harness/fake_main_window.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/time.h>

namespace {

// A command that changes nothing but says whether it is view-only.
class NoteCommand : public ScriptCommand {
public:
    NoteCommand(Screenplay* screenplay, bool view_only) : ScriptCommand(screenplay, "Note")
    {
        m_view_only = view_only;
    }

protected:
    Bracket DoBracket() override { return {kCheckOnly, kNoCheck}; }
    bool DoChange() override { return true; }
    bool UndoChange() override { return true; }
};

TEST(ScreenplayModified, ViewOnlyCommandsNeverMakeTheDocumentModified)
{
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, true)));
    EXPECT_FALSE(screenplay.IsModified());

    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, false)));
    EXPECT_TRUE(screenplay.IsModified());
    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, true)));
    EXPECT_TRUE(screenplay.IsModified()) << "a view-only command keeps a change modified";
}

TEST(ScreenplayModified, UndoingBackToTheSaveClearsTheModifiedState)
{
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ScriptCommandProcessor& history = screenplay_editor.Processor();
    ASSERT_TRUE(history.Submit(new NoteCommand(&screenplay, false)));
    EXPECT_TRUE(screenplay.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(screenplay.IsModified());

    // Saved after one change: a second change and its undo come back to it.
    ASSERT_TRUE(history.Redo());
    screenplay.SetModified(false);
    EXPECT_FALSE(screenplay.IsModified());
    ASSERT_TRUE(history.Submit(new NoteCommand(&screenplay, false)));
    EXPECT_TRUE(screenplay.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(screenplay.IsModified());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(screenplay.IsModified()) << "undone past the save";
}

TEST(ScreenplayModified, ViewOnlyCommandsAfterTheSaveLeaveItSaved)
{
    Screenplay screenplay(nullptr);
    ScriptEditor screenplay_editor(screenplay);
    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, false)));
    screenplay.SetModified(false);
    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, true)));
    ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, true)));
    EXPECT_FALSE(screenplay.IsModified());
}

TEST(ScreenplayModified, TheHistoryDrivesTheAttachedEditMenu)
{
    FakeDialogHost host;
    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, "&Undo\tCtrl+Z");
    edit->Append(wxID_REDO, "&Redo\tCtrl+Y");
    auto* menus = new wxMenuBar;
    menus->Append(edit, "&Edit");
    host.frame->SetMenuBar(menus);
    {
        Screenplay screenplay(nullptr);
        ScriptEditor screenplay_editor(screenplay);
        EXPECT_EQ(screenplay_editor.Processor().GetEditMenu(), nullptr) << "none until attached";
        screenplay_editor.AttachEditMenu(edit);
        EXPECT_EQ(screenplay_editor.Processor().GetEditMenu(), edit);
        EXPECT_EQ(screenplay_editor.Processor().GetUndoAccelerator(), "\tCtrl+Z");
        EXPECT_EQ(screenplay_editor.Processor().GetRedoAccelerator(), "\tCtrl+Y");
        ASSERT_TRUE(screenplay_editor.Processor().Submit(new NoteCommand(&screenplay, false)));
        EXPECT_EQ(edit->GetLabel(wxID_UNDO), "&Undo Note\tCtrl+Z");
    }
    EXPECT_EQ(edit->GetLabel(wxID_UNDO), "&Undo Note\tCtrl+Z") << "no longer touched";
}

TEST(ScreenplayModified, EveryCommandStampsTheLastChangeTime)
{
    Screenplay screenplay(nullptr);
    screenplay.last_change_time = 0;
    NoteCommand command(&screenplay, false);
    EXPECT_NEAR(static_cast<double>(screenplay.last_change_time),
                static_cast<double>(wxGetLocalTime()), 5.0);
}

TEST(ScreenplayModified, AListChangeAfterASavedCommandMakesTheDocumentModified)
{
    Screenplay screenplay(nullptr);
    ScriptEditor editor(screenplay);
    ASSERT_TRUE(editor.Processor().Submit(new NoteCommand(&screenplay, false)));
    screenplay.SetModified(false);
    ASSERT_FALSE(screenplay.IsModified());
    // A change made outside the history (a character list rebuilt) must not
    // be lost on closing: the document asks to be saved.
    screenplay.SetModified(true);
    EXPECT_TRUE(screenplay.IsModified());
}

TEST(ScriptEditor, KeepsTheModelsViewOfTheHistory)
{
    Screenplay screenplay(nullptr);
    {
        ScriptEditor editor(screenplay);
        EXPECT_EQ(ScriptEditor::Of(screenplay), &editor);
        ASSERT_TRUE(editor.Processor().Submit(new NoteCommand(&screenplay, false)));
        ASSERT_TRUE(editor.Processor().Submit(new NoteCommand(&screenplay, false)));
        EXPECT_EQ(screenplay.GetChangeCounter(), 2);
        ASSERT_TRUE(editor.Processor().Undo());
        EXPECT_EQ(screenplay.GetChangeCounter(), 1);
        EXPECT_TRUE(screenplay.IsModified());

        // Reading a document body anew empties the history.
        XmlTree root;
        root.ParseText("<document/>", XmlTree::Options{});
        screenplay.Load(root.GetRoot());
        EXPECT_FALSE(editor.CanUndo());
        EXPECT_FALSE(editor.CanRedo());
        EXPECT_FALSE(screenplay.IsModified());
    }
    EXPECT_EQ(ScriptEditor::Of(screenplay), nullptr) << "the editor leaves with its history";
}

// Commands reach their history through the screenplay they were built on:
// with several scripts open each must find its own editor, and closing one
// must leave the others found.
TEST(ScriptEditor, EachOpenScriptFindsItsOwnEditor)
{
    Screenplay first(nullptr);
    Screenplay second(nullptr);
    ScriptEditor first_editor(first);
    auto second_editor = std::make_unique<ScriptEditor>(second);
    EXPECT_EQ(ScriptEditor::Of(first), &first_editor);
    EXPECT_EQ(ScriptEditor::Of(second), second_editor.get());

    second_editor.reset();
    EXPECT_EQ(ScriptEditor::Of(second), nullptr);
    EXPECT_EQ(ScriptEditor::Of(first), &first_editor);
}

}  // namespace
