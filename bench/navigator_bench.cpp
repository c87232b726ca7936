// The navigator with the generated 120-page script current in the main
// window: rebuilding its rows (as after opening the script or a structural
// change), following the caret after one keystroke, and painting a screen
// of rows on a memory context.
#include "generated_script_window.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "navigation/navigator.h"
#include "navigation/navigatorcontrol.h"
#include "view/scriptviewer.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <benchmark/benchmark.h>

namespace {

class NavigatorBench {
public:
    NavigatorBench()
        : view(window.view), navigator(window.frame->Panes().GetNavigatorPane())
    {
        if (view == nullptr || navigator == nullptr)
            return;
        navigator->GetList()->SetSize(300, 700);
        navigator->Repopulate(false);
    }

    bool Ok() const { return view != nullptr && navigator != nullptr; }

    GeneratedScriptWindow window{120};
    ScriptViewer* view = nullptr;
    Navigator* navigator = nullptr;
};

void BM_NavigatorFill120Pages(benchmark::State& state)
{
    NavigatorBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no navigator");
        return;
    }
    for (auto _ : state)
        bench.navigator->Repopulate(false);
    state.counters["rows"] = static_cast<double>(bench.navigator->GetRows().size());
}
BENCHMARK(BM_NavigatorFill120Pages)->Unit(benchmark::kMillisecond);

// What the navigator does for one typed character: the view reports the
// moved caret, inside the same scene.
void BM_NavigatorFollowKeystroke(benchmark::State& state)
{
    NavigatorBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no navigator");
        return;
    }
    const NavigatorRows& rows = bench.navigator->GetRows();
    Paragraph* p = rows[rows.size() / 2].paragraph->GetNext();
    bench.view->SetCaretPosition(ScriptPosition(p, 0));
    bench.navigator->ShowCaretPosition(ScriptPosition(p, 0));
    int32_t offset = 0;
    for (auto _ : state) {
        offset = (offset + 1) % std::max(1, p->GetLength());
        bench.navigator->ShowCaretPosition(ScriptPosition(p, offset));
    }
}
BENCHMARK(BM_NavigatorFollowKeystroke)->Unit(benchmark::kMicrosecond);

void BM_NavigatorPaintScreen(benchmark::State& state)
{
    NavigatorBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no navigator");
        return;
    }
    NavigatorControl* list = bench.navigator->GetList();
    list->SetScrollOffset(list->GetRowHeight() * 40);
    wxBitmap bitmap(300, 700, 24);
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        list->DoPaint(dc);
        dc.SelectObject(wxNullBitmap);
    }
    state.counters["rows_shown"] = 700.0 / list->GetRowHeight();
}
BENCHMARK(BM_NavigatorPaintScreen)->Unit(benchmark::kMillisecond);

}  // namespace
