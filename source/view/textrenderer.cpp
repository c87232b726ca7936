// Line and text drawing of PageRenderer: the four passes over a page's
// cells, one text or image cell, the spelling zigzags and the focus colours.
#include "records/highlightingrules.h"
#include "foundation/applog.h"
#include "foundation/colours.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "model/fontcache.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/glyphrun.h"
#include "view/pagerenderer.h"
#include "view/viewpositions.h"

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace {

bool InDocument(const ScriptPosition& position)
{
    return position.paragraph != nullptr && position.paragraph->IsInDocument();
}

bool IsImageCell(const LayoutCell& cell)
{
    return !cell.ImageName().empty();
}

bool IsFirstRun(const LayoutCell& cell)
{
    return cell.text_cell != 0 && cell.range_start.offset == 0;
}

// The number of characters drawn: a closing newline is never drawn.
int DrawnLength(const CellChars& text)
{
    int n = static_cast<int>(text.length);
    if (text.EndsWith('\n'))
        --n;
    return n;
}

}  // namespace

// The bookkeeping of one pass over a page's cells.
struct PageRenderer::Pass {
    int prev_bottom = 0;
    int line_bottom = 0;
    int group = -1;
    int group_top = 0;
    int scaled_group_top = 0;
};

bool PageRenderer::SelectionOnPage(const PageInfo& page) const
{
    const ScriptRange& s = m_request.selection;
    if (!InDocument(s.start) || !InDocument(s.end) || PositionBefore(s.end, s.start))
        return false;
    if (!page.start.IsValid() || !page.end.IsValid())
        return false;
    return !PositionBefore(page.end, s.start) && PositionBefore(page.start, s.end);
}

wxColour SelectionGround(const wxColour& highlight, const wxColour& page, const wxColour& /*text*/)
{
    wxColour colour = highlight;
    if (!IsWhiteColour(page) && std::abs(colour.Red() - page.Red()) < 32 &&
        std::abs(colour.Green() - page.Green()) < 32 && std::abs(colour.Blue() - page.Blue()) < 32)
        colour = AdjustColourLightness(colour, IsLightColour(page) ? 0.9 : 1.2);
    // A highlight too faint on the page is taken step by step toward black
    // on light paper, toward white on dark paper. The text keeps readable
    // on it through SelectedTextColour.
    const wxColour away = ContrastRatio(page, *wxBLACK) >= ContrastRatio(page, *wxWHITE) ? *wxBLACK : *wxWHITE;
    const wxColour start = colour;
    for (double keep = 0.95; ContrastRatio(page, colour) < kSelectionContrast && keep > 0; keep -= 0.05)
        colour = BlendColours(start, away, keep);
    return colour;
}

wxColour SelectedTextColour(const wxColour& ground, const wxColour& text)
{
    return ReadableTextColour(ground, text);
}

void PageRenderer::MakeSelectionBrush(const wxColour& page_colour)
{
    m_selection_colour = SelectionGround(m_colours.selection, page_colour, m_colours.PlainText(page_colour));
}

void PageRenderer::SelectFont(const LayoutCell& cell)
{
    if (m_font_cell != nullptr && m_font_cell->format == cell.format)
        return;
    // Glyph runs carry their own font; the context's font serves only the
    // marks that are measured on it.
    if (m_colours.show_invisibles)
        m_dc.SetFont(m_screenplay.layout.font_table.GetFont(cell.format));
    m_font_cell = &cell;
}

int PageRenderer::TextWidth(const LayoutCell& cell, const wxString& text)
{
    int w = 0;
    const wxFont font = m_screenplay.layout.font_table.GetFont(cell.format);
    m_screenplay.layout.GetTextExtent(m_dc, text, &w, nullptr, nullptr, nullptr, &font, &cell);
    return w;
}

void PageRenderer::RenderText(PageInfo& page, bool screen)
{
    const size_t count = page.layout.GetCount();
    if (count == 0)
        return;
    size_t from = 0;
    size_t to = count - 1;
    if (page.repaint_valid && m_request.partial_page == page.pagenumber) {
        from = static_cast<size_t>(std::max(0, page.first_cell));
        to = std::min(count - 1, static_cast<size_t>(std::max(0, page.last_cell)));
    }
    if (AppLogWants(kLogPainting))
        AppLog(wxString::Format("RenderText(): from = %u, to = %u, count = %u",
                                static_cast<unsigned>(from), static_cast<unsigned>(to),
                                static_cast<unsigned>(count)));
    const wxPoint origin = StartText(page, screen);
    const bool selecting = m_selection_on_page && PositionBefore(m_request.selection.start, m_request.selection.end);
    for (int p = 1; p <= 4; ++p) {
        if (p == 2 && !selecting)
            continue;
        if (p == 3 && !screen)
            continue;
        RenderPass(page, p, from, to, origin, screen);
    }
    if (screen) {
        DrawDualDialogueFrame(page);
        DrawZigzags(page, from, to, origin);
    }
}

// Readies the context and the per-page state for the passes over the
// page's cells; the page's origin in view units.
wxPoint PageRenderer::StartText(const PageInfo& page, bool screen)
{
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_font_cell = nullptr;

    const wxPoint origin = PageOrigin(page);
    m_page_x0 = origin.x;
    const wxColour paper = m_page_colour.IsOk() ? m_page_colour : *wxWHITE;
    m_plain_text = m_colours.PlainText(paper);
    m_selection_on_page = screen && SelectionOnPage(page);
    if (m_selection_on_page)
        MakeSelectionBrush(paper);
    m_dual_column = 0;
    m_dual_top = -1;
    m_dual_bottom = -1;
    m_dual_block = ScriptRange();
    return origin;
}

// One pass over cells from .. to: 1 backgrounds and tags, 2 selection,
// 3 margin icons (and the dual-dialogue blocks they frame), 4 text.
void PageRenderer::RenderPass(PageInfo& page, int p, size_t from, size_t to, const wxPoint& origin, bool screen)
{
    const size_t count = page.layout.GetCount();
    const double yscale = m_geometry.yscale;
    const double view_h = m_geometry.ViewHeight();
    const double view_w = m_geometry.ViewWidth();
    Pass pass;
    m_font_cell = nullptr;
    for (size_t i = from; i <= to; ++i) {
        const LayoutCell& cell = page.layout[i];
        int h = cell.height;
        if (IsImageCell(cell) && !m_request.printing)
            h = static_cast<int>(h * yscale);
        if (cell.line_number != pass.group || cell.line_number == 0) {
            pass.group = cell.line_number;
            pass.group_top = cell.y;
            pass.scaled_group_top = static_cast<int>(pass.group_top * yscale);
        }
        if (p == 1 && IsWhiteColour(cell.format->bgcolor) &&
            (cell.format->tag_label.empty() || cell.format->tag_category.empty()) && !ElementTint(cell).IsOk())
            continue;
        const int x = origin.x + cell.x;
        const int y = origin.y + pass.scaled_group_top +
                      static_cast<int>(std::round((cell.y - pass.group_top) * yscale));
        if (p == 3) {
            if (IsFirstRun(cell))
                PlaceIcons(page, cell, x, y, h, origin.x);
            if (m_colours.show_invisibles && cell.text_cell != 0)
                CollectDualDialogue(page, cell, y, h);
            continue;
        }
        if (y + h < 0 || y >= view_h)
            continue;
        if (screen && (x + cell.width < 0 || x > view_w))
            continue;
        if (p == 2 || p == 4)
            SelectFont(cell);
        const int touch = pass.prev_bottom + 1 == y ? 1 : 0;
        if (p == 1)
            DrawBackgroundCell(page, i, cell, x, y, h, touch);
        else if (p == 2)
            DrawSelectionCell(page, i, to, cell, x, y, h, touch, origin.x);
        else
            DrawTextCell(page, i, cell, x, y, screen);
        pass.line_bottom = std::max(pass.line_bottom, y + h);
        if (i + 1 < count && page.layout[i + 1].line_number != cell.line_number)
            pass.prev_bottom = pass.line_bottom;
    }
}

void PageRenderer::DrawBackgroundCell(const PageInfo& page, size_t i, const LayoutCell& cell, int x,
                                      int y, int h, int touch)
{
    if (!IsWhiteColour(cell.format->bgcolor)) {
        m_dc.SetBrush(wxBrush(cell.format->bgcolor));
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.DrawRectangle(x, y - touch, cell.width, h + touch);
        return;
    }
    const wxColour tint = ElementTint(cell);
    if (tint.IsOk()) {
        m_dc.SetBrush(wxBrush(tint));
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.DrawRectangle(x, y - touch, cell.width, h + touch);
    }
    int index = -1;
    if (!m_screenplay.layout.FindVisibleTagCategory(cell.format->tag_label, cell.format->tag_category, index) ||
        index < 0)
        return;
    const wxColour c(m_screenplay.tag_categories[static_cast<size_t>(index)].color);
    const double s = m_colours.display_scale;
    m_dc.SetBrush(wxBrush(BlendColours(c, *wxWHITE, 0.2)));
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    const int top = y - touch;
    m_dc.DrawRectangle(x, top, cell.width, h + touch);
    m_dc.SetPen(wxPen(c, static_cast<int>(2 * s)));
    const int b = y + h;
    const int ty = static_cast<int>(top + s);
    const int by = static_cast<int>(b - s);
    m_dc.DrawLine(x, ty, x + cell.width, ty);
    m_dc.DrawLine(x, by, x + cell.width, by);
    const auto same_tag = [&](size_t j) {
        const LayoutCell& other = page.layout[j];
        return other.format->tag_label == cell.format->tag_label &&
               other.format->tag_category == cell.format->tag_category;
    };
    if (i == 0 || !same_tag(i - 1))
        m_dc.DrawLine(x, ty, x, by);
    if (i + 1 >= page.layout.GetCount() || !same_tag(i + 1))
        m_dc.DrawLine(x + cell.width, ty, x + cell.width, by);
    m_dc.SetPen(*wxTRANSPARENT_PEN);
}

wxColour PageRenderer::ElementTint(const LayoutCell& cell)
{
    if (!m_request.element_highlighting || cell.text_cell == 0 || IsImageCell(cell))
        return wxColour();
    if (cell.range_start.paragraph != m_tint_paragraph) {
        m_tint_paragraph = cell.range_start.paragraph;
        m_tint = GetElementHighlightColour(m_tint_paragraph);
    }
    return m_tint;
}

wxRect PageRenderer::SelectedSpan(const PageInfo& page, size_t i, size_t to, const LayoutCell& cell, int x,
                                  int y, int h, int touch, int x0)
{
    if (cell.text_cell == 0)
        return wxRect();
    const ScriptRange& s = m_request.selection;
    ScriptPosition after_end = cell.RangeEnd();
    after_end.offset += 1;
    if (!PositionBefore(s.start, after_end) || !PositionBefore(cell.range_start, s.end))
        return wxRect();
    const wxString text = GetCellText(cell);
    const int length = static_cast<int>(text.length());
    int a = PositionBefore(cell.range_start, s.start) ? s.start.offset - cell.range_start.offset : 0;
    int e = PositionBefore(cell.RangeEnd(), s.end) ? length : s.end.offset - cell.range_start.offset;
    e -= 1;
    if (e < a)
        std::swap(a, e);
    a = std::clamp(a, 0, length);
    const int e_clamped = std::clamp(e, -1, length - 1);
    int w = e_clamped >= a ? TextWidth(cell, text.Mid(static_cast<size_t>(a), static_cast<size_t>(e_clamped - a + 1))) : 0;
    const int left = a > 0 ? TextWidth(cell, text.Left(static_cast<size_t>(a))) : 0;
    const int end_block = m_colours.show_invisibles ? static_cast<int>(cell.char_width) : 5;
    if (text.empty())
        w = end_block;
    else if (cell.last_line != 0 && s.end.paragraph != cell.range_start.paragraph &&
             PositionBefore(cell.RangeEnd(), s.end))
        w += end_block;
    if (i < to && e >= length - 1) {
        const LayoutCell& next = page.layout[i + 1];
        if (next.text_cell != 0 && next.line_number == cell.line_number &&
            x - 1 + left + w < next.x + x0)
            w = next.x + x0 - left - x + 1;
    } else if (cell.fixed_pitch == 0 && e < length - 1 && e >= 0) {
        const std::vector<int>& advances =
            m_glyphs.Advances(m_screenplay.layout.font_table.GetFont(cell.format), text);
        int next_left = 0;
        for (int k = 0; k <= e && k < static_cast<int>(advances.size()); ++k)
            next_left += advances[static_cast<size_t>(k)];
        w = next_left - left;
    }
    return wxRect(x + left, y - touch, w, h + touch);
}

void PageRenderer::DrawSelectionCell(const PageInfo& page, size_t i, size_t to, const LayoutCell& cell, int x,
                                     int y, int h, int touch, int x0)
{
    const wxRect span = SelectedSpan(page, i, to, cell, x, y, h, touch, x0);
    if (span.IsEmpty())
        return;
    m_dc.SetBrush(wxBrush(m_selection_colour));
    m_dc.SetPen(wxPen(m_selection_colour, 1));
    m_dc.DrawRectangle(span);
}

void PageRenderer::DrawSelectedText(const PageInfo& page, size_t i, const LayoutCell& cell, int x, int y,
                                    const wxColour& colour)
{
    const bool selecting = m_selection_on_page && PositionBefore(m_request.selection.start, m_request.selection.end);
    if (!selecting || IsImageCell(cell))
        return;
    const wxColour selected = SelectedTextColour(m_selection_colour, colour);
    if (ColoursEqual(selected, colour))
        return;
    const wxRect span = SelectedSpan(page, i, page.layout.GetCount() - 1, cell, x, y, cell.height, 0, m_page_x0);
    if (span.IsEmpty())
        return;
    wxDCClipper clip(m_dc, span);
    m_dc.SetTextForeground(selected);
    DrawText(page, static_cast<unsigned>(i), cell, x, y, true);
}

void PageRenderer::DrawTextCell(const PageInfo& page, size_t i, const LayoutCell& cell, int x, int y,
                                bool screen)
{
    wxColour colour = cell.format->color.IsOk() ? cell.format->color.ToColour() : *wxBLACK;
    const uint32_t level = page.revision;
    if (screen) {
        if (cell.revision > 0 && (m_colours.revision_colours & 2) != 0 &&
            m_screenplay.layout.IsRevisionVisible(cell.revision, level))
            colour = m_screenplay.GetRevisionTextColour(cell.revision);
        if (IsBlackColour(colour) && IsWhiteColour(cell.format->bgcolor) && m_colours.custom_colours) {
            int index = -1;
            const bool page_keeps_black =
                (m_colours.revision_colours & 1) != 0 && level != 0 &&
                m_screenplay.layout.IsRevisionVisible(level, 0) && m_geometry.mode != kViewContinuous &&
                !IsBlackColour(m_screenplay.GetRevisionTextColour(level));
            const bool tagged = m_screenplay.layout.FindVisibleTagCategory(
                                    cell.format->tag_label, cell.format->tag_category, index) &&
                                index >= 0;
            if (!page_keeps_black && !tagged)
                colour = m_plain_text;
        }
        if (m_request.focus_mode || m_request.tuner_paragraph != nullptr)
            colour = GetFocusTextColour(colour, cell, level);
    }
    // The context makes its font afresh each time its text colour is set.
    if (colour != m_dc.GetTextForeground())
        m_dc.SetTextForeground(colour);
    if (IsImageCell(cell))
        DrawImage(page, cell, x, y, false);
    else
        DrawText(page, static_cast<unsigned>(i), cell, x, y, screen);
    if (screen)
        DrawSelectedText(page, i, cell, x, y, colour);
}

void PageRenderer::DrawText(const PageInfo& page, unsigned index, const LayoutCell& cell, int x,
                            int y, bool screen)
{
    const CellChars shown = GetCellChars(cell);
    const int n = DrawnLength(shown);
    const wxFont font = m_screenplay.layout.font_table.GetFont(cell.format);
    shown.Sub(0, static_cast<size_t>(n)).AssignTo(m_drawn);
    NormalizeNonBreakingChars(m_drawn);
    const wxString& text = m_drawn;
    const int pitch = cell.fixed_pitch != 0 ? std::max<int>(1, cell.char_width) : 0;
    if (n > 0)
        m_glyphs.Draw(m_dc, font, m_dc.GetTextForeground(), text, x, y, pitch);
    const int x2 = x + cell.width + 1;
    DrawDecorations(page, index, cell, x, y, x2, n, screen);
    if (screen && cell.text_cell != 0 && m_colours.show_invisibles)
        DrawInvisibles(page, cell, text, x, y, n, cell.fixed_pitch == 0, &page);
}

void PageRenderer::DrawDecorations(const PageInfo& page, unsigned index, const LayoutCell& cell,
                                   int x, int y, int x2, int n, bool screen)
{
    bool underline = cell.format->underline != 0;
    const bool strike = cell.format->HasEffect(kEffectStrikethrough);
    bool link = !cell.format->link.empty();
    if (link && screen)
        underline = false;
    if (!screen)
        link = false;
    if (n <= 0 || !(underline || strike || link))
        return;
    const CellChars shown = GetCellChars(cell);
    if (static_cast<size_t>(n) > shown.length)
        return;
    const wxChar last = shown[static_cast<size_t>(n - 1)];
    if (last == ' ' || last == '\n') {
        bool continued = false;
        const size_t count = page.layout.GetCount();
        for (size_t j = index + 1; j < count; ++j) {
            const LayoutCell& next = page.layout[j];
            if (next.line_number != cell.line_number || next.dual_column != cell.dual_column)
                break;
            if (next.text_cell != 0) {
                continued = true;
                break;
            }
        }
        if (index + 1 < count && !continued)
            x2 -= cell.char_width;
    }
    const double wd = screen ? m_colours.display_scale : 1.0;
    const wxPen before = m_dc.GetPen();
    wxPen pen(m_dc.GetTextForeground(), static_cast<int>(wd));
    pen.SetCap(wxCAP_BUTT);
    m_dc.SetPen(pen);
    int u = static_cast<int>(wd);
    int s = static_cast<int>(wd - 1);
    if (m_request.printing && m_request.printer) {
        u = static_cast<int>(u + wd);
        s = static_cast<int>(s + wd);
    }
    const int size = cell.format->size;
    const int k = std::max(1, size / 16 - 1);
    for (int i = 0; i < k; ++i) {
        if (underline) {
            const int uy = y + cell.height - cell.descent + u + i;
            m_dc.DrawLine(x, uy, x2, uy);
        }
        if (strike) {
            const int sy = y + cell.height / 2 + s + i;
            m_dc.DrawLine(x, sy, x2, sy);
        }
    }
    if (link) {
        const double zoom = m_geometry.zoom;
        const int d = static_cast<int>(static_cast<int>(zoom + 1 + size / 16) * wd);
        pen.SetWidth(d);
        m_dc.SetPen(pen);
        m_dc.SetUserScale(1, 1);
        const int dy = static_cast<int>(static_cast<int>((y + cell.height - cell.descent + u + 1) * zoom) + wd - 1);
        for (int dx = static_cast<int>(x * zoom); x2 * zoom > dx;
             dx = static_cast<int>((zoom + 1) * d + dx))
            m_dc.DrawLine(dx, dy, dx + d, dy);
        m_dc.SetUserScale(zoom, zoom);
    }
    m_dc.SetPen(before);
}

void PageRenderer::DrawImage(const PageInfo& page, const LayoutCell& cell, int x, int y, bool grey)
{
    const wxImage* image = m_screenplay.layout.GetImage(cell.ImageName());
    const int w = static_cast<int>(cell.width * m_geometry.yscale);
    const int h = static_cast<int>(cell.height * m_geometry.yscale);
    x += (cell.width - w) / 2;
    if (image == nullptr || !image->IsOk()) {
        DrawText(page, 0, cell, x, y, true);
    } else {
        const wxImage source = grey ? image->ConvertToGreyscale() : *image;
        const wxBitmap bitmap(source);
        wxMemoryDC memory;
        memory.SelectObjectAsSource(bitmap);
        m_dc.StretchBlit(x, y, w, h, &memory, 0, 0, source.GetWidth(), source.GetHeight(), wxCOPY, false);
        memory.SelectObject(wxNullBitmap);
    }
    if (m_colours.show_invisibles && !m_request.printing)
        DrawImageFrame(page, cell, x, y, w, h);
}

void PageRenderer::DrawZigzags(const PageInfo& page, size_t from, size_t to, const wxPoint& origin)
{
    int x1 = 0;
    int x2 = 0;
    int base = 0;
    int pending_line = 0;
    Pass pass;
    const double zoom = m_geometry.zoom;
    for (size_t i = from; i <= to; ++i) {
        const LayoutCell& cell = page.layout[i];
        if (cell.line_number != pass.group || cell.line_number == 0) {
            pass.group = cell.line_number;
            pass.group_top = cell.y;
            pass.scaled_group_top = static_cast<int>(pass.group_top * m_geometry.yscale);
        }
        const Paragraph* paragraph = cell.range_start.paragraph;
        // The cheap test first: whether the paragraph is still in the
        // document walks the chain back to its start.
        if (cell.text_cell == 0 || paragraph == nullptr || paragraph->Extras().misspellings.empty() ||
            !paragraph->IsInDocument())
            continue;
        const int h = cell.height;
        const int y = origin.y + pass.scaled_group_top +
                      static_cast<int>(std::round((cell.y - pass.group_top) * m_geometry.yscale));
        const int x = origin.x + cell.x;
        if (y + h < 0 || y >= m_geometry.ViewHeight())
            continue;
        if (pending_line != 0 && pending_line != cell.line_number)
            x1 = x2 = base = 0;
        const int cs = cell.range_start.offset;
        const int ce = cell.end_offset;
        for (size_t r = 0; r < paragraph->Extras().misspellings.size(); ++r) {
            const ParagraphRange& range = paragraph->Extras().misspellings[r];
            const bool touches = (cs <= range.first && range.first <= ce) ||
                                 (cs <= range.last && range.last <= ce) ||
                                 (range.first <= cs && range.last >= ce);
            if (!touches)
                continue;
            pending_line = cell.line_number;
            base = std::max(base, y + h - cell.descent + 1);
            if (x1 == 0)
                x1 = range.first <= cs ? x
                                       : x + TextWidth(cell, GetCellText(cell).Left(static_cast<size_t>(range.first - cs)));
            if (x2 == 0) {
                if (range.last == ce) {
                    x2 = x + cell.width;
                } else if (range.last < ce) {
                    x2 = x + cell.width - TextWidth(cell, GetCellText(cell).Right(static_cast<size_t>(ce - range.last)));
                } else {
                    const bool continues = i + 1 < page.layout.GetCount() &&
                                           page.layout[i + 1].text_cell != 0 &&
                                           page.layout[i + 1].line_number == cell.line_number;
                    if (!continues)
                        x2 = x + cell.width;
                }
            }
            if (base > 0 && x1 > 0 && x2 > 0) {
                wxPen pen(*wxRED, static_cast<int>(m_colours.display_scale));
                pen.SetCap(wxCAP_BUTT);
                m_dc.SetPen(pen);
                int yy = static_cast<int>(base * zoom);
                int xx = static_cast<int>(x1 * zoom);
                const int step = std::max(2, static_cast<int>(m_colours.display_scale * static_cast<int>(zoom * 3)));
                const int xe = static_cast<int>(x2 * zoom) - step;
                m_dc.SetUserScale(1, 1);
                for (int d = step; xx < xe; d = -d) {
                    m_dc.DrawLine(xx, yy, xx + step, yy + d);
                    xx += step;
                    yy += d;
                }
                m_dc.SetUserScale(zoom, zoom);
                m_dc.SetPen(*wxTRANSPARENT_PEN);
                x1 = x2 = base = 0;
            }
        }
    }
}

wxColour PageRenderer::GetFocusTextColour(const wxColour& colour, const LayoutCell& cell,
                                          uint32_t level) const
{
    const ScriptRange& selection = m_request.selection;
    const bool has_selection = InDocument(selection.start) && InDocument(selection.end) &&
                               PositionBefore(selection.start, selection.end);
    const ScriptRange current = has_selection ? selection : ScriptRange(m_request.caret);
    if (cell.text_cell != 0 && m_request.tuner_paragraph != nullptr &&
        cell.range_start.paragraph == m_request.tuner_paragraph)
        return colour;
    if (m_request.focus_mode && cell.text_cell != 0 && InDocument(current.start) &&
        InDocument(current.end) && !PositionBefore(current.end, current.start)) {
        if (current.start == current.end) {
            if (cell.range_start.paragraph == current.start.paragraph)
                return colour;
        } else if (cell.range_start.paragraph->index >= current.start.paragraph->index &&
                   cell.range_start.paragraph->index <= current.end.paragraph->index) {
            return colour;
        }
    }
    wxColour background = cell.format->bgcolor;
    if (IsWhiteColour(background)) {
        background = *wxWHITE;
        if ((m_colours.revision_colours & 1) != 0 && level != 0)
            background = m_screenplay.GetRevisionPageColour(level);
        if (IsWhiteColour(background) && m_colours.custom_colours)
            background = m_colours.custom_background;
    }
    return BlendColours(colour, background, 0.25);
}
