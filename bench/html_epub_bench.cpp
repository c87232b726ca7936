// HTML and EPUB export of the generated 120-page script with its scene
// numbers, each through the program's templates; the EPUB in its Script
// layout, which writes one classed paragraph per script paragraph, and in
// its Book layout, which joins speech and curls quotes.
#include "foundation/folders.h"
#include "grid_viewer.h"
#include "interchange/epubexport.h"
#include "interchange/htmlexport.h"
#include "source_resources.h"

#include <benchmark/benchmark.h>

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

}  // namespace
