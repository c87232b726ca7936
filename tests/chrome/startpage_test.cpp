// The start page and its recent documents: template buttons named and
// pictured from the template files, as many as fit with "More..." for the
// rest, cards for the recent documents whose files exist, removal from the
// list, and a click on a card that opens the document and ends the page.
#include "app/frame_commands_fixture.h"
#include "chrome/custombutton.h"
#include "chrome/recentfiles.h"
#include "chrome/startpage.h"
#include "documents/document.h"
#include "foundation/textutil.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"

#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

std::vector<RecentFileButton*> Cards(RecentFilesPanel* panel)
{
    std::vector<RecentFileButton*> cards;
    for (wxWindow* child : panel->GetChildren()) {
        if (auto* card = dynamic_cast<RecentFileButton*>(child))
            cards.push_back(card);
    }
    return cards;
}

using StartPageTest = ResourceFrameCommandsFixture;

TEST(StartPagePictures, TemplatePicturesFollowTheFirstKeywordGroupOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Stage Play", "64x64_template_stage.png"},
        {"TV Comic", "64x64_template_comic.png"},
        {"Novel for Stage", "64x64_template_book.png"},
        {"Podcast", "64x64_template_radio.png"},
        {"Feature Film", "64x64_template_screenplay.png"},
        {"Letters", "64x64_template_pen.png"},
    };
    for (const auto& [label, picture] : cases)
        EXPECT_EQ(VLStartPage::TemplatePictureName(label), picture) << label;
}

TEST_F(StartPageTest, TemplateButtonsAreLabelledFromTheirFilesAndMoreShowsForTheHiddenOnes)
{
    VLStartPage page(frame);
    ASSERT_FALSE(page.GetTemplateNames().empty());
    EXPECT_EQ(page.TemplateLabel("Sitcom.template"), "Sitcom");
    const wxString cut = page.TemplateLabel(
        "A template with a name so very long that it wraps over many lines of its button.template");
    EXPECT_EQ(CountLines(cut), 2u);
    EXPECT_TRUE(cut.EndsWith("..."));

    auto* first = dynamic_cast<wxCustomButton*>(page.FindWindow(VLStartPage::ID_FIRST_TEMPLATE));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetBitmapLabel().IsOk()) << "the template's picture is a resource";
    // No installed templates: no heading for them.
    EXPECT_FALSE(page.GetInstalledHeading()->IsShown());

    // A page wide enough for every built-in button shows them all and no
    // "More...".
    const int buttons = static_cast<int>(page.GetTemplateNames().size());
    page.SetClientSize(wxSize(130 + 20 + 160 * buttons + 20, 700));
    page.UpdateTemplateVisibility();
    ASSERT_GE(page.GetVisibleTemplateCount(), buttons);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(page.GetMoreButton()->IsShown());
    // Too narrow for one: the button hides and "More..." offers the rest.
    page.SetClientSize(wxSize(200, 700));
    page.UpdateTemplateVisibility();
    EXPECT_EQ(page.GetVisibleTemplateCount(), 0);
    EXPECT_FALSE(first->IsShown());
    EXPECT_TRUE(page.GetMoreButton()->IsShown());
}

TEST_F(StartPageTest, RecentCardsShowExistingFilesAndRemovalDropsEveryCopyOfAPath)
{
    const wxString alpha = MakeNative("alpha.orvane", {{Element::SceneHeading, "INT. ALPHA - DAY"}});
    const wxString bravo = MakeNative("bravo.orvane", {{Element::SceneHeading, "INT. BRAVO - DAY"}});
    const wxString missing = folder + "/gone.orvane";
    wxArrayString recent;
    // An entry that is no path at all (a damaged settings file) is skipped.
    for (const wxString& path : {missing, alpha, wxString("\x01garbage"), bravo, alpha})
        recent.Add(path);
    GetPrefs().SetStringList("Recent documents/", recent);

    VLStartPage page(frame);
    std::vector<RecentFileButton*> cards = Cards(page.GetRecentFiles());
    ASSERT_EQ(cards.size(), 3u);
    // Identifiers follow the list, missing entries included.
    EXPECT_EQ(cards[0]->GetId(), RecentFilesPanel::ID_FIRST_DOCUMENT + 1);
    EXPECT_EQ(cards[0]->GetDocumentName(), "alpha");
    EXPECT_FALSE(cards[0]->GetDateText().empty());
    EXPECT_EQ(cards[1]->GetId(), RecentFilesPanel::ID_FIRST_DOCUMENT + 3);
    EXPECT_EQ(cards[1]->GetPath(), bravo);

    page.GetRecentFiles()->RemoveRecent(alpha);
    const wxArrayString left = GetPrefs().GetStringList("Recent documents/");
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0], missing) << "a missing file keeps its place in the list";
    EXPECT_EQ(left[2], bravo);
    cards = Cards(page.GetRecentFiles());
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->GetPath(), bravo);
}

// The real page in its modal loop: a click on a card opens the document
// and ends the page; the same click on a document already open ends it
// with that document current.
TEST_F(StartPageTest, AClickOnARecentCardOpensTheDocumentAndEndsThePage)
{
    const wxString alpha = MakeNative("alpha.orvane", {{Element::SceneHeading, "INT. ALPHA - DAY"}});
    GetPrefs().SetStringList("Recent documents/", wxArrayString(1, &alpha));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int result = -1;
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&result](wxDialog& dialog) {
            const ModalLoopGuard guard(dialog, wxID_CANCEL, 8000);
            dialog.CallAfter([&dialog] {
                SettleEvents();
                auto* page = dynamic_cast<VLStartPage*>(&dialog);
                const std::vector<RecentFileButton*> cards = Cards(page->GetRecentFiles());
                if (cards.empty())
                    return;
                const wxRect card = cards[0]->GetScreenRect();
                wxUIActionSimulator simulator;
                simulator.MouseMove(card.GetLeft() + card.width / 2, card.GetTop() + card.height / 2);
                SettleEvents();
                simulator.MouseClick();
            });
            result = dialog.wxDialog::ShowModal();
            return result;
        });
        frame->ShowStartPage();
        EXPECT_EQ(result, wxID_OK);
        ASSERT_NE(frame->GetCurrentDocument(), nullptr);
        EXPECT_EQ(frame->GetCurrentDocument()->GetFilePath(), alpha);
        EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u) << "opened once";
    }
    frame->Panes().GetNotebook()->CloseAllDocuments();
}

// Alt+F4 pressed on the start page closes the page, as its close box does,
// and leaves the main window under it open.
TEST_F(StartPageTest, AltF4ClosesOnlyTheStartPage)
{
    // A request to close the main window is counted and refused.
    struct CloseRequests {
        int count = 0;
        void OnClose(wxCloseEvent& event)
        {
            ++count;
            event.Veto();
        }
    } frame_close;
    frame->Bind(wxEVT_CLOSE_WINDOW, &CloseRequests::OnClose, &frame_close);
    int result = -1;
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&result](wxDialog& dialog) {
        const ModalLoopGuard guard(dialog, wxID_ABORT, 8000);
        dialog.CallAfter([&dialog] {
            dialog.Raise();
            SettleEvents();
            wxUIActionSimulator simulator;
            simulator.Char(WXK_F4, wxMOD_ALT);
        });
        result = dialog.wxDialog::ShowModal();
        return result;
    });
    frame->ShowStartPage();
    SettleEvents();
    frame->Unbind(wxEVT_CLOSE_WINDOW, &CloseRequests::OnClose, &frame_close);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(frame_close.count, 0);
    EXPECT_TRUE(frame->IsShown());
}

}  // namespace
