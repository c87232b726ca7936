// Benchmarks run with the toolkit started, as layout needs real fonts and
// drawing contexts. User folders point at a temporary folder.
#include "bench_toolkit.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    BenchToolkit toolkit;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!toolkit.Start("orvane-bench"))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
