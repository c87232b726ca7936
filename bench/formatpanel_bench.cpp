// The Format page with the generated 120-page script current in the main
// window: what it costs to show the caret's state after a caret move, both
// inside one paragraph (nothing it shows changes, so no control is touched)
// and between paragraphs of different elements, one with bold text at the
// caret (the element row and the bold button change on each move).
#include "commands/scripteditor.h"
#include "documents/documentnotebook.h"
#include "formatting/formatpanel.h"
#include "generated_script_window.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <benchmark/benchmark.h>

namespace {

class FormatPanelBench {
public:
    FormatPanelBench()
        : frame(window.frame), view(window.view), panel(window.frame->Panes().GetFormatPane())
    {
        if (view == nullptr || panel == nullptr)
            return;
        frame->Panes().GetFormatNotebook()->SetSelection(0);
        panel->UpdateFromSelection();
    }

    bool Ok() const { return view != nullptr && panel != nullptr; }

    // From the middle of the script on, the first paragraph of four or more
    // characters whose element differs from the next paragraph's.
    Paragraph* MiddleChange() const
    {
        Paragraph* p = view->GetScreenplay().root;
        for (int n = 0; p != nullptr && n < 2000; ++n)
            p = p->GetNext();
        while (p != nullptr && p->GetNext() != nullptr &&
               (p->GetLength() < 4 ||
                wxString(p->style->GetBaseStyle()->name) == wxString(p->GetNext()->style->GetBaseStyle()->name)))
            p = p->GetNext();
        return p;
    }

    GeneratedScriptWindow window{120};
    MainFrame* frame;
    ScriptViewer* view = nullptr;
    FormatPanel* panel = nullptr;
};

void BM_FormatPanelCaretMoveInParagraph(benchmark::State& state)
{
    FormatPanelBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no format panel");
        return;
    }
    Paragraph* p = bench.MiddleChange();
    bench.view->SetCaretPosition(ScriptPosition(p, 0));
    bench.panel->UpdateCurrentStyle();
    const uint64_t before = bench.panel->GetControlUpdateCount();
    int32_t offset = 0;
    for (auto _ : state) {
        offset = (offset + 1) % std::max(1, p->GetLength());
        bench.view->SetCaretPosition(ScriptPosition(p, offset));
        bench.panel->UpdateCurrentStyle();
    }
    state.counters["controls_touched"] = static_cast<double>(bench.panel->GetControlUpdateCount() - before);
}
BENCHMARK(BM_FormatPanelCaretMoveInParagraph)->Unit(benchmark::kMicrosecond);

void BM_FormatPanelCaretMoveAcrossElements(benchmark::State& state)
{
    FormatPanelBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("no format panel");
        return;
    }
    Paragraph* first = bench.MiddleChange();
    Paragraph* second = first->GetNext();
    // Bold text at the start of the first paragraph, so the bold button
    // changes with each move too.
    bench.view->SetSelectionRange(ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 3)));
    bench.view->SetCaretPosition(ScriptPosition(first, 3));
    bench.view->GetEditor().DoSelectionBold();
    bench.view->SetSelectionRange(ScriptRange());
    bool at_first = false;
    const uint64_t before = bench.panel->GetControlUpdateCount();
    for (auto _ : state) {
        at_first = !at_first;
        bench.view->SetCaretPosition(at_first ? ScriptPosition(first, 2) : ScriptPosition(second, 0));
        bench.panel->UpdateCurrentStyle();
    }
    state.counters["controls_touched_per_move"] =
        static_cast<double>(bench.panel->GetControlUpdateCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FormatPanelCaretMoveAcrossElements)->Unit(benchmark::kMicrosecond);

}  // namespace
