// The navigator's rows: one per scene start (a Scene Heading or an act
// break) in script order, nested by outline level, and in the synopsis views
// one more per other paragraph that carries a synopsis. Also the arithmetic
// of the list built on them that needs no window: running time, scrolling,
// the scenes a selection of rows covers, and where dragged rows would land.
// The rows hold raw paragraph pointers and are good only until the next
// change of the script's paragraphs.
#pragma once

#include "model/position.h"

#include <cstdint>
#include <vector>

class Paragraph;
class Screenplay;

struct NavigatorItem {
    Paragraph* paragraph = nullptr;
    bool scene_row = true;  // false for a synopsis row
    bool folder = false;    // the next scene row lies deeper
    bool act = false;       // the effective style is an act break
    int32_t level = 0;      // a synopsis row: the level of the scene above it
    int32_t page = 0;       // the page sequence number; 0 before pagination
};

using NavigatorRows = std::vector<NavigatorItem>;

// The navigator's view modes and timing choices, as the document stores
// them.
enum NavigatorViewMode : int32_t {
    kNavigatorScenesOnly = 0,
    kNavigatorScenesAndContent = 1,
    kNavigatorScenesAndSynopsis = 2,
    kNavigatorSynopsisFirst = 3,
};
enum NavigatorTiming : int32_t {
    kNavigatorNoTiming = 0,
    kNavigatorPageCount = 1,
    kNavigatorSceneDuration = 2,
};

// A span of rows, top to bottom; -1 when unset.
struct RowSpan {
    int top = -1;
    int bottom = -1;
    bool operator==(const RowSpan& other) const = default;
};

struct NavigatorBuild {
    NavigatorRows rows;
    uint32_t total_seconds = 0;
    // The rows of the scenes that hold the two ends of the range asked to
    // be selected; -1 where not found.
    RowSpan select;
};

// Whole seconds of a stretch of text of `fraction` pages: its eighths of a
// page (rounded, at least 1) at 60 seconds a page.
uint32_t SecondsOfPageFraction(double fraction);

// Builds the rows from the chain that starts at first in one pass, and sets
// every scene start's folder flag (has_outline_children) to its row's.
// select: the range whose scenes' rows to report; a range that ends at the
// very start of a paragraph does not take that paragraph's row in.
NavigatorBuild BuildNavigatorRows(const Screenplay& screenplay, Paragraph* first, int32_t view_mode,
                                  ScriptRange select);

// ---- Scrolling. R is the row height, V the client height, n the row
// count; offsets are in pixels from the top of row 0.

// The offset kept in range: the last row may end at the bottom edge but no
// further.
int ClampNavigatorScroll(int offset, int n, int V, int R);
// The current row clamped into range and the offset that shows it fully.
struct CurrentAndOffset {
    int current;
    int offset;
};
CurrentAndOffset EnsureRowVisible(int current, int offset, int n, int V, int R);
// The first and last row at least partly (or, with fully, wholly) in view,
// not past the last row; last < first when none.
RowSpan VisibleRows(int offset, int n, int V, int R, bool fully);

// ---- Selections of rows.

// The rows of a selection: none without a current row, the current row
// without an anchor, else everything between the two.
RowSpan SelectedRows(int current, int anchor);
// The selection grown over the deeper rows of selected folders and the
// synopsis rows of selected scenes; a single row only with even_single.
RowSpan ExpandSelection(const NavigatorRows& rows, RowSpan span, bool even_single);
// The script range of one scene, or with folder of a scene and every deeper
// scene after it.
ScriptRange NavigatorItemRange(const Screenplay& screenplay, Paragraph* p, bool folder);
// The script range that the rows of the span cover.
ScriptRange NavigatorSelectedRange(const Screenplay& screenplay, const NavigatorRows& rows, RowSpan span);
// Both ends are in a script and the start comes first.
bool IsForwardRange(const ScriptRange& range);

// ---- Dropping dragged rows.

struct DropFeedback {
    int row = -1;      // the row above which the drop line is drawn
    int folder_first = -1;  // the folder that would take the rows in
    int folder_last = -1;   // and the last row of its subtree
};

// Where a drag held at (x, y) of the list (scrolled by offset) would land.
// dragged: the dragged rows; current: the list's current row; previous:
// the feedback of the last tick, whose folder stays when the pointer only
// went back left of the press at the top level. L is the indent per level.
DropFeedback FindDropPlace(const Screenplay& screenplay, const NavigatorRows& rows, int x, int y, int offset,
                           int V, int R, int L, int press_x, RowSpan dragged, int current,
                           const DropFeedback& previous);

struct DropTarget {
    bool accepted = false;
    ScriptPosition position;
    int32_t level = 0;
};

// What a drop at the feedback does: where the scenes go and the outline
// level the first of them takes; refused when it would change nothing or
// put them under a shallower scene than the drop row. selected: the
// dragged rows before they were grown over folders.
DropTarget ResolveDrop(const NavigatorRows& rows, const DropFeedback& feedback, RowSpan selected);
