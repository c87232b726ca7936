// Start-up as the writer meets it: a fresh process of the program, started
// with the generated 120-page script (a native document), until the main
// window shows and the script's first page is painted (the program
// orvane_startup, see startup.cpp). Medians of several runs, in wall time
// and in the child's CPU time.
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_document_view.h"
#include "documents/document.h"
#include "foundation/folders.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct RunTimes {
    double wall_ms = 0;
    double cpu_ms = 0;
};

// Runs the program with one argument; false when it did not end well.
bool RunTimed(const std::string& program, const std::string& argument, RunTimes& times)
{
    std::string name = program;
    std::string arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    times.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    times.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string StartupProgram()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    const std::string self(path.data(), static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + "orvane_startup";
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The settings of a writer who has seen the back-up reminder, with a
// window that is not maximized.
void WriteStartupSettings()
{
    wxFFile file(GetSettingsFilePath(), "w");
    file.Write("[Warnings]\nBackup=0\n[Application window]\nMaximized=0\nXpos=0\nYpos=0\n"
               "Width=1200\nHeight=900\n");
}

void BM_StartupToFirstPage(benchmark::State& state)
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
    const std::string program = StartupProgram();
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        for (int run = 0; run < static_cast<int>(state.range(0)); ++run) {
            RunTimes times;
            if (!RunTimed(program, path.ToStdString(), times)) {
                state.SkipWithError("orvane_startup failed");
                break;
            }
            wall.push_back(times.wall_ms);
            cpu.push_back(times.cpu_ms);
        }
    }
    wxRemoveFile(path);
    state.counters["wall_ms"] = Median(wall);
    state.counters["cpu_ms"] = Median(cpu);
}
BENCHMARK(BM_StartupToFirstPage)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
