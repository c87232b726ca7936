#include "fuzz_import.h"
#include "interchange/fdrimport.h"

ORVANE_FUZZ_TARGET(fdr_import)
{
    return FuzzImport<FDRImporter>("input.fdr", data, size);
}
