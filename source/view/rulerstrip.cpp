#include "view/rulerstrip.h"

#include "commands/scripteditor.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/rulerpanel.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace {

// Loaded by the first strip that finds the picture and kept for the life
// of the process; until then each new strip tries again, and a strip
// without it draws no markers.
const wxBitmap& RulerMarker(bool load = false)
{
    static wxBitmap* marker = new wxBitmap();
    if (load && !marker->IsOk())
        *marker = LoadResourceBitmap("11x9_ruler_indicator.png", "icons");
    return *marker;
}

int Trunc(double value)
{
    return static_cast<int>(value);
}

// The paragraphs from the range's start through its end paragraph.
std::vector<Paragraph*> RangeParagraphs(const ScriptRange& range)
{
    std::vector<Paragraph*> out;
    if (!range.IsValid())
        return out;
    const uint32_t last = range.end.paragraph->index;
    for (Paragraph* p = range.start.paragraph; p != nullptr; p = p->GetNext()) {
        out.push_back(p);
        if (p->index >= last)
            break;
    }
    return out;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(RulerControl, wxPanel)
    EVT_PAINT(RulerControl::OnPaint)
    EVT_ERASE_BACKGROUND(RulerControl::OnEraseBackground)
    EVT_MOTION(RulerControl::OnMouseMove)
    EVT_LEFT_DOWN(RulerControl::OnLeftDown)
    EVT_LEFT_UP(RulerControl::OnLeftUp)
    EVT_LEFT_DCLICK(RulerControl::OnLeftDClick)
    EVT_MOUSE_CAPTURE_LOST(RulerControl::OnCaptureLost)
wxEND_EVENT_TABLE()
// clang-format on

RulerControl::RulerControl(RulerPanel* panel)
    : wxPanel(panel, kIdRulerStrip, wxDefaultPosition, wxDefaultSize, 0, _("STATIC_RULER")), m_panel(panel),
      m_view(panel->GetView())
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_font.SetPointSize(8);
    m_colours[0] = wxColour(160, 160, 160);
    m_colours[1] = AdjustColourLightness(m_colours[0], 0.65);
    m_colours[2] = wxColour(128, 176, 255);
    m_colours[3] = AdjustColourLightness(m_colours[2], 0.45);
    m_colours[4] = AdjustColourLightness(m_colours[2], 0.65);
    m_colours[5] = AdjustColourLightness(m_colours[3], 0.75);
    m_colours[6] = wxColour(240, 248, 255);
    m_colours[7] = AdjustColourLightness(m_colours[6], 0.65);
    RulerMarker(true);
}

RulerControl::~RulerControl()
{
    if (HasCapture())
        ReleaseMouse();
}

void RulerControl::Fit()
{
    SetSize(0, 0, m_panel->GetClientSize().x, m_panel->GetRulerHeight());
    ResetDrag();
}

void RulerControl::ResetDrag()
{
    m_cache = RulerGeometry();
}

void RulerControl::FollowView()
{
    if (m_panel->IsShown() && ComputeGeometry() != m_cache)
        Repaint();
}

void RulerControl::Repaint()
{
    Refresh(false);
}

wxSize RulerControl::GetMarkerSize() const
{
    const wxBitmap& marker = RulerMarker();
    if (!marker.IsOk())
        return wxSize(0, 0);
    const double scale = marker.GetScaleFactor() > 0 ? marker.GetScaleFactor() : 1.0;
    return wxSize(Trunc(marker.GetWidth() / scale), Trunc(marker.GetHeight() / scale));
}

RulerGeometry RulerControl::ComputeGeometry() const
{
    const Screenplay& screenplay = m_view->GetScreenplay();
    const double z = m_view->GetZoom();
    auto px = [this](int32_t tenths) { return m_view->ConvertXToPixels(tenths); };
    RulerGeometry g;
    g.page_left = Trunc((static_cast<int>(m_view->GetPageGap()) - m_view->GetScrollX()) * z);
    g.page_right = Trunc(px(screenplay.page_width) * z + g.page_left);
    g.margin_left = Trunc(Trunc(px(screenplay.margin_left) * z + g.page_left) + z);
    g.margin_right = Trunc(g.page_right - px(screenplay.margin_right) * z);
    g.style_left = Trunc(px(m_panel->GetStyleLeft()) * z + g.margin_left);
    g.style_right = Trunc(g.margin_right - px(m_panel->GetStyleRight()) * z);
    g.left = Trunc(px(m_panel->GetLeft()) * z + g.margin_left);
    g.right = Trunc(g.margin_right - px(m_panel->GetRight()) * z);
    g.text_left = std::max(g.style_left, g.left);
    g.text_right = std::min(g.right, g.style_right);
    g.unit = GetMeasurementUnit();
    return g;
}

void RulerControl::FillBand(wxDC& dc, int x0, int x1, const wxColour& top, const wxColour& bottom)
{
    const int width = GetClientSize().x;
    x0 = std::max(x0, 0);
    if (x1 >= width)
        x1 = width;
    if (x1 <= x0)
        return;
    const wxRect rect(x0, 0, x1 - x0 + 1, m_panel->GetRulerHeight());
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (bottom.IsOk()) {
        dc.GradientFillLinear(rect, top, bottom, wxSOUTH);
    } else {
        dc.SetBrush(wxBrush(top));
        dc.DrawRectangle(rect);
    }
}

void RulerControl::Render(wxDC& dc)
{
    if (!m_panel->IsShown())
        return;
    const RulerGeometry g = ComputeGeometry();
    m_cache = g;
    const wxColour none;
    const wxColour* c = m_colours;
    FillBand(dc, 0, g.page_left, m_panel->GetBackgroundColour(), none);
    FillBand(dc, g.page_right, GetClientSize().x, m_panel->GetBackgroundColour(), none);
    FillBand(dc, g.page_left, g.margin_left, c[0], c[1]);
    FillBand(dc, g.margin_right, g.page_right, c[0], c[1]);
    FillBand(dc, g.margin_left, g.style_left, c[2], c[3]);
    FillBand(dc, g.style_right, g.margin_right, c[2], c[3]);
    if (g.left != g.style_left) {
        if (g.left < g.style_left)
            FillBand(dc, g.left, g.style_left, c[4], c[5]);
        else
            FillBand(dc, g.style_left, g.left + 1, c[4], c[5]);
    }
    if (g.right != g.style_right) {
        if (g.right > g.style_right)
            FillBand(dc, g.style_right, g.right, c[4], c[5]);
        else
            FillBand(dc, g.right - 1, g.style_right, c[4], c[5]);
    }
    FillBand(dc, g.text_left, g.text_right, c[6], c[7]);
    DrawScale(dc, g);

    const int height = m_panel->GetRulerHeight();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(g.page_left, 0, g.page_right - g.page_left + 1, height);
    dc.SetPen(wxPen(wxColour(48, 48, 48), 1));
    for (int x : {g.margin_left, g.margin_right, g.style_left, g.style_right})
        dc.DrawLine(x, 1, x, height - 1);
    const wxBitmap& marker = RulerMarker();
    if (marker.IsOk()) {
        const wxSize size = GetMarkerSize();
        const int y = Trunc(height - size.y);
        dc.DrawBitmap(marker, Trunc(g.left - size.x * 0.5), y, true);
        dc.DrawBitmap(marker, Trunc(g.right - size.x * 0.5), y, true);
    }
}

void RulerControl::DrawScale(wxDC& dc, const RulerGeometry& g)
{
    const double ppi = m_view->GetHorizontalPixelsPerInch();
    double step = 0;
    int label_every = 0;
    int long_every = 0;
    int short_every = 0;
    if (g.unit == kUnitInches) {
        step = ppi / 10;
        label_every = 10;
        long_every = 5;
        short_every = 1;
    } else if (g.unit == kUnitCentimetres) {
        const double cm = FromTenthsOfMillimetre(ToTenthsOfMillimetre(1.0, kUnitCentimetres), kUnitInches);
        step = cm * ppi * 0.5;
        label_every = 2;
        long_every = 1;
    } else {
        return;
    }
    if (step <= 0)
        return;
    dc.SetFont(m_font);
    dc.SetPen(wxPen(wxColour(96, 96, 96), 1));
    dc.SetTextForeground(wxColour(64, 64, 64));
    const double z = m_view->GetZoom();
    const int height = m_panel->GetRulerHeight();
    double position = 0;
    int count = 0;
    int label = 0;
    int x = g.page_left;
    while (x < g.page_right) {
        ++count;
        position += step;
        x = Trunc(position * z + g.page_left);
        if (count % label_every == 0) {
            const wxString text = wxString::Format("%d", ++label);
            const wxSize extent = dc.GetTextExtent(text);
            dc.DrawText(text, x - Trunc(extent.x * z) / 2, height / 2 - extent.y / 2);
        } else if (count % long_every == 0) {
            dc.DrawLine(x, 4, x, height - 4);
        } else if (short_every != 0 && count % short_every == 0) {
            dc.DrawLine(x, 6, x, height - 6);
        }
    }
}

void RulerControl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    Render(dc);
}

bool RulerControl::MainWindowActive() const
{
    ViewHost* main = m_view->GetHost();
    auto* top = main != nullptr ? dynamic_cast<wxTopLevelWindow*>(main->GetWindow()) : nullptr;
    return top == nullptr || top->IsActive();
}

std::vector<Paragraph*> RulerControl::LiveSavedParagraphs() const
{
    // Only pointers met again in the chain are followed: a paragraph an
    // edit took away during the drag is left alone.
    std::vector<Paragraph*> live;
    for (Paragraph* p = m_view->GetScreenplay().root; p != nullptr; p = p->GetNext())
        for (const SavedIndents& saved : m_saved)
            if (saved.paragraph == p)
                live.push_back(p);
    return live;
}

void RulerControl::Press(int x)
{
    m_saved.clear();
    m_panel->GetSelectionIndents();
    const ScriptPosition pos = m_panel->GetPosition();
    const ScriptRange range = m_panel->GetRange();
    if (!pos.IsValid() || !range.IsValid())
        return;
    for (Paragraph* p : RangeParagraphs(range))
        m_saved.push_back({p, p->style->leftindent, p->style->rightindent, p->style->IsSet(kStyleLeftIndent),
                           p->style->IsSet(kStyleRightIndent)});
    const ScriptStyle effective = m_view->GetScreenplay().ResolveStyle(pos.paragraph->style);
    m_dragleft = effective.leftindent;
    m_dragright = effective.rightindent;
    const double half = GetMarkerSize().x * 0.5;
    if (GetMarkerSize().x > 0) {
        if (m_cache.left - half <= x && x <= m_cache.left + half)
            m_drag = 1;
        if (m_cache.right - half <= x && x <= m_cache.right + half)
            m_drag = 2;
    }
    if (m_drag != 0 && !HasCapture())
        CaptureMouse();
}

void RulerControl::Drag(int x)
{
    if (!MainWindowActive() && HasCapture()) {
        ReleaseMouse();
        m_drag = 0;
        return;
    }
    if (m_drag == 0 || !HasCapture() || !m_panel->GetRange().IsValid())
        return;
    const double k = m_view->GetHorizontalPixelsPerInch();
    const double z = m_view->GetZoom();
    if (m_drag == 1) {
        x = std::max(x, m_cache.page_left);
        x = std::min(x, Trunc(m_cache.right - k * 0.25));
        m_dragleft = ToTenthsOfMillimetre((x - m_cache.margin_left) / k / z, kUnitInches);
    } else {
        x = std::min(x, m_cache.page_right);
        x = std::max(x, Trunc(m_cache.left + k * 0.25));
        m_dragright = ToTenthsOfMillimetre((m_cache.margin_right - x) / k / z, kUnitInches);
    }
    for (Paragraph* p : LiveSavedParagraphs()) {
        if (m_drag == 1) {
            p->style.Change([&](ScriptStyle& changed) {
                changed.leftindent = m_dragleft;
                changed.set_mask |= kStyleLeftIndent;
            });
        } else {
            p->style.Change([&](ScriptStyle& changed) {
                changed.rightindent = m_dragright;
                changed.set_mask |= kStyleRightIndent;
            });
        }
    }
    m_view->Invalidate(Invalidation::Shown());
    m_panel->UpdateRuler(true);
}

void RulerControl::RestoreSavedIndents()
{
    for (Paragraph* p : LiveSavedParagraphs()) {
        for (const SavedIndents& saved : m_saved) {
            if (saved.paragraph != p)
                continue;
            p->style.Change([&saved](ScriptStyle& changed) {
                changed.leftindent = saved.left;
                changed.rightindent = saved.right;
                changed.set_mask &= ~static_cast<uint32_t>(kStyleLeftIndent | kStyleRightIndent);
                if (saved.left_set)
                    changed.set_mask |= kStyleLeftIndent;
                if (saved.right_set)
                    changed.set_mask |= kStyleRightIndent;
            });
        }
    }
    if (m_panel->IsShown() || GetPrefs().GetBool("Always show ruler")) {
        m_panel->GetSelectionIndents();
        m_panel->UpdateLineLengthField();
        Repaint();
    }
}

void RulerControl::Release()
{
    if (HasCapture())
        ReleaseMouse();
    m_drag = 0;
    const bool pressed = !m_saved.empty();
    RestoreSavedIndents();
    // The saved paragraphs are forgotten once restored, so a release
    // without a press of its own submits nothing.
    m_saved.clear();
    if (pressed && MainWindowActive() && m_panel->GetRange().IsValid())
        m_view->GetEditor().DoAdjustIndentation(m_dragleft, m_dragright);
}

void RulerControl::OnMouseMove(wxMouseEvent& event)
{
    Drag(event.GetX());
}

void RulerControl::OnLeftDown(wxMouseEvent& event)
{
    Press(event.GetX());
}

void RulerControl::OnLeftUp(wxMouseEvent& /*event*/)
{
    Release();
}

void RulerControl::OnLeftDClick(wxMouseEvent& /*event*/)
{
    m_view->AdjustLineLength(0);
}

void RulerControl::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    m_drag = 0;
}
