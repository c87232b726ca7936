// The Tagging report in both orders and the Open Scheduling Format export
// on the generated 120-page script, with every cue tagged as cast and the
// first word of every action paragraph tagged as a prop.
#include "fixtures/screenplay_builder.h"
#include "grid_viewer.h"
#include "model/paginator.h"
#include "model/textleaf.h"
#include "reports/reportviewer.h"
#include "reports/schedulingexport.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/stopwatch.h>

namespace {

const wxString kCast = "8f6683ce-091e-4bdf-8328-ffb77e533f72";
const wxString kProps = "3673492a-664a-44e5-a981-0a8fcffdf1b3";

// Splits the paragraph's first run after its first word and tags that word.
void TagFirstWord(Paragraph& p, const wxString& category)
{
    const wxString text = p.GetText();
    const size_t blank = text.find(' ');
    const wxString word = blank == wxString::npos ? text : text.Left(blank);
    if (word.empty())
        return;
    ScriptStyle tagged = p.GetLeaf(0)->format;
    tagged.tag_label = word.Upper();
    tagged.tag_category = category;
    TextLeaves leaves;
    leaves.Add(TextLeaf(word, tagged));
    if (word.length() < text.length())
        leaves.Add(TextLeaf(text.Mid(word.length()), p.GetLeaf(0)->format));
    p.SetLeaves(leaves);
}

std::unique_ptr<Screenplay> TaggedScript120(GridViewer& viewer, size_t& tags)
{
    auto script = MakeNumberedScript120(viewer);
    tags = 0;
    for (Paragraph* p = script->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kCharacter) || p->style->IsBuiltinType(kAction)) {
            TagFirstWord(*p, p->style->IsBuiltinType(kCharacter) ? kCast : kProps);
            ++tags;
        }
    }
    script->paginator->Finish();
    return script;
}

// The indices of every category: all are shown.
std::vector<int> EveryCategory(const Screenplay& script)
{
    std::vector<int> every;
    for (size_t i = 0; i < script.tag_categories.size(); ++i)
        every.push_back(static_cast<int>(i));
    return every;
}

// Collecting the scenes, writing the report's texts and showing its page.
void RunTaggingReport(benchmark::State& state, bool by_tag)
{
    GridViewer viewer;
    size_t tags = 0;
    auto script = TaggedScript120(viewer, tags);
    const std::vector<int> visible = EveryCategory(*script);
    size_t csv_lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* report = new ReportViewer(nullptr, *script);
        state.ResumeTiming();
        report->CollectSceneInfo();
        if (by_tag)
            report->TaggingReportByTag(visible);
        else
            report->TaggingReportByScene(visible);
        state.PauseTiming();
        csv_lines = static_cast<size_t>(report->GetCsv().Freq('\n'));
        delete report;
        state.ResumeTiming();
    }
    script->paginator->Stop();
    state.counters["tagged_runs"] = static_cast<double>(tags);
    state.counters["csv_lines"] = static_cast<double>(csv_lines);
}

void BM_TaggingReportByTag120(benchmark::State& state)
{
    RunTaggingReport(state, true);
}
BENCHMARK(BM_TaggingReportByTag120)->Unit(benchmark::kMillisecond);

void BM_TaggingReportByScene120(benchmark::State& state)
{
    RunTaggingReport(state, false);
}
BENCHMARK(BM_TaggingReportByScene120)->Unit(benchmark::kMillisecond);

void BM_SchedulingExport120(benchmark::State& state)
{
    GridViewer viewer;
    size_t tags = 0;
    auto script = TaggedScript120(viewer, tags);
    const wxString path = wxFileName::CreateTempFileName("tagging-bench");
    for (auto _ : state) {
        SchedulingExporter exporter(*script, path);
        if (!exporter.Export()) {
            state.SkipWithError("the export could not be written");
            break;
        }
    }
    script->paginator->Stop();
    wxRemoveFile(path);
    state.counters["tagged_runs"] = static_cast<double>(tags);
}
BENCHMARK(BM_SchedulingExport120)->Unit(benchmark::kMillisecond);

// Where the time of a report goes: collecting the scenes, writing the HTML
// and CSV texts, and laying the page out in the HTML view (measured again
// on its own).
void BM_TaggingReportStages120(benchmark::State& state)
{
    GridViewer viewer;
    size_t tags = 0;
    auto script = TaggedScript120(viewer, tags);
    const std::vector<int> visible = EveryCategory(*script);
    double collect = 0, write = 0, page = 0;
    for (auto _ : state) {
        auto* report = new ReportViewer(nullptr, *script);
        wxStopWatch watch;
        report->CollectSceneInfo();
        collect += watch.TimeInMicro().ToDouble();
        watch.Start();
        if (state.range(0) == 0 /* by tag */)
            report->TaggingReportByTag(visible);
        else
            report->TaggingReportByScene(visible);
        write += watch.TimeInMicro().ToDouble();
        watch.Start();
        report->GetHtmlView()->SetPage(report->GetHtml());
        page += watch.TimeInMicro().ToDouble();
        delete report;
    }
    state.counters["collect_ms"] = collect / 1000 / state.iterations();
    state.counters["write_and_page_ms"] = write / 1000 / state.iterations();
    state.counters["page_only_ms"] = page / 1000 / state.iterations();
}
BENCHMARK(BM_TaggingReportStages120)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
