// The program's entry point; everything else lives in the core library.
#include "app/vlapp.h"
#include "foundation/heapreserve.h"

wxIMPLEMENT_APP_NO_MAIN(VLApp);

int main(int argc, char** argv)
{
    // Help needs no display: it is answered before the toolkit starts.
    if (PrintUsageIfAsked(argc, argv))
        return 0;
    ReserveHeap();
    PrepareToolkitEnvironment();
    return wxEntry(argc, argv);
}
