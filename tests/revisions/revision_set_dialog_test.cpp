// The Revisions Set dialog on a small script: which controls each selection
// enables, how edits, moves, deletes, Reset, Load and Save change the
// working copy, what OK refuses and writes, and the way into it from the
// Revisions dialog.
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/textleaf.h"
#include "revisions/revisiondialog.h"
#include "revisions/revisionset.h"
#include "revisions/revisionsetdialog.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void Choose(RevisionSetDialog& dialog, int level)
{
    wxListBox* list = dialog.GetLevelList();
    list->SetSelection(level);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(level);
    list->GetEventHandler()->ProcessEvent(event);
}

void PickColour(RevisionSetDialog& dialog, int colour)
{
    wxChoice* choice = dialog.GetColourChoice();
    choice->SetSelection(colour);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(colour);
    choice->GetEventHandler()->ProcessEvent(event);
}

std::vector<std::string> Names(const wxArrayString& names)
{
    std::vector<std::string> out;
    for (const wxString& name : names)
        out.push_back(name.utf8_string());
    return out;
}

std::vector<std::string> ListNames(const RevisionSetDialog& dialog)
{
    return Names(dialog.GetLevelList()->GetStrings());
}

wxString TempBase(const char* name)
{
    return wxFileName::GetTempDir() + "/" + name + "-" + wxString::Format("%d", static_cast<int>(wxGetProcessId()));
}

// A script whose text carries level 3 in a run and level 1 in a margin mark:
// the levels in use are 0, 3 and 1, the highest 3.
class RevisionSetDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextLeaf* run = f.Nth(1)->GetLeaf(0);
        run->EditFormat().revision = 3;
        run->EditFormat().set_mask |= kStyleRevision;
        f.Nth(2)->SetMark(0, 1, "Writer");
        dialog = new RevisionSetDialog(f.frame, f.script());
    }
    void TearDown() override { dialog->Destroy(); }
    bool Enabled(int id) { return dialog->FindWindow(id)->IsEnabled(); }

    ViewFixture f{SmallScript()};
    RevisionSetDialog* dialog = nullptr;
};

TEST_F(RevisionSetDialogTest, EachSelectionEnablesItsControls)
{
    EXPECT_EQ(dialog->GetUsedLevels(), (std::vector<int32_t>{0, 3, 1}));
    EXPECT_EQ(dialog->GetMaxUsedLevel(), 3);
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), wxNOT_FOUND);
    struct Case {
        int level;
        const char* label;
        bool name, mark, up, down, remove;
    };
    const Case cases[] = {
        {-1, "", false, false, false, false, false},
        {0, "Level: 0", true, false, false, false, false},
        {1, "Level: 1", true, true, false, true, true},
        {2, "Level: 2", true, true, true, true, true},
        {9, "Level: 9", true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.level >= 0)
            Choose(*dialog, c.level);
        EXPECT_EQ(dialog->GetLevelLabel()->GetLabel(), c.label);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_NAME), c.name);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_COLOR), c.name);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_MARK), c.mark);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_MOVE_UP), c.up);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_MOVE_DOWN), c.down);
        EXPECT_EQ(Enabled(RevisionSetDialog::ID_DELETE), c.remove);
        for (int id : {int(RevisionSetDialog::ID_ADD), int(RevisionSetDialog::ID_LOAD),
                       int(RevisionSetDialog::ID_SAVE), int(RevisionSetDialog::ID_RESET), int(wxID_OK),
                       int(wxID_CANCEL)})
            EXPECT_TRUE(Enabled(id));
    }
    EXPECT_EQ(dialog->GetNameField()->GetValue(), "Tan");
    EXPECT_EQ(dialog->GetColourChoice()->GetSelection(), 9);
    EXPECT_EQ(dialog->GetMarkField()->GetValue(), "*");
}

TEST_F(RevisionSetDialogTest, EditsReachTheScriptOnlyThroughOK)
{
    Screenplay& s = f.script();
    Choose(*dialog, 2);
    dialog->GetNameField()->SetValue("Second pass");
    PickColour(*dialog, 7);
    dialog->GetMarkField()->SetValue("#");
    EXPECT_EQ(dialog->GetLevelList()->GetString(2), "Second pass") << "the list shows the name as it is typed";
    Choose(*dialog, 0);
    PickColour(*dialog, 3);
    PressButton(*dialog, RevisionSetDialog::ID_ADD);
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 10);
    EXPECT_EQ(s.revision_names[2], "Pink") << "nothing is written before OK";

    PressButton(*dialog, wxID_OK);
    ASSERT_EQ(s.revision_names.size(), 11u);
    EXPECT_EQ(s.revision_names[2], "Second pass");
    EXPECT_EQ(s.revision_color_indices[2], 7);
    EXPECT_EQ(s.revision_marks[2], "#");
    EXPECT_EQ(s.revision_color_indices[0], 3) << "level 0's colour is kept as chosen";
    EXPECT_EQ(s.revision_marks[0], "");
    EXPECT_EQ(s.revision_names[10], "New revisions");
    EXPECT_EQ(s.revision_color_indices[10], 0);
    EXPECT_EQ(s.revision_marks[10], "*");
    EXPECT_FALSE(dialog->Reordered());
}

TEST_F(RevisionSetDialogTest, DeletingAndMovingKeepEachLevelWholeAndReportLevelsInUse)
{
    // Above the highest level in use: no question, no reordering.
    Choose(*dialog, 9);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 8) << "the new last level";
    Choose(*dialog, 5);
    PressButton(*dialog, RevisionSetDialog::ID_MOVE_UP);
    PressButton(*dialog, RevisionSetDialog::ID_MOVE_UP);
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 3);
    EXPECT_FALSE(dialog->Reordered());
    EXPECT_EQ(ListNames(*dialog),
              (std::vector<std::string>{"White", "Blue", "Pink", "Goldenrod", "Yellow", "Green", "Buff", "Salmon",
                                        "Cherry"}));
    EXPECT_EQ(dialog->GetColourIndexes(), (std::vector<int32_t>{0, 1, 2, 5, 3, 4, 6, 7, 8}));

    // Level 2 is not in use but lies below level 3: no question, yet the
    // levels in use have moved.
    Choose(*dialog, 2);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    EXPECT_TRUE(dialog->Reordered());
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 2) << "the level that moved into its place";
    EXPECT_EQ(dialog->GetNameField()->GetValue(), "Goldenrod");
    EXPECT_EQ(dialog->GetColourChoice()->GetSelection(), 5);
    EXPECT_EQ(dialog->GetMarks().size(), 8u);
    EXPECT_EQ(dialog->GetColourIndexes().size(), 8u);

    // Level 1 carries a margin mark: the writer is asked first.
    Choose(*dialog, 1);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Existing Revisions");
    EXPECT_EQ(answers.Messages()[0].message,
              "There are existing Blue revisions in the document. It is recommended that you change/remove "
              "them first with Document > Modify Revisions.\n\nDelete anyway?");
    EXPECT_EQ(dialog->GetLevelList()->GetCount(), 8u) << "Cancel keeps the level";
    answers.AnswerNextMessage(wxID_OK);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    EXPECT_EQ(ListNames(*dialog)[1], "Goldenrod");
}

TEST(RevisionSetDialog, AScriptWithoutRevisionsNeverReportsReordering)
{
    ViewFixture f(SmallScript());
    RevisionSetDialog dialog(f.frame, f.script());
    EXPECT_EQ(dialog.GetMaxUsedLevel(), 0);
    Choose(dialog, 1);
    PressButton(dialog, RevisionSetDialog::ID_DELETE);
    PressButton(dialog, RevisionSetDialog::ID_MOVE_DOWN);
    EXPECT_FALSE(dialog.Reordered());
}

TEST_F(RevisionSetDialogTest, OKRefusesABlankNameOrAnUnknownColourAndSelectsTheLevel)
{
    Screenplay& s = f.script();
    Choose(*dialog, 1);
    dialog->GetNameField()->SetValue("  ");
    Choose(*dialog, 3);
    dialog->GetNameField()->SetValue("");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    PressButton(*dialog, wxID_OK);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Revision name cannot be blank.");
    EXPECT_EQ(answers.Messages()[0].caption, "Blank Revision Name");
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 3);
    EXPECT_EQ(s.revision_names[1], "Blue");
    dialog->GetNameField()->SetValue("Yellow again");
    PressButton(*dialog, wxID_OK);
    EXPECT_EQ(s.revision_names[1], "  ") << "a name of blanks passes";
    EXPECT_EQ(s.revision_names[3], "Yellow again");
}

TEST_F(RevisionSetDialogTest, ResetAsksAndGivesTheDefaultListWithoutTouchingTheScript)
{
    Screenplay& s = f.script();
    Choose(*dialog, 2);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    Choose(*dialog, 0);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        PressButton(*dialog, RevisionSetDialog::ID_RESET);
        EXPECT_EQ(answers.Messages()[0].caption, "Reset Revision Colors");
        EXPECT_EQ(answers.Messages()[0].message, "Reset all revision colors to the initial default list?");
    }
    EXPECT_EQ(dialog->GetLevelList()->GetCount(), 9u);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        PressButton(*dialog, RevisionSetDialog::ID_RESET);
    }
    EXPECT_EQ(ListNames(*dialog), Names(s.revision_names));
    EXPECT_EQ(dialog->GetColourIndexes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(dialog->GetMarks()[0], "");
    EXPECT_EQ(dialog->GetMarks()[9], "*");
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(dialog->Reordered()) << "the earlier delete of level 2 stays reported";
}

TEST_F(RevisionSetDialogTest, SaveThenLoadRestoresTheListExactly)
{
    const wxString base = TempBase("revision-set-dialog");
    Choose(*dialog, 2);
    dialog->GetMarkField()->SetValue("%");
    Choose(*dialog, 5);
    dialog->GetNameField()->SetValue("");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog(ChooseFileAnswer(base));
    PressButton(*dialog, RevisionSetDialog::ID_SAVE);
    ASSERT_TRUE(wxFileExists(base + ".revisionset")) << "the extension is added";
    answers.AnswerNextDialog(ChooseFileAnswer(base + ".xml"));
    PressButton(*dialog, RevisionSetDialog::ID_SAVE);
    ASSERT_TRUE(wxFileExists(base + ".xml")) << "another extension is kept";
    const std::vector<std::string> saved = ListNames(*dialog);

    Choose(*dialog, 4);
    PressButton(*dialog, RevisionSetDialog::ID_DELETE);
    PressButton(*dialog, RevisionSetDialog::ID_ADD);
    answers.AnswerNextDialog(ChooseFileAnswer(base + ".revisionset"));
    PressButton(*dialog, RevisionSetDialog::ID_LOAD);
    EXPECT_EQ(ListNames(*dialog), saved);
    EXPECT_EQ(dialog->GetColourIndexes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(dialog->GetMarks()[0], "");
    EXPECT_EQ(dialog->GetMarks()[2], "%");
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(answers.Messages().empty());
    for (const char* extension : {".revisionset", ".xml"})
        wxRemoveFile(base + extension);
}

TEST_F(RevisionSetDialogTest, ADamagedOrForeignFileIsRefusedAndChangesNothing)
{
    const wxString base = TempBase("revision-set-refused");
    struct Case {
        const char* extension;
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {".tagset", "<document type=\"Orvane tag set\"><revision_colors/></document>", "Not a valid revision set file."},
        {".lower", "<document type=\"orvane revision set\"><revision_colors/></document>",
         "Not a valid revision set file."},
        {".truncated", "<document type=\"Orvane revision set\"><revision_colors><revision_color name=\"B",
         "Unable to load revisions."},
        {".text", "Blue, Pink, Yellow", "Unable to load revisions."},
    };
    Choose(*dialog, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        wxFFile(base + c.extension, "wb").Write(wxString(c.content));
        ScopedModalAnswers answers;
        answers.AnswerNextDialog(ChooseFileAnswer(base + c.extension));
        answers.AnswerNextMessage(wxID_OK);
        PressButton(*dialog, RevisionSetDialog::ID_LOAD);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, c.message);
        EXPECT_EQ(answers.Messages()[0].caption, "Load Revisions");
        EXPECT_EQ(dialog->GetLevelList()->GetCount(), 10u);
        EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 4);
        wxRemoveFile(base + c.extension);
    }
}

TEST(RevisionSetFile, ReadsOnlyCompleteLevelsAndTheLastList)
{
    const wxString path = TempBase("revision-set-read") + ".revisionset";
    wxFFile(path, "wb").Write(wxString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<document type=\"Orvane revision set\">\n"
        "  <revision_colors><revision_color name=\"Gone\" color_index=\"1\"/></revision_colors>\n"
        "  <revision_colors>\n"
        "    <revision_color color_index=\"4\" mark=\"!\"/>\n"
        "    <revision_color name=\"No colour\" mark=\"!\"/>\n"
        "    <revision_color name=\"First\" color_index=\" +3b\"/>\n"
        "    <revision_color name=\"Second\" color_index=\"none\"/>\n"
        "    <revision_color name=\"\" color_index=\"12\" mark=\"\"/>\n"
        "    <note name=\"Other\" color_index=\"2\"/>\n"
        "  </revision_colors>\n"
        "  <other/>\n"
        "</document>\n"));
    RevisionList levels;
    EXPECT_EQ(ReadRevisionSetFile(path + ".missing", levels), RevisionSetRead::kNotXml);
    ASSERT_EQ(ReadRevisionSetFile(path, levels), RevisionSetRead::kRead);
    EXPECT_EQ(Names(levels.names), (std::vector<std::string>{"First", "Second", ""}));
    EXPECT_EQ(levels.colour_indexes, (std::vector<int32_t>{3, 0, 12}));
    EXPECT_EQ(Names(levels.marks), (std::vector<std::string>{"", "*", ""}));

    // A file without a list leaves the levels as they were; an empty list
    // empties them.
    wxFFile(path, "wb").Write(wxString("<document type=\"Orvane revision set\" version=\"1\"/>"));
    ASSERT_EQ(ReadRevisionSetFile(path, levels), RevisionSetRead::kRead);
    EXPECT_EQ(levels.names.size(), 3u);
    wxFFile(path, "wb").Write(wxString("<document type=\"Orvane revision set\"><revision_colors/></document>"));
    ASSERT_EQ(ReadRevisionSetFile(path, levels), RevisionSetRead::kRead);
    EXPECT_TRUE(levels.names.empty());
    EXPECT_TRUE(levels.marks.empty());

    // Written as it stands: the colour name of an unknown index is colour 0's.
    RevisionList odd;
    odd.names.Add("");
    odd.colour_indexes.push_back(12);
    odd.marks.Add("+");
    ASSERT_TRUE(WriteRevisionSetFile(path, odd));
    wxString text;
    wxFFile(path).ReadAll(&text);
    EXPECT_NE(text.Find("<document type=\"Orvane revision set\" version=\"42\">"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("<revision_color name=\"\" index=\"0\" color_name=\"White\" color_index=\"12\" mark=\"+\"/>"),
              wxNOT_FOUND)
        << text;
    wxRemoveFile(path);
}

TEST_F(RevisionSetDialogTest, ALoadedUnknownColourShowsNoColourAndOKRefusesIt)
{
    const wxString path = TempBase("revision-set-colour") + ".revisionset";
    wxFFile(path, "wb").Write(wxString("<document type=\"Orvane revision set\"><revision_colors>"
                                       "<revision_color name=\"White\" color_index=\"0\"/>"
                                       "<revision_color name=\"Odd\" color_index=\"12\"/>"
                                       "</revision_colors></document>"));
    ScopedModalAnswers answers;
    answers.AnswerNextDialog(ChooseFileAnswer(path));
    PressButton(*dialog, RevisionSetDialog::ID_LOAD);
    Choose(*dialog, 1);
    EXPECT_EQ(dialog->GetColourChoice()->GetSelection(), wxNOT_FOUND);
    answers.AnswerNextMessage(wxID_OK);
    Choose(*dialog, 0);
    PressButton(*dialog, wxID_OK);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Revision color is invalid.");
    EXPECT_EQ(answers.Messages()[0].caption, "Invalid Revision Color");
    EXPECT_EQ(dialog->GetLevelList()->GetSelection(), 1);
    EXPECT_EQ(f.script().revision_names.size(), 10u);
    wxRemoveFile(path);
}

TEST(RevisionSetDialog, AnEmptyListOpensEmptyAndIsStoredEmpty)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    s.revision_names.clear();
    s.revision_color_indices.clear();
    s.revision_marks.clear();
    RevisionSetDialog dialog(f.frame, s);
    EXPECT_EQ(dialog.GetLevelList()->GetCount(), 0u);
    PressButton(dialog, wxID_OK);
    EXPECT_TRUE(s.revision_names.empty());
}

// The writer adds a level with a click, names it on the keyboard and
// confirms with a click; the script has the level afterwards.
TEST(RevisionSetDialog, TheWriterAddsAndNamesALevelWithMouseAndKeys)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    RevisionSetDialog dialog(f.frame, s);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(RevisionSetDialog::ID_ADD))); },
                 [&] { sim.MouseClick(); },
                 [&] {
                     dialog.GetNameField()->SetFocus();
                     dialog.GetNameField()->SelectAll();
                 },
                 [&] { sim.Text("Lilac"); }, [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(s.revision_names.size(), 11u);
    EXPECT_EQ(s.revision_names[10], "Lilac");
    EXPECT_EQ(s.revision_marks[10], "*");
}

// Edit Revisions Set... from the Revisions dialog: the new names replace
// both lists, a reordering of levels in use is reported, the document is
// modified, and a later Cancel keeps the new list.
TEST(RevisionDialog, EditingTheSetRefillsTheListsAndSurvivesCancel)
{
    ViewFixture f(SmallScript());
    Screenplay& s = f.script();
    TextLeaf* run = f.Nth(1)->GetLeaf(0);
    run->EditFormat().revision = 2;
    run->EditFormat().set_mask |= kStyleRevision;
    RevisionDialog dialog(f.frame, f.editor());
    dialog.GetLevelList()->SetSelection(9);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& set = dynamic_cast<RevisionSetDialog&>(shown);
        Choose(set, 2);
        set.GetNameField()->SetValue("Rose");
        Choose(set, 1);
        PressButton(set, RevisionSetDialog::ID_DELETE);
        PressButton(set, wxID_OK);
        return wxID_OK;
    });
    answers.AnswerNextMessage(wxID_OK);
    PressButton(dialog, dialog.GetEditSetButton()->GetId());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Reordered Revisions");
    EXPECT_EQ(answers.Messages()[0].message,
              "Existing revision colors may have been reordered. You can use Document > Modify Revisions to change "
              "existing revisions.");
    EXPECT_EQ(dialog.GetLevelList()->GetString(0), "White") << "no \"(None)\" after the refill";
    EXPECT_EQ(dialog.GetLevelList()->GetString(1), "Rose");
    EXPECT_EQ(dialog.GetDocumentRevisionChoice()->GetString(1), "Rose");
    EXPECT_EQ(dialog.GetLevelList()->GetSelection(), 0) << "level 9 is gone";
    EXPECT_EQ(s.revision_names.size(), 9u);
    EXPECT_TRUE(s.IsModified());

    PressButton(dialog, wxID_CANCEL);
    EXPECT_EQ(s.revision_names[1], "Rose");
}

}  // namespace
