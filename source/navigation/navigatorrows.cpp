#include "navigation/navigatorrows.h"

#include "model/paragraph.h"
#include "model/screenplay.h"

#include <algorithm>

namespace {

bool ValidRow(const NavigatorRows& rows, int row)
{
    return row >= 0 && row < static_cast<int>(rows.size());
}

// The last row of the subtree of scene row f: every following row up to the
// next scene row that is not deeper than f.
int SubtreeEnd(const NavigatorRows& rows, int f)
{
    const int n = static_cast<int>(rows.size());
    int end = f;
    for (int k = f + 1; k < n; ++k) {
        if (rows[k].scene_row && rows[k].level <= rows[f].level)
            break;
        end = k;
    }
    return end;
}

}  // namespace

uint32_t SecondsOfPageFraction(double fraction)
{
    const uint32_t eighths = std::max<uint32_t>(1, static_cast<uint32_t>(fraction * 8.0 + 0.5));
    return eighths * 60 / 8;
}

NavigatorBuild BuildNavigatorRows(const Screenplay& screenplay, Paragraph* first, int32_t view_mode,
                                  ScriptRange select)
{
    NavigatorBuild build;
    // A range that ends at the very start of a paragraph ends with the
    // paragraph before it.
    if (select.start.IsValid() && select.end.paragraph != nullptr &&
        select.end.paragraph != select.start.paragraph && select.end.offset == 0 &&
        select.end.paragraph->GetPrevious() != nullptr) {
        Paragraph* previous = select.end.paragraph->GetPrevious();
        select.end = ScriptPosition(previous, previous->GetLength());
    }
    const Paragraph* select_start = select.start.IsValid() ? select.start.paragraph : nullptr;
    const Paragraph* select_end = select_start != nullptr ? select.end.paragraph : nullptr;
    const bool synopsis_rows = view_mode == kNavigatorScenesAndSynopsis || view_mode == kNavigatorSynopsisFirst;

    NavigatorRows& rows = build.rows;
    int last_scene = -1;
    int32_t level = 0;
    double fraction = 0.0;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (screenplay.StartsScene(p)) {
            level = p->outline_level;
            if (last_scene >= 0) {
                NavigatorItem& above = rows[last_scene];
                above.folder = above.level < level;
                above.paragraph->has_outline_children = above.folder;
            }
            NavigatorItem row;
            row.paragraph = p;
            row.act = screenplay.ResolveStyle(p->style).actbreak;
            row.level = p->outline_level;
            row.page = p->page;
            rows.push_back(row);
            last_scene = static_cast<int>(rows.size()) - 1;
            if (fraction > 0.0) {
                build.total_seconds += SecondsOfPageFraction(fraction);
                fraction = 0.0;
            }
        } else if (synopsis_rows && p->has_synopsis) {
            p->has_outline_children = false;
            NavigatorItem row;
            row.paragraph = p;
            row.scene_row = false;
            row.level = level;
            row.page = p->page;
            rows.push_back(row);
        }
        fraction += p->GetPageFraction();
        const int last = static_cast<int>(rows.size()) - 1;
        if (p == select_start && last >= 0)
            build.select.top = last;
        if (p == select_end && build.select.top >= 0 && build.select.top <= last)
            build.select.bottom = last;
    }
    if (last_scene >= 0)
        rows[last_scene].paragraph->has_outline_children = false;
    if (fraction > 0.0)
        build.total_seconds += SecondsOfPageFraction(fraction);
    return build;
}

// ---- Scrolling

int ClampNavigatorScroll(int offset, int n, int V, int R)
{
    if (R <= 0)
        return std::max(0, offset);
    const int largest = R * (n - V / R);
    if (largest < offset)
        offset = largest;
    return std::max(0, offset);
}

CurrentAndOffset EnsureRowVisible(int current, int offset, int n, int V, int R)
{
    current = std::min(std::max(current, 0), n - 1);
    const int y = current * R;
    if (y < offset) {
        offset = y;
    } else if (V + offset < y + R && R > 0) {
        const int e = y + R - V;
        offset = e - e % R + R;
    }
    return {current, offset};
}

RowSpan VisibleRows(int offset, int n, int V, int R, bool fully)
{
    if (R <= 0)
        return {0, -1};
    int first = offset / R;
    int last = first + V / R;
    if (fully) {
        if (first * R < offset)
            ++first;
        if ((last + 1) * R > V + offset)
            --last;
    }
    return {first, std::min(last, n - 1)};
}

// ---- Selections of rows

RowSpan SelectedRows(int current, int anchor)
{
    if (current < 0)
        return {};
    if (anchor < 0)
        return {current, current};
    return {std::min(anchor, current), std::max(anchor, current)};
}

RowSpan ExpandSelection(const NavigatorRows& rows, RowSpan span, bool even_single)
{
    const int n = static_cast<int>(rows.size());
    if (span.top < 0 || span.top >= n || (span.top == span.bottom && !even_single) || span.bottom < span.top)
        return span;
    span.bottom = std::min(span.bottom, n - 1);
    for (int k = span.top; k <= span.bottom; ++k) {
        const NavigatorItem& row = rows[k];
        if (row.folder) {
            for (int j = k + 1; j < n && rows[j].level > row.level; ++j)
                span.bottom = std::max(span.bottom, j);
        } else if (row.scene_row) {
            for (int j = k + 1; j < n; ++j) {
                if (!rows[j].scene_row && j > span.bottom)
                    span.bottom = j;
                else if (row.level >= rows[j].level)
                    break;
            }
        }
    }
    return span;
}

ScriptRange NavigatorItemRange(const Screenplay& screenplay, Paragraph* p, bool folder)
{
    if (p == nullptr)
        return {};
    Paragraph* start = screenplay.GetSceneStart(p);
    if (start == nullptr)
        start = screenplay.root;
    if (start == nullptr)
        return {};
    Paragraph* last = start;
    for (Paragraph* next = last->GetNext(); next != nullptr; next = next->GetNext()) {
        if (screenplay.StartsScene(next) && !(folder && next->outline_level > p->outline_level))
            break;
        last = next;
    }
    return {ScriptPosition(start, 0), ScriptPosition(last, last->GetLength())};
}

ScriptRange NavigatorSelectedRange(const Screenplay& screenplay, const NavigatorRows& rows, RowSpan span)
{
    ScriptRange range;
    if (span.top < 0)
        return range;
    const int bottom = std::min(span.bottom, static_cast<int>(rows.size()) - 1);
    for (int k = span.top; k <= bottom; ++k) {
        const NavigatorItem& row = rows[k];
        if (!range.start.IsValid())
            range = {ScriptPosition(row.paragraph, 0), ScriptPosition(row.paragraph, row.paragraph->GetLength())};
        const ScriptPosition end = row.scene_row
                                       ? NavigatorItemRange(screenplay, row.paragraph, row.folder).end
                                       : ScriptPosition(row.paragraph, row.paragraph->GetLength());
        if (end.paragraph == nullptr)
            continue;
        if (end.paragraph->index > range.end.paragraph->index ||
            (end.paragraph == range.end.paragraph && end.offset > range.end.offset))
            range.end = end;
    }
    return range;
}

bool IsForwardRange(const ScriptRange& range)
{
    const Paragraph* start = range.start.paragraph;
    const Paragraph* end = range.end.paragraph;
    if (start == nullptr || end == nullptr || !start->IsInDocument() || !end->IsInDocument())
        return false;
    return start->index < end->index || (start == end && range.start.offset < range.end.offset);
}

// ---- Dropping

DropFeedback FindDropPlace(const Screenplay& screenplay, const NavigatorRows& rows, int x, int y, int offset,
                           int V, int R, int L, int press_x, RowSpan dragged, int current,
                           const DropFeedback& previous)
{
    DropFeedback feedback;
    if (R <= 0 || L <= 0)
        return feedback;
    const int n = static_cast<int>(rows.size());
    int r = (R / 2 + y + offset) / R;
    if (R * r - offset < 0)
        ++r;
    else if (R * r - offset > V)
        --r;
    if (r > 0) {
        while (r < n && !screenplay.StartsScene(rows[r].paragraph))
            ++r;
    }
    feedback.row = r;
    if (r <= 0 || r > n)
        return feedback;

    const int column = x / L;
    int first_candidate = -1;
    int taken = -1;
    int taken_end = -1;
    for (int f = r - 1; f >= 0; --f) {
        const NavigatorItem& row = rows[f];
        if (!row.scene_row || (f >= dragged.top && f <= dragged.bottom))
            continue;
        const bool has_children = f + 1 < n && rows[f + 1].level > row.level;
        if (column <= row.level && !has_children)
            continue;
        const int end = SubtreeEnd(rows, f);
        const bool first = first_candidate < 0;
        if (first)
            first_candidate = f;
        if (column > row.level || (first && r > f && r <= end)) {
            taken = f;
            taken_end = end;
            break;
        }
    }
    if (taken < 0)
        return feedback;

    bool keep = true;
    const int top_level = ValidRow(rows, dragged.top) ? rows[dragged.top].level : -1;
    // A pointer that has not moved a level to the right keeps a folder only
    // where the rows already sit in it or it already has children.
    if (x - press_x < L)
        keep = top_level == rows[taken].level + 1 || (taken + 1 < n && rows[taken + 1].level != rows[taken].level);
    if (keep && taken <= dragged.top && dragged.bottom <= taken_end && top_level == rows[taken].level + 1)
        keep = false;
    if (keep) {
        feedback.folder_first = taken;
        feedback.folder_last = taken_end;
    }
    if (taken == current - 1 && (r == n || rows[r].level == 0) && rows[taken].level == 0 && x < press_x) {
        feedback.folder_first = previous.folder_first;
        feedback.folder_last = previous.folder_last;
    }
    return feedback;
}

DropTarget ResolveDrop(const NavigatorRows& rows, const DropFeedback& feedback, RowSpan selected)
{
    DropTarget target;
    const int n = static_cast<int>(rows.size());
    const int r = feedback.row;
    if (n == 0 || !ValidRow(rows, selected.top))
        return target;
    int32_t level = ValidRow(rows, r) ? rows[r].level : 0;
    if (ValidRow(rows, feedback.folder_first))
        level = rows[feedback.folder_first].level + 1;
    const RowSpan grown = ExpandSelection(rows, selected, true);
    if (r < grown.top || r > grown.bottom) {
        if (r >= 0 && r < n) {
            if (level < rows[r].level)
                return target;
            target.position = ScriptPosition(rows[r].paragraph, 0);
        } else if (r == n) {
            if (r == selected.bottom + 1) {
                target.position = ScriptPosition(rows[selected.top].paragraph, 0);
            } else {
                Paragraph* last = rows[n - 1].paragraph;
                while (last->GetNext() != nullptr)
                    last = last->GetNext();
                target.position = ScriptPosition(last, last->GetLength());
            }
        } else {
            return target;
        }
    } else {
        if (level == rows[grown.top].level || (r < n && level < rows[r].level))
            return target;
        target.position = ScriptPosition(rows[grown.top].paragraph, 0);
    }
    target.accepted = true;
    target.level = level;
    return target;
}
