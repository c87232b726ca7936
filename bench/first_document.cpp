// The first document of a process against a later one: a fresh process
// starts the toolkit and reads the Fountain file it is given (the generated
// 120-page script), then with the clock on imports it into a new screenplay
// with its own view grid and paginates it to the end, twice. One line on
// standard output: milliseconds of CPU time for the first and the second
// document, then the same in wall time, then the CPU time of the first and
// the second document's pagination alone. BM_FirstDocument runs this program
// a few times. Before the clock starts it does what the program does
// before any document: it reserves the heap before the toolkit starts,
// creates the font map (which reads the font configuration on a thread of
// its own) first thing once it has started, and runs the program's font
// warm-up, then matches the grid's face on the main thread. The program's
// warm-up runs while its main window is made, which takes far longer, so it
// has ended before any document opens; here, with no window to make, the
// clock waits for it to end.
#include "bench_toolkit.h"
#include "fountain_script.h"
#include "grid_viewer.h"
#include "process_clock.h"

#include "app/fontwarmup.h"
#include "foundation/heapreserve.h"
#include "model/layoutgrid.h"
#include "prefs/prefs.h"

#include <pango/pangocairo.h>

#include <cstdio>

namespace {

// One document, the way the program opens an imported one: its view
// measures the grid (making the first script font), the screenplay takes
// the file's lines and lays out every page.
// Returns the CPU milliseconds of the pagination alone.
double OpenDocument(const wxArrayString& lines)
{
    GridViewer viewer;
    auto script = std::make_unique<Screenplay>(&viewer);
    InMemoryFountainImporter importer(*script, lines);
    ImportFountainLines(*script, importer);
    const double start = CpuMilliseconds();
    script->paginator->Finish();
    return CpuMilliseconds() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    ReserveHeap();
    BenchToolkit toolkit;
    if (!toolkit.Start("orvane-first-document"))
        return 1;
    pango_cairo_font_map_get_default();
    FontWarmUp warm_up;
    warm_up.Start(GetPrefs().GetString("Default font"));
    // Reading the file is no part of the comparison.
    wxArrayString lines;
    if (ReadTextFileLines(wxString::FromUTF8(argv[1]), lines) != TextFileRead::kRead)
        return 1;
    warm_up.Finish();
    PrepareGridMeasuringFont();
    double cpu[3];
    double wall[3];
    double paginate[3];
    cpu[0] = CpuMilliseconds();
    wall[0] = WallMilliseconds();
    for (int document = 1; document <= 2; ++document) {
        paginate[document] = OpenDocument(lines);
        cpu[document] = CpuMilliseconds();
        wall[document] = WallMilliseconds();
    }
    std::printf("%.3f %.3f %.3f %.3f %.3f %.3f\n", cpu[1] - cpu[0], cpu[2] - cpu[1],
                wall[1] - wall[0], wall[2] - wall[1], paginate[1], paginate[2]);
    return 0;
}
