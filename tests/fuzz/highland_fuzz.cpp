#include "fuzz_import.h"
#include "interchange/highland.h"

ORVANE_FUZZ_TARGET(highland)
{
    return FuzzImport<HighlandImporter>("input.highland", data, size);
}
