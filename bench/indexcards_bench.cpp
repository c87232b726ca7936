// The index cards of the generated 120-page script, current in the main
// window: showing them (the cards rebuilt and laid out, then the first
// screen painted, its card bodies wrapped afresh), one step of a card drag
// (the drop slot and its marker under the pointer), and painting a screen
// of cards again on a memory context (as each drag step and selection
// change does).
#include "generated_script_window.h"
#include "navigation/indexcards.h"
#include "view/scriptviewer.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <benchmark/benchmark.h>

namespace {

// A wider window than the panes' benches: the board shows two columns.
class IndexCardsBench : public GeneratedScriptWindow {
public:
    IndexCardsBench() : GeneratedScriptWindow(120, wxSize(1600, 1000))
    {
        if (view != nullptr)
            cards = &IndexCards::Of(*view, *frame);
    }

    bool Ok() const { return cards != nullptr; }

    void Paint(wxBitmap& bitmap)
    {
        wxMemoryDC dc(bitmap);
        cards->DrawCards(dc);
        dc.SelectObject(wxNullBitmap);
    }

    IndexCards* cards = nullptr;
};

void BM_IndexCardsShow120Pages(benchmark::State& state)
{
    IndexCardsBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no index cards");
        return;
    }
    // Scene text is the heavier body: every card shown wraps its scene.
    bench.cards->SetShowMode(IndexCards::ID_SHOW_SCENE_TEXT);
    const wxSize size = bench.cards->GetParent()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    for (auto _ : state) {
        bench.view->ShowIndexCards(true);
        bench.Paint(bitmap);
        state.PauseTiming();
        bench.view->ShowIndexCards(false);
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(bench.cards->Grid().SlotCount());
    state.counters["columns"] = bench.cards->Grid().Columns();
}
BENCHMARK(BM_IndexCardsShow120Pages)->Unit(benchmark::kMillisecond);

// One tick of a drag held over the cards: the pointer moves between two
// cards' halves, so the drop slot and its marker change every step.
void BM_IndexCardsDragStep(benchmark::State& state)
{
    IndexCardsBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no index cards");
        return;
    }
    bench.view->ShowIndexCards(true);
    IndexCards& cards = *bench.cards;
    cards.SetCurrentCard(0, -1);
    const IndexCardGrid& grid = cards.Grid();
    const wxPoint a = grid.CardPosition(1) + wxPoint(grid.CardWidth() / 4, grid.CardHeight());
    const wxPoint b = a + wxPoint(grid.CardWidth() / 2, 0);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        cards.TrackDrag(flip ? a : b);
    }
    state.counters["drop_slot"] = cards.GetDropSlot();
}
BENCHMARK(BM_IndexCardsDragStep)->Unit(benchmark::kMicrosecond);

void BM_IndexCardsPaintScreen(benchmark::State& state)
{
    IndexCardsBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no index cards");
        return;
    }
    bench.view->ShowIndexCards(true);
    IndexCards& cards = *bench.cards;
    // Scene text is the heavier body: every card wraps its scene's lines.
    cards.SetShowMode(IndexCards::ID_SHOW_SCENE_TEXT);
    cards.SetScrollOffset(cards.Grid().RowPitch() * 10);
    cards.ClampScroll();
    const wxSize size = cards.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    for (auto _ : state)
        bench.Paint(bitmap);
    state.counters["cards_shown"] = static_cast<double>(
        (size.y / cards.Grid().RowPitch() + 1) * cards.Grid().Columns());
}
BENCHMARK(BM_IndexCardsPaintScreen)->Unit(benchmark::kMillisecond);

}  // namespace
