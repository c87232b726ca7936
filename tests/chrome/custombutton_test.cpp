// The owner-drawn push button: clicks from the mouse and the space key, its
// state colours, and the full-screen close frame that hands the click on.
#include "chrome/custombutton.h"
#include "chrome/fullscreenoverlay.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

namespace {

void SettleButton()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

class CustomButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(300, 200));
        button = new wxCustomButton;
        ASSERT_TRUE(button->Create(frame, 6138, " X ", wxPoint(10, 10), wxDefaultSize,
                                   wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_FLATLOOK));
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            clicks.push_back(event.GetId());
        });
        frame->Show();
        SettleButton();
    }
    void TearDown() override { delete frame; }

    void Mouse(wxEventType type, wxPoint point, bool left_down)
    {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_leftDown = left_down;
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    wxCustomButton* button = nullptr;
    std::vector<int> clicks;
};

TEST_F(CustomButtonTest, PushButtonClicksOnlyWhenReleasedInside)
{
    const wxPoint inside(3, 3);
    const wxPoint outside(-20, 3);
    Mouse(wxEVT_LEFT_DOWN, inside, true);
    EXPECT_EQ(button->GetPressedCount(), 1);
    Mouse(wxEVT_LEFT_UP, inside, false);
    EXPECT_EQ(clicks, std::vector<int>({6138}));
    EXPECT_EQ(button->GetPressedCount(), 0);

    // Dragged out and released there: up again, nothing sent.
    Mouse(wxEVT_LEFT_DOWN, inside, true);
    Mouse(wxEVT_LEAVE_WINDOW, outside, true);
    EXPECT_EQ(button->GetPressedCount(), 0);
    Mouse(wxEVT_LEFT_UP, outside, false);
    EXPECT_EQ(clicks.size(), 1u);

    // Out and back in: pressed again, and the release clicks.
    Mouse(wxEVT_LEFT_DOWN, inside, true);
    Mouse(wxEVT_LEAVE_WINDOW, outside, true);
    Mouse(wxEVT_ENTER_WINDOW, inside, true);
    EXPECT_EQ(button->GetPressedCount(), 1);
    Mouse(wxEVT_LEFT_UP, inside, false);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(CustomButtonTest, SpaceClicksAndStateColoursLightenTheBackground)
{
    wxKeyEvent space(wxEVT_CHAR);
    space.m_keyCode = WXK_SPACE;
    button->GetEventHandler()->ProcessEvent(space);
    EXPECT_EQ(clicks.size(), 1u);

    // The display's real pointer may rest over the button after an earlier
    // test moved it there: start from a button the pointer is not over.
    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(-5, -5), false);
    button->SetBackgroundColour(wxColour(100, 100, 100));
    EXPECT_EQ(button->GetStateBackgroundColour(), wxColour(100, 100, 100));
    Mouse(wxEVT_ENTER_WINDOW, wxPoint(3, 3), false);
    EXPECT_TRUE(button->IsHot());
    EXPECT_EQ(button->GetStateBackgroundColour(), wxColour(120, 120, 120));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
    EXPECT_EQ(button->GetStateBackgroundColour(), wxColour(110, 110, 110));
    Mouse(wxEVT_LEFT_UP, wxPoint(3, 3), false);
    button->SetBackgroundColour(*wxWHITE);
    EXPECT_EQ(button->GetStateBackgroundColour(), *wxWHITE);
}

TEST_F(CustomButtonTest, AToggleButtonFlipsOnEachClickAndSendsItsValueButSetValueSendsNothing)
{
    auto* toggle = new wxCustomButton;
    ASSERT_TRUE(toggle->Create(frame, 6140, wxString(), wxPoint(60, 10), wxSize(16, 16),
                               wxCUSTBUT_TOGGLEBUTTON | wxBORDER_NONE));
    std::vector<int> values;
    frame->Bind(wxEVT_TOGGLEBUTTON, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetId(), 6140);
        values.push_back(event.GetInt());
    });
    for (int n = 0; n < 2; ++n) {
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(3, 3));
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            toggle->GetEventHandler()->ProcessEvent(event);
        }
    }
    EXPECT_EQ(values, std::vector<int>({1, 0}));
    EXPECT_TRUE(clicks.empty()) << "no button event";
    toggle->SetValue(true);
    EXPECT_TRUE(toggle->GetValue());
    EXPECT_EQ(values.size(), 2u);

    // A picture alone sizes the button with its own margin (none here).
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), 0, 0, 0);
    auto* picture = new wxCustomButton;
    ASSERT_TRUE(picture->Create(frame, wxID_ANY, wxString(), wxBitmap(image), wxPoint(90, 10)));
    EXPECT_EQ(picture->GetSize(), wxSize(8, 8));

    // The kinds that tell a click from a double click are not made.
    auto* dclick = new wxCustomButton;
    EXPECT_FALSE(dclick->Create(frame, wxID_ANY, "T", wxDefaultPosition, wxDefaultSize,
                                wxCUSTBUT_PUSH_DCLICK_TOGGLES));
    dclick->Destroy();
}

// A bitmap with a label below: the best size stacks them, sharing the
// smaller margin; the layout centres both; a picture alone lightens more
// when hot; disabled, it draws a grey copy.
TEST_F(CustomButtonTest, BitmapsLayOutWithTheirLabelAndGreyWhenDisabled)
{
    wxImage red(20, 10);
    red.SetRGB(wxRect(0, 0, 20, 10), 200, 0, 0);
    auto* both = new wxCustomButton;
    ASSERT_TRUE(both->Create(frame, wxID_ANY, "Label", wxBitmap(red), wxPoint(10, 60), wxDefaultSize,
                             wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW));
    both->SetBitmapMargin(wxSize(5, 5), true);
    wxClientDC dc(both);
    dc.SetFont(both->GetFont());
    const wxSize text = dc.GetTextExtent("Label");
    const wxSize best = both->GetBestSize();
    EXPECT_EQ(best.x, std::max(text.x + 8, 30));
    EXPECT_EQ(best.y, text.y + 8 + 20 - 4);
    EXPECT_EQ(both->GetSize(), best);
    both->SetSize(wxSize(100, 80));
    const int m = 5;
    const int y0 = 5 + (80 - 4 - 5 - m - text.y - 10) / 2;
    EXPECT_EQ(both->GetBitmapPosition(), wxPoint((100 - 20) / 2, y0));
    EXPECT_EQ(both->GetLabelPosition(), wxPoint((100 - text.x) / 2, y0 + m + 10));

    auto* alone = new wxCustomButton;
    ASSERT_TRUE(alone->Create(frame, wxID_ANY, wxString(), wxBitmap(red), wxPoint(150, 60)));
    alone->SetBackgroundColour(wxColour(100, 100, 100));
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    alone->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(alone->GetStateBackgroundColour(), wxColour(145, 145, 145));

    const wxImage grey = wxCustomButton::CreateBitmapDisabled(wxBitmap(red)).ConvertToImage();
    EXPECT_EQ(grey.GetRed(0, 0), grey.GetGreen(0, 0));
    EXPECT_EQ(grey.GetRed(0, 0), static_cast<unsigned char>(0.15 * 200));
}

TEST_F(CustomButtonTest, ClickOnTheRealButtonSendsTheCommand)
{
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(4, 4));
    SettleButton();
    sim.MouseClick();
    SettleButton();
    EXPECT_EQ(clicks, std::vector<int>({6138}));
}

TEST(FullScreenCloseFrame, ClickIsPostedToTheParentAsTheCommand)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    std::vector<int> clicks;
    parent->Bind(wxEVT_BUTTON,
                 [&clicks](wxCommandEvent& event) { clicks.push_back(event.GetId()); });
    auto* close = new FullScreenCloseFrame(parent, 6138);
    EXPECT_EQ(close->GetClientSize(), close->GetButton()->GetSize());
    wxCommandEvent click(wxEVT_BUTTON, 6138);
    click.SetEventObject(close->GetButton());
    close->GetButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(clicks.empty()) << "posted, not sent";
    SettleButton();
    EXPECT_EQ(clicks, std::vector<int>({6138}));
    delete parent;
}

}  // namespace
