#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/numberlabel.h"
#include "model/layoutgrid.h"
#include "model/numbering.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "model/viewerservices.h"
#include "model/viewmode.h"

#include <wx/dc.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

namespace {

// A gap of more locked numbers than this shows no placeholders: only a
// damaged document leaves so many numbers out, and laying out one line for
// each would run on for ever.
constexpr int64_t kMaxOmittedPlaceholders = 1000;

bool IsClosingQuote(wxUniChar ch)
{
    return ch == 0x22 || ch == 0x201D || ch == 0x27 || ch == 0x2019;
}

bool EndsAt(const wxString& text, int d, const wchar_t* word)
{
    const int length = static_cast<int>(std::wcslen(word));
    return d + 1 >= length && text.Mid(static_cast<size_t>(d + 1 - length), length) == word;
}

int LastOf(const wxString& text, wxUniChar mark, int point)
{
    for (int i = point; i >= 0; --i) {
        if (text[static_cast<size_t>(i)] == mark)
            return i;
    }
    return -1;
}

int FirstNonSpace(const wxString& text, int from)
{
    int j = from;
    while (j < static_cast<int>(text.length()) && text[static_cast<size_t>(j)] == ' ')
        ++j;
    return j;
}

// Whether a break after e (the sentence end in the cell's text) is valid:
// at least one space follows and the next word does not begin in lower
// case. j receives the index of that word.
bool IsValidBreak(const LayoutCell& cell, const Paragraph& paragraph, int e, int& j)
{
    const wxString text = GetCellText(cell);
    j = FirstNonSpace(text, e + 1);
    if (e == 0 && j == 1 && !text.empty() && text[0] == ' ')
        return true;
    if (j - e < 2)
        return false;
    const int at = cell.range_start.offset + j;
    return at >= paragraph.GetLength() || !IsLowerCase(paragraph.GetCharacter(at));
}

// The last acceptable sentence end of the cell and the word after it; false
// when the cell has none or its last one is no valid break.
bool FindSentenceBreak(const LayoutCell& cell, const Paragraph& paragraph, int& j)
{
    const wxString text = GetCellText(cell);
    const int length = static_cast<int>(text.length());
    int point = length - 1;
    while (point >= 0) {
        int d = LastOf(text, '.', point);
        if (d < 0)
            d = LastOf(text, '?', point);
        if (d < 0)
            d = LastOf(text, '!', point);
        if (d < 0)
            return false;
        const bool abbreviation = (d >= 2 && (EndsAt(text, d, L"Mr.") || EndsAt(text, d, L"Dr."))) ||
                                  (d >= 3 && (EndsAt(text, d, L"Mrs.") || EndsAt(text, d, L"a.m.") ||
                                              EndsAt(text, d, L"p.m.")));
        int e = -1;
        if (!abbreviation) {
            if (d == length - 1 || text[static_cast<size_t>(d + 1)] == ' ')
                e = d;
            else if (IsClosingQuote(text[static_cast<size_t>(d + 1)]) && d + 2 < length &&
                     text[static_cast<size_t>(d + 2)] == ' ')
                e = d + 1;
        }
        if (e < 0) {
            point = d - 1;
            continue;
        }
        return IsValidBreak(cell, paragraph, e, j);
    }
    return false;
}

// A cell that begins with a space and then holds only spaces or a capital.
bool CarriesBreak(const wxString& text)
{
    if (text.empty() || text[0] != ' ')
        return false;
    bool only_spaces = true;
    for (size_t i = 1; i < text.length(); ++i) {
        if (IsUpperCase(text[i]))
            return true;
        only_spaces = only_spaces && text[i] == ' ';
    }
    return only_spaces;
}

// A number in decimal, as "%lld" writes it. Every page writes its label:
// a narrow format would be converted and parsed each time, and the
// standard library's conversion goes through a formatted print.
wxString DecimalText(long long value)
{
    wchar_t digits[24];
    wchar_t* at = digits + 24;
    // Counted in the unsigned type: the most negative value has no
    // positive counterpart.
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
    do {
        *--at = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--at = L'-';
    return wxString(at, static_cast<size_t>(digits + 24 - at));
}

// Layout goes down the chain one paragraph after the other, and much of
// its time is spent waiting for each paragraph's memory: the next one is
// asked for while this one is laid out.
void PrefetchParagraph(const Paragraph* p)
{
    if (p == nullptr)
        return;
    const char* bytes = reinterpret_cast<const char*>(p);
    for (size_t line = 0; line < sizeof(Paragraph); line += 64)
        __builtin_prefetch(bytes + line);
}

bool IsAsciiDigit(wxUniChar ch)
{
    return ch >= '0' && ch <= '9';
}

}  // namespace

int32_t LeadingNumber(const wxString& text)
{
    // Labels and starting numbers are mostly plain digits, read on every
    // page: those are read here; anything else goes to the C library.
    constexpr size_t kPlainDigits = 9;
    const size_t length = text.length();
    if (length == 0)
        return 0;
    if (length <= kPlainDigits || !IsAsciiDigit(text[kPlainDigits])) {
        int32_t value = 0;
        size_t i = 0;
        for (; i < length && i < kPlainDigits && IsAsciiDigit(text[i]); ++i)
            value = value * 10 + static_cast<int32_t>(text[i].GetValue() - '0');
        if (i > 0)
            return value;
    }
    const wchar_t* begin = text.wc_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(begin, &end, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

namespace {

// The state of one LayoutPage call.
class PageLayout {
public:
    PageLayout(Screenplay& script, wxDC& dc, PageInfo& page, ScriptPosition& position)
        : s(script), m_dc(dc), m_page(page), m_cells(page.layout), m_position(position),
          m_start(position), m_grid(GetGridMetrics(script))
    {
    }
    void Run();

private:
    Screenplay& s;
    wxDC& m_dc;
    PageInfo& m_page;
    LayoutArray& m_cells;
    ScriptPosition& m_position;
    const ScriptPosition m_start;
    GridMetrics m_grid;
    const PageInfo* m_previous = nullptr;
    std::vector<int64_t> m_counters;
    wxPoint m_pen{0, 0};
    int m_max_pen_y = 0;
    int m_text_height = 0;  // H
    int m_text_bottom = 0;  // B
    bool m_page_ended = false;
    bool m_label_set = false;
    // Left-out locked numbers were counted on this page: the page made
    // progress even when it holds nothing of its start paragraph.
    bool m_numbers_counted = false;
    size_t m_cells_before = 0;
    int m_moved = 0;        // c: cells that go to the next page

    bool IsContinuous() const
    {
        return ShowsPagesContinuously(s.viewer);
    }
    void Prepare();
    void Fill();
    int32_t NumberingIndex(const Paragraph* p) const;
    // false: filling stops.
    bool HandleMissingNumber(Paragraph* p, int32_t idx, int64_t wanted);
    bool HasRoomForNumber(const ScriptStyle& style, int h) const;
    bool ChooseLockedLabel(Paragraph* p);
    void CommonLockedLabel(Paragraph* p, int32_t o);
    void AddBlankCell();
    LayoutCell& Kept() { return m_cells[m_cells.GetCount() - static_cast<size_t>(m_moved) - 1]; }
    bool CanMove() const { return static_cast<int>(m_cells.GetCount()) - m_moved > 1; }
    void ApplyOverrun(const Paragraph* q);
    void ApplyOrphan(const Paragraph* q, int32_t l);
    void BreakOnSentences();
    void FinishSentenceBreak(int ti, const ScriptPosition& at);
    void ApplyWidow(const Paragraph* q, int32_t l);
    void ApplyKeepWithNext(int32_t l);
    void ApplyDualColumns();
    void ClosePage();
    void AddHeaderAndFooter();
    wxString PrintedLabel() const;
    void LogCell(const char* what, const LayoutCell& cell) const
    {
        if (AppLogWants(kLogLayout))
            AppLog(wxString::Format("%s: ", what) + TextLengthForLog(GetCellText(cell)));
    }
};

void PageLayout::Run()
{
    Prepare();
    Fill();
    if (s.paginator->dual_cursor.flag == 1)
        s.paginator->dual_cursor = LayoutCursor();
    if (m_cells.IsEmpty())
        AddBlankCell();
    if (AppLogWants(kLogLayout))
        AppLog(wxString::Format("Initial GetCount() = %u, last = ", static_cast<unsigned>(m_cells.GetCount())) +
               TextLengthForLog(GetCellText(m_cells.Last())));

    const Paragraph* q = m_cells.Last().range_start.paragraph;
    const int32_t l = m_cells.Last().line_index;
    ApplyOverrun(q);
    ApplyOrphan(q, l);
    BreakOnSentences();
    ApplyWidow(q, l);
    ApplyKeepWithNext(l);
    ApplyDualColumns();
    s.layout.RemoveCount(m_cells, m_moved, m_position);
    m_moved = 0;
    ClosePage();
}

void PageLayout::Prepare()
{
    if (AppLogWants(kLogLayout))
        AppLog(wxString::Format("LayoutPage(): page %u", m_page.pagenumber));
    m_previous = s.paginator != nullptr ? s.paginator->GetPage(m_page.pagenumber - 1)
                                        : &GetEmptyPage();
    const size_t n = s.styles.size();
    m_cells.Clear();
    m_page.icons.Clear();
    m_page.label.clear();
    m_page.locked_label = false;
    m_page.break_paragraph = nullptr;
    m_page.element_numbers.Reset(n);
    s.paginator->dual_cursor = LayoutCursor();
    s.paginator->column_cursor = LayoutCursor();
    if (n > kDialogue) {
        const int32_t parenthetical = s.styles[kParenthetical]->leftindent;
        s.parenthetical_indent_shared = parenthetical == s.styles[kCharacter]->leftindent ||
                                        parenthetical == s.styles[kDialogue]->leftindent;
    }
    m_text_height = m_grid.Y(s.page_height - s.margin_bottom - s.margin_top);
    m_text_bottom = m_grid.Y(s.page_height - s.margin_bottom);
    if (!s.pages_locked) {
        m_page.label = m_page.pagenumber <= 1
                           ? s.pagenumber_start
                           : DecimalText(static_cast<long long>(LeadingNumber(s.pagenumber_start)) +
                                         m_page.pagenumber - 1);
    }
    m_counters.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (m_previous->pagenumber > 0 && i < m_previous->element_numbers.size() &&
            m_previous->element_numbers.Number(i) >= 1) {
            m_counters[i] = m_previous->element_numbers.Number(i);
        } else {
            const int64_t first = LeadingNumber(s.styles[i]->number_start);
            m_counters[i] = first < 1 ? 0 : first - 1;
        }
    }
    m_page.closed = false;
}

int32_t PageLayout::NumberingIndex(const Paragraph* p) const
{
    const ScriptStyle* base = p->style->GetBaseStyle();
    int32_t idx = std::max(0, s.GetStyleIndex(base));
    if (idx >= kBuiltinCount && base->use_base_numbering && !base->basestyle.empty()) {
        const int32_t by_base = s.GetNumberingIndex(base);
        if (by_base != 0)
            idx = by_base;
    }
    return idx < static_cast<int32_t>(s.styles.size()) ? idx : 0;
}

void PageLayout::Fill()
{
    // The first pass always runs, so that a page too small for one line
    // still takes its first paragraph and pagination moves on.
    bool first_pass = true;
    while (m_pen.y < m_text_height || (first_pass && m_cells.IsEmpty())) {
        first_pass = false;
        Paragraph* p = m_position.paragraph;
        if (p == nullptr || m_page.closed)
            return;
        const int32_t idx = NumberingIndex(p);
        const ScriptStyle* numbering = s.styles[static_cast<size_t>(idx)];
        const bool numbered = idx != 0 && m_position.offset == 0 && numbering->numbering &&
                              numbering->number_locked;
        if (numbered) {
            const int64_t wanted = LeadingNumber(LowerNumberOfRange(p->Extras().number));
            if (m_counters[idx] + 1 < wanted) {
                if (!HandleMissingNumber(p, idx, wanted))
                    return;
                continue;
            }
            m_counters[idx] = std::max(m_counters[idx], wanted);
        }
        if (s.pages_locked && !ChooseLockedLabel(p))
            return;
        const ScriptPosition begin = m_position;
        m_pen.x = 0;
        PrefetchParagraph(p->GetNext());
        s.layout.LayoutParagraph(m_dc, m_pen, m_page, m_position, 0, nullptr);
        if (numbered)
            m_counters[idx] = std::max<int64_t>(m_counters[idx],
                                                LeadingNumber(UpperNumberOfRange(p->Extras().number_label)));
        if (m_cells_before != 0 && m_cells.GetCount() > m_cells_before &&
            m_cells.Last().format->pagebreakbefore) {
            m_page_ended = true;
            m_position = begin;
            m_cells.RemoveAt(m_cells_before, m_cells.GetCount() - m_cells_before);
            return;
        }
        m_cells_before = m_cells.GetCount();
        if (!m_cells.IsEmpty())
            m_cells.Last().pen_y_after = m_pen.y;
        m_max_pen_y = std::max(m_max_pen_y, m_pen.y);
        if (s.pages_locked && m_position.IsValid() && m_position.offset > 0 &&
            m_position.offset == m_position.paragraph->break_at) {
            m_page.break_paragraph = m_position.paragraph;
            return;
        }
    }
}

bool PageLayout::HandleMissingNumber(Paragraph* p, int32_t idx, int64_t wanted)
{
    const ScriptStyle& style = *s.styles[static_cast<size_t>(idx)];
    const bool placeholders = style.autoomit && !style.omitted_text.empty() &&
                              wanted - m_counters[idx] - 1 <= kMaxOmittedPlaceholders;
    const wxFont font = s.layout.font_table.GetFont(style);
    int h = 0;
    s.layout.GetCharExtent(m_dc, '0', nullptr, &h, nullptr, nullptr, &font);
    m_pen.y = m_max_pen_y;
    if (!HasRoomForNumber(style, h))
        return false;
    m_numbers_counted = true;
    if (!placeholders) {
        // Without placeholders the pen does not move, so every left-out
        // number would pass the same room check: count them all at once.
        m_counters[idx] = wanted - 1;
        m_page.element_numbers.SetNumber(idx, static_cast<int32_t>(m_counters[idx]));
        m_page.element_numbers.SetLabel(idx,
                                        wxString::Format("%lld", static_cast<long long>(m_counters[idx])));
        return true;
    }
    const ScriptStyle* base = p->style->GetBaseStyle();
    const int64_t number = m_counters[idx] + 1;
    m_page.element_numbers.SetNumber(idx, static_cast<int32_t>(number));
    m_page.element_numbers.SetLabel(idx, wxString::Format("%lld", static_cast<long long>(number)));
    LayoutCell cell;
    SetCellText(cell, m_page.element_numbers.Label(idx));
    s.layout.PrepareExtraCell(m_dc, cell, style, font);
    cell.SetOmittedLabel(m_page.element_numbers.Label(idx));
    cell.text_cell = 1;
    cell.x = m_grid.X(s.margin_left + base->leftindent);
    cell.y = m_grid.Y(s.margin_top) + m_pen.y;
    const double space = h * base->spacebefore * s.element_spacing;
    if (!m_cells.IsEmpty()) {
        cell.y += static_cast<int>(space + 0.5);
        cell.line_number = m_cells.Last().line_number + 1;
    } else {
        cell.line_number = 1;
    }
    m_cells.Add(cell);
    m_pen.y = static_cast<int>(m_pen.y + h + (m_cells.GetCount() >= 2 ? space + 0.5 : 0.0));
    m_max_pen_y = m_pen.y;
    m_counters[idx] = number;
    return true;
}

// Whether one more left-out number fits below the pen; an empty page always
// takes one, so that pagination moves on however small the page.
bool PageLayout::HasRoomForNumber(const ScriptStyle& style, int h) const
{
    return m_cells.IsEmpty() || m_text_height > h * style.spacebefore * s.element_spacing + h + m_pen.y + 0.5;
}

bool PageLayout::ChooseLockedLabel(Paragraph* p)
{
    const int32_t o = m_position.offset;
    const wxString& prev = m_previous->label;
    if (m_label_set) {
        if (!p->Extras().page_number.empty() && CompareNumberLabels(p->Extras().page_number, m_page.label, 0) > 0 &&
            !p->page_break) {
            m_page_ended = true;
            return false;
        }
        return true;
    }
    m_label_set = true;
    if (o == 0 && !p->Extras().page_number.empty() &&
        !(!prev.empty() && CompareNumberLabels(p->Extras().page_number, prev, 0) < 1)) {
        m_page.label = CompareNumberLabels(prev, p->Extras().page_number, 0) < 0 ? p->Extras().page_number.str()
                                                                          : s.layout.NextPageLabel(prev, p);
        m_page.locked_label = true;
    } else if (o > 0 && o == p->break_at) {
        m_page.label = p->Extras().break_onto;
        m_page.locked_label = true;
    } else {
        CommonLockedLabel(p, o);
    }
    return true;
}

void PageLayout::CommonLockedLabel(Paragraph* p, int32_t o)
{
    const wxString& prev = m_previous->label;
    if (!p->Extras().break_onto.empty() && o < p->break_at) {
        m_page.label = NextNumberLabel(prev, true, p->Extras().break_onto, s.pagenumber_mode);
    } else if (p->page_break && p->GetNext() != nullptr && !p->GetNext()->Extras().page_number.empty()) {
        const wxString& locked = p->GetNext()->Extras().page_number;
        if (CompareNumberLabels(prev, locked, 0) < 0 && o > 0) {
            m_page.label = locked;
            if (!p->Extras().break_onto.empty() && CompareNumberLabels(p->Extras().break_onto, locked, 0) >= 0 &&
                o < p->break_at)
                m_page.label = s.layout.NextPageLabel(prev, p->GetNext());
        } else {
            m_page.label = s.layout.NextPageLabel(prev, p->GetNext());
        }
    } else {
        m_page.label = m_previous->pagenumber == 0 ? s.pagenumber_start : s.layout.NextPageLabel(prev, p);
    }
}

void PageLayout::AddBlankCell()
{
    AppLog(wxS("Layout(): layout.GetCount() == 0"));
    if (s.styles.empty())
        return;
    const ScriptStyle& normal = *s.styles[kNormalText];
    LayoutCell cell;
    SetCellText(cell, wxS("(BLANK)"));
    s.layout.PrepareExtraCell(m_dc, cell, normal, s.layout.font_table.GetFont(normal));
    cell.x = m_grid.X(s.margin_left);
    cell.y = m_grid.Y(s.margin_top);
    m_cells.Add(cell);
}

void PageLayout::ApplyOverrun(const Paragraph* q)
{
    const LayoutCell& last = m_cells.Last();
    if (last.y + last.line_height <= m_text_bottom || last.line_number <= 1)
        return;
    if (AppLogWants(kLogLayout))
        AppLog(wxS("Paragraph overran page"));
    m_page.break_paragraph = const_cast<Paragraph*>(q);
    while (CanMove()) {
        const LayoutCell& cell = Kept();
        if (cell.y + cell.line_height <= m_text_bottom || cell.line_number < 2)
            break;
        if (AppLogWants(kLogLayout))
            AppLog(wxString::Format("rect.y = %d, lineheight = %d, pagetextbottom = %d, text = ", cell.y,
                                    static_cast<int>(cell.line_height), m_text_bottom) +
                   TextLengthForLog(GetCellText(cell)));
        ++m_moved;
    }
    while (s.paginator->column_cursor.first > 0 && CanMove() && Kept().format->column == 1) {
        if (AppLogWants(kLogLayout))
            AppLog(wxString::Format("m_style_column.left = %d, text = ", s.paginator->column_cursor.first) +
                   TextLengthForLog(GetCellText(Kept())));
        ++m_moved;
    }
}

void PageLayout::ApplyOrphan(const Paragraph* q, int32_t l)
{
    if (Kept().range_start.paragraph != q || l != Kept().line_index + 1)
        return;
    while (CanMove()) {
        const LayoutCell& cell = Kept();
        if (cell.range_start.paragraph != q || cell.line_index < l - 1 || cell.line_number < 2)
            break;
        LogCell("Removing orphan", cell);
        ++m_moved;
    }
}

void PageLayout::BreakOnSentences()
{
    if (m_moved == 0 || !s.break_on_sentences || Kept().last_line != 0 || IsContinuous())
        return;
    const int n = static_cast<int>(m_cells.GetCount());
    Paragraph* r = Kept().range_start.paragraph;
    if (r == nullptr)
        return;
    int k = 0;
    while (m_moved + k < n - 1) {
        const int xi = n - k - m_moved - 1;
        const LayoutCell& x = m_cells[static_cast<size_t>(xi)];
        if (x.range_start.paragraph != r) {
            // Every cell of r on this page was given up: r moves whole.
            const LayoutCell& first = m_cells[static_cast<size_t>(xi + 1)];
            if (first.range_start.offset <= first.end_offset) {
                m_moved += k;
                LogCell("Broke on sentence (no break_at)", Kept());
            }
            return;
        }
        int j = 0;
        if (FindSentenceBreak(x, *r, j)) {
            int ti = xi;
            ScriptPosition at(r, x.range_start.offset + j - 1);
            const int yi = xi + 1;
            if (yi < n && m_cells[static_cast<size_t>(yi)].range_start.paragraph == r &&
                CarriesBreak(GetCellText(m_cells[static_cast<size_t>(yi)]))) {
                const LayoutCell& y = m_cells[static_cast<size_t>(yi)];
                int jy = 0;
                if (IsValidBreak(y, *r, 0, jy)) {
                    ti = yi;
                    at = ScriptPosition(r, y.range_start.offset + jy - 1);
                }
            }
            FinishSentenceBreak(ti, at);
            return;
        }
        ++k;
    }
}

// Replaces the cell at ti (and everything after it) by its text up to the
// break.
void PageLayout::FinishSentenceBreak(int ti, const ScriptPosition& at)
{
    const LayoutCell t = m_cells[static_cast<size_t>(ti)];
    m_pen.x = t.x - m_grid.X(s.margin_left + t.format->leftindent);
    m_pen.y = t.y - m_grid.Y(s.margin_top);
    // Everything after t goes to the next page, and t is laid out again.
    s.layout.RemoveCount(m_cells, static_cast<int32_t>(m_cells.GetCount()) - ti - 1, m_position);
    m_moved = 0;
    m_cells.RemoveLast();
    LayoutRange range{at.paragraph, t.range_start.offset, at.offset};
    s.layout.LayoutSingleCell(m_dc, m_pen, m_page, range, t.format);
    LayoutCell& cell = m_cells.Last();
    cell.pen_y_after = m_pen.y + t.line_height;
    cell.first_line = t.first_line;
    cell.last_line = t.last_line;
    cell.line_index = t.line_index;
    cell.line_number = t.line_number;
    m_position = ScriptPosition(at.paragraph, at.offset + 1);
    LogCell("Broke on sentence (break_at)", cell);
}

void PageLayout::ApplyWidow(const Paragraph* q, int32_t l)
{
    if (Kept().range_start.paragraph != q || Kept().line_index != 1 || l <= 1)
        return;
    while (CanMove() && Kept().range_start.paragraph == q && Kept().line_number > 1) {
        LogCell("Removing widow", Kept());
        ++m_moved;
    }
}

void PageLayout::ApplyKeepWithNext(int32_t l)
{
    if (!Kept().format->keepwithnext)
        return;
    const size_t kept_index = m_cells.GetCount() - static_cast<size_t>(m_moved) - 1;
    bool some_free = false;
    for (size_t i = 1; i <= kept_index && !some_free; ++i)
        some_free = !m_cells[i].format->keepwithnext;
    if (!some_free)
        return;
    while (CanMove() && !m_page_ended) {
        const LayoutCell& kept = Kept();
        const Paragraph* p = kept.range_start.paragraph;
        if (!kept.format->keepwithnext || p == nullptr || p->owner == nullptr || p->GetNext() == nullptr ||
            kept.line_number <= 1)
            return;
        if (kept.format->IsBuiltinType(kSceneHeading) && p->GetNext()->style->IsBuiltinType(kSceneHeading))
            return;
        LogCell("Removing for keep-with-next", kept);
        ++m_moved;
        if (!CanMove())
            return;
        const LayoutCell& now = Kept();
        const Paragraph* np = now.range_start.paragraph;
        if (now.first_line != 0 && l == 1 && np != nullptr && np->GetNext() != nullptr &&
            now.format->IsBuiltinType(kDialogue) && np->GetNext()->style->IsBuiltinType(kParenthetical)) {
            while (CanMove() && Kept().range_start.paragraph == np)
                ++m_moved;
        }
    }
}

void PageLayout::ApplyDualColumns()
{
    if (m_moved == 0)
        return;
    const size_t first_moved = m_cells.GetCount() - static_cast<size_t>(m_moved);
    if (m_cells[first_moved].format->column != 2)
        return;
    while (CanMove() && Kept().format->column == 1)
        ++m_moved;
}

void PageLayout::ClosePage()
{
    const Paragraph* sp = m_start.paragraph;
    const Paragraph* np = m_position.paragraph;
    const bool no_progress =
        np != nullptr && sp != nullptr &&
        (np == sp ? m_position.offset <= m_start.offset : np->index < sp->index);
    m_page.start = no_progress ? ScriptPosition() : m_start;
    // A page that only counted left-out numbers hands the rest of them, and
    // its start paragraph, on to the next page through its counters.
    if (no_progress && !m_numbers_counted) {
        // A page that holds nothing of its start paragraph would be laid
        // out again and again: the paragraph is left out instead.
        AppLog(wxS("LayoutPage(): no progress"));
        m_position = ScriptPosition(sp->GetNext(), 0);
    }
    if (m_position.paragraph != nullptr && m_position.offset > 0) {
        m_page.end = ScriptPosition(m_position.paragraph, m_position.offset - 1);
    } else {
        m_page.end = ScriptPosition();
        for (size_t i = m_cells.GetCount(); i-- > 0;) {
            if (m_cells[i].RangeEnd().IsValid()) {
                m_page.end = m_cells[i].RangeEnd();
                break;
            }
        }
    }
    m_page.first_cell = 0;
    m_page.last_cell = static_cast<int32_t>(m_cells.GetCount()) - 1;
    s.layout.AdditionalLayout(m_dc, &m_page);
    m_page.last_cell = m_cells.IsEmpty() ? 0 : static_cast<int32_t>(m_cells.GetCount()) - 1;
    m_page.relaid = false;
    m_page.next = m_position;
    m_page.dirty = false;
    s.layout.VerifyAPages();
    s.layout.FinishCommonLayout(&m_page);
    if (s.IsShowingScript() && !IsContinuous())
        AddHeaderAndFooter();
}

wxString PageLayout::PrintedLabel() const
{
    if (s.pages_locked) {
        const int64_t previous = LeadingNumber(UpperNumberOfRange(m_previous->label));
        if (previous < static_cast<int64_t>(LeadingNumber(m_page.label)) - 1)
            return wxString::Format("%lld-", static_cast<long long>(previous + 1)) + m_page.label;
        return m_page.label;
    }
    if (m_page.pagenumber <= 1)
        return s.pagenumber_start;
    return DecimalText(static_cast<long long>(LeadingNumber(s.pagenumber_start)) + m_page.pagenumber - 1);
}

void PageLayout::AddHeaderAndFooter()
{
    const wxString u = PrintedLabel();
    if (CompareNumberLabels(u, wxS("0"), 0) < 1)
        return;
    const bool later_page = m_page.pagenumber >= 2 && CompareNumberLabels(u, wxS("1"), 0) >= 1;
    if (!s.page_header.empty() && (s.header_first_page || later_page))
        s.layout.LayoutHeaderFooter(m_dc, m_page, u, false);
    if (!s.page_footer.empty() && (s.footer_first_page || later_page))
        s.layout.LayoutHeaderFooter(m_dc, m_page, u, true);
}

}  // namespace

void ScriptLayout::LayoutPage(wxDC& dc, PageInfo& page, ScriptPosition& position)
{
    PageLayout layout(m_script, dc, page, position);
    layout.Run();
}

void ScriptLayout::LayoutHeaderFooter(wxDC& dc, PageInfo& page, const wxString& label, bool footer)
{
    const GridMetrics grid = GetGridMetrics(m_script);
    const PageInfo* previous =
        m_script.paginator != nullptr && page.pagenumber > 1
            ? m_script.paginator->GetPage(page.pagenumber - 1)
            : nullptr;
    LayoutCell cell;
    SetCellText(cell, ExpandFields(footer ? m_script.page_footer : m_script.page_header, page, label, previous));
    const ScriptStyle& format = footer ? m_script.footer_style : m_script.header_style;
    const wxFont font = font_table.GetFont(format);
    int w = 0;
    int h = 0;
    GetTextExtent(dc, GetCellText(cell), &w, &h, nullptr, nullptr, font.IsOk() ? &font : nullptr);
    PrepareExtraCell(dc, cell, format, font);
    cell.x = grid.X(m_script.margin_left);
    const int line = grid.LineHeight(m_script.normal_linesperinch);
    if (footer) {
        cell.y = grid.Y(m_script.page_height - m_script.margin_bottom) + 3 * line;
    } else {
        cell.y = std::max(static_cast<int>(grid.Y(m_script.margin_top) - 2.5 * line - h), grid.ppi_y / 5);
    }
    const uint32_t align = footer ? m_script.footer_alignment : m_script.header_alignment;
    if (align == kAlignRight)
        cell.x = grid.X(m_script.page_width - m_script.margin_right) - w;
    else if (align == kAlignCentre)
        cell.x = grid.X(m_script.margin_left +
                        (m_script.page_width - m_script.margin_right - m_script.margin_left) / 2) -
                 w / 2;
    page.layout.Add(cell);
    AdjustCellRange(&page, static_cast<int32_t>(page.layout.GetCount()) - 1, 1);
}

void ScriptLayout::PrepareExtraCell(wxDC& dc, LayoutCell& cell, const ScriptStyle& style,
                                    const wxFont& font)
{
    const GridMetrics grid = GetGridMetrics(m_script);
    cell.format = cell_formats.Share(style);
    cell.text_cell = 0;
    cell.range_start = ScriptPosition();
    cell.end_offset = 0;
    const ScriptStyle* normal = m_script.styles.empty() ? nullptr : m_script.styles[kNormalText];
    if (normal != nullptr && normal->fixed_pitch && style.font == normal->font &&
        style.size == normal->size) {
        cell.fixed_pitch = 1;
        cell.line_height = grid.LineHeight(m_script.normal_linesperinch);
        if (cell.char_width == 0)
            cell.char_width = grid.NormalCharWidth(m_script.characters_per_inch);
    } else {
        cell.fixed_pitch = 0;
        cell.line_height = grid.ppi_y * style.size / 72;
    }
    const wxFont* measure = font.IsOk() ? &font : nullptr;
    int descent = 0;
    int external_leading = 0;
    GetTextExtent(dc, GetCellText(cell), &cell.width, nullptr, &descent, &external_leading, measure);
    cell.descent = descent;
    cell.external_leading = external_leading;
    cell.x = 0;
    cell.y = 0;
    cell.line_number = 0;
    int space_width = 0;
    int space_height = 0;
    GetCharExtent(dc, ' ', &space_width, &space_height, nullptr, nullptr, measure);
    cell.height = space_height;
    if (cell.char_width == 0)
        cell.char_width = space_width;
}
