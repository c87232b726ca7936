#include "fuzz_import.h"
#include "interchange/celtximport.h"

ORVANE_FUZZ_TARGET(celtx_import)
{
    return FuzzImport<CeltxImporter>("input.celtx", data, size);
}
