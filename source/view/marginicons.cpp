// Margin icons of PageRenderer: where a paragraph's synopsis, note,
// bookmark, scene versions and alternates icons go beside its first line,
// and how each is drawn.
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "model/layoutcell.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/marginicons.h"
#include "view/pagerenderer.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/math.h>

#include <algorithm>
#include <cmath>

wxSize GetScriptIconSize()
{
    const int side = wxRound(16 * GetDisplayScaleFactor());
    return wxSize(side, side);
}

wxSize GetAltIconSize()
{
    const int side = static_cast<int>(std::lround(17 * GetDisplayScaleFactor()));
    return wxSize(side, side);
}

wxSize GetSceneVersionIconSize()
{
    return GetAltIconSize();
}

wxSize GetBookmarkIconSize()
{
    return wxSize(static_cast<int>(8 * GetDisplayScaleFactor()), -1);
}

bool IconKindMatches(int32_t kind, int32_t wanted)
{
    if ((wanted & kIconSceneVersions) != 0)
        return (kind & kIconSceneVersions) != 0;
    return kind == wanted;
}

void DropIconsOffPage(PageInfo& page)
{
    ScriptIconArray kept;
    for (size_t i = 0; i < page.icons.GetCount(); ++i) {
        const ScriptIcon& icon = page.icons.Item(i);
        bool on_page = false;
        for (size_t c = 0; c < page.layout.GetCount() && !on_page; ++c)
            on_page = page.layout[c].range_start.paragraph == icon.paragraph;
        if (on_page)
            kept.Add(icon);
    }
    if (kept.GetCount() != page.icons.GetCount())
        page.icons = std::move(kept);
}

namespace {

// Updates the page's icon of the kind for the paragraph, or adds it.
void PutIcon(PageInfo& page, const ScriptIcon& icon, bool keep_size)
{
    for (size_t i = 0; i < page.icons.GetCount(); ++i) {
        ScriptIcon& existing = page.icons.Item(i);
        if (existing.paragraph == icon.paragraph && IconKindMatches(existing.kind, icon.kind)) {
            existing.kind = icon.kind;
            existing.x = icon.x;
            existing.y = icon.y;
            if (!keep_size) {
                existing.width = icon.width;
                existing.height = icon.height;
            }
            return;
        }
    }
    page.icons.Add(icon);
}

bool IsSceneHeading(const Paragraph& p)
{
    return p.style->IsBuiltinType(kSceneHeading);
}

}  // namespace

void PageRenderer::PlaceIcons(PageInfo& page, const LayoutCell& cell, int x, int y, int h, int x0)
{
    Paragraph* p = cell.range_start.paragraph;
    if (p == nullptr)
        return;
    const int ppi = m_geometry.ppi_x;
    const Screenplay& s = m_screenplay;
    const int right = static_cast<int>((s.page_width - s.margin_right) / 254.0 * ppi);
    const double scale = m_colours.display_scale;
    if (!s.hide_synopsis && p->has_synopsis) {
        const wxSize size = GetScriptIconSize();
        const int cw = static_cast<int>((ppi + 0.5) / s.characters_per_inch);
        PutIcon(page, ScriptIcon{kIconSynopsis, p, x0 + cw / 2 + right + ppi / 2, y, size.x, size.y, 0}, false);
    }
    if (!p->Nested().alts.empty()) {
        const bool hovered = p == m_request.hover_alt;
        wxSize size = GetAltIconSize();
        if (hovered)
            size *= 2;
        const int indent = static_cast<int>(cell.format->rightindent / 254.0 * ppi);
        const int ax = static_cast<int>(x0 + right - indent + 2 * scale);
        PutIcon(page, ScriptIcon{kIconAlternates, p, ax, y, size.x, size.y, hovered ? m_request.hover_alt_part : 0}, true);
    }
    int left = 0;
    if ((p->Nested().omitted != nullptr || !p->Nested().scene_versions.empty()) && IsSceneHeading(*p)) {
        const wxSize size = GetSceneVersionIconSize();
        const int kind = p->Nested().omitted != nullptr ? kIconOmittedScene : kIconSceneVersionsOnly;
        PutIcon(page, ScriptIcon{kind, p, x - size.x, y, size.x, size.y, 0}, false);
        left = size.x;
    }
    if (!s.hide_bookmarks && !p->Extras().bookmark.empty()) {
        const int width = GetBookmarkIconSize().x;
        left += width;
        PutIcon(page, ScriptIcon{kIconBookmark, p, x - left, y, width, h, 0}, false);
    }
    if (!s.hide_notes && p->has_note) {
        const wxSize size = GetScriptIconSize();
        left += size.x;
        PutIcon(page, ScriptIcon{kIconNote, p, x - left, y, size.x, size.y, 0}, false);
    }
}

void PageRenderer::DrawIcons(PageInfo& page)
{
    // Icons of paragraphs an edit took off the page go before any is read.
    DropIconsOffPage(page);
    for (size_t i = 0; i < page.icons.GetCount(); ++i)
        DrawIcon(page.icons.Item(i));
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
}

void PageRenderer::DrawIcon(const ScriptIcon& icon)
{
    const Screenplay& s = m_screenplay;
    const int page_left = static_cast<int>(m_geometry.gap) - m_geometry.scroll_x;
    switch (icon.kind) {
    case kIconSynopsis:
        if (!s.hide_synopsis)
            DrawSynopsisIcon(m_dc, icon);
        break;
    case kIconNote:
        if (!s.hide_notes)
            DrawNoteIcon(m_dc, icon, page_left);
        break;
    case kIconBookmark:
        if (!s.hide_bookmarks)
            DrawBookmarkIcon(m_dc, icon, page_left);
        break;
    case kIconOmittedScene:
    case kIconSceneVersionsOnly:
        DrawSceneVersionIcon(m_dc, icon);
        break;
    case kIconAlternates:
        DrawAltIcon(m_dc, icon);
        break;
    default:
        break;
    }
}

namespace {

// Draws in device pixels over the zoom: the constructor saves the context's
// user scale, pen and brush and sets the scale to 1; the destructor puts
// them back, so the icons never leave their tools behind.
class DeviceScale {
public:
    explicit DeviceScale(wxDC& dc) : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush())
    {
        dc.GetUserScale(&sx, &sy);
        dc.SetUserScale(1, 1);
        line = std::max(1, static_cast<int>(sx));
    }
    ~DeviceScale()
    {
        m_dc.SetPen(m_pen);
        m_dc.SetBrush(m_brush);
        m_dc.SetUserScale(sx, sy);
    }
    DeviceScale(const DeviceScale&) = delete;
    DeviceScale& operator=(const DeviceScale&) = delete;

    double sx = 1;
    double sy = 1;
    int line = 1;  // outline width: the whole zoom, at least one pixel

private:
    wxDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

}  // namespace

void DrawSynopsisColorLabel(wxDC& dc, const wxPoint& at, const wxColour& colour)
{
    DeviceScale scale(dc);
    const double f = GetDisplayScaleFactor();
    dc.SetPen(wxPen(wxColour(96, 96, 96), scale.line, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(static_cast<int>(at.x * scale.sx + 2 * f * scale.sx),
                     static_cast<int>(at.y * scale.sy + 2 * f * scale.sy), static_cast<int>(12 * f * scale.sx),
                     static_cast<int>(12 * f * scale.sy));
}

void DrawSynopsisIcon(wxDC& dc, const ScriptIcon& icon)
{
    wxColour colour = icon.paragraph != nullptr ? icon.paragraph->GetSynopsisColour() : wxColour();
    if (!colour.IsOk())
        colour = GetSynopsisColour(0);
    DrawSynopsisColorLabel(dc, wxPoint(icon.x, icon.y), colour);
}

void DrawNoteIcon(wxDC& dc, const ScriptIcon& icon, int page_left)
{
    DeviceScale scale(dc);
    const int lw = scale.line;
    const int X = static_cast<int>(std::max(icon.x, page_left) * scale.sx);
    const int Y = static_cast<int>(icon.y * scale.sy);
    const int W = static_cast<int>(icon.width * scale.sx);
    const int H = static_cast<int>(icon.height * scale.sy);
    const wxColour base(255, 218, 108);
    const wxColour light = AdjustColourLightness(AdjustColourSaturation(base, 0.5), 1.25);
    const wxColour pale = AdjustColourLightness(AdjustColourSaturation(base, 0.5), 1.5);
    const wxColour fold = AdjustColourLightness(base, 0.9);
    const wxColour edge = AdjustColourLightness(base, 0.75);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(base, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(X + lw, Y + lw, W - 2 * lw, H - 2 * lw);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(light, lw, wxPENSTYLE_SOLID));
    dc.DrawRectangle(X + 2 * lw, Y + 2 * lw, W - 4 * lw, H - 4 * lw);
    // The turned-up corner at the bottom left.
    dc.SetPen(wxPen(fold, lw, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(pale, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(X + lw, Y - lw + H / 2, W / 2, H / 2);
    const int bottom = Y + H - 2 * lw;
    for (int i = lw; i < H / 2; ++i)
        dc.DrawLine(X + lw, bottom - (i - lw), X + i, bottom);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(edge, lw, wxPENSTYLE_SOLID));
    dc.DrawRectangle(X + lw, Y + lw, W - 2 * lw, H - 2 * lw);
}

namespace {

// What the scene and alternates markers share: a grey disc with a darker
// rim, drawn in device pixels over the zoom, through the context's
// anti-aliasing graphics context. The constructor saves the context's user
// scale, pen and brush and sets the scale to 1; the destructor puts them
// back.
class MarkerPainter {
public:
    MarkerPainter(wxDC& dc, const ScriptIcon& icon)
        : m_dc(dc), m_pen(dc.GetPen()), m_brush(dc.GetBrush()), m_font(dc.GetFont()), m_text(dc.GetTextForeground())
    {
        dc.GetUserScale(&sx, &sy);
        dc.SetUserScale(1, 1);
        outline = AdjustColourLightness(fill, 0.8);
        pen_width = std::max(1, static_cast<int>(sx));
        X = static_cast<int>(icon.x * sx);
        Y = static_cast<int>(icon.y * sy);
        W = static_cast<int>(icon.width * sx);
        H = static_cast<int>(icon.height * sy);
        dc.SetPen(wxPen(outline, pen_width, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    }
    ~MarkerPainter()
    {
        m_dc.SetPen(m_pen);
        m_dc.SetBrush(m_brush);
        m_dc.SetFont(m_font);
        m_dc.SetTextForeground(m_text);
        m_dc.SetUserScale(sx, sy);
    }
    MarkerPainter(const MarkerPainter&) = delete;
    MarkerPainter& operator=(const MarkerPainter&) = delete;

    // The centre of the whole marker.
    int CentreX() const { return static_cast<int>(X + W / 2.0 + 0.5); }
    int CentreY() const { return static_cast<int>(Y + H / 2.0 + 0.5); }
    void Circle(int cx, int cy, int r) { m_dc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    // White text on the fill colour.
    void TextStyle(const wxFont& font)
    {
        m_dc.SetFont(font);
        m_dc.SetTextForeground(*wxWHITE);
        m_dc.SetTextBackground(fill);
    }
    // Whether the graphics context moves lines by half a pixel.
    bool Offsets() const
    {
        const wxGraphicsContext* gc = m_dc.GetGraphicsContext();
        return gc != nullptr && gc->ShouldOffset();
    }

    double sx = 1;
    double sy = 1;
    const wxColour fill{0xC0, 0xC0, 0xC0};
    wxColour outline;
    int pen_width = 1;
    int X = 0, Y = 0, W = 0, H = 0;

private:
    wxDC& m_dc;
    const wxPen m_pen;
    const wxBrush m_brush;
    const wxFont m_font;
    const wxColour m_text;
};

}  // namespace

bool IsAltIconExpanded(const ScriptIcon& icon)
{
    return icon.width > GetAltIconSize().x;
}

// On GTK 3 every device context draws through a Cairo graphics context, so
// the markers come out anti-aliased on the context itself.
void DrawAltIcon(wxDC& dc, const ScriptIcon& icon)
{
    MarkerPainter marker(dc, icon);
    const double sx = marker.sx;
    const double sy = marker.sy;
    if (!IsAltIconExpanded(icon)) {
        const int cx = marker.CentreX();
        const int cy = marker.CentreY();
        marker.Circle(cx, cy, static_cast<int>(marker.W / 2 - sx));
        const size_t count = icon.paragraph != nullptr ? icon.paragraph->Nested().alts.size() + 1 : 1;
        const wxString label = wxString::Format("%u", static_cast<unsigned>(count));
        marker.TextStyle(wxFont(std::max(1, static_cast<int>(8 * sx)), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                wxFONTWEIGHT_NORMAL));
        wxCoord w = 0, th = 0, descent = 0;
        dc.GetTextExtent(label, &w, &th, &descent);
        dc.DrawText(label, static_cast<int>(cx - w / 2.0 + 0.5), static_cast<int>(cy - (th - descent) * 0.6 + 0.5));
        return;
    }
    // Four parts: previous and next above, add and delete below; the
    // hovered one is filled darker.
    const int b = GetAltIconSize().x;
    const int bx = static_cast<int>(b * sx);
    const int by = static_cast<int>(b * sy);
    const int r = static_cast<int>(bx / 2 - sx);
    const int a = r / 2;
    const int left = static_cast<int>(marker.X + bx / 2.0 + 0.5);
    const int right = static_cast<int>(marker.X + bx + bx / 2.0 + 0.5);
    const int top = static_cast<int>(marker.Y + by / 2.0 + 0.5);
    const int bottom = static_cast<int>(marker.Y + by + by / 2.0 + 0.5);
    const int pw = marker.pen_width;
    const auto part_brush = [&](int part) {
        dc.SetBrush(wxBrush(icon.data == part ? marker.outline : marker.fill, wxBRUSHSTYLE_SOLID));
    };
    const int y1 = static_cast<int>(top - r + sy + 0.5);
    const int y3 = static_cast<int>(top + r - sy + 0.5);
    {
        const int x1 = static_cast<int>(left + a + sx + 0.5 - pw);
        const int x2 = static_cast<int>(left - r + sx + 0.5 - pw);
        const wxPoint previous[] = {wxPoint(x1, y1), wxPoint(x2, top), wxPoint(x1, y3)};
        part_brush(1);
        dc.DrawPolygon(3, previous);
    }
    {
        const int x1 = static_cast<int>(right - a - sx + 0.5 - pw);
        const int x2 = static_cast<int>(right + r - sx + 0.5 - pw);
        const wxPoint next[] = {wxPoint(x1, y1), wxPoint(x2, top), wxPoint(x1, y3)};
        part_brush(2);
        dc.DrawPolygon(3, next);
    }
    part_brush(3);
    marker.Circle(left, bottom, r);
    part_brush(4);
    marker.Circle(right, bottom, r);
    dc.SetPen(wxPen(*wxWHITE, std::max(2, static_cast<int>(GetDisplayScaleFactor() * sx * 1.5)), wxPENSTYLE_SOLID));
    dc.DrawLine(left - a, bottom, left + a, bottom);
    dc.DrawLine(left, bottom - a, left, bottom + a);
    dc.DrawLine(right - a, bottom, right + a, bottom);
}

// A disc with a white X for an omitted scene, with an ellipsis for a scene
// that keeps versions.
void DrawSceneVersionIcon(wxDC& dc, const ScriptIcon& icon)
{
    MarkerPainter marker(dc, icon);
    const double sx = marker.sx;
    const int cx = marker.CentreX();
    const int cy = marker.CentreY();
    const int r = static_cast<int>(marker.W / 2 - sx);
    marker.Circle(cx, cy, r);
    const double scale = GetDisplayScaleFactor();
    if (icon.kind == kIconOmittedScene) {
        dc.SetPen(wxPen(*wxWHITE, std::max(1, static_cast<int>(marker.pen_width * scale)), wxPENSTYLE_SOLID));
        const int h = r / 2;
        const int o = marker.Offsets() ? 1 : 0;
        dc.DrawLine(cx - h - o, cy - h, cx + h, cy + h);
        dc.DrawLine(cx - h - o, cy + h, cx + h, cy - h);
        return;
    }
    const int points = static_cast<int>(static_cast<int>((scale < 2 ? 6 : 4) * sx) * scale);
    marker.TextStyle(wxFont(std::max(1, points), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    const wxString ellipsis(wxUniChar(0x2026));
    wxCoord w = 0, th = 0, descent = 0;
    dc.GetTextExtent(ellipsis, &w, &th, &descent);
    dc.DrawText(ellipsis, cx - w / 2, static_cast<int>(cy - (th - descent) * 0.75));
}

void DrawBookmarkIcon(wxDC& dc, const ScriptIcon& icon, int page_left)
{
    double sx = 1;
    double sy = 1;
    dc.GetUserScale(&sx, &sy);
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetUserScale(1, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    const double scale = GetDisplayScaleFactor();
    const int X = std::max(static_cast<int>(icon.x * sx), static_cast<int>(page_left * sx));
    const int Y = static_cast<int>(icon.y * sy);
    const int H = static_cast<int>(icon.height * sy);
    const int D = static_cast<int>(8 * scale);
    const int T = static_cast<int>(2 * scale * sx);
    dc.GradientFillLinear(wxRect(X + T, Y, static_cast<int>(D * sx - 2 * T), H), wxColour(255, 128, 128),
                          wxColour(160, 0, 0), wxDOWN);
    dc.SetPen(wxPen(wxColour(160, 0, 0), std::max(1, static_cast<int>(sx))));
    const int R = static_cast<int>(D * sx + X - T);
    dc.DrawLine(X + T, Y, X + T, Y + H);
    dc.DrawLine(X + T, Y + H, R, Y + H);
    dc.DrawLine(R, Y, R, Y + H);
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.SetUserScale(sx, sy);
}
