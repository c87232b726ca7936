// Start-up as the writer meets it: a fresh process of the program, started
// with the generated 120-page script (a native document), until the main
// window shows and the script's first page is painted (the program
// orvane_startup, see startup.cpp). Medians of several runs: wall time, the
// child's CPU time, and what the child held in memory at its first page
// (peak resident size, the private part of the resident size, the heap in
// use). BM_StartupToFirstPageUnderLoad does the same while four processes
// keep four cores busy, so that its figure does not depend on what else the
// machine runs. Each run of the program goes with a run of a bare toolkit
// program (orvane_bare_toolkit, see bare_toolkit.cpp: the same toolkit
// start, one frame, one page of text painted) under the same conditions;
// the bare program's medians, and the program's medians less them (its own
// share of CPU time and of peak resident size), are reported too.
#include "child_process.h"

#include "fixtures/screenplay_builder.h"
#include "fixtures/test_document_view.h"
#include "documents/document.h"
#include "foundation/folders.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct StartupRun {
    double wall_ms = 0;
    double cpu_ms = 0;
    // What the program printed at its first page, in kilobytes.
    double peak_rss_kb = 0;
    double rss_kb = 0;
    double private_kb = 0;
    double heap_kb = 0;
};

// Runs the program with one argument and reads the memory line it prints;
// false when it did not end well.
bool RunStartup(const std::string& program, const std::string& argument, StartupRun& run)
{
    ChildRun child;
    if (!RunChild(program, argument, child))
        return false;
    run.wall_ms = child.wall_ms;
    run.cpu_ms = child.cpu_ms;
    return std::sscanf(child.output.c_str(), "%lf %lf %lf %lf", &run.peak_rss_kb, &run.rss_kb,
                       &run.private_kb, &run.heap_kb) == 4;
}

// The figures of several runs of one program, in milliseconds and megabytes.
struct StartupFigures {
    std::vector<double> wall, cpu, peak_rss, private_memory, heap;

    void Add(const StartupRun& run)
    {
        wall.push_back(run.wall_ms);
        cpu.push_back(run.cpu_ms);
        peak_rss.push_back(run.peak_rss_kb / 1024);
        private_memory.push_back(run.private_kb / 1024);
        heap.push_back(run.heap_kb / 1024);
    }
};

// Processes that each keep one core busy for as long as this object lives.
class BusyProcesses {
public:
    explicit BusyProcesses(int count)
    {
        const pid_t parent = getpid();
        for (int n = 0; n < count; ++n) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Only system calls here: the benchmark's other threads
                // may have held library locks at the fork. The child goes
                // with the benchmark, however it ends.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent)
                    _exit(0);
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                m_children.push_back(pid);
        }
    }
    ~BusyProcesses()
    {
        for (const pid_t pid : m_children)
            kill(pid, SIGKILL);
        for (const pid_t pid : m_children)
            waitpid(pid, nullptr, 0);
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

    size_t GetCount() const { return m_children.size(); }

private:
    std::vector<pid_t> m_children;
};

// The settings of a writer who has seen the back-up reminder, with a
// window that is not maximized.
void WriteStartupSettings()
{
    wxFFile file(GetSettingsFilePath(), "w");
    file.Write("[Warnings]\nBackup=0\n[Application window]\nMaximized=0\nXpos=0\nYpos=0\n"
               "Width=1200\nHeight=900\n");
}

// Runs the program `runs` times on the generated script with `busy`
// processes keeping cores busy meanwhile, and reports the medians.
void MeasureStartup(benchmark::State& state, int runs, int busy)
{
    const wxString path = GetUserDataPath("startup-120.orvane");
    {
        ScopedTestDocumentViews views;
        Document document(nullptr, "startup-120");
        FillScreenplay(*document.GetScreenplay(), GeneratedParagraphs(120));
        if (!document.Save(path)) {
            state.SkipWithError("the script could not be saved");
            return;
        }
    }
    WriteStartupSettings();
    const std::string program = ProgramBesideThis("orvane_startup");
    const std::string bare_program = ProgramBesideThis("orvane_bare_toolkit");
    StartupFigures figures;
    StartupFigures bare;
    for (auto _ : state) {
        BusyProcesses load(busy);
        if (load.GetCount() != static_cast<size_t>(busy)) {
            state.SkipWithError("the busy processes could not be started");
            break;
        }
        for (int run = 0; run < runs; ++run) {
            StartupRun one;
            if (!RunStartup(program, path.ToStdString(), one)) {
                state.SkipWithError("orvane_startup failed");
                break;
            }
            figures.Add(one);
            if (!RunStartup(bare_program, path.ToStdString(), one)) {
                state.SkipWithError("orvane_bare_toolkit failed");
                break;
            }
            bare.Add(one);
        }
    }
    wxRemoveFile(path);
    state.counters["wall_ms"] = Median(figures.wall);
    state.counters["cpu_ms"] = Median(figures.cpu);
    state.counters["peak_rss_MB"] = Median(figures.peak_rss);
    state.counters["private_MB"] = Median(figures.private_memory);
    state.counters["heap_MB"] = Median(figures.heap);
    state.counters["bare_wall_ms"] = Median(bare.wall);
    state.counters["bare_cpu_ms"] = Median(bare.cpu);
    state.counters["bare_peak_rss_MB"] = Median(bare.peak_rss);
    state.counters["own_cpu_ms"] = Median(figures.cpu) - Median(bare.cpu);
    state.counters["own_peak_rss_MB"] = Median(figures.peak_rss) - Median(bare.peak_rss);
}

void BM_StartupToFirstPage(benchmark::State& state)
{
    MeasureStartup(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_StartupToFirstPage)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arguments: runs, busy processes.
void BM_StartupToFirstPageUnderLoad(benchmark::State& state)
{
    MeasureStartup(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_StartupToFirstPageUnderLoad)
    ->Args({7, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
