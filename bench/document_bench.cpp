// The native document on disk with the generated 120-page script: writing
// and reading its "document.xml" body in memory (the baseline), saving it
// to a ".orvane" file, and opening that file into a ready model.
#include "fixtures/screenplay_builder.h"
#include "fixtures/test_document_view.h"

#include "documents/document.h"
#include "foundation/folders.h"
#include "model/paginator.h"

#include <benchmark/benchmark.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

namespace {

// A document holding the generated script, paginated, and a folder for
// its files.
struct BenchDocument {
    BenchDocument()
    {
        document = std::make_unique<Document>(nullptr, "Bench");
        FillScreenplay(*document->GetScreenplay(), GeneratedParagraphs(120));
        document->GetScreenplay()->paginator->Finish();
        folder = GetUserDataPath("bench-documents");
        MakePrivateFolder(folder);
        path = folder + wxFILE_SEP_PATH + "script.orvane";
    }

    ScopedTestDocumentViews views;
    std::unique_ptr<Document> document;
    wxString folder;
    wxString path;
};

void BM_DocumentXmlWrite120(benchmark::State& state)
{
    BenchDocument bench;
    size_t bytes = 0;
    for (auto _ : state) {
        wxMemoryOutputStream out;
        bench.document->WriteXml(out);
        bytes = out.GetLength();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DocumentXmlWrite120)->Unit(benchmark::kMillisecond);

void BM_DocumentXmlRead120(benchmark::State& state)
{
    BenchDocument bench;
    wxMemoryOutputStream out;
    bench.document->WriteXml(out);
    std::string xml(out.GetLength(), '\0');
    out.CopyTo(xml.data(), xml.size());
    auto reader = std::make_unique<Document>(nullptr, "Reader");
    for (auto _ : state) {
        wxMemoryInputStream in(xml.data(), xml.size());
        if (!reader->LoadFromXmlStream(in, false))
            state.SkipWithError("the body did not load");
    }
}
BENCHMARK(BM_DocumentXmlRead120)->Unit(benchmark::kMillisecond);

void BM_DocumentSave120(benchmark::State& state)
{
    BenchDocument bench;
    for (auto _ : state) {
        if (!bench.document->Save(bench.path))
            state.SkipWithError("the save failed");
    }
    state.counters["file_bytes"] = static_cast<double>(wxFileName::GetSize(bench.path).ToDouble());
}
BENCHMARK(BM_DocumentSave120)->Unit(benchmark::kMillisecond);

// From the path to a model that holds the script, as an open does before
// the view paginates in the background.
void BM_DocumentOpen120(benchmark::State& state)
{
    BenchDocument bench;
    bench.document->Save(bench.path);
    for (auto _ : state) {
        Document opened(nullptr, "Opened");
        if (!opened.Load(bench.path))
            state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_DocumentOpen120)->Unit(benchmark::kMillisecond);

}  // namespace
