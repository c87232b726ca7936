// Building, deep-copying and destroying the generated 120-page script, and
// the heap that one paragraph of it takes.
#include "fixtures/screenplay_builder.h"
#include "grid_viewer.h"
#include "model/paginator.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

const std::vector<FixtureParagraph>& Script120()
{
    static const std::vector<FixtureParagraph> script = GeneratedParagraphs(120);
    return script;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// A new screenplay with its default content, then the script's paragraphs.
void BM_ScreenplayBuild120(benchmark::State& state)
{
    const auto& script = Script120();
    size_t heap_per_paragraph = 0;
    for (auto _ : state) {
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        state.PauseTiming();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        FillScreenplay(*screenplay, script);
        benchmark::DoNotOptimize(screenplay->root);
        state.PauseTiming();
        heap_per_paragraph = (HeapInUse() - before) / script.size();
        screenplay.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(script.size());
    state.counters["heap_bytes_per_paragraph"] = static_cast<double>(heap_per_paragraph);
}
BENCHMARK(BM_ScreenplayBuild120)->Unit(benchmark::kMillisecond);

// A detached deep copy of the whole chain, as a selection of everything.
void BM_ScreenplayDeepCopy120(benchmark::State& state)
{
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    FillScreenplay(*screenplay, Script120());
    for (auto _ : state) {
        Paragraph* copy = nullptr;
        Paragraph* last = nullptr;
        screenplay->bulk_loading = true;
        for (Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext()) {
            last = new Paragraph(screenplay.get(), last);
            *last = *p;
            last->CopyNestedChains(*p);
            if (copy == nullptr)
                copy = last;
        }
        screenplay->bulk_loading = false;
        copy->RenumberFrom(0, true);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        screenplay->DeleteAllParagraphs(&copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenplayDeepCopy120)->Unit(benchmark::kMillisecond);

// Tearing down a screenplay that holds the script.
void BM_ScreenplayDestroy120(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        FillScreenplay(*screenplay, Script120());
        state.ResumeTiming();
        screenplay.reset();
    }
}
BENCHMARK(BM_ScreenplayDestroy120)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Tearing down an open document's screenplay: the generated script of
// that many pages, laid out to its end. Reported with its growth order,
// which must stay linear.
void BM_ScriptDestroy(benchmark::State& state)
{
    GridViewer viewer;
    const std::vector<FixtureParagraph> paragraphs =
        GeneratedParagraphs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto screenplay = std::make_unique<Screenplay>(&viewer);
        FillScreenplay(*screenplay, paragraphs);
        screenplay->paginator->Finish();
        state.ResumeTiming();
        screenplay.reset();
    }
    state.SetComplexityN(static_cast<int64_t>(paragraphs.size()));
}
BENCHMARK(BM_ScriptDestroy)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
