// What the benchmarks that time a fresh process share: the program run as
// a child with one argument, its output read back with its wall and CPU
// time, and the median of the figures of several runs.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// What one run of a child program gave.
struct ChildRun {
    std::string output;  // its standard output
    double wall_ms = 0;  // from its start to its end
    double cpu_ms = 0;   // its own user and system time
};

// Runs the program with one argument; false when it could not run or did
// not end well.
inline bool RunChild(const std::string& program, const std::string& argument, ChildRun& run)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    std::string name = program;
    std::string arg = argument;
    char* argv[] = {name.data(), arg.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::array<char, 256> buffer{};
    ssize_t got = 0;
    while (spawned == 0 && (got = read(pipe_ends[0], buffer.data(), buffer.size())) > 0)
        run.output.append(buffer.data(), static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    run.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program's output, or empty when it could not run or did not end well.
inline std::string RunProgram(const std::string& program, const std::string& argument)
{
    ChildRun run;
    return RunChild(program, argument, run) ? run.output : std::string();
}

// The path of the program of that name in this benchmark's own folder.
inline std::string ProgramBesideThis(const std::string& program)
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return {};
    std::string self(path.data(), static_cast<size_t>(length));
    return self.substr(0, self.rfind('/') + 1) + program;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
