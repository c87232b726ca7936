// The mouse on the real view: synthesised presses, drags, the wheel and
// context clicks, checked against the selection and the model.
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/scriptstyle.h"
#include "model/textleaf.h"
#include "mouse_fixture.h"
#include "view/marginicons.h"
#include "view/scriptinputcontroller.h"

#include <wx/settings.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

void ExpectRange(const ScriptRange& range, const ScriptPosition& start, const ScriptPosition& end)
{
    EXPECT_EQ(range.start, start);
    EXPECT_EQ(range.end, end);
}

TEST(ScriptViewerMouse, PressesAreCountedOneTwoThreeAndThenOneAgain)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    const wxPoint p = PointOf(v, f.Nth(1), 5);
    std::vector<int> counts;
    for (long t = 1000; t < 1040; t += 10) {
        Click(v, p, t);
        counts.push_back(v.Input().GetClickCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1}));

    // Too far away or too late: a single press again.
    const int far = wxSystemSettings::GetMetric(wxSYS_DCLICK_X) + 1;
    const int late = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 1;
    Click(v, p, 5000);
    Click(v, wxPoint(p.x + far, p.y), 5010);
    EXPECT_EQ(v.Input().GetClickCount(), 1);
    Click(v, p, 6000);
    Click(v, p, 6000 + late);
    EXPECT_EQ(v.Input().GetClickCount(), 1);
}

TEST(ScriptViewerMouse, SinglePressPlacesTheCaretDoubleSelectsAWordTripleTheParagraph)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    // "Rain hammers the window." : the press lands inside "hammers".
    const wxPoint p = PointOf(v, f.Nth(1), 7);
    Click(v, p, 100);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 7));
    EXPECT_FALSE(v.GetSelectionRange().IsValid());

    SendMouse(v, wxEVT_LEFT_DCLICK, p, 110);
    SendMouse(v, wxEVT_LEFT_UP, p, 110);
    ExpectRange(v.GetSelectionRange(), At(f, 1, 5), At(f, 1, 12));
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 12));

    Click(v, p, 120);
    const int length = f.Nth(1)->GetLength();
    ExpectRange(v.GetSelectionRange(), At(f, 1, 0), At(f, 1, length));
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, length));
}

TEST(ScriptViewerMouse, DraggingSelectsFromThePressToTheMouseAndByWordsAfterADoublePress)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    SendMouse(v, wxEVT_LEFT_DOWN, PointOf(v, f.Nth(1), 2), 100);
    EXPECT_TRUE(v.Input().IsMouseSelecting());
    SendMouse(v, wxEVT_MOTION, PointOf(v, f.Nth(3), 6));
    ExpectRange(v.GetSelectionRange(), At(f, 1, 2), At(f, 3, 6));
    EXPECT_EQ(v.GetCaretPosition(), At(f, 3, 6));
    SendMouse(v, wxEVT_LEFT_UP, PointOf(v, f.Nth(3), 6), 100);
    EXPECT_FALSE(v.Input().IsMouseSelecting());
    ExpectRange(v.GetSelectionRange(), At(f, 1, 2), At(f, 3, 6));

    // Whole words: "We should have left an hour ago."
    v.SetSelectionRange(ScriptRange());
    const wxPoint in_should = PointOf(v, f.Nth(3), 5);
    SendMouse(v, wxEVT_LEFT_DOWN, in_should, 1000);
    SendMouse(v, wxEVT_LEFT_UP, in_should, 1000);
    SendMouse(v, wxEVT_LEFT_DCLICK, in_should, 1010);
    EXPECT_TRUE(v.Input().IsWordSelecting());
    SendMouse(v, wxEVT_MOTION, PointOf(v, f.Nth(3), 17));
    ExpectRange(v.GetSelectionRange(), At(f, 3, 3), At(f, 3, 19));
    SendMouse(v, wxEVT_LEFT_UP, PointOf(v, f.Nth(3), 17), 1010);
}

TEST(ScriptViewerMouse, PressInsideASelectionClearsItOnlyAtTheReleaseWithoutADrag)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    const ScriptRange selection(At(f, 1, 0), At(f, 1, 12));
    v.SetSelectionRange(selection);
    const wxPoint p = PointOf(v, f.Nth(1), 6);
    SendMouse(v, wxEVT_LEFT_DOWN, p, 100);
    ExpectRange(v.GetSelectionRange(), selection.start, selection.end);
    EXPECT_TRUE(v.IsDragPending());
    // A move of one pixel starts no drag.
    SendMouse(v, wxEVT_MOTION, wxPoint(p.x + 1, p.y));
    EXPECT_TRUE(v.IsDragPending());
    EXPECT_EQ(v.GetPendingClick(), At(f, 1, 6));
    SendMouse(v, wxEVT_LEFT_UP, wxPoint(p.x + 1, p.y), 100);
    EXPECT_FALSE(v.GetSelectionRange().IsValid());
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 6));
    EXPECT_FALSE(v.IsDragPending());
}

TEST(ScriptViewerMouse, ShiftPressExtendsFromTheFarEndOfTheSelection)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    struct Case {
        int press;
        ScriptRange expected;
    };
    const std::vector<Case> cases = {
        {20, ScriptRange(At(f, 1, 5), At(f, 1, 20))},  // after: from the start
        {2, ScriptRange(At(f, 1, 2), At(f, 1, 12))},   // before: from the end
    };
    long t = 100;
    for (const Case& c : cases) {
        v.SetSelectionRange(ScriptRange(At(f, 1, 5), At(f, 1, 12)));
        v.SetAnchor(ScriptRange());
        SendMouse(v, wxEVT_LEFT_DOWN, PointOf(v, f.Nth(1), c.press), t += 1000, wxMOD_SHIFT);
        SendMouse(v, wxEVT_LEFT_UP, PointOf(v, f.Nth(1), c.press), t, wxMOD_SHIFT);
        ExpectRange(v.GetSelectionRange(), c.expected.start, c.expected.end);
    }
}

TEST(ScriptViewerMouse, PressesOffThePagesLockedOrPrintingOnlyCount)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    const wxPoint p = PointOf(v, f.Nth(1), 4);
    v.SetLocked(true);
    Click(v, p, 100);
    EXPECT_EQ(v.Input().GetClickCount(), 1);
    v.SetLocked(false);
    v.SetPrinting(true);
    Click(v, p, 5000);
    v.SetPrinting(false);
    Click(v, wxPoint(2, 2), 9000);  // the grey around the page
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 0));
}

TEST(ScriptViewerMouse, ClickRightOfAWrappedLineKeepsTheCaretOnThatLine)
{
    ViewFixture f({{Element::Action, std::string(30, 'a') + " " + std::string(60, 'b') + " " +
                                         std::string(60, 'c') + " end"}});
    ScriptViewer& v = *f.view;
    const PageInfo* page = f.script().paginator->GetPage(1);
    size_t first = 0;
    while (first < page->layout.GetCount() && page->layout[first].text_cell == 0)
        ++first;
    ASSERT_LT(first + 1, page->layout.GetCount());
    const LayoutCell& line = page->layout[first];
    ASSERT_EQ(page->layout[first + 1].range_start.paragraph, f.Nth(0));
    const wxPoint start = PointOf(v, f.Nth(0), 0);
    // In the page's right margin, level with the first line.
    const int right = static_cast<int>((v.GetPageRect(1).GetRight() - 5) * v.GetZoom());
    Click(v, wxPoint(right, start.y), 100);
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(f.Nth(0), line.end_offset));
}

TEST(ScriptViewerMouse, ContextClickOpensTheEditorMenuOrTheMenuOfTheIconUnderIt)
{
    MenuMainWindow main;
    ViewFixture f(&main, SmallScript());
    ScriptViewer& v = *f.view;
    Paragraph* action = f.Nth(1);
    action->has_note = true;
    action->SetNote("Check the kettle");
    f.script().InvalidatePages(0, nullptr);
    f.script().paginator->Finish();
    f.Paint();  // places the margin icons

    v.Input().HandleContextClick(PointOf(v, f.Nth(3), 4).x, PointOf(v, f.Nth(3), 4).y);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 3, 4));

    const ScriptIconArray* icons = v.GetPageIcons(1);
    ASSERT_NE(icons, nullptr);
    const ScriptIcon* note = nullptr;
    for (size_t i = 0; i < icons->GetCount(); ++i) {
        if (icons->Item(i).kind == kIconNote)
            note = &icons->Item(i);
    }
    ASSERT_NE(note, nullptr);
    const wxPoint centre(static_cast<int>((note->x + note->width / 2) * v.GetZoom()),
                         static_cast<int>((note->y + note->height / 2) * v.GetZoom()));
    // Hovering shows the note; the context click opens the note's menu.
    v.Input().UpdateCursor(centre.x, centre.y);
    EXPECT_EQ(v.GetToolTipText(), "Check the kettle");
    v.Input().HandleContextClick(centre.x, centre.y);
    EXPECT_EQ(main.menus, (std::vector<std::string>{"editor", "note"}));

    v.SetLocked(true);
    v.Input().HandleContextClick(centre.x, centre.y);
    EXPECT_EQ(main.menus.size(), 2u);
}

TEST(ScriptViewerMouse, WheelScrollsAndCtrlWheelZoomsOneStepPerEvent)
{
    MenuMainWindow main;
    ViewFixture f(&main, GeneratedParagraphs(3), kViewPage, wxSize(700, 400));
    ScriptViewer& v = *f.view;
    v.UpdateScrollbars();
    wxMouseEvent wheel = MakeMouseEvent(wxEVT_MOUSEWHEEL, v, wxPoint(100, 100));
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    const int before = v.GetScrollY();
    v.HandleWindowEvent(wheel);
    EXPECT_EQ(v.GetScrollY(), before + 3 * v.LineHeight());

    wheel.m_wheelRotation = 360;  // three notches at once
    wheel.SetControlDown(true);
    v.HandleWindowEvent(wheel);
    EXPECT_EQ(main.zoom_in, 1);
    EXPECT_EQ(main.zoom_out, 0);
    EXPECT_EQ(v.GetScrollY(), before + 3 * v.LineHeight());
}

TEST(ScriptViewerMouse, MiddleButtonHoldsTheMouseUntilItsRelease)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    SendMouse(v, wxEVT_MIDDLE_DOWN, wxPoint(100, 100));
    EXPECT_TRUE(v.Input().IsMouseHold());
    wxMouseEvent wheel = MakeMouseEvent(wxEVT_MOUSEWHEEL, v, wxPoint(100, 100));
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    const int before = v.GetScrollY();
    v.HandleWindowEvent(wheel);
    EXPECT_EQ(v.GetScrollY(), before);
    SendMouse(v, wxEVT_MIDDLE_UP, wxPoint(100, 100));
    EXPECT_FALSE(v.Input().IsMouseHold());
}

TEST(ScriptViewerMouse, GrowthRuleKeepsTheAnchorAndAnEmptyAnchorClearsTheSelection)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    v.SetSelectionRange(ScriptRange());
    v.SetAnchor(ScriptRange(At(f, 1, 10)));
    v.Input().ExtendSelectionByRange(ScriptRange(At(f, 1, 4)));
    ExpectRange(v.GetSelectionRange(), At(f, 1, 4), At(f, 1, 10));
    v.Input().ExtendSelectionByRange(ScriptRange(At(f, 3, 2)));
    ExpectRange(v.GetSelectionRange(), At(f, 1, 10), At(f, 3, 2));
    v.Input().ExtendSelectionByRange(ScriptRange(At(f, 1, 10)));
    EXPECT_FALSE(v.GetSelectionRange().IsValid());
}

}  // namespace

namespace {

TEST(ScriptViewerMouse, AltPressOnLinkedTextMovesTheCaretThereAndFollowsTheLink)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    std::vector<wxString> launched;
    v.SetLinkLauncher([&](const wxString& url) { launched.push_back(url); });
    TextLeaf* run = f.Nth(1)->GetLeaf(0);
    run->EditFormat().link = "https://example.org/rain";
    run->EditFormat().set_mask |= kStyleLink;
    Click(v, PointOf(v, f.Nth(1), 7), 100, wxMOD_ALT);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 7));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], "https://example.org/rain");
}

}  // namespace
