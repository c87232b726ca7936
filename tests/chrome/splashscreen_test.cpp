// The splash window: its timers stepped by hand (rise, hold, dissolve, the
// longer hold when the rise was late), what closes it and what does not,
// the owner told once with the start-up step it was handed, and a real
// click on the shown window.
#include "chrome/splashscreen.h"
#include "foundation/folders.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

namespace {

class SplashOwnerFrame : public wxFrame, public SplashOwner {
public:
    SplashOwnerFrame() : wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(900, 700)) {}
    void OnSplashClosed(bool start_page_after_close) override { closes.push_back(start_page_after_close); }
    std::vector<bool> closes;
};

void SettleSplash()
{
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

class SplashScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
        owner = new SplashOwnerFrame;
        owner->Show();
        SettleSplash();
        splash = new SplashScreen(owner);
    }
    void TearDown() override
    {
        owner->Destroy();
        SettleSplash();
        SetProgramDataFolder(previous_data);
    }

    // Steps the opacity timer n times.
    void Tick(int n)
    {
        for (int i = 0; i < n && !splash->IsClosing(); ++i)
            splash->OnOpacityTimer();
    }

    wxString previous_data;
    SplashOwnerFrame* owner = nullptr;
    SplashScreen* splash = nullptr;
};

// Shown but not yet risen, the window shows what it covers: a paint at
// opacity 0 that left the toolkit's background would flash a light box
// before the fade.
TEST_F(SplashScreenTest, BeforeThePictureRisesItShowsWhatItCovers)
{
    const wxColour covered(120, 30, 40);
    owner->SetBackgroundColour(covered);
    owner->Refresh();
    owner->Update();
    SettleSplash();
    splash->OnShowTimer();
    ASSERT_EQ(splash->GetOpacity(), 0);
    const wxSize size = splash->GetClientSize();
    wxBitmap drawn(size);
    {
        wxMemoryDC dc(drawn);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        splash->Draw(dc);
    }
    const wxImage image = drawn.ConvertToImage();
    const int x = size.x / 2;
    const int y = size.y / 2;
    EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetAsString(wxC2S_HTML_SYNTAX),
              covered.GetAsString(wxC2S_HTML_SYNTAX));
}

TEST_F(SplashScreenTest, RisesHoldsAndDissolvesThenTellsItsOwnerOnce)
{
    splash->SetStartPageAfterClose(true);
    EXPECT_FALSE(splash->IsShown());
    EXPECT_TRUE(splash->GetShowTimer().IsRunning());
    EXPECT_TRUE(splash->GetShowTimer().IsOneShot());
    EXPECT_EQ(splash->GetShowTimer().GetInterval(), 250);
    // The picture sets the window's size: the generated splash is 480 by 270.
    EXPECT_EQ(splash->GetClientSize(), wxSize(480, 270));
    // Centred on the screen, not on its owner in the screen's corner.
    const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
    const wxRect rect = splash->GetScreenRect();
    EXPECT_NEAR(rect.x + rect.width / 2, screen.width / 2, 1);
    EXPECT_NEAR(rect.y + rect.height / 2, screen.height / 2, 1);

    splash->OnShowTimer();
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->GetOpacity(), 0.0);
    EXPECT_EQ(splash->GetOpacityTimer().GetInterval(), 50);
    EXPECT_FALSE(splash->GetOpacityTimer().IsOneShot());
    EXPECT_EQ(splash->GetHoldTimer().GetInterval(), 2500);
    EXPECT_TRUE(splash->GetHoldTimer().IsOneShot());

    // Ten steps of 0.1 stay just under 1; the eleventh is cut to 1.
    Tick(10);
    EXPECT_LT(splash->GetOpacity(), 1.0);
    EXPECT_GT(splash->GetOpacity(), 0.99);
    Tick(1);
    EXPECT_EQ(splash->GetOpacity(), 1.0);
    Tick(5);
    EXPECT_EQ(splash->GetOpacity(), 1.0);

    splash->OnHoldTimer();
    EXPECT_DOUBLE_EQ(splash->GetOpacityStep(), -0.15);
    EXPECT_TRUE(splash->GetOpacityTimer().IsRunning());
    Tick(6);
    EXPECT_FALSE(splash->IsClosing());
    EXPECT_TRUE(owner->closes.empty());
    Tick(1);
    EXPECT_TRUE(splash->IsClosing());
    EXPECT_FALSE(splash->GetOpacityTimer().IsRunning());
    EXPECT_FALSE(splash->GetHoldTimer().IsRunning());
    EXPECT_EQ(owner->closes, std::vector<bool>{true});
    SettleSplash();
    EXPECT_EQ(owner->GetChildren().GetCount(), 0u);
}

TEST_F(SplashScreenTest, ALateHoldTimerHoldsTheWholePictureOneMoreSecond)
{
    splash->OnShowTimer();
    Tick(3);
    splash->OnHoldTimer();
    EXPECT_EQ(splash->GetOpacity(), 1.0);
    EXPECT_FALSE(splash->GetOpacityTimer().IsRunning());
    EXPECT_TRUE(splash->GetHoldTimer().IsRunning());
    EXPECT_EQ(splash->GetHoldTimer().GetInterval(), 1000);
    EXPECT_GT(splash->GetOpacityStep(), 0.0);
    // The second hold starts the dissolve.
    splash->OnHoldTimer();
    EXPECT_DOUBLE_EQ(splash->GetOpacityStep(), -0.15);
    Tick(7);
    EXPECT_TRUE(splash->IsClosing());
    EXPECT_EQ(owner->closes, std::vector<bool>{false});
}

TEST_F(SplashScreenTest, AClickOrKeyClosesItButMovingOverItDoesNot)
{
    const struct {
        wxEventType type;
        bool closes;
    } cases[] = {
        {wxEVT_MOTION, false}, {wxEVT_ENTER_WINDOW, false}, {wxEVT_LEFT_UP, false},
        {wxEVT_LEFT_DOWN, true}, {wxEVT_RIGHT_DOWN, true},  {wxEVT_CHAR, true},
    };
    for (const auto& c : cases) {
        if (splash == nullptr)
            splash = new SplashScreen(owner);
        splash->OnShowTimer();
        Tick(2);
        if (c.type == wxEVT_CHAR) {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = 'a';
            splash->ProcessWindowEvent(key);
        } else {
            wxMouseEvent mouse(c.type);
            mouse.SetPosition(wxPoint(20, 20));
            splash->ProcessWindowEvent(mouse);
        }
        EXPECT_EQ(splash->IsClosing(), c.closes) << c.type;
        if (c.closes) {
            SettleSplash();
            splash = nullptr;
        }
    }
    EXPECT_EQ(owner->closes.size(), 3u);
}

TEST_F(SplashScreenTest, OwnerClosingItRunsTheSameCloseHandling)
{
    splash->SetStartPageAfterClose(true);
    // Closed before it ever showed: its show timer must not fire later.
    splash->Close();
    EXPECT_TRUE(splash->IsClosing());
    EXPECT_FALSE(splash->GetShowTimer().IsRunning());
    EXPECT_EQ(owner->closes, std::vector<bool>{true});
}

TEST_F(SplashScreenTest, AClickOnTheShownWindowClosesIt)
{
    splash->SetStartPageAfterClose(true);
    splash->OnShowTimer();
    Tick(11);
    SettleSplash();
    const wxRect rect = splash->GetScreenRect();
    wxUIActionSimulator simulator;
    simulator.MouseMove(rect.GetLeft() + rect.width / 2, rect.GetTop() + rect.height / 2);
    SettleSplash();
    EXPECT_TRUE(owner->closes.empty());
    simulator.MouseClick();
    for (int i = 0; i < 50 && owner->closes.empty(); ++i)
        SettleSplash();
    EXPECT_EQ(owner->closes, std::vector<bool>{true});
}

}  // namespace
