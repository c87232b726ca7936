// The program's entry point; everything else lives in the core library.
#include "app/vlapp.h"
#include "foundation/applog.h"
#include "foundation/heapreserve.h"

#include <wx/log.h>

#include <csignal>

wxIMPLEMENT_APP_NO_MAIN(VLApp);

int main(int argc, char** argv)
{
    // Help needs no display: it is answered before the toolkit starts.
    if (PrintUsageIfAsked(argc, argv))
        return 0;
#ifdef NDEBUG
    wxSetAssertHandler(LogToolkitAssertion);
    // A release build says nothing of its inner workings on the terminal:
    // debug and trace messages are for debug builds.
    wxLog::SetLogLevel(wxLOG_Info);
#endif
    // A write past the file-size limit (ulimit -f) fails with EFBIG and is
    // reported like a full disk, instead of ending the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    ReserveHeap();
    PrepareToolkitEnvironment();
    return wxEntry(argc, argv);
}
