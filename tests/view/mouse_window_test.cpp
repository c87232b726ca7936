// A real drag with the mouse on the view under the virtual display, through
// the toolkit's own events (wxUIActionSimulator).
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "mouse_fixture.h"
#include "view/scriptinputcontroller.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

TEST(ScriptViewerMouseWindow, DraggingWithTheMouseSelectsTheTextBetweenPressAndRelease)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    f.frame->Raise();
    v.SetFocus();
    SettleEvents(10, 5);

    wxUIActionSimulator sim;
    const wxPoint from = v.ClientToScreen(PointOf(v, f.Nth(1), 5));
    const wxPoint to = v.ClientToScreen(PointOf(v, f.Nth(3), 9));
    sim.MouseMove(from);
    SettleEvents(10, 5);
    sim.MouseDown();
    SettleEvents(10, 5);
    sim.MouseMove(wxPoint(from.x + 20, from.y));
    SettleEvents(10, 5);
    sim.MouseMove(to);
    SettleEvents(10, 5);
    sim.MouseUp();
    SettleEvents(10, 5);

    const ScriptRange selection = v.GetSelectionRange();
    EXPECT_EQ(selection.start, ScriptPosition(f.Nth(1), 5));
    EXPECT_EQ(selection.end, ScriptPosition(f.Nth(3), 9));
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(f.Nth(3), 9));
    EXPECT_FALSE(v.Input().IsMouseSelecting());
    // The model is untouched by selecting.
    EXPECT_EQ(f.Nth(1)->GetText(), "Rain hammers the window. A kettle starts to sing.");
}

// The word at the caret, which the case commands take without a
// selection, holds an apostrophe that ends the paragraph.
TEST(ScriptViewerMouseWindow, ACaseChangeAtAClickAfterATrailingApostropheTakesTheWholeWord)
{
    ViewFixture f({{Element::Action, "The dogs'"}});
    ScriptViewer& v = *f.view;
    f.frame->Raise();
    v.SetFocus();
    SettleEvents(10, 5);

    wxUIActionSimulator sim;
    sim.MouseMove(v.ClientToScreen(PointOf(v, f.Nth(0), 9)));
    SettleEvents(10, 5);
    sim.MouseClick();
    SettleEvents(10, 5);
    ASSERT_EQ(v.GetCaretPosition(), ScriptPosition(f.Nth(0), 9));
    v.ChangeCase(0);
    EXPECT_EQ(f.Nth(0)->GetText(), "The DOGS'");
    EXPECT_EQ(v.GetSelectionRange().start, ScriptPosition(f.Nth(0), 4));
    EXPECT_EQ(v.GetSelectionRange().end, ScriptPosition(f.Nth(0), 9));
}

TEST(ScriptViewerMouse, HoldingASelectionDragAtTheTopEdgeScrollsUpInGrowingSteps)
{
    ViewFixture f(GeneratedParagraphs(3), kViewPage, wxSize(700, 400));
    ScriptViewer& v = *f.view;
    v.SetScrollPosition(0, 600);
    v.ConstrainScrollPosition();
    const int start = v.GetScrollY();
    ASSERT_GT(start, 100);
    // A selection under way with the mouse moved: each tick scrolls 22,
    // 24, 26 ... view units.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(300, 200));
    v.HandleWindowEvent(down);
    v.GetDragTimer().Stop();
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(300, 2));
    motion.m_leftDown = true;
    v.HandleWindowEvent(motion);
    ASSERT_TRUE(v.Input().IsMouseSelecting());
    v.Input().DragScrollAt(wxPoint(300, 2), true);
    EXPECT_EQ(v.GetScrollY(), start - 22);
    v.Input().DragScrollAt(wxPoint(300, 2), false);
    EXPECT_EQ(v.GetScrollY(), start - 22 - 24);
    EXPECT_EQ(v.Input().GetDragSpeed(), 24);
    // Away from every edge the step starts again at 20.
    v.Input().DragScrollAt(wxPoint(300, 200), false);
    EXPECT_EQ(v.Input().GetDragSpeed(), 20);
    EXPECT_EQ(v.GetScrollY(), start - 22 - 24);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(300, 2));
    v.HandleWindowEvent(up);
}

}  // namespace

namespace {

// The toolkit turns an unhandled right press into the context-menu event;
// a view that swallowed the press would never open its menu.
TEST(ScriptViewerMouseWindow, RightClickOpensTheContextMenuOnce)
{
    MenuMainWindow main;
    ViewFixture f(&main, SmallScript());
    ScriptViewer& v = *f.view;
    f.frame->Raise();
    v.SetFocus();
    SettleEvents(10, 5);

    wxUIActionSimulator sim;
    sim.MouseMove(v.ClientToScreen(PointOf(v, f.Nth(1), 7)));
    SettleEvents(10, 5);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    SettleEvents(10, 5);
    EXPECT_EQ(main.menus, (std::vector<std::string>{"editor"}));
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(f.Nth(1), 7));
}

}  // namespace
