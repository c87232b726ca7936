// LayoutCell and LayoutArray: a laid-out page is a list of cells, each a
// piece of one line of one paragraph in one character format, with its
// place in the script (which its text is read from), its rectangle and
// line metrics in pixels of the layout grid (from the page's top-left
// corner, margins included) and the flags that page layout and painting
// need.
#pragma once

#include "model/position.h"
#include "model/runtext.h"
#include "model/scriptstyle.h"
#include "model/sharedstyle.h"
#include "model/styletext.h"

#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class ObjectPool;
class Paragraph;

// A number kept in 16 bits among a page's cells: a value past the type's
// range stays at its nearest end.
template <typename T>
class CellNumber {
public:
    CellNumber() = default;
    CellNumber(int32_t value) : m_value(Clamp(value)) {}
    operator int32_t() const { return m_value; }
    CellNumber& operator+=(int32_t value) { return *this = m_value + value; }

private:
    static T Clamp(int32_t value)
    {
        return static_cast<T>(std::clamp<int32_t>(value, std::numeric_limits<T>::min(),
                                                  std::numeric_limits<T>::max()));
    }
    T m_value = 0;
};

// A count of lines. A page holds far fewer lines; only a paragraph laid
// out whole on its first page runs past them before the page is cut to
// what fits, and those lines stay at the largest count, where the
// paginator's tests (first line, second line, more than one) still read
// them right.
using CellLineCount = CellNumber<uint16_t>;
// A font's measure in pixels of the layout grid, which has the view's
// resolution: a few dozen, an image's height at most a page's.
using CellMetric = CellNumber<int16_t>;

struct LayoutCell {
    // The text the cell shows when it does not show its paragraph's
    // characters (shows_run is 0): added cells (MORE, CONT'D, numbers,
    // marks) and text the layout shows otherwise than it is stored
    // (capitals, control characters as spaces). Read it through
    // GetCellText, never directly.
    StyleText own_text;
    // First character. A cell shows one stretch of one paragraph, so its
    // last character is an offset into the same paragraph: end_offset sits
    // in the room the position leaves after its offset.
    [[no_unique_address]] ScriptPosition range_start;
    int32_t end_offset = 0;       // last character, inclusive
    // The run's format laid over the element style, shared with every
    // cell of that format (from the screenplay's ScriptLayout::cell_formats).
    SharedStyle format;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t slot_top = 0;         // y where the line's slot begins
    int32_t pen_y_after = 0;      // layout pen's y (without the top margin)
    uint32_t revision = 0;        // highest revision mark inside the range
    // A hash of the shown text as laid out, which layout compares when it
    // reuses the cells of an earlier layout of a paragraph whose text has
    // changed since.
    uint32_t text_hash = 0;
    CellMetric height;            // of a space in the cell's font (image: its height)
    CellMetric line_height;       // the advance the cell asks of its line
    CellMetric descent;
    CellMetric external_leading;
    CellMetric char_width;        // width of one space in the cell's font
    CellLineCount line_index;     // 1-based, within one paragraph layout run
    CellLineCount line_number;    // 1-based, on the page
    uint8_t first_line : 1 = 0;   // first line of a paragraph laid out from its start
    uint8_t last_line : 1 = 0;    // last cell of its paragraph
    // 1: the cell shows its paragraph's characters from range_start to
    // end_offset as they are stored, and own_text is empty.
    uint8_t shows_run : 1 = 0;
    uint8_t dual_column : 2 = 0;  // 0 none, 1 left, 2 right
    uint8_t fixed_pitch : 1 = 0;  // measured on the fixed-pitch path
    uint8_t text_cell : 1 = 1;    // 0 for added cells (MORE, CONT'D, numbers)
    uint8_t size_fixed : 1 = 0;   // width and height are final (images)

    // The last character as a position (null with range_start).
    ScriptPosition RangeEnd() const { return ScriptPosition(range_start.paragraph, end_offset); }

    // Empty for every cell but an image's.
    const wxString& ImageName() const { return LabelOf(CellLabel::kImage); }
    // The left-out locked element number a placeholder cell stands for
    // (empty for every other cell).
    const wxString& OmittedLabel() const { return LabelOf(CellLabel::kOmitted); }
    void SetImageName(const StyleText& name) { SetLabel(CellLabel::kImage, name); }
    void SetOmittedLabel(const StyleText& text) { SetLabel(CellLabel::kOmitted, text); }
    void ClearLabel() { SetLabel(CellLabel::kNone, StyleText()); }

private:
    // What the label holds: an image cell's picture, or the number a
    // placeholder cell stands for. No cell is both.
    enum class CellLabel : uint8_t { kNone, kImage, kOmitted };

    uint8_t m_label_kind : 2 = 0;  // a CellLabel
    // Empty in nearly every cell: a pointer.
    StyleText m_label;

    const wxString& LabelOf(CellLabel kind) const
    {
        static const wxString none;
        return m_label_kind == static_cast<uint8_t>(kind) ? m_label.str() : none;
    }
    void SetLabel(CellLabel kind, const StyleText& text)
    {
        m_label = text;
        m_label_kind = static_cast<uint8_t>(kind);
    }
};

// Cells are many: the layout above is kept at this size.
static_assert(sizeof(LayoutCell) <= 88);

// The characters a cell shows, without a copy: its own text or a stretch
// of its paragraph's run, in the run's width. Valid while the cell and the
// paragraph's text stay as they are.
using CellChars = TextSpan;

// The text the cell shows. Safe on any cell, also one of a page not laid
// out since its script changed: a cell whose paragraph no longer exists
// shows nothing, and one whose paragraph's text changed shows what its
// range holds now, cut to the run that holds its first character.
wxString GetCellText(const LayoutCell& cell);
CellChars GetCellChars(const LayoutCell& cell);
// The same for a cell made by the layout that is running, whose paragraph
// exists for certain: no look-up of the paragraph.
CellChars GetLaidOutCellChars(const LayoutCell& cell);
// Gives the cell a text of its own to show.
void SetCellText(LayoutCell& cell, const wxString& text);
// Makes a cell that shows its paragraph's characters from range_start to
// end_offset show them; where layout shows them otherwise (shown, the
// paragraph's whole text as layout shows it), the cell keeps that text as
// its own.
void SetCellTextFromRun(LayoutCell& cell, const wxString& shown);
// For layout, on a cell whose paragraph exists: cuts the shown text to its
// first count characters, or drops them, with the range following.
void TruncateCellText(LayoutCell& cell, size_t count);
void RemoveCellTextStart(LayoutCell& cell, size_t count);
// The hash kept in text_hash of the characters: the same for the same
// characters in either width.
uint32_t HashCellText(const CellChars& chars);

// The cells of one page, in order. The list owns its cells; adding always
// stores copies. Cells keep their address while they stay in the list.
//
// Storage is reused: cells that are removed or cleared are kept aside and
// assigned over when cells are added again, so laying a page out again
// reuses the cells and formats of its earlier layout instead of allocating
// afresh. Cells are made in blocks, side by side in memory, so
// that a page's cells are a few allocations to make and to free rather
// than one each. Blocks come from pools, so that the blocks of a closed
// script's pages serve the next script's pages instead of going back to
// the system and being faulted in afresh.
class LayoutArray {
public:
    LayoutArray() = default;
    ~LayoutArray();
    LayoutArray(const LayoutArray& other);
    LayoutArray& operator=(const LayoutArray& other);
    LayoutArray(LayoutArray&& other) noexcept;
    LayoutArray& operator=(LayoutArray&& other) noexcept;

    size_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // index < GetCount().
    LayoutCell& Item(size_t index) { return *m_cells[index]; }
    const LayoutCell& Item(size_t index) const { return *m_cells[index]; }
    LayoutCell& operator[](size_t index) { return *m_cells[index]; }
    const LayoutCell& operator[](size_t index) const { return *m_cells[index]; }
    // The list is not empty.
    LayoutCell& Last() { return *m_cells[m_count - 1]; }
    const LayoutCell& Last() const { return *m_cells[m_count - 1]; }

    // Appends copies (n of them) of the cell and returns the last one added.
    LayoutCell& Add(const LayoutCell& cell, size_t n = 1);
    // Inserts n copies before index (at the end for index == count).
    void Insert(const LayoutCell& cell, size_t index, size_t n = 1);
    // Removes count cells from index (clamped to the list).
    void RemoveAt(size_t index, size_t count = 1);
    // Appends a cell slot as it was last used (a new cell when none is
    // kept): the caller sets every field. For layout, which fills each cell
    // anyway and reuses the slot's format.
    LayoutCell& AddSlot() { return NextSlot(); }
    // Removes the last cell (the list is not empty).
    void RemoveLast() { --m_count; }
    // Removes every cell.
    void Clear() { m_count = 0; }
    // Drops the kept storage as well; the cells may move.
    void Shrink();

private:
    struct Block;

    // The first m_count entries are the cells; the rest is kept storage.
    // Every entry is a made cell inside one of the blocks.
    std::vector<LayoutCell*> m_cells;
    size_t m_count = 0;
    // The newest block, which links to the older ones.
    Block* m_blocks = nullptr;

    LayoutCell& NextSlot();
    LayoutCell* MakeCell();
    void Release() noexcept;
    // The pool of blocks of the capacity (a power of two up to the largest).
    static ObjectPool& BlockPool(size_t capacity);
};

// A stretch of one paragraph being laid out: offsets of its first and last
// character, both included (start > end: used up).
struct LayoutRange {
    Paragraph* paragraph = nullptr;
    int32_t start = 0;
    int32_t end = -1;
};
