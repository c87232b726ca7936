#include "model/layoutcell.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

LayoutCell Cell(const wxString& text)
{
    LayoutCell cell;
    cell.text = text;
    return cell;
}

wxString Texts(const LayoutArray& cells)
{
    wxString out;
    for (size_t i = 0; i < cells.GetCount(); ++i)
        out << cells[i].text << (i + 1 < cells.GetCount() ? "," : "");
    return out;
}

}  // namespace

TEST(LayoutCell, NewCellIsATextCellWithNothingElse)
{
    const LayoutCell cell;
    EXPECT_TRUE(cell.text.empty());
    EXPECT_EQ(cell.range_start.paragraph, nullptr);
    EXPECT_EQ(cell.format->owner, nullptr);
    EXPECT_FALSE(cell.format->IsBuiltin());
    EXPECT_EQ(cell.text_cell, 1);
    EXPECT_EQ(cell.fixed_pitch + cell.size_fixed + cell.first_line + cell.last_line, 0);
    EXPECT_EQ(cell.x + cell.y + cell.width + cell.height + cell.line_number, 0);
}

TEST(LayoutArray, AddInsertRemoveKeepOrderAndCopies)
{
    LayoutArray cells;
    LayoutCell a = Cell("a");
    cells.Add(a);
    a.text = "changed";
    EXPECT_EQ(cells[0].text, "a");  // the list holds its own copy

    cells.Add(Cell("d"), 2);
    cells.Insert(Cell("b"), 1);
    cells.Insert(Cell("z"), 99);  // past the end: appended
    EXPECT_EQ(Texts(cells), "a,b,d,d,z");
    EXPECT_EQ(cells.Last().text, "z");

    cells.RemoveAt(2, 2);
    EXPECT_EQ(Texts(cells), "a,b,z");
    cells.RemoveAt(1, 100);  // clamped
    EXPECT_EQ(Texts(cells), "a");
    cells.RemoveAt(5);  // nothing there
    EXPECT_EQ(cells.GetCount(), 1u);

    LayoutArray copy = cells;
    copy[0].text = "other";
    EXPECT_EQ(cells[0].text, "a");
    cells.Clear();
    EXPECT_TRUE(cells.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 1u);
}

TEST(LayoutArray, LayingOutAgainReusesCellStorage)
{
    LayoutArray cells;
    for (int i = 0; i < 3; ++i)
        cells.Add(Cell(wxString('x', 40)));
    const LayoutCell* first = &cells[0];
    const LayoutCell* third = &cells[2];

    cells.Clear();
    cells.Add(Cell("again"));
    EXPECT_EQ(&cells[0], first);  // the same cell object, assigned over
    cells.Add(Cell("and"));
    cells.Add(Cell("again"));
    EXPECT_EQ(&cells[2], third);

    // Removed cells become storage for the next additions, and cells that
    // stay keep their addresses.
    const LayoutCell* kept = &cells[2];
    cells.RemoveAt(0, 2);
    EXPECT_EQ(&cells[0], kept);
    cells.AddSlot().text = "slot";
    EXPECT_EQ(Texts(cells), "again,slot");
    cells.RemoveLast();
    EXPECT_EQ(Texts(cells), "again");
}

// Cells inserted and removed in the middle turn the kept storage about;
// after clearing, the page is filled again from the same cells, each once.
TEST(LayoutArray, ClearedListReusesEveryCellOnce)
{
    LayoutArray cells;
    for (int i = 0; i < 20; ++i)
        cells.Add(Cell(wxString::Format("%d", i)));
    cells.Insert(Cell("in"), 3, 2);
    cells.Insert(Cell("front"), 0);
    cells.RemoveAt(10, 4);
    cells.Insert(Cell("late"), 7);
    cells.Add(Cell("end"));
    std::set<const LayoutCell*> made;
    for (size_t i = 0; i < cells.GetCount(); ++i)
        made.insert(&cells[i]);

    cells.Clear();
    const size_t slots = 20 + 2 + 1 + 1 + 1;
    for (size_t i = 0; i < slots; ++i)
        cells.Add(Cell(wxString::Format("again %zu", i)));
    std::set<const LayoutCell*> reused;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        EXPECT_EQ(cells[i].text, wxString::Format("again %zu", i));
        reused.insert(&cells[i]);
    }
    EXPECT_EQ(reused.size(), slots);
    for (const LayoutCell* cell : made)
        EXPECT_EQ(reused.count(cell), 1u);
}

// A page's cells outgrow several blocks of storage: cells keep their
// addresses as more are added and when the list moves, and a list moved
// from or compacted holds what it should.
TEST(LayoutArray, CellsKeepTheirAddressesAsAPageGrowsAndMoves)
{
    LayoutArray cells;
    cells.Add(Cell("0"));
    const LayoutCell* first = &cells[0];
    for (int i = 1; i < 100; ++i)
        cells.Add(Cell(wxString::Format("%d", i)));
    EXPECT_EQ(&cells[0], first);
    const LayoutCell* last = &cells.Last();

    LayoutArray moved(std::move(cells));
    EXPECT_EQ(&moved[0], first);
    EXPECT_EQ(&moved.Last(), last);
    LayoutArray target;
    target.Add(Cell("old"));
    target = std::move(moved);
    EXPECT_EQ(&target[0], first);
    EXPECT_EQ(target[99].text, "99");

    cells.Add(Cell("new"));
    EXPECT_EQ(Texts(cells), "new");
    target.RemoveAt(2, 97);
    target.Shrink();
    EXPECT_EQ(Texts(target), "0,1,99");
    target.Add(Cell("100"));
    EXPECT_EQ(Texts(target), "0,1,99,100");
}
