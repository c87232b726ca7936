// What a screen reader is told after each caret movement or selection
// change of the view, and what the navigator's list tells it.
#include "harness/wx_test_environment.h"
#include "fixtures/key_events.h"
#include "model/paragraph.h"
#include "mouse_fixture.h"
#include "view/viewaccessible.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

TEST(ScriptViewerAccessible, EachChangeIsSpokenOnceAsACharacterAWordOrTheSelection)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    ScriptViewerAccessible& a = v.GetAccessible();
    EXPECT_EQ(ScriptViewerAccessible::GetName(), "Screenplay");

    // From another paragraph into the middle of "Hello": the letter and
    // its word; asking again without a change gives nothing.
    PlaceCaret(f, 1, 3);
    a.GetValue();
    PlaceCaret(f, 0, 2);
    EXPECT_EQ(a.GetLastAnnounced(), "l in word Hello");
    EXPECT_EQ(a.GetValue(), "");

    // One character on: the character now right of the caret.
    PressKey(v, WXK_RIGHT);
    EXPECT_EQ(a.GetLastAnnounced(), "l");

    // To the start of a word of another paragraph: just the word.
    PlaceCaret(f, 1, 7);
    EXPECT_EQ(a.GetLastAnnounced(), "line");

    // Typing changes the paragraph's length: nothing is spoken back.
    TypeText(v, "x");
    v.UpdateCaret(false);
    EXPECT_EQ(a.GetLastAnnounced(), "");

    // Selecting with Shift+arrows speaks the whole selection each time.
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetLastAnnounced(), "H");
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetLastAnnounced(), "He");
}

// A burst of moves reaches the desktop's accessible object once it rests,
// with the burst's last value, not one slow hand-over per keystroke.
TEST(ScriptViewerAccessible, TheLastValueOfABurstReachesThePlatformAfterAShortRest)
{
    ViewFixture f({{Element::Action, "Hello there"}, {Element::Action, "Second line"}});
    ScriptViewer& v = *f.view;
    ScriptViewerAccessible& a = v.GetAccessible();
    PlaceCaret(f, 1, 3);
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_RIGHT, kKeyShift);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(a.GetPlatformDescription(), "");
    const wxLongLong until = wxGetLocalTimeMillis() + 20 * ScriptViewerAccessible::kExposeDelayMs;
    while (a.GetPlatformDescription().empty() && wxGetLocalTimeMillis() < until) {
        wxMilliSleep(5);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(a.GetPlatformDescription(), "He");
}

class Rows : public NavigatorAccessibleRows {
public:
    int GetCurrentRow() const override { return current; }
    int GetRowCount() const override { return static_cast<int>(paragraphs.size()); }
    const Paragraph* GetRowParagraph(int row) const override { return paragraphs[static_cast<size_t>(row)]; }

    int current = -1;
    std::vector<const Paragraph*> paragraphs;
};

TEST(NavigatorControlAccessible, RowChangesAreSpokenOnceAndNoRowSaysNothing)
{
    ViewFixture f(SmallScript());
    Rows rows;
    rows.paragraphs = {f.Nth(0), f.Nth(1), f.Nth(2)};
    NavigatorControlAccessible a(f.frame, &rows);
    EXPECT_EQ(a.GetChildCount(), 3);
    rows.current = 1;
    EXPECT_EQ(a.GetValue(), f.Nth(1)->GetText());
    EXPECT_EQ(a.GetValue(), "");
    rows.current = -1;
    EXPECT_EQ(a.GetValue(), "");
    rows.current = 1;
    EXPECT_EQ(a.GetValue(), f.Nth(1)->GetText());
    rows.current = 7;
    EXPECT_EQ(a.GetValue(), "");
}

TEST(ScriptViewerAccessible, LocationIsTheWindowOnTheScreenAndHitsItsInside)
{
    ViewFixture f(SmallScript());
    ScriptViewerAccessible& a = f.view->GetAccessible();
    const wxRect r = a.GetLocation();
    EXPECT_EQ(r.GetSize(), f.view->GetSize());
    EXPECT_TRUE(a.HitTest(r.GetTopLeft()));
    EXPECT_FALSE(a.HitTest(wxPoint(r.x + r.width, r.y)));
}

}  // namespace
