// The synopsis editor's colour button: its menu checks the paragraph's
// colour (or "&Custom..."), a label colour or a colour from the colour
// dialog colours the paragraph, tints the text field and reaches the view
// and the navigator at once; a closed menu or a cancelled colour dialog
// changes nothing. The last case drives the real dialog and its menu.
#include "foundation/colours.h"
#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "prefs/prefs.h"
#include "view/synopsisdialog.h"
#include "view/view_fixture.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace {

class CountingHost : public FakeViewHost {
public:
    void RefreshNavigatorPageInfo() override { ++navigator_refreshes; }
    int navigator_refreshes = 0;
};

class SynopsisColourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture = std::make_unique<ViewFixture>(&host, SmallScript());
        heading = fixture->Nth(0);
        heading->has_synopsis = true;
        heading->SetSynopsis("They argue.");
        heading->SetSynopsisColour(GetSynopsisColour(0));
        dialog = new SynopsisDialog(fixture->frame, &fixture->script(), heading);
    }
    void TearDown() override
    {
        dialog->Destroy();
        fixture.reset();
    }

    wxColour Tint(const wxColour& colour) const { return BlendColours(colour, *wxWHITE, 0.25); }

    CountingHost host;
    std::unique_ptr<ViewFixture> fixture;
    Paragraph* heading = nullptr;
    SynopsisDialog* dialog = nullptr;
};

TEST_F(SynopsisColourTest, TheMenuChecksTheParagraphsColourOrCustom)
{
    EXPECT_EQ(dialog->FindWindow(SynopsisDialog::ID_SYNOPSIS_COLOUR)->GetName(), "Color button");
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(dialog->FindWindow(SynopsisDialog::ID_SYNOPSIS_COLOUR)), nullptr);
    const struct {
        wxColour colour;
        int checked;
    } cases[] = {
        {GetSynopsisColour(0), 6002},
        {GetSynopsisColour(3), 6005},
        {GetSynopsisColour(7), 6009},
        {wxColour(1, 2, 3), 6010},
    };
    for (const auto& c : cases) {
        heading->SetSynopsisColour(c.colour);
        const std::unique_ptr<wxMenu> menu = dialog->MakeColourMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), 10u);
        EXPECT_EQ(menu->FindItem(6003)->GetItemLabel(), "&Green");
        EXPECT_EQ(menu->FindItem(6010)->GetItemLabel(), "&Custom...");
        for (int id = 6002; id <= 6010; ++id)
            EXPECT_EQ(menu->IsChecked(id), id == c.checked) << c.colour.GetAsString() << " item " << id;
    }
}

TEST_F(SynopsisColourTest, AChosenLabelColoursTheParagraphTheFieldAndTheViewAtOnce)
{
    // The menu's events while it is open: the colour items are kept and
    // consumed, others pass on.
    wxCommandEvent red(wxEVT_MENU, 6004);
    EXPECT_TRUE(dialog->ProcessWindowEvent(red));
    EXPECT_FALSE(red.GetSkipped());
    wxCommandEvent other(wxEVT_MENU, wxID_ABOUT);
    dialog->ProcessWindowEvent(other);
    EXPECT_TRUE(other.GetSkipped());

    const int refreshes = host.navigator_refreshes;
    dialog->ApplyColourChoice(6004);
    EXPECT_EQ(heading->Extras().synopsis_color, GetSynopsisColour(2));
    EXPECT_EQ(dialog->GetTextTint(), Tint(GetSynopsisColour(2)));
    EXPECT_EQ(host.navigator_refreshes, refreshes + 1);
    EXPECT_TRUE(dialog->MakeColourMenu()->IsChecked(6004));

    // Nothing chosen: nothing changes.
    dialog->ApplyColourChoice(0);
    EXPECT_EQ(heading->Extras().synopsis_color, GetSynopsisColour(2));
    EXPECT_EQ(host.navigator_refreshes, refreshes + 1);
}

TEST_F(SynopsisColourTest, CustomAsksTheColourDialogWhichKeepsItsCustomColours)
{
    const wxColourData saved = GetPrefs().GetColourData();
    wxColourData kept;
    kept.SetCustomColour(0, wxColour(10, 20, 30));
    GetPrefs().SetColourData(kept);
    const wxColour own(0x12, 0x34, 0x56);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([&](wxDialog& shown) {
            auto& colours = dynamic_cast<wxColourDialog&>(shown);
            EXPECT_EQ(colours.GetColourData().GetColour(), GetSynopsisColour(0)) << "starts from the paragraph's";
            EXPECT_EQ(colours.GetColourData().GetCustomColour(0), wxColour(10, 20, 30));
            colours.GetColourData().SetColour(own);
            colours.GetColourData().SetCustomColour(1, own);
            return wxID_OK;
        });
        dialog->ApplyColourChoice(SynopsisDialog::ID_COLOUR_CUSTOM);
    }
    EXPECT_EQ(heading->Extras().synopsis_color, own);
    EXPECT_EQ(dialog->GetTextTint(), Tint(own));
    EXPECT_EQ(GetPrefs().GetColourData().GetCustomColour(1), own) << "the custom colours persist";
    EXPECT_TRUE(dialog->MakeColourMenu()->IsChecked(SynopsisDialog::ID_COLOUR_CUSTOM));

    // Cancelled: the colour, the tint and the kept colours stay.
    const int refreshes = host.navigator_refreshes;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextDialog([](wxDialog& shown) {
            dynamic_cast<wxColourDialog&>(shown).GetColourData().SetColour(*wxBLACK);
            return wxID_CANCEL;
        });
        dialog->ApplyColourChoice(SynopsisDialog::ID_COLOUR_CUSTOM);
    }
    EXPECT_EQ(heading->Extras().synopsis_color, own);
    EXPECT_EQ(dialog->GetTextTint(), Tint(own));
    EXPECT_EQ(host.navigator_refreshes, refreshes);
    GetPrefs().SetColourData(saved);
}

// The real window: the colour button pops its menu up, a key chooses Red;
// a second press closes the menu unchosen, which keeps Red; OK ends it.
TEST_F(SynopsisColourTest, TheButtonsMenuChoosesAndAClosedMenuKeepsTheChoice)
{
    dialog->Show();
    wxWindow* button = dialog->FindWindow(SynopsisDialog::ID_SYNOPSIS_COLOUR);
    wxUIActionSimulator sim;
    const auto press_button = [&] {
        sim.MouseMove(ScreenCentre(button));
        sim.MouseClick();
    };
    const int result = RunWithSimulator(
        *dialog, {press_button, [&] { sim.Char('r'); }, press_button, [&] { sim.Char(WXK_ESCAPE); },
                  [&] {
                      sim.MouseMove(ScreenCentre(dialog->FindWindow(wxID_OK)));
                      sim.MouseClick();
                  }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(heading->Extras().synopsis_color, GetSynopsisColour(2));
    EXPECT_EQ(dialog->GetTextTint(), Tint(GetSynopsisColour(2)));
}

}  // namespace
