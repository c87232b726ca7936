// Line layout of the generated 120-page script: every paragraph laid out
// into pages of cells, the way page layout drives it (a paragraph that runs
// past the bottom starts the next page). Warm runs reuse the pages' cell
// storage and the font cache's measurements; cold runs start from a new
// screenplay with empty caches.
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "fixtures/screenplay_builder.h"
#include "fixtures/script_generator.h"

#include <benchmark/benchmark.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>
#include <vector>

namespace {

class BenchViewer : public FakeViewer {
public:
    BenchViewer() : m_bitmap(8, 8)
    {
        m_dc.SelectObject(m_bitmap);
        m_grid = MeasureLayoutGrid(m_dc, 2159, 2794);
    }
    ~BenchViewer() override { m_dc.SelectObject(wxNullBitmap); }
    int GetHorizontalPixelsPerInch() const override { return m_grid.pixels_per_inch_x; }
    int GetVerticalPixelsPerInch() const override { return m_grid.pixels_per_inch_y; }
    wxDC& dc() { return m_dc; }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    LayoutGrid m_grid;
};

void FillScript(Screenplay& script, int pages)
{
    Paragraph* last = nullptr;
    for (const GeneratedParagraph& generated : GenerateScript(pages)) {
        Paragraph* p = last == nullptr ? script.root : new Paragraph(&script, last);
        p->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*script.styles[static_cast<size_t>(generated.element)]);
        });
        p->GetLeaf(0)->text = wxString::FromUTF8(generated.text);
        last = p;
    }
}

// Lays the whole script out into pages; returns the page count.
size_t LayOutAll(Screenplay& script, wxDC& dc, std::vector<PageInfo>& pages)
{
    const GridMetrics grid = GetGridMetrics(script);
    const int text_height = grid.Y(script.page_height - script.margin_top - script.margin_bottom);
    ScriptPosition position(script.root, 0);
    size_t count = 0;
    while (position.paragraph != nullptr) {
        if (count == pages.size())
            pages.emplace_back();
        PageInfo& page = pages[count++];
        page.layout.Clear();
        page.pagenumber = static_cast<uint32_t>(count);
        page.closed = false;
        script.paginator->dual_cursor = LayoutCursor();
        script.paginator->column_cursor = LayoutCursor();
        wxPoint pen;
        while (position.paragraph != nullptr) {
            const size_t cells = page.layout.GetCount();
            const ScriptPosition start = position;
            script.layout.LayoutParagraph(dc, pen, page, position, 0);
            if (page.closed)
                break;
            if (pen.y > text_height && cells > 0) {
                page.layout.RemoveAt(cells, page.layout.GetCount() - cells);
                position = start;
                break;
            }
        }
    }
    return count;
}

void BM_LayoutScriptWarm(benchmark::State& state)
{
    BenchViewer viewer;
    Screenplay script(&viewer);
    FillScript(script, static_cast<int>(state.range(0)));
    std::vector<PageInfo> pages;
    pages.reserve(1000);
    LayOutAll(script, viewer.dc(), pages);
    for (auto _ : state)
        benchmark::DoNotOptimize(LayOutAll(script, viewer.dc(), pages));
    state.counters["pages"] = static_cast<double>(LayOutAll(script, viewer.dc(), pages));
}
BENCHMARK(BM_LayoutScriptWarm)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_LayoutScriptCold(benchmark::State& state)
{
    BenchViewer viewer;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        FillScript(*script, static_cast<int>(state.range(0)));
        std::vector<PageInfo> pages;
        pages.reserve(1000);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LayOutAll(*script, viewer.dc(), pages));
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutScriptCold)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
