// Screenplay PDF import of the program's own PDF of the generated 120-page
// script, with scene numbers, MORE and CONT'D and CONTINUED on: the file is
// written once, then each iteration reads it into a new screenplay up to a
// ready model (caret and lists, background pagination not), or only reads
// its text.
#include "fixtures/numbered_script.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/folders.h"
#include "interchange_bench.h"
#include "interchange/pdfimport.h"
#include "model/paginator.h"
#include "prefs/prefs.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "view/scriptviewer.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

namespace {

// The program's PDF of the script, written once; empty when it could not be.
struct PdfBenchFile {
    wxString path;
    unsigned pages = 0;
};

const PdfBenchFile& File()
{
    static const PdfBenchFile file = [] {
        PdfBenchFile made;
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(900, 700));
        GetPrefs().SetInt("View mode", kViewNormal);
        GetPrefs().SetDouble("Zoom", 1.0);
        auto* view = new ScriptViewer(frame, nullptr, nullptr);
        NumberScenesAndContinue(view->GetScreenplay());
        FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(120));
        view->SetReady(true);
        view->GetScreenplay().paginator->Finish();
        // In the user data folder, which the benchmark program removes.
        const wxString folder = GetUserDataPath("pdf-bench");
        MakePrivateFolder(folder);
        const wxString path = wxFileName(folder, "script120.pdf").GetFullPath();
        if (PDFOutput(view->GetScreenplay(), OutputChoices(), path).Export(wxString()))
            made.path = path;
        made.pages = view->GetScreenplay().pagecount;
        frame->Destroy();
        return made;
    }();
    return file;
}

void BM_PdfImport120(benchmark::State& state)
{
    if (File().path.empty()) {
        state.SkipWithError("the PDF was not written");
        return;
    }
    RunImportBench<PDFImporter>(state, File().path);
    state.counters["pages"] = File().pages;
}
BENCHMARK(BM_PdfImport120)->Unit(benchmark::kMillisecond);

// The reading alone: Poppler's words of every page made into the text the
// formatted-text reader gets.
void BM_PdfText120(benchmark::State& state)
{
    wxFFile file(File().path, "rb");
    std::string bytes(static_cast<size_t>(file.Length()), '\0');
    if (File().path.empty() || file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        state.SkipWithError("the PDF was not written");
        return;
    }
    size_t characters = 0;
    for (auto _ : state)
        characters = PDFImporter::ExtractText(bytes).length();
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_PdfText120)->Unit(benchmark::kMillisecond);

}  // namespace
