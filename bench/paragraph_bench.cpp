// Building, copying and destroying the paragraph chain of the generated
// 120-page script (about 6000 paragraphs); each should take well under
// 20 ms.
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "fixtures/script_generator.h"

#include <benchmark/benchmark.h>

namespace {

// Appends the generated script after the screenplay's first paragraph, as a
// loader does: in bulk, renumbered once at the end.
void BuildChain(Screenplay& screenplay, const std::vector<GeneratedParagraph>& script)
{
    screenplay.bulk_loading = true;
    Paragraph* last = screenplay.root;
    for (const GeneratedParagraph& generated : script) {
        last = new Paragraph(&screenplay, last);
        last->style.Change([&](ScriptStyle& changed) {
            changed.SetBaseStyle(*screenplay.styles[static_cast<size_t>(generated.element)]);
        });
        last->GetLeaf(0)->text = wxString::FromUTF8(generated.text);
    }
    screenplay.bulk_loading = false;
    screenplay.root->RenumberFrom(0, true);
}

void DeleteChain(Screenplay& screenplay)
{
    screenplay.bulk_loading = true;
    // Deleting the first paragraph after the root unlinks it from the root.
    Paragraph* rest = screenplay.root->GetNext();
    Paragraph::DeleteAllParagraphs(&rest);
    screenplay.bulk_loading = false;
}

void BM_BuildChain(benchmark::State& state)
{
    const auto script = GenerateScript(120);
    Screenplay screenplay(nullptr);
    for (auto _ : state) {
        BuildChain(screenplay, script);
        state.PauseTiming();
        DeleteChain(screenplay);
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = static_cast<double>(script.size());
}
BENCHMARK(BM_BuildChain)->Unit(benchmark::kMillisecond);

void BM_CopyChain(benchmark::State& state)
{
    Screenplay screenplay(nullptr);
    BuildChain(screenplay, GenerateScript(120));
    for (auto _ : state) {
        Paragraph* copy = nullptr;
        Paragraph* last = nullptr;
        for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext()) {
            last = new Paragraph(&screenplay, last);
            *last = *p;
            last->CopyNestedChains(*p);
            if (copy == nullptr)
                copy = last;
        }
        state.PauseTiming();
        Paragraph::DeleteAllParagraphs(&copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyChain)->Unit(benchmark::kMillisecond);

void BM_DestroyChain(benchmark::State& state)
{
    const auto script = GenerateScript(120);
    Screenplay screenplay(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        BuildChain(screenplay, script);
        state.ResumeTiming();
        DeleteChain(screenplay);
    }
}
BENCHMARK(BM_DestroyChain)->Unit(benchmark::kMillisecond);

}  // namespace
