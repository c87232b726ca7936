// PDF output: the generated 120-page script, laid out once, written to a
// PDF file with its fonts embedded and subset.
#include "fixtures/screenplay_builder.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "view/scriptviewer.h"

#include <wx/filename.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void BM_PdfOutputGeneratedScript(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(900, 700));
    GetPrefs().SetInt("View mode", kViewNormal);
    GetPrefs().SetDouble("Zoom", 1.0);
    auto* view = new ScriptViewer(frame, nullptr, nullptr);
    FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(120));
    view->SetReady(true);
    view->GetScreenplay().paginator->Finish();
    // The PDF goes beside the empty file that reserved its name.
    const wxString reserved = wxFileName::CreateTempFileName("orvane-bench");
    const wxString path = reserved + ".pdf";
    OutputChoices choices;
    // The first file shapes every line; the loop then measures the files
    // that follow (another copy of a batch, the script written again).
    const std::clock_t before = std::clock();
    PDFOutput(view->GetScreenplay(), choices, path).Export(wxString());
    state.counters["first_cpu_ms"] = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    for (auto _ : state) {
        PDFOutput output(view->GetScreenplay(), choices, path);
        if (!output.Export(wxString()))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = view->GetScreenplay().pagecount;
    wxRemoveFile(path);
    wxRemoveFile(reserved);
    frame->Destroy();
}
BENCHMARK(BM_PdfOutputGeneratedScript)->Unit(benchmark::kMillisecond);

}  // namespace
