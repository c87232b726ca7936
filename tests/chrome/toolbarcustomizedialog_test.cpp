// Customize Toolbar on the real main window: the two lists, the buttons'
// rules, OK storing the setting and rebuilding the toolbar, Reset All.
#include "app/commandids.h"
#include "chrome/toolbarcustomizedialog.h"
#include "harness/modal_answers.h"
#include "prefs/prefs.h"
#include "toolbar_fixture.h"

#include <wx/button.h>
#include <wx/listctrl.h>

namespace {

class ToolbarCustomizeTest : public ToolbarFixture {
protected:
    void OpenDialog(const wxString& setting)
    {
        Open(setting);
        dialog = std::make_unique<ToolBarCustomizeDialog>(frame, &Panel());
    }
    void TearDown() override
    {
        dialog.reset();
        ToolbarFixture::TearDown();
    }

    // Selects a row and lets the dialog react as to a click.
    void Select(wxListView* list, long row)
    {
        list->Select(row);
        dialog->UpdateControls();
    }
    void Press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    long CommandRow(int id) const
    {
        const auto& rows = dialog->GetAvailable();
        for (size_t n = 0; n < rows.size(); ++n) {
            if (rows[n].command == id)
                return static_cast<long>(n);
        }
        return -1;
    }
    std::vector<wxString> ButtonTexts() const
    {
        std::vector<wxString> texts;
        for (long n = 0; n < dialog->buttonsList->GetItemCount(); ++n)
            texts.push_back(dialog->buttonsList->GetItemText(n));
        return texts;
    }

    std::unique_ptr<ToolBarCustomizeDialog> dialog;
};

TEST_F(ToolbarCustomizeTest, ListsShowTheCommandsByMenuAndTheToolbarsButtons)
{
    OpenDialog("disk.png//arrow_undo.png");
    const auto& rows = dialog->GetAvailable();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].text, "File");
    EXPECT_EQ(rows[0].command, 0);
    // Undo reads "Undo" whatever its menu item says now; no synopsis colour.
    ASSERT_GE(CommandRow(wxID_UNDO), 0);
    EXPECT_EQ(rows[static_cast<size_t>(CommandRow(wxID_UNDO))].text, "Undo");
    EXPECT_EQ(CommandRow(ID_SYNOPSIS_COLOUR_FIRST), -1);
    EXPECT_EQ(ButtonTexts(), (std::vector<wxString>{
                                 rows[static_cast<size_t>(CommandRow(wxID_SAVE))].text, "", "Undo", ""}));
    // A command already on the toolbar is grey and cannot be added again.
    EXPECT_EQ(dialog->commandsList->GetItemTextColour(CommandRow(wxID_SAVE)), wxColour("#808080"));
    Select(dialog->commandsList, CommandRow(wxID_SAVE));
    EXPECT_FALSE(dialog->addButton->IsEnabled());
    Select(dialog->commandsList, CommandRow(wxID_OPEN));
    EXPECT_TRUE(dialog->addButton->IsEnabled());
}

TEST_F(ToolbarCustomizeTest, ButtonsAreEnabledOnlyWhereTheyMakeSense)
{
    OpenDialog("disk.png/page.png//arrow_undo.png");
    // Rows: Save, New, separator, Undo, end row.
    const struct {
        long row;
        bool remove, up, down, separator;
    } cases[] = {
        {0, true, false, true, false},  // first button
        {1, true, true, true, true},    // between two buttons
        {2, true, true, true, false},   // a separator
        {3, true, true, false, false},  // last button, after a separator
        {4, false, false, false, false},  // end row
    };
    for (const auto& c : cases) {
        Select(dialog->buttonsList, c.row);
        EXPECT_EQ(dialog->removeButton->IsEnabled(), c.remove) << c.row;
        EXPECT_EQ(dialog->moveUpButton->IsEnabled(), c.up) << c.row;
        EXPECT_EQ(dialog->moveDownButton->IsEnabled(), c.down) << c.row;
        EXPECT_EQ(dialog->separatorButton->IsEnabled(), c.separator) << c.row;
    }
    // With one button left, Remove keeps it.
    for (int n = 0; n < 3; ++n) {
        Select(dialog->buttonsList, 0);
        Press(dialog->removeButton);
    }
    EXPECT_EQ(dialog->buttonsList->GetItemCount(), 2);
    Select(dialog->buttonsList, 0);
    EXPECT_FALSE(dialog->removeButton->IsEnabled());
}

TEST_F(ToolbarCustomizeTest, EditingThenOkStoresTheListAndRebuildsTheToolbar)
{
    OpenDialog("disk.png");
    // Nothing selected on the right: Add appends and keeps appending.
    dialog->buttonsList->Select(0, false);
    Select(dialog->commandsList, CommandRow(wxID_UNDO));
    Press(dialog->addButton);
    Select(dialog->commandsList, CommandRow(wxID_REDO));
    Press(dialog->addButton);
    EXPECT_EQ(dialog->buttonsList->GetFirstSelected(), 3);
    // Removing Undo gives its command the normal colour back.
    Select(dialog->buttonsList, 1);
    Press(dialog->removeButton);
    EXPECT_NE(dialog->commandsList->GetItemTextColour(CommandRow(wxID_UNDO)), wxColour("#808080"));
    // Redo moves up, Undo comes back at the end, a separator goes between
    // Redo and Save.
    Select(dialog->buttonsList, 1);
    Press(dialog->moveUpButton);
    EXPECT_EQ(dialog->buttonsList->GetFirstSelected(), 0);
    dialog->buttonsList->Select(0, false);
    Select(dialog->commandsList, CommandRow(wxID_UNDO));
    Press(dialog->addButton);
    Select(dialog->buttonsList, 1);
    Press(dialog->separatorButton);
    EXPECT_EQ(dialog->buttonsList->GetFirstSelected(), 1);
    EXPECT_EQ(dialog->BuildSetting(), "arrow_redo.png//disk.png/arrow_undo.png");

    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->okButton);
    dialog->GetEventHandler()->ProcessEvent(ok);
    EXPECT_EQ(GetPrefs().GetString("Application window/Toolbar"), "arrow_redo.png//disk.png/arrow_undo.png");
    EXPECT_EQ(ToolIds(Tools()), (std::vector<int>{wxID_REDO, 0, wxID_SAVE, wxID_UNDO}));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
}

TEST_F(ToolbarCustomizeTest, SeparatorsAtTheEndsAreDroppedAndNoToolsGivesTheDefaultSet)
{
    OpenDialog("/disk.png/");
    EXPECT_EQ(ButtonTexts().size(), 3u);  // separator, Save, end row
    EXPECT_EQ(dialog->BuildSetting(), "disk.png");
    dialog.reset();
    Close();
    OpenDialog("nothing.png");
    EXPECT_EQ(dialog->buttonsList->GetItemCount(), 1);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog->GetEventHandler()->ProcessEvent(ok);
    EXPECT_TRUE(GetPrefs().GetString("Application window/Toolbar").empty());
    EXPECT_EQ(Tools().GetMenuItems().size(), 20u);
}

TEST_F(ToolbarCustomizeTest, ResetAllAsksThenTakesEffectAtOnce)
{
    OpenDialog("disk.png");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_CANCEL);
    Press(dialog->resetButton);
    EXPECT_EQ(ToolIds(Tools()), std::vector<int>{wxID_SAVE});
    answers.AnswerNextMessage(wxID_OK);
    Press(dialog->resetButton);
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].message, "Reset all toolbar buttons to the default button set?");
    EXPECT_EQ(answers.Messages()[0].caption, "Reset Toolbar Buttons");
    EXPECT_EQ(Tools().GetMenuItems().size(), 20u);
    EXPECT_EQ(dialog->buttonsList->GetItemCount(), 30);  // 20 tools, 9 separators, end row
    EXPECT_TRUE(GetPrefs().GetString("Application window/Toolbar").empty());
}

TEST_F(ToolbarCustomizeTest, TheCommandRunsTheDialogModally)
{
    Open("disk.png");
    ScopedModalAnswers answers;
    wxString title;
    answers.AnswerNextDialog([&title](wxDialog& shown) {
        title = shown.GetTitle();
        return wxID_CANCEL;
    });
    wxCommandEvent command(wxEVT_MENU, ID_CUSTOMIZE_TOOLBAR);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(title, "Customize Toolbar");
    EXPECT_EQ(GetPrefs().GetString("Application window/Toolbar"), "disk.png");
}

}  // namespace
