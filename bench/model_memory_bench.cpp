// What the generated 120-page script holds in memory once imported from
// Fountain: the heap that the model adds (a new screenplay with the script
// in it) and what its laid-out pages add on top. One import runs first so
// that program-wide caches (fonts, settings) are not counted. Places that
// the model's object pools keep for later objects count as free, as the
// allocator's own free memory does: the warm-up import leaves its places
// there, and the measured import takes them back.
//
// The goal is set against the script's text: the Fountain file's size in
// UTF-8 bytes. The ratios say how many times that size the model, the
// pages and both hold. The view draws from the paginator's pages and keeps
// no cells of its own, so the pages are all the layout an open script
// holds.
#include "fountain_script.h"
#include "grid_viewer.h"

#include "foundation/objectpool.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    const size_t in_use = info.uordblks + info.hblkhd - ObjectPool::GetIdleBytes();
    return static_cast<double>(in_use) / (1024.0 * 1024.0);
}

// The Fountain file's size: its lines in UTF-8, each with its line feed.
double TextMegabytes()
{
    size_t bytes = 0;
    for (const wxString& line : Fountain120())
        bytes += line.utf8_str().length() + 1;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void OpenAndPaginate(GridViewer& viewer)
{
    auto script = std::make_unique<Screenplay>(&viewer);
    InMemoryFountainImporter importer(*script, Fountain120());
    ImportFountainLines(*script, importer);
    script->paginator->Finish();
}

void BM_ModelMemory120(benchmark::State& state)
{
    GridViewer viewer;
    OpenAndPaginate(viewer);
    double model = 0;
    double pages = 0;
    size_t page_count = 0;
    for (auto _ : state) {
        const double start = HeapMegabytes();
        auto script = std::make_unique<Screenplay>(&viewer);
        {
            InMemoryFountainImporter importer(*script, Fountain120());
            ImportFountainLines(*script, importer);
        }
        // The import lays out the first page at once: forget it, so that
        // the model's figure holds no pages. Reset keeps the storage of the
        // pages it forgets for the relayout that follows: the table is
        // emptied first.
        script->paginator->GetPages().Clear();
        script->paginator->Reset();
        const double imported = HeapMegabytes();
        script->paginator->Finish();
        const double paginated = HeapMegabytes();
        model = imported - start;
        pages = paginated - imported;
        page_count = script->paginator->GetPages().GetCount();
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["model_MB"] = model;
    state.counters["pages_MB"] = pages;
    state.counters["total_MB"] = model + pages;
    const double text = TextMegabytes();
    state.counters["text_MB"] = text;
    state.counters["model_x_text"] = model / text;
    state.counters["pages_x_text"] = pages / text;
    state.counters["total_x_text"] = (model + pages) / text;
    state.counters["pages"] = static_cast<double>(page_count);
}
BENCHMARK(BM_ModelMemory120)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
