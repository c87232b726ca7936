#include "fuzz_import.h"
#include "interchange/textimport.h"

ORVANE_FUZZ_TARGET(formatted_text)
{
    return FuzzImport<FormattedTextImporter>("input.txt", data, size);
}
