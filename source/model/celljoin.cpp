// Joining of printed cells and the visibility of breakdown tags.
#include "model/charformat.h"
#include "model/layoutcell.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "records/printoptions.h"

namespace {

// The right cell's format takes the left cell's revision and author, with
// the set-mask following what it now holds.
void TakeRevision(ScriptStyle& right, const ScriptStyle& left)
{
    right.SetRevision(left.revision);
    right.revision_by = left.revision_by;
    if (right.revision_by.empty())
        right.set_mask &= ~kStyleRevisionBy;
    else
        right.set_mask |= kStyleRevisionBy;
}

void TakeMaskBit(ScriptStyle& right, const ScriptStyle& left, uint32_t bit)
{
    right.set_mask = (right.set_mask & ~bit) | (left.set_mask & bit);
}

}  // namespace

bool ScriptLayout::FindVisibleTagCategory(const wxString& label, const wxString& category,
                                          int& index) const
{
    return FindVisibleTagCategoryIn(m_script.tag_categories, label, category, index);
}

void ScriptLayout::JoinAdjacentCells(LayoutArray& cells, const PrintOptions& options) const
{
    size_t j = 0;
    while (j + 1 < cells.GetCount()) {
        LayoutCell& left = cells[j];
        LayoutCell& right = cells[j + 1];
        if (left.size_fixed || right.size_fixed || left.x + left.width != right.x) {
            ++j;
            continue;
        }
        // The right cell takes what the output does not show from the left
        // one, and keeps it whether or not the two join.
        const ScriptStyle& shown = left.format;
        ScriptStyle format = right.format;
        if (!IsRevisionVisible(shown.revision, 0) && !IsRevisionVisible(format.revision, 0))
            TakeRevision(format, shown);
        if (options.black_and_white) {
            format.color = shown.color;
            TakeMaskBit(format, shown, kStyleColour);
        }
        if (options.black_and_white || !options.include_highlighting) {
            format.bgcolor = shown.bgcolor;
            TakeMaskBit(format, shown, kStyleBackground);
        }
        if (!(format == right.format.get()))
            right.format = SharedStyle::Make(format);
        // A cell shows one stretch of one paragraph: cells of two
        // paragraphs stay apart, and added text (of none) joins the
        // stretch of the cell beside it.
        const Paragraph* left_paragraph = left.range_start.paragraph;
        const Paragraph* right_paragraph = right.range_start.paragraph;
        if (!(shown == format) ||
            (left_paragraph != nullptr && right_paragraph != nullptr && left_paragraph != right_paragraph)) {
            ++j;
            continue;
        }
        // The joined cell reads its run while both halves did and the run
        // holds them both; otherwise it keeps the joined text.
        const wxString joined = GetCellText(left) + GetCellText(right);
        left.width += right.width;
        if (left_paragraph == right_paragraph)
            left.end_offset = right.end_offset;
        if (left.shows_run == 0 || right.shows_run == 0 || GetCellText(left) != joined)
            SetCellText(left, joined);
        cells.RemoveAt(j + 1);
    }
}
