// The extra cost of the first document in a process: the separate program
// orvane_first_document opens the generated 120-page script twice in a
// fresh process (see first_document.cpp); it runs several times and the
// medians are reported, in CPU time and in wall time.
#include "fountain_script.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>
#include <wx/textfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The program's output line, or empty when it failed.
std::string RunProgram(const std::string& program, const std::string& argument)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::string name = program;
    std::string arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string out;
    std::array<char, 256> buffer{};
    ssize_t got = 0;
    while (spawned == 0 && (got = read(pipe_ends[0], buffer.data(), buffer.size())) > 0)
        out.append(buffer.data(), static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    return out;
}

std::string ProgramBesideThis()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    std::string self(path.data(), static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + "orvane_first_document";
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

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
    const std::string program = ProgramBesideThis();
    std::vector<double> first_cpu, later_cpu, extra_cpu, extra_wall;
    for (auto _ : state) {
        for (int run = 0; run < static_cast<int>(state.range(0)); ++run) {
            double f = 0, l = 0, fw = 0, lw = 0;
            const std::string out = RunProgram(program, file.ToStdString());
            if (std::sscanf(out.c_str(), "%lf %lf %lf %lf", &f, &l, &fw, &lw) != 4) {
                state.SkipWithError("orvane_first_document failed");
                break;
            }
            first_cpu.push_back(f);
            later_cpu.push_back(l);
            extra_cpu.push_back(f - l);
            extra_wall.push_back(fw - lw);
        }
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.counters["first_cpu_ms"] = Median(first_cpu);
    state.counters["later_cpu_ms"] = Median(later_cpu);
    state.counters["extra_cpu_ms"] = Median(extra_cpu);
    state.counters["extra_wall_ms"] = Median(extra_wall);
}
BENCHMARK(BM_FirstDocument)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
