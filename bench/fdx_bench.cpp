// Final Draft XML import and export of the generated 120-page script with
// its scene numbers: the file is written once, then each iteration reads it
// into a new screenplay up to a ready model (caret and lists, background
// pagination not), or writes the script through the program's template.
#include "foundation/folders.h"
#include "grid_viewer.h"
#include "interchange/fdxexport.h"
#include "interchange/fdximport.h"
#include "interchange/importer.h"
#include "source_resources.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

namespace {

struct FDXBenchFiles {
    wxString folder;
    wxString script;  // the 120-page script as FDX
    bool ok = false;
};

const FDXBenchFiles& Files()
{
    static const FDXBenchFiles files = [] {
        FDXBenchFiles made;
        SetProgramDataFolder(SourceResources());
        // In the user data folder, which the benchmark program removes.
        made.folder = GetUserDataPath("fdx-bench");
        MakePrivateFolder(made.folder);
        made.script = wxFileName(made.folder, "script120.fdx").GetFullPath();
        GridViewer viewer;
        auto script = MakeNumberedScript120(viewer);
        FDXExporter exporter(*script, made.script);
        made.ok = exporter.Run();
        script->paginator->Stop();
        return made;
    }();
    return files;
}

void BM_FDXImport120(benchmark::State& state)
{
    if (!Files().ok) {
        state.SkipWithError("the script could not be written");
        return;
    }
    GridViewer viewer;
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        state.ResumeTiming();
        FDXImporter importer(*script, Files().script);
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
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(Files().script).GetValue());
}
BENCHMARK(BM_FDXImport120)->Unit(benchmark::kMillisecond);

void BM_FDXExport120(benchmark::State& state)
{
    if (!Files().ok) {
        state.SkipWithError("the script could not be written");
        return;
    }
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Stop();
    const wxString target = wxFileName(Files().folder, "export120.fdx").GetFullPath();
    for (auto _ : state) {
        FDXExporter exporter(*script, target);
        if (!exporter.Run()) {
            state.SkipWithError("export failed");
            break;
        }
    }
}
BENCHMARK(BM_FDXExport120)->Unit(benchmark::kMillisecond);

}  // namespace
