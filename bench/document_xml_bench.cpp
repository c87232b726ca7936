// Reading a "document.xml" that holds one long comment: the program's
// reader against the toolkit's own loader, which feeds the parser 1 KB at a
// time and so grows with the square of the comment's length.
#include "documents/documentstreams.h"
#include "foundation/xmltree.h"

#include <benchmark/benchmark.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

std::string DocumentWithComment(size_t comment_bytes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--" + std::string(comment_bytes, 'c') +
           "-->\n<document type=\"Open Screenplay Format document\" version=\"42\"/>\n";
}

void BM_DocumentXmlLongComment(benchmark::State& state)
{
    const std::string xml = DocumentWithComment(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        wxMemoryInputStream in(xml.data(), xml.size());
        benchmark::DoNotOptimize(ParseDocumentXml(in));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_DocumentXmlLongComment)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ToolkitXmlLoadLongComment(benchmark::State& state)
{
    const std::string xml = DocumentWithComment(static_cast<size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        wxMemoryInputStream in(xml.data(), xml.size());
        wxXmlDocument document;
        benchmark::DoNotOptimize(document.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ToolkitXmlLoadLongComment)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
