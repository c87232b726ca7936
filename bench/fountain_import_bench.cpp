// Fountain import of the generated 120-page script into a new screenplay:
// the file's lines are made once and kept in memory, so the figure is the
// importer's own work up to a ready model (the page that the paste lays out
// at once included, background pagination not). One action paragraph of
// 64 and 256 KB, plain and with a note opened on every line that never
// closes, shows whether the cost grows with the input's size alone.
#include "fountain_script.h"
#include "grid_viewer.h"

#include <benchmark/benchmark.h>

namespace {

// Imports the lines into a new screenplay once per iteration; the number of
// paragraphs the last import made.
size_t ImportEachIteration(benchmark::State& state, const wxArrayString& lines)
{
    GridViewer viewer;
    size_t paragraphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        auto importer = std::make_unique<InMemoryFountainImporter>(*script, lines);
        state.ResumeTiming();
        ImportFountainLines(*script, *importer);
        state.PauseTiming();
        paragraphs = ChainOf(script->root).size();
        importer.reset();
        script.reset();
        state.ResumeTiming();
    }
    return paragraphs;
}

void BM_FountainImport120(benchmark::State& state)
{
    const size_t paragraphs = ImportEachIteration(state, Fountain120());
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
}
BENCHMARK(BM_FountainImport120)->Unit(benchmark::kMillisecond);

// One action paragraph of about `characters` characters: lines of words
// without a blank line between them, so every line joins the paragraph
// before. With unclosed_notes every line opens a note that never closes.
wxArrayString LongParagraphLines(size_t characters, bool unclosed_notes)
{
    wxArrayString lines;
    size_t made = 0;
    for (int k = 0; made < characters; ++k) {
        wxString line = wxString::Format("Rain falls on the roof and the yard, word %d after word.", k);
        if (unclosed_notes)
            line = "[[" + line;
        made += line.length() + 1;
        lines.Add(line);
    }
    return lines;
}

void BM_FountainImportLongParagraph(benchmark::State& state)
{
    ImportEachIteration(state, LongParagraphLines(static_cast<size_t>(state.range(0)), false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FountainImportLongParagraph)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_FountainImportUnclosedNotes(benchmark::State& state)
{
    ImportEachIteration(state, LongParagraphLines(static_cast<size_t>(state.range(0)), true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FountainImportUnclosedNotes)->Arg(64 << 10)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
