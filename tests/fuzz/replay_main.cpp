// Replays kept fuzz inputs through the fuzz targets without libFuzzer:
//   orvane_fuzz_replay TARGET [--read] FILE_OR_FOLDER...
// Every file named, and every file in a folder named, is one input. A
// finding aborts the process as it does under the fuzzer. The inputs of a
// path after --read (the target's seeds) must also be taken by the target's
// reader: the run fails on one it refuses or one it says nothing about.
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
    struct Input {
        std::filesystem::path path;
        bool must_read;
    };
    std::vector<Input> inputs;
    bool must_read = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--read") == 0) {
            must_read = true;
            continue;
        }
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file())
                    inputs.push_back({entry.path(), must_read});
            }
        } else if (std::filesystem::exists(path)) {
            inputs.push_back({path, must_read});
        }
        must_read = false;
    }
    StartFuzzToolkit();
    int refused = 0;
    for (const Input& input : inputs) {
        const std::string bytes = ReadBytes(input.path);
        std::fprintf(stderr, "%s: %s\n", target->name, input.path.c_str());
        TakeFuzzInputRead();
        target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const int read = TakeFuzzInputRead();
        if (input.must_read && read != 1) {
            std::fprintf(stderr, "%s: %s the seed %s\n", target->name,
                         read == 0 ? "the reader refuses" : "the target does not say whether it read",
                         input.path.c_str());
            ++refused;
        }
    }
    std::fprintf(stderr, "%s: %zu inputs replayed\n", target->name, inputs.size());
    return refused == 0 ? 0 : 1;
}
