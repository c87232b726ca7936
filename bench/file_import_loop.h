// The loop of the benchmarks of file readers: each iteration imports the
// file into a new screenplay up to a ready model (caret and lists,
// background pagination not).
#pragma once

#include "grid_viewer.h"
#include "interchange/importer.h"

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <memory>

// The number of paragraphs the last import made; a failed import ends the
// run with an error.
template <typename ImporterType>
size_t ImportFileEachIteration(benchmark::State& state, const wxString& path)
{
    GridViewer viewer;
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        state.ResumeTiming();
        ImporterType importer(*script, path);
        if (!importer.Run()) {
            state.SkipWithError("import failed");
            break;
        }
        FinishImport(*script);
        state.PauseTiming();
        script->paginator->Stop();
        paragraphs = ChainOf(script->root).size();
        script.reset();
        state.ResumeTiming();
    }
    return paragraphs;
}
