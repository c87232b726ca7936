// The about box on the test display: what ends it, its size without
// pictures, the logo's fade, the credits' scrolling, and a click in its
// real modal loop.
#include "app/aboutbox.h"

#include "harness/fake_main_window.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include <functional>

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    FakeMainWindow main;
};

TEST_F(AboutBoxTest, OnlyEscapeReturnAndButtonPressesEndTheBox)
{
    auto key = [](int code) {
        return [code](AboutBox& box) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = code;
            event.SetEventObject(&box);
            box.ProcessWindowEvent(event);
        };
    };
    auto mouse = [](wxEventType type) {
        return [type](AboutBox& box) {
            wxMouseEvent event(type);
            event.SetEventObject(&box);
            box.ProcessWindowEvent(event);
        };
    };
    const struct {
        const char* name;
        std::function<void(AboutBox&)> send;
        bool ends;
    } cases[] = {
        {"Escape", key(WXK_ESCAPE), true},
        {"Return", key(WXK_RETURN), true},
        {"A", key('A'), false},
        {"Space", key(WXK_SPACE), false},
        {"left press", mouse(wxEVT_LEFT_DOWN), true},
        {"right press", mouse(wxEVT_RIGHT_DOWN), true},
        {"left release", mouse(wxEVT_LEFT_UP), false},
        {"motion", mouse(wxEVT_MOTION), false},
        {"wheel", mouse(wxEVT_MOUSEWHEEL), false},
        {"middle press", mouse(wxEVT_MIDDLE_DOWN), false},
    };
    for (const auto& c : cases) {
        AboutBox box(main.frame);
        ASSERT_TRUE(box.GetTimer().IsRunning());
        c.send(box);
        EXPECT_EQ(!box.GetTimer().IsRunning(), c.ends) << c.name;
    }
}

TEST_F(AboutBoxTest, DisplaysScaledTwiceOrMoreDoubleTheLayout)
{
    const struct {
        double factor;
        int scale;
    } cases[] = {{1.0, 1}, {1.5, 1}, {1.99, 1}, {2.0, 2}, {3.0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(AboutBox::ScaleForFactor(c.factor), c.scale) << c.factor;
}

TEST_F(AboutBoxTest, WithoutPicturesTheBoxIsBlankAtItsPlainSizeWithItsTexts)
{
    AboutBox box(main.frame);
    EXPECT_EQ(box.GetClientSize(), wxSize(600, 300));
    EXPECT_EQ(box.GetWindowStyleFlag() & wxBORDER_MASK, wxBORDER_NONE);
    EXPECT_EQ(box.GetName(), "About Box");
    // Wrapped to the credits' width, the composed text read line by line.
    EXPECT_TRUE(box.GetCredits().Contains("\n"));
    wxString unwrapped = box.GetCredits();
    unwrapped.Replace("\n", " ");
    wxString composed = AboutBox::ComposeCredits();
    composed.Replace("\n", " ");
    EXPECT_EQ(unwrapped.Strip(wxString::both), composed.Strip(wxString::both));
    const wxString credits = AboutBox::ComposeCredits();
    for (const char* part : {"Additional component information:", "Mozilla Public License",
                             "Unicode License", "Creative Commons Attribution",
                             "Thank you to the many screenwriters",
                             "Please see the application documentation"})
        EXPECT_TRUE(credits.Contains(part)) << part;
}

TEST_F(AboutBoxTest, LogoIsOpaqueAfterFortyTicksAndStaysSo)
{
    AboutBox box(main.frame);
    wxTimerEvent tick(const_cast<wxTimer&>(box.GetTimer()));
    for (int n = 0; n < 39; ++n)
        box.ProcessWindowEvent(tick);
    EXPECT_LT(box.GetLogoOpacity(), 1.0);
    box.ProcessWindowEvent(tick);
    EXPECT_DOUBLE_EQ(box.GetLogoOpacity(), 1.0);
    box.ProcessWindowEvent(tick);
    EXPECT_DOUBLE_EQ(box.GetLogoOpacity(), 1.0);
}

TEST_F(AboutBoxTest, CreditsScrollThroughCompletelyBeforeRestarting)
{
    AboutBox box(main.frame);
    const int start = box.GetCreditsStartLine();
    const int end = box.GetCreditsEndLine();
    // The credits are taller than their area.
    ASSERT_LT(end, 175 - (start - 175));
    wxBitmap target(600, 300);
    wxMemoryDC dc(target);
    EXPECT_DOUBLE_EQ(box.GetCreditsPosition(), start);
    int draws = 0;
    do {
        box.Draw(dc);
        ++draws;
    } while (box.GetCreditsPosition() < start && draws < 10000);
    // One step per drawing until the text has passed the end line.
    EXPECT_EQ(draws, start - end + 1);
}

// End to end in the real modal loop: a click on the box ends it.
TEST_F(AboutBoxTest, ClickEndsTheModalBox)
{
    AboutBox box(main.frame);
    wxUIActionSimulator simulator;
    int step = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        switch (step++) {
        case 0: {
            const wxRect rect = box.GetScreenRect();
            simulator.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            break;
        }
        case 1:
            simulator.MouseClick();
            break;
        default:
            if (step > 60 && box.IsModal())
                box.EndModal(wxID_ABORT);
            break;
        }
    });
    timer.Start(100);
    const int result = box.ShowModal();
    timer.Stop();
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(box.GetTimer().IsRunning());
}

}  // namespace
