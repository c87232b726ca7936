// What every fuzz target shares: the toolkit started once under the virtual
// display, a private folder for the input files, modal windows answered
// without showing them, and the checks that hold for any script a reader
// made. A toolkit assertion ends the run as a finding.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class Paragraph;
class Screenplay;

// Starts the toolkit and points the user folders at a temporary folder;
// safe to call more than once.
void StartFuzzToolkit();

// Writes the bytes to a file of that name in the run's folder (replacing
// the last input of that name) and returns its path.
wxString WriteFuzzInput(const char* name, const uint8_t* data, size_t size);

// The password the protected-file target enciphers with and types into
// the password question.
wxString FuzzPassword();

// Every target notes whether its reader took the input, so that the replay
// can check that a target's seeds get past the reader's first checks (seeds
// it refuses leave the fuzzer nothing to vary but the refusal).
void NoteFuzzInputRead(bool accepted);
// What the last input's target noted: -1 nothing (and cleared), 0 refused,
// 1 read.
int TakeFuzzInputRead();

// A target's finding: prints the target's name, what failed and any
// detail, then aborts.
[[noreturn]] void FuzzFail(const char* target, const char* what, const std::string& detail = std::string());

// Aborts, naming the paragraph, when its text holds a character that is no
// Unicode scalar value, or text the toolkit cannot convert to UTF-8.
void CheckParagraphText(const Paragraph& paragraph, int index);
// The same for every paragraph of the script.
void CheckScriptText(const Screenplay& screenplay);

// Each target file defines this one function; the libFuzzer build calls it
// from LLVMFuzzerTestOneInput, the replay build by the target's name.
#define ORVANE_FUZZ_TARGET(name)                                                                  \
    int OrvaneFuzz_##name(const uint8_t* data, size_t size);                                     \
    ORVANE_FUZZ_ENTRY(name)                                                                       \
    int OrvaneFuzz_##name(const uint8_t* data, size_t size)

#ifdef ORVANE_FUZZ_LIBFUZZER
#define ORVANE_FUZZ_ENTRY(name)                                                                   \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                           \
    {                                                                                             \
        StartFuzzToolkit();                                                                       \
        return 0;                                                                                 \
    }                                                                                             \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                      \
    {                                                                                             \
        return OrvaneFuzz_##name(data, size);                                                     \
    }
#else
#define ORVANE_FUZZ_ENTRY(name)
#endif
