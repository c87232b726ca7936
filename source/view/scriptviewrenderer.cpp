// Painting of ScriptViewer: the paint handler, Repaint and the requests
// that redraw a page or the whole view.
#include "view/viewhost.h"
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/autocomplete.h"
#include "view/marginicons.h"
#include "view/scripttextdroptarget.h"
#include "view/pagerenderer.h"
#include "view/rulerpanel.h"
#include "view/rulerstrip.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/caret.h>
#include <wx/dcclient.h>

#include <algorithm>

namespace {

// The tab control of the notebook that holds the page containing window;
// null when the window is on no page of it.
wxAuiTabCtrl* TabControlOf(wxAuiNotebook& notebook, const wxWindow* window)
{
    wxWindow* page = const_cast<wxWindow*>(window);
    while (page != nullptr && page->GetParent() != &notebook)
        page = page->GetParent();
    wxAuiTabCtrl* control = nullptr;
    int index = -1;
    if (page == nullptr || !notebook.FindTab(page, &control, &index))
        return nullptr;
    return control;
}

}  // namespace

void ScriptViewer::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    m_paintqueued = false;
    if (!m_painting)
        DoPaint(dc);
}

void ScriptViewer::DoPaint(wxDC& dc)
{
    if (!m_ready || !m_screenplay)
        return;
    m_painting = true;
    if (!m_printing)
        Render(dc);
    UpdateCaret(!m_edit->caret_pending);
    if (!m_printing)
        DrawCaretMark(dc);
    if (!m_printing && m_droptarget != nullptr)
        m_droptarget->PaintDropCaret(dc);
    m_painting = false;
    // The layout the paint showed may have moved the word being completed.
    if (!m_printing && m_autocomplete != nullptr)
        m_autocomplete->Place();
}

// The caret is drawn with the text: the toolkit's own caret draws through
// a client context, which GTK 3 cannot do outside the paint handler.
void ScriptViewer::DrawCaretMark(wxDC& dc)
{
    if (!m_caretshown || m_caretrect.x == kCaretNowhere)
        return;
    dc.SetUserScale(1, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    if (m_caretrect.width > 4) {
        // A block caret frames its character so that the character stays
        // readable.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxBLACK, 2));
    }
    dc.DrawRectangle(m_caretrect);
}

bool ScriptViewer::IsCoveredByCurrentView() const
{
    ViewHost* main = m_host;
    if (main == nullptr)
        return false;
    wxWindow* current = main->GetScriptViewerWindow();
    wxAuiNotebook* notebook = main->GetDocumentNotebook();
    if (current == nullptr || current == this || notebook == nullptr)
        return false;
    wxAuiTabCtrl* mine = TabControlOf(*notebook, this);
    return mine != nullptr && mine == TabControlOf(*notebook, current);
}

void ScriptViewer::Render(wxDC& dc)
{
    if (IsCoveredByCurrentView())
        return;
    const ScriptRange& s = m_edit->selection;
    const bool valid = s.start.paragraph != nullptr && s.end.paragraph != nullptr &&
                       s.start.paragraph->IsInDocument() && s.end.paragraph->IsInDocument() &&
                       s.start != s.end;
    if (!valid)
        m_paintedselection = ScriptRange();
    PaintRequest request;
    request.selection = m_edit->selection;
    request.caret = m_edit->caret;
    request.focus_mode = m_focusmode;
    request.tuner_paragraph = m_tunerparagraph;
    request.hover_alt = m_hoveralt;
    request.hover_alt_part = m_hoveraltpart;
    request.printing = m_printing;
    request.partial_page = m_partialpage;
    request.partial_rect = m_partialrect;
    request.element_highlighting = m_highlighting;
    PageRenderer renderer(*m_screenplay, Geometry(), request, *m_glyphs, dc);
    const PaintResult result = renderer.Render();
    m_wholepagedrawn = result.whole_page_drawn;
    UpdateScrollbars();
    if (m_scrolly != m_paintedscrolly) {
        if (ViewHost* main = m_host)
            main->UpdateNavigatorPageStatus();
    }
    if (m_ruler != nullptr)
        m_ruler->GetStrip()->FollowView();
    m_paintedscrollx = m_scrollx;
    m_paintedscrolly = m_scrolly;
    m_paintedselection = m_edit->selection;
    m_partialpage = 0;
    m_partialrect.width = 0;
    m_partialrect.height = 0;
}

void ScriptViewer::SetPartialRepaint(unsigned page, const wxRect& rect)
{
    m_partialpage = page;
    m_partialrect = rect;
}

wxRect ScriptViewer::PartialRepaintDeviceRect() const
{
    return BandDeviceRect(m_partialrect, m_zoom);
}

void ScriptViewer::Repaint()
{
    if (!m_ready || !m_repaintallowed || m_printing || m_painting || !m_screenplay)
        return;
    m_painting = true;
    ConstrainScrollPosition();
    UpdateScrollbars();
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
    if (m_paintqueued || m_scrollx != m_paintedscrollx || m_scrolly != m_paintedscrolly)
        m_partialpage = 0;
    if (m_partialpage != 0) {
        const wxRect device = PartialRepaintDeviceRect();
        Refresh(false, &device);
    } else {
        Refresh(false);
    }
    m_paintqueued = true;
}

void ScriptViewer::PaintRequested(wxDC& dc)
{
    m_paintqueued = false;
    DoPaint(dc);
}

bool ScriptViewer::IsPositionInLaidOutLine(const ScriptPosition& position) const
{
    if (position.paragraph == nullptr || !m_screenplay->paginator)
        return false;
    const PageInfoArray& pages = m_screenplay->paginator->GetPages();
    for (size_t p = 0; p < pages.GetCount(); ++p) {
        const PageInfo& page = pages.Item(p);
        if (page.dirty)
            continue;
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            const LayoutCell& cell = page.layout[i];
            if (cell.text_cell != 0 && cell.range_start.paragraph == position.paragraph &&
                cell.range_start.offset <= position.offset && position.offset <= cell.range_end.offset + 1)
                return true;
        }
    }
    return false;
}

void ScriptViewer::SetHoverAlt(Paragraph* paragraph, int part)
{
    m_hoveralt = paragraph;
    m_hoveraltpart = paragraph != nullptr ? part : 0;
}

const ScriptIconArray* ScriptViewer::GetPageIcons(uint32_t page)
{
    if (!m_screenplay->paginator || page == 0)
        return nullptr;
    PageInfoArray& pages = m_screenplay->paginator->GetPages();
    if (page > pages.GetCount() || pages.Item(page - 1).dirty)
        return nullptr;
    PageInfo& info = pages.Item(page - 1);
    DropIconsOffPage(info);
    return &info.icons;
}
