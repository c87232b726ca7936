#include "model/paragraphlayout.h"

#include "foundation/textutil.h"
#include "layout_fake_viewer.h"
#include "model/pageinfo.h"
#include "model/paginator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ParagraphLayoutTest : public ::testing::Test {
protected:
    ParagraphLayoutTest() { page.pagenumber = 1; }

    // Lays paragraphs out from the position on the page as it stands,
    // count of them (all to the end for 0). Returns where layout stopped.
    ScriptPosition LayOut(ScriptPosition position, int count = 0)
    {
        for (int n = 0; position.paragraph != nullptr && (count == 0 || n < count); ++n) {
            const ScriptPosition before = position;
            script.layout.LayoutParagraph(viewer.dc(), pen, page, position, 0);
            if (page.closed || position == before)
                break;
        }
        return position;
    }
    ScriptPosition LayOutFromRoot() { return LayOut(ScriptPosition(script.root, 0)); }

    // The cells of a paragraph on the page.
    std::vector<const LayoutCell*> CellsOf(const Paragraph* p) const
    {
        std::vector<const LayoutCell*> cells;
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            if (page.layout[i].range_start.paragraph == p)
                cells.push_back(&page.layout[i]);
        }
        return cells;
    }
    int Top() const { return GetGridMetrics(script).Y(script.margin_top); }
    int Line() const { return GetGridMetrics(script).LineHeight(script.normal_linesperinch); }
    int Edge(const ScriptStyle& style) const
    {
        return GetGridMetrics(script).X(script.margin_left + style.leftindent);
    }

    FakeLayoutViewer viewer;
    Screenplay script{&viewer};
    PageInfo page;
    wxPoint pen;
};

const char kLongSpeech[] =
    "I kept the light burning every night for forty years, through every storm the sea could "
    "throw at this rock, and not once did anyone climb these stairs to say thank you.";

}  // namespace

TEST_F(ParagraphLayoutTest, DualDialogueColumnsStartLevelAndWhatFollowsGoesBelow)
{
    Paragraph* anna = script.root;
    SetParagraph(script, anna, kCharacter, "ANNA");
    anna->style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
    Paragraph* long_speech = AddParagraph(script, anna, kDialogue, kLongSpeech);
    Paragraph* ben = AddParagraph(script, long_speech, kCharacter, "BEN");
    Paragraph* short_speech = AddParagraph(script, ben, kDialogue, "No.");
    Paragraph* action = AddParagraph(script, short_speech, kAction, "The lamp goes out.");
    LayOutFromRoot();

    const LayoutCell& first_cue = *CellsOf(anna).front();
    const LayoutCell& second_cue = *CellsOf(ben).front();
    EXPECT_EQ(second_cue.y, first_cue.y);
    EXPECT_EQ(second_cue.line_number, first_cue.line_number);
    EXPECT_GT(second_cue.x, first_cue.x);
    EXPECT_EQ(first_cue.dual_column, 1);
    EXPECT_EQ(second_cue.dual_column, 2);
    EXPECT_EQ(long_speech->dual_column, 1);
    EXPECT_EQ(short_speech->dual_column, 2);

    const LayoutCell& last_long = *CellsOf(long_speech).back();
    const LayoutCell& after = *CellsOf(action).front();
    ASSERT_GT(CellsOf(long_speech).size(), CellsOf(short_speech).size());
    EXPECT_GT(after.y, last_long.y + Line());
    EXPECT_EQ(after.line_number, last_long.line_number + 1);
    EXPECT_EQ(after.dual_column, 0);
    EXPECT_EQ(script.paginator->dual_cursor.flag, 0);
    // Each column is narrower than half the text width.
    const GridMetrics grid = GetGridMetrics(script);
    const int half = grid.X(script.page_width - script.margin_left - script.margin_right) / 2;
    for (const LayoutCell* cell : CellsOf(long_speech))
        EXPECT_LT(cell->width, half);
}

TEST_F(ParagraphLayoutTest, ADualBlockPastThePageBottomLeavesThePageWhole)
{
    const int text_height =
        GetGridMetrics(script).Y(script.page_height - script.margin_top - script.margin_bottom);
    Paragraph* last = script.root;
    SetParagraph(script, last, kAction, "Waves.");
    ScriptPosition position(last, 0);
    while (pen.y < text_height - 5 * Line()) {
        position = LayOut(position, 1);
        last = AddParagraph(script, last, kAction, "Waves.");
        position = ScriptPosition(last, 0);
    }
    SetParagraph(script, last, kCharacter, "ANNA");
    last->style.Change([&](ScriptStyle& changed) {
        changed.dualdialogue = true;
        changed.set_mask |= kStyleDualDialogue;
    });
    Paragraph* cue = last;
    Paragraph* speech = AddParagraph(script, cue, kDialogue, kLongSpeech);
    AddParagraph(script, speech, kCharacter, "BEN");
    const size_t cells_before = page.layout.GetCount();
    const int pen_before = pen.y;

    const ScriptPosition stopped = LayOut(position);
    EXPECT_TRUE(page.closed);
    EXPECT_EQ(stopped.paragraph, cue);
    EXPECT_EQ(stopped.offset, 0);
    EXPECT_EQ(page.layout.GetCount(), cells_before);
    EXPECT_TRUE(CellsOf(cue).empty());
    EXPECT_EQ(pen.y, pen_before);
}

TEST_F(ParagraphLayoutTest, AFinalLineFeedGetsAnEmptyLastCell)
{
    SetParagraph(script, script.root, kAction, "First line\n");
    const ScriptPosition next = LayOut(ScriptPosition(script.root, 0), 1);
    EXPECT_EQ(next.paragraph, script.root->GetNext());
    ASSERT_EQ(page.layout.GetCount(), 2u);
    EXPECT_EQ(GetCellText(page.layout[0]), "First line\n");
    EXPECT_EQ(page.layout[0].first_line, 1);
    EXPECT_TRUE(GetCellText(page.layout[1]).empty());
    EXPECT_EQ(page.layout[1].line_number, 2);
    EXPECT_EQ(page.layout[1].last_line, 1);
    EXPECT_EQ(page.layout[1].y, page.layout[0].y + Line());
    EXPECT_EQ(pen.y, 2 * Line());
    EXPECT_EQ(page.layout.Last().pen_y_after, pen.y);
}

TEST_F(ParagraphLayoutTest, SpaceBeforeIsLeftOutAtThePageTopExceptWhenContinuous)
{
    SetParagraph(script, script.root, kAction, "Top.");
    Paragraph* second = AddParagraph(script, script.root, kAction, "Below.");
    LayOutFromRoot();
    EXPECT_EQ(CellsOf(script.root).front()->y, Top());
    const double space = script.styles[kAction]->spacebefore;
    EXPECT_EQ(CellsOf(second).front()->y, Top() + Line() + static_cast<int>(Line() * space + 0.5));
    EXPECT_DOUBLE_EQ(second->page_fraction,
                     (Line() * space + Line()) /
                         GetGridMetrics(script).Y(script.page_height - script.margin_top -
                                                  script.margin_bottom));

    // A continuous view runs pages together: after the first page the top
    // of a page keeps its space.
    viewer.view_mode = 2;
    page.layout.Clear();
    page.pagenumber = 2;
    pen = wxPoint();
    LayOutFromRoot();
    EXPECT_EQ(CellsOf(script.root).front()->y, Top() + static_cast<int>(Line() * space + 0.5));
}

TEST_F(ParagraphLayoutTest, CentredAndRightAlignedLinesIgnoreTrailingSpace)
{
    SetParagraph(script, script.root, kAction, "FADE OUT. ");
    script.root->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignCentre;
        changed.set_mask |= kStyleAlign;
    });
    LayOutFromRoot();
    const ScriptStyle& action = *script.styles[kAction];
    const int column = script.layout.GetColumnWidth(action);
    const LayoutCell& cell = page.layout[0];
    const int visible = 9 * cell.char_width;
    EXPECT_EQ(cell.x, Edge(action) + static_cast<int>(column * 0.5 - visible * 0.5 + 0.5));

    Paragraph* transition = AddParagraph(script, script.root, kTransition, "CUT TO: ");
    page.layout.Clear();
    pen = wxPoint();
    LayOut(ScriptPosition(transition, 0));
    const ScriptStyle& style = *script.styles[kTransition];
    const LayoutCell& right = page.layout[0];
    EXPECT_EQ(right.x + 7 * right.char_width, Edge(style) + script.layout.GetColumnWidth(style));
}

TEST_F(ParagraphLayoutTest, JustifiedLinesEndAtTheColumnEdgeButTheLastLine)
{
    SetParagraph(script, script.root, kAction, kLongSpeech);
    script.root->style.Change([&](ScriptStyle& changed) {
        changed.align = kAlignJustify;
        changed.set_mask |= kStyleAlign;
    });
    LayOutFromRoot();
    const ScriptStyle& action = *script.styles[kAction];
    const int right_edge = Edge(action) + script.layout.GetColumnWidth(action);
    const int lines = page.layout.Last().line_number;
    ASSERT_GE(lines, 3);
    for (int line = 1; line <= lines; ++line) {
        const LayoutCell* last = nullptr;
        const LayoutCell* first = nullptr;
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            if (page.layout[i].line_number == line) {
                last = &page.layout[i];
                if (first == nullptr)
                    first = last;
            }
        }
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(first->x, Edge(action)) << line;
        const int end = last->x + static_cast<int>(TrimText(GetCellText(*last), false).length()) *
                                      last->char_width;
        if (line < lines) {
            EXPECT_EQ(end, right_edge) << line;
        } else {
            EXPECT_LT(end, right_edge) << line;
        }
    }
    // The last line is set solid: each cell follows the one before.
    for (size_t i = 1; i < page.layout.GetCount(); ++i) {
        const LayoutCell& a = page.layout[i - 1];
        const LayoutCell& b = page.layout[i];
        if (a.line_number == lines && b.line_number == lines) {
            EXPECT_EQ(b.x, a.x + a.width);
        }
    }
}

TEST_F(ParagraphLayoutTest, LayoutShowsControlCharactersAsSpacesWithoutTouchingTheText)
{
    CapturedLog log;
    const wxString stored = wxString("Tab") + wxUniChar('\t') + "here";
    SetParagraph(script, script.root, kAction, stored);
    LayOutFromRoot();
    ASSERT_EQ(page.layout.GetCount(), 1u);
    EXPECT_EQ(GetCellText(page.layout[0]), "Tab here");
    EXPECT_EQ(script.root->GetText(), stored);
    EXPECT_EQ(script.root->GetLeaf(0)->text, stored);
    // The log names the paragraph's length, never its text.
    EXPECT_EQ(log.Count("LayoutParagraph(): Caught illegal character in a paragraph of 8 characters"), 1u);
    EXPECT_EQ(log.Count("Tab"), 0u);
}

TEST_F(ParagraphLayoutTest, CellsCarryTheHighestRevisionMarkInTheirRange)
{
    SetParagraph(script, script.root, kAction, wxString(kLongSpeech));
    script.root->SetMark(5, 2, "ann");
    script.root->SetMark(8, 3, "ann");
    script.root->SetMark(static_cast<int32_t>(strlen(kLongSpeech)), 4, "ann");
    LayOutFromRoot();
    ASSERT_GE(page.layout.GetCount(), 3u);
    EXPECT_EQ(page.layout[0].revision, 3u);
    EXPECT_EQ(page.layout[1].revision, 0u);
    EXPECT_EQ(page.layout.Last().revision, 4u);  // a mark at the very end

    Paragraph* empty = AddParagraph(script, script.root, kAction, wxString());
    empty->SetMark(0, 2, "ann");
    page.layout.Clear();
    pen = wxPoint();
    LayOut(ScriptPosition(empty, 0));
    ASSERT_EQ(page.layout.GetCount(), 1u);
    EXPECT_EQ(page.layout[0].revision, 2u);
    EXPECT_EQ(page.layout[0].format->revision, 2u);
    EXPECT_TRUE(page.layout[0].format->IsSet(kStyleRevision));
}

TEST_F(ParagraphLayoutTest, ALockedPageBreakCutsTheParagraph)
{
    SetParagraph(script, script.root, kAction, kLongSpeech);
    script.pages_locked = true;
    script.root->break_at = 20;
    const ScriptPosition next = LayOut(ScriptPosition(script.root, 0), 1);
    EXPECT_EQ(next.paragraph, script.root);
    EXPECT_EQ(next.offset, 20);
    ASSERT_EQ(page.layout.GetCount(), 1u);
    EXPECT_EQ(GetCellText(page.layout[0]), wxString(kLongSpeech).Left(20));

    // The rest continues on the next page from the break.
    PageInfo next_page;
    next_page.pagenumber = 2;
    wxPoint next_pen;
    ScriptPosition rest = next;
    script.layout.LayoutParagraph(viewer.dc(), next_pen, next_page, rest, 0);
    EXPECT_EQ(next_page.layout[0].range_start.offset, 20);
    EXPECT_EQ(next_page.layout[0].first_line, 0);
    EXPECT_EQ(rest.paragraph, script.root->GetNext());
}

TEST_F(ParagraphLayoutTest, UnchangedTailIsTakenFromTheEarlierCells)
{
    SetParagraph(script, script.root, kAction, kLongSpeech);
    Paragraph* second = AddParagraph(script, script.root, kAction, kLongSpeech);
    LayOut(ScriptPosition(script.root, 0), 1);
    const size_t first_cells = page.layout.GetCount();
    const wxPoint pen_between = pen;
    LayOut(ScriptPosition(second, 0), 1);
    LayoutArray earlier;
    for (size_t i = first_cells; i < page.layout.GetCount(); ++i)
        earlier.Add(page.layout[i]);
    ASSERT_GE(earlier.GetCount(), 3u);
    const LayoutArray before = page.layout;

    page.layout.RemoveAt(first_cells, earlier.GetCount());
    pen = pen_between;
    ScriptPosition position(second, 0);
    script.layout.LayoutParagraph(viewer.dc(), pen, page, position, 0, &earlier);
    ASSERT_EQ(page.layout.GetCount(), before.GetCount());
    for (size_t i = 0; i < before.GetCount(); ++i) {
        EXPECT_EQ(GetCellText(page.layout[i]), GetCellText(before[i]));
        EXPECT_EQ(page.layout[i].line_number, before[i].line_number);
        EXPECT_EQ(page.layout[i].y, before[i].y);
    }
    // Layout stopped at the first cell it found unchanged.
    EXPECT_EQ(position, ScriptPosition(second, 0));
}

// Cells read their paragraph's text as it is now: an earlier cell is
// compared by the text it was laid out with. Here the second line keeps
// its range after two of its characters go and a short word moves up, but
// its text changed: the earlier third line must not be taken.
TEST_F(ParagraphLayoutTest, ALineOfTheSameRangeWithOtherTextIsNotTakenFromTheEarlierCells)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOutFromRoot();
    const int per_line = script.layout.GetColumnWidth(*script.styles[kAction]) / page.layout[0].char_width;
    Paragraph* p = script.root;
    p->GetLeaf(0)->text = wxString('a', per_line - 1) + " " + wxString('c', per_line - 1) + " d " +
                          wxString('e', 10);
    page.layout.Clear();
    pen = wxPoint();
    LayOutFromRoot();
    ASSERT_EQ(page.layout.GetCount(), 3u);
    ASSERT_EQ(GetCellText(page.layout[2]), "d eeeeeeeeee");
    LayoutArray earlier;
    earlier.Add(page.layout[1]);
    earlier.Add(page.layout[2]);

    p->ReplaceText(per_line, per_line + 2, wxString());
    page.layout.Clear();
    pen = wxPoint();
    ScriptPosition position(p, 0);
    script.layout.LayoutParagraph(viewer.dc(), pen, page, position, 0, &earlier);
    ASSERT_EQ(page.layout.GetCount(), 3u);
    EXPECT_EQ(page.layout[1].RangeEnd(), earlier[0].RangeEnd());
    EXPECT_EQ(GetCellText(page.layout[1]), wxString('c', per_line - 3) + " d ");
    EXPECT_EQ(GetCellText(page.layout[2]), "eeeeeeeeee");
    EXPECT_EQ(page.layout[2].end_offset, p->GetLength() - 1);
}

TEST_F(ParagraphLayoutTest, AWordSetInTwoFormatsMovesToTheNextLineWhole)
{
    SetParagraph(script, script.root, kAction, "x");
    LayOutFromRoot();
    const int per_line = script.layout.GetColumnWidth(*script.styles[kAction]) / page.layout[0].char_width;
    Paragraph* p = script.root;
    p->GetLeaf(0)->text = wxString('a', per_line - 8) + " half";
    AppendBoldRun(p, "bold tail");

    page.layout.Clear();
    pen = wxPoint();
    LayOutFromRoot();
    ASSERT_EQ(page.layout.GetCount(), 3u);
    EXPECT_EQ(GetCellText(page.layout[0]), wxString('a', per_line - 8) + " ");
    EXPECT_EQ(page.layout[0].line_number, 1);
    EXPECT_EQ(GetCellText(page.layout[1]), "half");
    EXPECT_EQ(page.layout[1].line_number, 2);
    EXPECT_EQ(page.layout[1].first_line, 0);
    EXPECT_EQ(page.layout[1].x, Edge(*script.styles[kAction]));
    EXPECT_EQ(page.layout[1].y, page.layout[0].y + Line());
    EXPECT_EQ(GetCellText(page.layout[2]), "bold tail");
    EXPECT_EQ(page.layout[2].format->weight, kWeightBold);
    EXPECT_EQ(page.layout[2].x, page.layout[1].x + page.layout[1].width);
    EXPECT_EQ(page.layout[2].line_number, 2);
    EXPECT_EQ(pen.y, 2 * Line());
}

TEST_F(ParagraphLayoutTest, TwoColumnElementsStartLevelAndCountHalf)
{
    Paragraph* left = script.root;
    SetParagraph(script, left, kAction, kLongSpeech);
    left->style.Change([&](ScriptStyle& changed) {
        changed.column = 1;
        changed.rightindent = 900;
        changed.set_mask |= kStyleColumn | kStyleRightIndent;
    });
    Paragraph* right = AddParagraph(script, left, kAction, "Short.");
    right->style.Change([&](ScriptStyle& changed) {
        changed.column = 2;
        changed.leftindent = 900;
        changed.set_mask |= kStyleColumn | kStyleLeftIndent;
    });
    Paragraph* after = AddParagraph(script, right, kAction, "Both done.");
    LayOutFromRoot();

    const std::vector<const LayoutCell*> left_cells = CellsOf(left);
    ASSERT_GE(left_cells.size(), 3u);
    const LayoutCell& right_cell = *CellsOf(right).front();
    EXPECT_EQ(right_cell.y, left_cells.front()->y);
    EXPECT_EQ(right_cell.line_number, left_cells.front()->line_number);
    EXPECT_GT(right_cell.x, left_cells.front()->x);

    const LayoutCell& below = *CellsOf(after).front();
    EXPECT_GT(below.y, left_cells.back()->y);
    EXPECT_EQ(below.line_number, left_cells.back()->line_number + 1);
    EXPECT_EQ(script.paginator->column_cursor.flag, 0);

    // Lines side by side count half a line each toward the page.
    const int text_height =
        GetGridMetrics(script).Y(script.page_height - script.margin_top - script.margin_bottom);
    EXPECT_NEAR(left->page_fraction,
                0.5 * static_cast<double>(left_cells.size() * Line()) / text_height, 1e-9);
}
