// Pagination of the generated 120-page script with scene numbers, MORE and
// CONT'D and CONTINUED on: from a fresh model (cold: empty font cache and
// measuring memo) and again on the same model (warm); and the relayout
// after typing one character into a dialogue paragraph in mid-script.
#include "grid_viewer.h"
#include "paragraph_relayout.h"
#include "model/pageinfo.h"

#include <benchmark/benchmark.h>

namespace {

// The lines laid out on the pages: an A4 page, taller and narrower than a
// US Letter page with the same margins, holds more of them.
size_t LinesOnPages(const PageInfoArray& pages)
{
    size_t lines = 0;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        int32_t last = 0;
        const LayoutArray& cells = pages.Item(i).layout;
        for (size_t c = 0; c < cells.GetCount(); ++c)
            last = std::max<int32_t>(last, cells[c].line_number);
        lines += static_cast<size_t>(last);
    }
    return lines;
}

// Argument: the paper, 0 for US Letter, 1 for A4 (the margins stay). The
// time per page and per line compares the two.
void BM_PaginateCold120(benchmark::State& state)
{
    GridViewer viewer;
    size_t pages = 0;
    size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = MakeNumberedScript120(viewer);
        if (state.range(0) == 1) {
            script->page_width = 2100;
            script->page_height = 2970;
        }
        state.ResumeTiming();
        script->paginator->Finish();
        state.PauseTiming();
        pages = script->paginator->GetPages().GetCount();
        lines = LinesOnPages(script->paginator->GetPages());
        script.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["ms_per_page"] = benchmark::Counter(
        static_cast<double>(pages) / 1000.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["us_per_line"] = benchmark::Counter(
        static_cast<double>(lines) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaginateCold120)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every page laid out again in the table it already has: fonts, measuring
// memo and the pages' cell storage are warm.
void BM_PaginateWarm120(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Finish();
    for (auto _ : state) {
        script->InvalidatePages(1, nullptr);
        script->paginator->Finish();
    }
    state.counters["pages"] = static_cast<double>(script->paginator->GetPages().GetCount());
}
BENCHMARK(BM_PaginateWarm120)->Unit(benchmark::kMillisecond);

// A dialogue paragraph near the middle of the script.
Paragraph* MiddleDialogue(Screenplay& script)
{
    std::vector<Paragraph*> chain = ChainOf(script.root);
    for (size_t i = chain.size() / 2; i < chain.size(); ++i) {
        if (chain[i]->style->IsBuiltinType(kDialogue) && chain[i]->GetLength() > 10)
            return chain[i];
    }
    return chain[chain.size() / 2];
}

void BM_RelayoutAfterTyping(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeNumberedScript120(viewer);
    script->paginator->Finish();
    Paragraph* p = MiddleDialogue(*script);
    const uint32_t pagenumber = static_cast<uint32_t>(script->FindPageIndex(p)) + 1;
    std::unique_ptr<wxDC> dc = CreateLayoutContext(nullptr);
    bool add = true;
    for (auto _ : state) {
        // One character typed (or taken back) at the end of the paragraph.
        RunText& text = p->GetLeaf(p->GetLeafCount() - 1)->text;
        if (add)
            text += "x";
        else
            text.RemoveLast();
        add = !add;
        RelayoutParagraphOnPage(*script, *dc, *script->paginator->GetPage(pagenumber), p);
    }
}
BENCHMARK(BM_RelayoutAfterTyping)->Unit(benchmark::kMicrosecond);

}  // namespace
