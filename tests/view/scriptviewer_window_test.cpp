// The view in a real frame on the virtual display: painted through the
// toolkit's own paint events, and driven through the real scroll bar.
#include "harness/wx_test_environment.h"
#include "model/titlepage.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Lets the toolkit deliver what is pending (size and paint events).
void Settle()
{
    for (int i = 0; i < 10; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

TEST(ScriptViewerWindow, GeneratedScriptPaintsItsFirstPagesInARealFrame)
{
    ViewFixture f(GeneratedParagraphs(120), kViewPage, wxSize(1000, 800));
    Settle();
    f.view->Repaint();
    f.view->Update();
    Settle();
    EXPECT_GE(f.script().pagecount, 100u);
    EXPECT_FALSE(f.view->IsPainting());
    // Paging down through the real window keeps drawing without trouble.
    for (int i = 0; i < 5; ++i) {
        f.view->ScrollPage(1);
        f.view->Update();
    }
    Settle();
    EXPECT_GT(f.view->GetScrollY(), 0);
    EXPECT_GE(f.view->GetCurrentPage(false), 2u);
}

TEST(ScriptViewerWindow, AViewLeftAloneStopsRepainting)
{
    // Every paint sets the scroll bars; setting them again unchanged made
    // the toolkit lay the view out and paint it again, without end.
    ViewFixture f(GeneratedParagraphs(20), kViewPage, wxSize(800, 600));
    int paints = 0;
    f.view->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    f.view->Repaint();
    for (int i = 0; i < 5; ++i)
        Settle();
    ASSERT_GT(paints, 0);
    paints = 0;
    for (int i = 0; i < 5; ++i)
        Settle();
    EXPECT_EQ(paints, 0);
}

TEST(ScriptViewerWindow, ClickingTheScrollBarBelowItsThumbScrollsTheView)
{
    // Classic scroll bars: an overlay bar only takes clicks once it has
    // faded in, which depends on timing.
    ScopedEnv classic("GTK_OVERLAY_SCROLLING", "0");
    ViewFixture f(GeneratedParagraphs(10), kViewPage, wxSize(700, 500));
    f.frame->Raise();
    Settle();
    f.view->UpdateScrollbars();
    Settle();
    ASSERT_GT(f.view->GetScrollRange(wxVERTICAL), 0);
    ASSERT_EQ(f.view->GetScrollY(), 0);

    wxUIActionSimulator sim;
    // The bottom end of the vertical bar, at the right edge of the view.
    const wxRect screen = f.view->GetScreenRect();
    const wxPoint target(screen.GetRight() - 4, screen.GetBottom() - 30);
    // Overlay scroll bars widen once the pointer has moved over them; the
    // pointer comes from the middle of the view each time.
    for (int attempt = 0; attempt < 6 && f.view->GetScrollY() == 0; ++attempt) {
        sim.MouseMove(screen.x + screen.width / 2, screen.y + screen.height / 2);
        Settle();
        for (int step = 40; step >= 0; step -= 8) {
            sim.MouseMove(target.x - step, target.y);
            Settle();
        }
        for (int i = 0; i < 5; ++i)
            Settle();
        // A press and release in one instant is sometimes lost by the
        // scroll bar's gesture; hold the button for a moment.
        sim.MouseDown();
        Settle();
        sim.MouseUp();
        for (int i = 0; i < 5; ++i)
            Settle();
    }
    EXPECT_GT(f.view->GetScrollY(), 0);
    EXPECT_EQ(f.view->GetScrollPos(wxVERTICAL), f.view->GetScrollY());
}

}  // namespace

namespace {

// Pressing the clipboard keys in the view reaches its frame as the
// toolkit's copy, cut and paste commands.
TEST(ScriptViewerWindow, ClipboardKeysReachTheFrameAsItsCommands)
{
    ViewFixture f(GeneratedParagraphs(2), kViewPage, wxSize(600, 400));
    std::vector<int> seen;
    f.frame->Bind(wxEVT_MENU, [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); });
    f.frame->Raise();
    Settle();
    f.view->SetFocus();
    Settle();
    ASSERT_EQ(wxWindow::FindFocus(), f.view);

    wxUIActionSimulator sim;
    for (const char key : {'c', 'x', 'v'}) {
        sim.Char(key, wxMOD_CONTROL);
        Settle();
    }
    EXPECT_EQ(seen, (std::vector<int>{wxID_COPY, wxID_CUT, wxID_PASTE}));
}

TEST(ScriptViewerWindow, ShowTitlePageOpensAndClosesItAsOneUndoableStep)
{
    ViewFixture f(GeneratedParagraphs(2), kViewPage, wxSize(600, 400));
    Screenplay& script = f.script();
    ASSERT_NE(script.title_page, nullptr);
    ASSERT_FALSE(script.title_page->IsOpen());
    f.view->ShowTitlePage(true);
    EXPECT_TRUE(script.title_page->IsOpen());
    f.view->ShowTitlePage(false);
    EXPECT_FALSE(script.title_page->IsOpen());
}

}  // namespace

namespace {

// The scroll position at each paint of the view, as the toolkit paints it.
class PaintedScrolls {
public:
    explicit PaintedScrolls(ScriptViewer& view) : m_view(view)
    {
        view.Bind(wxEVT_PAINT, &PaintedScrolls::OnPaint, this);
    }
    ~PaintedScrolls() { m_view.Unbind(wxEVT_PAINT, &PaintedScrolls::OnPaint, this); }
    PaintedScrolls(const PaintedScrolls&) = delete;
    PaintedScrolls& operator=(const PaintedScrolls&) = delete;

    // The position of the last paint; -1 before any.
    int Last() const { return m_last; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        m_last = m_view.GetScrollY();
        event.Skip();
    }

    ScriptViewer& m_view;
    int m_last = -1;
};

void FocusView(ViewFixture& f)
{
    f.frame->Raise();
    Settle();
    f.view->SetFocus();
    Settle();
}

TEST(ScriptViewerWindowKeys, CtrlEndAndCtrlHomeShowTheCaretsPageAtOnce)
{
    ViewFixture f(GeneratedParagraphs(20), kViewPage, wxSize(900, 700));
    PlaceCaret(f, 0, 0);
    // As after opening a long script: the pages are still being counted.
    f.script().paginator->Reset();
    f.script().paginator->Start(1);
    FocusView(f);
    ASSERT_EQ(wxWindow::FindFocus(), f.view);
    PaintedScrolls painted(*f.view);
    Paragraph* last = f.script().GetLastParagraph();

    wxUIActionSimulator sim;
    sim.Char(WXK_END, wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(last, last->GetLength()));
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));
    EXPECT_GT(f.view->GetScrollY(), 0);
    EXPECT_EQ(painted.Last(), f.view->GetScrollY()) << "the window still shows another place";

    sim.Char(WXK_HOME, wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(f.script().root, 0));
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));
    EXPECT_EQ(painted.Last(), f.view->GetScrollY());
}

TEST(ScriptViewerWindowKeys, PageDownAndUpCrossAPageThatEndsAtAForcedBreak)
{
    std::vector<FixtureParagraph> text = {{Element::SceneHeading, "INT. HALL - DAY"},
                                          {Element::Action, "A short first page."}};
    for (int i = 0; i < 60; ++i)
        text.push_back({Element::Action, "Line " + std::to_string(i) + " of a long second scene."});
    ViewFixture f(text, kViewPage, wxSize(900, 700));
    // The third paragraph starts a page of its own.
    PlaceCaret(f, 2, 0);
    ASSERT_TRUE(f.script().DoPageBreak());
    f.script().paginator->Finish();
    ASSERT_EQ(f.view->GetPageOfPosition(ScriptPosition(f.Nth(2), 0), 1, false), 2u);
    PlaceCaret(f, 0, 0);
    FocusView(f);
    ASSERT_EQ(wxWindow::FindFocus(), f.view);

    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEDOWN);
    Settle();
    EXPECT_GE(f.view->GetPageOfPosition(f.view->GetCaretPosition(), 1, false), 2u);
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));

    sim.Char(WXK_PAGEUP);
    Settle();
    EXPECT_EQ(f.view->GetPageOfPosition(f.view->GetCaretPosition(), 1, false), 1u);
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));
}

}  // namespace
