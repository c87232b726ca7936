// The import and export loops of the interchange benchmarks: each
// iteration reads the file into a new screenplay up to a ready model
// (caret and lists, background pagination not), or writes the numbered
// 120-page script to the target.
#pragma once

#include "grid_viewer.h"
#include "interchange/importer.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <memory>

template <typename ImporterType>
void RunImportBench(benchmark::State& state, const wxString& file)
{
    GridViewer viewer;
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        state.ResumeTiming();
        ImporterType importer(*script, file);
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
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(file).GetValue());
}

template <typename ExporterType>
void RunExportBench(benchmark::State& state, const wxString& target)
{
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Stop();
    for (auto _ : state) {
        ExporterType exporter(*script, target);
        if (!exporter.Run()) {
            state.SkipWithError("export failed");
            break;
        }
    }
}
