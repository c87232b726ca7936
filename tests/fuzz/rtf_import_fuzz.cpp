#include "fuzz_import.h"
#include "interchange/rtfimport.h"

ORVANE_FUZZ_TARGET(rtf_import)
{
    return FuzzImport<RTFImporter>("input.rtf", data, size);
}
