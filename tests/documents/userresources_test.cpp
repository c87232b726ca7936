// The dialog that installs templates and dictionaries into the user data
// folder and removes them again.
#include "documents/userresources.h"
#include "foundation/folders.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

void Touch(const wxString& path)
{
    wxFFile(path, "w").Write("x");
}

class UserResourceTest : public ::testing::Test {
protected:
    UserResourceTest()
    {
        // Each test starts with empty user folders and its own program data.
        ForceRmDir(GetUserDataPath("dict"), true);
        ForceRmDir(GetUserDataPath("templates"), true);
        wxFileName::Mkdir(program + "/templates", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        SetProgramDataFolder(program);
    }
    ~UserResourceTest() override { SetProgramDataFolder(wxString()); }

    std::unique_ptr<UserResourceDialog> Dictionaries()
    {
        return std::make_unique<UserResourceDialog>(main.frame, &main, "Manage Dictionaries", "dict",
                                                    "Dictionary files (*.dic)|*.dic", ".dic",
                                                    ".aff");
    }
    std::unique_ptr<UserResourceDialog> Templates()
    {
        return std::make_unique<UserResourceDialog>(
            main.frame, &main, "Manage Templates", "templates",
            "Template files (*.orvane.template)|*.orvane.template", ".orvane.template",
            wxString());
    }

    FakeMainWindow main;
    ScopedModalAnswers answers;
    wxString program = MakeTestFolder();
    wxString source = MakeTestFolder();
};

TEST_F(UserResourceTest, EmptyFolderGivesAnEmptyListAndNoRemove)
{
    auto dialog = Dictionaries();
    EXPECT_EQ(dialog->GetList()->GetCount(), 0u);
    EXPECT_FALSE(dialog->GetRemoveButton()->IsEnabled());
    EXPECT_EQ(dialog->GetName(), "Manage Dictionaries");
}

TEST_F(UserResourceTest, DictionaryNeedsItsCompanionAndShowsItsLanguage)
{
    auto dialog = Dictionaries();
    Touch(source + "/en_US.dic");
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(dialog->InstallFile(source + "/en_US.dic"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Both .dic and .aff files must be present to install.");
    EXPECT_EQ(answers.Messages()[0].caption, "Install");
    EXPECT_FALSE(wxFileName::FileExists(GetUserDataPath("dict") + "/en_US.dic"));

    Touch(source + "/en_US.aff");
    ASSERT_TRUE(dialog->InstallFile(source + "/en_US.dic"));
    EXPECT_TRUE(wxFileName::FileExists(GetUserDataPath("dict") + "/en_US.dic"));
    EXPECT_TRUE(wxFileName::FileExists(GetUserDataPath("dict") + "/en_US.aff"));
    ASSERT_EQ(dialog->GetNames().size(), 1u);
    EXPECT_EQ(dialog->GetNames()[0], "en_US");
    EXPECT_EQ(dialog->GetList()->GetString(0), wxLocale::FindLanguageInfo("en_US")->Description);
    EXPECT_TRUE(dialog->GetRemoveButton()->IsEnabled());

    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(dialog->RemoveRow(0));
    EXPECT_FALSE(wxFileName::FileExists(GetUserDataPath("dict") + "/en_US.dic"));
    EXPECT_FALSE(wxFileName::FileExists(GetUserDataPath("dict") + "/en_US.aff"));
    EXPECT_EQ(dialog->GetList()->GetCount(), 0u);
}

TEST_F(UserResourceTest, TemplatesInstallUnderTheirNameAndSortByCharacterCode)
{
    auto dialog = Templates();
    for (const char* name : {"Act One", "alpha", "Zeta"})
        Touch(source + "/" + name + ".orvane.template");
    for (const char* name : {"Act One", "alpha", "Zeta"})
        ASSERT_TRUE(dialog->InstallFile(source + "/" + name + ".orvane.template"));
    EXPECT_TRUE(wxFileName::FileExists(GetUserDataPath("templates") + "/Act One.orvane.template"));
    ASSERT_EQ(dialog->GetList()->GetCount(), 3u);
    EXPECT_EQ(dialog->GetList()->GetString(0), "Act One");
    EXPECT_EQ(dialog->GetList()->GetString(1), "Zeta");
    EXPECT_EQ(dialog->GetList()->GetString(2), "alpha");

    answers.AnswerNextMessage(wxID_CANCEL);
    EXPECT_FALSE(dialog->InstallFile(source + "/Zeta.orvane.template"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Overwrite existing 'Zeta'?");
}

TEST_F(UserResourceTest, ANameThatShipsWithTheProgramIsRefusedEvenAfterOverwrite)
{
    auto dialog = Templates();
    Touch(program + "/templates/Feature.orvane.template");
    Touch(source + "/Feature.orvane.template");
    MakePrivateFolder(GetUserDataPath("templates"));
    Touch(GetUserDataPath("templates") + "/Feature.orvane.template");
    answers.AnswerNextMessage(wxID_OK);
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_FALSE(dialog->InstallFile(source + "/Feature.orvane.template"));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_EQ(answers.Messages()[1].message,
              "There is already a 'Feature.orvane' installed by the application. Please use a "
              "different name.");
}

// End to end on the real dialog: the simulator selects the row and clicks
// Remove; the question is answered with OK and the file goes.
TEST_F(UserResourceTest, ClickingRemoveDeletesTheSelectedTemplate)
{
    MakePrivateFolder(GetUserDataPath("templates"));
    Touch(GetUserDataPath("templates") + "/Outline.orvane.template");
    auto dialog = Templates();
    ASSERT_EQ(dialog->GetList()->GetCount(), 1u);
    answers.AnswerNextMessage(wxID_OK);
    wxUIActionSimulator simulator;
    int step = 0;
    wxTimer timer;
    auto centre = [](wxWindow* window) {
        const wxRect rect = window->GetScreenRect();
        return rect.GetPosition() + wxPoint(rect.width / 2, 8);
    };
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        switch (step++) {
        case 0:
            simulator.MouseMove(centre(dialog->GetList()));
            break;
        case 1:
            simulator.MouseClick();
            break;
        case 2:
            simulator.MouseMove(dialog->GetRemoveButton()->GetScreenRect().GetPosition() +
                                wxPoint(10, 10));
            break;
        case 3:
            simulator.MouseClick();
            break;
        default:
            if (step > 10 || dialog->GetList()->GetCount() == 0)
                dialog->EndModal(wxID_CANCEL);
            break;
        }
    });
    timer.Start(100);
    dialog->wxDialog::ShowModal();
    timer.Stop();
    EXPECT_FALSE(wxFileName::FileExists(GetUserDataPath("templates") + "/Outline.orvane.template"));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Delete installed 'Outline'?");
}

}  // namespace
