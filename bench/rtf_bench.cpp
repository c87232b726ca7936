// RTF import and export of the generated 120-page script with its scene
// numbers: the file is written once, then read or written again in each
// iteration (interchange_bench.h); the export includes the numbers.
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "foundation/testhook.h"
#include "interchange_bench.h"
#include "interchange/rtfexport.h"
#include "interchange/rtfimport.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

namespace {

// Answers the question about element numbers with Yes, without a window.
class YesHook : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest&) override { return wxID_YES; }
    int RunModal(wxDialog&) override { return wxID_CANCEL; }
};

class ScopedYes {
public:
    ScopedYes() : m_previous(GlobalHook<ModalTestHook>::Set(&m_hook)) {}
    ~ScopedYes() { GlobalHook<ModalTestHook>::Set(m_previous); }
    ScopedYes(const ScopedYes&) = delete;
    ScopedYes& operator=(const ScopedYes&) = delete;

private:
    YesHook m_hook;
    ModalTestHook* m_previous;
};

struct RTFBenchFiles {
    wxString folder;
    wxString script;  // the 120-page script as RTF
    bool ok = false;
};

const RTFBenchFiles& Files()
{
    static const RTFBenchFiles files = [] {
        RTFBenchFiles made;
        // In the user data folder, which the benchmark program removes.
        made.folder = GetUserDataPath("rtf-bench");
        MakePrivateFolder(made.folder);
        made.script = wxFileName(made.folder, "script120.rtf").GetFullPath();
        ScopedYes yes;
        GridViewer viewer;
        auto script = MakeNumberedScript120(viewer);
        RTFExporter exporter(*script, made.script);
        made.ok = exporter.Run();
        script->paginator->Stop();
        return made;
    }();
    return files;
}

void BM_RTFImport120(benchmark::State& state)
{
    if (!Files().ok) {
        state.SkipWithError("the script could not be written");
        return;
    }
    RunImportBench<RTFImporter>(state, Files().script);
}
BENCHMARK(BM_RTFImport120)->Unit(benchmark::kMillisecond);

void BM_RTFExport120(benchmark::State& state)
{
    if (!Files().ok) {
        state.SkipWithError("the script could not be written");
        return;
    }
    ScopedYes yes;
    RunExportBench<RTFExporter>(state, wxFileName(Files().folder, "export120.rtf").GetFullPath());
}
BENCHMARK(BM_RTFExport120)->Unit(benchmark::kMillisecond);

}  // namespace
