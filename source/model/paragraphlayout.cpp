#include "model/paragraphlayout.h"

#include "foundation/applog.h"
#include "model/builtintypes.h"
#include "model/layouttextreuse.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "model/viewerservices.h"
#include "model/viewmode.h"

#include <wx/dc.h>

#include <algorithm>
#include <cwchar>

namespace {

// Whether the text holds a control character other than the line feed (or
// a code that reads as negative). Nearly every text has none. The scan has
// no early exit and no branch, so that the compiler tests several
// characters at a time: the top bit of a test is set for a code below
// U+0020, which wraps when 0x20 is taken from it, unless it is the line
// feed, the one code whose difference from 0x0A wraps when 1 is taken.
bool HasControls(const wxString& text)
{
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    uint32_t control = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint32_t>(chars[i]);
        control |= ((c - 0x20u) & ~((c ^ 0x0Au) - 1u)) | c;
    }
    return (control >> 31) != 0;
}

}  // namespace

bool ShowControlsAsSpaces(wxString& text)
{
    if (!HasControls(text))
        return false;
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    size_t first = 0;
    while (first < length && (chars[first] >= 0x20 || chars[first] == '\n'))
        ++first;
    for (size_t i = first; i < length; ++i) {
        const wxUniChar ch = text[i];
        if (ch < 0x20 && ch != '\n')
            text[i] = ' ';
    }
    return true;
}

wxString MakeLayoutText(const wxString& text)
{
    wxString shown = text;
    ShowControlsAsSpaces(shown);
    return shown;
}

namespace {

// The paragraph whose text a layout storage holds while LayoutTextReuse
// scopes stand.
struct GatheredText {
    int scopes = 0;
    uint64_t serial = 0;
    const wxString* storage = nullptr;
};

GatheredText& Gathered()
{
    static GatheredText gathered;
    return gathered;
}

// The paragraph's text as layout shows it, gathered from its runs into
// storage that stays from paragraph to paragraph (and serves again for the
// same paragraph while a LayoutTextReuse stands).
const wxString& GatherLayoutText(Screenplay& s, Paragraph& para)
{
    wxString& text = s.layout.layout_text;
    GatheredText& gathered = Gathered();
    const bool reuse = gathered.scopes > 0;
    if (reuse && gathered.serial == para.GetSerial() && gathered.storage == &text)
        return text;
    gathered.serial = reuse ? para.GetSerial() : 0;
    gathered.storage = reuse ? &text : nullptr;
    text.clear();
    for (size_t i = 0; i < para.GetLeafCount(); ++i)
        para.GetLeaf(i)->text.AppendTo(text);
    if (ShowControlsAsSpaces(text))
        AppLog(wxS("LayoutParagraph(): Caught illegal character in a paragraph of ") + TextLengthForLog(text));
    return text;
}

// Whether the cells of every run can be made in the element style itself:
// no run's format changes anything in it. An empty paragraph's format takes
// a white background, so it is never the element style.
bool RunsKeepStyle(const TextLeaves& runs, const ScriptStyle& style, int32_t length)
{
    if (length == 0)
        return false;
    for (size_t i = 0; i < runs.GetCount(); ++i) {
        if (!runs[i].format->MergesToBase(style))
            return false;
    }
    return true;
}

}  // namespace

LayoutTextReuse::LayoutTextReuse()
{
    ++Gathered().scopes;
}

LayoutTextReuse::~LayoutTextReuse()
{
    GatheredText& gathered = Gathered();
    if (--gathered.scopes == 0) {
        gathered.serial = 0;
        gathered.storage = nullptr;
    }
}

void ScriptLayout::LayoutParagraph(wxDC& dc, wxPoint& pen, PageInfo& page, ScriptPosition& position,
                                   int32_t line_number, const LayoutArray* earlier)
{
    if (position.paragraph == nullptr)
        return;
    ParagraphLayout layout(m_script, dc, pen, page, position, line_number, earlier);
    layout.Run();
}

ParagraphLayout::ParagraphLayout(Screenplay& script, wxDC& dc, wxPoint& pen, PageInfo& page,
                                 ScriptPosition& position, int32_t line_number,
                                 const LayoutArray* earlier)
    : s(script),
      m_dc(dc),
      m_pen(pen),
      m_page(page),
      m_cells(page.layout),
      m_position(position),
      m_earlier(earlier),
      m_grid(GetGridMetrics(script)),
      m_para(position.paragraph),
      m_style(script.layout.layout_style),
      m_text(GatherLayoutText(script, *position.paragraph)),
      m_start(position.offset),
      m_line_number(line_number),
      m_metrics(script.layout.layout_metrics)
{
}

void ParagraphLayout::Run()
{
    SetUp();
    if (!m_page.relaid)
        ApplyDualDialogue();
    ApplyColumns();
    ApplySpaceBefore();

    // A locked page break cuts the paragraph.
    if (s.pages_locked && m_para->break_at > 0 && m_start < m_para->break_at) {
        m_length = std::min(m_length, m_para->break_at);
        m_cut = true;
    }
    LayOutRuns();
    if (m_finished_early)
        return;
    Finish();
}

void ParagraphLayout::SetUp()
{
    m_text_height = m_grid.Y(s.page_height - s.margin_bottom - s.margin_top);
    m_length = static_cast<int32_t>(m_text.length());
    m_para->style->Merge(m_style, *m_para->style->GetBaseStyle());

    if (m_start == 0) {
        m_pending_first_line = true;
        m_pen.x = m_grid.X(m_style.firstlineindent);
        m_para->page_fraction = 0;
    }
    m_line_begin = m_cells.GetCount();
    if (m_line_number == 0)
        m_line_number = m_cells.IsEmpty() ? 1 : m_cells.Last().line_number + 1;

    const ScriptStyle* normal = s.styles.empty() ? nullptr : s.styles[kNormalText];
    if (normal != nullptr && normal->fixed_pitch && m_style.font == normal->font &&
        m_style.size == normal->size) {
        m_line_step = m_grid.LineHeight(s.normal_linesperinch);
    } else {
        m_line_step =
            static_cast<int>(6.0 / s.normal_linesperinch * (m_grid.ppi_y * m_style.size / 72));
    }
}

bool ParagraphLayout::IsDualDialogueActive() const
{
    return s.paginator->dual_cursor.flag != 0 || s.paginator->column_cursor.flag != 0;
}

// Moves the pen and the line number below the column that ended just
// before the cell at second_index.
void ParagraphLayout::MoveBelowColumn(int32_t second_index)
{
    if (second_index <= 0 || static_cast<size_t>(second_index) > m_cells.GetCount())
        return;
    const LayoutCell& before = m_cells[static_cast<size_t>(second_index) - 1];
    m_pen.y = std::max(m_pen.y, before.pen_y_after);
    m_line_number = std::max(m_line_number, before.line_number + 1);
}

void ParagraphLayout::EndDualDialogue()
{
    LayoutCursor& dual = s.paginator->dual_cursor;
    if (dual.flag != 0 && dual.second >= 0)
        MoveBelowColumn(dual.second);
    m_para->dual_column = 0;
    dual.first = dual.second = -1;
    dual.flag = 0;
}

void ParagraphLayout::ApplyDualDialogue()
{
    LayoutCursor& dual = s.paginator->dual_cursor;
    const int32_t count = static_cast<int32_t>(m_cells.GetCount());
    if (dual.flag == 0 && dual.first == -1 && dual.second == -1 && !m_style.dualdialogue) {
        // Outside dual dialogue a paragraph that does not start it, of any
        // element, only leaves it off: the element tests cannot matter.
        m_para->dual_column = 0;
        return;
    }
    // One walk of the style's base chain answers the three element tests.
    const uint32_t types = GetBuiltinTypes(m_para->style);
    const auto is_type = [types](int32_t index) { return (types >> index & 1u) != 0; };
    if (is_type(kCharacter)) {
        if (dual.flag == 1) {
            // The second cue starts the right column level with the first.
            dual.flag = 2;
            m_para->dual_column = 2;
            dual.second = count;
            if (dual.first >= 0 && dual.first < count) {
                const LayoutCell& first = m_cells[static_cast<size_t>(dual.first)];
                m_line_number = first.line_number;
                m_pen.y = first.y - m_grid.Y(s.margin_top);
            }
        } else if (m_style.dualdialogue) {
            if (dual.flag == 2)
                MoveBelowColumn(dual.second);
            dual.flag = 1;
            m_para->dual_column = 1;
            dual.first = count;
            dual.second = -1;
        } else {
            EndDualDialogue();
        }
    } else if (is_type(kDialogue) || is_type(kParenthetical)) {
        m_para->dual_column = static_cast<uint8_t>(dual.flag);
    } else {
        EndDualDialogue();
    }
}

void ParagraphLayout::ApplyColumns()
{
    LayoutCursor& columns = s.paginator->column_cursor;
    const int32_t count = static_cast<int32_t>(m_cells.GetCount());
    if (m_style.column == 1) {
        if (columns.flag == 0) {
            columns.first = count;
        } else if (columns.flag == 2) {
            columns.first = count;
            MoveBelowColumn(columns.second);
        }
        columns.flag = 1;
        columns.second = -1;
    } else if (m_style.column == 2) {
        if (columns.second < 0) {
            columns.second = count;
            if (columns.first >= 0 && columns.first < count) {
                const LayoutCell& first = m_cells[static_cast<size_t>(columns.first)];
                m_line_number = first.line_number;
                m_pen.y = first.y - m_grid.Y(s.margin_top);
            }
        }
        columns.flag = 2;
    } else {
        if (columns.flag != 0)
            MoveBelowColumn(columns.second);
        columns.first = columns.second = -1;
        columns.flag = 0;
    }
}

void ParagraphLayout::ApplySpaceBefore()
{
    const int32_t count = static_cast<int32_t>(m_cells.GetCount());
    const LayoutCursor& columns = s.paginator->column_cursor;
    const bool second_column_starts = columns.flag == 2 && columns.second == count;
    // The view is asked only where its answer decides.
    const auto continuous_page = [this]() {
        return ShowsPagesContinuously(s.viewer) &&
               m_page.pagenumber > 1;
    };
    const bool right_column_cue = s.paginator->dual_cursor.flag == 2 && m_para->GetPrevious() != nullptr &&
                                  m_para->GetPrevious()->dual_column != 2;
    if (m_start == 0 && m_style.spacebefore > 0 && !right_column_cue && !second_column_starts &&
        !m_style.pagebreakbefore && (count > 0 || continuous_page())) {
        const double space = m_line_step * m_style.spacebefore * s.element_spacing;
        m_pen.y += static_cast<int>(space + 0.5);
        if (m_text_height > 0)
            m_para->page_fraction += space / m_text_height;
        return;
    }
    if (second_column_starts) {
        if (columns.first >= 0 && columns.first < count)
            m_pen.y = m_cells[static_cast<size_t>(columns.first)].y - m_grid.Y(s.margin_top);
    } else if (m_line_number == 1 && m_start > 0 && m_style.linespacing > 1.0) {
        const int before = m_pen.y;
        m_pen.y = static_cast<int>((m_style.linespacing - 1.0) * m_line_step + m_pen.y);
        m_slot_lowering = m_pen.y - before;
    }
}

// The last offset of the range that starts at offset: the end of the run,
// of the text, a line feed (included), or with justification a single space.
int32_t ParagraphLayout::RangeEnd(int32_t offset, int32_t run_end) const
{
    const int32_t last = std::min(run_end, m_length - 1);
    if (m_style.align != kAlignJustify) {
        // Only a line feed ends the range early.
        if (offset >= last)
            return last;
        const wxStringCharType* chars = m_text.wx_str();
        const wxStringCharType* feed =
            std::wmemchr(chars + offset, L'\n', static_cast<size_t>(last - offset));
        return feed != nullptr ? static_cast<int32_t>(feed - chars) : last;
    }
    for (int32_t i = offset; i < last; ++i) {
        const wxUniChar ch = m_text[i];
        if (ch == '\n')
            return i;
        if (m_style.align == kAlignJustify && ch == ' ' && (i == 0 || m_text[i - 1] != ' ') &&
            m_text[i + 1] != ' ')
            return i;
    }
    return last;
}

void ParagraphLayout::LayOutRuns()
{
    const TextLeaves& runs = m_para->GetLeaves();
    LeafIndex leaf = m_para->GetLeafIndex(std::min(m_start, m_length));
    size_t run = leaf.index;
    int32_t run_start = leaf.start;
    // Most paragraphs are laid out in their element style as it is: it then
    // serves as the format, with no copy made. Cells only ever hand back a
    // format of this paragraph's runs (a rewind), which then is this style.
    const bool keep_style = RunsKeepStyle(runs, m_style, m_length);
    ScriptStyle& format = keep_style ? m_style : s.layout.layout_format;
    if (!keep_style)
        runs[run].format->Merge(format, m_style);
    if (m_length == 0)
        format.SetBackgroundColour(*wxWHITE);
    UseFormat(format);

    int32_t offset = m_start;
    bool first_pass = true;
    // Every cell moves layout on; a bound on the attempts keeps a fault in
    // that from hanging the program.
    size_t attempts = 0;
    const size_t max_attempts = 8 * (static_cast<size_t>(m_length) + 8);
    while (offset < m_length || (m_length == 0 && first_pass)) {
        first_pass = false;
        // Runs that end before the offset (empty ones among them) pass by.
        bool merged = false;
        while (run + 1 < runs.GetCount() && offset >= run_start + runs[run].GetLength()) {
            run_start += runs[run].GetLength();
            ++run;
            if (!keep_style) {
                runs[run].format->Merge(format, m_style);
                merged = true;
            }
        }
        if (merged)
            UseFormat(format);
        const TextLeaf& leaf_run = runs[run];
        const int32_t run_end = run_start + leaf_run.GetLength() - 1;
        LayoutRange range{m_para, offset, RangeEnd(offset, run_end)};
        bool once = m_length == 0;
        while (range.start <= range.end || once) {
            once = false;
            if (++attempts > max_attempts) {
                AppLog(wxS("LayoutParagraph(): no progress in a paragraph of ") + TextLengthForLog(m_text));
                m_position = ScriptPosition(m_para->GetNext(), 0);
                m_finished_early = true;
                return;
            }
            const size_t before = m_cells.GetCount();
            if (leaf_run.IsImage())
                s.layout.LayoutImageCell(m_dc, m_pen, m_page, range, format, leaf_run);
            else
                LayoutSingleCell(s, m_dc, m_pen, m_page, range, format, m_metrics, *m_shown);
            int32_t resume = range.start;
            bool rewound = false;
            if (!AfterCell(before, resume, format, rewound)) {
                m_finished_early = true;
                return;
            }
            if (!rewound && range.start < m_length && FarPastPageBottom()) {
                StopAt(range.start);
                return;
            }
            if (rewound) {
                // Resume from a deleted cell: find its run again.
                leaf = m_para->GetLeafIndex(resume);
                run = leaf.index;
                run_start = leaf.start;
                range.start = resume;
                break;
            }
        }
        offset = range.start;
    }
}

// A paragraph that began on an earlier page is laid out only a few lines
// past this page's bottom: the page keeps none of those lines, and they are
// enough to judge orphans and widows. Laying out the rest on every page the
// paragraph crosses would cost the square of its length. The paragraph's
// first page still lays it out whole, which its share of a page needs, and
// so does laying out again against earlier cells, and dual dialogue.
bool ParagraphLayout::FarPastPageBottom() const
{
    constexpr int kLinesPastBottom = 3;
    return m_start > 0 && m_earlier == nullptr && m_pen.x == 0 && m_text_height > 0 &&
           !IsDualDialogueActive() && m_pen.y >= m_text_height + kLinesPastBottom * m_line_step;
}

// Ends the paragraph's layout after a whole line, the rest left to later
// pages from offset.
void ParagraphLayout::StopAt(int32_t offset)
{
    m_cells.Last().pen_y_after = m_pen.y;
    m_position = ScriptPosition(m_para, offset);
    m_finished_early = true;
}

void ParagraphLayout::UseFormat(const ScriptStyle& format)
{
    MeasureCellFormat(s, m_dc, format, m_grid, m_metrics);
    if (!m_metrics.capitals) {
        m_shown = &m_text;
        return;
    }
    if (!m_capitals_made) {
        MakeLayoutCapitals(m_text, s.layout.layout_capitals);
        m_capitals_made = true;
    }
    m_shown = &s.layout.layout_capitals;
}

void ParagraphLayout::Finish()
{
    const bool ends_in_line_feed = m_length > 0 && m_text[m_length - 1] == '\n';
    int advance = 0;
    if (ends_in_line_feed) {
        // The empty line after a final line feed gets a cell of its own.
        const TextLeaves& runs = m_para->GetLeaves();
        const LeafIndex leaf = m_para->GetLeafIndex(m_length - 1);
        const size_t run = std::min(leaf.index + 1, runs.GetCount() - 1);
        const ScriptStyle* format = &m_style;
        if (!runs[run].format->MergesToBase(m_style))
            format = &runs[run].format->Merge(s.layout.layout_format, m_style);
        UseFormat(*format);
        LayoutRange range{m_para, m_length, m_length - 1};
        const size_t before = m_cells.GetCount();
        LayoutSingleCell(s, m_dc, m_pen, m_page, range, *format, m_metrics, *m_shown);
        if (m_cells.GetCount() > before) {
            LayoutCell& cell = m_cells.Last();
            SetCellText(cell, wxString());
            FinishCell(cell);
            cell.revision = 0;
            cell.format = s.layout.cell_formats.Changed(
                cell.format, [](ScriptStyle& format) { format.SetRevision(0); });
            advance = cell.line_height;
        }
    } else {
        advance = LineHeightSoFar();
        if (m_pen.x != 0 || m_line_begin < m_cells.GetCount())
            AlignLine(false);
    }
    m_pen.y += advance;
    AddFraction(advance);
    m_pen.x = 0;
    if (!m_cells.IsEmpty()) {
        m_cells.Last().last_line = 1;
        m_cells.Last().pen_y_after = m_pen.y;
    }
    m_position = m_cut ? ScriptPosition(m_para, m_para->break_at)
                       : ScriptPosition(m_para->GetNext(), 0);
    LeavePageIfOverrun();
}

void ParagraphLayout::LeavePageIfOverrun()
{
    if (m_pen.y < m_text_height)
        return;
    LayoutCursor& dual = s.paginator->dual_cursor;
    if (dual.flag != 0 && dual.first > 0 &&
        static_cast<size_t>(dual.first) < m_cells.GetCount()) {
        // The whole dual-dialogue block goes to the next page.
        const size_t first = static_cast<size_t>(dual.first);
        m_position = m_cells[first].range_start;
        m_pen.y = m_cells[first - 1].pen_y_after;
        m_page.closed = true;
        m_cells.RemoveAt(first, m_cells.GetCount() - first);
    } else if (dual.flag == 1) {
        dual.first = dual.second = -1;
        dual.flag = 0;
    }
}
