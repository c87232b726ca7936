// The window side of painting: the paint handler, the caret mark drawn with
// the text, what the view tells about what it shows, and the repaint and
// invalidation calls it hands to its renderer.
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/marginicons.h"
#include "view/scriptviewer.h"
#include "view/scriptviewrenderer.h"
#include "view/viewhost.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>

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
    m_renderer->BeginPaint();
    const bool first = !m_renderer->HasRenderedReady();
    if (!m_renderer->IsPainting())
        DoPaint(dc);
    // The background spelling check waits for this first page: it goes on
    // at the next idle time, whatever else is due.
    if (first && m_renderer->HasRenderedReady())
        wxWakeUpIdle();
}

void ScriptViewer::DoPaint(wxDC& dc)
{
    // Inside a paint event: the toolkit may ask for more than the band a
    // repaint asked for (the autocomplete list shown, moved or resized
    // lays the view out again), and what it asks for must all be drawn.
    m_renderer->CoverPaintArea(GetUpdateRegion().GetBox());
    m_renderer->Paint(dc);
}

void ScriptViewer::PaintRequested(wxDC& dc)
{
    m_renderer->BeginPaint();
    DoPaint(dc);
}

void ScriptViewer::Repaint() { m_renderer->Repaint(); }

void ScriptViewer::SetPartialRepaint(unsigned page, const wxRect& rect)
{
    m_renderer->SetPartialRepaint(page, rect);
}

void ScriptViewer::Invalidate(const Invalidation& what) { m_renderer->Invalidate(what); }

void ScriptViewer::RedrawParagraph(const ScriptPosition& position, bool selection)
{
    m_renderer->RedrawParagraph(position, selection);
}

void ScriptViewer::RedrawSelectionChange() { m_renderer->RedrawSelectionChange(); }

void ScriptViewer::RedrawParagraph(const ScriptPosition& position)
{
    Invalidate(Invalidation::Lines(position));
}

void ScriptViewer::RelayoutAndRepaint()
{
    Invalidate(Invalidation::Shown());
}

void ScriptViewer::RelayoutParagraphAndRepaint(Paragraph* paragraph)
{
    Invalidate(Invalidation::ParagraphOf(paragraph));
}

// The caret is drawn with the text: the toolkit's own caret draws through
// a client context, which GTK 3 cannot do outside the paint handler.
void ScriptViewer::DrawCaretMark(wxDC& dc, const wxColour& colour)
{
    if (!m_caretshown || m_caretrect.x == kCaretNowhere)
        return;
    dc.SetUserScale(1, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    if (m_caretrect.width > 4) {
        // A block caret frames its character so that the character stays
        // readable.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(colour, 2));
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
                cell.range_start.offset <= position.offset && position.offset <= cell.end_offset + 1)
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
