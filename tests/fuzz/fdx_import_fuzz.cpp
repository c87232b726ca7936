#include "fuzz_import.h"
#include "interchange/fdximport.h"

ORVANE_FUZZ_TARGET(fdx_import)
{
    return FuzzImport<FDXImporter>("input.fdx", data, size);
}
