// Comparing two versions of the generated 120-page script that differ in
// 50 scattered paragraphs: one merge pass into a fresh result, in the
// colour mode that shows every change.
#include "fixtures/screenplay_builder.h"

#include "documents/comparison.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CompareScripts120(benchmark::State& state)
{
    auto previous = BuildGeneratedScreenplay(120);
    auto current = BuildGeneratedScreenplay(120);
    const std::vector<Paragraph*> chain = ChainOf(current->root);
    const size_t step = chain.size() / 50;
    for (size_t n = 0; n < 50; ++n)
        chain[n * step + step / 2]->GetLeaf(0)->text += " Revised.";
    size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto result = std::make_unique<Screenplay>(nullptr);
        state.ResumeTiming();
        DocumentComparison comparison;
        comparison.previous = previous.get();
        comparison.current = current.get();
        comparison.result = result.get();
        comparison.options = kComparisonShowDeleted;
        comparison.MergeChains();
        state.PauseTiming();
        written = ChainOf(result->root).size();
        result.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(chain.size());
    state.counters["written"] = static_cast<double>(written);
}
BENCHMARK(BM_CompareScripts120)->Unit(benchmark::kMillisecond);

}  // namespace
