// ViewPrinting: the output commands of one script view: print, print
// preview, page setup, Create PDF and batch watermarks, once or once per
// watermark text, as PDF files or printouts. It prepares the view for each
// job (the continuous mode becomes the normal one and comes back on every
// way out; the script is paginated to its end) and keeps the print data and
// the two dialogs for the life of the view, so the writer's choices stay
// from one command to the next.
//
// The main window reaches it through ViewPrinting::Of(view) and one call
// per menu command.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

class PrintDialog;
class ScriptViewer;
class VLPrintout;
class wxPrintData;
class wxPrintDialogData;
class wxWindow;

// What the batch command asks the writer: the watermark text and which
// button ended the question.
struct WatermarkAnswer {
    enum Button { kCancel, kPdf, kPrint };
    Button button = kCancel;
    wxString text;
};

class ViewPrinting {
public:
    explicit ViewPrinting(ScriptViewer& view);
    ~ViewPrinting();
    ViewPrinting(const ViewPrinting&) = delete;
    ViewPrinting& operator=(const ViewPrinting&) = delete;

    // The output commands of the view, created on first use and destroyed
    // with the view.
    static ViewPrinting& Of(ScriptViewer& view);

    // The File menu's commands.
    void Print();
    void PrintPreview();
    void PageSetup();
    void CreatePDF();
    void BatchWatermark();

    // The print data, created with collation on at first use; its paper
    // follows the document's page size whenever that is a known paper.
    wxPrintData& GetPrintData();
    // Prints once through the print dialog's choices; true when printed.
    bool DoPrint(const wxString& watermark);
    void BatchWatermarkPDF(const wxArrayString& lines);
    void BatchWatermarkPrint(const wxArrayString& lines);

    PrintDialog* GetPrintDialog() const { return m_printdialog.get(); }
    PrintDialog* GetPdfDialog() const { return m_pdfdialog.get(); }

    // The watermark lines of a batch text: split at line breaks, trimmed,
    // empty lines dropped, in order.
    static wxArrayString SplitWatermarks(const wxString& text);

    // Seams for tests: the printer run (the toolkit's printer with its
    // system dialog by default; returns whether it printed and sets
    // cancelled when the writer cancelled) and the watermark question.
    using PrinterRun = std::function<bool(wxWindow* parent, VLPrintout& printout,
                                          wxPrintDialogData& data, bool& cancelled)>;
    static PrinterRun SetPrinterRun(PrinterRun run);
    using WatermarkPrompt = std::function<WatermarkAnswer(wxWindow* parent)>;
    static WatermarkPrompt SetWatermarkPrompt(WatermarkPrompt prompt);

private:
    wxWindow* DialogParent() const;
    wxString DocumentName() const;
    wxString DocumentFolder() const;
    void StoreFolder(const wxString& folder);
    // Asks for a PDF file; empty on Cancel.
    wxString AskForPdfPath(const wxString& message, bool overwrite_prompt);
    void AfterPrint();
    // Creates the dialog when there is none, shows it for a batch of the
    // lines; true when it closed with OK and pages chosen.
    bool ShowBatchDialog(wxWeakRef<PrintDialog>& dialog, const wxString& caption, bool pdf_mode,
                         const wxArrayString& lines);

    ScriptViewer& m_view;
    std::unique_ptr<wxPrintData> m_printdata;
    wxWeakRef<PrintDialog> m_printdialog;
    wxWeakRef<PrintDialog> m_pdfdialog;
};
