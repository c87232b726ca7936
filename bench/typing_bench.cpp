// Typing in the generated 120-page script: one character typed in a
// dialogue paragraph in mid-script (the key that opens a typing run, which
// submits its command, and a key inside an open run), each with the relayout
// of the paragraph on its page; and the undo of a 10,000-character run.
#include "grid_viewer.h"
#include "commands/scripteditor.h"
#include "paragraph_relayout.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/publisher.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"

#include <benchmark/benchmark.h>
#include <wx/dc.h>

namespace {

// The script view's grid; it follows the script's changes as the view
// does after a key: the paragraph typed into, or changed, is laid out again
// on the page that holds it.
class TypingViewer : public GridViewer {
public:
    TypingViewer() : m_dc(CreateLayoutContext(nullptr)) {}
    void Follow(Screenplay* followed)
    {
        script = followed;
        m_changes = followed->changes.Subscribe([this](const ScriptChange& change) {
            if (change.kind == ScriptChange::Kind::Typed)
                Relayout(change.position);
            else if (change.kind == ScriptChange::Kind::Text && change.paragraph != nullptr)
                Relayout(ScriptPosition(change.paragraph, 0));
        });
    }

    Screenplay* script = nullptr;

private:
    void Relayout(const ScriptPosition& position)
    {
        Paragraph* p = position.paragraph;
        const int32_t index = script->FindPageIndex(p);
        if (index < 0)
            return;
        RelayoutParagraphOnPage(*script, *m_dc, *script->paginator->GetPage(static_cast<uint32_t>(index) + 1), p);
    }

    std::unique_ptr<wxDC> m_dc;
    Subscription m_changes;
};

struct TypingScript {
    TypingViewer viewer;
    std::unique_ptr<Screenplay> script;
    std::unique_ptr<ScriptEditor> editor;
    Paragraph* dialogue = nullptr;

    TypingScript()
    {
        static const std::vector<FixtureParagraph> paragraphs = GeneratedParagraphs(120);
        script = std::make_unique<Screenplay>(&viewer);
        editor = std::make_unique<ScriptEditor>(*script);
        FillScreenplay(*script, paragraphs);
        viewer.Follow(script.get());
        script->paginator->Finish();
        std::vector<Paragraph*> chain = ChainOf(script->root);
        for (size_t i = chain.size() / 2; i < chain.size() && dialogue == nullptr; ++i) {
            if (chain[i]->style->IsBuiltinType(kDialogue) && chain[i]->GetLength() > 20)
                dialogue = chain[i];
        }
        script->edit.caret = ScriptPosition(dialogue, 10);
    }
};

// The first key of a run: the run's command is submitted, the character
// inserted and the paragraph laid out again. Undone outside the timing.
void BM_TypeFirstCharacterMidScript120(benchmark::State& state)
{
    TypingScript s;
    for (auto _ : state) {
        s.editor->DoTyping("x", false);
        state.PauseTiming();
        s.editor->Undo();
        s.script->edit.caret = ScriptPosition(s.dialogue, 10);
        s.script->edit.selection = ScriptRange();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeFirstCharacterMidScript120)->Unit(benchmark::kMicrosecond);

// A key inside an open run: the character and the relayout only.
void BM_TypeCharacterInRunMidScript120(benchmark::State& state)
{
    TypingScript s;
    s.editor->DoTyping("x", false);
    int typed = 0;
    for (auto _ : state) {
        s.editor->DoTyping("x", false);
        if (++typed == 200) {
            state.PauseTiming();
            s.editor->Undo();
            s.script->edit.caret = ScriptPosition(s.dialogue, 10);
            s.script->edit.selection = ScriptRange();
            s.editor->DoTyping("x", false);
            typed = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TypeCharacterInRunMidScript120)->Unit(benchmark::kMicrosecond);

// Undo of one run of 10,000 typed characters (words, spaces and sentence
// ends, as typed), redone outside the timing.
void BM_UndoTypingRun10000(benchmark::State& state)
{
    TypingScript s;
    wxString text;
    while (text.length() < 10000)
        text += "Rain on the roof. ";
    text.Truncate(10000);
    s.editor->DoTyping(text, true);
    s.editor->EndTyping(false, false);
    for (auto _ : state) {
        s.editor->Undo();
        state.PauseTiming();
        s.editor->Redo();
        state.ResumeTiming();
    }
    state.counters["typed"] = static_cast<double>(text.length());
}
BENCHMARK(BM_UndoTypingRun10000)->Unit(benchmark::kMillisecond);

}  // namespace
