// Fountain import of the generated 120-page script into a new screenplay:
// the file's lines are made once and kept in memory, so the figure is the
// importer's own work up to a ready model (the page that the paste lays out
// at once included, background pagination not).
#include "fountain_script.h"
#include "grid_viewer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FountainImport120(benchmark::State& state)
{
    GridViewer viewer;
    const wxArrayString& lines = Fountain120();
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        auto importer = std::make_unique<InMemoryFountainImporter>(*script, lines);
        state.ResumeTiming();
        ImportFountainLines(*script, *importer);
        state.PauseTiming();
        paragraphs = ChainOf(script->root).size();
        importer.reset();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}
BENCHMARK(BM_FountainImport120)->Unit(benchmark::kMillisecond);

}  // namespace
