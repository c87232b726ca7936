// View metrics, view modes and zoom of ScriptViewer.
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/vlwindows.h"
#include "model/layoutcell.h"
#include "model/layoutgrid.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"

#include <wx/intl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

namespace {

constexpr double kMinimumZoom = 0.25;
constexpr double kMaximumZoom = 5.0;
// US Letter, for a grid measured before the model exists.
constexpr int kLetterWidth = 2159;
constexpr int kLetterHeight = 2794;

// The longest decimal number at the start of text in the C locale; 0 when
// there is none.
double ReadCNumber(const wxString& text)
{
    const std::string bytes = text.ToStdString();
    const char* start = bytes.c_str();
    char* end = nullptr;
    locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const double value = strtod_l(start, &end, c_locale);
    freelocale(c_locale);
    return end == start ? 0.0 : value;
}

}  // namespace

void ScriptViewer::SetupMetrics()
{
    std::unique_ptr<wxDC> dc = CreateMeasuringContext();
    const int width = m_screenplay ? m_screenplay->page_width : kLetterWidth;
    const int height = m_screenplay ? m_screenplay->page_height : kLetterHeight;
    const LayoutGrid grid = MeasureLayoutGrid(*dc, width, height);
    m_pixelsperinchx = grid.pixels_per_inch_x;
    m_pixelsperinchy = grid.pixels_per_inch_y;
    m_yscale_adjust = grid.yscale_adjust;
}

void ScriptViewer::SetPagesAcross()
{
    if (m_viewmode != kViewSideBySide || !m_screenplay) {
        m_pagesacross = 1;
        return;
    }
    const int cw = GetClientSize().x;
    const int pw = Geometry().PageWidth();
    const double across = (cw - m_pagegap * m_zoom) / (pw + m_pagegap) / m_zoom;
    m_pagesacross = across < 2 ? 2 : static_cast<unsigned>(across);
}

void ScriptViewer::SetViewMode(int mode)
{
    if (mode == m_viewmode || mode < kViewNormal || mode > kViewSideBySide)
        return;
    ScriptPosition anchor = IsInScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.start;
    const bool have_pages = m_screenplay && m_screenplay->paginator &&
                            !m_screenplay->paginator->GetPages().IsEmpty();
    if (IsInScreenplay(anchor) && have_pages && !IsPositionVisible(anchor)) {
        const PageInfo* top = m_screenplay->paginator->GetPage(GetCurrentPage(false));
        if (top != nullptr && !top->layout.IsEmpty())
            anchor = top->layout[0].range_start;
    }
    const int old = m_viewmode;
    m_viewmode = mode;
    m_pagegap = mode == kViewPage || mode == kViewSideBySide
                    ? static_cast<unsigned>(25.0 * GetDisplayScaleFactor())
                    : 0;
    SetPagesAcross();
    if (!m_screenplay)
        return;
    if (mode == kViewContinuous || old == kViewContinuous) {
        ConstrainScrollPosition();
        m_screenplay->InvalidatePages(1, nullptr);
        m_screenplay->paginator->Reset();
        m_screenplay->paginator->Start(0);
        ScrollToPosition(anchor, 0);
        if (IsInScreenplay(anchor)) {
            const ScriptPosition from(anchor.paragraph, 0);
            m_screenplay->InvalidatePagesForRange(ScriptRange(from, from));
        } else {
            const uint32_t page = GetCurrentPage(false);
            m_screenplay->InvalidatePages(page > 1 ? page - 1 : 0, nullptr);
        }
        Repaint();
        return;
    }
    ScrollToPosition(anchor, 0);
    Repaint();
}

void ScriptViewer::AfterZoomChange()
{
    m_screenplay->InvalidatePages(0, nullptr);
    SetupMetrics();
    SetPagesAcross();
}

void ScriptViewer::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    AfterZoomChange();
}

void ScriptViewer::SetZoomForPrinting(double zoom, unsigned page)
{
    m_zoom = zoom;
    PageInfoArray& pages = m_screenplay->paginator->GetPages();
    if (page != 0 && pages.GetCount() >= page)
        pages.Item(page - 1).dirty = true;
    SetupMetrics();
}

bool ScriptViewer::ApplyZoomText(const wxString& entered)
{
    wxString text = TrimText(entered, true);
    if (text.EndsWith("%"))
        text.RemoveLast();
    const double zoom = ReadCNumber(text) / 100.0;
    if (zoom < kMinimumZoom || zoom > kMaximumZoom) {
        ShowMessageBox(_("Zoom percentage must between 25 and 500."), _("Invalid Zoom Amount"), wxOK);
        return false;
    }
    GetPrefs().SetDouble("Zoom", zoom);
    m_zoom = zoom;
    AfterZoomChange();
    ScrollToCaret(0);
    Repaint();
    return true;
}

void ScriptViewer::ZoomDialog()
{
    wxWindow* parent = DialogParent();
    VLTextEntryDialog dialog(parent, _("Enter zoom percentage (25 to 500):"), _("Zoom"),
                             wxString::Format("%d", static_cast<int>(m_zoom * 100)),
                             wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(m_host, &dialog) != wxID_OK)
        return;
    ApplyZoomText(dialog.GetValue());
}

void ScriptViewer::ZoomToPageWidth()
{
    const int pw = Geometry().PageWidth();
    const double zoom = pw > 0 ? static_cast<double>(GetClientSize().x) / pw : 1.0;
    // A window of no width (hidden, or not laid out yet) must not make the
    // zoom 0: every later division by it would fail.
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    GetPrefs().SetDouble("Zoom", m_zoom);
    AfterZoomChange();
    ScrollToCaret(0);
    Repaint();
}
