#include "model/linebreak.h"

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/layoutcell.h"
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraphlayout.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsDash(wxUniChar c)
{
    return c == '-' || c == 0x2013 || c == 0x2014;
}

// Spaces before dashes: a dash that stands between spaces, or that ends the
// text, keeps the word before it on its line.
bool CanBreakSpace(wxUniChar next, const wxString& text, int index)
{
    const int len = static_cast<int>(text.length());
    if (len == 0)
        return true;
    if (next == '-') {
        if (index <= len - 4 && text[index + 2] == '-' &&
            (text[index + 3] == ' ' || IsPunctuation(text[index + 3])))
            return false;
        if (index == len - 3 && text[index + 2] == '-')
            return false;
    }
    if (!IsDash(next))
        return true;
    if (index <= len - 3 && text[index + 2] == ' ')
        return false;
    if (index == len - 3 && IsPunctuation(text[index + 2]))
        return false;
    return index != len - 2;
}

bool CanBreakThai(wxUniChar ch, wxUniChar next)
{
    if (next >= 0x0E40 && next <= 0x0E44)
        return true;
    if (ch >= 0x0E40 && ch <= 0x0E44)
        return false;
    if (next >= 0x0E2F)
        return false;
    if (ch == 0x0E30)
        return true;
    return ch != 0x0E31 && ch != 0x0E47;
}

}  // namespace

bool CanBreakLine(wxUniChar ch, wxUniChar prev, wxUniChar next, const wxString& text, int index)
{
    const int len = static_cast<int>(text.length());
    if (ch == ' ')
        return CanBreakSpace(next, text, index);
    if (ch == '/')
        return prev != ' ' && prev != kLineStartMarker;
    if (ch == '-' || ch == 0x2010 || ch == 0x00AD) {
        if (next == ch)
            return false;
        return prev != ' ' && prev != kLineStartMarker;
    }
    if (ch == '.') {
        if (len == 0 || index < 2 || text[index - 1] != '.' || text[index - 2] != '.')
            return false;
        if (index > len - 2)
            return true;
        return IsLetter(text[index + 1]);
    }
    if (ch == '\n')
        return true;
    if (ch >= 0x0E00 && ch <= 0x0E7F)
        return CanBreakThai(ch, next);
    if (ch < 0x2E80)
        return false;
    switch (next.GetValue()) {
    case 0x3002:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
        return false;
    default:
        return true;
    }
}

bool IsBreakCharacter(wxUniChar ch)
{
    if (ch == ' ' || ch == '/' || ch == '-' || ch == 0x2010 || ch == 0x00AD || ch == '\n')
        return true;
    if (ch >= 0x2E80)
        return true;
    if (ch >= 0x0E00 && ch <= 0x0E7F)
        return ch != 0x0E31 && !(ch >= 0x0E40 && ch <= 0x0E44) && ch != 0x0E47;
    return false;
}

namespace {

// Characters that the fixed-pitch face cannot be trusted to draw at its
// own width (beyond IPA, Cyrillic and general punctuation).
bool BreaksFixedPitch(wxUniChar ch)
{
    return ch > 0x02AF && !(ch >= 0x0400 && ch <= 0x04FF) && !(ch >= 0x2010 && ch <= 0x206F);
}

// Gives a reused cell slot the state of a new cell, keeping its format;
// the text is left to the caller, which always sets it.
void ResetCell(LayoutCell& cell)
{
    cell.ClearLabel();
    cell.range_start = ScriptPosition();
    cell.end_offset = 0;
    cell.x = cell.y = cell.width = cell.height = 0;
    cell.line_height = cell.descent = cell.external_leading = cell.char_width = 0;
    cell.slot_top = cell.pen_y_after = 0;
    cell.first_line = cell.last_line = 0;
    cell.line_index = cell.line_number = 0;
    cell.revision = 0;
    cell.dual_column = cell.fixed_pitch = cell.size_fixed = 0;
    cell.text_cell = 1;
}

// The cell walk of LayoutSingleCell: where the cell ends and how wide the
// fixed-pitch sum is.
struct CellWalk {
    int32_t end = 0;
    int accumulated = 0;
    bool line_full = false;
    bool wrapped = false;  // returned without a cell: the run starts a new line
};

}  // namespace

namespace {

// State the walk needs from LayoutSingleCell.
struct WalkInput {
    Screenplay& script;
    wxDC& dc;
    const wxString& text;
    LayoutCell& cell;
    const LayoutCell* previous;  // the page's last cell before this one
    int pen_x;
    int column;
    int first_line_indent;  // pixels
    int32_t start;
    int32_t end;
};

// The width of a segment measured through the font (proportional text).
int MeasuredSegmentWidth(WalkInput& in, int32_t from, int32_t to)
{
    int w = 0;
    in.script.layout.GetTextExtent(in.dc, in.text.Mid(from, to - from + 1), &w, nullptr, nullptr,
                                   nullptr, nullptr, &in.cell);
    return w;
}

// Characters that CanBreakLine always refuses, tested without the call:
// below the Thai block only spaces, "/", hyphens, the soft hyphen, "." and
// line feeds may end a line. Letters and digits all come after "/", so they
// are told apart with two comparisons.
inline bool NeverBreaks(wxUniChar::value_type ch)
{
    if (ch > '/')
        return ch < 0x0E00 && ch != 0x00AD;
    return ch != ' ' && ch != '/' && ch != '-' && ch != '.' && ch != '\n';
}

// A character of fixed-pitch text that changes nothing in the walk but the
// character before the next: no line may end at it and it keeps the text
// fixed-pitch (letters, digits and most punctuation: "!" to "," as well,
// but not "-", "." or "/", where lines may end).
inline bool IsPlainFixedPitch(wxUniChar::value_type ch)
{
    if (ch > '/')
        return ch <= 0x02AF && ch != 0x00AD;
    return ch >= '!' && ch <= ',';
}

// Passes plain characters sixteen at a time, with the spaces between them
// that come before a plain character, up to plain_end: the tight loop of
// WalkCell, which takes over where a block would read past the text or
// meets a character it must look at itself. Moves last_break to the last
// space passed. Returns the first character not passed.
inline int32_t SkipPlainBlocks(const wxStringCharType* chars, int32_t i, int32_t plain_end,
                               int32_t len, int32_t& last_break)
{
#if defined(__SSE2__)
    if constexpr (sizeof(wxStringCharType) == 4) {
        // Narrowed with signed saturation, every character from U+007F up
        // reads as 0x7F and is left to the caller; the rest keep their
        // value, so "plain" is "!" to "," or "0" to "~".
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i comma_end = _mm_set1_epi8('-');
        const __m128i before_digits = _mm_set1_epi8('/');
        const __m128i past_ascii = _mm_set1_epi8(0x7F);
        while (i < plain_end && i + 16 <= len) {
            const __m128i* block = reinterpret_cast<const __m128i*>(chars + i);
            const __m128i c = _mm_packs_epi16(
                _mm_packs_epi32(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                _mm_packs_epi32(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
            const __m128i plain = _mm_or_si128(
                _mm_and_si128(_mm_cmpgt_epi8(c, before_digits), _mm_cmpgt_epi8(past_ascii, c)),
                _mm_and_si128(_mm_cmpgt_epi8(c, space), _mm_cmpgt_epi8(comma_end, c)));
            const auto plain_bits = static_cast<uint32_t>(_mm_movemask_epi8(plain));
            const auto space_bits =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, space)));
            // A space passes when a plain character follows it.
            uint32_t plain_next = plain_bits >> 1;
            if (i + 16 < len &&
                IsPlainFixedPitch(static_cast<wxUniChar::value_type>(chars[i + 16])))
                plain_next |= 0x8000;
            const uint32_t passing = plain_bits | (space_bits & plain_next);
            const int32_t passed = std::min<int32_t>(__builtin_ctz(~passing), plain_end - i);
            const uint32_t spaces = space_bits & ((1u << passed) - 1);
            if (spaces != 0)
                last_break = i + 31 - __builtin_clz(spaces);
            i += passed;
            if (passed < 16)
                break;
        }
    }
#endif
    return i;
}

// Whether a word that does not fit may move whole to the next line.
bool MayWrapWord(WalkInput& in)
{
    // At (or left of) the line's start a wrap would come straight back here.
    const int line_start = std::max(0, in.first_line_indent);
    if (in.pen_x <= line_start)
        return false;
    if (in.previous == nullptr)
        return true;
    // The cell before may be one an in-place relayout kept from an earlier
    // layout of the page.
    const CellChars last = GetCellChars(*in.previous);
    return !last.empty() && CanBreakLine(last.Last(), 0, 0, wxString(), 0);
}

// Passes the plain characters of fixed-pitch text from i, and the spaces
// between them, up to plain_end, where the line cannot overflow yet: a line
// may always end at a space before a plain character. The widths of the
// segments the breaks passed end add up to the distance from the segment
// open before to the last break. prev and ch become the last character
// passed. Returns the first character not passed.
inline int32_t PassPlainStretch(const wxStringCharType* chars, int32_t i, int32_t plain_end, int32_t len,
                                int32_t start, int char_width, int32_t& last_break, int& accumulated,
                                wxUniChar::value_type& prev, wxUniChar::value_type& ch)
{
    const int32_t from = i;
    const int32_t break_before = last_break;
    i = SkipPlainBlocks(chars, i, plain_end, len, last_break);
    while (i < plain_end) {
        const auto c = static_cast<wxUniChar::value_type>(chars[i]);
        if (!IsPlainFixedPitch(c)) {
            if (c != ' ' || i + 1 >= len || !IsPlainFixedPitch(static_cast<wxUniChar::value_type>(chars[i + 1])))
                break;
            last_break = i;
        }
        ++i;
    }
    if (last_break != break_before)
        accumulated += (last_break - (break_before > 0 ? break_before : start)) * char_width;
    if (i > from)
        prev = ch = static_cast<wxUniChar::value_type>(chars[i - 1]);
    return i;
}

// The segment from seg_start to character i does not fit: the line ends
// at the last break, or the word moves whole to the next line (wrapped),
// or the word is cut.
template <typename SegmentWidth>
CellWalk EndOverflowingLine(WalkInput& in, CellWalk walk, wxUniChar::value_type ch, int32_t i,
                            int32_t last_break, int32_t seg_start, const SegmentWidth& segment_width)
{
    if (last_break > 0) {
        int cw = 0;
        in.script.layout.GetCharExtent(in.dc, ch, &cw, nullptr, nullptr, nullptr, nullptr, &in.cell);
        walk.accumulated += cw;
        walk.end = last_break;
    } else if (MayWrapWord(in)) {
        walk.wrapped = true;
        return walk;
    } else {
        int32_t cut = i - 1;
        if (i - 1 > 1 && IsIdeographicPunctuation(ch))
            cut = i - 2;
        // A line that holds nothing yet takes at least one character, so
        // that layout always moves on.
        if (cut < in.start && in.pen_x <= 0)
            cut = in.start;
        walk.end = std::max<int32_t>(cut, 0);
        walk.accumulated += segment_width(seg_start, walk.end);
    }
    walk.line_full = true;
    return walk;
}

CellWalk WalkCell(WalkInput& in)
{
    // The walk reads every character of the cell, so its inputs are copied
    // into locals: read through the references, each would be loaded again
    // at every character, since a store into the cell might change it.
    CellWalk walk;
    walk.end = in.end;
    const int32_t start = in.start;
    const int32_t end = in.end;
    const int32_t len = static_cast<int32_t>(in.text.length());
    const int room = in.column - in.pen_x;
    const int char_width = in.cell.char_width;
    bool fixed_pitch = in.cell.fixed_pitch != 0;
    // The characters straight from the buffer.
    const wxStringCharType* chars = in.text.wx_str();
    // The width of a segment: fixed-pitch text is as wide as its characters
    // times one cell's width.
    const auto segment_width = [&](int32_t from, int32_t to) {
        if (to < from)
            return 0;
        if (fixed_pitch)
            return static_cast<int>(to - from + 1) * char_width;
        return MeasuredSegmentWidth(in, from, to);
    };
    // While the text stays fixed-pitch, the width tested below is that of
    // the characters from start to i: none before first_over can overflow
    // the line, and those skip the test.
    const int32_t first_over =
        fixed_pitch && char_width > 0 ? start + std::max(0, room / char_width) : start;
    wxUniChar::value_type prev = kLineStartMarker;
    wxUniChar::value_type ch = 0;
    int32_t last_break = 0;
    const int32_t plain_end = std::min({first_over, end, len});
    for (int32_t i = start; i <= end; ++i) {
        if (fixed_pitch && i < plain_end)
            i = PassPlainStretch(chars, i, plain_end, len, start, char_width, last_break, walk.accumulated, prev, ch);
        if (i < len)
            ch = static_cast<wxUniChar::value_type>(chars[i]);
        if (fixed_pitch && BreaksFixedPitch(ch)) {
            fixed_pitch = false;
            in.cell.fixed_pitch = 0;
        }
        const int32_t seg_start = last_break > 0 ? last_break : start;
        if (fixed_pitch && i < first_over) {
            // Cannot overflow yet.
        } else if (segment_width(seg_start, i) + walk.accumulated > room && ch != ' ' &&
                   ch != '\n' && !IsCombiningMark(ch)) {
            return EndOverflowingLine(in, walk, ch, i, last_break, seg_start, segment_width);
        }
        if (i == end) {
            walk.accumulated += segment_width(seg_start, i);
            return walk;
        }
        if (!NeverBreaks(ch)) {
            const wxUniChar next = (end > start && i < len - 1) ? wxUniChar(chars[i + 1]) : wxUniChar(0);
            if (CanBreakLine(ch, prev, next, in.text, i)) {
                walk.accumulated += segment_width(seg_start, i - 1);
                last_break = i;
            }
        }
        prev = ch;
    }
    return walk;
}

bool HasAllCaps(const ScriptStyle& format)
{
    return ((format.effects_set | format.effects) & kEffectAllCaps) != 0;
}

}  // namespace

void MeasureCellFormat(Screenplay& script, wxDC& dc, const ScriptStyle& format,
                       CellFormatMetrics& metrics)
{
    MeasureCellFormat(script, dc, format, GetGridMetrics(script), metrics);
}

namespace {

// IsMonospaceStyleFont of the format, asked again only when one of the
// attributes it reads differs from the last time.
bool IsMonospaceFormat(const ScriptStyle& format, CellFormatMetrics& metrics)
{
    const bool underlined = format.underline != 0;
    if (!metrics.monospace_asked || metrics.monospace_size != format.size ||
        metrics.monospace_slant != format.slant || metrics.monospace_weight != format.weight ||
        metrics.monospace_underlined != underlined || metrics.monospace_face != format.font) {
        metrics.monospace = IsMonospaceStyleFont(format);
        metrics.monospace_face = format.font;
        metrics.monospace_size = format.size;
        metrics.monospace_slant = format.slant;
        metrics.monospace_weight = format.weight;
        metrics.monospace_underlined = underlined;
        metrics.monospace_asked = true;
    }
    return metrics.monospace;
}

bool IsFixedWidthFont(CellFormatMetrics& metrics)
{
    if (!metrics.font_fixed_width_asked) {
        metrics.font_fixed_width = metrics.font.IsFixedWidth();
        metrics.font_fixed_width_asked = true;
    }
    return metrics.font_fixed_width;
}

}  // namespace

void MeasureCellFormat(Screenplay& script, wxDC& dc, const ScriptStyle& format,
                       const GridMetrics& grid, CellFormatMetrics& metrics)
{
    metrics.grid = grid;
    const wxFont& font = script.layout.font_table.GetFont(format);
    if (metrics.font.GetRefData() != font.GetRefData() || !font.IsOk()) {
        metrics.font = font;
        metrics.font_measured = false;
        metrics.font_fixed_width_asked = false;
    }
    // Setting a font on a context makes native objects: only on a change.
    if (dc.GetFont().GetRefData() != metrics.font.GetRefData())
        dc.SetFont(metrics.font);
    metrics.column = script.layout.GetColumnWidth(format, grid);
    if (!metrics.font_measured) {
        script.layout.GetCharExtent(dc, ' ', &metrics.space_width, &metrics.space_height,
                                    &metrics.space_descent, &metrics.space_leading, nullptr, nullptr);
        // The space was measured in the held font only when the context
        // took it; a table's font measures the same on any context.
        metrics.font_measured =
            metrics.font.IsOk() && dc.GetFont().GetRefData() == metrics.font.GetRefData();
    }

    const ScriptStyle* normal = script.styles.empty() ? nullptr : script.styles[kNormalText];
    const bool like_normal = normal != nullptr && normal->fixed_pitch &&
                             format.size == normal->size && format.font == normal->font;
    if (like_normal || (IsMonospaceFormat(format, metrics) && IsFixedWidthFont(metrics))) {
        metrics.fixed_pitch = true;
        metrics.line_height = grid.LineHeight(script.normal_linesperinch);
    } else {
        metrics.fixed_pitch = false;
        metrics.line_height = grid.ppi_y * format.size / 72;
    }
    metrics.left_edge = grid.X(script.margin_left + format.leftindent);
    metrics.first_line_indent = grid.X(format.firstlineindent);
    metrics.capitals = HasAllCaps(format);
}

namespace {

// The capital of each character below U+0080 by the case rules, asked
// again when the case table is loaded or dropped.
const wxUniChar::value_type* AsciiCapitals()
{
    static wxUniChar::value_type capitals[128];
    static int asked_with = -1;
    const int table = Unicode_IsInitialized() ? 1 : 0;
    if (asked_with != table) {
        for (wxUniChar::value_type ch = 0; ch < 128; ++ch)
            capitals[ch] = ToUpperChar(wxUniChar(ch)).GetValue();
        asked_with = table;
    }
    return capitals;
}

}  // namespace

void MakeLayoutCapitals(const wxString& text, wxString& capitals)
{
    capitals = text;
    const wxUniChar::value_type* ascii = AsciiCapitals();
    const wxStringCharType* chars = text.wx_str();
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i) {
        const auto ch = static_cast<wxUniChar::value_type>(chars[i]);
        const wxUniChar::value_type upper = ch < 128 ? ascii[ch] : ToUpperChar(wxUniChar(ch)).GetValue();
        if (upper != ch)
            capitals[i] = wxUniChar(upper);
    }
}

void ScriptLayout::LayoutSingleCell(wxDC& dc, wxPoint& pen, PageInfo& page, LayoutRange& range,
                                    const ScriptStyle& format)
{
    CellFormatMetrics metrics;
    MeasureCellFormat(m_script, dc, format, metrics);
    const wxString shown = MakeLayoutText(range.paragraph->GetText());
    if (!metrics.capitals) {
        ::LayoutSingleCell(m_script, dc, pen, page, range, format, metrics, shown);
        return;
    }
    wxString capitals;
    MakeLayoutCapitals(shown, capitals);
    ::LayoutSingleCell(m_script, dc, pen, page, range, format, metrics, capitals);
}

void LayoutSingleCell(Screenplay& script, wxDC& dc, wxPoint& pen, PageInfo& page,
                      LayoutRange& range, const ScriptStyle& format,
                      const CellFormatMetrics& metrics, const wxString& text)
{
    LayoutArray& cells = page.layout;
    const LayoutCell* previous = cells.IsEmpty() ? nullptr : &cells.Last();
    LayoutCell& cell = cells.AddSlot();
    ResetCell(cell);
    cell.range_start = ScriptPosition(range.paragraph, range.start);
    cell.end_offset = range.end;
    cell.format = script.layout.cell_formats.Share(format);
    if (dc.GetFont().GetRefData() != metrics.font.GetRefData())
        dc.SetFont(metrics.font);

    const int column = metrics.column;
    const int space = metrics.space_width;
    cell.height = metrics.space_height;
    cell.descent = metrics.space_descent;
    cell.external_leading = metrics.space_leading;
    cell.char_width = space;
    cell.fixed_pitch = metrics.fixed_pitch ? 1 : 0;
    cell.line_height = metrics.line_height;

    CellWalk walk;
    if (column <= space) {
        AppLog(wxS("LayoutSingleCell(): bad linetextwidth <= spacewidth"));
        walk.end = range.end + 1;
        walk.accumulated = space / 2;
        walk.line_full = true;
        cell.end_offset = walk.end;
        SetCellText(cell, wxString());
    } else {
        WalkInput in{script,   dc,    text,   cell,
                     previous, pen.x, column, metrics.first_line_indent,
                     range.start, range.end};
        walk = WalkCell(in);
        if (walk.wrapped) {
            cells.RemoveLast();
            pen.x = 0;
            return;
        }
        if (walk.accumulated == 0) {
            walk.accumulated = space / 2;
            walk.line_full = true;
        }
        cell.end_offset = walk.end;
        if (walk.end >= range.start && range.start < static_cast<int32_t>(text.length()))
            SetCellTextFromRun(cell, text);
        else
            SetCellText(cell, wxString());
    }

    if (cell.fixed_pitch != 0) {
        cell.width = walk.accumulated;
    } else {
        // Measured in a working string that stays from cell to cell.
        wxString& measured = script.layout.measured_text;
        GetLaidOutCellChars(cell).AssignTo(measured);
        int w = 0;
        script.layout.GetTextExtent(dc, measured, &w, nullptr, nullptr, nullptr, nullptr, &cell);
        cell.width = w;
    }

    cell.x = metrics.left_edge + pen.x;
    const int32_t dual = script.paginator->dual_cursor.flag;
    if (dual != 0)
        cell.x = script.layout.AdjustDualDialogueX(cell.x, format);
    cell.y = cell.slot_top = pen.y + metrics.grid.Y(script.margin_top);
    cell.pen_y_after = pen.y;
    cell.dual_column = static_cast<uint8_t>(dual);

    pen.x = walk.line_full ? 0 : pen.x + cell.width;
    range.start = walk.end + 1;
}

namespace {

// An image's size on the grid: 150 pixels an inch at scale 1, scaled down to
// fit the column, then the page's text height.
wxSize ImageCellSize(const wxImage& image, int32_t scale, const GridMetrics& grid, int column,
                     int text_height)
{
    // A run without a usable scale shows its image at its natural size.
    const double s = (scale > 0 ? scale : 1000) / 1000.0;
    // Clamped before conversion: the column and page bring it down anyway.
    constexpr double kMaxSide = 1.0e7;
    const double w = std::min(std::round(grid.ppi_x * image.GetWidth() * s / 150.0), kMaxSide);
    const double h = std::min(std::round(grid.ppi_y * image.GetHeight() * s / 150.0), kMaxSide);
    int64_t width = static_cast<int64_t>(w);
    int64_t height = static_cast<int64_t>(h);
    if (width > column && width > 0) {
        height = static_cast<int64_t>(column) * height / width;
        width = column;
    }
    if (height > text_height && height > 0) {
        width = static_cast<int64_t>(text_height) * width / height;
        height = text_height;
    }
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

void ScriptLayout::LayoutImageCell(wxDC& dc, wxPoint& pen, PageInfo& page, LayoutRange& range,
                                   const ScriptStyle& format, const TextLeaf& run)
{
    const wxImage* image = GetImage(run.image_name);
    if (image == nullptr || !image->IsOk()) {
        LayoutSingleCell(dc, pen, page, range, format);
        return;
    }
    const GridMetrics grid = GetGridMetrics(m_script);
    const int column = GetColumnWidth(format);
    const wxSize size =
        ImageCellSize(*image, run.scale, grid, column,
                      grid.Y(m_script.page_height - m_script.margin_top - m_script.margin_bottom));

    // The image moves to the next line, unless nothing stands before it on
    // this one: there it would come back to the same place for ever.
    const int line_start = std::max(0, grid.X(format.firstlineindent));
    if (pen.x + size.x > column && pen.x > line_start) {
        pen.x = 0;
        return;
    }
    pen.x += size.x;
    LayoutCell& cell = page.layout.AddSlot();
    ResetCell(cell);
    cell.format = cell_formats.Share(format);
    cell.SetImageName(run.image_name);
    cell.size_fixed = 1;
    cell.range_start = ScriptPosition(range.paragraph, range.start);
    cell.end_offset = range.end;
    // The image run's one space is the text the cell shows.
    cell.own_text.clear();
    cell.shows_run = 1;
    cell.text_hash = HashCellText(GetLaidOutCellChars(cell));
    cell.width = size.x;
    cell.height = size.y;
    cell.line_height = size.y;
    cell.x = pen.x - size.x + grid.X(m_script.margin_left + format.leftindent);
    if (m_script.paginator->dual_cursor.flag != 0)
        cell.x = AdjustDualDialogueX(cell.x, format);
    cell.y = cell.slot_top = pen.y + grid.Y(m_script.margin_top);
    cell.pen_y_after = pen.y;
    cell.dual_column = static_cast<uint8_t>(m_script.paginator->dual_cursor.flag);
    range.start = range.end + 1;
}
