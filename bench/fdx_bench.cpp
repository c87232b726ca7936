// Final Draft XML import and export of the generated 120-page script with
// its scene numbers: the file is written once, then each iteration reads it
// into a new screenplay, or writes the script through the program's
// template (interchange_bench.h). And a hostile file: one paragraph of as
// many styled runs as a file may hold.
#include "foundation/folders.h"
#include "interchange_bench.h"
#include "interchange/fdxexport.h"
#include "interchange/fdxformat.h"
#include "interchange/fdximport.h"
#include "source_resources.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <string>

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
    RunImportBench<FDXImporter>(state, Files().script);
}
BENCHMARK(BM_FDXImport120)->Unit(benchmark::kMillisecond);

void BM_FDXExport120(benchmark::State& state)
{
    if (!Files().ok) {
        state.SkipWithError("the script could not be written");
        return;
    }
    RunExportBench<FDXExporter>(state, wxFileName(Files().folder, "export120.fdx").GetFullPath());
}
BENCHMARK(BM_FDXExport120)->Unit(benchmark::kMillisecond);

// One Action paragraph of the given number of runs, bold and plain by
// turns.
void BM_FDXImportOneParagraphOfRuns(benchmark::State& state)
{
    const auto runs = static_cast<size_t>(state.range(0));
    std::string fdx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" "
                      "Template=\"No\" Version=\"5\"><Content><Paragraph Type=\"Action\">";
    for (size_t i = 0; i < runs; ++i)
        fdx += i % 2 == 0 ? "<Text Style=\"Bold\">run </Text>" : "<Text>run </Text>";
    fdx += "</Paragraph></Content></FinalDraft>\n";
    const wxString path = wxFileName(GetUserDataPath("fdx-bench"), "runs.fdx").GetFullPath();
    MakePrivateFolder(wxFileName(path).GetPath());
    {
        wxFFile file(path, "wb");
        file.Write(fdx.data(), fdx.size());
    }
    RunImportBench<FDXImporter>(state, path);
    wxRemoveFile(path);
}
BENCHMARK(BM_FDXImportOneParagraphOfRuns)->Arg(10000)->Arg(kMaxFDXTextElements - 1)->Unit(benchmark::kMillisecond);

}  // namespace
