// Scripts of a few megabytes: reading a Fountain file into lines, opening
// it, and one whole background spelling pass. The files are the generated 120-page
// script written again and again up to the size asked for. Each figure must
// grow with the script, not with its square.
#include "fountain_script.h"
#include "grid_viewer.h"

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

#include <malloc.h>

#include <algorithm>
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

// The heap in use, in bytes.
size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// A Fountain file opened as the program opens it, up to its first page:
// the file read and imported into a new screenplay whose view measures the
// script view's grid, the caret and lists set, the first page laid out.
// Background pagination is stopped there (the window goes on with it while
// the page shows). The heap that closing the script gives back is counted
// against the file's size.
void BM_OpenLargeFountainScript(benchmark::State& state)
{
    const wxString path = LargeFountainFile(state.range(0));
    const size_t file_bytes = static_cast<size_t>(state.range(0)) << 20;
    GridViewer viewer;
    size_t paragraphs = 0;
    uint32_t pages = 0;
    size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<Screenplay>(&viewer);
        state.ResumeTiming();
        FountainImporter importer(*script, path);
        if (!importer.Run()) {
            state.SkipWithError("the file was not imported");
            return;
        }
        FinishImport(*script);
        script->paginator->Stop();
        state.PauseTiming();
        pages = script->paginator->GetNextPage() - 1;
        paragraphs = 0;
        for (const Paragraph* p = script->root; p != nullptr; p = p->GetNext())
            ++paragraphs;
        const size_t heap_open = HeapInUse();
        script.reset();
        held = heap_open - std::min(heap_open, HeapInUse());
        state.ResumeTiming();
    }
    if (pages < 1)
        state.SkipWithError("the first page was not laid out");
    state.counters["paragraphs"] = static_cast<double>(paragraphs);
    state.counters["pages_laid_out"] = static_cast<double>(pages);
    state.counters["heap_per_file_byte"] = static_cast<double>(held) / static_cast<double>(file_bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) << 20);
}
BENCHMARK(BM_OpenLargeFountainScript)->Arg(2)->Arg(8)->Arg(31)->Unit(benchmark::kMillisecond);

// Rebuilding the character and location lists (as an import ends) of a
// script whose every scene has a location and a speaker of its own: the
// cost must grow with the names, not with their square.
void BM_CollectLists(benchmark::State& state)
{
    wxArrayString lines;
    for (int64_t k = 0; k < state.range(0); ++k) {
        lines.Add(wxString::Format("INT. ROOM %lld - DAY", static_cast<long long>(k)));
        lines.Add(wxString());
        lines.Add(wxString::Format("SPEAKER %lld", static_cast<long long>(k)));
        lines.Add("Words.");
        lines.Add(wxString());
    }
    GridViewer viewer;
    auto script = std::make_unique<Screenplay>(&viewer);
    InMemoryFountainImporter importer(*script, lines);
    ImportFountainLines(*script, importer);
    for (auto _ : state) {
        script->CollectCharacters();
        script->CollectLocations();
    }
    state.counters["characters"] = static_cast<double>(script->characters.size());
    state.counters["locations"] = static_cast<double>(script->locations.size());
}
BENCHMARK(BM_CollectLists)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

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
