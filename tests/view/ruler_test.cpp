// The ruler panel and its strip on a real view: which indents it shows,
// the line-length steps, Reset and the field, and a marker drag that ends
// as one undo step.
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/key_events.h"
#include "foundation/folders.h"
#include "foundation/units.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "view/rulerpanel.h"
#include "view/rulerstrip.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

int32_t EffectiveRight(const Paragraph* p)
{
    return p->style->IsSet(kStyleRightIndent) ? p->style->rightindent : p->style->GetBaseStyle()->rightindent;
}

int32_t EffectiveLeft(const Paragraph* p)
{
    return p->style->IsSet(kStyleLeftIndent) ? p->style->leftindent : p->style->GetBaseStyle()->leftindent;
}

void SetOwnIndents(Paragraph* p, int32_t left, int32_t right)
{
    p->style.Change([&](ScriptStyle& changed) {
        changed.leftindent = left;
        changed.rightindent = right;
        changed.set_mask |= kStyleLeftIndent | kStyleRightIndent;
    });
}

// The strip's positions as a paint computes them.
void PaintStrip(RulerControl& strip)
{
    const wxSize size = strip.GetClientSize();
    wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1), 24);
    wxMemoryDC dc(bitmap);
    strip.Render(dc);
}

// The program's pictures from the source tree, for the marker.
struct SourceResources {
    SourceResources() : previous(SetProgramDataFolder(SourceTreePath("resources"))) {}
    ~SourceResources() { SetProgramDataFolder(previous); }
    wxString previous;
};

struct RulerFixture {
    RulerFixture() : f(SmallScript()) { ruler = f.view->GetRuler(); }
    SourceResources resources;
    ScopedPref always{"Always show ruler", false};
    ScopedPref units{"Units of measurement", 0};
    ViewFixture f;
    RulerPanel* ruler;
};

TEST(RulerPanel, ShowsOnlyForOwnIndentsThatDifferFromTheElementsUnlessAlwaysShown)
{
    RulerFixture r;
    Paragraph* action = r.f.Nth(1);
    const ScriptStyle* base = action->style->GetBaseStyle();
    PlaceCaret(r.f, 1, 0);

    SetOwnIndents(action, base->leftindent, base->rightindent);
    EXPECT_FALSE(r.ruler->GetSelectionIndents());
    r.f.view->UpdateRulerVisibility();
    EXPECT_FALSE(r.ruler->IsShown());

    SetOwnIndents(action, base->leftindent + 100, base->rightindent);
    EXPECT_TRUE(r.ruler->GetSelectionIndents());
    EXPECT_EQ(r.ruler->GetLeft(), base->leftindent + 100);
    EXPECT_EQ(r.ruler->GetStyleLeft(), base->leftindent);
    r.f.view->UpdateRulerVisibility();
    EXPECT_TRUE(r.ruler->IsShown());
    EXPECT_FALSE(r.ruler->IsExpanded());
    EXPECT_EQ(r.ruler->GetHeight(), r.ruler->GetCollapsedHeight());
    // The field tells the change of line length: 100 tenths shorter.
    EXPECT_EQ(r.ruler->GetLineLengthField()->GetValue(), FormatMeasurement(-100, kUnitInches));

    PlaceCaret(r.f, 0, 0);
    r.f.view->UpdateRulerVisibility();
    EXPECT_FALSE(r.ruler->IsShown());
    ScopedPref shown("Always show ruler", true);
    r.f.view->UpdateRulerVisibility();
    EXPECT_TRUE(r.ruler->IsShown());
}

TEST(RulerPanel, LineLengthStepsMoveTheRightIndentATenthOfAnInchToTheNearestTwentieth)
{
    struct Case {
        int32_t right;
        int step;
        int32_t expected;
    };
    const Case cases[] = {{132, -1, 152}, {127, 1, 101}, {0, 1, -25}};
    for (const Case& c : cases) {
        RulerFixture r;
        Paragraph* action = r.f.Nth(1);
        SetOwnIndents(action, action->style->GetBaseStyle()->leftindent, c.right);
        PlaceCaret(r.f, 1, 3);
        r.f.view->AdjustLineLength(c.step);
        EXPECT_EQ(EffectiveRight(action), c.expected) << c.right << " step " << c.step;
        EXPECT_TRUE(r.ruler->IsExpanded());
        EXPECT_EQ(r.f.editor().Processor().GetCurrentCommand()->GetName(), "Adjust Line Length");
        ASSERT_TRUE(r.f.editor().Processor().Undo());
        EXPECT_EQ(EffectiveRight(action), c.right);
    }
}

TEST(RulerPanel, AdjustCurrentLineTogglesTheControlsAndEscapeOrCtrlJCloseThem)
{
    RulerFixture r;
    PlaceCaret(r.f, 1, 0);
    r.f.view->AdjustLineLength(0);
    EXPECT_TRUE(r.ruler->IsExpanded());
    r.f.view->AdjustLineLength(0);
    EXPECT_FALSE(r.ruler->IsExpanded());

    r.f.view->AdjustLineLength(0);
    ASSERT_TRUE(r.ruler->IsExpanded());
    PressKey(*r.f.view, WXK_ESCAPE);
    EXPECT_FALSE(r.ruler->IsExpanded());

    r.f.view->AdjustLineLength(0);
    ASSERT_TRUE(r.ruler->IsExpanded());
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.SetEventObject(r.ruler->GetLineLengthField());
    key.m_keyCode = 'J';
    key.SetControlDown(true);
    RulerPanel::OnControlKeyDown(key);
    EXPECT_FALSE(r.ruler->IsExpanded());
    // Nothing is submitted by opening and closing.
    EXPECT_EQ(r.f.editor().Processor().GetCurrentCommand(), nullptr);
}

TEST(RulerPanel, ResetOfTheLineLengthIsUndoneBackToTheOwnIndents)
{
    RulerFixture r;
    Paragraph* action = r.f.Nth(1);
    const ScriptStyle* base = action->style->GetBaseStyle();
    SetOwnIndents(action, base->leftindent + 50, base->rightindent + 200);
    PlaceCaret(r.f, 1, 0);
    r.f.view->AdjustLineLength(0);

    r.ruler->Reset();
    EXPECT_FALSE(action->style->IsSet(kStyleLeftIndent));
    EXPECT_FALSE(action->style->IsSet(kStyleRightIndent));
    ASSERT_TRUE(r.f.editor().Processor().Undo());
    EXPECT_TRUE(action->style->IsSet(kStyleLeftIndent));
    EXPECT_EQ(EffectiveLeft(action), base->leftindent + 50);
    EXPECT_EQ(EffectiveRight(action), base->rightindent + 200);
}

TEST(RulerPanel, EnteredLengthActsOnTheRightIndentFromTheElementsInAnyUnit)
{
    struct Case {
        const char* text;
        int32_t shorter_by;  // from the element's right indent
    };
    const Case cases[] = {{"1 cm", -100}, {"0.5", -127}, {"nonsense", 0}};
    for (const Case& c : cases) {
        RulerFixture r;
        Paragraph* action = r.f.Nth(1);
        const ScriptStyle* base = action->style->GetBaseStyle();
        SetOwnIndents(action, base->leftindent + 30, base->rightindent);
        PlaceCaret(r.f, 1, 0);
        r.f.view->AdjustLineLength(0);
        r.ruler->GetLineLengthField()->ChangeValue(c.text);
        r.ruler->EnterLineLength();
        EXPECT_EQ(EffectiveRight(action), base->rightindent + c.shorter_by) << c.text;
        EXPECT_EQ(EffectiveLeft(action), base->leftindent + 30) << c.text;
    }
}

TEST(RulerPanel, KeepsItsParagraphByPlaceSoAnEditThatFreesItLeavesNothingDangling)
{
    RulerFixture r;
    Paragraph* dialogue = r.f.Nth(3);
    const ScriptStyle* base = dialogue->style->GetBaseStyle();
    SetOwnIndents(dialogue, base->leftindent, base->rightindent + 120);
    PlaceCaret(r.f, 3, 0);
    r.f.view->AdjustLineLength(0);
    ASSERT_TRUE(r.ruler->GetPosition().IsValid());
    // The last paragraph goes while the panel still remembers the caret's.
    PlaceCaret(r.f, 7, 0);
    r.ruler->GetSelectionIndents();
    ScriptRange whole(ScriptPosition(r.f.Nth(6), r.f.Nth(6)->GetLength()), ScriptPosition(r.f.Nth(7), 7));
    r.f.view->SetSelectionRange(whole);
    r.f.editor().DoDeleteSelection();
    r.f.editor().Processor().ClearCommands();
    // Reset acts on the caret paragraph as it is now (ASan sees any use of
    // the freed one).
    r.ruler->Reset();
    EXPECT_EQ(EffectiveRight(dialogue), base->rightindent + 120);
    EXPECT_TRUE(r.ruler->GetPosition().IsValid());
}

struct DragFixture : RulerFixture {
    DragFixture()
    {
        PlaceCaret(f, 3, 0);
        f.view->SetSelectionRange(ScriptRange(ScriptPosition(f.Nth(3), 0), ScriptPosition(f.Nth(6), 2)));
        f.view->AdjustLineLength(0);
        strip = ruler->GetStrip();
        PaintStrip(*strip);
    }
    RulerControl* strip = nullptr;
};

TEST(RulerStrip, DraggingTheLeftMarkerChangesTheRangeLiveAndEndsAsOneUndoStep)
{
    DragFixture d;
    const std::vector<int32_t> before = {EffectiveLeft(d.f.Nth(3)), EffectiveLeft(d.f.Nth(4)),
                                         EffectiveLeft(d.f.Nth(5)), EffectiveLeft(d.f.Nth(6))};
    const int left_x = d.strip->GetPaintCache().left;
    d.strip->Press(left_x);
    ASSERT_EQ(d.strip->GetDragState(), 1);
    const int ppi = d.f.view->GetHorizontalPixelsPerInch();
    d.strip->Drag(left_x + ppi / 2);
    const int32_t live = d.strip->GetDragLeft();
    EXPECT_NEAR(live - before[0], 127, 3);
    for (size_t n = 3; n <= 6; ++n)
        EXPECT_EQ(EffectiveLeft(d.f.Nth(n)), live) << n;
    d.strip->Release();
    EXPECT_EQ(d.strip->GetDragState(), 0);
    EXPECT_EQ(EffectiveLeft(d.f.Nth(5)), live);
    EXPECT_EQ(d.f.editor().Processor().GetCurrentCommand()->GetName(), "Adjust Line Length");
    ASSERT_TRUE(d.f.editor().Processor().Undo());
    for (size_t n = 3; n <= 6; ++n)
        EXPECT_EQ(EffectiveLeft(d.f.Nth(n)), before[n - 3]) << n;
    EXPECT_FALSE(d.f.editor().CanUndo());
}

TEST(RulerStrip, MarkersStayAQuarterInchApartAndTheLeftStopsAtThePageEdge)
{
    DragFixture d;
    const int ppi = d.f.view->GetHorizontalPixelsPerInch();
    const RulerGeometry g = d.strip->GetPaintCache();
    d.strip->Press(g.left);
    d.strip->Drag(g.right + 200);
    const int stop = static_cast<int>(g.right - ppi * 0.25);
    EXPECT_EQ(d.strip->GetDragLeft(), ToTenthsOfMillimetre(static_cast<double>(stop - g.margin_left) / ppi, kUnitInches));
    d.strip->Drag(-500);
    EXPECT_EQ(d.strip->GetDragLeft(),
              ToTenthsOfMillimetre(static_cast<double>(g.page_left - g.margin_left) / ppi, kUnitInches));
    EXPECT_LT(d.strip->GetDragLeft(), 0);
    d.strip->Release();
}

TEST(RulerStrip, ALiveDragRestoresExactlyTheParagraphsItChangedWhenAParagraphIsAddedMidDrag)
{
    DragFixture d;
    Paragraph* cue = d.f.Nth(2);  // just above the range
    std::vector<Paragraph*> range;
    std::vector<int32_t> lefts;
    std::vector<bool> set_bits;
    for (size_t n = 3; n <= 6; ++n) {
        range.push_back(d.f.Nth(n));
        lefts.push_back(EffectiveLeft(d.f.Nth(n)));
        set_bits.push_back(d.f.Nth(n)->style->IsSet(kStyleLeftIndent));
    }
    const int32_t cue_left = EffectiveLeft(cue);
    d.strip->Press(d.strip->GetPaintCache().left);
    ASSERT_EQ(d.strip->GetDragState(), 1);
    d.strip->Drag(d.strip->GetPaintCache().left + 40);
    // A paragraph goes in above the range in the middle of the drag, so
    // every paragraph of the range moves down one place.
    d.f.script().root->InsertAfter(new Paragraph(&d.f.script()));
    d.strip->Release();
    EXPECT_EQ(EffectiveLeft(cue), cue_left);
    EXPECT_FALSE(cue->style->IsSet(kStyleLeftIndent));
    // The submitted step undoes to exactly the state before the press.
    ASSERT_TRUE(d.f.editor().Processor().Undo());
    for (size_t i = 0; i < range.size(); ++i) {
        EXPECT_EQ(EffectiveLeft(range[i]), lefts[i]) << i;
        EXPECT_EQ(range[i]->style->IsSet(kStyleLeftIndent), set_bits[i]) << i;
    }
}

TEST(RulerStrip, AClickThatHitsNoMarkerStillReappliesTheCaretParagraphsIndents)
{
    DragFixture d;
    const RulerGeometry g = d.strip->GetPaintCache();
    d.strip->Press((g.left + g.right) / 2);
    EXPECT_EQ(d.strip->GetDragState(), 0);
    d.strip->Release();
    EXPECT_EQ(d.f.editor().Processor().GetCurrentCommand()->GetName(), "Adjust Line Length");
}

TEST(RulerStrip, ScaleFollowsTheUnitAndDrawsBandsOnThePage)
{
    for (int unit : {0, 1, 7}) {
        RulerFixture r;
        ScopedPref units("Units of measurement", unit);
        PlaceCaret(r.f, 1, 0);
        r.f.view->AdjustLineLength(0);
        RulerControl* strip = r.ruler->GetStrip();
        const wxSize size = strip->GetClientSize();
        ASSERT_GT(size.x, 0);
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            strip->Render(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        const RulerGeometry& g = strip->GetPaintCache();
        EXPECT_EQ(g.unit, unit);
        // The text area's top colour in the middle of the line.
        const int x = (g.text_left + g.text_right) / 2;
        EXPECT_GT(image.GetBlue(x, 1), 200) << unit;
        EXPECT_LT(g.page_left, g.margin_left);
        EXPECT_LE(g.margin_left, g.style_left);
        EXPECT_LE(g.style_right, g.margin_right);
    }
}

TEST(RulerStripWindow, DraggingTheRightMarkerWithTheMouseShortensTheLine)
{
    RulerFixture r;
    r.f.frame->Raise();
    PlaceCaret(r.f, 1, 0);
    r.f.view->AdjustLineLength(0);
    SettleEvents();
    RulerControl* strip = r.ruler->GetStrip();
    strip->Update();
    SettleEvents();
    Paragraph* action = r.f.Nth(1);
    const int32_t before = EffectiveRight(action);
    const RulerGeometry g = strip->GetPaintCache();
    ASSERT_GT(g.right, 0);
    const wxPoint origin = strip->GetScreenPosition();
    const int y = origin.y + r.ruler->GetRulerHeight() - 3;
    const int ppi = r.f.view->GetHorizontalPixelsPerInch();
    wxUIActionSimulator sim;
    sim.MouseMove(origin.x + g.right, y);
    SettleEvents();
    sim.MouseDown();
    SettleEvents();
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(origin.x + g.right - step * ppi / 4, y);
        SettleEvents();
    }
    sim.MouseUp();
    SettleEvents();
    EXPECT_NEAR(EffectiveRight(action) - before, 254, 10);
    EXPECT_EQ(r.f.editor().Processor().GetCurrentCommand()->GetName(), "Adjust Line Length");
    ASSERT_TRUE(r.f.editor().Processor().Undo());
    EXPECT_EQ(EffectiveRight(action), before);
}

}  // namespace
