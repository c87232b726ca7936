// The notices over a view: how long a message stays, how messages stack,
// a click that dismisses a notice and reaches the view beneath, popups
// replacing popups and kept inside the view, notices that finish while a
// menu is open, a hidden view's notices, notices on the screen in their
// own colours, and the focus left where it was.
#include "view/animationmanager.h"
#include "foundation/displayscale.h"
#include "foundation/globalhook.h"
#include "harness/fake_main_window.h"
#include "harness/screen_capture.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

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
        const AnimatedWindow* notice = manager.GetWindows()[0];
        manager.Update();
        if (manager.GetWindows().empty())
            break;
        if (notice->GetPhase() == AnimatedWindow::kShowing) {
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
    const AnimatedWindow* first = owner.manager->GetWindows()[0];
    const int first_top = first->GetPosition().y;
    owner.manager->ShowMessage("Copied to clipboard.");
    owner.manager->Update();
    const AnimatedWindow* second = owner.manager->GetWindows()[1];
    const int gap = static_cast<int>(5 * GetDisplayScaleFactor());
    EXPECT_EQ(first->GetPosition().y, first_top - second->GetSize().y - gap);
    EXPECT_EQ(second->GetPosition().y, first->GetPosition().y + first->GetSize().y + gap);
    // The right edges lie inside the view's right edge.
    const wxPoint corner = owner.view->ClientToScreen(wxPoint(owner.view->GetClientSize().x, 0));
    EXPECT_LT(second->GetPosition().x + second->GetSize().x, corner.x);
    EXPECT_EQ(static_cast<const AnimatedMessageBase*>(first)->GetText(), "Saved.");
}

TEST(AnimationManager, AClickDismissesTheNoticeAndReachesTheViewBeneath)
{
    NoticeOwner owner;
    int view_clicks = 0;
    owner.view->Bind(wxEVT_LEFT_DOWN, [&view_clicks](wxMouseEvent&) { ++view_clicks; });
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    owner.manager->ShowMessage("Saved.");
    owner.manager->Update();
    AnimatedWindow* notice = owner.manager->GetWindows()[0];
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(notice);
    notice->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(view_clicks, 1);
    owner.manager->Update();
    EXPECT_TRUE(owner.manager->GetWindows().empty());
}

AnimationSettings PopupSettings()
{
    return AnimationSettings(0.25, 5, 0.5);
}

TEST(AnimationManager, ANewPopupReplacesTheOtherPopupsButNoMessage)
{
    NoticeOwner owner;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    AnimationManager& manager = *owner.manager;
    manager.ShowMessage("Saved.");
    manager.AddWindow(new AnimatedPopup(owner.view, wxPoint(50, 50), "Ann", PopupSettings()));
    manager.AddWindow(new AnimatedPopup(owner.view, wxPoint(60, 60), "Bob", PopupSettings()));
    manager.ShowMessage("Copied to clipboard.");
    ASSERT_EQ(manager.GetWindows().size(), 3u);
    std::vector<wxString> texts;
    for (const AnimatedWindow* window : manager.GetWindows())
        texts.push_back(static_cast<const AnimatedMessageBase*>(window)->GetText());
    EXPECT_EQ(texts, (std::vector<wxString>{"Saved.", "Bob", "Copied to clipboard."}));
    EXPECT_EQ(manager.GetWindows()[1]->GetKind(), AnimatedWindow::kPopup);
    EXPECT_TRUE(manager.GetWindows()[1]->GetReplace());
}

TEST(AnimationManager, APopupIsPulledInsideTheViewTwentyPixelsFromItsEdges)
{
    NoticeOwner owner;
    const int margin = static_cast<int>(20 * GetDisplayScaleFactor());
    const int lift = static_cast<int>(10 * GetDisplayScaleFactor());
    const wxSize client = owner.view->GetClientSize();
    const struct {
        wxPoint anchor;
        wxString text;
        bool wide;
    } cases[] = {
        {wxPoint(100, 100), "Here", false},
        {wxPoint(client.x - 5, client.y - 5), "At the corner", false},
        {wxPoint(2, 2), "Near the origin", false},
        {wxPoint(100, 100), wxString('W', 400), true},
    };
    for (const auto& c : cases) {
        owner.manager = std::make_unique<AnimationManager>(owner.view);
        auto* popup = new AnimatedPopup(owner.view, c.anchor, c.text, PopupSettings());
        owner.manager->AddWindow(popup);
        owner.manager->PositionWindows();
        const wxPoint place = owner.view->ScreenToClient(popup->GetPosition());
        const wxSize size = popup->GetSize();
        wxPoint expected(c.anchor.x, c.anchor.y - lift);
        expected.x = std::max(std::min(expected.x, client.x - size.x - margin), margin);
        expected.y = std::max(std::min(expected.y, client.y - size.y - margin), margin);
        EXPECT_EQ(place, expected) << c.text;
        if (c.wide)
            EXPECT_EQ(place.x, margin) << "a popup wider than the view starts at the left margin";
        else
            EXPECT_LE(place.x + size.x, client.x - margin);
    }
}

TEST(AnimationManager, ANoticeFinishingWhileAMenuIsOpenWaitsInvisibleForTheIdleTime)
{
    NoticeOwner owner;
    FakeDialogHost main;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    AnimationManager& manager = *owner.manager;
    manager.ShowMessage("Saved.");
    manager.Update();
    AnimatedWindow* notice = manager.GetWindows()[0];
    const size_t children = owner.view->GetChildren().GetCount();
    main.menu_open = true;
    notice->Finish();
    manager.Update();
    EXPECT_TRUE(manager.GetWindows().empty());
    EXPECT_TRUE(manager.HasRetired());
    EXPECT_EQ(notice->GetAlpha(), 0);
    // Still a window of the view: neither hidden nor destroyed.
    EXPECT_TRUE(notice->IsShown());
    EXPECT_FALSE(wxPendingDelete.Find(notice));
    main.menu_open = false;
    manager.DestroyRetired();
    EXPECT_FALSE(manager.HasRetired());
    EXPECT_FALSE(manager.IsRunning());
    wxTheApp->ProcessIdle();
    EXPECT_EQ(owner.view->GetChildren().GetCount(), children - 1);
}

TEST(AnimationManager, AHiddenViewHidesItsNoticesWhichKeepAgeingAndShowAgain)
{
    NoticeOwner owner;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    AnimationManager& manager = *owner.manager;
    manager.ShowMessage("Saved.");
    manager.Update();
    AnimatedWindow* notice = manager.GetWindows()[0];
    EXPECT_TRUE(notice->IsShown());
    owner.view->Hide();
    for (int tick = 0; tick < 10; ++tick)
        manager.Update();
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(notice->GetPhase(), AnimatedWindow::kShowing) << "it aged while hidden";
    owner.view->Show();
    manager.Update();
    EXPECT_TRUE(notice->IsShown());
}

// A notice that comes while the manager still counts its view as hidden
// (the view has just been shown again) is shown only once it has been
// placed by the view, never first at the screen's corner.
TEST(AnimationManager, ANoticeIsPlacedBeforeItIsShown)
{
    class ShownWhere : public AnimatedMessage {
    public:
        using AnimatedMessage::AnimatedMessage;
        bool Show(bool show = true) override
        {
            if (show && !IsShown())
                shown_at.push_back(GetScreenPosition());
            return AnimatedMessage::Show(show);
        }
        std::vector<wxPoint> shown_at;
    };
    NoticeOwner owner;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    AnimationManager& manager = *owner.manager;
    owner.view->Hide();
    manager.Update();
    owner.view->Show();
    auto* notice = new ShownWhere(owner.view, "Bea has joined.", AnimationSettings(0.25, 5, 0.5));
    manager.AddWindow(notice);
    manager.Update();
    ASSERT_EQ(notice->shown_at.size(), 1u);
    const wxRect view(owner.view->GetScreenPosition(), owner.view->GetSize());
    EXPECT_EQ(notice->shown_at[0], notice->GetScreenPosition());
    EXPECT_TRUE(view.Contains(notice->shown_at[0])) << notice->shown_at[0].x << "," << notice->shown_at[0].y;
}

// Whether the screen shows the notice's ground a few pixels inside its
// corner (clear of its border and its text), as the X server has it.
bool ShowsItsGround(const AnimatedWindow& notice, const wxColour& ground)
{
    if (!notice.IsShownOnScreen())
        return false;
    const wxImage seen = CaptureScreen(wxRect(notice.ClientToScreen(wxPoint(4, 4)), wxSize(1, 1)));
    const auto near = [](unsigned char a, unsigned char b) { return std::abs(a - b) <= 2; };
    return seen.IsOk() && near(seen.GetRed(0, 0), ground.Red()) && near(seen.GetGreen(0, 0), ground.Green()) &&
           near(seen.GetBlue(0, 0), ground.Blue());
}

// Passes of the event loop (10 ms apart, the manager's own timer ticking)
// until every notice shows its ground on the screen; -1 when that takes
// more than a second.
int PassesUntilShown(const std::vector<std::pair<const AnimatedWindow*, wxColour>>& notices)
{
    for (int pass = 0; pass < 100; ++pass) {
        bool all = true;
        for (const auto& [notice, ground] : notices)
            all = all && ShowsItsGround(*notice, ground);
        if (all)
            return pass;
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
    return -1;
}

// A notice paints itself as soon as it is on the screen, and again where
// it moves to: a window mapped but never painted shows black. Read back
// from the server, a message and a popup show their grounds within a few
// passes of the event loop, and so does the first message once the
// second has pushed it up. Without a compositing manager a notice is
// opaque, so its colour is exact.
TEST(AnimationManager, NoticesShowTheirOwnColoursOnTheScreenSoonAfterTheyComeAndMove)
{
    NoticeOwner owner;
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    AnimationManager& manager = *owner.manager;
    manager.ShowMessage("Collaboration started.");
    AnimatedWindow* first = manager.GetWindows()[0];
    if (first->CanSetTransparent())
        GTEST_SKIP() << "a compositing manager blends the notices with what is beneath them";
    int paints = 0;
    first->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const wxColour message("#D8E8FF");
    const int first_passes = PassesUntilShown({{first, message}});
    EXPECT_GE(first_passes, 0) << "the message never showed its ground";
    EXPECT_GT(paints, 0);
    std::printf("a message showed its ground after %d passes of the event loop\n", first_passes);

    const wxPoint first_place = first->GetScreenPosition();
    manager.ShowMessage("Bea has joined.");
    AnimationSettings settings(0.25, 5, 0.5);
    auto* popup = new AnimatedPopup(owner.view, wxPoint(100, 60), "Ann is typing", settings);
    manager.AddWindow(popup);
    ASSERT_EQ(manager.GetWindows().size(), 3u);
    const AnimatedWindow* second = manager.GetWindows()[1];
    EXPECT_GE(PassesUntilShown({{first, message}, {second, message}, {popup, settings.background}}), 0)
        << "a notice did not show its ground";
    EXPECT_LT(first->GetScreenPosition().y, first_place.y) << "the second message pushes the first up";
}

TEST(AnimationManager, TheFocusStaysWhereItWasWhenNoticesComeAndTick)
{
    NoticeOwner owner;
    auto* field = new wxTextCtrl(owner.view, wxID_ANY, "typing", wxPoint(10, 10));
    field->SetFocus();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    wxWindow* focus = wxWindow::FindFocus();
    owner.manager = std::make_unique<AnimationManager>(owner.view);
    owner.manager->ShowMessage("Saved.");
    for (int tick = 0; tick < 3; ++tick)
        owner.manager->Update();
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    EXPECT_EQ(wxWindow::FindFocus(), focus);
}

}  // namespace
