// The Manage Tags and Show Tags dialogs on the small tagged script, driven
// through their buttons and list: what the working copy becomes, which
// controls are enabled, the questions asked, and what reaches the document
// on OK and not on Cancel.
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "formatting/colourswatch.h"
#include "reports/managetagsdialog.h"
#include "reports/tagging_fixture.h"
#include "reports/tagset.h"
#include "reports/tagshowdialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>

namespace {

class ManageTagsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screenplay = BuildTaggedScript();
        dialog = new ManageTagsDialog(nullptr, screenplay.get());
    }
    void TearDown() override { dialog->Destroy(); }

    void Press(int id)
    {
        wxCommandEvent press(wxEVT_BUTTON, id);
        press.SetEventObject(dialog);
        dialog->ProcessWindowEvent(press);
    }
    // Selects the row as a click does.
    void Choose(int row)
    {
        wxListView* list = dialog->GetList();
        list->Select(row);
        if (dialog->GetSelection() != row) {
            wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, ManageTagsDialog::ID_LIST);
            selected.m_itemIndex = row;
            selected.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(selected);
        }
    }
    bool Enabled(int id) { return dialog->FindWindow(id)->IsEnabled(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TagCategory& category : dialog->GetCategories())
            names.push_back(category.name.utf8_string());
        return names;
    }
    // The file dialog's answer: the path and OK.
    static std::function<int(wxDialog&)> ChooseFile(const wxString& path)
    {
        return [path](wxDialog& d) {
            TakeChooserPath(static_cast<wxFileDialog&>(d), path);
            return wxID_OK;
        };
    }

    std::unique_ptr<Screenplay> screenplay;
    ManageTagsDialog* dialog = nullptr;
};

TEST_F(ManageTagsDialogTest, TheControlsFollowTheSelectedRow)
{
    struct Case {
        const char* name;
        int row;
        bool up, down;
    };
    EXPECT_EQ(dialog->GetSelection(), -1);
    EXPECT_TRUE(dialog->GetNameField()->GetValue().empty());
    for (int id : {ManageTagsDialog::ID_NAME, ManageTagsDialog::ID_COLOR, ManageTagsDialog::ID_SHOW,
                   ManageTagsDialog::ID_MOVE_UP, ManageTagsDialog::ID_MOVE_DOWN, ManageTagsDialog::ID_DELETE})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(dialog->GetPreview()->IsShown());
    EXPECT_EQ(dialog->GetList()->GetItemCount(), 5);

    for (const Case& c : {Case{"first", 0, false, true}, Case{"middle", 2, true, true}, Case{"last", 4, true, false}}) {
        SCOPED_TRACE(c.name);
        Choose(c.row);
        EXPECT_EQ(Enabled(ManageTagsDialog::ID_MOVE_UP), c.up);
        EXPECT_EQ(Enabled(ManageTagsDialog::ID_MOVE_DOWN), c.down);
        EXPECT_TRUE(Enabled(ManageTagsDialog::ID_DELETE));
        EXPECT_EQ(dialog->GetNameField()->GetValue(), screenplay->tag_categories[static_cast<size_t>(c.row)].name);
        EXPECT_EQ(dialog->GetShowCheck()->GetValue(), c.row != 2) << "Wardrobe is hidden";
        EXPECT_TRUE(dialog->GetPreview()->IsShown());
    }
    // A colour text that is no colour gives a white row.
    EXPECT_EQ(dialog->GetList()->GetItemBackgroundColour(3), *wxWHITE);
    EXPECT_EQ(dialog->GetList()->GetItemBackgroundColour(0), wxColour(254, 127, 127));
}

TEST_F(ManageTagsDialogTest, EditingRenamesRecoloursReordersAndDeletesTheWorkingCopyOnly)
{
    Choose(1);
    dialog->GetNameField()->SetValue("Objects");
    EXPECT_EQ(dialog->GetList()->GetItemText(1), "Objects");
    Choose(0);
    EXPECT_EQ(dialog->GetNameField()->GetValue(), "Cast") << "selecting does not rename";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cast", "Objects", "Wardrobe", "Animals", "Music"}));

    dialog->GetSwatch()->SetColor(wxColour(0x12, 0xab, 0xcd));
    Press(ManageTagsDialog::ID_COLOR);
    EXPECT_EQ(dialog->GetCategories()[0].color, "#12ABCD");

    Press(ManageTagsDialog::ID_MOVE_DOWN);
    EXPECT_EQ(dialog->GetSelection(), 1);
    EXPECT_EQ(dialog->GetCategories()[1].uuid, "uuid-cast") << "the uuid moves with the category";
    Press(ManageTagsDialog::ID_MOVE_UP);
    EXPECT_EQ(dialog->GetCategories()[0].uuid, "uuid-cast");

    // Music is in no run: deleted without a question, and the row before
    // it becomes the selected one.
    Choose(4);
    Press(ManageTagsDialog::ID_DELETE);
    EXPECT_EQ(dialog->GetSelection(), 3);
    // Cast is used by runs: asked first, kept on Cancel.
    Choose(0);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        Press(ManageTagsDialog::ID_DELETE);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message,
                  "There are existing Cast tags in the document. You may want to change or untag them "
                  "first.\n\nDelete anyway?");
        EXPECT_EQ(answers.Messages()[0].caption, "Existing Tags");
    }
    EXPECT_EQ(dialog->GetCategories().size(), 4u);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        Press(ManageTagsDialog::ID_DELETE);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Objects", "Wardrobe", "Animals"}));
    EXPECT_EQ(dialog->GetSelection(), 0) << "the category that followed";
    EXPECT_EQ(screenplay->tag_categories.size(), 5u) << "the document is untouched before OK";
    EXPECT_EQ(screenplay->tag_categories[1].name, "Props");
}

TEST_F(ManageTagsDialogTest, AddOnAnEmptyListAndDeletingTheOnlyCategory)
{
    ScopedModalAnswers answers;
    for (int i = 0; i < 5; ++i) {
        Choose(0);
        if (dialog->GetCategories()[0].uuid != "uuid-music")
            answers.AnswerNextMessage(wxID_OK);
        Press(ManageTagsDialog::ID_DELETE);
    }
    EXPECT_TRUE(dialog->GetCategories().empty());
    EXPECT_EQ(dialog->GetSelection(), -1);
    EXPECT_FALSE(Enabled(ManageTagsDialog::ID_NAME));
    Press(ManageTagsDialog::ID_ADD);
    ASSERT_EQ(dialog->GetCategories().size(), 1u);
    const TagCategory& added = dialog->GetCategories()[0];
    EXPECT_EQ(added.name, "New Tag");
    EXPECT_EQ(added.color, "#FF0000");
    EXPECT_TRUE(added.show);
    EXPECT_EQ(added.uuid.length(), 36u);
    EXPECT_EQ(dialog->GetSelection(), 0);
    EXPECT_FALSE(Enabled(ManageTagsDialog::ID_MOVE_UP));
    EXPECT_FALSE(Enabled(ManageTagsDialog::ID_MOVE_DOWN));
}

TEST_F(ManageTagsDialogTest, SaveThenLoadRestoresTheListAndAForeignFileChangesNothing)
{
    // A folder of its own: the file chooser reads the whole folder it shows.
    const wxString base = MakeTestFolder() + "/tags-dialog";
    Choose(2);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog(ChooseFile(base));
    Press(ManageTagsDialog::ID_SAVE);
    ASSERT_TRUE(wxFileExists(base + ".tagset")) << "the extension is added";

    Press(ManageTagsDialog::ID_ADD);
    answers.AnswerNextDialog(ChooseFile(base + ".tagset"));
    Press(ManageTagsDialog::ID_LOAD);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cast", "Props", "Wardrobe", "Animals", "Music"}));
    EXPECT_FALSE(dialog->GetCategories()[2].show);
    EXPECT_EQ(dialog->GetCategories()[3].color, "not a colour");
    EXPECT_EQ(dialog->GetSelection(), -1);

    wxFFile(base + ".other", "wb").Write(wxString("<document type=\"Orvane revision set\"/>"));
    wxFFile(base + ".broken", "wb").Write(wxString("<document type=\"Orvane tag set\"><tag_categ"));
    Press(ManageTagsDialog::ID_ADD);
    answers.AnswerNextDialog(ChooseFile(base + ".other"));
    answers.AnswerNextMessage(wxID_OK);
    Press(ManageTagsDialog::ID_LOAD);
    answers.AnswerNextDialog(ChooseFile(base + ".broken"));
    answers.AnswerNextMessage(wxID_OK);
    Press(ManageTagsDialog::ID_LOAD);
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[0].message, "Not a valid tag set file.");
    EXPECT_EQ(answers.Messages()[0].caption, "Load Tags");
    EXPECT_EQ(answers.Messages()[1].caption, "Load Tags");
    EXPECT_EQ(dialog->GetCategories().size(), 6u) << "the list with the added category stays";
    EXPECT_EQ(dialog->GetSelection(), 5);

    for (const char* extension : {".tagset", ".other", ".broken"})
        wxRemoveFile(base + extension);
}

TEST_F(ManageTagsDialogTest, ResetGivesTheDefaultsWithoutTouchingTheDocument)
{
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        Press(ManageTagsDialog::ID_RESET);
    }
    EXPECT_EQ(dialog->GetCategories().size(), 5u);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        Press(ManageTagsDialog::ID_RESET);
        EXPECT_EQ(answers.Messages()[0].message, "Reset all tags to the initial default list?");
    }
    EXPECT_EQ(dialog->GetCategories().size(), 22u);
    EXPECT_EQ(dialog->GetCategories()[0].uuid, "8f6683ce-091e-4bdf-8328-ffb77e533f72");
    EXPECT_EQ(screenplay->tag_categories.size(), 5u);
    EXPECT_EQ(screenplay->tag_categories[0].uuid, "uuid-cast");
}

TEST_F(ManageTagsDialogTest, OkRefusesABlankNameAndOtherwisePutsTheListInPlace)
{
    Choose(1);
    dialog->GetNameField()->SetValue("");
    Choose(4);
    dialog->GetNameField()->SetValue("");
    Choose(0);
    dialog->GetNameField()->SetValue(" ");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([this](wxDialog& d) {
        return RunWithSimulator(d, {[this] {
                                        Press(wxID_OK);
                                        EXPECT_EQ(dialog->GetSelection(), 1) << "the first blank name";
                                        Choose(1);
                                        dialog->GetNameField()->SetValue("Objects");
                                        Choose(4);
                                        dialog->GetNameField()->SetValue("Songs");
                                    },
                                    [this] { Press(wxID_OK); }});
    });
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Tag name cannot be blank.");
    EXPECT_EQ(answers.Messages()[0].caption, "Blank Tag Name");
    ASSERT_EQ(screenplay->tag_categories.size(), 5u);
    EXPECT_EQ(screenplay->tag_categories[0].name, " ") << "a blank is a name";
    EXPECT_EQ(screenplay->tag_categories[1].name, "Objects");
    EXPECT_EQ(screenplay->tag_categories[1].uuid, "uuid-props");
    EXPECT_EQ(screenplay->tag_categories[4].name, "Songs");
}

// Two categories of one name (in any case, blanks round it aside) could
// not be told apart where tags are chosen and reported: OK refuses them.
TEST_F(ManageTagsDialogTest, OkRefusesASecondCategoryOfTheSameName)
{
    const std::string first = Names().at(0);
    Choose(2);
    dialog->GetNameField()->SetValue(wxString::FromUTF8(" " + first + " ").Lower());
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([this](wxDialog& d) {
        return RunWithSimulator(d, {[this] {
                                        Press(wxID_OK);
                                        EXPECT_EQ(dialog->GetSelection(), 2) << "the second of the two";
                                        dialog->GetNameField()->SetValue("Vehicles too");
                                    },
                                    [this] { Press(wxID_OK); }});
    });
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Duplicate Tag Name");
    EXPECT_EQ(screenplay->tag_categories.at(2).name, "Vehicles too");
}

TEST(TagShowDialogTest, ShowAllAndNoneCheckEveryRow)
{
    TagShowDialog dialog(nullptr);
    wxCheckListBox* list = dialog.GetList();
    for (const char* name : {"Cast", "Props", "Music"})
        list->Check(list->Append(name), name[0] == 'P');
    const auto press = [&dialog](int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(click);
    };
    press(TagShowDialog::ID_SHOW_ALL);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_TRUE(list->IsChecked(i));
    press(TagShowDialog::ID_SHOW_NONE);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_FALSE(list->IsChecked(i));
}

}  // namespace
