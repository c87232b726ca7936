// Pagination of the generated 120-page script with scene numbers, MORE and
// CONT'D and CONTINUED on: from a fresh model (cold: empty font cache and
// measuring memo) and again on the same model (warm); and the relayout
// after typing one character into a dialogue paragraph in mid-script.
#include "../tests/fixtures/screenplay_builder.h"
#include "paragraph_relayout.h"
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paginator.h"

#include <benchmark/benchmark.h>
#include <wx/dc.h>

namespace {

// The script view's grid, measured once as the view measures it.
class GridViewer : public ViewerServices {
public:
    GridViewer()
    {
        std::unique_ptr<wxDC> dc = CreateLayoutContext(nullptr);
        m_grid = MeasureLayoutGrid(*dc, 2159, 2794);
    }
    int GetHorizontalPixelsPerInch() const override { return m_grid.pixels_per_inch_x; }
    int GetVerticalPixelsPerInch() const override { return m_grid.pixels_per_inch_y; }
    std::unique_ptr<wxDC> CreateMeasuringContext() const override
    {
        return CreateLayoutContext(nullptr);
    }

private:
    LayoutGrid m_grid;
};

const std::vector<FixtureParagraph>& Script120()
{
    static const std::vector<FixtureParagraph> script = GeneratedParagraphs(120);
    return script;
}

std::unique_ptr<Screenplay> MakeScript(GridViewer& viewer)
{
    auto script = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*script, Script120());
    ScriptStyle& scene = *script->styles[kSceneHeading];
    scene.numbering = true;
    scene.number_start = "1";
    scene.number_position = 3;
    script->scenes_continue = true;
    script->dialogue_continues = true;
    script->dialogue_pagebreaks = true;
    return script;
}

void BM_PaginateCold120(benchmark::State& state)
{
    GridViewer viewer;
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = MakeScript(viewer);
        state.ResumeTiming();
        script->paginator->Finish();
        state.PauseTiming();
        pages = script->paginator->GetPages().GetCount();
        script.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PaginateCold120)->Unit(benchmark::kMillisecond);

// Every page laid out again in the table it already has: fonts, measuring
// memo and the pages' cell storage are warm.
void BM_PaginateWarm120(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeScript(viewer);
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
        if (chain[i]->style.IsBuiltinType(kDialogue) && chain[i]->GetLength() > 10)
            return chain[i];
    }
    return chain[chain.size() / 2];
}

void BM_RelayoutAfterTyping(benchmark::State& state)
{
    GridViewer viewer;
    auto script = MakeScript(viewer);
    script->paginator->Finish();
    Paragraph* p = MiddleDialogue(*script);
    const uint32_t pagenumber = static_cast<uint32_t>(script->FindPageIndex(p)) + 1;
    std::unique_ptr<wxDC> dc = CreateLayoutContext(nullptr);
    bool add = true;
    for (auto _ : state) {
        // One character typed (or taken back) at the end of the paragraph.
        wxString& text = p->runs[p->runs.GetCount() - 1].text;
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
