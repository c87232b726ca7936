// Replace All of a common word throughout the generated 120-page script,
// and its Undo.
#include "fixtures/screenplay_builder.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "foundation/testhook.h"
#include "model/paginator.h"
#include "records/findspec.h"

#include <benchmark/benchmark.h>

namespace {

// Answers the "Replaced ... occurence(s)." box without showing it.
class OkHook : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        message = box.message;
        return wxID_OK;
    }
    int RunModal(wxDialog&) override { return wxID_CANCEL; }

    wxString message;
};

void BM_ReplaceAllWithUndo120(benchmark::State& state)
{
    OkHook hook;
    ModalTestHook* previous = GlobalHook<ModalTestHook>::Set(&hook);
    FakeViewer viewer;
    auto screenplay = std::make_unique<Screenplay>(&viewer);
    ScriptEditor screenplay_editor(*screenplay);
    FillScreenplay(*screenplay, GeneratedParagraphs(120));
    screenplay->paginator->Finish();
    FindSpec spec;
    spec.text = "the";
    spec.whole_words = true;
    for (auto _ : state) {
        screenplay->edit.caret = ScriptPosition(screenplay->root, 0);
        screenplay_editor.DoReplace(spec, "a", true);
        screenplay_editor.Processor().Undo();
    }
    state.counters["pages"] = static_cast<double>(screenplay->paginator->GetPages().GetCount());
    unsigned long replaced = 0;
    hook.message.AfterFirst(' ').BeforeFirst(' ').ToULong(&replaced);
    state.counters["replaced"] = static_cast<double>(replaced);
    GlobalHook<ModalTestHook>::Set(previous);
}
BENCHMARK(BM_ReplaceAllWithUndo120)->Unit(benchmark::kMillisecond);

}  // namespace
