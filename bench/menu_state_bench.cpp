// Refreshing the main window's menus for the active view, as a tab switch
// does: every section of the bar, Open Recent rebuilt at its full twenty
// files, with a document of the generated 60-page script current.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/folders.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <benchmark/benchmark.h>

namespace {

class MenuStateBench {
public:
    MenuStateBench()
    {
        RegisterScriptDocumentViews();
        const wxString folder = GetUserDataPath("recent");
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        for (int n = 0; n < 20; ++n) {
            const wxString path = wxFileName(folder, wxString::Format("Draft & %d.orvane", n))
                                      .GetFullPath();
            wxFFile(path, "w").Write("x");
            GetPrefs().AddToStringList("Recent documents/", path, 20);
        }
        frame = new MainFrame(nullptr, wxID_ANY, "Orvane", wxPoint(0, 0), wxSize(1000, 800),
                              wxDEFAULT_FRAME_STYLE);
        for (int n = 0; n < 2; ++n) {
            wxCommandEvent make_new(wxEVT_MENU, wxID_NEW);
            frame->ProcessWindowEvent(make_new);
        }
        if (ScriptViewer* view = frame->GetScriptViewer()) {
            FillScreenplay(view->GetScreenplay(), GeneratedParagraphs(60));
            view->GetScreenplay().paginator->Finish();
        }
    }
    // Deleted at once: a frame left for idle time would stay the main
    // window of the benchmarks that follow.
    ~MenuStateBench() { delete frame; }
    MenuStateBench(const MenuStateBench&) = delete;
    MenuStateBench& operator=(const MenuStateBench&) = delete;

    MainFrame* frame;
};

// The whole refresh, forced, as when the current tab changes.
void BM_UpdateForActiveView(benchmark::State& state)
{
    MenuStateBench bench;
    if (bench.frame->GetScriptViewer() == nullptr) {
        state.SkipWithError("no document view");
        return;
    }
    for (auto _ : state)
        bench.frame->UpdateForActiveView(true);
    const wxMenu* recent = bench.frame->GetMenuReferences().open_recent;
    state.counters["recent_items"] = static_cast<double>(recent->GetMenuItemCount());
}
BENCHMARK(BM_UpdateForActiveView)->Unit(benchmark::kMicrosecond);

// Switching between two tabs: each switch refreshes the bar for the other
// view.
void BM_SwitchTabs(benchmark::State& state)
{
    MenuStateBench bench;
    DocumentNotebook* notebook = bench.frame->Panes().GetNotebook();
    if (notebook == nullptr || notebook->GetPageCount() < 2) {
        state.SkipWithError("two tabs needed");
        return;
    }
    size_t page = 0;
    for (auto _ : state) {
        page = 1 - page;
        notebook->SetSelection(page);
        bench.frame->UpdateForActiveView(false);
    }
}
BENCHMARK(BM_SwitchTabs)->Unit(benchmark::kMicrosecond);

}  // namespace
