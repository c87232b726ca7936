// Keyboard speed of the script view on the generated 120-page script: one
// keystroke in the middle of a dialogue paragraph on page 60, from the key
// event to the repainted band on a memory context; a key held for 200
// characters; and the caret moved a line or a page from there.
#include "fixtures/key_events.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "model/layoutcell.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"
#include "view/viewgeometry.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

namespace {

// A view of the generated script laid out to its end, with the caret in
// the middle of a dialogue paragraph of page 60 and that page on screen.
class KeysBench {
public:
    KeysBench() : frame(new wxFrame(nullptr, wxID_ANY, "Bench", wxPoint(0, 0), wxSize(900, 1000)))
    {
        GetPrefs().SetInt("View mode", kViewPage);
        GetPrefs().SetDouble("Zoom", 1.0);
        view = new ScriptViewer(frame, nullptr, nullptr);
        view->SetSize(wxSize(900, 1000));
        FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(120));
        view->SetReady(true);
        Screenplay& s = view->GetScreenplay();
        s.paginator->Finish();
        const PageInfo* page = s.paginator->GetPage(60);
        for (size_t i = page->layout.GetCount() / 2; i < page->layout.GetCount(); ++i) {
            const LayoutCell& c = page->layout[i];
            if (c.text_cell != 0 && c.range_start.paragraph != nullptr &&
                c.range_start.paragraph->style->IsBuiltinType(kDialogue) &&
                c.range_start.paragraph->GetLength() > 20) {
                caret = ScriptPosition(c.range_start.paragraph, c.range_start.paragraph->GetLength() / 2);
                break;
            }
        }
        view->SetCaretPosition(caret);
        view->ScrollToPosition(caret, 0);
        view->ConstrainScrollPosition();
        view->GetEditor().EndTyping(false, false);
        view->UpdateCaret(false);
        bitmap = wxBitmap(900, 1000, 24);
        Paint();
    }
    ~KeysBench() { frame->Destroy(); }
    KeysBench(const KeysBench&) = delete;
    KeysBench& operator=(const KeysBench&) = delete;

    // What the paint handler draws after the key: the band, or the view.
    void Paint()
    {
        wxMemoryDC dc(bitmap);
        view->PaintRequested(dc);
        dc.SelectObject(wxNullBitmap);
    }

    wxFrame* frame;
    ScriptViewer* view = nullptr;
    ScriptPosition caret;
    wxBitmap bitmap;
};

void BM_ViewKeystrokeOnPage60(benchmark::State& state)
{
    KeysBench bench;
    int partial = 0;
    for (auto _ : state) {
        SendChar(*bench.view, 'a', 'a');
        partial += bench.view->GetPartialPage() != 0;
        bench.Paint();
        state.PauseTiming();
        SendChar(*bench.view, WXK_BACK, WXK_BACK);
        bench.Paint();
        state.ResumeTiming();
    }
    state.counters["band_repaints"] = benchmark::Counter(partial, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ViewKeystrokeOnPage60)->Unit(benchmark::kMicrosecond);

void BM_ViewHold200Keys(benchmark::State& state)
{
    KeysBench bench;
    ScriptEditor& editor = bench.view->GetEditor();
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            SendChar(*bench.view, 'a', 'a');
            bench.Paint();
        }
        state.PauseTiming();
        editor.EndTyping(false, false);
        editor.Undo();
        bench.view->SetCaretPosition(bench.caret);
        editor.EndTyping(false, false);
        bench.Paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewHold200Keys)->Unit(benchmark::kMillisecond);

void BM_ViewMoveLine(benchmark::State& state)
{
    KeysBench bench;
    int direction = 1;
    for (auto _ : state) {
        bench.view->MoveLine(direction);
        direction = -direction;
    }
}
BENCHMARK(BM_ViewMoveLine)->Unit(benchmark::kMicrosecond);

void BM_ViewMovePage(benchmark::State& state)
{
    KeysBench bench;
    int direction = 1;
    for (auto _ : state) {
        bench.view->MovePage(direction);
        direction = -direction;
    }
}
BENCHMARK(BM_ViewMovePage)->Unit(benchmark::kMicrosecond);

}  // namespace
