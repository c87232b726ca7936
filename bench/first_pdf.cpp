// The first PDF of a process against a later one: a fresh process starts
// the toolkit, builds the generated 120-page script with its own view grid
// and lays out every page, then with the clock on writes the script to a
// PDF file in the folder it is given (fonts embedded and subset), twice.
// One line on standard output: milliseconds of CPU time for the first and
// the second file, then the same in wall time. BM_FirstPdf runs this
// program a few times. Before the clock starts it does what the program
// does before a writer can ask for a PDF: the heap reserved, the font map
// made first thing and the font warm-up ended, the document open and laid
// out. The program has painted the script's first page by then as well;
// here nothing is painted, so the first file meets every font unused.
#include "bench_toolkit.h"
#include "grid_viewer.h"
#include "process_clock.h"

#include "app/fontwarmup.h"
#include "foundation/heapreserve.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"

#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    ReserveHeap();
    BenchToolkit toolkit;
    if (!toolkit.Start("orvane-first-pdf"))
        return 1;
    pango_cairo_font_map_get_default();
    FontWarmUp warm_up;
    warm_up.Start(GetPrefs().GetString("Default font"));
    GridViewer viewer;
    auto script = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*script, GeneratedParagraphs(120));
    script->paginator->Finish();
    warm_up.Finish();
    const wxString path = wxString::FromUTF8(argv[1]) + "/script.pdf";
    const OutputChoices choices;
    double cpu[3];
    double wall[3];
    cpu[0] = CpuMilliseconds();
    wall[0] = WallMilliseconds();
    for (int file = 1; file <= 2; ++file) {
        if (!PDFOutput(*script, choices, path).Export(wxString()))
            return 1;
        cpu[file] = CpuMilliseconds();
        wall[file] = WallMilliseconds();
    }
    std::printf("%.3f %.3f %.3f %.3f\n", cpu[1] - cpu[0], cpu[2] - cpu[1], wall[1] - wall[0],
                wall[2] - wall[1]);
    return 0;
}
