#include "fuzz_import.h"
#include "interchange/htmlimport.h"

ORVANE_FUZZ_TARGET(html_import)
{
    return FuzzImport<HTMLImporter>("input.html", data, size);
}
