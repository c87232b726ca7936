#include "documents/passworddialog.h"

#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace {

wxString Repeat(const char* utf8, int count)
{
    wxString text;
    for (int k = 0; k < count; ++k)
        text += wxString::FromUTF8(utf8);
    return text;
}

// The dialog with its modal end recorded instead of leaving a loop.
class RecordingPasswordDialog : public PasswordDialog {
public:
    using PasswordDialog::PasswordDialog;
    bool IsModal() const override { return true; }
    void EndModal(int code) override { ended_with = code; }
    int ended_with = 0;
};

class PasswordDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordingPasswordDialog> Make(bool set_mode, bool hint_editing,
                                                  const wxString& hint = wxString(),
                                                  const wxString& password = wxString())
    {
        auto dialog = std::make_unique<RecordingPasswordDialog>(
            m_main.frame, set_mode ? "Document Password" : "Password Protected", password,
            set_mode, hint_editing, hint);
        return dialog;
    }
    static wxTextCtrl* Field(wxDialog& dialog, int id)
    {
        return wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    }
    static void Click(wxDialog& dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(event);
    }
    // Fills the visible fields and presses the OK or Set button.
    int Submit(RecordingPasswordDialog& dialog, const wxString& password, const wxString& confirm,
               const wxString& hint = wxString())
    {
        dialog.ended_with = 0;
        Field(dialog, PasswordDialog::ID_PASSWORD)->SetValue(password);
        Field(dialog, PasswordDialog::ID_CONFIRM)->SetValue(confirm);
        Field(dialog, PasswordDialog::ID_HINT)->SetValue(hint);
        Click(dialog, wxID_OK);
        return dialog.ended_with;
    }

    FakeMainWindow m_main;
};

TEST_F(PasswordDialogTest, EnterModeShowsOnePasswordAndTheHintOnRequest)
{
    auto plain = Make(false, false);
    EXPECT_FALSE(plain->FindWindow(PasswordDialog::ID_HINT_LINK)->IsShown());
    EXPECT_FALSE(plain->FindWindow(PasswordDialog::ID_CONFIRM)->IsShown());
    EXPECT_FALSE(plain->FindWindow(PasswordDialog::ID_CLEAR)->IsShown());
    EXPECT_EQ(plain->GetName(), "Password Protected dialog");
    EXPECT_EQ(plain->FindWindow(wxID_OK)->GetLabel(), "OK");

    const wxString hint = "the name of the first horse on the farm where we grew up together";
    auto with_hint = Make(false, false, hint);
    auto* link = with_hint->FindWindow(PasswordDialog::ID_HINT_LINK);
    auto* display = wxDynamicCast(with_hint->FindWindow(PasswordDialog::ID_HINT_DISPLAY),
                                  wxStaticText);
    EXPECT_TRUE(link->IsShown());
    EXPECT_FALSE(display->IsShown());
    wxHyperlinkEvent click(link, PasswordDialog::ID_HINT_LINK, wxString());
    with_hint->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(display->IsShown());
    const wxString wrapped = display->GetLabel();
    EXPECT_TRUE(wrapped.Contains("\n")) << "wrapped to the display's width";
    wxString joined = wrapped;
    joined.Replace("\n", " ");
    EXPECT_EQ(joined, hint);
    with_hint->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(display->GetLabel(), wrapped);
}

TEST_F(PasswordDialogTest, EnterModeRefusesABlankPassword)
{
    auto dialog = Make(false, false);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    EXPECT_EQ(Submit(*dialog, "", ""), 0);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Password cannot be blank.");
    EXPECT_EQ(answers.Messages()[0].caption, "Password Protected");
    EXPECT_EQ(Submit(*dialog, "Hayloft", ""), wxID_OK);
    EXPECT_EQ(dialog->GetPassword(), "Hayloft");
}

TEST_F(PasswordDialogTest, SetModeChecksInOrder)
{
    struct Case {
        const char* what;
        wxString password;
        wxString confirm;
        wxString hint;
        std::vector<int> answers;  // for the questions asked
        const char* message;       // the first box, empty for none
        bool accepted;
    } cases[] = {
        {"all empty removes the password", "", "", "", {}, "", true},
        {"unused hint, OK", "", "", "a hint", {wxID_OK}, "Unused password hint will be discarded.",
         true},
        {"unused hint, Cancel", "", "", "a hint", {wxID_CANCEL},
         "Unused password hint will be discarded.", false},
        {"too short", "abc", "abc", "", {}, "Password must be at least 4 characters.", false},
        {"not matching by case", "abcd", "ABCD", "", {}, "Passwords do not match.", false},
        {"63-byte hint", "abcd", "abcd", wxString(63, 'h'), {}, "", true},
        {"64-byte hint", "abcd", "abcd", wxString(64, 'h'), {}, "Password hint is too long.",
         false},
        // 32 characters but 64 bytes: the header counts bytes.
        {"64 bytes in fewer characters", "abcd", "abcd",
         Repeat("\xC3\xA9", 32),
         {}, "Password hint is too long.", false},
        {"hint holds the password, Cancel", "barn", "barn", "the big BARN", {wxID_CANCEL},
         "Password hint contains the password itself. Are you sure you want to do this?", false},
        {"hint holds the password, OK", "barn", "barn", "the big BARN", {wxID_OK},
         "Password hint contains the password itself. Are you sure you want to do this?", true},
    };
    for (const Case& c : cases) {
        auto dialog = Make(true, true);
        EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "&Set") << c.what;
        ScopedModalAnswers answers;
        for (int answer : c.answers)
            answers.AnswerNextMessage(answer);
        if (wxString(c.message).empty() == false && c.answers.empty())
            answers.AnswerNextMessage(wxID_OK);
        const int ended = Submit(*dialog, c.password, c.confirm, c.hint);
        EXPECT_EQ(ended == wxID_OK, c.accepted) << c.what;
        if (wxString(c.message).empty()) {
            EXPECT_TRUE(answers.Messages().empty()) << c.what;
        } else {
            ASSERT_FALSE(answers.Messages().empty()) << c.what;
            EXPECT_EQ(answers.Messages()[0].message, c.message) << c.what;
            EXPECT_EQ(answers.Messages()[0].caption, "Document Password") << c.what;
        }
        if (c.accepted) {
            EXPECT_EQ(dialog->GetPassword(), c.password) << c.what;
            EXPECT_EQ(dialog->GetHint(), c.hint) << c.what;
        }
    }
}

TEST_F(PasswordDialogTest, ShowingThePasswordKeepsBothFieldsInStep)
{
    auto dialog = Make(true, true, "old hint", "start");
    auto* masked = Field(*dialog, PasswordDialog::ID_PASSWORD);
    auto* plain = Field(*dialog, PasswordDialog::ID_PLAIN_PASSWORD);
    auto* plain_confirm = Field(*dialog, PasswordDialog::ID_PLAIN_CONFIRM);
    EXPECT_EQ(plain->GetValue(), "start");
    EXPECT_EQ(Field(*dialog, PasswordDialog::ID_HINT)->GetValue(), "old hint");
    Click(*dialog, PasswordDialog::ID_SHOW_HIDE);
    EXPECT_TRUE(dialog->IsShowingPlainText());
    EXPECT_TRUE(plain->IsShown());
    EXPECT_FALSE(masked->IsShown());
    EXPECT_TRUE(plain_confirm->IsShown());
    plain->SetValue("typed plainly");
    plain_confirm->SetValue("typed plainly");
    Click(*dialog, PasswordDialog::ID_SHOW_HIDE);
    EXPECT_TRUE(masked->IsShown());
    EXPECT_EQ(dialog->GetPassword(), "typed plainly");

    // In enter mode only the password pair is toggled.
    auto enter = Make(false, false);
    Click(*enter, PasswordDialog::ID_SHOW_HIDE);
    EXPECT_TRUE(Field(*enter, PasswordDialog::ID_PLAIN_PASSWORD)->IsShown());
    EXPECT_FALSE(Field(*enter, PasswordDialog::ID_PLAIN_CONFIRM)->IsShown());
    EXPECT_FALSE(Field(*enter, PasswordDialog::ID_CONFIRM)->IsShown());
}

TEST_F(PasswordDialogTest, ClearButtonFollowsThePasswordFieldsOnly)
{
    auto dialog = Make(true, true, "a hint");
    wxWindow* clear = dialog->FindWindow(PasswordDialog::ID_CLEAR);
    EXPECT_FALSE(clear->IsEnabled()) << "the hint does not count";
    Field(*dialog, PasswordDialog::ID_CONFIRM)->SetValue("x");
    EXPECT_TRUE(clear->IsEnabled());
    Click(*dialog, PasswordDialog::ID_CLEAR);
    EXPECT_FALSE(clear->IsEnabled());
    EXPECT_EQ(Field(*dialog, PasswordDialog::ID_HINT)->GetValue(), wxString());
    EXPECT_EQ(Field(*dialog, PasswordDialog::ID_PLAIN_CONFIRM)->GetValue(), wxString());
}

TEST_F(PasswordDialogTest, SetModeSaysThePasswordOnlyKeepsCasualReadersOut)
{
    auto dialog = Make(true, true);
    auto* note = wxDynamicCast(dialog->FindWindowByName("Password strength note", dialog.get()),
                               wxStaticText);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsShown());
    EXPECT_TRUE(note->GetLabel().Contains("casual readers"));
    EXPECT_TRUE(note->GetLabel().Contains("not strong encryption"));
}

// End to end on the real dialog in its real modal loop: the simulator
// clicks into the password field, types, and clicks OK.
TEST_F(PasswordDialogTest, TypedPasswordIsTheResult)
{
    PasswordDialog dialog(m_main.frame, "Password Protected", wxString(), false, false, "hint");
    wxUIActionSimulator simulator;
    const int result = RunWithSimulator(
        dialog, {[&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(PasswordDialog::ID_PASSWORD))); },
                 [&] { simulator.MouseClick(); }, [&] { simulator.Text("Hay loft"); },
                 [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { simulator.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetPassword(), "Hay loft");
}

}  // namespace
