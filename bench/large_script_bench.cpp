// Scripts of a few megabytes: reading a Fountain file into lines, and one
// whole background spelling pass. The files are the generated 120-page
// script written again and again up to the size asked for. Each figure must
// grow with the script, not with its square.
#include "fountain_script.h"

#include "fixtures/test_dictionary.h"
#include "interchange/importer.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/spelling.h"
#include "model/spellthread.h"
#include "prefs/prefs.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

// The files written, removed as the benchmark program ends.
struct LargeFiles {
    ~LargeFiles()
    {
        for (const auto& [megabytes, path] : paths)
            wxRemoveFile(path);
    }
    std::map<int64_t, wxString> paths;
};

// The path of a Fountain file of megabytes MB, written once.
wxString LargeFountainFile(int64_t megabytes)
{
    static LargeFiles made;
    auto found = made.paths.find(megabytes);
    if (found != made.paths.end())
        return found->second;
    std::string one;
    for (const wxString& line : Fountain120()) {
        one += line.utf8_string();
        one += '\n';
    }
    std::string text;
    const size_t size = static_cast<size_t>(megabytes) << 20;
    // Short of the import's limit, whatever the step.
    while (text.size() + one.size() < size)
        text += one;
    text.append(one, 0, size - text.size() - 1);
    text += '\n';
    const wxString stem = wxFileName::CreateTempFileName("orvane-large");
    wxRemoveFile(stem);
    const wxString path = stem + ".fountain";
    wxFFile file(path, "wb");
    file.Write(text.data(), text.size());
    file.Close();
    return made.paths[megabytes] = path;
}

void BM_ReadFountainLines(benchmark::State& state)
{
    const wxString path = LargeFountainFile(state.range(0));
    size_t lines_read = 0;
    for (auto _ : state) {
        wxArrayString lines;
        if (ReadTextFileLines(path, lines) != TextFileRead::kRead) {
            state.SkipWithError("the file was not read");
            return;
        }
        lines_read = lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines_read);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (state.range(0) << 20));
}
BENCHMARK(BM_ReadFountainLines)->Arg(2)->Arg(8)->Arg(31)->Unit(benchmark::kMillisecond);

// One background pass over a whole script, one step after another as the
// idle slices run them, with a dictionary that knows few of its words.
void BM_SpellingPass(benchmark::State& state)
{
    auto script = BuildGeneratedScreenplay(static_cast<int>(state.range(0)));
    if (!script->spelling_interface->ChangeDictionary(WriteTestDictionary("xx_PASS", {"the", "a", "and"}))) {
        state.SkipWithError("the dictionary did not load");
        return;
    }
    GetPrefs().SetBool("Spell checking", true);
    SpellingThread& checker = *script->spelling_thread;
    size_t paragraphs = 0;
    for (const Paragraph* p = script->root; p != nullptr; p = p->GetNext())
        ++paragraphs;
    for (auto _ : state) {
        state.PauseTiming();
        for (Paragraph* p = script->root; p != nullptr; p = p->GetNext())
            p->spelling_checked = false;
        checker.MarkDirty(script->root, false);
        state.ResumeTiming();
        while (checker.SpellThread(false)) {
        }
    }
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * paragraphs));
}
BENCHMARK(BM_SpellingPass)->Arg(120)->Arg(480)->Arg(1920)->Unit(benchmark::kMillisecond);

}  // namespace
