#include "fuzz_import.h"
#include "interchange/fountainimport.h"

ORVANE_FUZZ_TARGET(fountain)
{
    return FuzzImport<FountainImporter>("input.fountain", data, size);
}
