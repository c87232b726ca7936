// Document-wide layout and numbering commands on the generated 120-page
// script: renumbering every scene and undoing it; changing the page layout
// and paginating the whole script again, beside a full pagination of the
// same script for comparison.
#include "commands/layoutcommands.h"
#include "commands/numberingcommands.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "grid_viewer.h"
#include "model/pageinfo.h"

#include <benchmark/benchmark.h>

namespace {

// The caret at the start of the script, as after opening it.
std::unique_ptr<Screenplay> MakeScript(GridViewer& viewer)
{
    auto script = MakeNumberedScript120(viewer);
    script->edit.caret = ScriptPosition(script->root, 0);
    script->paginator->Finish();
    return script;
}

void BM_RenumberScenesWithUndo120(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeScript(viewer);
    ScriptEditor editor(*script);
    editor.DoLockElement(kSceneHeading, false);
    editor.Processor().ClearCommands();
    Paragraph* first = FirstOfElement(*script, kSceneHeading);
    size_t scenes = 0;
    for (Paragraph* p = script->root; p != nullptr; p = p->GetNext())
        scenes += p->style->IsBuiltinType(kSceneHeading) ? 1 : 0;
    for (auto _ : state) {
        editor.DoRenumberElements(kSceneHeading, first, "1");
        editor.Processor().Undo();
    }
    script->paginator->Stop();
    state.counters["scenes"] = static_cast<double>(scenes);
}

// Every page laid out again from an empty table.
void BM_FullPagination120(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeScript(viewer);
    ScriptEditor editor(*script);
    for (auto _ : state) {
        script->paginator->Reset();
        script->paginator->Finish();
    }
    state.counters["pages"] = static_cast<double>(script->paginator->GetPages().GetCount());
}

// "Page Layout" between US Letter and A4, then pagination to the end.
void BM_PageLayoutThenPaginate120(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeScript(viewer);
    ScriptEditor editor(*script);
    PageLayoutSettings letter = script->GetPageLayout();
    PageLayoutSettings a4 = letter;
    a4.page_width = 2100;
    a4.page_height = 2970;
    bool to_a4 = true;
    for (auto _ : state) {
        editor.DoPageLayout(to_a4 ? a4 : letter);
        script->paginator->Finish();
        to_a4 = !to_a4;
        if (editor.Processor().GetCommands().GetCount() > 64) {
            state.PauseTiming();
            editor.Processor().ClearCommands();
            state.ResumeTiming();
        }
    }
    state.counters["pages"] = static_cast<double>(script->paginator->GetPages().GetCount());
}

}  // namespace

BENCHMARK(BM_RenumberScenesWithUndo120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPagination120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLayoutThenPaginate120)->Unit(benchmark::kMillisecond);
