// Final Draft XML import and export of the generated 120-page script with
// its scene numbers: the file is written once, then each iteration reads it
// into a new screenplay up to a ready model (caret and lists, background
// pagination not), or writes the script through the program's template.
#include "file_import_loop.h"
#include "foundation/folders.h"
#include "grid_viewer.h"
#include "interchange/fdxexport.h"
#include "interchange/fdximport.h"
#include "interchange/importer.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace {

// The source tree's "resources", found above the benchmark program, which
// sits in a build folder inside the tree.
wxString SourceResources()
{
    wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    for (int up = 0; up < 5 && folder.GetDirCount() > 0; ++up) {
        folder.RemoveLastDir();
        const wxFileName candidate(folder.GetPath() + wxFILE_SEP_PATH + "resources" + wxFILE_SEP_PATH +
                                       "templates",
                                   "Final Draft.fdx.template");
        if (candidate.FileExists())
            return folder.GetPath() + wxFILE_SEP_PATH + "resources";
    }
    return wxString();
}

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
    const size_t paragraphs = ImportFileEachIteration<FDXImporter>(state, Files().script);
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
