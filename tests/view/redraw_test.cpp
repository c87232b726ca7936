// Redraw after edits: which band or page an edit or a selection change
// asks to repaint, and which pages it lays out again.
#include "harness/wx_test_environment.h"
#include "commands/scripteditor.h"
#include "fixtures/key_events.h"
#include "model/layoutcell.h"
#include "model/paragraph.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

namespace {

// Draws what the view asked for onto a memory context, as a paint would.
void PaintRequested(ViewFixture& f)
{
    const wxSize size = f.view->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    f.view->PaintRequested(dc);
    dc.SelectObject(wxNullBitmap);
}

// The client y of the top and the bottom of a paragraph's laid-out lines.
int TopOf(ViewFixture& f, size_t n)
{
    return f.view->ScriptPositionToPoint(ScriptPosition(f.Nth(n), 0), false).y;
}

int BottomOf(ViewFixture& f, size_t n)
{
    Paragraph* p = f.Nth(n);
    return f.view->ScriptPositionToPoint(ScriptPosition(p, p->GetLength()), false).y + f.view->LineHeight();
}

TEST(ScriptViewerRedraw, TypingRepaintsTheBandOfItsParagraphAndTheParagraphsTouchingIt)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PaintRequested(f);
    PlaceCaret(f, 5, 4);  // "(qu|ietly)"
    TypeText(v, "x");
    ASSERT_EQ(v.GetPartialPage(), 1u);
    const wxRect band = v.GetPartialRect();
    // JONAH above has space before it, so the band stops there; the
    // dialogue below touches, the transition after it does not.
    EXPECT_LE(band.y, TopOf(f, 4));
    EXPECT_GE(band.GetBottom(), BottomOf(f, 6) - 2);
    EXPECT_GT(band.y, BottomOf(f, 3) - 2);
    EXPECT_LT(band.GetBottom(), TopOf(f, 7));
    EXPECT_EQ(band.x, v.GetPageRect(1).x);
    EXPECT_EQ(band.width, v.GetPageRect(1).width);
    PaintRequested(f);
    EXPECT_EQ(v.GetPartialPage(), 0u);
}

TEST(ScriptViewerRedraw, ABandAtThePagesEndReachesFurtherDown)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PaintRequested(f);
    PlaceCaret(f, 7, 3);
    TypeText(v, "x");
    ASSERT_EQ(v.GetPartialPage(), 1u);
    EXPECT_GE(v.GetPartialRect().GetBottom(), BottomOf(f, 7) + 90);
}

// The number of lines the paragraph has on the first page.
int LinesOf(ViewFixture& f, size_t n)
{
    const PageInfo* page = f.script().paginator->GetPage(1);
    int lines = 0;
    for (size_t i = 0; i < page->layout.GetCount(); ++i)
        lines += page->layout[i].text_cell != 0 && page->layout[i].range_start.paragraph == f.Nth(n);
    return lines;
}

TEST(ScriptViewerRedraw, AnEditThatChangesThePagesHeightRepaintsAll)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 3, 31);
    int grew = 0;
    int kept = 0;
    for (const wxUniChar c : wxString("abcdefghijklmnopqrstuvwxyzabcdefghijklmn")) {
        PaintRequested(f);
        const int before = LinesOf(f, 3);
        TypeText(v, wxString(c));
        if (LinesOf(f, 3) > before) {
            EXPECT_EQ(v.GetPartialPage(), 0u);
            ++grew;
        } else {
            EXPECT_EQ(v.GetPartialPage(), 1u);
            ++kept;
        }
    }
    EXPECT_GE(grew, 1);
    EXPECT_GE(kept, 20);
}

TEST(ScriptViewerRedraw, TypingInDualDialogueLaysTheWholePageOut)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    f.editor().DoDualDialogue(f.Nth(2));
    f.script().paginator->Finish();
    ASSERT_EQ(f.Nth(3)->dual_column, 1);
    ASSERT_EQ(f.Nth(5)->dual_column, 2);
    PaintRequested(f);
    PlaceCaret(f, 3, 3);
    TypeText(v, "x");
    EXPECT_EQ(v.GetPartialPage(), 0u);
    EXPECT_FALSE(f.script().paginator->GetPages().Item(0).dirty);
}

TEST(ScriptViewerRedraw, RedrawWithNoPageForThePositionRepaintsAllAndNeverUsesPageZero)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PaintRequested(f);
    v.RedrawParagraph(ScriptPosition(), false);
    EXPECT_EQ(v.GetPartialPage(), 0u);
    // Pages not laid out at all: the position has no page.
    f.script().paginator->Reset();
    v.SetReady(false);
    v.RedrawParagraph(ScriptPosition(f.Nth(3), 2), false);
    EXPECT_EQ(v.GetPartialPage(), 0u);
    v.SetReady(true);
    f.script().paginator->Finish();
    EXPECT_GE(f.script().paginator->GetPages().GetCount(), 1u);
    f.Paint();
}

TEST(ScriptViewerRedraw, AMovedNextPageStartLaysTheVisiblePagesOutAgain)
{
    ViewFixture f(GeneratedParagraphs(6), kViewPage, wxSize(900, 2600));
    ScriptViewer& v = *f.view;
    // Two speeches side by side near the top of the first page.
    Paragraph* cue = f.script().FindNextElement(kCharacter, f.Nth(0));
    ASSERT_NE(cue, nullptr);
    Paragraph* speech = cue->GetNext();
    ASSERT_TRUE(speech->style->IsBuiltinType(kDialogue));
    f.editor().DoDualDialogue(cue);
    f.script().paginator->Finish();
    ASSERT_EQ(speech->dual_column, 1);
    PaintRequested(f);
    PageInfoArray& pages = f.script().paginator->GetPages();
    ASSERT_GE(pages.GetCount(), 4u);
    const ScriptPosition old_start = pages.Item(1).start;
    // The speech grows by many lines: the next page must start elsewhere.
    for (int i = 0; i < 80; ++i)
        speech->GetLeaf(0)->text += " word";
    v.RedrawParagraph(ScriptPosition(speech, 3), false);
    EXPECT_EQ(v.GetPartialPage(), 0u);
    EXPECT_NE(pages.Item(0).next, old_start);
    EXPECT_EQ(pages.Item(1).start, pages.Item(0).next);
    EXPECT_TRUE(f.script().paginator->IsRunning());
}

TEST(ScriptViewerRedraw, AnEditThatTakesAPageAwayStillRepaintsTheView)
{
    std::vector<FixtureParagraph> paragraphs = {{Element::Action, std::string(2000, 'a')}};
    for (int i = 0; i < 2; ++i) {
        for (const FixtureParagraph& p : SmallScript())
            paragraphs.push_back(p);
    }
    ViewFixture f(paragraphs);
    ScriptViewer& v = *f.view;
    ASSERT_EQ(f.script().pagecount, 2u);
    PlaceCaret(f, 0, 0);
    PaintRequested(f);
    f.Nth(0)->GetLeaf(0)->text = "a";
    v.RedrawParagraph(ScriptPosition(f.Nth(0), 0), false);
    EXPECT_EQ(f.script().pagecount, 1u);
    EXPECT_TRUE(v.IsRepaintPending());
    EXPECT_EQ(v.GetPartialPage(), 0u);
}

TEST(ScriptViewerRedraw, ExtendingASelectionRedrawsItsBandUnlessTheViewScrolled)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 1, 5);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(v.GetPartialPage(), 0u);  // no selection was painted before
    PaintRequested(f);
    PressKey(v, WXK_RIGHT, kKeyShift);
    ASSERT_EQ(v.GetPartialPage(), 1u);
    EXPECT_LE(v.GetPartialRect().y, TopOf(f, 1));
    EXPECT_GE(v.GetPartialRect().GetBottom(), BottomOf(f, 1) - 2);
    PaintRequested(f);
    v.SetScrollPosition(v.GetScrollX(), v.GetScrollY() + 3);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_EQ(v.GetPartialPage(), 0u);
}

TEST(ScriptViewerRedraw, MarkingFromTheTopPageStartsOnePageAbove)
{
    ViewFixture f(GeneratedParagraphs(6));
    ScriptViewer& v = *f.view;
    v.SetScrollPosition(v.GetScrollX(), v.TotalPagesHeight(1) + 5);
    ASSERT_EQ(v.GetCurrentPage(false), 2u);
    v.RelayoutAndRepaint();
    const PageInfoArray& pages = f.script().paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i)
        EXPECT_TRUE(pages.Item(i).dirty) << i;
    f.script().paginator->Finish();
    v.SetScrollPosition(v.GetScrollX(), v.TotalPagesHeight(3) + 5);
    v.RelayoutParagraphAndRepaint(nullptr);
    EXPECT_FALSE(pages.Item(1).dirty);
    EXPECT_TRUE(pages.Item(2).dirty);
}

}  // namespace
