// The printout printed into PDF files through GTK's own printing, with no
// printer: a print operation that exports to a file, given the same printer
// context, page sizes and page callbacks as the toolkit's printer gives it;
// and the program's Print command through GTK's print dialog and its file
// printer.
#include "printing_fixture.h"

#include "harness/fake_main_window.h"
#include "harness/modal_answers.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "printing/viewprinting.h"
#include "printing/vlprintout.h"

#include <wx/cmndata.h>
#include <wx/dcprint.h>
#include <wx/filesys.h>
#include <wx/gtk/print.h>
#include <wx/regex.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a GtkPrintOperation that exports to a file and does in its
// begin-print, draw-page and end-print handlers what wxWidgets' GTK printer
// does in its own: a printer context on the operation's print context, the
// printout's resolutions and page sizes from it, the page count from the
// printout once it is prepared.
class GtkPrintToFile {
public:
    GtkPrintToFile(wxPrintout& printout, wxPaperSize paper) : m_printout(printout)
    {
        m_data.SetPaperId(paper);
        m_data.ConvertToNative();
    }

    // True when the operation finished and wrote the file.
    bool Run(const wxString& path)
    {
        GtkPrintOperation* operation = gtk_print_operation_new();
        GtkPrintSettings* settings = Native().GetPrintConfig();
        gtk_print_operation_set_print_settings(operation, settings);
        GtkPageSetup* setup = gtk_page_setup_new();
        GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings);
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
        gtk_print_operation_set_default_page_setup(operation, setup);
        g_object_unref(setup);
        gtk_print_operation_set_export_filename(operation, path.utf8_str());
        g_signal_connect(operation, "begin-print", G_CALLBACK(OnBeginPrint), this);
        g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), this);
        g_signal_connect(operation, "end-print", G_CALLBACK(OnEndPrint), this);
        GError* error = nullptr;
        const GtkPrintOperationResult result =
            gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &error);
        if (error != nullptr) {
            ADD_FAILURE() << error->message;
            g_error_free(error);
        }
        g_object_unref(operation);
        m_dc.reset();
        return result == GTK_PRINT_OPERATION_RESULT_APPLY && wxFileExists(path);
    }

    // The page count the operation was given.
    int AnnouncedPages() const { return m_pages; }

private:
    wxGtkPrintNativeData& Native() { return *static_cast<wxGtkPrintNativeData*>(m_data.GetNativeData()); }

    static void OnBeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer self)
    {
        static_cast<GtkPrintToFile*>(self)->BeginPrint(operation, context);
    }
    static void OnDrawPage(GtkPrintOperation*, GtkPrintContext*, gint page_nr, gpointer self)
    {
        static_cast<GtkPrintToFile*>(self)->DrawPage(page_nr);
    }
    static void OnEndPrint(GtkPrintOperation*, GtkPrintContext*, gpointer self)
    {
        static_cast<GtkPrintToFile*>(self)->m_printout.OnEndPrinting();
    }

    void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context)
    {
        Native().SetPrintConfig(gtk_print_operation_get_print_settings(operation));
        m_data.ConvertFromNative();
        Native().SetPrintContext(context);
        m_dc = std::make_unique<wxPrinterDC>(m_data);
        ASSERT_TRUE(m_dc->IsOk());
        m_printout.SetPPIScreen(wxGetDisplayPPI());
        m_printout.SetPPIPrinter(m_dc->GetResolution(), m_dc->GetResolution());
        m_printout.SetDC(m_dc.get());
        const wxSize pixels = m_dc->GetSize();
        m_printout.SetPageSizePixels(pixels.x, pixels.y);
        m_printout.SetPaperRectPixels(wxRect(pixels));
        const wxSize mm = m_dc->GetSizeMM();
        m_printout.SetPageSizeMM(mm.x, mm.y);
        m_printout.OnPreparePrinting();
        int to = 0;
        m_printout.GetPageInfo(&m_min_page, &m_max_page, &m_from, &to);
        m_printout.OnBeginPrinting();
        m_pages = m_max_page - m_min_page + 1;
        gtk_print_operation_set_n_pages(operation, m_pages);
    }

    void DrawPage(int page_nr)
    {
        const int page = page_nr + m_min_page;
        if (page == m_min_page) {
            EXPECT_TRUE(m_printout.OnBeginDocument(m_min_page, m_max_page));
        }
        if (m_printout.HasPage(page)) {
            m_dc->StartPage();
            EXPECT_TRUE(m_printout.OnPrintPage(page)) << "page " << page;
            m_dc->EndPage();
        }
        if (page == m_max_page)
            m_printout.OnEndDocument();
    }

    wxPrintout& m_printout;
    wxPrintData m_data;
    std::unique_ptr<wxPrinterDC> m_dc;
    int m_min_page = 0;
    int m_max_page = 0;
    int m_from = 0;
    int m_pages = 0;
};

// A word of a PDF page and its top-left corner in points, as pdftotext
// reads it.
struct PdfWord {
    wxString text;
    double x = 0;
    double y = 0;
};

std::vector<PdfWord> PdfPageWords(const wxString& path, int page)
{
    const wxString n = wxString::Format("%d", page);
    const wxString html = RunTool({"pdftotext", "-bbox", "-f", n, "-l", n, path, "-"}).output;
    // pdftotext writes one word a line.
    wxRegEx word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<PdfWord> words;
    for (const wxString& line : wxSplit(html, '\n')) {
        if (!word.Matches(line))
            continue;
        PdfWord w;
        w.text = word.GetMatch(line, 3);
        word.GetMatch(line, 1).ToCDouble(&w.x);
        word.GetMatch(line, 2).ToCDouble(&w.y);
        words.push_back(w);
    }
    return words;
}

// The paper's width and height in points, as pdfinfo reads them.
std::pair<double, double> PdfPaper(const wxString& path)
{
    const wxString size = PdfPageSize(path);
    std::pair<double, double> paper(0, 0);
    size.BeforeFirst(' ').ToCDouble(&paper.first);
    size.AfterFirst('x').Trim(false).BeforeFirst(' ').ToCDouble(&paper.second);
    return paper;
}

// Where a printed page differs from the same page of the PDF output, scaled
// to the printed paper: the first word out of place by a point or more, or
// missing; empty when every word is where it belongs.
wxString FirstMisplacedWord(const std::vector<PdfWord>& printed, const std::vector<PdfWord>& reference,
                            double scale)
{
    for (size_t i = 0; i < reference.size(); ++i) {
        if (i >= printed.size())
            return "missing: " + reference[i].text;
        const PdfWord& p = printed[i];
        const PdfWord& r = reference[i];
        if (p.text != r.text || std::abs(p.x - r.x * scale) >= 1.0 || std::abs(p.y - r.y * scale) >= 1.0)
            return wxString::Format("%s at %.1f, %.1f; %s belongs at %.1f, %.1f", p.text, p.x, p.y, r.text,
                                    r.x * scale, r.y * scale);
    }
    return printed.size() > reference.size() ? "extra: " + printed[reference.size()].text : wxString();
}

struct PaperCase {
    const char* name;
    int page_width;  // the document's page, tenths of a millimetre
    int page_height;
    wxPaperSize paper;  // the printer's paper
    const char* pdf_size;  // as pdfinfo reads it
};

// The document's own paper, and a document printed on another paper: the
// page is fitted to the paper, every word where the PDF output has it, at
// the paper's scale.
const PaperCase kPapers[] = {
    {"letter on letter", 2159, 2794, wxPAPER_LETTER, "612 x 792 pts"},
    {"A4 on A4", 2100, 2970, wxPAPER_A4, "595.276 x 841.89 pts (A4)"},
    {"letter on A4", 2159, 2794, wxPAPER_A4, "595.276 x 841.89 pts (A4)"},
};

TEST(GtkPrintToFileTest, PrintsEveryPageAsLaidOutOnThePrintersPaper)
{
    PrintingView fixture(GeneratedParagraphs(6), kViewNormal);
    Screenplay& script = fixture.script();
    for (const PaperCase& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        SetPaper(fixture, paper.page_width, paper.page_height);
        TempFolder folder;
        const wxString path = folder.File("printed.pdf");
        VLPrintout printout(script, nullptr, "Pilot");
        printout.SetMode(VLPrintout::kScriptPages);
        GtkPrintToFile job(printout, paper.paper);
        ASSERT_TRUE(job.Run(path));

        EXPECT_FALSE(fixture.view->IsPrinting());
        EXPECT_EQ(job.AnnouncedPages(), static_cast<int>(script.pagecount));
        EXPECT_EQ(PdfPageCount(path), static_cast<long>(script.pagecount));
        EXPECT_GE(script.pagecount, 5u);
        EXPECT_TRUE(PdfPageSize(path).StartsWith(paper.pdf_size)) << PdfPageSize(path);
        const wxString reference = folder.File("reference.pdf");
        ASSERT_TRUE(PDFOutput(script, OutputChoices(), reference).Export(wxString()));
        const std::pair<double, double> printed_paper = PdfPaper(path);
        const std::pair<double, double> pdf_paper = PdfPaper(reference);
        const double scale =
            std::min(printed_paper.first / pdf_paper.first, printed_paper.second / pdf_paper.second);
        for (int page : {1, 2, static_cast<int>(script.pagecount)}) {
            SCOPED_TRACE(wxString::Format("page %d", page));
            EXPECT_EQ(WithoutSpace(PdfPageText(path, page)), LaidOutText(script, static_cast<uint32_t>(page)));
            const std::vector<PdfWord> words = PdfPageWords(reference, page);
            EXPECT_GT(words.size(), 10u);
            EXPECT_EQ(FirstMisplacedWord(PdfPageWords(path, page), words, scale).ToStdString(), "");
        }
    }
}

// Answers GTK's print dialog with Print as soon as it has chosen the printer
// named, as a writer would; gives up with Cancel after ten seconds.
class GtkPrintDialogAnswer {
public:
    explicit GtkPrintDialogAnswer(const char* printer) : m_printer(printer)
    {
        m_source = g_timeout_add(kTickMs, &OnTick, this);
    }
    ~GtkPrintDialogAnswer()
    {
        if (m_source != 0)
            g_source_remove(m_source);
    }
    GtkPrintDialogAnswer(const GtkPrintDialogAnswer&) = delete;
    GtkPrintDialogAnswer& operator=(const GtkPrintDialogAnswer&) = delete;

    bool Printed() const { return m_printed; }

private:
    static constexpr guint kTickMs = 50;
    static constexpr int kMaxTicks = 200;

    static gboolean OnTick(gpointer self) { return static_cast<GtkPrintDialogAnswer*>(self)->Tick(); }

    gboolean Tick()
    {
        GtkPrintUnixDialog* dialog = ShownDialog();
        if (dialog == nullptr)
            return G_SOURCE_CONTINUE;
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        const bool chosen = printer != nullptr && m_printer == gtk_printer_get_name(printer);
        if (!chosen && ++m_ticks < kMaxTicks)
            return G_SOURCE_CONTINUE;
        m_printed = chosen;
        gtk_dialog_response(GTK_DIALOG(dialog), chosen ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
        m_source = 0;
        return G_SOURCE_REMOVE;
    }

    static GtkPrintUnixDialog* ShownDialog()
    {
        GList* windows = gtk_window_list_toplevels();
        GtkPrintUnixDialog* found = nullptr;
        for (GList* w = windows; w != nullptr && found == nullptr; w = w->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                found = GTK_PRINT_UNIX_DIALOG(w->data);
        g_list_free(windows);
        return found;
    }

    std::string m_printer;
    guint m_source = 0;
    int m_ticks = 0;
    bool m_printed = false;
};

// The File menu's Print: the program's page dialog, then the toolkit's
// printer with its system dialog, in which the writer picks the file
// printer that the last job used.
TEST(GtkPrintToFileTest, PrintCommandPrintsThroughTheSystemDialogToAFile)
{
    FakeMainWindow main;
    PrintingView fixture(GeneratedParagraphs(3), kViewNormal);
    Screenplay& script = fixture.script();
    TempFolder folder;
    const wxString path = folder.File("Pilot.pdf");
    ViewPrinting& printing = ViewPrinting::Of(*fixture.view);
    wxPrintData& data = printing.GetPrintData();
    data.SetPrinterName("Print to File");
    GtkPrintSettings* settings = static_cast<wxGtkPrintNativeData*>(data.GetNativeData())->GetPrintConfig();
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, wxFileSystem::FileNameToURL(path).utf8_str());
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");

    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return wxID_OK; });
    GtkPrintDialogAnswer system_dialog("Print to File");
    printing.Print();
    ASSERT_TRUE(system_dialog.Printed());

    script.paginator->Finish();
    EXPECT_EQ(PdfPageCount(path), static_cast<long>(script.pagecount));
    EXPECT_TRUE(PdfPageSize(path).StartsWith("612 x 792 pts")) << PdfPageSize(path);
    for (uint32_t page : {1u, script.pagecount})
        EXPECT_EQ(WithoutSpace(PdfPageText(path, static_cast<int>(page))), LaidOutText(script, page))
            << "page " << page;
    EXPECT_FALSE(fixture.view->IsPrinting());
}

}  // namespace
