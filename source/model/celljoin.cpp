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
        if (!IsRevisionVisible(left.format.revision, 0) &&
            !IsRevisionVisible(right.format.revision, 0))
            TakeRevision(right.format, left.format);
        if (options.black_and_white) {
            right.format.color = left.format.color;
            TakeMaskBit(right.format, left.format, kStyleColour);
        }
        if (options.black_and_white || !options.include_highlighting) {
            right.format.bgcolor = left.format.bgcolor;
            TakeMaskBit(right.format, left.format, kStyleBackground);
        }
        if (!(left.format == right.format)) {
            ++j;
            continue;
        }
        left.text += right.text;
        left.width += right.width;
        left.range_end = right.range_end;
        cells.RemoveAt(j + 1);
    }
}
