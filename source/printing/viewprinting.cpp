#include "printing/viewprinting.h"

#include "documents/document.h"
#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "view/viewhost.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/vlwindows.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "model/titlepage.h"
#include "printing/outputnames.h"
#include "printing/pdfoutput.h"
#include "printing/printdialog.h"
#include "printing/vlprintout.h"
#include "view/cardservices.h"
#include "view/multilineinput.h"
#include "view/scriptviewer.h"
#include "view/viewdocument.h"

#include <wx/cmndata.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/paper.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <map>

namespace {

ViewPrinting::PrinterRun& PrinterRunSlot()
{
    static ViewPrinting::PrinterRun run;
    return run;
}

ViewPrinting::WatermarkPrompt& PromptSlot()
{
    static ViewPrinting::WatermarkPrompt prompt;
    return prompt;
}

bool RunSystemPrinter(wxWindow* parent, VLPrintout& printout, wxPrintDialogData& data,
                      bool& cancelled)
{
    wxPrinter printer(&data);
    const bool printed = printer.Print(parent, &printout, true);
    cancelled = !printed && wxPrinter::GetLastError() == wxPRINTER_CANCELLED;
    if (printed)
        data = printer.GetPrintDialogData();
    return printed;
}

WatermarkAnswer AskWatermarks(wxWindow* parent)
{
    MultilineInput dialog(parent, _("Enter one or more watermarks. A copy will be generated for each line."),
                          _("Batch Watermark"), true, _("PDF"), _("Print"));
    const int result = ShowModalDialog(GetDialogHost(), &dialog);
    WatermarkAnswer answer;
    answer.text = dialog.GetField()->GetValue();
    answer.button = result == wxID_OK      ? WatermarkAnswer::kPdf
                    : result == wxID_APPLY ? WatermarkAnswer::kPrint
                                           : WatermarkAnswer::kCancel;
    return answer;
}

// The preparation of an output job: a view in the continuous mode shows
// the normal one for the job, and gets its mode back on every way out.
class OutputJob {
public:
    OutputJob(ScriptViewer& view, bool paginate) : m_view(view), m_mode(view.GetViewMode())
    {
        if (m_mode == kViewContinuous)
            m_view.SetViewMode(kViewNormal);
        if (!paginate)
            return;
        Screenplay& screenplay = m_view.GetScreenplay();
        screenplay.SuspendTitlePage();
        screenplay.paginator->Finish();
        screenplay.ResumeTitlePage();
    }
    ~OutputJob() { Restore(); }
    OutputJob(const OutputJob&) = delete;
    OutputJob& operator=(const OutputJob&) = delete;

    void Restore()
    {
        if (m_view.GetViewMode() != m_mode)
            m_view.SetViewMode(m_mode);
    }

private:
    ScriptViewer& m_view;
    int m_mode;
};

std::map<ScriptViewer*, std::unique_ptr<ViewPrinting>>& Registry()
{
    static std::map<ScriptViewer*, std::unique_ptr<ViewPrinting>> registry;
    return registry;
}

void ShowUnableToWrite(const wxString& path, const wxString& caption)
{
    ShowMessageBox(wxString::Format(_("Unable to write to '%s'"), path) +
                       _("\n\nCheck that the file is not currently in use."),
                   caption, wxOK | wxICON_WARNING);
}

}  // namespace

ViewPrinting::ViewPrinting(ScriptViewer& view) : m_view(view) {}

ViewPrinting::~ViewPrinting()
{
    if (m_printdialog)
        m_printdialog->Destroy();
    if (m_pdfdialog)
        m_pdfdialog->Destroy();
}

ViewPrinting& ViewPrinting::Of(ScriptViewer& view)
{
    auto& registry = Registry();
    auto found = registry.find(&view);
    if (found != registry.end())
        return *found->second;
    ScriptViewer* key = &view;
    view.Bind(wxEVT_DESTROY, [key](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == key)
            Registry().erase(key);
    });
    return *registry.emplace(key, std::make_unique<ViewPrinting>(view)).first->second;
}

ViewPrinting::PrinterRun ViewPrinting::SetPrinterRun(PrinterRun run)
{
    PrinterRun previous = std::move(PrinterRunSlot());
    PrinterRunSlot() = std::move(run);
    return previous;
}

ViewPrinting::WatermarkPrompt ViewPrinting::SetWatermarkPrompt(WatermarkPrompt prompt)
{
    WatermarkPrompt previous = std::move(PromptSlot());
    PromptSlot() = std::move(prompt);
    return previous;
}

wxWindow* ViewPrinting::DialogParent() const
{
    ViewHost* main = m_view.GetHost();
    if (main != nullptr && main->GetWindow() != nullptr)
        return main->GetWindow();
    return wxGetTopLevelParent(&m_view);
}

wxString ViewPrinting::DocumentName() const
{
    const ViewDocument* document = m_view.GetViewDocument();
    const wxString name = document != nullptr ? document->GetDisplayName() : wxString();
    return name.empty() ? wxString(_("Untitled")) : name;
}

wxString ViewPrinting::DocumentFolder() const
{
    const Document* document = m_view.GetScreenplay().GetDocument();
    if (document != nullptr && !document->GetDirectory().empty())
        return document->GetDirectory();
    const ViewDocument* view_document = m_view.GetViewDocument();
    if (view_document != nullptr && !view_document->GetFilePath().empty())
        return wxFileName(view_document->GetFilePath()).GetPath();
    return wxString();
}

void ViewPrinting::StoreFolder(const wxString& folder)
{
    Document* document = m_view.GetScreenplay().GetDocument();
    if (document != nullptr)
        document->SetDirectory(folder);
}

wxPrintData& ViewPrinting::GetPrintData()
{
    if (!m_printdata) {
        m_printdata = std::make_unique<wxPrintData>();
        m_printdata->SetCollate(true);
    }
    const Screenplay& screenplay = m_view.GetScreenplay();
    const wxSize size(screenplay.page_width, screenplay.page_height);
    if (wxThePrintPaperDatabase != nullptr) {
        const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(size);
        if (paper != nullptr)
            m_printdata->SetPaperId(paper->GetId());
    }
    return *m_printdata;
}

wxString ViewPrinting::AskForPdfPath(const wxString& message, bool overwrite_prompt)
{
    long style = wxFD_SAVE;
    if (overwrite_prompt)
        style |= wxFD_OVERWRITE_PROMPT;
    VLFileDialog dialog(DialogParent(), message, DocumentFolder(), DocumentName() + ".pdf",
                        _("PDF document (*.pdf)|*.pdf"), style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (ShowModalDialog(m_view.GetHost(), &dialog) != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

wxArrayString ViewPrinting::SplitWatermarks(const wxString& text)
{
    wxArrayString lines;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (tokens.HasMoreTokens()) {
        const wxString line = TrimText(tokens.GetNextToken(), true);
        if (!line.empty())
            lines.Add(line);
    }
    return lines;
}

void ViewPrinting::Print()
{
    // While the cards are shown the writer first picks what to print.
    if (m_view.IndexCardsShown() && m_view.GetIndexCards() != nullptr && m_view.GetIndexCards()->Print(false) != -1)
        return;
    {
        OutputJob job(m_view, true);
        if (!m_printdialog)
            m_printdialog = new PrintDialog(DialogParent(), m_view.GetEditor(), _("Print"), false);
        if (m_printdialog->ShowModal() != wxID_OK || m_printdialog->GetPageCount() == 0)
            return;
        DoPrint(wxString());
    }
    AfterPrint();
}

void ViewPrinting::AfterPrint()
{
    const uint32_t top = m_view.GetCurrentPage(false);
    m_view.Invalidate(Invalidation::PagesFrom(top > 2 ? top - 1 : 0));
}

bool ViewPrinting::DoPrint(const wxString& watermark)
{
    if (!m_printdialog)
        return false;
    if (!watermark.empty())
        m_printdialog->SetBatch(true);
    wxPrintData& print_data = GetPrintData();
    wxString title = DocumentName();
    if (!watermark.empty())
        title += " - " + watermark;
    VLPrintout printout(m_view.GetScreenplay(), m_printdialog.get(), title);
    const bool title_page = m_printdialog->IncludeTitlePage();
    printout.SetMode(title_page ? VLPrintout::kWithTitlePage : VLPrintout::kScriptPages);
    if (!watermark.empty())
        printout.SetWatermark(watermark);

    wxPrintDialogData data(print_data);
    data.SetMinPage(1);
    data.SetFromPage(1);
    data.SetToPage(static_cast<int>(m_printdialog->GetPageCount()));
    data.SetAllPages(m_printdialog->IsAllPages());

    ViewHost* main = m_view.GetHost();
    if (main != nullptr)
        main->SetPrinting(true);
    bool cancelled = false;
    const PrinterRun& run = PrinterRunSlot();
    const bool printed = run ? run(&m_view, printout, data, cancelled)
                             : RunSystemPrinter(&m_view, printout, data, cancelled);
    if (main != nullptr)
        main->SetPrinting(false);
    if (printed)
        print_data = data.GetPrintData();
    else if (cancelled)
        AppLog("ScriptViewer::DoPrint(): Printing cancelled");
    else
        AppLog("ScriptViewer::DoPrint(): Unable to print");
    return printed;
}

void ViewPrinting::PrintPreview()
{
    if (m_view.IndexCardsShown() && m_view.GetIndexCards() != nullptr && m_view.GetIndexCards()->Print(true) != -1)
        return;
    OutputJob job(m_view, false);
    wxPrintDialogData data(GetPrintData());
    auto* printout = new VLPrintout(m_view.GetScreenplay(), nullptr, DocumentName());
    printout->SetMode(VLPrintout::kScriptPages);
    printout->SetLastPage(m_view.GetScreenplay().pagecount);
    auto* preview = new wxPrintPreview(printout, nullptr, &data);
    if (!preview->IsOk()) {
        delete preview;
        AppLog("ScriptViewer::PrintPreview(): Unable to preview");
        return;
    }
    const int side = static_cast<int>(std::lround(700 * GetDisplayScaleFactor()));
    auto* frame = new wxPreviewFrame(preview, &m_view, _("Print Preview"), wxPoint(100, 100),
                                     wxSize(side, side),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR,
                                     "frame");
    frame->Centre(wxBOTH);
    if (frame->GetPosition().y < 50)
        frame->Move(frame->GetPosition().x, 50);
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Show();
}

void ViewPrinting::PageSetup()
{
    CollaborationServices* session = m_view.GetCollaboration();
    if (session != nullptr && session->IsConnected() && !session->LockForEditing())
        return;
    static wxPageSetupDialogData setup;
    setup.SetPrintData(GetPrintData());
    wxPageSetupDialog dialog(DialogParent(), &setup);
    if (dialog.ShowModal() == wxID_OK)
        *m_printdata = dialog.GetPageSetupDialogData().GetPrintData();
    if (session != nullptr && session->IsConnected())
        session->UnlockForEditing();
}

void ViewPrinting::CreatePDF()
{
    OutputJob job(m_view, true);
    if (!m_pdfdialog)
        m_pdfdialog = new PrintDialog(DialogParent(), m_view.GetEditor(), _("Create PDF"), true);
    if (m_pdfdialog->ShowModal() != wxID_OK || m_pdfdialog->GetPageCount() == 0)
        return;
    const wxString path = AskForPdfPath(_("Create PDF"), true);
    if (ViewHost* main = m_view.GetHost(); main != nullptr && main->GetWindow() != nullptr)
        main->GetWindow()->Update();
    if (path.empty())
        return;
    m_view.Update();
    StoreFolder(wxFileName(path).GetPath());
    {
        LogTargetGuard guard;
        wxFile file;
        if (!file.Create(path, true, wxS_DEFAULT)) {
            ShowUnableToWrite(path, _("Create PDF"));
            return;
        }
    }
    PDFOutput output(m_view.GetScreenplay(), *m_pdfdialog, path);
    output.SetTitle(DocumentName());
    if (!output.Export(wxString()))
        wxRemoveFile(path);
}

void ViewPrinting::BatchWatermark()
{
    OutputJob job(m_view, true);
    const WatermarkPrompt& prompt = PromptSlot();
    const WatermarkAnswer answer = prompt ? prompt(DialogParent()) : AskWatermarks(DialogParent());
    if (answer.button == WatermarkAnswer::kCancel)
        return;
    const wxArrayString lines = SplitWatermarks(answer.text);
    if (lines.IsEmpty()) {
        ShowMessageBox(_("You must specify one or more watermarks."), _("No Watermarks"), wxOK);
        return;
    }
    if (answer.button == WatermarkAnswer::kPdf)
        BatchWatermarkPDF(lines);
    else
        BatchWatermarkPrint(lines);
}

bool ViewPrinting::ShowBatchDialog(wxWeakRef<PrintDialog>& dialog, const wxString& caption,
                                   bool pdf_mode, const wxArrayString& lines)
{
    if (!dialog)
        dialog = new PrintDialog(DialogParent(), m_view.GetEditor(), caption, pdf_mode);
    dialog->SetBatch(true);
    if (!lines.IsEmpty())
        dialog->SetWatermark(lines[0]);
    return dialog->ShowModal() == wxID_OK && dialog->GetPageCount() > 0;
}

void ViewPrinting::BatchWatermarkPDF(const wxArrayString& lines)
{
    if (!ShowBatchDialog(m_pdfdialog, _("Batch Watermark PDF"), true, lines))
        return;
    const wxString base = AskForPdfPath(_("Batch Watermark PDF - Base Filename"), false);
    if (base.empty())
        return;
    const wxString folder = wxFileName(base).GetPath();
    StoreFolder(folder);
    bool written = false;
    for (const wxString& line : lines) {
        const wxString path = BatchOutputPath(base, line);
        if (wxFileName::FileExists(path)) {
            const int answer = ShowMessageBox(
                wxString::Format(_("Overwrite existing '%s'?"), wxFileName(path).GetFullName()),
                _("File Exists"), wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
            if (answer == wxCANCEL)
                return;
            if (answer == wxNO)
                continue;
        }
        PDFOutput output(m_view.GetScreenplay(), *m_pdfdialog, path);
        output.SetTitle(DocumentName() + " - " + line);
        if (!output.Export(line)) {
            ShowUnableToWrite(path, _("Batch Watermark PDF"));
            continue;
        }
        written = true;
    }
    if (written)
        ShowOutputFolder(folder);
}

void ViewPrinting::BatchWatermarkPrint(const wxArrayString& lines)
{
    if (!ShowBatchDialog(m_printdialog, _("Batch Watermark Print"), false, lines) || lines.IsEmpty())
        return;
    for (const wxString& line : lines) {
        if (!DoPrint(line))
            break;
    }
}
