#include "navigation/indexcardprintout.h"

#include "app/mainframe.h"
#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/windowplacement.h"
#include "model/screenplay.h"
#include "navigation/indexcards.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

IndexCardsPrintout::ChoicePrompt& ChoiceSeam()
{
    static IndexCardsPrintout::ChoicePrompt prompt;
    return prompt;
}

IndexCardsPrintout::PrinterRun& PrinterSeam()
{
    static IndexCardsPrintout::PrinterRun run;
    return run;
}

// Switches the view's folder grouping off for a print job and back on
// every way out, so that no empty slots are printed.
class UngroupedCards {
public:
    explicit UngroupedCards(IndexCards& view) : m_view(view), m_organize(view.GetOrganizeByFolders())
    {
        m_view.SetOrganizeByFolders(false);
        m_view.GroupByFolders();
    }
    ~UngroupedCards()
    {
        m_view.SetOrganizeByFolders(m_organize);
        m_view.GroupByFolders();
    }
    UngroupedCards(const UngroupedCards&) = delete;
    UngroupedCards& operator=(const UngroupedCards&) = delete;

private:
    IndexCards& m_view;
    bool m_organize;
};

}  // namespace

IndexCardsPrintout::IndexCardsPrintout(const wxString& title, IndexCards& view, double size_factor)
    : wxPrintout(title), m_view(view), m_size_factor(size_factor)
{
}

void IndexCardsPrintout::ComputeLayout()
{
    int ppi_x = 0;
    int ppi_y = 0;
    GetPPIPrinter(&ppi_x, &ppi_y);
    int width = 0;
    int height = 0;
    GetPageSizePixels(&width, &height);
    if (ppi_x <= 0 || ppi_y <= 0) {
        const wxSize ppi = GetDC()->GetPPI();
        ppi_x = ppi.x;
        ppi_y = ppi.y;
    }
    if (width <= 0 || height <= 0)
        GetDC()->GetSize(&width, &height);
    const IndexCardGrid& grid = m_view.Grid();
    const wxSize screen = m_view.GetResolution();
    m_layout = ComputeCardPrintLayout(grid.CardWidth(), grid.CardHeight(), grid.Gap(), grid.SlotCount(),
                                      wxSize(width, height), wxSize(ppi_x, ppi_y), screen, m_size_factor);
}

bool IndexCardsPrintout::HasPage(int page)
{
    if (GetDC() != nullptr && GetDC()->IsOk())
        ComputeLayout();
    return page <= m_layout.pages;
}

void IndexCardsPrintout::GetPageInfo(int* min_page, int* max_page, int* first, int* last)
{
    *min_page = *first = 1;
    *max_page = *last = 1;
    if (GetDC() != nullptr && GetDC()->IsOk()) {
        ComputeLayout();
        *max_page = *last = m_layout.pages;
    }
}

bool IndexCardsPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return true;
    ComputeLayout();
    // A preview draws the printer's page onto a smaller bitmap.
    int width = 0;
    int height = 0;
    GetPageSizePixels(&width, &height);
    const wxSize size = dc->GetSize();
    const double device = width > 0 && size.x > 0 ? static_cast<double>(size.x) / width : 1.0;
    const double scale = std::max(m_layout.scale_x, m_layout.scale_y) * device;
    dc->SetUserScale(scale, scale);
    const IndexCardGrid& grid = m_view.Grid();
    const CardSpan cards = CardsOfPage(m_layout, page, grid.SlotCount());
    for (int slot = cards.first; slot >= 0 && slot <= cards.last; ++slot) {
        const wxPoint at = PrintedCardPosition(m_layout, slot - cards.first, grid.CardWidth(), grid.CardHeight(),
                                               grid.Gap());
        dc->SetPen(wxPen(wxColour(128, 128, 128), 1));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(at.x, at.y, grid.CardWidth(), grid.CardHeight());
        m_view.DrawCard(*dc, slot, at.x, at.y, IndexCards::kCardNoFill);
    }
    dc->SetUserScale(1, 1);
    return true;
}

IndexCardsPrintout::ChoicePrompt IndexCardsPrintout::SetChoicePrompt(ChoicePrompt prompt)
{
    return std::exchange(ChoiceSeam(), std::move(prompt));
}

IndexCardsPrintout::PrinterRun IndexCardsPrintout::SetPrinterRun(PrinterRun run)
{
    return std::exchange(PrinterSeam(), std::move(run));
}

int IndexCardsPrintout::AskChoice(wxWindow* parent, bool preview)
{
    if (ChoiceSeam())
        return ChoiceSeam()(parent, preview);
    const wxString choices[] = {_("3x5 index cards"), _("Half-size index cards"), _("Document (not index cards)")};
    wxSingleChoiceDialog dialog(parent, _("Select:"), preview ? _("Preview Index Cards") : _("Print Index Cards"), 3,
                                choices);
    PrepareChoiceDialog(dialog);
    dialog.SetSelection(0);
    if (ShowModalDialog(GetDialogHost(), &dialog) != wxID_OK)
        return -1;
    return dialog.GetSelection();
}

bool IndexCardsPrintout::RunPrinter(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, bool& error)
{
    if (PrinterSeam())
        return PrinterSeam()(parent, printout, data, error);
    wxPrinter printer(&data);
    const bool printed = printer.Print(parent, &printout, true);
    error = !printed && wxPrinter::GetLastError() == wxPRINTER_ERROR;
    if (printed)
        data = printer.GetPrintDialogData();
    return printed;
}

// ---- IndexCards::Print

int IndexCards::Print(bool preview)
{
    const int choice = IndexCardsPrintout::AskChoice(&m_frame, preview);
    if (choice < 0)
        return 0;
    if (choice == 2)
        return -1;
    const double factor = choice == 0 ? 1.0 : 0.5;
    UngroupedCards ungrouped(*this);
    wxPrintData& settings = GetPrintData();
    const wxSize paper_size(m_screenplay->page_width, m_screenplay->page_height);
    if (wxThePrintPaperDatabase != nullptr) {
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(paper_size))
            settings.SetPaperId(paper->GetId());
    }
    wxPrintDialogData data(settings);
    const wxString title = m_screenplay->GetDocumentName() + " - " +
                           (choice == 0 ? _("3x5 index cards") : _("Half-size index cards"));
    if (!preview) {
        IndexCardsPrintout printout(title, *this, factor);
        bool error = false;
        if (IndexCardsPrintout::RunPrinter(this, printout, data, error))
            settings = data.GetPrintData();
        else
            AppLog(error ? "IndexCards::Print(): Unable to print" : "IndexCards::Print(): Printing cancelled");
        return 1;
    }
    auto* preview_job = new wxPrintPreview(new IndexCardsPrintout(title, *this, factor), nullptr, &data);
    if (!preview_job->IsOk()) {
        delete preview_job;
        AppLog("IndexCards::Print(): Unable to preview");
        return 0;
    }
    const int side = static_cast<int>(std::lround(700 * GetDisplayScaleFactor()));
    auto* frame = new wxPreviewFrame(preview_job, this, _("Print Preview"), wxPoint(100, 100), wxSize(side, side),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
    return 1;
}
