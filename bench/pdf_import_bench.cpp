// Screenplay PDF import of the program's own PDF of the generated 120-page
// script, with scene numbers, MORE and CONT'D and CONTINUED on: the file is
// written once, then each iteration reads it into a new screenplay up to a
// ready model (caret and lists, background pagination not).
#include "fixtures/numbered_script.h"
#include "fixtures/screenplay_builder.h"
#include "grid_viewer.h"
#include "interchange/importer.h"
#include "interchange/pdfimport.h"
#include "model/paginator.h"
#include "prefs/prefs.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "view/scriptviewer.h"

#include <wx/filename.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

namespace {

void BM_PdfImport120(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(900, 700));
    GetPrefs().SetInt("View mode", kViewNormal);
    GetPrefs().SetDouble("Zoom", 1.0);
    auto* view = new ScriptViewer(frame, nullptr, nullptr);
    NumberScenesAndContinue(view->GetScreenplay());
    FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(120));
    view->SetReady(true);
    view->GetScreenplay().paginator->Finish();
    const wxString path = wxFileName::CreateTempFileName("orvane-bench") + ".pdf";
    const bool written = PDFOutput(view->GetScreenplay(), OutputChoices(), path).Export(wxString());
    const unsigned pages = view->GetScreenplay().pagecount;
    frame->Destroy();
    if (!written) {
        state.SkipWithError("the PDF was not written");
        return;
    }
    GridViewer viewer;
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        state.ResumeTiming();
        PDFImporter importer(*script, path);
        if (!importer.Run()) {
            state.SkipWithError("import failed");
            break;
        }
        FinishImport(*script);
        state.PauseTiming();
        script->paginator->Stop();
        paragraphs = ChainOf(script->root).size();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(path).GetValue());
    wxRemoveFile(path);
}
BENCHMARK(BM_PdfImport120)->Unit(benchmark::kMillisecond);

}  // namespace
