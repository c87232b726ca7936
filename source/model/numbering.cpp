#include "model/numbering.h"

#include "foundation/charclass.h"
#include "foundation/numberlabel.h"
#include "model/fields.h"
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"

#include <wx/dc.h>

#include <algorithm>

void ClearLabels(wxArrayString& labels, size_t n)
{
    if (labels.size() != n) {
        labels.assign(n, wxString());
        return;
    }
    for (size_t k = 0; k < n; ++k)
        labels[k].clear();
}

int32_t ScriptLayout::AddNumberCells(wxDC& dc, PageInfo* page, int32_t idx, const wxArrayString& labels,
                                     const ScriptStyle* style, const wxFont& font, int32_t i)
{
    LayoutArray& cells = page->layout;
    if (idx < 0 || static_cast<size_t>(idx) >= m_script.styles.size() || i < 0 ||
        static_cast<size_t>(i) >= cells.GetCount())
        return 0;
    const ScriptStyle& numbering = *m_script.styles[static_cast<size_t>(idx)];
    const GridMetrics grid = GetGridMetrics(m_script);
    LayoutCell cell;
    SetCellText(cell, FormatElementNumberCell(numbering.number_format, idx, labels));
    // Measuring goes by the font alone: the format loses its underline
    // where it is kept, without a copy of its own.
    PrepareExtraCell(dc, cell, *style, font);
    cell.format = cell_formats.Changed(cell.format, [](ScriptStyle& format) {
        format.underline = 0;
        format.set_mask |= kStyleUnderline;
    });
    {
        const LayoutCell& element = cells[static_cast<size_t>(i)];
        cell.y = element.y;
        cell.descent = element.descent;
        cell.external_leading = element.external_leading;
        cell.line_number = element.line_number;
        cell.dual_column = element.dual_column;
    }
    const int d = cell.dual_column;
    const int col = cells[static_cast<size_t>(i)].format->column;
    const int element_indent = cells[static_cast<size_t>(i)].format->leftindent;
    const int sp = cell.char_width;
    const int w = cell.width;
    int32_t added = 0;
    if ((numbering.number_position & 1) != 0) {
        const int e = d == 0 ? style->leftindent : 0;
        int f = d == 0 ? 2 : 1;
        int x = grid.X(m_script.margin_left);
        if (col == 2) {
            x = grid.X(m_script.margin_left) + grid.X(element_indent) - sp - w;
            f = 1;
        } else if (style->leftindent < 127 || d != 0) {
            x = grid.X(m_script.margin_left) - (f * sp + w);
        }
        if (x + f * sp + w > grid.X(m_script.margin_left + e))
            x = grid.X(m_script.margin_left + e) - f * sp - w;
        x = std::max(x, 2 * sp);
        if (d == 2)
            x += grid.X(static_cast<int>(
                0.525 * (m_script.page_width - m_script.margin_right - m_script.margin_left)));
        cell.x = x;
        cells.Insert(cell, static_cast<size_t>(i));
        AdjustCellRange(page, i, 1);
        ++i;
        ++added;
    }
    if ((numbering.number_position & 2) != 0 && d == 0) {
        cell.x = grid.X(m_script.page_width - style->rightindent - m_script.margin_right) + 2 * sp;
        cells.Insert(cell, static_cast<size_t>(i));
        AdjustCellRange(page, i, 1);
        ++added;
    }
    return added;
}

namespace {

// The index of the style with that name, any case; -1 when none.
int32_t FindStyleNoCase(const ScriptStyleArray& styles, const wxString& name)
{
    const wxString lower = LowerCase(name);
    for (size_t k = 0; k < styles.size(); ++k) {
        if (LowerCase(styles[k]->name) == lower)
            return static_cast<int32_t>(k);
    }
    for (size_t k = 0; k < styles.size(); ++k) {
        if (styles[k]->name.CmpNoCase(name) == 0)
            return static_cast<int32_t>(k);
    }
    return -1;
}

wxString LabelAt(const wxArrayString& labels, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < labels.size() ? labels[static_cast<size_t>(index)]
                                                                     : wxString();
}

// The label zero-filled by a code right after position p of the format;
// p moves past the code.
wxString PaddedLabel(const wxString& format, size_t& p, const wxString& label)
{
    const int width = TakeZeroPadding(format, p + 1);
    if (width == 0)
        return label;
    p += 2;
    return PadNumberLabel(label, width);
}

}  // namespace

wxString ScriptLayout::FormatElementNumberCell(const wxString& format, int32_t idx,
                                               const wxArrayString& labels) const
{
    wxString out;
    wxString name;
    bool in_braces = false;
    size_t group = 0;
    const size_t length = format.length();
    size_t p = 0;
    while (p < length) {
        const wxUniChar ch = format[p];
        if (ch == '\\' && p + 1 < length) {
            (in_braces ? name : out) += format[p + 1];
            p += 2;
            continue;
        }
        if (in_braces) {
            if (ch != '}') {
                name += ch;
                ++p;
                continue;
            }
            in_braces = false;
            const int32_t style = FindStyleNoCase(m_script.styles, name);
            if (style < 0) {
                out += format.Mid(group, p + 1 - group);
                ++p;
                continue;
            }
            out += PaddedLabel(format, p, LabelAt(labels, style));
            // The character right after a group is always taken as it is.
            if (p + 1 < length)
                out += format[p + 1];
            p += 2;
            continue;
        }
        if (ch == '#') {
            out += PaddedLabel(format, p, LabelAt(labels, idx));
            ++p;
        } else if (ch == '{') {
            in_braces = true;
            name.clear();
            group = p;
            ++p;
        } else {
            out += ch;
            ++p;
        }
    }
    if (in_braces)
        out += format.Mid(group);
    return out;
}

wxString ScriptLayout::FormatNumber(int32_t idx, const wxString& label, const Paragraph* p) const
{
    const wxString r = UpperNumberOfRange(label);
    ScriptStyle effective(nullptr, 0);
    if (p != nullptr)
        p->style->Merge(effective, *p->style->GetBaseStyle());
    const uint32_t mode = effective.number_mode;
    const wxString candidate = NextNumberLabel(r, false, wxString(), mode);
    wxString bound;
    for (const Paragraph* q = p != nullptr ? p->GetNext() : nullptr; q != nullptr; q = q->GetNext()) {
        if (!q->style->IsBuiltinType(idx) || q->Extras().number.empty() ||
            CompareNumberLabels(q->Extras().number, r, mode) <= 0)
            continue;
        bound = q->Extras().number;
        break;
    }
    // A plain next label that does not come after r (a letter run that
    // cannot advance, as after 12Z) would repeat a label: a label inserted
    // after r is the least change that keeps them unique and in order.
    const bool stuck = CompareNumberLabels(candidate, r, mode) <= 0;
    if (stuck || (!bound.empty() && CompareNumberLabels(candidate, bound, mode) >= 0))
        return NextNumberLabel(r, true, bound, mode);
    return candidate;
}
