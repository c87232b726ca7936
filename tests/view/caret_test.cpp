// Caret movement and selection of the script view, through the keys.
#include "harness/scoped_pref.h"
#include "commands/scripteditor.h"
#include "harness/wx_test_environment.h"
#include "fixtures/key_events.h"
#include "model/layoutcell.h"
#include "model/paragraph.h"
#include "view_fixture.h"

#include <wx/caret.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

bool SameRange(const ScriptRange& a, const ScriptRange& b)
{
    return a.start == b.start && a.end == b.end;
}

TEST(ScriptViewerCaret, ShiftMovementGrowsAndShrinksFromTheAnchor)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 1, 6);
    PressKey(v, WXK_RIGHT, kKeyShift);
    PressKey(v, WXK_RIGHT, kKeyShift);
    EXPECT_TRUE(SameRange(v.GetSelectionRange(), ScriptRange(At(f, 1, 6), At(f, 1, 8))));
    for (int i = 0; i < 3; ++i)
        PressKey(v, WXK_LEFT, kKeyShift);
    EXPECT_TRUE(SameRange(v.GetSelectionRange(), ScriptRange(At(f, 1, 5), At(f, 1, 6))));
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 5));
    // Shift+End, then Shift+Home: from the line's start to where it began.
    PlaceCaret(f, 1, 6);
    PressKey(v, WXK_END, kKeyShift);
    PressKey(v, WXK_HOME, kKeyShift);
    EXPECT_TRUE(SameRange(v.GetSelectionRange(), ScriptRange(At(f, 1, 0), At(f, 1, 6))));
    // Without Shift the selection goes and the anchor follows the caret.
    PressKey(v, WXK_RIGHT);
    EXPECT_EQ(v.GetSelectionRange().start.paragraph, nullptr);
    EXPECT_EQ(v.GetAnchor().start, v.GetCaretPosition());
}

TEST(ScriptViewerCaret, KeysTakeTheCaretFromASelectionWithoutOne)
{
    struct Case {
        int key;
        int offset;
    };
    const Case cases[] = {{WXK_LEFT, 5}, {WXK_RIGHT, 12}, {WXK_HOME, 0}, {WXK_END, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ViewFixture f(SmallScript());
        f.view->SetCaretPosition(ScriptPosition());
        f.view->SetSelectionRange(ScriptRange(At(f, 1, 5), At(f, 1, 12)));
        PressKey(*f.view, c.key);
        EXPECT_EQ(f.view->GetCaretPosition(), At(f, 1, c.offset));
    }
}

TEST(ScriptViewerCaret, SelectAllEndsAtTheLastCharacterNotPastIt)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    v.SelectAll();
    Paragraph* last = f.Nth(7);
    EXPECT_EQ(v.GetSelectionRange().start, At(f, 0, 0));
    EXPECT_EQ(v.GetSelectionRange().end, ScriptPosition(last, last->GetLength()));
    EXPECT_EQ(v.GetCaretPosition().paragraph, nullptr);
    // A range handed to the view past a paragraph's end is kept inside it.
    v.SetSelectionRange(ScriptRange(At(f, 1, 0), ScriptPosition(last, last->GetLength() + 1)));
    EXPECT_EQ(v.GetSelectionRange().end.offset, last->GetLength());
    v.SelectAll();
    PressKey(v, WXK_RIGHT);
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(last, last->GetLength()));
}

TEST(ScriptViewerCaret, WordMovementStopsAtParagraphEndsAndPassesEmptyParagraphs)
{
    ViewFixture f({{Element::Action, "Rain falls, hard"},
                   {Element::Action, ""},
                   {Element::Action, "Kettle sings"}});
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 13);  // inside "hard"
    PressKey(v, WXK_RIGHT, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 16));
    PressKey(v, WXK_RIGHT, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 2, 0));
    PressKey(v, WXK_LEFT, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 12));
    PressKey(v, WXK_LEFT, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 5));
    // With Shift the move stops before the comma after the word.
    PressKey(v, WXK_RIGHT, kKeyCtrl | kKeyShift);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 10));
    // At the very start nothing moves.
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_LEFT, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 0));
}

TEST(ScriptViewerCaret, EndStopsBeforeTheSpaceWhereALineWraps)
{
    const std::string first(45, 'a');
    const std::string second(30, 'b');
    ViewFixture f({{Element::Action, first + " " + std::string(20, 'c') + " " + second}});
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 3);
    PressKey(v, WXK_END);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 45));
    PressKey(v, WXK_DOWN);
    PressKey(v, WXK_END);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, f.Nth(0)->GetLength()));
    PressKey(v, WXK_HOME);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 46));
}

TEST(ScriptViewerCaret, HomeAndEndStayInTheirColumnOfDualDialogue)
{
    ViewFixture f({{Element::Character, "MARA"},
                   {Element::Dialogue, "Left."},
                   {Element::Character, "JONAH"},
                   {Element::Dialogue, "Right side."}});
    f.editor().DoDualDialogue(f.Nth(0));
    f.script().paginator->Finish();
    ASSERT_EQ(f.Nth(3)->dual_column, 2);
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 1, 2);
    PressKey(v, WXK_END);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 5));
    PlaceCaret(f, 3, 4);
    PressKey(v, WXK_HOME);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 3, 0));
    PressKey(v, WXK_END);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 3, 11));
}

TEST(ScriptViewerCaret, UpAndDownKeepTheColumnAcrossAShortLine)
{
    const std::string a(50, 'a');
    const std::string b(50, 'b');
    ViewFixture f({{Element::Action, a + "\nshort\n" + b}});
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 40);
    PressKey(v, WXK_DOWN);
    EXPECT_GE(v.GetCaretPosition().offset, 51);
    EXPECT_LE(v.GetCaretPosition().offset, 56);
    PressKey(v, WXK_DOWN);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 57 + 40));
    PressKey(v, WXK_UP);
    PressKey(v, WXK_UP);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 40));
    // Up on the first line goes to its start.
    PressKey(v, WXK_UP);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 0));
}

TEST(ScriptViewerCaret, DownOnAPagesLastLineGoesToTheNextPage)
{
    ViewFixture f(GeneratedParagraphs(3), kViewPage, wxSize(900, 2400));
    ScriptViewer& v = *f.view;
    const PageInfo* page = f.script().paginator->GetPage(1);
    ScriptPosition last;
    for (size_t i = page->layout.GetCount(); i-- > 0;) {
        const LayoutCell& c = page->layout[i];
        if (c.text_cell != 0 && c.range_start.paragraph != nullptr) {
            last = c.range_start;
            break;
        }
    }
    ASSERT_NE(last.paragraph, nullptr);
    v.SetCaretPosition(last);
    v.UpdateCaret(false);
    PressKey(v, WXK_DOWN);
    EXPECT_EQ(v.GetPageOfPosition(v.GetCaretPosition(), 1, false), 2u);
    PressKey(v, WXK_UP);
    EXPECT_EQ(v.GetPageOfPosition(v.GetCaretPosition(), 1, false), 1u);
}

// A paragraph that goes on at the top of page 2 after a short last line on
// page 1: Up from the end of page 2's first line lands where the line above
// ends, which is page 2's own first position; the next Up, which the line
// above gives back unmoved, steps back over the line start onto page 1.
TEST(ScriptViewerCaret, UpWhereTheLineAboveGivesBackTheCaretStepsOverTheLineStart)
{
    std::vector<FixtureParagraph> paragraphs;
    for (int i = 0; i < 24; ++i)
        paragraphs.push_back({Element::Action, "The rain keeps on."});
    std::string sentences;
    for (int i = 0; i < 12; ++i)
        sentences += "She waits on the stairs. The kettle sings for her. ";
    paragraphs.push_back({Element::Action, sentences});
    ViewFixture f(paragraphs, kViewPage, wxSize(900, 2400));
    ScriptViewer& v = *f.view;
    const PageInfo* first = f.script().paginator->GetPage(1);
    const PageInfo* second = f.script().paginator->GetPage(2);
    const LayoutCell* above = nullptr;
    for (size_t i = 0; i < first->layout.GetCount(); ++i)
        if (first->layout[i].text_cell != 0 && first->layout[i].range_start.paragraph != nullptr)
            above = &first->layout[i];
    const LayoutCell* top = nullptr;
    for (size_t i = 0; i < second->layout.GetCount() && top == nullptr; ++i)
        if (second->layout[i].text_cell != 0 && second->layout[i].range_start.paragraph != nullptr)
            top = &second->layout[i];
    ASSERT_NE(above, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(above->range_start.paragraph, top->range_start.paragraph) << "the paragraph goes on";
    v.SetCaretPosition(top->RangeEnd());
    v.SetSelectionRange(ScriptRange());
    v.UpdateCaret(false);
    PressKey(v, WXK_UP);
    ASSERT_EQ(v.GetCaretPosition(), top->range_start) << "the short line above ends where page 2 starts";
    PressKey(v, WXK_UP);
    EXPECT_EQ(v.GetCaretPosition(), above->RangeEnd()) << "before the last character of page 1";
    EXPECT_EQ(v.GetPageOfPosition(v.GetCaretPosition(), 1, false), 1u);
}

TEST(ScriptViewerCaret, CtrlEndAndCtrlHomeReachTheEndsOfTheScript)
{
    ViewFixture f(GeneratedParagraphs(4));
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 3, 0);
    PressKey(v, WXK_END, kKeyCtrl);
    Paragraph* last = f.script().GetLastParagraph();
    EXPECT_EQ(v.GetCaretPosition(), ScriptPosition(last, last->GetLength()));
    EXPECT_GT(v.GetScrollY(), 0);
    PressKey(v, WXK_HOME, kKeyCtrl);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 0));
    // Alt+Down and Alt+Up go by paragraph starts.
    PressKey(v, WXK_DOWN, kKeyAlt);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 1, 0));
    PressKey(v, WXK_UP, kKeyAlt);
    EXPECT_EQ(v.GetCaretPosition(), At(f, 0, 0));
}

TEST(ScriptViewerCaret, PageDownMovesAWindowAndStopsAtTheLastLine)
{
    ViewFixture f(GeneratedParagraphs(6), kViewPage, wxSize(900, 600));
    ScriptViewer& v = *f.view;
    PlaceCaret(f, 0, 0);
    PressKey(v, WXK_PAGEDOWN);
    const ScriptPosition after = v.GetCaretPosition();
    EXPECT_GT(after.paragraph->index, 0u);
    EXPECT_GT(v.GetScrollY(), 0);
    PressKey(v, WXK_PAGEUP);
    EXPECT_EQ(v.GetCaretPosition().paragraph, f.Nth(0));
    // Alt+Page Down shows the top of the next page.
    PressKey(v, WXK_PAGEDOWN, kKeyAlt);
    EXPECT_EQ(v.GetCurrentPage(false), 2u);
    PressKey(v, WXK_PAGEUP, kKeyAlt);
    EXPECT_EQ(v.GetScrollY(), 0);
}

TEST(ScriptViewerCaret, SmartSelectionTakesTheSpaceAfterWholeWords)
{
    ScopedPref smart("Smart selection", true);
    ViewFixture f({{Element::Action, "one two three  four"}});
    ScriptViewer& v = *f.view;
    struct Case {
        int start;
        int end;
        int result;
    };
    const Case cases[] = {{4, 7, 8}, {0, 3, 4}, {8, 13, 13}, {5, 7, 7}, {4, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        v.SetSelectionRange(ScriptRange(At(f, 0, c.start), At(f, 0, c.end)));
        EXPECT_EQ(v.GetSelection().end.offset, c.result);
    }
    v.SetSelectionRange(ScriptRange(At(f, 0, 4), At(f, 0, 7)));
    v.SetCaretPosition(ScriptPosition());
    PressKey(v, WXK_DELETE);
    EXPECT_EQ(f.Nth(0)->GetText(), "one three  four");
}

TEST(ScriptViewerCaret, TheCaretMarksWhereTheNextCharacterGoesAtEveryZoom)
{
    ViewFixture f(SmallScript());
    ScriptViewer& v = *f.view;
    const ScriptPosition p = At(f, 1, 10);
    for (double zoom : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        v.SetZoom(zoom);
        v.SetCaretPosition(p);
        v.ScrollToCaret(0);
        v.UpdateCaret(false);
        const wxCaret* mark = v.GetCaret();
        EXPECT_EQ(mark->GetPosition(), v.ScriptPositionToPoint(p, false));
        EXPECT_EQ(mark->GetSize().x, zoom > 1.5 ? static_cast<int>(zoom * 2 / 1.5 + 0.5) : 2);
        EXPECT_GE(mark->GetSize().y, static_cast<int>(v.LineHeight() * zoom * 0.8));
    }
    EXPECT_EQ(v.GetCaret()->GetSize().x, 4);
    ScopedPref block("Block cursor", true);
    v.SetZoom(1.0);
    v.UpdateCaret(false);
    EXPECT_EQ(v.GetCaret()->GetSize().x, v.NormalCharWidth());
    // One character on, the mark moves by one character cell.
    const int x = v.GetCaret()->GetPosition().x;
    PressKey(v, WXK_RIGHT);
    EXPECT_EQ(v.GetCaret()->GetPosition().x - x, v.NormalCharWidth());
}

// Where the next key lands is always marked, on an empty line too: one the
// script starts with, one Enter makes, one Backspace empties.
TEST(ScriptViewerCaret, AnEmptyLineShowsTheCaret)
{
    std::vector<FixtureParagraph> script = SmallScript();
    script.insert(script.begin() + 2, {Element::Action, ""});
    ViewFixture f(script);
    ScriptViewer& v = *f.view;
    v.ShowCaret(true);
    const auto expect_mark = [&](const ScriptPosition& p) {
        const wxCaret* mark = v.GetCaret();
        EXPECT_EQ(v.GetCaretPosition(), p);
        EXPECT_EQ(mark->GetPosition(), v.ScriptPositionToPoint(p, false));
        ASSERT_GT(mark->GetPosition().x, 0);
        ASSERT_GT(mark->GetPosition().y, 0);
        EXPECT_GE(v.GetCaretMarkHeight(), static_cast<int>(v.LineHeight() * 0.8));
        // The mark is drawn: the page under it is dark, not white.
        const wxImage image = f.Paint();
        const wxPoint at = mark->GetPosition() + wxPoint(0, mark->GetSize().y / 2);
        EXPECT_LT(image.GetRed(at.x, at.y), 128);
    };
    PlaceCaret(f, 2, 0);
    {
        SCOPED_TRACE("empty in the script");
        expect_mark(At(f, 2, 0));
    }
    PlaceCaret(f, 1, f.Nth(1)->GetLength());
    PressKey(v, WXK_RETURN);
    {
        SCOPED_TRACE("after Enter");
        ASSERT_EQ(f.Nth(2)->GetLength(), 0);
        expect_mark(At(f, 2, 0));
    }
    PressKey(v, 'X');
    ASSERT_EQ(f.Nth(2)->GetLength(), 1);
    PressKey(v, WXK_BACK);
    {
        SCOPED_TRACE("after Backspace");
        ASSERT_EQ(f.Nth(2)->GetLength(), 0);
        expect_mark(At(f, 2, 0));
    }
}

}  // namespace
