// The navigator's page line in the real main window: the caret's page when
// the caret is in sight, else the page in the middle of the view, and the
// page total once pagination has finished.
#include "navigation/navigatorstatus.h"
#include "foundation/colours.h"
#include "foundation/theme.h"
#include "harness/scoped_pref.h"
#include "navigation/search_fixture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace {

class PageLineTest : public SearchFrameTest {
protected:
    // A script of a few pages: scenes of action that fill them.
    static std::vector<FixtureParagraph> Pages()
    {
        std::vector<FixtureParagraph> paragraphs;
        for (int i = 0; i < 60; ++i) {
            paragraphs.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(i) + " - DAY"});
            paragraphs.push_back({Element::Action, "Someone crosses the room and stops at the window, "
                                                   "looking out at the rain for a long while."});
        }
        return paragraphs;
    }

    wxString PageLine() const { return frame->Panes().GetNavigatorPageLine()->GetLabelText(); }

    void PaintView()
    {
        const wxSize size = view->GetClientSize();
        wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
        wxMemoryDC dc(bitmap);
        view->DoPaint(dc);
    }
};

}  // namespace

TEST_F(PageLineTest, ThePageLineFollowsTheCaretAndThenTheScrolledView)
{
    ScriptViewer& v = Open(Pages());
    const uint32_t total = Script().pagecount;
    ASSERT_GT(total, 2u);
    v.UpdateCaret(false);
    frame->RefreshNavigatorPageInfo();
    EXPECT_EQ(PageLine(), wxString::Format("Page 1 of %u", total));

    // The caret stays on page 1, out of sight: the page in the middle of
    // the view counts, and the paint after the scroll tells the navigator.
    v.SetScrollPosition(0, v.TotalPagesHeight(total - 1));
    PaintView();
    EXPECT_EQ(PageLine(), wxString::Format("Page %u of %u", v.GetCurrentPage(true), total));
    EXPECT_NE(PageLine(), wxString::Format("Page 1 of %u", total));
}

TEST_F(PageLineTest, TheContinuousModeAndABusyViewLeaveNoPageLine)
{
    ScriptViewer& v = Open(Pages());
    v.SetViewMode(kViewContinuous);
    EXPECT_EQ(PageStatusText(v), wxString());
    frame->RefreshNavigatorPageInfo();
    EXPECT_EQ(PageLine(), wxString());

    // While the view prints, a refresh leaves the line as it is.
    v.SetViewMode(kViewPage);
    frame->RefreshNavigatorPageInfo();
    const wxString shown = PageLine();
    EXPECT_TRUE(shown.StartsWith("Page 1 of ")) << shown;
    v.SetPrinting(true);
    v.SetScrollPosition(0, v.TotalPagesHeight(2));
    frame->RefreshNavigatorPageInfo();
    EXPECT_EQ(PageLine(), shown);
    v.SetPrinting(false);
    frame->RefreshNavigatorPageInfo();
    EXPECT_NE(PageLine(), shown);
}

TEST_F(PageLineTest, ThePageAndStatusLinesTakeTheThemesTextColours)
{
    for (const int theme : {static_cast<int>(kThemeDark), static_cast<int>(kThemeLight)}) {
        ScopedPref pref("UI theme", theme);
        frame->ApplyColours();
        EXPECT_EQ(frame->Panes().GetNavigatorPageLine()->GetForegroundColour(), GetThemeTextColour()) << theme;
        // The status line is the quieter of the two.
        EXPECT_EQ(frame->Panes().GetNavigatorStatusLine()->GetForegroundColour(),
                  AdjustColourLightness(GetThemeTextColour(), 0.75))
            << theme;
    }
}
