// A file reader under fuzzing: the input as a file of the reader's
// extension, imported into a fresh screenplay as the program does.
#pragma once

#include "fuzz_support.h"
#include "interchange/importer.h"
#include "model/screenplay.h"

#include <memory>

template <typename ImporterType>
int FuzzImport(const char* file_name, const uint8_t* data, size_t size)
{
    const wxString path = WriteFuzzInput(file_name, data, size);
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    ImporterType importer(*screenplay, path);
    const bool read = importer.Run();
    NoteFuzzInputRead(read);
    if (read)
        FinishImport(*screenplay);
    CheckScriptText(*screenplay);
    return 0;
}
