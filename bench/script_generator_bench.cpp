#include "fixtures/script_generator.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateScript(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GenerateScript(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GenerateScript)->Arg(120);

}  // namespace
