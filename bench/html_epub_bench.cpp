// HTML and EPUB export of the generated 120-page script with its scene
// numbers, each through the program's templates; the EPUB in its Script
// layout, which writes one classed paragraph per script paragraph, and in
// its Book layout, which joins speech and curls quotes. And HTML import of
// large pages written on one line, as hostile input may be.
#include "foundation/folders.h"
#include "grid_viewer.h"
#include "interchange/epubexport.h"
#include "interchange/htmlexport.h"
#include "interchange/htmlimport.h"
#include "model/screenplay.h"
#include "source_resources.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

wxString BenchTarget(const wxString& name)
{
    const wxString folder = GetUserDataPath("html-bench");
    MakePrivateFolder(folder);
    return wxFileName(folder, name).GetFullPath();
}

void BM_HTMLExport120(benchmark::State& state)
{
    SetProgramDataFolder(SourceResources());
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Stop();
    const wxString target = BenchTarget("export120.html");
    for (auto _ : state) {
        HTMLExporter exporter(*script, target);
        if (!exporter.Run()) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(target).GetValue());
}
BENCHMARK(BM_HTMLExport120)->Unit(benchmark::kMillisecond);

void BM_EPUBExport120(benchmark::State& state)
{
    SetProgramDataFolder(SourceResources());
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Stop();
    const auto layout = static_cast<EPUBExporter::Layout>(state.range(0));
    const wxString target = BenchTarget("export120.epub");
    for (auto _ : state) {
        EPUBExporter exporter(*script, target);
        exporter.SetLayout(layout);
        if (!exporter.Run()) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(target).GetValue());
}
BENCHMARK(BM_EPUBExport120)->Arg(EPUBExporter::kBook)->Arg(EPUBExporter::kScript)->Unit(benchmark::kMillisecond);

// A page of the given megabytes on one line: screenplay paragraphs one
// after another (shape 0), or one paragraph holding all the text (shape 1).
void BM_HTMLImportOneLine(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    const bool one_block = state.range(1) != 0;
    // Scene and character classes mark the page as a script.
    std::string html = "<html><body><p class=\"sceneheader\">INT. YARD - DAY</p>";
    const std::string words = "She runs <b>fast</b> across the <i>wet</i> yard. ";
    const std::string speech =
        "<p class=\"character\">ANNA</p><p class=\"dialogue\">Wait for me.</p><p class=\"action\">" + words + "</p>";
    if (one_block)
        html += "<p class=\"action\">";
    while (html.size() < bytes)
        html += one_block ? words : speech;
    if (one_block)
        html += "</p>";
    html += "</body></html>";
    const wxString path = BenchTarget("one-line.html");
    {
        wxFFile file(path, "wb");
        file.Write(html.data(), html.size());
    }
    size_t paragraphs = 0;
    for (auto _ : state) {
        Screenplay screenplay(nullptr);
        HTMLImporter importer(screenplay, path);
        if (!importer.Run()) {
            state.SkipWithError("import failed");
            break;
        }
        paragraphs = 0;
        for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
            ++paragraphs;
    }
    wxRemoveFile(path);
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(html.size()) / 1e6 * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HTMLImportOneLine)->Args({2, 0})->Args({2, 1})->Args({20, 0})->Args({20, 1})->Unit(
    benchmark::kMillisecond);

}  // namespace
