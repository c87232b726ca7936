// The first PDF of a process: the separate program orvane_first_pdf writes
// the generated 120-page script to a PDF twice in a fresh process (see
// first_pdf.cpp); it runs several times and the medians are reported, in
// CPU time and in wall time, for the first file and the second.
#include "child_process.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void BM_FirstPdf(benchmark::State& state)
{
    char folder[] = "/tmp/orvane-first-pdf-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string program = ProgramBesideThis("orvane_first_pdf");
    std::vector<double> first_cpu, second_cpu, first_wall, second_wall;
    for (auto _ : state) {
        for (int run = 0; run < static_cast<int>(state.range(0)); ++run) {
            double f = 0, s = 0, fw = 0, sw = 0;
            const std::string out = RunProgram(program, folder);
            if (std::sscanf(out.c_str(), "%lf %lf %lf %lf", &f, &s, &fw, &sw) != 4) {
                state.SkipWithError("orvane_first_pdf failed");
                break;
            }
            first_cpu.push_back(f);
            second_cpu.push_back(s);
            first_wall.push_back(fw);
            second_wall.push_back(sw);
        }
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.counters["first_cpu_ms"] = Median(first_cpu);
    state.counters["second_cpu_ms"] = Median(second_cpu);
    state.counters["first_wall_ms"] = Median(first_wall);
    state.counters["second_wall_ms"] = Median(second_wall);
}
BENCHMARK(BM_FirstPdf)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
