// Painting of the script view: one page at 100 %, a screen of two pages at
// 150 %, and scrolling the generated script from its first page to its last
// one screen at a time, each screen painted, all on a memory context.
#include "fixtures/screenplay_builder.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/viewgeometry.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A view of the generated 120-page script in a frame, laid out to its end.
class PaintBench {
public:
    PaintBench(double zoom, wxSize size)
        : frame(new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), size))
    {
        GetPrefs().SetInt("View mode", kViewPage);
        GetPrefs().SetDouble("Zoom", 1.0);
        view = new ScriptViewer(frame, nullptr, nullptr);
        view->SetSize(size);
        FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(120));
        view->SetReady(true);
        view->SetZoom(zoom);
        view->GetScreenplay().paginator->Finish();
        view->ConstrainScrollPosition();
        bitmap = wxBitmap(size.x, size.y, 24);
    }
    ~PaintBench() { frame->Destroy(); }

    void Paint()
    {
        wxMemoryDC dc(bitmap);
        view->DoPaint(dc);
        dc.SelectObject(wxNullBitmap);
    }

    wxFrame* frame;
    ScriptViewer* view;
    wxBitmap bitmap;
};


void BM_ViewPaintOnePage100(benchmark::State& state)
{
    PaintBench bench(1.0, wxSize(880, 1100));
    bench.view->SetScrollPosition(bench.view->GetScrollX(), bench.view->TotalPagesHeight(10));
    bench.view->ConstrainScrollPosition();
    bench.Paint();
    for (auto _ : state)
        bench.Paint();
}
BENCHMARK(BM_ViewPaintOnePage100)->Unit(benchmark::kMillisecond);

void BM_ViewPaintTwoPages150(benchmark::State& state)
{
    PaintBench bench(1.5, wxSize(1320, 2 * 1650));
    bench.view->SetScrollPosition(bench.view->GetScrollX(), bench.view->TotalPagesHeight(20));
    bench.view->ConstrainScrollPosition();
    bench.Paint();
    for (auto _ : state)
        bench.Paint();
}
BENCHMARK(BM_ViewPaintTwoPages150)->Unit(benchmark::kMillisecond);

void BM_ViewScrollWholeScript(benchmark::State& state)
{
    PaintBench bench(1.0, wxSize(900, 1000));
    // A writer scrolls a window that shows its first screen already.
    bench.Paint();
    for (auto _ : state) {
        bench.view->SetScrollPosition(bench.view->GetScrollX(), 0);
        bench.view->ConstrainScrollPosition();
        int screens = 0;
        int last = -1;
        while (bench.view->GetScrollY() != last) {
            last = bench.view->GetScrollY();
            bench.Paint();
            bench.view->ScrollPage(1);
            ++screens;
        }
        state.counters["screens"] = screens;
    }
}
BENCHMARK(BM_ViewScrollWholeScript)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
