#include "fuzz_import.h"
#include "interchange/textimport.h"

ORVANE_FUZZ_TARGET(text)
{
    return FuzzImport<UnformattedTextImporter>("input.txt", data, size);
}
