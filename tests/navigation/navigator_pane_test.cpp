// The navigator pane in the real main window with a script longer than
// the list: the wheel, the scroll bar and its animation keep the rows in
// range, the view menu rebuilds the rows and stores the choice with the
// script, the gauge shows progress, and the title page takes the list's
// place while it is open.
#include "app/frame_commands_fixture.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "view/scriptviewer.h"

#include <wx/gauge.h>
#include <wx/stattext.h>

namespace {

constexpr int kSceneCount = 40;

std::vector<FixtureParagraph> Scenes()
{
    std::vector<FixtureParagraph> text;
    for (int i = 0; i < kSceneCount; ++i) {
        text.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(i) + " - DAY"});
        text.push_back({Element::Action, "Something happens in room " + std::to_string(i) + "."});
    }
    return text;
}

class NavigatorPaneTest : public ResourceFrameCommandsFixture {
protected:
    void SetUp() override
    {
        ResourceFrameCommandsFixture::SetUp();
        OpenNative("rooms.xml", Scenes());
        navigator = frame->Panes().GetNavigatorPane();
        ASSERT_NE(navigator, nullptr);
        list = navigator->GetList();
        script = frame->GetScreenplay();
        SettleEvents();
        ASSERT_EQ(navigator->GetRows().size(), static_cast<size_t>(kSceneCount));
        R = list->GetRowHeight();
        ASSERT_GT(R, 0);
        // The furthest the list scrolls: the top row shown whole with as
        // many whole rows under it as the list holds.
        bottom = R * (kSceneCount - list->GetClientHeight() / R);
        ASSERT_GT(bottom, 0) << "the rows must not all fit";
    }

    void Wheel(int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        wheel.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(wheel);
    }

    void Scroll(wxEventType type, int position = 0)
    {
        wxScrollWinEvent scroll(type, position, wxVERTICAL);
        scroll.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(scroll);
    }

    // Lets the scroll animation run until the offset stops moving.
    void SettleScroll()
    {
        int last = -1;
        for (int i = 0; i < 200 && last != list->GetScrollOffset(); ++i) {
            last = list->GetScrollOffset();
            SettleEvents(8);
        }
    }

    void Choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(navigator);
        navigator->GetEventHandler()->ProcessEvent(command);
    }

    Navigator* navigator = nullptr;
    NavigatorControl* list = nullptr;
    Screenplay* script = nullptr;
    int R = 0;
    int bottom = 0;
};

TEST_F(NavigatorPaneTest, TheWheelAndTheScrollBarMoveTheRowsWithinTheirRange)
{
    ASSERT_EQ(list->GetScrollOffset(), 0);
    Wheel(120);  // up at the top stays there
    EXPECT_EQ(list->GetScrollOffset(), 0);
    Wheel(-120);  // a notch down moves a quarter of a row
    EXPECT_EQ(list->GetScrollOffset(), R / 4);
    for (int i = 0; i < 4 * kSceneCount + 8; ++i)
        Wheel(-120);
    EXPECT_EQ(list->GetScrollOffset(), bottom);

    Scroll(wxEVT_SCROLLWIN_THUMBTRACK, 5 * R + R / 2);  // the thumb lands on whole rows
    EXPECT_EQ(list->GetScrollOffset(), 5 * R);
    Scroll(wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(list->GetScrollOffset(), 5 * R + R / 4);

    // A page moves by the list's height to a whole row, animated from
    // where the list was.
    Scroll(wxEVT_SCROLLWIN_THUMBTRACK, 0);
    list->Update();
    Scroll(wxEVT_SCROLLWIN_PAGEDOWN);
    SettleScroll();
    EXPECT_EQ(list->GetScrollOffset(), list->GetClientHeight() / R * R);
    Scroll(wxEVT_SCROLLWIN_PAGEUP);
    SettleScroll();
    EXPECT_EQ(list->GetScrollOffset(), 0);
}

TEST_F(NavigatorPaneTest, ViewMenuChoicesRebuildTheRowsAndAreKeptWithTheScript)
{
    Paragraph* action = script->root->GetNext();
    action->SetSynopsis("The first room's synopsis");
    action->has_synopsis = true;

    Choose(Navigator::ID_SCENES_AND_SYNOPSIS);
    EXPECT_EQ(navigator->GetViewMode(), kNavigatorScenesAndSynopsis);
    EXPECT_EQ(script->navigator_show, kNavigatorScenesAndSynopsis);
    ASSERT_EQ(navigator->GetRows().size(), static_cast<size_t>(kSceneCount + 1));
    EXPECT_EQ(navigator->GetRows()[1].paragraph, action);
    EXPECT_FALSE(navigator->GetRows()[1].scene_row);

    Choose(Navigator::ID_SCENES_ONLY);
    EXPECT_EQ(script->navigator_show, kNavigatorScenesOnly);
    EXPECT_EQ(navigator->GetRows().size(), static_cast<size_t>(kSceneCount));

    for (const auto& [id, timing] : {std::pair{Navigator::ID_SCENE_DURATION, kNavigatorSceneDuration},
                                     std::pair{Navigator::ID_NO_TIMING, kNavigatorNoTiming},
                                     std::pair{Navigator::ID_PAGE_COUNT, kNavigatorPageCount}}) {
        Choose(id);
        EXPECT_EQ(navigator->GetTiming(), timing);
        EXPECT_EQ(script->navigator_pagecount, timing);
    }
}

TEST_F(NavigatorPaneTest, TheGaugeMovesInStepsOfFiveUnlessForcedAndHidesWithItsText)
{
    wxGauge* gauge = navigator->GetGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->IsShown());
    navigator->SetProgress(5, "Writing PDF", false);
    EXPECT_TRUE(gauge->IsShown());
    EXPECT_EQ(gauge->GetValue(), 5);
    for (int percent : {7, 8, 9})
        navigator->SetProgress(percent, "Writing PDF", false);
    EXPECT_EQ(gauge->GetValue(), 5);
    navigator->SetProgress(8, "Writing PDF", true);
    EXPECT_EQ(gauge->GetValue(), 8);
    navigator->SetProgress(10, "Writing PDF", false);
    EXPECT_EQ(gauge->GetValue(), 10);
    navigator->SetProgress(-1, "Writing PDF", false);
    EXPECT_EQ(gauge->GetRange(), 0) << "a negative percent pulses";
    navigator->ShowProgress(false);
    EXPECT_FALSE(gauge->IsShown());
    EXPECT_EQ(gauge->GetValue(), 0);
}

TEST_F(NavigatorPaneTest, TheTitlePageTakesTheListsPlaceUntilItsCloseButton)
{
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    wxWindow* label = navigator->FindWindow(Navigator::ID_TITLE_PAGE);
    wxWindow* close = navigator->FindWindow(Navigator::ID_CLOSE);
    wxWindow* show = navigator->FindWindow(Navigator::ID_SHOW);
    ASSERT_TRUE(label != nullptr && close != nullptr && show != nullptr);

    view->ShowTitlePage(true);
    SettleEvents();
    EXPECT_TRUE(navigator->InTitlePageMode());
    EXPECT_TRUE(navigator->GetRows().empty());
    EXPECT_FALSE(list->IsShown());
    EXPECT_FALSE(show->IsShown());
    EXPECT_TRUE(label->IsShown());
    EXPECT_TRUE(close->IsShown());

    wxCommandEvent pressed(wxEVT_BUTTON, Navigator::ID_CLOSE);
    pressed.SetEventObject(close);
    close->GetEventHandler()->ProcessEvent(pressed);
    SettleEvents();
    EXPECT_FALSE(navigator->InTitlePageMode());
    EXPECT_EQ(navigator->GetRows().size(), static_cast<size_t>(kSceneCount));
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(show->IsShown());
    EXPECT_FALSE(label->IsShown());
    EXPECT_FALSE(close->IsShown());
}

}  // namespace
