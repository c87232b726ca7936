// The reports of the generated 120-page script: building the Statistics
// report (its word analysis included, every option on) and the Gender
// Inclusivity report with its breakdown, each on a fresh report window, and
// the word analysis alone.
#include "fixtures/screenplay_builder.h"

#include "foundation/globalhook.h"
#include "foundation/testhook.h"
#include "model/paginator.h"
#include "reports/reportviewer.h"
#include "reports/statisticsoptions.h"
#include "reports/wordanalysis.h"

#include <wx/checkbox.h>

#include <benchmark/benchmark.h>

namespace {

// Says Yes to the gender report's question and confirms the Statistics
// options with every box checked and the word analysis not limited.
class ReportAnswers : public ModalTestHook {
public:
    int AnswerMessageBox(const MessageBoxRequest&) override { return wxID_YES; }
    int RunModal(wxDialog& dialog) override
    {
        auto* options = dynamic_cast<StatisticsOptions*>(&dialog);
        if (options == nullptr)
            return wxID_CANCEL;
        options->GetLimitBox()->SetValue(false);
        options->GetWordFrequencyBox()->SetValue(true);
        options->GetOmitBox()->SetValue(true);
        options->GetProfanityBox()->SetValue(true);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        options->ProcessWindowEvent(ok);
        return options->GetReturnCode();
    }
};

class ReportBench {
public:
    ReportBench() : previous(GlobalHook<ModalTestHook>::Set(&answers)), screenplay(std::make_unique<Screenplay>(&viewer))
    {
        FillScreenplay(*screenplay, GeneratedParagraphs(120));
        screenplay->language = "en_US";
        screenplay->paginator->Finish();
    }
    ~ReportBench() { GlobalHook<ModalTestHook>::Set(previous); }
    ReportBench(const ReportBench&) = delete;
    ReportBench& operator=(const ReportBench&) = delete;

    // Times the generator alone; the window is made and destroyed outside.
    void Run(benchmark::State& state, bool (ReportViewer::*generator)())
    {
        size_t html = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto* report = new ReportViewer(nullptr, *screenplay);
            state.ResumeTiming();
            if (!(report->*generator)())
                state.SkipWithError("the report was not written");
            state.PauseTiming();
            html = report->GetHtml().length();
            delete report;
            state.ResumeTiming();
        }
        state.counters["pages"] = static_cast<double>(screenplay->paginator->GetPages().GetCount());
        state.counters["html_chars"] = static_cast<double>(html);
    }

    ReportAnswers answers;
    ModalTestHook* previous;
    FakeViewer viewer;
    std::unique_ptr<Screenplay> screenplay;
};

void BM_StatisticsReport120(benchmark::State& state)
{
    ReportBench bench;
    bench.Run(state, &ReportViewer::StatisticsReport);
}
BENCHMARK(BM_StatisticsReport120)->Unit(benchmark::kMillisecond);

void BM_GenderInclusivityReport120(benchmark::State& state)
{
    ReportBench bench;
    bench.Run(state, &ReportViewer::GenderInclusivityReport);
}
BENCHMARK(BM_GenderInclusivityReport120)->Unit(benchmark::kMillisecond);

void BM_WordAnalysis120(benchmark::State& state)
{
    ReportBench bench;
    size_t listed = 0;
    for (auto _ : state) {
        WordAnalysis analysis(false, true, true);
        analysis.AddScript(bench.screenplay->root);
        listed = analysis.FrequencyList().size();
        benchmark::DoNotOptimize(analysis.ProfanityHtml());
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_WordAnalysis120)->Unit(benchmark::kMillisecond);

}  // namespace
