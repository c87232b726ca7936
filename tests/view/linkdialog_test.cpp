// The Link dialog: how it opens for a web address, a bookmark and a
// document without bookmarks, which radio button each list and field
// selects, the two refusals of OK, and the view's Link command with the real
// dialog typed into.
#include "view_fixture.h"

#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "view/linkdialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

namespace {

class LinkDialogTest : public ::testing::Test {
protected:
    LinkDialogTest() : f(SmallScript()) {}

    // Gives paragraphs 2, 4 and 6 bookmarks; "Mara" twice.
    void AddBookmarks()
    {
        f.Nth(2)->SetBookmark("Mara");
        f.Nth(4)->SetBookmark("Jonah");
        f.Nth(6)->SetBookmark("Mara");
    }

    // Presses OK inside the real modal loop, where OK may end it. Returns the
    // loop's result: wxID_ABORT when OK kept the dialog open.
    static int PressOK(LinkDialog& dialog)
    {
        return RunWithSimulator(dialog, {[&] { PressButton(dialog, wxID_OK); },
                                         [&] {
                                             if (dialog.IsModal())
                                                 dialog.EndModal(wxID_ABORT);
                                         }});
    }

    static void Choose(LinkDialog& dialog, int entry)
    {
        dialog.GetBookmarkChoice()->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, LinkDialog::ID_BOOKMARK_CHOICE);
        event.SetEventObject(dialog.GetBookmarkChoice());
        event.SetInt(entry);
        dialog.GetBookmarkChoice()->ProcessWindowEvent(event);
    }

    ViewFixture f;
};

TEST_F(LinkDialogTest, TheControlsAreNamedAndOrderedAsTheWriterMeetsThem)
{
    AddBookmarks();
    LinkDialog dialog(f.frame, &f.script(), wxString());
    EXPECT_EQ(dialog.GetTitle(), "Link");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(dialog.GetBookmarkRadio()->GetLabel(), "&Bookmark");
    EXPECT_EQ(dialog.GetBookmarkRadio()->GetName(), "Bookmark radio button");
    EXPECT_EQ(dialog.GetUrlRadio()->GetLabel(), "&URL");
    EXPECT_EQ(dialog.GetUrlRadio()->GetName(), "URL radio button");
    EXPECT_EQ(dialog.GetBookmarkChoice()->GetName(), "Choice");
    EXPECT_EQ(dialog.GetUrlField()->GetName(), "Text input");
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    EXPECT_EQ(ok->GetName(), "OK button");
    EXPECT_EQ(dialog.GetDefaultItem(), ok);
    const std::vector<wxWindow*> order{dialog.GetBookmarkRadio(), dialog.GetBookmarkChoice(),
                                       dialog.GetUrlRadio(),      dialog.GetUrlField(),
                                       ok,                        dialog.FindWindow(wxID_CANCEL)};
    EXPECT_EQ(dialog.tabOrder, order);
    // Every bookmarked paragraph in script order, a repeated name each time.
    ASSERT_EQ(dialog.GetBookmarkChoice()->GetCount(), 3u);
    EXPECT_EQ(dialog.GetBookmarkChoice()->GetString(0), "Mara");
    EXPECT_EQ(dialog.GetBookmarkChoice()->GetString(1), "Jonah");
    EXPECT_EQ(dialog.GetBookmarkChoice()->GetString(2), "Mara");
}

TEST_F(LinkDialogTest, TheGivenLinkChoosesTheRadioButtonAndTheEntry)
{
    AddBookmarks();
    struct Case {
        const char* link;
        bool url;
        int entry;  // the bookmark chosen (wxNOT_FOUND: none)
        const char* field;
    };
    const Case cases[] = {
        {"https://example.org/a", true, wxNOT_FOUND, "https://example.org/a"},
        {"mailto:ed@example.org", true, wxNOT_FOUND, "mailto:ed@example.org"},
        {"jonah", false, 1, ""},
        {"Mara", false, 0, ""},
        // No bookmark of that name: the first is chosen, never none.
        {"Gone", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const Case& c : cases) {
        LinkDialog dialog(f.frame, &f.script(), c.link);
        EXPECT_EQ(dialog.GetUrlRadio()->GetValue(), c.url) << c.link;
        EXPECT_EQ(dialog.GetBookmarkRadio()->GetValue(), !c.url) << c.link;
        EXPECT_EQ(dialog.GetBookmarkChoice()->GetSelection(), c.entry) << c.link;
        EXPECT_EQ(dialog.GetUrlField()->GetValue(), c.field) << c.link;
        EXPECT_TRUE(dialog.GetBookmarkChoice()->IsEnabled());
        EXPECT_EQ(dialog.GetLink(), c.link);
    }
}

TEST_F(LinkDialogTest, WithoutBookmarksOnlyTheEmptyUrlFieldIsOffered)
{
    for (const char* link : {"", "Old"}) {
        LinkDialog dialog(f.frame, &f.script(), link);
        EXPECT_FALSE(dialog.GetBookmarkRadio()->IsEnabled()) << link;
        EXPECT_FALSE(dialog.GetBookmarkChoice()->IsEnabled());
        ASSERT_EQ(dialog.GetBookmarkChoice()->GetCount(), 1u);
        EXPECT_EQ(dialog.GetBookmarkChoice()->GetString(0), "No bookmarks");
        EXPECT_EQ(dialog.GetBookmarkChoice()->GetSelection(), 0);
        EXPECT_TRUE(dialog.GetUrlRadio()->GetValue());
        EXPECT_EQ(dialog.GetUrlField()->GetValue(), "");
    }
    // A web address opens as one whether or not there are bookmarks.
    LinkDialog dialog(f.frame, &f.script(), "https://example.org");
    EXPECT_TRUE(dialog.GetUrlRadio()->GetValue());
    EXPECT_EQ(dialog.GetUrlField()->GetValue(), "https://example.org");
}

TEST_F(LinkDialogTest, ChoosingABookmarkOrTypingAnAddressSelectsItsRadioButton)
{
    AddBookmarks();
    LinkDialog dialog(f.frame, &f.script(), "https://example.org");
    Choose(dialog, 1);
    EXPECT_TRUE(dialog.GetBookmarkRadio()->GetValue());
    EXPECT_FALSE(dialog.GetUrlRadio()->GetValue());
    dialog.GetUrlField()->SetValue("h");
    EXPECT_TRUE(dialog.GetUrlRadio()->GetValue());
    EXPECT_FALSE(dialog.GetBookmarkRadio()->GetValue());
}

TEST_F(LinkDialogTest, OKAcceptsOnlyAChosenBookmarkOrAWebAddress)
{
    AddBookmarks();
    struct Case {
        const char* typed;  // null: the bookmark radio with no entry chosen
        const char* refusal;  // null: accepted
    };
    const Case cases[] = {
        {nullptr, "A valid bookmark must be selected."},
        {"", "A valid URL (http://, https://, ftp://) must be entered."},
        {"www.example.org", "A valid URL (http://, https://, ftp://) must be entered."},
        {"example.org/mailto:x", "A valid URL (http://, https://, ftp://) must be entered."},
        // Only the kinds the refusal names are taken.
        {"mailto:ed@example.org", "A valid URL (http://, https://, ftp://) must be entered."},
        {"gopher://example.org", "A valid URL (http://, https://, ftp://) must be entered."},
        {"https://", "A valid URL (http://, https://, ftp://) must be entered."},
        {"FTP://example.org/a", nullptr},
        {" https://example.org ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed != nullptr ? c.typed : "(bookmark)");
        LinkDialog dialog(f.frame, &f.script(), "Gone");
        if (c.typed != nullptr) {
            dialog.GetUrlField()->SetValue(c.typed);
            dialog.GetUrlRadio()->SetValue(true);
        } else {
            dialog.GetBookmarkChoice()->SetSelection(wxNOT_FOUND);
        }
        ScopedModalAnswers answers;
        if (c.refusal != nullptr)
            answers.AnswerNextMessage(wxID_OK);
        const int result = PressOK(dialog);
        if (c.refusal == nullptr) {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_EQ(dialog.GetLink(), c.typed) << "taken as typed";
            EXPECT_TRUE(answers.Messages().empty());
            continue;
        }
        EXPECT_EQ(result, wxID_ABORT) << "the dialog stays open";
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, c.refusal);
        EXPECT_EQ(answers.Messages()[0].caption,
                  c.typed == nullptr ? "No Bookmark Selected" : "Invalid URL");
        EXPECT_EQ(dialog.GetLink(), "Gone");
    }

    LinkDialog dialog(f.frame, &f.script(), "Gone");
    Choose(dialog, 2);
    EXPECT_EQ(PressOK(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetLink(), "Mara");
}

// The view's Link command with the real dialog: the address typed with the
// desktop's keys becomes the link of the word under the caret.
TEST_F(LinkDialogTest, AnAddressTypedIntoTheRealDialogBecomesTheLinkOfTheWord)
{
    PlaceCaret(f, 1, 1);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<LinkDialog&>(shown);
        wxUIActionSimulator simulator;
        return RunWithSimulator(
            dialog, {[&] { simulator.MouseMove(ScreenCentre(dialog.GetUrlField())); },
                     [&] { simulator.MouseClick(); },
                     [&] { simulator.Text("https://example.org/rain"); },
                     [&] { simulator.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                     [&] { simulator.MouseClick(); }});
    });
    f.view->EditLink();
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(f.Nth(1)->GetLeafAt(0)->format->link.str(), "https://example.org/rain");
}

}  // namespace
