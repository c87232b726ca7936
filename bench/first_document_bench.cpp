// The extra cost of the first document in a process: the separate program
// orvane_first_document opens the generated 120-page script twice in a
// fresh process (see first_document.cpp); it runs several times and the
// medians are reported, in CPU time and in wall time, and the CPU time of
// the first and of a later document's pagination alone.
#include "child_process.h"
#include "fountain_script.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/textfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void BM_FirstDocument(benchmark::State& state)
{
    char folder[] = "/tmp/orvane-first-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const wxString file = wxString(folder) + "/script.fountain";
    wxTextFile text(file);
    text.Create();
    for (const wxString& line : Fountain120())
        text.AddLine(line);
    text.Write(wxTextFileType_Unix, wxConvUTF8);
    const std::string program = ProgramBesideThis("orvane_first_document");
    std::vector<double> first_cpu, later_cpu, extra_cpu, extra_wall, first_paginate,
        later_paginate;
    for (auto _ : state) {
        for (int run = 0; run < static_cast<int>(state.range(0)); ++run) {
            double f = 0, l = 0, fw = 0, lw = 0, fp = 0, lp = 0;
            const std::string out = RunProgram(program, file.ToStdString());
            if (std::sscanf(out.c_str(), "%lf %lf %lf %lf %lf %lf", &f, &l, &fw, &lw, &fp, &lp) !=
                6) {
                state.SkipWithError("orvane_first_document failed");
                break;
            }
            first_cpu.push_back(f);
            later_cpu.push_back(l);
            extra_cpu.push_back(f - l);
            extra_wall.push_back(fw - lw);
            first_paginate.push_back(fp);
            later_paginate.push_back(lp);
        }
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.counters["first_cpu_ms"] = Median(first_cpu);
    state.counters["later_cpu_ms"] = Median(later_cpu);
    state.counters["extra_cpu_ms"] = Median(extra_cpu);
    state.counters["extra_wall_ms"] = Median(extra_wall);
    state.counters["first_paginate_cpu_ms"] = Median(first_paginate);
    state.counters["later_paginate_cpu_ms"] = Median(later_paginate);
}
BENCHMARK(BM_FirstDocument)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
