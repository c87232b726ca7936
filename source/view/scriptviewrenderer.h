// ScriptViewRenderer: how one script view gets drawn. It keeps what was
// asked to be drawn since the last paint (a band of one page or the whole
// view) and what the last paint showed (its selection and scroll
// position), turns each invalidation into a relayout and a repaint
// request, and draws the pages through PageRenderer when the view paints.
// The view owns it and forwards its paint and repaint calls; the renderer
// reads the view's geometry, edit state and looks through the view.
#pragma once

#include "model/position.h"
#include "view/invalidation.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>

class GlyphRunPainter;
struct PageInfo;
class ScriptViewer;
class wxDC;

class ScriptViewRenderer {
public:
    explicit ScriptViewRenderer(ScriptViewer& view);
    ~ScriptViewRenderer();
    ScriptViewRenderer(const ScriptViewRenderer&) = delete;
    ScriptViewRenderer& operator=(const ScriptViewRenderer&) = delete;

    // ---- painting (scriptviewrenderer.cpp)
    // Draws the whole view on any context: the pages, then the caret mark,
    // the drop caret and the autocomplete pop-up's place.
    void Paint(wxDC& dc);
    // Draws the pages onto the context and records what they showed.
    void Render(wxDC& dc);
    // Asks the toolkit to paint what is pending: the band asked for, or
    // the whole view. Kept for later while the view may not paint.
    void Repaint();
    // The paint handler is about to serve the pending request.
    void BeginPaint() { m_paintqueued = false; }
    // Asks for a partial repaint of a rectangle (view units) of one page.
    void SetPartialRepaint(unsigned page, const wxRect& rect);
    // The toolkit's paint covers area (client pixels; empty outside a
    // paint): a band repaint that does not hold all of it becomes a whole
    // one, since the toolkit has cleared the area for this paint.
    void CoverPaintArea(const wxRect& area);
    bool IsPainting() const { return m_painting; }
    // Switches painting off and on again around work that lays out pages
    // the view must not show half done.
    void AllowRepaint(bool on) { m_repaintallowed = on; }
    bool GetWholePageDrawn() const { return m_wholepagedrawn; }
    // The caret's colour: plain text on the paper under it, as last painted.
    const wxColour& GetCaretColour() const { return m_caretcolour; }
    // Whether the pages were drawn since the view became ready to show its
    // document.
    bool HasRenderedReady() const { return m_renderedready; }
    bool IsFullRelayoutRequested() const { return m_fullrepaint; }
    // The page and band of the last partial repaint request (page 0: the
    // whole view was asked for).
    unsigned GetPartialPage() const { return m_partialpage; }
    wxRect GetPartialRect() const { return m_partialrect; }
    // A repaint was asked for and no paint has drawn it yet.
    bool IsRepaintPending() const { return m_paintqueued; }
    // The vertical scroll position the last paint showed.
    int GetPaintedScrollY() const { return m_paintedscrolly; }

    // ---- redraw after edits (scriptviewrenderer_redraw.cpp)
    // Lays out and draws again what the change left stale.
    void Invalidate(const Invalidation& what);
    void RedrawParagraph(const ScriptPosition& position, bool selection);
    void RedrawSelectionChange();

private:
    wxRect PartialRepaintDeviceRect() const;
    void InvalidateView();
    void InvalidateBand(uint32_t page, const wxRect& band);
    uint32_t PageAboveWindow() const;
    bool KeptShape(uint32_t n, PageInfo& page, int32_t height, uint32_t pagecount);
    void InvalidateBandOf(uint32_t n, PageInfo& page, bool selection);
    void RedrawWholePage(uint32_t n, PageInfo& page);
    void RelayoutVisibleFrom(uint32_t first);
    bool SelectionBand(PageInfo& page, int& first, int& last);
    void WidenBand(PageInfo& page, int& first, int& last, bool selection, bool& fallback);
    wxRect BandRect(uint32_t n, const PageInfo& page, int first, int last) const;

    ScriptViewer& m_view;
    std::unique_ptr<GlyphRunPainter> m_glyphs;
    bool m_painting = false;
    bool m_paintqueued = false;
    bool m_repaintallowed = true;
    bool m_fullrepaint = false;
    bool m_wholepagedrawn = true;
    wxColour m_caretcolour = *wxBLACK;
    bool m_renderedready = false;
    unsigned m_partialpage = 0;
    wxRect m_partialrect{0, 0, 0, 0};
    ScriptRange m_paintedselection;
    int m_paintedscrollx = 0;
    int m_paintedscrolly = 0;
};
