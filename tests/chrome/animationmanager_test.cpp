// The notices over a view: how long a message stays, how messages stack,
// and a click that dismisses a notice and reaches the view beneath.
#include "chrome/animationmanager.h"
#include "foundation/displayscale.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <memory>

namespace {

class NoticeOwner {
public:
    NoticeOwner()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Notices", wxPoint(10, 10), wxSize(600, 400));
        view = new wxPanel(frame);
        frame->Show();
        for (int i = 0; i < 5; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
    }
    ~NoticeOwner()
    {
        manager.reset();
        frame->Destroy();
    }
    NoticeOwner(const NoticeOwner&) = delete;
    NoticeOwner& operator=(const NoticeOwner&) = delete;

    wxFrame* frame;
    wxPanel* view;
    std::unique_ptr<AnimationManager> manager;
};

// Ticks until the notice has gone; the ticks it spent showing at its
// highest opacity.
int TicksShowing(AnimationManager& manager)
{
    int showing = 0;
    for (int tick = 0; tick < 400 && !manager.GetWindows().empty(); ++tick) {
        const AnimatedMessage* notice = manager.GetWindows()[0];
        manager.Update();
        if (manager.GetWindows().empty())
            break;
        if (notice->GetPhase() == AnimatedMessage::kShowing) {
            ++showing;
            EXPECT_EQ(notice->GetAlpha(), static_cast<int>(0.9 * 255));
        }
    }
    return showing;
}

TEST(AnimationManager, AMessageStaysTwoSecondsAndOneMoreForEach25Characters)
{
    NoticeOwner owner;
    const struct {
        size_t length;
        int seconds;
    } cases[] = {{1, 2}, {24, 2}, {25, 3}, {49, 3}, {50, 4}};
    for (const auto& c : cases) {
        owner.manager = std::make_unique<AnimationManager>(owner.view);
        owner.manager->ShowMessage(wxString('x', c.length));
        EXPECT_TRUE(owner.manager->IsRunning());
        // 20 ticks of 50 ms a second.
        EXPECT_EQ(TicksShowing(*owner.manager), c.seconds * 20) << c.length << " characters";
        EXPECT_TRUE(owner.manager->GetWindows().empty());
        EXPECT_FALSE(owner.manager->IsRunning()) << "the timer stops with the last notice";
    }
}

TEST(AnimationManager, NewMessagesStackAtTheBottomAndPushTheOlderOnesUp)
{
    NoticeOwner owner;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    owner.manager->ShowMessage("Saved.");
    owner.manager->Update();
    const AnimatedMessage* first = owner.manager->GetWindows()[0];
    const int first_top = first->GetPosition().y;
    owner.manager->ShowMessage("Copied to clipboard.");
    owner.manager->Update();
    const AnimatedMessage* second = owner.manager->GetWindows()[1];
    const int gap = static_cast<int>(5 * GetDisplayScaleFactor());
    EXPECT_EQ(first->GetPosition().y, first_top - second->GetSize().y - gap);
    EXPECT_EQ(second->GetPosition().y, first->GetPosition().y + first->GetSize().y + gap);
    // The right edges lie inside the view's right edge.
    const wxPoint corner = owner.view->ClientToScreen(wxPoint(owner.view->GetClientSize().x, 0));
    EXPECT_LT(second->GetPosition().x + second->GetSize().x, corner.x);
    EXPECT_EQ(first->GetText(), "Saved.");
}

TEST(AnimationManager, AClickDismissesTheNoticeAndReachesTheViewBeneath)
{
    NoticeOwner owner;
    int view_clicks = 0;
    owner.view->Bind(wxEVT_LEFT_DOWN, [&view_clicks](wxMouseEvent&) { ++view_clicks; });
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    owner.manager->ShowMessage("Saved.");
    owner.manager->Update();
    AnimatedMessage* notice = owner.manager->GetWindows()[0];
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(notice);
    notice->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(view_clicks, 1);
    owner.manager->Update();
    EXPECT_TRUE(owner.manager->GetWindows().empty());
}

}  // namespace
