// The background spell check of one long paragraph whose words the
// dictionary does not know (pasted text in another language): one step of
// the check marks every word. The step runs on the window's idle time, so
// its cost is a pause the writer feels; it must grow with the paragraph,
// not with its square.
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_dictionary.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/spelling.h"
#include "model/spellthread.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Words of eight letters at random, a space after each: characters in all.
std::string UnknownWords(int64_t characters)
{
    std::mt19937 random(7);
    std::string text;
    for (int64_t k = 0; k < characters; ++k)
        text += static_cast<char>(k % 9 == 8 ? ' ' : 'a' + random() % 26);
    return text;
}

void BM_SpellCheckLongParagraph(benchmark::State& state)
{
    const std::string text = UnknownWords(state.range(0));
    auto script = BuildScreenplay({{Element::Action, text.c_str()}});
    if (!script->spelling_interface->ChangeDictionary(WriteTestDictionary("xx_BENCH", {"the", "cat"}))) {
        state.SkipWithError("the dictionary did not load");
        return;
    }
    SpellingThread& checker = *script->spelling_thread;
    size_t marks = 0;
    for (auto _ : state) {
        checker.MarkDirty(script->root, false);
        checker.SpellThread(false);
        marks = script->root->Extras().misspellings.size();
    }
    state.counters["words_marked"] = static_cast<double>(marks);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SpellCheckLongParagraph)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
