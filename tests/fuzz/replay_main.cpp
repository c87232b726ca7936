// Replays kept fuzz inputs through the fuzz targets without libFuzzer:
//   orvane_fuzz_replay TARGET FILE_OR_FOLDER...
// Every file named, and every file in a folder named, is one input. A
// finding aborts the process as it does under the fuzzer.
#include "fuzz_support.h"
#include "fuzz_targets.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv)
{
    const FuzzTarget* target = nullptr;
    for (const FuzzTarget& t : kFuzzTargets) {
        if (argc > 1 && std::strcmp(t.name, argv[1]) == 0)
            target = &t;
    }
    if (target == nullptr) {
        std::fprintf(stderr, "usage: %s TARGET FILE_OR_FOLDER...\ntargets:", argv[0]);
        for (const FuzzTarget& t : kFuzzTargets)
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
            }
        } else if (std::filesystem::exists(path)) {
            inputs.push_back(path);
        }
    }
    StartFuzzToolkit();
    for (const std::filesystem::path& path : inputs) {
        const std::string bytes = ReadBytes(path);
        std::fprintf(stderr, "%s: %s\n", target->name, path.c_str());
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%s: %zu inputs replayed\n", target->name, inputs.size());
    return 0;
}
