// Invisible marks of PageRenderer: dots in spaces, degree signs over
// no-break characters, paragraph and line-break signs, keep-with-next,
// page-break rules, dual-dialogue frames and image frames. Screen only.
#include "foundation/colours.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/glyphrun.h"
#include "view/pagerenderer.h"
#include "view/viewpositions.h"

#include <wx/dc.h>

#include <algorithm>

namespace {

int Width(wxDC& dc, const wxString& text)
{
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(text, &w, &h);
    return w;
}

// The text colour marks and frames take as their base.
wxColour BaseTextColour(const Screenplay& screenplay, const PaintColours& colours, uint32_t level)
{
    if (!colours.custom_colours)
        return *wxBLACK;
    if ((colours.revision_colours & 1) != 0 && level != 0 &&
        !IsBlackColour(screenplay.GetRevisionTextColour(level)))
        return *wxBLACK;
    return colours.custom_text;
}

}  // namespace

void PageRenderer::GetInvisiblesColours(const PageInfo& page, const LayoutCell& cell, wxColour& text,
                                        wxColour& background, wxColour& mark) const
{
    const uint32_t level = page.revision;
    text = BaseTextColour(m_screenplay, m_colours, level);
    if (!IsWhiteColour(cell.format->bgcolor))
        background = cell.format->bgcolor;
    else if ((m_colours.revision_colours & 1) != 0 && level != 0)
        background = m_screenplay.GetRevisionPageColour(level);
    else
        background = *wxWHITE;
    if (IsWhiteColour(background) && m_colours.custom_colours)
        background = m_colours.custom_background;
    mark = BlendColours(text, background, 0.4);
    if (m_request.focus_mode || m_request.tuner_paragraph != nullptr)
        mark = GetFocusTextColour(mark, cell, level);
}

void PageRenderer::DrawInvisibles(const PageInfo& page, const LayoutCell& cell, const wxString& text,
                                  int x, int y, int n, bool measured, const PageInfo* /*origin_page*/)
{
    wxColour text_colour;
    wxColour background;
    wxColour mark;
    GetInvisiblesColours(page, cell, text_colour, background, mark);
    const wxColour foreground = m_dc.GetTextForeground();
    const wxPen pen = m_dc.GetPen();
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetTextForeground(mark);
    wxPen mark_pen(mark, 1);
    mark_pen.SetCap(wxCAP_BUTT);
    m_dc.SetPen(mark_pen);
    m_dc.SetBrush(wxBrush(mark));

    const wxFont font = m_screenplay.layout.font_table.GetFont(cell.format);
    const int pitch = cell.fixed_pitch != 0 ? std::max<int>(1, cell.char_width) : 0;
    const std::vector<int>& advances = m_glyphs.Advances(font, text, pitch);
    std::vector<int> lefts(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n && i < static_cast<int>(advances.size()); ++i)
        lefts[static_cast<size_t>(i) + 1] = lefts[static_cast<size_t>(i)] + advances[static_cast<size_t>(i)];
    (void)measured;
    const int s = cell.char_width;
    const int ascent = cell.height - cell.descent;
    const int r = std::max(1, static_cast<int>(m_colours.display_scale * (cell.format->size / 24)));
    const CellChars raw = GetCellChars(cell);
    n = std::min(n, static_cast<int>(raw.length));
    for (int i = 0; i < n; ++i) {
        if (raw[static_cast<size_t>(i)] == ' ')
            m_dc.DrawEllipse(x + lefts[static_cast<size_t>(i)] + s / 2 - r, y + ascent / 2 - r, 2 * r, 2 * r);
    }
    const wxString degree(wxUniChar(0x00B0));
    const int w = Width(m_dc, degree);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int i = 0; i < n; ++i) {
        const wxUniChar ch = raw[static_cast<size_t>(i)];
        if (ch == 0x00A0)
            m_dc.DrawText(degree, x + lefts[static_cast<size_t>(i)] + s / 2 - w / 2, y);
        else if (ch == 0x2011) {
            const int h = m_screenplay.layout.GetCharSize(m_dc, ch, &cell).x;
            m_dc.DrawText(degree, x + lefts[static_cast<size_t>(i)] + h / 2 - w / 2, y);
        }
    }
    int e = x;
    if (cell.last_line != 0) {
        int p = raw.empty() ? 0 : cell.width;
        const Paragraph* paragraph = cell.range_start.paragraph;
        if (paragraph != nullptr && paragraph->style->IsBuiltinType(kParenthetical) && !raw.EndsWith(')'))
            p += Width(m_dc, ")");
        const wxString pilcrow(wxUniChar(0x00B6));
        m_dc.DrawText(pilcrow, x + p, y);
        e = x + p + Width(m_dc, pilcrow);
    }
    if (raw.EndsWith('\n')) {
        const wxString sign(wxUniChar(0x00AC));
        m_dc.DrawText(sign, x + cell.width - m_screenplay.layout.GetCharSize(m_dc, 0x00AC, &cell).x, y);
    }
    const Paragraph* paragraph = cell.range_start.paragraph;
    if (cell.last_line != 0 && paragraph != nullptr && ScriptRange(cell.range_start, cell.RangeEnd()).IsValid() &&
        m_screenplay.ResolveStyle(paragraph->style).keepwithnext)
        m_dc.DrawText("+", e, y);
    if (cell.text_cell != 0 && cell.range_start.offset == 0 && cell.format->pagebreakbefore &&
        page.pagenumber > 1) {
        wxPen dash = mark_pen;
        dash.SetStyle(wxPENSTYLE_SHORT_DASH);
        m_dc.SetPen(dash);
        const int right = m_page_x0 + static_cast<int>(m_screenplay.page_width / 254.0 * m_geometry.ppi_x) - 2;
        m_dc.DrawLine(m_page_x0 + 1, y - 2, right, y - 2);
    }
    m_dc.SetTextForeground(foreground);
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
}

void PageRenderer::DrawImageFrame(const PageInfo& page, const LayoutCell& cell, int x, int y, int w, int h)
{
    wxColour text;
    wxColour background;
    wxColour mark;
    GetInvisiblesColours(page, cell, text, background, mark);
    const wxPen pen = m_dc.GetPen();
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetTextForeground(mark);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxPen frame(mark, 1);
    frame.SetCap(wxCAP_BUTT);
    m_dc.SetPen(frame);
    m_dc.DrawRectangle(x, y, w, h);
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
}

void PageRenderer::CollectDualDialogue(const PageInfo& page, const LayoutCell& cell, int y, int h)
{
    const int c = cell.dual_column;
    if (c < m_dual_column) {
        DrawDualDialogueFrame(page);
        m_dual_column = 0;
    }
    if (c != 0) {
        if (m_dual_column == 0) {
            m_dual_top = y;
            m_dual_block.start = ScriptPosition(cell.range_start.paragraph, 0);
        }
        m_dual_bottom = std::max(m_dual_bottom, y + h);
        Paragraph* end = cell.range_start.paragraph;
        m_dual_block.end = ScriptPosition(end, end != nullptr ? end->GetLength() : 0);
    }
    m_dual_column = c;
}

void PageRenderer::DrawDualDialogueFrame(const PageInfo& page)
{
    const int top = m_dual_top;
    const int bottom = m_dual_bottom;
    m_dual_top = -1;
    m_dual_bottom = -1;
    if (bottom < 0)
        return;
    const wxColour base = BaseTextColour(m_screenplay, m_colours, page.revision);
    const wxColour colour(static_cast<unsigned char>((255 - base.Red()) * 0.75),
                          static_cast<unsigned char>((255 - base.Green()) * 0.75),
                          static_cast<unsigned char>((255 - base.Blue()) * 0.75));
    const wxPen pen = m_dc.GetPen();
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SHORT_DASH));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const Screenplay& s = m_screenplay;
    const int ppi = m_geometry.ppi_x;
    const auto inches = [&](double tenths) { return static_cast<int>(tenths / 254.0 * ppi); };
    const ScriptRange& block = m_dual_block;
    const bool valid = block.start.paragraph != nullptr && block.end.paragraph != nullptr &&
                       block.start.paragraph->IsInDocument() && block.end.paragraph->IsInDocument() &&
                       block.start.paragraph->index <= block.end.paragraph->index;
    if (valid) {
        for (const Paragraph* p : {block.start.paragraph, block.end.paragraph}) {
            const ScriptStyle style = s.ResolveStyle(p->style);
            m_dc.DrawRectangle(m_page_x0 + inches(s.margin_left + style.leftindent), top,
                               inches(s.page_width - s.margin_right - s.margin_left - style.rightindent -
                                      style.leftindent),
                               bottom - top);
        }
    } else {
        m_dc.DrawRectangle(m_page_x0 + inches(s.margin_left), top,
                           inches(s.page_width - s.margin_right - s.margin_left), bottom - top);
    }
    m_dc.SetPen(pen);
    m_dc.SetBrush(brush);
}
