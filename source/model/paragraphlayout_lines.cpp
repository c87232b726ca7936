#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/linebreak.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/paragraphlayout.h"
#include "model/screenplay.h"

#include <wx/dc.h>

#include <algorithm>

namespace {

// The earlier cell's text is compared as it was laid out: its range now
// reads the paragraph's changed text.
bool SameCell(const LayoutCell& a, const LayoutCell& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.range_start == b.range_start && a.RangeEnd() == b.RangeEnd() &&
           a.text_hash == b.text_hash;
}

// The cells layout reads are its own paragraph's, made in this run.
bool EndsWith(const LayoutCell& cell, wxUniChar ch)
{
    return GetLaidOutCellChars(cell).EndsWith(ch);
}

}  // namespace

bool ParagraphLayout::AfterCell(size_t count_before, int32_t& offset, ScriptStyle& format,
                                bool& rewound)
{
    if (m_cells.IsEmpty()) {
        AppLog(wxS("LayoutParagraph(): layout.GetCount == 0"));
        m_pen.y += LineHeightSoFar();
        return false;
    }
    if (m_cells.GetCount() > count_before) {
        if (m_earlier != nullptr && TryReuse())
            return false;
        const size_t count = m_cells.GetCount();
        const int32_t resume = offset;
        bool word_moved = false;
        if (m_pen.x == 0)
            word_moved = BreakWordAcrossRuns(offset, format);
        rewound = offset != resume;
        // Unless the word moved, the new cell is still the page's last.
        if (!word_moved && m_cells.GetCount() == count)
            FinishCell(m_cells.Last());
    }
    // An empty paragraph's one line is finished with the paragraph.
    if (m_pen.x == 0 && m_length > 0) {
        AlignLine(true);
        CompleteLine();
    }
    return true;
}

bool ParagraphLayout::TryReuse()
{
    const LayoutArray& earlier = *m_earlier;
    const size_t count = earlier.GetCount();
    if (count < 2 || m_cells.GetCount() < count)
        return false;
    const LayoutCell& made = m_cells.Last();
    for (size_t j = 0; j + 1 < count; ++j) {
        if (!SameCell(made, earlier[j]))
            continue;
        // The rest of the paragraph is as it was: take its cells whole.
        m_cells.Last() = earlier[j];
        for (size_t k = j + 1; k < count; ++k)
            m_cells.Add(earlier[k]);
        return true;
    }
    return false;
}

// A word that runs across cells of different formats and does not fit
// moves to the next line whole, from the last break opportunity of the line.
// Returns true when it moved (the new cell then is gone or finished).
bool ParagraphLayout::BreakWordAcrossRuns(int32_t& offset, ScriptStyle& format)
{
    const size_t last = m_cells.GetCount() - 1;
    if (last <= m_line_begin)
        return false;
    const LayoutCell& made = m_cells[last];
    const CellChars made_text = GetLaidOutCellChars(made);
    bool search = !made_text.empty() && !IsBreakCharacter(made_text.Last());
    if (made_text.empty() && m_length > 0)
        search = made.format->column == m_cells[last - 1].format->column;
    if (!search)
        return false;

    size_t found_cell = 0;
    int found_at = -1;
    wxString& text = s.layout.measured_text;
    for (size_t c = last + 1; c-- > m_line_begin && found_at < 0;) {
        GetLaidOutCellChars(m_cells[c]).AssignTo(text);
        const int len = static_cast<int>(text.length());
        for (int k = len - 1; k >= 0; --k) {
            const wxUniChar ch = text[k];
            if (IsCombiningMark(ch))
                continue;
            const wxUniChar prev = k > 0 ? text[k - 1] : wxUniChar(0);
            const wxUniChar next = k + 1 < len ? text[k + 1] : wxUniChar(0);
            if (CanBreakLine(ch, prev, next, text, k)) {
                found_cell = c;
                found_at = k;
                break;
            }
        }
    }
    if (found_at < 0)
        return false;

    if (found_cell < last) {
        const LayoutCell& resume = m_cells[found_cell + 1];
        offset = resume.range_start.offset;
        format = resume.format;
        UseFormat(format);
        m_cells.RemoveAt(found_cell + 1, last - found_cell);
    }
    LayoutCell& cell = m_cells[found_cell];
    if (found_at + 1 >= static_cast<int>(GetLaidOutCellChars(cell).length))
        return found_cell < last;

    // Split the cell after the break: the rest opens the next line.
    LayoutCell rest = cell;
    const wxFont font = s.layout.font_table.GetFont(cell.format);
    TruncateCellText(cell, static_cast<size_t>(found_at) + 1);
    cell.end_offset = cell.range_start.offset + found_at;
    s.layout.GetTextExtent(m_dc, GetLaidOutCellChars(cell).ToString(), &cell.width, nullptr, nullptr,
                           nullptr, &font, &cell);
    const int old_y = cell.y;
    const int line_height = LineHeightSoFar();
    AlignLine(true);
    AddFraction(m_style.linespacing * line_height);

    RemoveCellTextStart(rest, static_cast<size_t>(found_at) + 1);
    rest.range_start.offset = cell.end_offset + 1;
    s.layout.GetTextExtent(m_dc, GetLaidOutCellChars(rest).ToString(), &rest.width, nullptr, nullptr,
                           nullptr, &font, &rest);
    rest.first_line = 0;
    rest.last_line = 0;
    rest.x = LineLeftEdge(rest.format);
    rest.y = static_cast<int>(line_height * format.linespacing + old_y);
    rest.slot_top = rest.y;
    ++m_line_index;
    ++m_line_number;
    m_line_begin = m_cells.GetCount();
    FinishCell(m_cells.Add(rest));
    m_pen.x = rest.width;
    m_pen.y = rest.y - m_grid.Y(s.margin_top);
    return true;
}

uint32_t ParagraphLayout::RevisionInCell(const LayoutCell& cell) const
{
    if (m_para->Extras().marks.empty())
        return 0;
    const int32_t start = cell.range_start.offset;
    const int32_t end = std::max(cell.end_offset, start);
    const bool in_last_run =
        m_para->GetLeafIndex(start).index + 1 >= m_para->GetLeafCount();
    const bool reaches_end = end >= m_length - 1;
    uint32_t level = 0;
    for (const ParagraphMark& mark : m_para->Extras().marks) {
        int32_t at = mark.at;
        if (in_last_run && reaches_end)
            at = std::min(at, end);
        const bool inside = at >= start && at <= end;
        const bool just_after_end = at == end + 1 && at == m_length;
        if (inside || just_after_end)
            level = std::max(level, mark.revision);
    }
    return level;
}

void ParagraphLayout::FinishCell(LayoutCell& cell)
{
    if (m_pending_first_line) {
        cell.first_line = 1;
        m_pending_first_line = false;
    }
    cell.line_number = m_line_number;
    cell.line_index = m_line_index;
    if (m_slot_lowering != 0) {
        cell.slot_top -= m_slot_lowering;
        m_slot_lowering = 0;
    }

    // One baseline for the line.
    const int own = cell.y + cell.height - cell.descent;
    int baseline = own;
    bool has_earlier = false;
    for (size_t i = m_line_begin; i < m_cells.GetCount(); ++i) {
        const LayoutCell& other = m_cells[i];
        if (&other == &cell)
            break;
        baseline = has_earlier ? std::max(baseline, other.y + other.height - other.descent)
                               : other.y + other.height - other.descent;
        has_earlier = true;
    }
    if (has_earlier && own > baseline) {
        for (size_t i = m_line_begin; i < m_cells.GetCount(); ++i) {
            LayoutCell& other = m_cells[i];
            if (&other == &cell)
                break;
            other.y = own - other.height + other.descent;
        }
    } else if (has_earlier && own < baseline) {
        cell.y = baseline - cell.height + cell.descent;
    }

    const uint32_t level = RevisionInCell(cell);
    cell.revision = level;
    if (m_length == 0 && level > cell.format->revision)
        cell.format = s.layout.cell_formats.Changed(
            cell.format, [level](ScriptStyle& format) { format.SetRevision(level); });
    if (EndsWith(cell, '\n'))
        m_pen.x = 0;
}

int ParagraphLayout::LineHeightSoFar() const
{
    int height = m_line_step;
    for (size_t i = m_line_begin; i < m_cells.GetCount(); ++i)
        height = std::max<int>(height, m_cells[i].line_height);
    return height;
}

int ParagraphLayout::LineLeftEdge(const ScriptStyle& format)
{
    const int edge = m_grid.X(s.margin_left + format.leftindent);
    return s.paginator->dual_cursor.flag != 0 ? s.layout.AdjustDualDialogueX(edge, format) : edge;
}

void ParagraphLayout::AlignLine(bool complete_line)
{
    if (m_line_begin >= m_cells.GetCount())
        return;
    if (m_style.align == kAlignJustify) {
        // A line ended by a line feed ends like a paragraph.
        if (complete_line && !EndsWith(m_cells.Last(), '\n'))
            JustifyLine();
        return;
    }
    if (m_style.align != kAlignCentre && m_style.align != kAlignRight)
        return;
    const LayoutCell& last = m_cells.Last();
    const wxFont font = s.layout.font_table.GetFont(last.format);
    int right = last.x + last.width;
    CellChars text = GetLaidOutCellChars(last);
    if (text.EndsWith('\n')) {
        int w = 0;
        s.layout.GetCharExtent(m_dc, '\n', &w, nullptr, nullptr, nullptr, &font, &last);
        right -= w;
        --text.length;
    }
    if (text.EndsWith(' ')) {
        int w = 0;
        s.layout.GetCharExtent(m_dc, ' ', &w, nullptr, nullptr, nullptr, &font, &last);
        right -= w;
    }
    const int width = right - LineLeftEdge(last.format);
    const int column = s.layout.GetColumnWidth(last.format);
    const int shift = m_style.align == kAlignCentre
                          ? static_cast<int>(column * 0.5 - width * 0.5 + 0.5)
                          : column - width;
    for (size_t i = m_line_begin; i < m_cells.GetCount(); ++i)
        m_cells[i].x += shift;
}

void ParagraphLayout::JustifyLine()
{
    LayoutCell& last = m_cells.Last();
    const wxFont font = s.layout.font_table.GetFont(last.format);
    int trimmed = 0;
    s.layout.GetTextExtent(m_dc, TrimText(GetLaidOutCellChars(last).ToString(), false), &trimmed,
                           nullptr, nullptr, nullptr, &font, &last);
    const int right_edge = LineLeftEdge(last.format) + s.layout.GetColumnWidth(last.format);
    const int moved = right_edge - (last.x + trimmed);
    last.x += moved;

    const size_t end = m_cells.GetCount() - 1;
    int spaced = 0;
    for (size_t i = m_line_begin; i <= end; ++i)
        spaced += EndsWith(m_cells[i], ' ') ? 1 : 0;
    if (spaced == 0)
        return;
    const double share = static_cast<double>(moved) / spaced;
    int before = 0;
    for (size_t i = m_line_begin; i < end; ++i) {
        m_cells[i].x += static_cast<int>(share * before);
        if (EndsWith(m_cells[i], ' '))
            ++before;
    }
}

void ParagraphLayout::AddFraction(double pixels)
{
    if (m_start != 0 || m_text_height <= 0)
        return;
    double fraction = pixels / m_text_height;
    if (IsDualDialogueActive())
        fraction /= 2;
    m_para->page_fraction += fraction;
}

void ParagraphLayout::CompleteLine()
{
    if (m_length == 0)
        return;
    const int line_height = LineHeightSoFar();
    m_pen.y = static_cast<int>((m_style.linespacing - 1) * m_line_step + line_height + m_pen.y);
    AddFraction(m_style.linespacing * line_height);
    ++m_line_index;
    ++m_line_number;
    m_pen.x = 0;
    m_line_begin = m_cells.GetCount();
}
