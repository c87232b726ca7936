#include "printing/vlprintout.h"

#include "model/screenplay.h"
#include "printing/outputflag.h"
#include "printing/outputpage.h"
#include "printing/printdialog.h"

#include <wx/dcgraph.h>
#include <wx/graphics.h>

VLPrintout::VLPrintout(Screenplay& screenplay, const PrintDialog* dialog, const wxString& title)
    : wxPrintout(title), m_screenplay(screenplay), m_has_dialog(dialog != nullptr)
{
    if (dialog != nullptr)
        m_choices = dialog->GetChoices();
}

VLPrintout::~VLPrintout() = default;

void VLPrintout::OnPreparePrinting()
{
    OutputChoices choices = m_choices;
    if (!m_has_dialog) {
        choices.all_pages = m_last_page == 0;
        choices.first_page = 1;
        choices.last_page = m_last_page;
    }
    choices.include_title_page = m_mode == kWithTitlePage && (!m_has_dialog || m_choices.include_title_page);
    OutputFlag flag(m_screenplay);
    m_output = CollectOutputPages(m_screenplay, choices);
    m_drawer = std::make_unique<OutputPageDrawer>(m_screenplay, choices.options);
}

void VLPrintout::OnBeginPrinting()
{
    m_flag = std::make_unique<OutputFlag>(m_screenplay);
    wxPrintout::OnBeginPrinting();
}

void VLPrintout::OnEndPrinting()
{
    wxPrintout::OnEndPrinting();
    m_flag.reset();
}

bool VLPrintout::HasPage(int page)
{
    return page >= 1 && static_cast<size_t>(page) <= m_output.pages.size();
}

void VLPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to)
{
    const int count = static_cast<int>(m_output.pages.size());
    *min_page = 1;
    *max_page = count;
    *from = 1;
    *to = count;
}

bool VLPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || !HasPage(page) || !m_drawer)
        return false;
    DrawOnto(*dc, m_output.pages[static_cast<size_t>(page - 1)]);
    return true;
}

void VLPrintout::DrawOnto(wxDC& dc, const PageInfo& page)
{
    // The page fills the paper; the context's scale and origin say how.
    FitThisSizeToPaper(wxSize(m_drawer->PageWidth(), m_drawer->PageHeight()));
    if (dc.GetGraphicsContext() != nullptr) {
        m_drawer->DrawPage(dc, page, 1.0, m_watermark);
        return;
    }
    // A printer context that draws through cairo without a graphics
    // context: glyph runs need one, so draw through one on its cairo.
    void* cairo = dc.GetImpl()->GetCairoContext();
    if (cairo == nullptr) {
        m_drawer->DrawPage(dc, page, 1.0, m_watermark);
        return;
    }
    double scale_x = 1.0;
    double scale_y = 1.0;
    dc.GetUserScale(&scale_x, &scale_y);
    const wxPoint origin = dc.GetDeviceOrigin();
    wxGCDC gcdc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo));
    gcdc.SetUserScale(scale_x, scale_y);
    gcdc.SetDeviceOrigin(origin.x, origin.y);
    m_drawer->DrawPage(gcdc, page, 1.0, m_watermark);
}
