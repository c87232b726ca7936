// Painting of a script view: the whole paint, the pages' drawing with what
// it records, and Repaint, which turns the pending request into a paint.
#include "view/scriptviewrenderer.h"

#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/autocomplete.h"
#include "view/glyphrun.h"
#include "view/pagerenderer.h"
#include "view/rulerpanel.h"
#include "view/rulerstrip.h"
#include "view/scripttextdroptarget.h"
#include "view/scriptviewer.h"
#include "view/viewhost.h"
#include "view/viewpositions.h"

ScriptViewRenderer::ScriptViewRenderer(ScriptViewer& view)
    : m_view(view), m_glyphs(std::make_unique<GlyphRunPainter>())
{
}

ScriptViewRenderer::~ScriptViewRenderer() = default;

void ScriptViewRenderer::Paint(wxDC& dc)
{
    if (!m_view.IsReady())
        return;
    const bool printing = m_view.IsPrinting();
    m_painting = true;
    if (!printing)
        Render(dc);
    m_view.UpdateCaret(!m_view.Edit().caret_pending);
    if (!printing)
        m_view.DrawCaretMark(dc, m_caretcolour);
    if (!printing && m_view.GetTextDropTarget() != nullptr)
        m_view.GetTextDropTarget()->PaintDropCaret(dc);
    m_painting = false;
    // The layout the paint showed may have moved the word being completed.
    if (!printing && m_view.GetAutoComplete() != nullptr)
        m_view.GetAutoComplete()->Place();
}

void ScriptViewRenderer::Render(wxDC& dc)
{
    if (m_view.IsCoveredByCurrentView())
        return;
    const EditState& edit = m_view.Edit();
    const ScriptRange& s = edit.selection;
    const bool valid = s.start.paragraph != nullptr && s.end.paragraph != nullptr &&
                       s.start.paragraph->IsInDocument() && s.end.paragraph->IsInDocument() &&
                       s.start != s.end;
    if (!valid)
        m_paintedselection = ScriptRange();
    PaintRequest request;
    request.selection = edit.selection;
    request.caret = edit.caret;
    request.focus_mode = m_view.GetFocusMode();
    request.tuner_paragraph = m_view.GetTunerParagraph();
    request.hover_alt = m_view.GetHoverAlt();
    request.hover_alt_part = m_view.GetHoverAltPart();
    request.printing = m_view.IsPrinting();
    request.partial_page = m_partialpage;
    request.partial_rect = m_partialrect;
    request.element_highlighting = m_view.IsHighlighting();
    PageRenderer renderer(m_view.GetScreenplay(), m_view.Geometry(), request, *m_glyphs, dc);
    const PaintResult result = renderer.Render();
    const uint32_t caret_page = InScreenplay(edit.caret) ? m_view.GetPageOfPosition(edit.caret, 1, false) : 0;
    const PageInfo* page = caret_page != 0 ? m_view.GetScreenplay().paginator->GetPage(caret_page) : nullptr;
    const PaintColours& colours = renderer.Colours();
    m_caretcolour = colours.PlainText(page != nullptr ? renderer.PaperColour(*page)
                                      : colours.custom_colours ? colours.custom_background
                                                               : *wxWHITE);
    m_wholepagedrawn = result.whole_page_drawn;
    m_renderedready = m_renderedready || m_view.IsReady();
    m_view.UpdateScrollbars();
    if (m_view.GetScrollY() != m_paintedscrolly) {
        if (ViewHost* main = m_view.GetHost())
            main->UpdateNavigatorPageStatus();
    }
    if (m_view.GetRuler() != nullptr)
        m_view.GetRuler()->GetStrip()->FollowView();
    m_paintedscrollx = m_view.GetScrollX();
    m_paintedscrolly = m_view.GetScrollY();
    m_paintedselection = edit.selection;
    m_partialpage = 0;
    m_partialrect.width = 0;
    m_partialrect.height = 0;
}

void ScriptViewRenderer::SetPartialRepaint(unsigned page, const wxRect& rect)
{
    m_partialpage = page;
    m_partialrect = rect;
}

void ScriptViewRenderer::CoverPaintArea(const wxRect& area)
{
    if (m_partialpage == 0 || area.IsEmpty() || PartialRepaintDeviceRect().Contains(area))
        return;
    m_partialpage = 0;
    m_partialrect.width = 0;
    m_partialrect.height = 0;
}

wxRect ScriptViewRenderer::PartialRepaintDeviceRect() const
{
    return BandDeviceRect(m_partialrect, m_view.GetZoom());
}

void ScriptViewRenderer::Repaint()
{
    if (!m_view.IsReady() || !m_repaintallowed || m_view.IsPrinting() || m_painting)
        return;
    m_painting = true;
    m_view.ConstrainScrollPosition();
    m_view.UpdateScrollbars();
    m_painting = false;
    if (m_fullrepaint) {
        m_partialpage = 0;
        m_partialrect.width = 0;
        m_partialrect.height = 0;
        m_fullrepaint = false;
    } else if (m_partialrect.width > 0 && m_partialrect.height > 0 && m_partialpage == 0) {
        m_partialrect.width = 0;
        m_partialrect.height = 0;
    }
    if (m_partialpage != 0 && (m_partialrect.width <= 0 || m_partialrect.height <= 0))
        m_partialpage = 0;
    // Two requests before one paint: only a whole repaint serves both. A
    // view scrolled since its last paint shows other text everywhere.
    if (m_paintqueued || m_view.GetScrollX() != m_paintedscrollx || m_view.GetScrollY() != m_paintedscrolly)
        m_partialpage = 0;
    if (m_partialpage != 0) {
        const wxRect device = PartialRepaintDeviceRect();
        m_view.Refresh(false, &device);
    } else {
        m_view.Refresh(false);
    }
    m_paintqueued = true;
}
