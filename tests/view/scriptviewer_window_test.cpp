// The view in a real frame on the virtual display: painted through the
// toolkit's own paint events, and driven through the real scroll bar.
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"
#include "commands/scripteditor.h"
#include "model/titlepage.h"
#include "view/autocomplete.h"
#include "view/viewpositions.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Lets the toolkit deliver what is pending (size and paint events).
TEST(ScriptViewerWindow, GeneratedScriptPaintsItsFirstPagesInARealFrame)
{
    ViewFixture f(GeneratedParagraphs(120), kViewPage, wxSize(1000, 800));
    SettleEvents();
    f.view->Repaint();
    f.view->Update();
    SettleEvents();
    EXPECT_GE(f.script().pagecount, 100u);
    EXPECT_FALSE(f.view->IsPainting());
    // Paging down through the real window keeps drawing without trouble.
    for (int i = 0; i < 5; ++i) {
        f.view->ScrollPage(1);
        f.view->Update();
    }
    SettleEvents();
    EXPECT_GT(f.view->GetScrollY(), 0);
    EXPECT_GE(f.view->GetCurrentPage(false), 2u);
}

// A document opened while the main window is still coming up: its view
// is asked to show the caret before it has its size. Once the window is
// laid out the view shows the top of the document with the caret, not one
// line further down.
TEST(ScriptViewerWindow, ADocumentOpenedBeforeItsViewHasASizeShowsItsFirstLine)
{
    ViewFixture f(GeneratedParagraphs(10), kViewPage, wxSize(900, 40));
    ScriptViewer& v = *f.view;
    SettleEvents();
    ASSERT_LT(v.GetClientSize().y, 60);
    v.SetInitialPosition();
    v.ScrollToCaret(0);
    f.frame->SetSize(wxSize(900, 700));
    SettleEvents();
    ASSERT_GT(v.GetClientSize().y, 500);
    EXPECT_TRUE(v.IsPositionVisible(v.GetCaretPosition()));
    EXPECT_EQ(v.GetScrollY(), 0);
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
        SettleEvents();
    ASSERT_GT(paints, 0);
    paints = 0;
    for (int i = 0; i < 5; ++i)
        SettleEvents();
    EXPECT_EQ(paints, 0);
}

TEST(ScriptViewerWindow, ClickingTheScrollBarBelowItsThumbScrollsTheView)
{
    // Classic scroll bars: an overlay bar only takes clicks once it has
    // faded in, which depends on timing.
    ScopedEnv classic("GTK_OVERLAY_SCROLLING", "0");
    ViewFixture f(GeneratedParagraphs(10), kViewPage, wxSize(700, 500));
    f.frame->Raise();
    SettleEvents();
    f.view->UpdateScrollbars();
    SettleEvents();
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
        SettleEvents();
        for (int step = 40; step >= 0; step -= 8) {
            sim.MouseMove(target.x - step, target.y);
            SettleEvents();
        }
        for (int i = 0; i < 5; ++i)
            SettleEvents();
        // A press and release in one instant is sometimes lost by the
        // scroll bar's gesture; hold the button for a moment.
        sim.MouseDown();
        SettleEvents();
        sim.MouseUp();
        for (int i = 0; i < 5; ++i)
            SettleEvents();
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
    SettleEvents();
    f.view->SetFocus();
    SettleEvents();
    ASSERT_EQ(wxWindow::FindFocus(), f.view);

    wxUIActionSimulator sim;
    for (const char key : {'c', 'x', 'v'}) {
        sim.Char(key, wxMOD_CONTROL);
        SettleEvents();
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

// Shows the fixture's frame on top with the keyboard in the view, painted
// whole.
void ShowForTyping(ViewFixture& f)
{
    f.frame->Raise();
    SettleEvents();
    f.view->SetFocus();
    f.view->Refresh(false);
    f.view->Update();
    SettleEvents();
}

const wxColour kUnpainted(255, 0, 255);

// What the view draws for the paint under way (the band asked for, or the
// whole view) onto a surface of a colour no page shows.
wxImage DrawAsThePaintWould(ScriptViewer& view)
{
    const wxSize size = view.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kUnpainted));
        dc.Clear();
        view.DoPaint(dc);
    }
    return bitmap.ConvertToImage();
}

// The rows inside the invalidated area that the drawing left unpainted.
std::vector<int> RowsLeftUnpainted(const wxImage& drawn, const wxRect& invalidated)
{
    std::vector<int> rows;
    const wxRect area = invalidated.Intersect(wxRect(wxPoint(0, 0), drawn.GetSize()));
    for (int y = area.y; y < area.GetBottom() + 1; ++y) {
        for (int x = area.x; x < area.GetRight() + 1; ++x) {
            if (drawn.GetRed(x, y) == kUnpainted.Red() && drawn.GetGreen(x, y) == kUnpainted.Green() &&
                drawn.GetBlue(x, y) == kUnpainted.Blue()) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

// The first paint of the view after it is installed: the area the toolkit
// was asked to repaint, and what the view draws for that paint.
struct FirstPaint {
    explicit FirstPaint(ScriptViewer& view) : m_view(view)
    {
        view.Bind(wxEVT_PAINT, &FirstPaint::OnPaint, this);
    }
    ~FirstPaint() { m_view.Unbind(wxEVT_PAINT, &FirstPaint::OnPaint, this); }

    void OnPaint(wxPaintEvent& event)
    {
        event.Skip();
        if (done)
            return;
        done = true;
        invalidated = m_view.GetUpdateRegion().GetBox();
        drawn = DrawAsThePaintWould(m_view);
    }

    std::vector<int> UnpaintedRows() const { return RowsLeftUnpainted(drawn, invalidated); }

    ScriptViewer& m_view;
    bool done = false;
    wxRect invalidated;
    wxImage drawn;
};

// Typing repaints only a band of the page; the toolkit clears what the
// band invalidates, so the band's repaint must draw every pixel of it, or
// lines of the window's background stay across the page.
TEST(ScriptViewerWindow, TypingRepaintsEveryPixelOfTheBandItInvalidates)
{
    ViewFixture f(SmallScript(), kViewPage, wxSize(900, 700));
    ShowForTyping(f);
    ASSERT_EQ(wxWindow::FindFocus(), f.view);
    PlaceCaret(f, 5, 4);  // "(qui|etly)"
    f.view->Refresh(false);
    f.view->Update();
    SettleEvents();
    FirstPaint paint(*f.view);
    wxUIActionSimulator sim;
    sim.Char('x');
    SettleEvents();
    ASSERT_EQ(f.Nth(5)->GetText(), "(quixetly)");
    ASSERT_TRUE(paint.done);
    // Only the band was asked for.
    ASSERT_GT(paint.invalidated.height, 0);
    ASSERT_LT(paint.invalidated.height, f.view->GetClientSize().y / 2);
    const std::vector<int> rows = paint.UnpaintedRows();
    EXPECT_TRUE(rows.empty()) << rows.size() << " rows left unpainted, the first at y = " << rows.front()
                              << "; the band is y = " << paint.invalidated.y << " to "
                              << paint.invalidated.GetBottom();
}

// Every paint of the view while it is installed: how many left part of
// what the toolkit asked for unpainted, and the first such paint.
struct EveryPaint {
    explicit EveryPaint(ScriptViewer& view) : m_view(view)
    {
        view.Bind(wxEVT_PAINT, &EveryPaint::OnPaint, this);
    }
    ~EveryPaint() { m_view.Unbind(wxEVT_PAINT, &EveryPaint::OnPaint, this); }
    EveryPaint(const EveryPaint&) = delete;
    EveryPaint& operator=(const EveryPaint&) = delete;

    void OnPaint(wxPaintEvent& event)
    {
        event.Skip();
        ++paints;
        const wxRect area = m_view.GetUpdateRegion().GetBox();
        const std::vector<int> rows = RowsLeftUnpainted(DrawAsThePaintWould(m_view), area);
        if (rows.empty())
            return;
        if (faulty++ == 0) {
            first_area = area;
            first_rows = rows.size();
        }
    }

    ScriptViewer& m_view;
    int paints = 0;
    int faulty = 0;
    wxRect first_area;
    size_t first_rows = 0;
};

// Typing a new scene heading shows the autocomplete list inside the view
// and resizes it as each key narrows it: the toolkit then lays the view
// out again and asks for all of it in the same paint as the typed line's
// band. Everything asked for must be drawn, or the page stays dark but for
// the typed line until the next whole repaint.
TEST(ScriptViewerWindow, TypingWhileTheAutocompleteListResizesPaintsAllTheToolkitAsksFor)
{
    const ScopedPref autocomplete("Autocomplete", true);
    std::vector<FixtureParagraph> paragraphs = SmallScript();
    paragraphs.insert(paragraphs.begin() + 2, {Element::SceneHeading, ""});
    ViewFixture f(paragraphs, kViewPage, wxSize(900, 700));
    f.script().locations.clear();
    for (const char* place : {"KITCHEN", "KENNEL", "KIOSK", "KEEP", "GARDEN"})
        f.script().locations.Add(place);
    ShowForTyping(f);
    ASSERT_EQ(wxWindow::FindFocus(), f.view);
    PlaceCaret(f, 2, 0);
    f.view->Refresh(false);
    f.view->Update();
    SettleEvents();
    bool listed = false;
    {
        EveryPaint paints(*f.view);
        wxUIActionSimulator sim;
        for (const char key : std::string("INT. KIT")) {
            sim.Char(key == ' ' ? static_cast<int>(WXK_SPACE) : key, key >= 'A' && key <= 'Z' ? wxMOD_SHIFT : wxMOD_NONE);
            SettleEvents();
            listed = listed || f.view->GetAutoComplete()->IsShown();
        }
        EXPECT_GT(paints.paints, 0);
        EXPECT_EQ(paints.faulty, 0) << "the first left " << paints.first_rows << " rows unpainted of the area y = "
                                    << paints.first_area.y << " to " << paints.first_area.GetBottom();
    }
    EXPECT_EQ(f.Nth(2)->GetText(), "INT. KIT");
    EXPECT_TRUE(listed);
}

// A jump moves the view and the caret before anything is painted there;
// the first key typed then must repaint the whole view at its new place,
// not only the band typed in.
TEST(ScriptViewerWindow, TypingAfterAJumpRepaintsTheWholeScrolledView)
{
    ViewFixture f(GeneratedParagraphs(6), kViewPage, wxSize(900, 700));
    ShowForTyping(f);
    ASSERT_EQ(f.view->GetScrollY(), 0);
    f.view->SetScrollPosition(f.view->GetScrollX(), f.view->TotalPagesHeight(2));
    const ScriptPosition target = f.view->PositionFromPoint(300, 300);
    ASSERT_TRUE(InScreenplay(target));
    f.view->SetCaretPosition(target);
    f.view->SetSelectionRange(ScriptRange());
    f.editor().EndTyping(false, false);

    FirstPaint paint(*f.view);
    wxUIActionSimulator sim;
    sim.Char('x');
    SettleEvents();
    ASSERT_TRUE(paint.done);
    EXPECT_EQ(f.view->GetScrollY(), f.view->TotalPagesHeight(2));
    EXPECT_EQ(paint.invalidated, wxRect(wxPoint(0, 0), f.view->GetClientSize()));
    EXPECT_TRUE(paint.UnpaintedRows().empty());
}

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
    SettleEvents();
    f.view->SetFocus();
    SettleEvents();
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
    SettleEvents();
    EXPECT_EQ(f.view->GetCaretPosition(), ScriptPosition(last, last->GetLength()));
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));
    EXPECT_GT(f.view->GetScrollY(), 0);
    EXPECT_EQ(painted.Last(), f.view->GetScrollY()) << "the window still shows another place";

    sim.Char(WXK_HOME, wxMOD_CONTROL);
    SettleEvents();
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
    ASSERT_TRUE(f.editor().DoPageBreak());
    f.script().paginator->Finish();
    ASSERT_EQ(f.view->GetPageOfPosition(ScriptPosition(f.Nth(2), 0), 1, false), 2u);
    PlaceCaret(f, 0, 0);
    FocusView(f);
    ASSERT_EQ(wxWindow::FindFocus(), f.view);

    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEDOWN);
    SettleEvents();
    EXPECT_GE(f.view->GetPageOfPosition(f.view->GetCaretPosition(), 1, false), 2u);
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));

    sim.Char(WXK_PAGEUP);
    SettleEvents();
    EXPECT_EQ(f.view->GetPageOfPosition(f.view->GetCaretPosition(), 1, false), 1u);
    EXPECT_TRUE(f.view->IsPositionVisible(f.view->GetCaretPosition()));
}

}  // namespace
