#include "foundation/applog.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LogLine(benchmark::State& state)
{
    ApplicationLog log;
    for (auto _ : state)
        log.Log("Screenplay::LayoutParagraph: a typical line of the session log");
}
BENCHMARK(BM_LogLine);

// A debug line whose category is off costs one test.
void BM_LogLineSwitchedOff(benchmark::State& state)
{
    ApplicationLog log;
    gApplicationLog = &log;
    for (auto _ : state) {
        if (AppLogWants(kLogLayout))
            log.Log(wxString::Format("laid out page %d", 12));
        benchmark::ClobberMemory();
    }
    gApplicationLog = nullptr;
}
BENCHMARK(BM_LogLineSwitchedOff);

}  // namespace
