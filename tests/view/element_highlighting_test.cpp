// Element highlighting in the script view: the highlighting switch that
// the highlighting dialog sets, the repaint it asks for only when it
// changes, and the tint it draws behind a highlighted character's lines.
#include "foundation/colours.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "view/viewdialogs.h"
#include "view_fixture.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

namespace {

// Answers the highlighting dialog with a box state.
class HighlightingAnswer : public CancelledViewDialogs {
public:
    HighlightingAnswer() : m_previous(GlobalHook<ViewDialogs>::Set(this)) {}
    ~HighlightingAnswer() override { GlobalHook<ViewDialogs>::Set(m_previous); }
    bool ConfigureHighlighting(wxWindow*, ScriptEditor&, bool& enabled) override
    {
        opened_with = enabled;
        enabled = box;
        return ok;
    }
    bool box = true;
    bool ok = true;
    bool opened_with = false;

private:
    ViewDialogs* m_previous;
};

// Takes the view's pending repaint, as a paint event would.
void PaintPendingHighlighting(ViewFixture& f)
{
    wxBitmap bitmap(f.view->GetClientSize().x, f.view->GetClientSize().y, 24);
    wxMemoryDC dc(bitmap);
    f.view->PaintRequested(dc);
}

// How many pixels of the paragraph's first line show the colour.
int TintedPixels(ViewFixture& f, const wxImage& image, Paragraph* p, const wxColour& colour)
{
    const wxPoint start = f.view->ScriptPositionToPoint(ScriptPosition(p, 0), false);
    const wxPoint end = f.view->ScriptPositionToPoint(ScriptPosition(p, p->GetLength()), false);
    int count = 0;
    for (int x = start.x; x < end.x; ++x)
        for (int y = start.y; y < start.y + f.view->LineHeight(); ++y)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                             image.GetBlue(x, y) == colour.Blue()
                         ? 1
                         : 0;
    return count;
}

TEST(ViewElementHighlighting, TheSwitchFollowsTheDialogAndRepaintsOnlyWhenItChanged)
{
    ViewFixture f(SmallScript());
    HighlightingAnswer dialog;
    ScopedModalAnswers answers;
    struct Step {
        bool box;
        bool ok;
        bool highlighting;
        bool repaint;
    };
    const Step steps[] = {{false, true, false, false},  // OK, unchanged
                          {true, false, false, false},  // Cancel
                          {true, true, true, true},     // turned on
                          {true, true, true, false},    // OK, unchanged
                          {false, true, false, true}};  // turned off
    bool state = false;
    for (const Step& step : steps) {
        PaintPendingHighlighting(f);
        ASSERT_FALSE(f.view->IsRepaintPending());
        dialog.box = step.box;
        dialog.ok = step.ok;
        f.view->ConfigureHighlighting();
        EXPECT_EQ(dialog.opened_with, state);
        EXPECT_EQ(f.view->IsHighlighting(), step.highlighting);
        EXPECT_EQ(f.view->IsRepaintPending(), step.repaint) << step.box << step.ok;
        state = f.view->IsHighlighting();
    }
}

TEST(ViewElementHighlighting, AHighlightedCueAndItsDialogueAreTintedOnlyWhileTheSwitchIsOn)
{
    ViewFixture f(SmallScript());
    HighlightRule rule;
    rule.type = HighlightRule::kCharacterCues;
    rule.text = "MARA";
    rule.colour = wxColour(255, 0, 0);
    f.script().highlight_rules.push_back(rule);
    const wxColour tint = BlendColours(rule.colour, *wxWHITE, 0.5);
    Paragraph* cue = f.Nth(2);
    Paragraph* speech = f.Nth(3);
    Paragraph* other = f.Nth(4);  // JONAH

    const wxImage off = f.Paint();
    EXPECT_EQ(TintedPixels(f, off, cue, tint), 0);

    HighlightingAnswer dialog;
    ScopedModalAnswers answers;
    f.view->ConfigureHighlighting();
    ASSERT_TRUE(f.view->IsHighlighting());
    const wxImage on = f.Paint();
    const int cue_area = f.view->LineHeight() * 20;
    EXPECT_GT(TintedPixels(f, on, cue, tint), cue_area);
    EXPECT_GT(TintedPixels(f, on, speech, tint), cue_area);
    EXPECT_EQ(TintedPixels(f, on, other, tint), 0);
}

}  // namespace
